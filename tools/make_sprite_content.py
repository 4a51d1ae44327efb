#!/usr/bin/python3
"""Writes the sprite sheets of pictures: the food icons (content/sprites/Icons.json), the skins
(Skins.json), the country flags (Flags.json) and the world's interface sprites (UI.json).

Run from anywhere: tools/make_sprite_content.py. The output is deterministic; edit this script and
run it again rather than editing the generated files.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import icons, writer  # noqa: E402

UI = {
    "Pill": {"shape": "roundrect", "color": "#FFFFFF", "size": [128, 64], "radius": 32, "border": [32, 32, 32, 32]},
    "Button": {"shape": "roundrect", "color": "#FFFFFF", "outline": "#00000030", "size": [128, 128], "radius": 28, "border": [30, 30, 30, 30]},
    "Panel": {"shape": "roundrect", "color": "#FFFFFF", "size": [128, 128], "radius": 36, "border": [40, 40, 40, 40]},
    "Circle": {"shape": "circle", "color": "#FFFFFF", "size": [128, 128]},
    "Ring": {"shape": "circle", "color": "#FFFFFF00", "outline": "#FFFFFF", "outlineWidth": 10, "size": [128, 128]},
    "Coin": {"shape": "circle", "color": "#FFC933", "outline": "#C78A00", "size": [64, 64], "glyph": "¥", "glyphColor": "#8A5A00"},
    "Key": {"shape": "circle", "color": "#7FD1FF", "outline": "#2B7BB9", "size": [64, 64], "glyph": "钥", "glyphColor": "#10446B"},
    "Weight": {"shape": "circle", "color": "#FF8A65", "outline": "#C8553A", "size": [64, 64], "glyph": "重", "glyphColor": "#FFFFFF"},
    "Arrow": {"shape": "circle", "color": "#4CD964", "size": [64, 64], "glyph": "▲", "glyphColor": "#FFFFFF"},
    "Line": {"shape": "rect", "color": "#FFFFFF", "size": [8, 8]},
    "Trophy": {"shape": "circle", "color": "#FFD54F", "size": [64, 64], "glyph": "冠", "glyphColor": "#8D6E00"},
}


def main():
    writer.write_json("sprites/Icons.json", {"sprites": icons.food_icons()})
    writer.write_json("sprites/Skins.json", {"sprites": icons.skins()},
                      comment="Skin pictures: hats, glasses and body colours, unlocked (coloured) "
                              "and locked (grey),\nindexed 0 to 8 as in the resource configuration.")
    writer.write_json("sprites/Flags.json", {"sprites": icons.flags()},
                      comment="Country flags, in the order of the battle identities' CountryIndex.")
    ui = dict(UI)
    ui.update(icons.world_icons())
    writer.write_json("sprites/UI.json", {"sprites": ui})
    icons.ATLAS.write()


if __name__ == "__main__":
    main()
