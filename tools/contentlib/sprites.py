"""Sprite builders: the main screen's shared sprites (the sheet "Main/..." every panel uses:
backgrounds, buttons, icons) and the builders of icons, badges and buttons around pictures."""

from . import icons as I
from . import layout
from .palette import (BLUE, BROWN, CARD_EDGE, CLEAR, CREAM, EDGE, GOLD, GOLD_EDGE, GREEN,
                      LIGHT_GREY, LIGHT_SILVER, ORANGE, PINK, PINK_INK, RED, SHADE_FAINT, SHADOW,
                      SHADOW_DEEP, WHITE)



def buff_disc(colour):
    return {"shape": "circle", "size": [160, 160], "color": colour, "outline": WHITE,
            "outlineWidth": 6, "gloss": 0.3}


# The main screen's sheet, written to content/sprites/Main.json by tools/make_ui_content.py.
MAIN = {
    # 9-sliced backgrounds
    "Bar": {"shape": "pill", "size": [128, 64], "color": WHITE, "border": [32, 32, 32, 32]},
    "Card": {"shape": "roundrect", "size": [128, 128], "radius": 28, "color": WHITE,
             "outline": CARD_EDGE, "shadow": SHADOW, "border": [36, 36, 36, 36]},
    "Panel": {"shape": "roundrect", "size": [160, 160], "radius": 40, "color": CREAM,
              "outline": CARD_EDGE, "shadow": SHADOW_DEEP, "border": [48, 48, 48, 48]},
    "Button": {"shape": "pill", "size": [160, 80], "color": WHITE, "outline": EDGE,
               "shadow": SHADOW, "border": [40, 40, 40, 40]},
    "Line": {"shape": "rect", "size": [8, 8], "color": WHITE, "border": [2, 2, 2, 2]},
    "Dim": {"shape": "rect", "size": [8, 8], "color": WHITE},
    # round action buttons, drawn white and tinted by the image colour
    "Round": {"shape": "circle", "size": [160, 160], "color": WHITE, "outline": SHADOW,
              "shadow": SHADE_FAINT, "gloss": 0.25},
    "Ring": {"shape": "circle", "size": [160, 160], "color": CLEAR, "outline": WHITE,
             "outlineWidth": 10},
    "Dot": {"shape": "circle", "size": [48, 48], "color": RED, "outline": WHITE,
            "outlineWidth": 4},
    # pictures: the coin, the key, the weight unit, the ranking trophy
    "Coin": I.symbol_icon("Coin", 96),
    "Key": I.symbol_icon("Key", 96),
    "Weight": I.symbol_icon("Weight", 96),
    "Trophy": I.symbol_icon("Trophy", 96),
    "ArrowUp": {"shape": "triangle", "size": [64, 64], "color": GREEN, "outline": WHITE},
    "ArrowDown": {"shape": "triangle", "size": [64, 64], "color": RED, "outline": WHITE},
    "Setting": I.framed({"shape": "circle", "size": [96, 96], "color": CREAM,
                         "outline": CARD_EDGE, "shadow": SHADOW, "shadowOffset": 6}, "Setting"),
    "Video": {"shape": "roundrect", "size": [64, 48], "radius": 12, "color": RED,
              "outline": WHITE, "glyph": "▶", "glyphColor": WHITE},
    "VideoOff": {"shape": "roundrect", "size": [64, 48], "radius": 12, "color": LIGHT_GREY,
                 "outline": WHITE, "glyph": "▶", "glyphColor": LIGHT_SILVER},
    "Hand": I.symbol_icon("Tap", 96),
    "Close": {"shape": "circle", "size": [80, 80], "color": RED, "outline": WHITE,
              "glyph": "×", "glyphColor": WHITE},
    # the buffs: a coloured disc with a white rim and the buff's picture
    "BuffClick": I.framed(buff_disc(BLUE), "Tap", 0.2),
    "BuffDouble": I.framed(buff_disc(ORANGE), "Double", 0.16),
    "BuffBoth": I.framed(buff_disc(GREEN), "Hands", 0.18),
    # the pictures of the round main-screen buttons (over the tinted "Round")
    "IconSkin": I.symbol_icon("Skin"),
    "IconUpgrade": I.symbol_icon("Upgrade"),
    "IconFood": I.symbol_icon("Food"),
    "IconBattle": I.symbol_icon("Battle"),
    "IconHome": I.symbol_icon("Home"),
    "IconRecord": I.symbol_icon("Record"),
    "IconSell": I.symbol_icon("Sell"),
}

layout.register_sliced("Main/" + n for n, d in MAIN.items() if "border" in d)
