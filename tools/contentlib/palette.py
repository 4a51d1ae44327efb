"""The palette: every colour the interface uses, by name.

Warm and bright: cream cards with brown ink on a dark translucent veil, gold money, green for
what the player gains, orange for selling, red for closing and battles. Colours are "#RRGGBB" or
"#RRGGBBAA"; `alpha()` gives a name with another opacity.
"""

WHITE = "#FFFFFF"
BLACK = "#000000"
CLEAR = "#00000000"

# cards and ink
CREAM = "#FFF8EE"
CARD_EDGE = "#E8C9A0"
BROWN = "#5A3A1E"
SOFT_BROWN = "#A0652C"
INK = "#7A4A24"
STONE = "#8D6E63"  # quiet buttons (back, refuse)
BAR = "#3B2414B3"  # dark bars over the world
BAR_DARK = "#3B2414E0"

# colours of things
GOLD = "#FFC83D"
GOLD_DEEP = "#F5A623"
GOLD_EDGE = "#D99A1E"
AMBER = "#C77C0E"
ORANGE = "#FF8A3D"
ORANGE_DEEP = "#E0661F"
GREEN = "#4CC26B"
DARK_GREEN = "#2E8A47"
SWITCH_GREEN = "#22D45F"
RED = "#E5484D"
RED_DEEP = "#B8262B"
BLUE = "#3E9BFF"
BLUE_DEEP = "#2A78D6"
PURPLE = "#9B6CF0"
PINK = "#FF6FA8"
PINK_INK = "#D94F86"  # weights written in pink on light cards
TEAL = "#22B8A8"
GREY = "#9094A0"
LIGHT_GREY = "#9E9E9E"
SLATE = "#546E7A"
NIGHT = "#4A4E9C"
MOON = "#FFF3B0"

# shadows and veils
SHADOW = "#00000033"
SHADOW_DEEP = "#00000044"
EDGE = "#00000030"
VEIL = "#00000099"
DIM = "#000000A0"
SILHOUETTE = "#3A3340"

# skins: the swatches of the body colours (the body materials' colours), in skin order
BODY_COLOURS = ["#FF8A80", "#FFD180", "#FFF59D", "#A5D6A7", "#80DEEA", "#90CAF9", "#CE93D8",
                "#F2B48C", "#BCAAA4"]
# the 3D hats and glasses, in skin order (their icons are pictures; these tint their slots)
HAT_COLOURS = ["#E5484D", "#F76B15", "#FFC53D", "#46A758", "#12A594", "#0090FF", "#6E56CF",
               "#D6409F", "#8D6E63"]
GLASS_COLOURS = ["#1F1F1F", "#3E63DD", "#E54D2E", "#30A46C", "#AB4ABA", "#FFB224", "#0797B9",
                 "#E93D82", "#6F6E77"]


def alpha(colour, a):
    """`colour` with opacity `a` (0..1)."""
    return colour[:7] + "%02X" % round(max(0.0, min(1.0, a)) * 255)
