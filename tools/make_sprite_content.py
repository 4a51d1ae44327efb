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
from contentlib.palette import EDGE, WHITE, WHITE_CLEAR  # noqa: E402

# The world's plain shapes; its pictures (coin, key, weight, arrow, trophy) come from
# icons.world_icons().
UI = {
    "Pill": {"shape": "roundrect", "color": WHITE, "size": [128, 64], "radius": 32, "border": [32, 32, 32, 32]},
    "Button": {"shape": "roundrect", "color": WHITE, "outline": EDGE, "size": [128, 128], "radius": 28, "border": [30, 30, 30, 30]},
    "Panel": {"shape": "roundrect", "color": WHITE, "size": [128, 128], "radius": 36, "border": [40, 40, 40, 40]},
    "Circle": {"shape": "circle", "color": WHITE, "size": [128, 128]},
    "Ring": {"shape": "circle", "color": WHITE_CLEAR, "outline": WHITE, "outlineWidth": 10, "size": [128, 128]},
    "Line": {"shape": "rect", "color": WHITE, "size": [8, 8]},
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
