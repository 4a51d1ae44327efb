"""Type: the sizes and effects of the interface's texts. Every text is drawn in one CJK family
(the window front end's font setting; Noto Sans CJK on Debian), titles and numbers in its bold
weight."""

from . import palette as P

TITLE = 48  # a panel's title
HEADING = 36
BODY = 28
CAPTION = 22  # the smallest text (at least 22 px at 720x1280)
NUMBER = 36  # amounts on the bars

# The outline of texts over the world: dark brown, about two UI units thick.
OUTLINE_COLOUR = P.TEXT_OUTLINE


def outline(colour=OUTLINE_COLOUR, distance=(2, -2)):
    return {"type": "Outline", "effectColor": colour, "effectDistance": list(distance)}


def shadow(colour=P.TEXT_SHADOW, distance=(0, -3)):
    return {"type": "Shadow", "effectColor": colour, "effectDistance": list(distance)}
