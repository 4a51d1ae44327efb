"""Sprite builders: the main screen's shared sprites (the sheet "Main/..." every panel uses:
backgrounds, buttons, icons) and the builders of icons, badges and buttons around pictures."""

from . import layout
from .palette import (BLUE, BROWN, CARD_EDGE, CLEAR, CREAM, EDGE, GOLD, GOLD_EDGE, GREEN,
                      LIGHT_GREY, ORANGE, PINK, PINK_INK, RED, SHADOW, SHADOW_DEEP, WHITE)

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
              "shadow": "#00000040", "gloss": 0.25},
    "Ring": {"shape": "circle", "size": [160, 160], "color": CLEAR, "outline": WHITE,
             "outlineWidth": 10},
    "Dot": {"shape": "circle", "size": [48, 48], "color": RED, "outline": WHITE,
            "outlineWidth": 4},
    # icons with a glyph
    "Coin": {"shape": "circle", "size": [96, 96], "color": GOLD, "outline": GOLD_EDGE,
             "glyph": "$", "glyphColor": "#8A5A00"},
    "Key": {"shape": "circle", "size": [96, 96], "color": "#FFE08A", "outline": "#D9A21E",
            "glyph": "钥", "glyphColor": "#8A5A00"},
    "Weight": {"shape": "circle", "size": [96, 96], "color": PINK, "outline": PINK_INK,
               "glyph": "斤", "glyphColor": WHITE},
    "Trophy": {"shape": "star", "size": [96, 96], "color": GOLD, "outline": GOLD_EDGE},
    "ArrowUp": {"shape": "triangle", "size": [64, 64], "color": GREEN, "outline": WHITE},
    "ArrowDown": {"shape": "triangle", "size": [64, 64], "color": RED, "outline": WHITE},
    "Setting": {"shape": "circle", "size": [96, 96], "color": CREAM, "outline": CARD_EDGE,
                "shadow": SHADOW, "glyph": "设", "glyphColor": BROWN},
    "Video": {"shape": "roundrect", "size": [64, 48], "radius": 12, "color": RED,
              "outline": WHITE, "glyph": "▶", "glyphColor": WHITE},
    "VideoOff": {"shape": "roundrect", "size": [64, 48], "radius": 12, "color": LIGHT_GREY,
                 "outline": WHITE, "glyph": "▶", "glyphColor": "#E0E0E0"},
    "Hand": {"shape": "circle", "size": [96, 96], "color": "#FFE0C2", "outline": BROWN,
             "glyph": "指", "glyphColor": BROWN},
    "Close": {"shape": "circle", "size": [80, 80], "color": RED, "outline": WHITE,
              "glyph": "×", "glyphColor": WHITE},
    "BuffClick": {"shape": "circle", "size": [160, 160], "color": BLUE, "outline": WHITE,
                  "outlineWidth": 6, "glyph": "点", "glyphColor": WHITE},
    "BuffDouble": {"shape": "circle", "size": [160, 160], "color": ORANGE, "outline": WHITE,
                   "outlineWidth": 6, "glyph": "x2", "glyphColor": WHITE},
    "BuffBoth": {"shape": "circle", "size": [160, 160], "color": GREEN, "outline": WHITE,
                 "outlineWidth": 6, "glyph": "双", "glyphColor": WHITE},
}

layout.register_sliced("Main/" + n for n, d in MAIN.items() if "border" in d)
