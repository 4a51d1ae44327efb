"""Layout helpers: UI objects, rectangles, images and texts in the panels' JSON object format
(docs/data-formats.md). Layouts are phone-portrait with a 720x1280 reference."""

from . import palette as P
from . import typeface as T


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=None, anchor_max=None,
         offset_min=None, offset_max=None, rot=None):
    """A rectangle anchored at `anchor` (to `anchor_max` when it stretches), placed at `pos` with
    `size`; optional pivot, offsets and rotation (Euler degrees)."""
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    r["pos"] = list(pos)
    r["size"] = list(size)
    if offset_min is not None:
        r["offsetMin"] = list(offset_min)
    if offset_max is not None:
        r["offsetMax"] = list(offset_max)
    if rot is not None:
        r["rot"] = list(rot)
    return r


def stretch(left=0, bottom=0, right=0, top=0):
    """A rectangle filling its parent, inset by the given margins."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [left, bottom],
            "offsetMax": [-right, -top]}


def ui(name, r, comps=None, children=None, active=True, layer="UI"):
    o = {"name": name, "layer": layer}
    if not active:
        o["active"] = False
    o["rect"] = r
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


# Sprites with 9-slice borders (see sprites.SLICED): images of them are drawn sliced.
_sliced = set()


def register_sliced(names):
    _sliced.update(names)


def image(sprite, color=P.WHITE, raycast=False, sliced=None, **extra):
    """An Image of the sprite `sprite` ("Main/Card"; a bare name is one of the main screen's
    "Main/..." sprites). Sprites with 9-slice borders are drawn sliced unless `sliced` says
    otherwise or an imageType is given."""
    path = sprite if "/" in sprite else "Main/" + sprite
    c = {"type": "Image", "sprite": path, "color": color, "raycastTarget": raycast}
    if (sliced is None and path in _sliced) or sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text(value, size, color=P.WHITE, align="MiddleCenter", bold=True, **extra):
    """A Text component; bold unless told otherwise (titles and numbers are bold)."""
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False, "horizontalOverflow": "Overflow"}
    if bold:
        c["fontStyle"] = "Bold"
    c.update(extra)
    return c


def label(name, value, size, r=None, color=P.WHITE, align="MiddleCenter", over_world=False,
          **extra):
    """An object holding one Text. `over_world`: the text sits over the 3D world, so it gets an
    outline that keeps it readable on any background."""
    comps = [text(value, size, color, align, **extra)]
    if over_world:
        comps.append(T.outline())
    return ui(name, r or stretch(), comps)


# The shared sheet registers its sliced sprites.
from . import sprites as _sprites  # noqa: E402,F401
