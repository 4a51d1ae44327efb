#!/usr/bin/env python3
"""Writes the world's content files: the eating characters (model, skeleton, skins, food models),
the food icons, the pooled effect templates, the persistent service prefabs, the scenes S0, S1 and
Home, the materials they use and the loading overlay's layout.

Run from the repository root: tools/make_world_content.py. The output is deterministic; edit this
script and run it again rather than editing the generated files.

Characters face -z (towards the camera of the world scene), y up; a resting character is 1.6
units tall (its "Model/Top" marker), so its height reading is 8. The animation controller
content/animators/Eater.json moves the arm bones "骨架/UpperArm.*" and "骨架/UpperArm.*/LowerArm.*".
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import palette as P  # noqa: E402
from contentlib import typeface as T  # noqa: E402
from contentlib import writer  # noqa: E402

ROOT = writer.CONTENT


def write(rel, data, header=None):
    """A generated file under the generated-file header; header "" for a file that carries none
    (the materials)."""
    if header == "":
        writer.write_bytes(rel, (writer.dumps(data) + "\n").encode("utf-8"))
    else:
        writer.write_json(rel, data, script=__file__)


def write_compact(rel, data):
    """A large generated data file (a mesh of many parts: one part a line; a character prefab: one
    object a line). Fewer bytes to read at start-up than the indented form."""
    if isinstance(data, dict) and "parts" not in data and "children" in data:
        body = _object_lines(data)
    elif isinstance(data, dict) and "parts" in data:
        body = "{\"parts\": [\n" + ",\n".join(json.dumps(p, ensure_ascii=False, separators=(",", ":")) for p in data["parts"]) + "\n]}"
    else:
        body = json.dumps(data, ensure_ascii=False, separators=(",", ":"))
    writer.write_bytes(rel, (writer.header(__file__) + body + "\n").encode("utf-8"))


def _object_lines(o, depth=0):
    """An object tree with each object's own fields on one line and its children below it."""
    own = {k: v for k, v in o.items() if k != "children"}
    head = json.dumps(own, ensure_ascii=False, separators=(",", ":"))
    if "children" not in o:
        return " " * depth + head
    kids = ",\n".join(_object_lines(c, depth + 1) for c in o["children"])
    return " " * depth + head[:-1] + ",\"children\":[\n" + kids + "\n" + " " * depth + "]}"


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=True, layer=None,
        tag=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    t = {}
    if pos is not None:
        t["pos"] = pos
    if rot is not None:
        t["rot"] = rot
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def prim(kind, color=None, pos=None, rot=None, scale=None, **kw):
    p = {"primitive": kind}
    p.update(kw)
    if color:
        p["color"] = color
    if pos:
        p["pos"] = pos
    if rot:
        p["rot"] = rot
    if scale is not None:
        p["scale"] = scale
    detail(p)
    return p


# Segment counts by size: a software renderer pays for every vertex of every drawn frame, and a
# small part needs few to look round.
DETAIL = {"sphere": ({"segments": 12, "rings": 8}, {"segments": 18, "rings": 12}),
          "capsule": ({"segments": 12, "rings": 4}, {"segments": 18, "rings": 6}),
          "cylinder": ({"segments": 12}, {"segments": 18}),
          "cone": ({"segments": 12}, {"segments": 18}),
          "torus": ({"segments": 16, "sides": 8}, {"segments": 24, "sides": 10})}


def detail(p, counts=None):
    """Sets the segment counts a part leaves open: from `counts`, or by the part's size."""
    kind = p["primitive"]
    if kind not in DETAIL or "segments" in p:
        return p
    if counts is None:
        sc = p.get("scale", 1)
        size = p.get("radius", 0.5) * (max(sc) if isinstance(sc, list) else sc)
        if size >= 0.3:
            return p
        counts = DETAIL[kind][0 if size < 0.1 else 1]
    for k, v in counts.items():
        p.setdefault(k, v)
    return p


# The market's far and many parts: a few segments each.
WORLD_DETAIL = {"sphere": {"segments": 10, "rings": 7}, "capsule": {"segments": 10, "rings": 3}, "cylinder": {"segments": 10},
                "cone": {"segments": 10}, "torus": {"segments": 12, "sides": 6}, "blob": {"segments": 16}}


def low_poly(m):
    for p in m.get("parts", [m]):
        for k, v in WORLD_DETAIL.get(p["primitive"], {}).items():
            p[k] = min(p.get(k, v), v)
    return m


def shifted(m, dz):
    """The mesh moved by -dz along z (its object stands at +dz)."""
    for p in m.get("parts", [m]):
        pos = p.get("pos", [0, 0, 0])
        p["pos"] = [pos[0], pos[1], round(pos[2] - dz, 4)]
    return m


def mesh(*parts):
    return parts[0] if len(parts) == 1 else {"parts": list(parts)}


def drawn(m, material, skinned=False, root_bone=None):
    comps = [{"type": "MeshFilter", "mesh": m}] if not skinned else []
    if skinned:
        c = {"type": "SkinnedMeshRenderer", "mesh": m, "material": material}
        if root_bone:
            c["rootBone"] = root_bone
        comps.append(c)
    else:
        comps.append({"type": "MeshRenderer", "material": material})
    return comps


def relayer(o, layer):
    """The same object tree with every object on `layer`."""
    o = json.loads(json.dumps(o))

    def walk(x):
        if "prefab" not in x:
            x["layer"] = layer
        for c in x.get("children", []):
            walk(c)

    walk(o)
    return o


# ----------------------------------------------------------------------------- materials

MATERIALS = {
    "Face": {"shader": "Standard", "color": P.WHITE, "properties": {"_Glossiness": 0.2}},
    "Food": {"shader": "Standard", "color": P.WHITE, "properties": {"_Glossiness": 0.35}},
    "Pants": {"shader": "Standard", "color": P.PANTS, "properties": {"_Glossiness": 0.2}},
    "Glow": {"shader": "Transparent", "color": P.GLOW, "properties": {"_Glossiness": 0.0}},
    "Table": {"shader": "Standard", "color": P.TABLE_WOOD, "properties": {"_Glossiness": 0.3}},
    "TableCloth": {"shader": "Standard", "color": P.WHITE, "properties": {"_Glossiness": 0.1}},
    "Stool": {"shader": "Standard", "color": P.STOOL_WOOD, "properties": {"_Glossiness": 0.3}},
    "Floor": {"shader": "Standard", "color": P.FLOOR_SAND, "properties": {"_Glossiness": 0.1}},
    "Grass": {"shader": "Standard", "color": P.GRASS, "properties": {"_Glossiness": 0.05}},
    "Sky": {"shader": "Skybox", "color": P.WHITE, "properties": {"_Tint": P.SKY_DAY, "_Exposure": 1.0}},
    "Plate": {"shader": "Standard", "color": P.WHITE, "properties": {"_Glossiness": 0.6}},
    "Sparkle": {"shader": "Transparent", "color": P.SPARKLE},
    "Shadow": {"shader": "Unlit/Transparent", "color": P.WHITE},
    "Furniture": {"shader": "Standard", "color": P.WHITE, "properties": {"_Glossiness": 0.2}},
    "World": {"shader": "Standard", "color": P.WHITE, "properties": {"_Glossiness": 0.05}},
    "Distant": {"shader": "Standard", "color": P.WHITE, "properties": {"_Glossiness": 0.0}},
    "Cloud": {"shader": "Standard", "color": P.WHITE, "properties": {"_Glossiness": 0.0}},
    "HomeSky": {"shader": "Skybox", "color": P.WHITE, "properties": {"_Tint": P.HOME_SKY, "_Exposure": 1.0}},
}
for i, c in enumerate(P.HOME_WALLS):
    MATERIALS["Wall%d" % (i + 1)] = {"shader": "Standard", "color": c, "properties": {"_Glossiness": 0.05}}
for i, c in enumerate(P.HOME_FLOORS):
    MATERIALS["HomeFloor%d" % (i + 1)] = {"shader": "Standard", "color": c, "properties": {"_Glossiness": 0.25}}
for i, c in enumerate(P.HOME_FURNITURE):
    MATERIALS["Furniture%d" % (i + 1)] = {"shader": "Standard", "color": c, "properties": {"_Glossiness": 0.3}}

# The nine colour skins (content/config/ResourcesConfig.json names them by index). Their gloss stays
# below the per-pixel highlight's threshold: characters are shaded per vertex (the rim light and the
# toon ramp give them their shine), which a software renderer draws much faster.
for i, c in enumerate(P.BODY_COLOURS):
    MATERIALS["Body%d" % i] = {"shader": "Standard", "color": c, "properties": {"_Glossiness": 0.25}}
BODY_MATERIAL = "Materials/Body7"  # the colour a new player wears; the skins replace it

# ----------------------------------------------------------------------------- food models

FOOD = [
    # name, builder (its colours are palette.FOOD_COLOURS[name])
    ("Apple", "fruit"), ("Banana", "banana"), ("Cookie", "disc"), ("Donut", "ring"), ("Corn", "corn"),
    ("Bun", "bun"), ("Dumpling", "dumpling"), ("Croissant", "croissant"), ("Popsicle", "popsicle"),
    ("Mooncake", "disc"), ("Sushi", "sushi"), ("Taco", "taco"), ("HotDog", "hotdog"),
    ("Sandwich", "sandwich"), ("Fries", "fries"), ("Burger", "burger"), ("Pancake", "stack"),
    ("Waffle", "waffle"), ("Ramen", "bowl"), ("FriedRice", "bowl"), ("Skewer", "skewer"), ("Pizza", "pizza"),
    ("FriedChicken", "drumstick"), ("Steak", "steak"), ("Sausage", "sausage"), ("Cheese", "wedge"),
    ("Pineapple", "pineapple"), ("Watermelon", "melon"), ("Durian", "durian"), ("Pudding", "pudding"),
    ("IceCream", "icecream"), ("Zongzi", "zongzi"), ("Crab", "crab"), ("Lobster", "lobster"),
    ("Salmon", "slab"), ("Hotpot", "hotpot"), ("RoastDuck", "roast"), ("Cake", "cake"), ("Ham", "drumstick"),
    ("RoastChicken", "roast"), ("PorkKnuckle", "knuckle"), ("Pumpkin", "pumpkin"), ("LambLeg", "drumstick"),
    ("Turkey", "roast"), ("Tuna", "fish"), ("GiantPizza", "bigpizza"), ("BurgerTower", "tower"),
    ("WeddingCake", "tiers"), ("RoastPiglet", "piglet"), ("RoastLamb", "lamb"), ("Feast", "feast"),
]


def food_parts(kind, c):
    S = prim
    if kind == "fruit":
        return [S("sphere", c[0], radius=0.15), S("cylinder", c[1], pos=[0, 0.16, 0], radius=0.015, height=0.08),
                S("sphere", c[2], pos=[0.05, 0.17, 0], scale=[0.06, 0.02, 0.035], radius=1)]
    if kind == "banana":
        return [S("capsule", c[0], pos=[-0.06, 0, 0], rot=[0, 0, 25], radius=0.06, height=0.24),
                S("capsule", c[0], pos=[0.06, 0, 0], rot=[0, 0, -25], radius=0.06, height=0.24),
                S("cylinder", c[1], pos=[0.13, 0.1, 0], radius=0.02, height=0.05)]
    if kind == "disc":
        return [S("cylinder", c[0], rot=[90, 0, 0], radius=0.15, height=0.05)] + [
            S("sphere", c[1], pos=[0.07 * math.cos(a), 0.07 * math.sin(a), -0.028], radius=0.02)
            for a in (0.3, 2.0, 3.6, 5.0)]
    if kind == "ring":
        return [S("torus", c[0], rot=[90, 0, 0], radius=0.11, tube=0.055),
                S("torus", c[1], rot=[90, 0, 0], pos=[0, 0, -0.02], radius=0.11, tube=0.045)]
    if kind == "corn":
        return [S("capsule", c[0], radius=0.07, height=0.3),
                S("capsule", c[1], pos=[-0.05, -0.06, 0], rot=[0, 0, 15], radius=0.03, height=0.22),
                S("capsule", c[1], pos=[0.05, -0.06, 0], rot=[0, 0, -15], radius=0.03, height=0.22)]
    if kind == "bun":
        return [S("sphere", c[0], scale=[1, 0.75, 1], radius=0.15), S("sphere", c[1], pos=[0, 0.11, 0], radius=0.03)]
    if kind == "dumpling":
        return [S("sphere", c[0], scale=[1.3, 0.7, 0.8], radius=0.12),
                S("capsule", c[1], pos=[0, 0.07, 0], rot=[0, 0, 90], radius=0.025, height=0.28)]
    if kind == "croissant":
        return [S("sphere", c[0], pos=[0.14 * math.cos(a), 0.14 * math.sin(a) - 0.06, 0], radius=0.07 if i != 2 else 0.09)
                for i, a in enumerate((0.4, 1.0, 1.57, 2.14, 2.74))] + [S("sphere", c[1], pos=[0, 0.09, -0.03], radius=0.04)]
    if kind == "popsicle":
        return [S("capsule", c[0], pos=[0, 0.06, 0], radius=0.08, height=0.26),
                S("box", c[1], pos=[0, -0.14, 0], size=[0.04, 0.14, 0.015])]
    if kind == "sushi":
        return [S("box", c[0], size=[0.24, 0.09, 0.12]), S("box", c[1], pos=[0, 0.06, 0], size=[0.26, 0.04, 0.13]),
                S("box", c[2], pos=[0, 0.02, 0], size=[0.06, 0.13, 0.14])]
    if kind == "taco":
        return [S("cylinder", c[0], rot=[90, 0, 0], scale=[1, 1, 0.35], radius=0.15, height=0.12),
                S("sphere", c[1], pos=[0, 0.07, 0], scale=[1.4, 0.4, 0.5], radius=0.1),
                S("sphere", c[2], pos=[0.05, 0.09, 0], radius=0.03)]
    if kind == "hotdog":
        return [S("capsule", c[0], rot=[0, 0, 90], radius=0.07, height=0.3),
                S("capsule", c[1], pos=[0, 0.04, 0], rot=[0, 0, 90], radius=0.045, height=0.36)]
    if kind == "sandwich":
        return [S("box", c[0], pos=[0, -0.05, 0], size=[0.26, 0.05, 0.18]), S("box", c[1], size=[0.28, 0.03, 0.2]),
                S("box", c[2], pos=[0, 0.03, 0], size=[0.26, 0.03, 0.18]), S("box", c[0], pos=[0, 0.07, 0], size=[0.26, 0.05, 0.18])]
    if kind == "fries":
        return [S("box", c[0], pos=[0, -0.05, 0], size=[0.2, 0.16, 0.1])] + [
            S("box", c[1], pos=[-0.07 + 0.035 * i, 0.07 + 0.02 * (i % 2), 0], rot=[0, 0, -8 + 4 * i], size=[0.025, 0.18, 0.025])
            for i in range(5)]
    if kind == "burger":
        return [S("sphere", c[0], pos=[0, 0.07, 0], scale=[1, 0.55, 1], radius=0.15), S("cylinder", c[3], pos=[0, 0.02, 0], radius=0.16, height=0.02),
                S("cylinder", c[1], pos=[0, -0.01, 0], radius=0.15, height=0.05), S("cylinder", c[2], pos=[0, -0.045, 0], radius=0.165, height=0.02),
                S("cylinder", c[0], pos=[0, -0.08, 0], radius=0.15, height=0.05)]
    if kind == "stack":
        return [S("cylinder", c[0], pos=[0, -0.08 + 0.045 * i, 0], radius=0.16, height=0.04) for i in range(4)] + [
            S("sphere", c[1], pos=[0, 0.08, 0], scale=[1, 0.25, 1], radius=0.12)]
    if kind == "waffle":
        return [S("box", c[0], size=[0.26, 0.05, 0.26])] + [
            S("box", c[1], pos=[-0.08 + 0.08 * (i % 3), 0.03, -0.08 + 0.08 * (i // 3)], size=[0.05, 0.02, 0.05]) for i in range(9)]
    if kind == "bowl":
        return [S("cylinder", c[0], radius=0.16, height=0.14), S("cylinder", c[1], pos=[0, 0.07, 0], radius=0.15, height=0.02),
                S("sphere", c[2], pos=[0.05, 0.09, 0], scale=[1, 0.6, 1], radius=0.05)]
    if kind == "skewer":
        return [S("cylinder", c[0], radius=0.01, height=0.42)] + [
            S("box", c[1 + i % 2], pos=[0, -0.1 + 0.09 * i, 0], size=[0.08, 0.07, 0.08]) for i in range(4)]
    if kind == "pizza":
        return [S("cone", c[0], rot=[0, 0, 180], scale=[1, 1, 0.25], radius=0.14, height=0.3),
                S("sphere", c[1], pos=[0, 0.03, -0.03], radius=0.035), S("sphere", c[1], pos=[0.04, 0.09, -0.03], radius=0.03)]
    if kind == "drumstick":
        return [S("sphere", c[0], pos=[0, 0.05, 0], scale=[1, 1.3, 1], radius=0.11),
                S("cylinder", c[1], pos=[0, -0.12, 0], radius=0.025, height=0.12), S("sphere", c[1], pos=[0, -0.19, 0], radius=0.035)]
    if kind == "steak":
        return [S("sphere", c[0], scale=[1.4, 0.35, 1], radius=0.14), S("sphere", c[1], pos=[0.03, 0.03, 0], scale=[1, 0.3, 0.6], radius=0.08)]
    if kind == "sausage":
        return [S("capsule", c[0], rot=[0, 0, 70], radius=0.06, height=0.32)]
    if kind == "wedge":
        return [S("cone", c[0], rot=[0, 0, 90], scale=[0.7, 1, 1], radius=0.15, height=0.28, segments=3),
                S("sphere", c[1], pos=[0, 0.02, -0.07], radius=0.025)]
    if kind == "pineapple":
        return [S("sphere", c[0], scale=[1, 1.3, 1], radius=0.13)] + [
            S("cone", c[1], pos=[0.03 * math.cos(a), 0.2, 0.03 * math.sin(a)], rot=[0, 0, 15 * math.cos(a)], radius=0.03, height=0.12)
            for a in (0, 2.1, 4.2)]
    if kind == "melon":
        return [S("sphere", c[0], radius=0.17), S("sphere", c[1], pos=[0, 0, -0.1], scale=[1, 1, 0.4], radius=0.15)]
    if kind == "durian":
        return [S("sphere", c[0], scale=[1, 1.15, 1], radius=0.15)] + [
            S("cone", c[1], pos=[0.15 * math.cos(a), 0.15 * math.sin(a), 0], rot=[0, 0, math.degrees(a) - 90], radius=0.025, height=0.06)
            for a in [k * 0.785 for k in range(8)]]
    if kind == "pudding":
        return [S("cone", c[0], scale=[1, 1, 1], radius=0.14, height=0.2), S("cylinder", c[1], pos=[0, 0.1, 0], radius=0.08, height=0.03)]
    if kind == "icecream":
        return [S("cone", c[0], pos=[0, -0.09, 0], rot=[180, 0, 0], radius=0.08, height=0.22),
                S("sphere", c[1], pos=[0, 0.05, 0], radius=0.09), S("sphere", c[2], pos=[0, 0.15, 0], radius=0.075)]
    if kind == "zongzi":
        return [S("cone", c[0], radius=0.16, height=0.24, segments=3), S("torus", c[1], pos=[0, -0.02, 0], radius=0.08, tube=0.012)]
    if kind == "crab":
        return [S("sphere", c[0], scale=[1.3, 0.5, 1], radius=0.12),
                S("sphere", c[0], pos=[-0.17, 0.04, -0.06], radius=0.05), S("sphere", c[0], pos=[0.17, 0.04, -0.06], radius=0.05),
                S("sphere", P.COAL, pos=[-0.04, 0.07, -0.09], radius=0.015), S("sphere", P.COAL, pos=[0.04, 0.07, -0.09], radius=0.015)]
    if kind == "lobster":
        return [S("capsule", c[0], rot=[0, 0, 90], radius=0.06, height=0.34),
                S("sphere", c[0], pos=[-0.1, 0.08, -0.06], scale=[1, 0.6, 0.6], radius=0.06), S("sphere", c[0], pos=[-0.1, -0.08, -0.06], scale=[1, 0.6, 0.6], radius=0.06),
                S("cone", c[0], pos=[0.2, 0, 0], rot=[0, 0, -90], radius=0.06, height=0.08)]
    if kind == "slab":
        return [S("box", c[0], size=[0.3, 0.07, 0.14]), S("box", c[1], pos=[0, 0.038, 0], size=[0.3, 0.008, 0.03])]
    if kind == "hotpot":
        return [S("cylinder", c[0], radius=0.19, height=0.14), S("cylinder", c[1], pos=[0, 0.07, 0], radius=0.17, height=0.015),
                S("sphere", c[2], pos=[0.06, 0.08, 0.03], radius=0.03), S("sphere", P.WHITE, pos=[-0.07, 0.08, -0.02], radius=0.035)]
    if kind == "roast":
        return [S("sphere", c[0], scale=[1.25, 0.9, 1], radius=0.17),
                S("capsule", c[1], pos=[-0.12, -0.06, -0.08], rot=[60, 0, 0], radius=0.04, height=0.14),
                S("capsule", c[1], pos=[0.12, -0.06, -0.08], rot=[60, 0, 0], radius=0.04, height=0.14)]
    if kind == "cake":
        return [S("cylinder", c[0], radius=0.16, height=0.16), S("cylinder", c[1], pos=[0, 0.085, 0], radius=0.165, height=0.02),
                S("sphere", c[2], pos=[0, 0.12, 0], radius=0.035)]
    if kind == "knuckle":
        return [S("sphere", c[0], pos=[0, 0.04, 0], scale=[1, 1.1, 1], radius=0.15), S("cylinder", c[1], pos=[0, -0.15, 0], radius=0.035, height=0.1)]
    if kind == "pumpkin":
        return [S("sphere", c[0], pos=[0.06 * math.cos(a), 0, 0.06 * math.sin(a)], scale=[1, 0.85, 1], radius=0.12)
                for a in (0, 1.57, 3.14, 4.71)] + [S("cylinder", c[1], pos=[0, 0.12, 0], radius=0.02, height=0.06)]
    if kind == "fish":
        return [S("capsule", c[0], rot=[0, 0, 90], radius=0.07, height=0.34), S("capsule", c[1], pos=[0, -0.02, -0.01], rot=[0, 0, 90], radius=0.05, height=0.26),
                S("cone", c[0], pos=[0.21, 0, 0], rot=[0, 0, 90], scale=[1, 1, 0.3], radius=0.07, height=0.1)]
    if kind == "bigpizza":
        return [S("cylinder", c[0], radius=0.22, height=0.03)] + [
            S("sphere", c[1], pos=[0.12 * math.cos(a), 0.02, 0.12 * math.sin(a)], scale=[1, 0.3, 1], radius=0.04) for a in (0.5, 1.9, 3.3, 4.7)] + [
            S("sphere", c[2], pos=[0, 0.02, 0], scale=[1, 0.3, 1], radius=0.05)]
    if kind == "tower":
        parts = []
        for k in range(3):
            y = -0.15 + 0.13 * k
            parts += [S("cylinder", c[0], pos=[0, y, 0], radius=0.14, height=0.04), S("cylinder", c[1], pos=[0, y + 0.04, 0], radius=0.14, height=0.04),
                      S("cylinder", c[2], pos=[0, y + 0.07, 0], radius=0.155, height=0.015), S("cylinder", c[3], pos=[0, y + 0.09, 0], radius=0.15, height=0.012)]
        return parts + [S("sphere", c[0], pos=[0, 0.27, 0], scale=[1, 0.55, 1], radius=0.14)]
    if kind == "tiers":
        return [S("cylinder", c[0], pos=[0, -0.12, 0], radius=0.2, height=0.12), S("cylinder", c[0], pos=[0, 0, 0], radius=0.15, height=0.12),
                S("cylinder", c[0], pos=[0, 0.11, 0], radius=0.1, height=0.1), S("sphere", c[1], pos=[0, 0.19, 0], radius=0.04),
                S("torus", c[1], pos=[0, -0.06, 0], radius=0.2, tube=0.012), S("torus", c[1], pos=[0, 0.06, 0], radius=0.15, tube=0.012)]
    if kind == "piglet":
        return [S("capsule", c[0], rot=[0, 0, 90], radius=0.12, height=0.4), S("sphere", c[0], pos=[-0.2, 0.03, 0], radius=0.09),
                S("cone", c[1], pos=[-0.22, 0.12, -0.04], radius=0.03, height=0.05), S("cone", c[1], pos=[-0.22, 0.12, 0.04], radius=0.03, height=0.05),
                S("sphere", P.ICING_PINK, pos=[-0.29, 0.02, 0], scale=[0.5, 1, 1], radius=0.04)]
    if kind == "lamb":
        return [S("capsule", c[0], rot=[0, 0, 90], radius=0.13, height=0.44), S("sphere", c[1], pos=[-0.22, 0.05, 0], radius=0.08),
                S("capsule", c[1], pos=[-0.1, -0.14, 0], radius=0.03, height=0.12), S("capsule", c[1], pos=[0.1, -0.14, 0], radius=0.03, height=0.12)]
    if kind == "feast":
        return [S("cylinder", c[0], radius=0.24, height=0.03), S("sphere", c[1], pos=[-0.1, 0.06, 0], radius=0.06),
                S("sphere", c[2], pos=[0.08, 0.05, 0.06], radius=0.05), S("sphere", c[3], pos=[0.06, 0.07, -0.08], scale=[1.3, 0.9, 1], radius=0.07),
                S("sphere", c[4], pos=[-0.02, 0.04, 0.12], radius=0.04), S("cylinder", P.WHITE, pos=[0.14, 0.05, -0.02], radius=0.04, height=0.06)]
    raise ValueError(kind)


def food_items(layer=None):
    children = []
    for i, (name, kind) in enumerate(FOOD):
        o = obj(name, pos=[0, -0.14, 0], comps=drawn(mesh(*food_parts(kind, P.FOOD_COLOURS[name])), "Materials/Food"),
                active=(i == 0), layer=layer)
        children.append(o)
    return obj("Items", children=children, layer=layer)


# ----------------------------------------------------------------------------- skins



def hat(i, c):
    S = prim
    # Heights: hats 1, 5 and 7 are tall, 0 and 8 medium, the others low (the crowd's name labels
    # sit above them by the same grouping).
    if i == 0:   # top hat
        parts = [S("cylinder", P.COAL, pos=[0, 0.2, 0], radius=0.2, height=0.36), S("cylinder", P.COAL, pos=[0, 0.02, 0], radius=0.32, height=0.03),
                 S("cylinder", c, pos=[0, 0.07, 0], radius=0.205, height=0.06)]
    elif i == 1:  # chef's hat
        parts = [S("cylinder", P.WHITE, pos=[0, 0.3, 0], radius=0.24, height=0.6), S("sphere", P.WHITE, pos=[0, 0.68, 0], scale=[1, 0.7, 1], radius=0.32),
                 S("cylinder", c, pos=[0, 0.04, 0], radius=0.25, height=0.08)]
    elif i == 2:  # cap
        parts = [S("sphere", c, pos=[0, 0.0, 0], scale=[1, 0.55, 1], radius=0.36), S("box", c, pos=[0, -0.02, -0.36], size=[0.34, 0.025, 0.26])]
    elif i == 3:  # beanie
        parts = [S("sphere", c, pos=[0, 0.05, 0], scale=[1, 0.65, 1], radius=0.38), S("sphere", P.WHITE, pos=[0, 0.3, 0], radius=0.07),
                 S("torus", P.WHITE, pos=[0, -0.05, 0], radius=0.36, tube=0.05)]
    elif i == 4:  # flower crown
        # a ring resting on the crown of the head, the flowers standing up from it
        parts = [S("torus", P.LEAF_GREEN, pos=[0, 0.05, 0], radius=0.23, tube=0.035)] + [
            S("sphere", c if k % 2 else P.WHITE, pos=[0.23 * math.cos(k * 0.785), 0.1, 0.23 * math.sin(k * 0.785)], radius=0.07) for k in range(8)]
    elif i == 5:  # party cone
        parts = [S("cone", c, pos=[0, 0.4, 0], radius=0.22, height=0.8), S("sphere", P.WHITE, pos=[0, 0.82, 0], radius=0.07),
                 S("torus", P.WHITE, pos=[0, 0.04, 0], radius=0.21, tube=0.035)]
    elif i == 6:  # beret
        parts = [S("sphere", c, pos=[0.04, 0.05, 0], scale=[1.2, 0.3, 1.2], radius=0.34), S("cylinder", c, pos=[0.04, 0.16, 0], radius=0.02, height=0.06)]
    elif i == 7:  # crown
        parts = [S("cylinder", c, pos=[0, 0.12, 0], radius=0.22, height=0.24)] + [
            S("cone", P.SUN_YELLOW, pos=[0.2 * math.cos(k * 1.257), 0.42, 0.2 * math.sin(k * 1.257)], radius=0.07, height=0.36) for k in range(5)] + [
            S("sphere", P.TOMATO, pos=[0, 0.14, -0.22], radius=0.05)]
    else:  # cowboy hat
        parts = [S("cylinder", c, pos=[0, 0.01, 0], scale=[1.2, 1, 1], radius=0.4, height=0.03), S("capsule", c, pos=[0, 0.16, 0], scale=[1, 1, 0.8], radius=0.2, height=0.36),
                 S("cylinder", P.HAT_BAND, pos=[0, 0.07, 0], radius=0.215, height=0.05)]
    return obj("Hat%d" % i, pos=[0, 0.3, 0], comps=drawn(mesh(*parts), "Materials/Face"), active=False)


def glasses(i, c):
    S = prim
    lens = P.LENS
    if i in (0, 3, 8):
        parts = [S("torus", c, pos=[-0.13, 0, 0], rot=[90, 0, 0], radius=0.09, tube=0.018), S("torus", c, pos=[0.13, 0, 0], rot=[90, 0, 0], radius=0.09, tube=0.018)]
    elif i in (1, 6):
        parts = [S("box", c, pos=[-0.13, 0, 0], size=[0.2, 0.14, 0.03]), S("box", c, pos=[0.13, 0, 0], size=[0.2, 0.14, 0.03])]
    elif i == 2:
        parts = [S("sphere", c, pos=[-0.13, 0, 0], scale=[1.2, 0.8, 0.3], radius=0.1), S("sphere", c, pos=[0.13, 0, 0], scale=[1.2, 0.8, 0.3], radius=0.1)]
    elif i == 4:
        parts = [S("cone", c, pos=[-0.13, 0, 0], rot=[0, 0, 180], scale=[1, 1, 0.2], radius=0.1, height=0.15), S("cone", c, pos=[0.13, 0, 0], rot=[0, 0, 180], scale=[1, 1, 0.2], radius=0.1, height=0.15)]
    elif i == 5:
        parts = [S("cone", c, pos=[-0.13, 0, 0], scale=[1, 1, 0.2], radius=0.1, height=0.15, segments=5), S("cone", c, pos=[0.13, 0, 0], scale=[1, 1, 0.2], radius=0.1, height=0.15, segments=5)]
    else:
        parts = [S("cylinder", c, pos=[-0.13, 0, 0], rot=[90, 0, 0], radius=0.1, height=0.04), S("cylinder", c, pos=[0.13, 0, 0], rot=[90, 0, 0], radius=0.1, height=0.04)]
    parts += [S("box", c, size=[0.08, 0.02, 0.02]), S("box", c, pos=[-0.25, 0.01, 0.12], size=[0.015, 0.015, 0.24]),
              S("box", c, pos=[0.25, 0.01, 0.12], size=[0.015, 0.015, 0.24])]
    if i in (0, 1, 3, 8):
        parts += [S("cylinder", lens, pos=[-0.13, 0, 0.005], rot=[90, 0, 0], radius=0.075, height=0.005),
                  S("cylinder", lens, pos=[0.13, 0, 0.005], rot=[90, 0, 0], radius=0.075, height=0.005)]
    # In front of the face: the frame clears the head's surface and the eyes' highlights.
    return obj("Glasses%d" % i, pos=[0, 0.04, -0.44], comps=drawn(mesh(*parts), "Materials/Face"), active=False)


# ----------------------------------------------------------------------------- the character model

# The seated pose. The skeleton root sits at y 0.45; the shoulders at y 1.0, the head bone at 1.2.
# Growth only widens (x and z) the belly and thigh bones, from 0.1 at no weight to 2 at the most
# the tables reach: the parts below are sized so that at width 2 the belly still ends below the
# face and in front of the chair's back, the thighs stay above the seat, and both end before the
# table's near edge (TABLE_NEAR), whatever the character's height (the seat grows with it).
UPPER_ARM, FOREARM = 0.3, 0.3
TABLE_NEAR, TABLE_DEPTH, TABLE_TOP, TABLE_WIDTH = 0.95, 0.85, 0.8, 1.8
SEAT_TOP = 0.34
ARM_OUT = 0.58  # the shoulders' x at the widest


def swell(pos0, pos1, scale0=(1, 1, 1), scale1=(1, 1, 1), bone=None, curve=1):
    """A Swell component: the piece is placed from pos0/scale0 at no weight to pos1/scale1 at the
    widest (in its parent's unscaled units), whatever the growth bone's linear scale."""
    c = {"type": "Swell", "pos0": list(pos0), "scale0": list(scale0), "pos1": list(pos1), "scale1": list(scale1)}
    if bone:
        c["bone"] = bone
    if curve != 1:
        c["curve"] = curve
    return c


def swelling(name, material, pos0, scale0, pos1, scale1, curve=1):
    """A round body piece below a growth bone, following its own proportion curve (a unit sphere
    placed and scaled by the Swell component)."""
    return obj(name, comps=[swell(pos0, pos1, scale0, scale1, curve=curve)] + drawn(prim("sphere", radius=1), material))


def arm(side):
    s = -1 if side == "L" else 1
    hand = obj("Hand." + side, pos=[0, -FOREARM, 0], comps=drawn(mesh(
        prim("sphere", pos=[0, -0.02, 0], scale=[1, 0.9, 1], radius=0.105),
        prim("sphere", pos=[-0.07 * s, 0.0, -0.04], radius=0.045)), BODY_MATERIAL))
    # The authored pose is the eating clips' resting one: it is the pose an arm that no running
    # layer drives goes back to (the right arm while it holds no food), so the free hand stays up
    # beside the chest instead of hanging into the belly.
    lower = obj("LowerArm." + side, pos=[0, -UPPER_ARM, 0], rot=[70, 0, 0],
                comps=drawn(mesh(prim("sphere", radius=0.095),
                                 prim("capsule", pos=[0, -FOREARM / 2, 0], radius=0.085, height=FOREARM + 0.1)), BODY_MATERIAL),
                children=[hand])
    # The shoulder ball sinks into the body, so the arm grows out of it at every angle. The
    # shoulders move out and a little forward as the body widens, so the arms and the food stay
    # beside the chest and above the belly.
    return obj("UpperArm." + side, pos=[0.45 * s, 0.55, 0], rot=[66, 0, 8 * s],
               comps=[swell(bone="Bone", pos0=[0.45 * s, 0.55, 0], pos1=[ARM_OUT * s, 0.55, -0.06])] +
               drawn(mesh(prim("sphere", pos=[-0.04 * s, 0, 0], radius=0.125),
                                prim("capsule", pos=[0, -UPPER_ARM / 2, 0], radius=0.1, height=UPPER_ARM + 0.12)), BODY_MATERIAL),
               children=[lower])


def face_mesh():
    S = prim
    parts = []
    for s in (-1, 1):
        parts += [S("sphere", P.EYE, pos=[0.145 * s, 0.06, -0.35], scale=[1, 1.3, 0.55], radius=0.062),
                  S("sphere", P.WHITE, pos=[0.145 * s + 0.02, 0.095, -0.382], radius=0.022),
                  S("sphere", P.WHITE, pos=[0.145 * s - 0.018, 0.035, -0.384], radius=0.01),
                  # brows
                  S("capsule", P.WALNUT, pos=[0.15 * s, 0.175, -0.355], rot=[0, 0, 90 - 12 * s], scale=[1, 1, 0.5], radius=0.014, height=0.09),
                  # cheeks
                  S("sphere", P.CHEEK, pos=[0.245 * s, -0.06, -0.31], scale=[1, 0.6, 0.4], radius=0.065)]
    return mesh(*parts)


def mouth():
    """The mouth, closed to a smile at rest (y scale 0.3); the eating clips open it for each bite
    and chew."""
    return obj("Mouth", pos=[0, -0.115, -0.368], scale=[1, 0.3, 1], comps=drawn(mesh(
        prim("sphere", P.MOUTH, scale=[1.25, 1, 0.45], radius=0.075),
        prim("sphere", P.TONGUE, pos=[0, -0.035, -0.012], scale=[1.1, 0.5, 0.4], radius=0.05)), "Materials/Face"))


def legs_mesh(standing):
    S = prim
    pants, shoe = P.PANTS, P.WALNUT
    parts = []
    for s in (-1, 1):
        if standing:
            parts += [S("capsule", pants, pos=[0.19 * s, 0.27, 0], radius=0.12, height=0.5),
                      S("sphere", shoe, pos=[0.19 * s, 0.06, -0.07], scale=[1, 0.6, 1.45], radius=0.12)]
        else:
            # Upper legs from the hips forward to the knees (the thigh bones swell over them),
            # then the shins down to the floor.
            parts += [S("capsule", pants, pos=[0.19 * s, 0.43, -0.2], rot=[90, 0, 0], radius=0.11, height=0.52),
                      S("capsule", pants, pos=[0.19 * s, 0.22, -0.43], radius=0.1, height=0.46),
                      S("sphere", shoe, pos=[0.19 * s, 0.05, -0.52], scale=[1, 0.6, 1.5], radius=0.12)]
    # The seat of the trousers joins both legs under the body: no gap or point between them.
    parts.append(S("sphere", pants, pos=[0, 0.44, -0.04], scale=[1.0, 0.32, 0.7], radius=0.36))
    return mesh(*parts)


def seat_parts():
    """The character's own table and chair: they grow with it, so a giant still sits at its table
    (the world's landmarks stay their size). One mesh (vertex colours) and its shadow."""
    S = prim
    tz = -(TABLE_NEAR + TABLE_DEPTH / 2)
    half = TABLE_WIDTH / 2
    wood, chair, red, white = P.TABLE_WOOD, P.STOOL_WOOD, P.CLOTH_RED, P.CLOTH_WHITE
    cw, cd = TABLE_WIDTH + 0.06, TABLE_DEPTH + 0.06
    parts = [S("box", wood, pos=[0, TABLE_TOP - 0.04, tz], size=[TABLE_WIDTH, 0.08, TABLE_DEPTH])]
    # legs between the floor and a top show neither end
    ends = ["-y", "+y"]
    parts += [S("cylinder", wood, pos=[(half - 0.1) * sx, (TABLE_TOP - 0.08) / 2, tz + (TABLE_DEPTH / 2 - 0.1) * sz], radius=0.05,
                height=TABLE_TOP - 0.08, open=ends) for sx in (-1, 1) for sz in (-1, 1)]
    # a checked cloth of squares side by side (none over another: each pixel is shaded once), and
    # a hem hanging over the edge the camera sees
    nx, nz = 7, 3

    def cloth_open(ix, iz):  # the squares lie on the table edge to edge: only the outer rim shows a side
        return ["-y"] + [f for f, inner in (("-x", ix > 0), ("+x", ix < nx - 1), ("-z", iz > 0), ("+z", iz < nz - 1)) if inner]
    parts += [S("box", red if (ix + iz) % 2 == 0 else white,
                pos=[-cw / 2 + (ix + 0.5) * cw / nx, TABLE_TOP + 0.006, tz - cd / 2 + (iz + 0.5) * cd / nz], size=[cw / nx, 0.012, cd / nz],
                open=cloth_open(ix, iz))
              for ix in range(nx) for iz in range(nz)]
    parts.append(S("box", red, pos=[0, TABLE_TOP - 0.07, tz - TABLE_DEPTH / 2 - 0.03], size=[cw, 0.15, 0.012]))
    # the plate and a cup
    parts += [S("cylinder", P.WHITE, pos=[0, TABLE_TOP + 0.04, tz + 0.1], radius=0.28, height=0.02),
              S("cylinder", P.PLATE_INNER, pos=[0, TABLE_TOP + 0.046, tz + 0.1], radius=0.21, height=0.015, open=["-y"]),
              S("cylinder", P.STEEL, pos=[0.5, TABLE_TOP + 0.11, tz + 0.05], radius=0.06, height=0.16),
              S("cylinder", P.PEACH, pos=[0.5, TABLE_TOP + 0.09, tz + 0.05], radius=0.052, height=0.1, open=["-y"])]
    # the chair: seat, legs and back
    parts += [S("box", chair, pos=[0, SEAT_TOP - 0.03, 0.06], size=[0.86, 0.06, 0.76])]
    parts += [S("cylinder", chair, pos=[0.36 * sx, (SEAT_TOP - 0.06) / 2, 0.06 + 0.3 * sz], radius=0.035, height=SEAT_TOP - 0.06,
                open=ends)
              for sx in (-1, 1) for sz in (-1, 1)]
    parts += [S("box", chair, pos=[0, SEAT_TOP + 0.36, 0.53], rot=[-6, 0, 0], size=[0.86, 0.62, 0.06]),
              S("cylinder", chair, pos=[-0.38, SEAT_TOP + 0.25, 0.5], rot=[-6, 0, 0], radius=0.035, height=0.5),
              S("cylinder", chair, pos=[0.38, SEAT_TOP + 0.25, 0.5], rot=[-6, 0, 0], radius=0.035, height=0.5)]
    shadow = S("blob", pos=[0, 0.015, -0.45], scale=[1.0, 1, 0.85], radius=1.0, segments=20, color=P.BLOB_CHARACTER)
    return obj("Seat", comps=drawn(mesh(*parts), "Materials/Furniture"),
               children=[obj("Shadow", comps=drawn(shadow, "Materials/Shadow"))])


# The growing pieces, (pos, radii) at no weight and at the widest, in the bone's unscaled units
# (the belly and chest bone sits at y 0.8 of the model, the thigh bones at 0.45). At no weight each
# hides inside the body or the legs. At the widest the belly is a big round front, low enough
# (top 0.94) to pass under the forearms and the food, its bottom on the seat (0.34) and its front
# before the table's near edge; the chest widens the shoulders behind the face; the thighs grow
# round over the seat, meeting in the middle.
BELLY = ([0, -0.25, -0.012], [0.05, 0.22, 0.034], [0, -0.16, -0.3], [0.74, 0.3, 0.6])
CHEST = ([0, 0.05, 0.0], [0.04, 0.2, 0.04], [0, 0.05, 0.06], [0.6, 0.34, 0.38])


def thigh(s):
    return ([0.02 * s, 0, -0.015], [0.023, 0.12, 0.03], [0.34 * s, 0.05, -0.32], [0.4, 0.16, 0.56])


def model(crowd=False, showcase=False):
    skeleton = obj("骨架", pos=[0, 0.45, 0], children=[
        # The belly bone is scaled from (0.1, 1, 0.1) at no weight to (2, 1, 2): the belly is
        # hidden inside the body at first and bulges out sideways and forwards as the character
        # fattens, always below the face; it is low and flat enough that at width 2 its top stays
        # under the shoulders, elbows and hands, so both arms and the food show above it.
        obj("Bone", pos=[0, 0.35, 0], scale=[0.1, 1, 0.1], children=[
            swelling("Belly", BODY_MATERIAL, *BELLY),
            swelling("Chest", BODY_MATERIAL, *CHEST)]),
        obj("大腿.L", pos=[-0.00023, 0.00014, 0.00401], scale=[0.1, 1, 0.1], children=[
            swelling("Thigh", "Materials/Pants", *thigh(-1))]),
        obj("大腿.R", pos=[0.00023, 0.00014, 0.00401], scale=[0.1, 1, 0.1], children=[
            swelling("Thigh", "Materials/Pants", *thigh(1))]),
        arm("L"), arm("R"),
        obj("head", pos=[0, 0.75, 0], children=[
            obj("Face", comps=drawn(face_mesh(), "Materials/Face")),
            mouth(),
            obj("Skin", children=[
                obj("glasses", children=[glasses(i, c) for i, c in enumerate(P.GLASS_COLOURS)]),
                obj("Hats", children=[hat(i, c) for i, c in enumerate(P.HAT_COLOURS)])]),
            obj("环体.003", pos=[0, 0.33, 0], comps=drawn(mesh(
                prim("sphere", P.WHITE, scale=[1, 0.5, 1], radius=0.3),
                prim("torus", P.CORAL_RED, pos=[0, -0.02, 0], radius=0.29, tube=0.05),
                prim("sphere", P.CORAL_RED, pos=[0, 0.15, 0], radius=0.06)), "Materials/Face")),
        ]),
    ])
    body = obj("立方体", comps=drawn(mesh(
        # the body narrows below the head, so the face (and the open mouth) stays clear of it
        prim("capsule", pos=[0, 0.8, 0], radius=0.43, height=0.9),
        prim("sphere", pos=[0, 1.2, 0], radius=0.41),
        prim("sphere", pos=[-0.3, 1.5, 0.02], scale=[1, 1, 0.6], radius=0.09),
        prim("sphere", pos=[0.3, 1.5, 0.02], scale=[1, 1, 0.6], radius=0.09)), BODY_MATERIAL, skinned=True))
    legs = obj("Legs", comps=drawn(legs_mesh(showcase), "Materials/Face"))
    click_hand = obj("ClickHand", pos=[0.75, 1.35, -0.55], active=False, comps=drawn(mesh(
        prim("sphere", P.WHITE, scale=[1, 0.8, 0.7], radius=0.16),
        prim("capsule", P.WHITE, pos=[0, 0.18, -0.02], radius=0.045, height=0.22),
        prim("torus", P.MARIGOLD, pos=[0, -0.16, 0], radius=0.1, tube=0.03)), "Materials/Face"))
    glow = obj("buff", active=False, children=[
        obj("Aura", pos=[0, 0.9, 0], comps=drawn(prim("sphere", radius=1.05, scale=[1, 1.05, 1]), "Materials/Glow")),
        obj("Sparkles", pos=[0, 0.9, 0], comps=[{"type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 0.8,
                                                 "startSpeed": 0.8, "startSize": 0.12, "startColor": P.SPARKLE_GOLD, "emissionRate": 18,
                                                 "shape": "Sphere", "shapeRadius": 0.9, "material": "Materials/Sparkle"}])])
    # The showcase figure does not eat: it keeps the idle sway and has no character to forward
    # bite events to.
    comps = [{"type": "Animator", "controller": "Animators/Eater"}]
    if not showcase:
        comps.append({"type": "AnimatorCB"})
    animated = obj("Model", comps=comps,
                   children=[skeleton, body, legs, click_hand, glow])
    top_children = []
    if crowd:
        top_children.append(label())
    children = [obj("Top", pos=[0, 1.6, 0], children=top_children), animated]
    if showcase:
        children.append(obj("Shadow", comps=drawn(prim("blob", pos=[0, 0.01, 0], scale=[1, 1, 0.8], radius=0.75, color=P.BLOB_SERVICE),
                                                  "Materials/Shadow")))
    else:
        children.append(seat_parts())
    root = obj("Model", children=children)
    return relayer(crowd_detail(root), "Crowd") if crowd else root


# The crowd sits further from the camera than the player: its round pieces need fewer segments.
CROWD_DETAIL = {"sphere": {"segments": 16, "rings": 10}, "capsule": {"segments": 16, "rings": 4},
                "cylinder": {"segments": 16}, "cone": {"segments": 16}, "torus": {"segments": 20, "sides": 8}}
# What the engine gives a part that names no count.
DEFAULT_COUNTS = {"segments": 24, "rings": 16, "sides": 12}


def crowd_detail(o):
    def cap(m):
        for p in m.get("parts", [m]):
            for k, v in CROWD_DETAIL.get(p.get("primitive"), {}).items():
                default = 8 if (p["primitive"], k) == ("capsule", "rings") else \
                    32 if (p["primitive"], k) == ("torus", "segments") else DEFAULT_COUNTS[k]
                p[k] = min(p.get(k, default), v)

    def walk(x):
        for c in x.get("components", []):
            if isinstance(c.get("mesh"), dict):
                cap(c["mesh"])
        for c in x.get("children", []):
            walk(c)

    o = json.loads(json.dumps(o))
    walk(o)
    return o


def ui(name, anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None, comps=None,
       children=None, active=True):
    r = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pos": list(pos), "size": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    o = {"name": name, "layer": "UI", "rect": r}
    if not active:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def text(t, size=30, color=P.WHITE, align="MiddleCenter", bold=False, raycast=False):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": raycast, "horizontalOverflow": "Overflow"}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def image(sprite=None, color=P.WHITE, raycast=False, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def label():
    """The crowd rival's name, flag and weight above its head: a small world-space canvas."""
    canvas = {"name": "Canvas", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [260, 110], "scale": [0.005, 0.005, 0.005],
                                        "pos": [0, 0.3]},
              "components": [{"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "FaceToCam"}],
              "children": [
                  # one rounded plate behind the name and the weight, drawn first
                  {"name": "Back", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, 2], "size": [262, 104]},
                   "components": [image("UI/Button", P.BUTTON_SHADE)]},
                  {"name": "Name", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [18, 26], "size": [220, 50]},
                   "components": [text("", 30, P.WHITE, bold=True)],
                   "children": [{"name": "Country", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pos": [-26, 0], "size": [42, 28]},
                                 "components": [image("Flags/CN")]}]},
                  {"name": "Weight", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, -24], "size": [240, 44]},
                   "components": [text("", 28, P.LIGHT_GOLD, bold=True)]}]}
    return obj("UI", pos=[0, 0.1, 0], children=[canvas])


# ----------------------------------------------------------------------------- the eating animation

MOUTH = "骨架/head/Mouth"


def eater_controller():
    """The eating loop of every seated character (content/animators/Eater.json)."""
    def side(s, sign):
        arm, elbow = "骨架/UpperArm." + s, "骨架/UpperArm.%s/LowerArm.%s" % (s, s)
        # At rest the forearms point forward and a little up: the food is held at chest height,
        # above even the widest belly.
        rest, rest2 = [66, 0, -8 * sign], [62, 0, -6 * sign]
        # At the bite's middle the arm is raised and swung inward, so the food in the hand
        # reaches the mouth.
        # The elbow keeps its angle through the bite (a still channel costs nothing to play).
        bite = [64, -58 * sign, 0]
        mouth_closed = [1, 0.3, 1]
        return {
            "Idle." + s: {"length": 2.0, "loop": True, "curves": {
                arm: {"rotation": [[0, rest], [1.0, rest2], [2.0, rest]]},
                elbow: {"rotation": [[0, [70, 0, 0]], [1.0, [64, 0, 0]], [2.0, [70, 0, 0]]]}}},
            "Pause." + s: {"length": 1.0, "loop": False, "curves": {
                arm: {"rotation": [[0, rest], [1.0, rest]]},
                elbow: {"rotation": [[0, [70, 0, 0]], [1.0, [70, 0, 0]]]}}},
            "Bite." + s: {"length": 0.5, "loop": False, "curves": {
                arm: {"rotation": [[0, rest], [0.25, bite], [0.5, rest]]},
                elbow: {"rotation": [[0, [70, 0, 0]], [0.5, [70, 0, 0]]]},
                # The mouth opens wide as the food comes, bites, then chews twice.
                MOUTH: {"scale": [[0, mouth_closed], [0.18, [1.05, 1.0, 1]], [0.25, [1.1, 1.1, 1]], [0.31, [1, 0.25, 1]],
                                  [0.37, [1, 0.75, 1]], [0.43, [1, 0.25, 1]], [0.5, mouth_closed]]}},
                "events": [{"time": 0, "function": "OnStartEat", "int": 1 if s == "L" else 2},
                           {"time": 0.25, "function": "OnReadyEat", "int": 1 if s == "L" else 2},
                           {"time": 0.5, "function": "OnFinishEat", "int": 1 if s == "L" else 2}]},
        }

    clips = {}
    clips.update(side("L", 1))
    clips.update(side("R", -1))
    order = ["Idle.L", "Pause.L", "Bite.L", "Idle.R", "Pause.R", "Bite.R"]

    def layer(name, rest_state, s, extra=None):
        l = {"name": name}
        if extra:
            l.update(extra)
        l.update({"default": rest_state, "states": {
            rest_state: {"clip": "Idle." + s},
            "Pause": {"clip": "Pause." + s, "speed": "WaitSpeed"},
            "Bite": {"clip": "Bite." + s, "speed": "EatSpeed"}},
            "transitions": [
                {"from": rest_state, "to": "Pause", "when": ["IsPlay"]},
                {"from": "Pause", "to": rest_state, "when": ["!IsPlay"]},
                {"from": "Pause", "to": "Bite", "exit": 1},
                {"from": "Bite", "to": "Pause", "exit": 1, "when": ["IsPlay"]},
                {"from": "Bite", "to": rest_state, "exit": 1}]})
        return l

    return {
        "about": "The eating loop of every character that sits at a table. While IsPlay is true: a pause (1 s at WaitSpeed 1; "
                 "WaitSpeed = 1 / the wanted pause in seconds), then a bite (0.5 s at EatSpeed 1) that raises OnStartEat at its "
                 "start, OnReadyEat when the food reaches the mouth (0.25 s) and OnFinishEat at its end, with the hand index as "
                 "the int argument (1 left, 2 right); the mouth opens for the food and chews. The right-hand layer runs only "
                 "while IsBoth is true. When IsPlay turns false the current bite finishes and the arm goes back to its idle sway.",
        "bones": {
            "骨架": "the skeleton root, a child of the animator's object (the model, \"Model/Model\")",
            "骨架/UpperArm.L": "left shoulder joint; at rest the arm hangs along -y and the character faces -z, so a positive x "
                               "angle swings it forward, a negative z angle turns it inward, a negative y angle swings it towards the middle",
            "骨架/UpperArm.L/LowerArm.L": "left elbow joint; a positive x angle bends the forearm forward and up",
            "骨架/UpperArm.R": "right shoulder joint; as the left one, mirrored",
            "骨架/UpperArm.R/LowerArm.R": "right elbow joint",
            MOUTH: "the mouth, scaled in y from a closed smile (0.3) to wide open (1.1)",
            "hands": "the hand bones that the food follows sit below the elbows and are the scene's choice; the controller does not animate them"},
        "parameters": {"IsPlay": False, "IsBoth": False, "WaitSpeed": 1.0, "EatSpeed": 1.0},
        "clips": {k: clips[k] for k in order},
        "layers": [layer("Base", "Idle", "L"), layer("RightHand", "Rest", "R", {"while": "IsBoth"})],
    }


# ----------------------------------------------------------------------------- characters in scenes

HANDS = {"LeftHand": "Model/Model/骨架/UpperArm.L/LowerArm.L/Hand.L",
         "RightHand": "Model/Model/骨架/UpperArm.R/LowerArm.R/Hand.R"}


def character(name, component, pos, rot, model_rot, crowd=False, extra=None, layer=None):
    c = {"type": component}
    c.update(HANDS)
    if extra:
        c.update(extra)
    items = "Characters/CrowdItems" if crowd else "Characters/Items"
    children = [
        {"prefab": "Characters/CrowdModel" if crowd else "Characters/Model", "name": "Model",
         "transform": {"rot": model_rot}},
        {"prefab": items, "name": "LeftItems"},
        {"prefab": items, "name": "RightItems"},
    ]
    o = obj(name, pos=pos, rot=rot, comps=[c], children=children, layer=layer)
    return o


def table(name, pos, rot=(0, 0, 0), layer=None, scale=None):
    S = prim
    top = mesh(S("box", pos=[0, 0.6, 0], size=[1.9, 0.08, 0.9]),
               S("cylinder", pos=[-0.8, 0.3, -0.33], radius=0.05, height=0.6), S("cylinder", pos=[0.8, 0.3, -0.33], radius=0.05, height=0.6),
               S("cylinder", pos=[-0.8, 0.3, 0.33], radius=0.05, height=0.6), S("cylinder", pos=[0.8, 0.3, 0.33], radius=0.05, height=0.6))
    cloth = mesh(S("box", pos=[0, 0.645, 0], size=[1.95, 0.012, 0.95]), S("box", pos=[0, 0.53, -0.47], size=[1.95, 0.23, 0.012]))
    plate = mesh(S("cylinder", pos=[0, 0.66, -0.05], radius=0.26, height=0.02), S("cylinder", pos=[0, 0.665, -0.05], radius=0.2, height=0.015))
    stool = mesh(S("cylinder", pos=[0, 0.4, 0.85], radius=0.32, height=0.08), S("cylinder", pos=[0, 0.2, 0.85], radius=0.06, height=0.4),
                 S("cylinder", pos=[0, 0.02, 0.85], radius=0.22, height=0.03))
    return obj(name, pos=list(pos), rot=list(rot), scale=scale, layer=layer, children=[
        obj("Top", comps=drawn(top, "Materials/Table"), layer=layer),
        obj("Cloth", comps=drawn(cloth, "Materials/TableCloth"), layer=layer),
        obj("Plate", comps=drawn(plate, "Materials/Plate"), layer=layer),
        obj("Stool", comps=drawn(stool, "Materials/Stool"), layer=layer)])


# Crowd places (x, z, yaw): two rivals beside the player from the start, the others further out.
# The first four are framed for the narrowest phone (9:20) with their name labels; the others join
# as the player's best weight grows and are far heavier (a rival's height grows with its weight, up
# to 340 times a resting character for the last): each sits far enough out not to overlap the
# player as big as it is when that rival joins, and inside the camera's view of that moment.
# Each turns a little towards the middle.
CROWD = [(-1.9, 5.5, -15), (1.9, 5.5, 15), (-3.4, 9.0, -20), (3.4, 9.0, 20), (-10, 20, -25), (14, 38, 25),
         (-120, 170, -30), (700, 1000, 30)]


# ----------------------------------------------------------------------------- the market around the world scene

# Landmarks keep their size whatever the characters' height: a door is 2.1 units tall (a resting
# character is 1.6), a street lamp 3.4, a tree about 4.5, a shop house 5 to 7; further out a town,
# then towers and mountains for the largest giants.
WORLD_MATERIAL = "Materials/World"
PLAZA = (-22, 22, -8, 30)  # x0, x1, z0, z1 of the tiled square


def _rng(seed):
    state = [seed]

    def r(a=0.0, b=1.0):
        state[0] = (state[0] * 1103515245 + 12345) % 2147483648
        return a + (b - a) * state[0] / 2147483648.0
    return r


def plaza_tiles():
    S = prim
    x0, x1, z0, z1 = PLAZA
    parts = []
    # tiles of two stones side by side (no surface under another: each pixel is shaded once), and
    # a kerb around the square
    # The tiles' tops lie level edge to edge: of their sides only the square's outer ones can show,
    # and no bottom ever does.
    for ix, x in enumerate(range(x0, x1, 2)):
        for iz, z in enumerate(range(z0, z1, 2)):
            hidden = ["-y"] + [f for f, inner in (("-x", x > x0), ("+x", x + 2 < x1), ("-z", z > z0), ("+z", z + 2 < z1)) if inner]
            parts.append(S("box", P.PAVING_DARK if (ix + iz) % 2 else P.PAVING_LIGHT, pos=[x + 1, -0.09, z + 1], size=[2, 0.18, 2],
                           open=hidden))
    parts.append(S("box", P.TAUPE, pos=[(x0 + x1) / 2, -0.06, z0 - 0.2], size=[x1 - x0 + 0.8, 0.2, 0.4], open=["-y", "+z"]))
    return mesh(*parts)


def shop_house(x, z, w, h, wall, roof, awning, door=P.DARK_WOOD, face=-1, sign=None):
    """A shop house facing -z (face -1) with its door, windows and striped awning."""
    S = prim
    d = 4.0
    fz = z - d / 2 - 0.02  # the front face
    # Panels against the front show only their fronts; nothing standing on the ground shows its bottom.
    flat = ["+z"]
    parts = [S("box", wall, pos=[x, h / 2, z], size=[w, h, d], open=["-y"]),
             S("box", roof, pos=[x, h + 0.15, z], size=[w + 0.3, 0.3, d + 0.3]),
             # door 1.1 x 2.1 with its frame and knob
             S("box", P.WHITE, pos=[x, 1.1, fz - 0.01], size=[1.34, 2.26, 0.05], open=flat),
             S("box", door, pos=[x, 1.05, fz - 0.03], size=[1.1, 2.1, 0.05], open=flat),
             S("sphere", P.SUN_YELLOW, pos=[x + 0.38, 1.05, fz - 0.08], radius=0.06)]
    for wx in (-1, 1):
        if w < 4:
            break
        cx = x + wx * (w / 2 - 1.1)
        parts += [S("box", P.WHITE, pos=[cx, 1.5, fz - 0.01], size=[1.3, 1.2, 0.05], open=flat),
                  S("box", P.WINDOW_BLUE, pos=[cx, 1.5, fz - 0.03], size=[1.1, 1.0, 0.05], open=flat)]
    if h > 4.5:
        for k in range(max(1, int(w // 2.2))):
            cx = x - w / 2 + (k + 0.5) * w / max(1, int(w // 2.2))
            parts += [S("box", P.WHITE, pos=[cx, h - 1.4, fz - 0.01], size=[0.9, 1.1, 0.05], open=flat),
                      S("box", P.WINDOW_PALE, pos=[cx, h - 1.4, fz - 0.03], size=[0.72, 0.92, 0.05], open=flat)]
    # the awning: stripes leaning out over the door
    n = max(4, int(w / 0.6))
    for k in range(n):
        cx = x - w / 2 + (k + 0.5) * w / n
        parts.append(S("box", awning if k % 2 == 0 else P.WHITE, pos=[cx, 2.75, fz - 0.5], rot=[-25, 0, 0],
                       size=[w / n + 0.005, 0.06, 1.1]))
    if sign:
        parts += [S("box", sign, pos=[x, 3.35, fz - 0.06], size=[min(w - 0.6, 2.6), 0.55, 0.08], open=flat)]
    return parts


def market_street():
    r = _rng(7)
    walls = P.SHOP_WALLS
    roofs = P.SHOP_ROOFS
    awnings = P.AWNINGS
    parts = []
    x = -27.0
    k = 0
    while x < 27:
        w = [5.0, 6.0, 4.0, 5.5][k % 4]
        h = [5.0, 6.5, 4.2, 7.0, 5.5][k % 5]
        parts += shop_house(x + w / 2, 33 + r(0, 1.5), w, h, walls[k % len(walls)], roofs[k % len(roofs)],
                            awnings[k % len(awnings)], sign=awnings[(k + 2) % len(awnings)])
        x += w + 0.4
        k += 1
    return mesh(*parts)


def food_stalls():
    """Open food stalls down both sides of the square: a counter, four posts and a striped roof."""
    S = prim
    parts = []
    colours = P.AWNINGS
    for i, (x, z) in enumerate([(-12, 4), (12, 4), (-13, 13), (13, 13), (-14, 22), (14, 22)]):
        c = colours[i % len(colours)]
        parts += [S("box", P.TAUPE, pos=[x, 0.55, z], size=[3.0, 1.1, 1.4], open=["-y"]),
                  S("box", P.LINEN, pos=[x, 1.13, z], size=[3.1, 0.06, 1.5])]
        for sx in (-1, 1):
            for sz in (-1, 1):
                parts.append(S("cylinder", P.DARK_WOOD, pos=[x + 1.45 * sx, 1.3, z + 0.65 * sz], radius=0.06, height=2.6,
                               open=["-y"]))
        for k in range(6):
            parts.append(S("box", c if k % 2 == 0 else P.WHITE, pos=[x - 1.5 + 0.25 + k * 0.5, 2.7, z], rot=[0, 0, 0],
                           size=[0.5, 0.12, 1.9]))
        parts += [S("sphere", P.CHEESE_YELLOW, pos=[x - 0.8, 1.3, z - 0.2], radius=0.16),
                  S("sphere", P.TOMATO, pos=[x - 0.3, 1.28, z - 0.1], radius=0.14),
                  S("cylinder", P.WHITE, pos=[x + 0.6, 1.25, z], radius=0.3, height=0.2),
                  S("box", c, pos=[x, 3.05, z - 0.8], size=[1.8, 0.5, 0.08])]
    return mesh(*parts)


# Nothing stands in front of the battle tables (x 2 to 7, z below 1): the battle camera looks
# over them from z -4.4.
LAMPS = [(sx * 6.4, z) for z in (7, 16, 25) for sx in (-1, 1)] + [(-4.8, -3)]
TREES = ([(sx * 8.0, z) for z in (3, 11, 19, 27) for sx in (-1, 1)] +
         [(sx * 19.0, z) for z in (0, 10, 20, 30) for sx in (-1, 1)])
CHAIRS = [(-7.0, 1.5), (10.2, 1.0), (-6.5, 11.5), (6.8, 12.0), (-3.5, 21.0), (3.8, 20.5)]


def street_lamps():
    S = prim
    parts = []
    for x, z in LAMPS:
        parts += [S("cylinder", P.GUNMETAL, pos=[x, 0.1, z], radius=0.2, height=0.2, open=["-y"]),
                  S("cylinder", P.LAMP_POST, pos=[x, 1.7, z], radius=0.06, height=3.2, open=["-y", "+y"]),
                  S("cylinder", P.GUNMETAL, pos=[x, 3.3, z], radius=0.16, height=0.08),
                  S("sphere", P.LAMP_LIGHT, pos=[x, 3.52, z], radius=0.24),
                  S("cone", P.GUNMETAL, pos=[x, 3.82, z], radius=0.28, height=0.2)]
    return mesh(*parts)


def trees():
    S = prim
    r = _rng(11)
    parts = []
    for x, z in TREES:
        h = r(3.8, 5.0)
        g = P.LEAVES[int(r(0, 2.99))]
        parts += [S("cylinder", P.STONE, pos=[x, h * 0.3, z], radius=0.2, height=h * 0.6, open=["-y", "+y"]),
                  S("sphere", g, pos=[x, h * 0.68, z], radius=1.3, segments=16, rings=10),
                  S("sphere", g, pos=[x + 0.6, h * 0.6, z - 0.3], radius=0.9, segments=14, rings=8),
                  S("sphere", g, pos=[x - 0.5, h * 0.85, z + 0.2], radius=0.85, segments=14, rings=8)]
        # a round bench-box planter around the trunk
        parts.append(S("cylinder", P.PEBBLE, pos=[x, 0.2, z], radius=0.7, height=0.4, open=["-y"]))
    return mesh(*parts)


def spare_seats():
    """Empty dining sets of a character's size: the scale a giant is measured against."""
    S = prim
    parts = []
    for i, (x, z) in enumerate(CHAIRS):
        parts += [S("cylinder", P.LINEN, pos=[x, 0.78, z], radius=0.6, height=0.05),
                  S("cylinder", P.STONE, pos=[x, 0.39, z], radius=0.06, height=0.76, open=["-y", "+y"]),
                  S("cylinder", P.STONE, pos=[x, 0.02, z], radius=0.35, height=0.04, open=["-y"])]
        for a in (0, 2.1, 4.2):
            cx, cz = x + 0.95 * math.cos(a + i), z + 0.95 * math.sin(a + i)
            parts += [S("cylinder", P.PARASOL_RED, pos=[cx, 0.45, cz], radius=0.25, height=0.06),
                      S("cylinder", P.DARK_WOOD, pos=[cx, 0.22, cz], radius=0.04, height=0.44, open=["-y", "+y"])]
    return mesh(*parts)


def prop_shadows():
    parts = [prim("blob", pos=[x, 0.01, z], radius=0.7, color=P.BLOB) for x, z in LAMPS]
    parts += [prim("blob", pos=[x + 0.3, 0.01, z + 0.3], radius=2.2, color=P.BLOB_TREE) for x, z in TREES]
    parts += [prim("blob", pos=[x, 0.01, z], radius=1.6, color=P.BLOB_FAINT) for x, z in CHAIRS]
    parts += [prim("blob", pos=[x, 0.01, z], scale=[1.4, 1, 1], radius=1.9, color=P.BLOB_FAINT)
              for x, z in [(-12, 4), (12, 4), (-13, 13), (13, 13), (-14, 22), (14, 22)]]
    return mesh(*parts)


def town():
    """Houses beyond the square (40 to 250 units out) and towers further (300 to 1 800): landmarks
    for the giants whom the square no longer measures."""
    S = prim
    r = _rng(23)
    houses, towers = [], []
    walls = P.HOUSE_WALLS
    roofs = P.HOUSE_ROOFS
    for i in range(90):
        a = r(0, 2 * math.pi)
        d = r(45, 260)
        x, z = d * math.cos(a), d * math.sin(a) + 20
        if (abs(x) < 30 and -12 < z < 40) or z < -40:  # the square, and behind the camera
            continue
        w, h = r(4, 8), r(3.5, 7)
        yaw = math.degrees(a)
        houses += [S("box", walls[i % len(walls)], pos=[x, h / 2, z], rot=[0, yaw, 0], size=[w, h, w * 0.8], open=["-y"]),
                   S("cone", roofs[i % len(roofs)], pos=[x, h + 1.2, z], rot=[0, yaw + 45, 0], radius=w * 0.75, height=2.4, segments=4),
                   S("box", P.DARK_WOOD, pos=[x, 1.05, z], rot=[0, yaw, 0], size=[w + 0.04, 2.1, 1.1], open=["-y"])]
    for i in range(22):
        a = r(0, 2 * math.pi)
        d = r(110, 260)
        x, z = d * math.cos(a), d * math.sin(a) + 20
        if abs(x) < 30 and z < 40:
            continue
        h = r(5, 9)
        houses += [S("cylinder", P.STONE, pos=[x, h * 0.3, z], radius=0.6, height=h * 0.6, open=["-y", "+y"]),
                   S("sphere", P.LEAF, pos=[x, h * 0.75, z], radius=h * 0.35, segments=8, rings=6)]
    for i in range(45):
        a = r(0, 2 * math.pi)
        d = r(320, 1800)
        x, z = d * math.cos(a), d * math.sin(a) + 200
        if z < -200 and abs(x) < 600:
            continue
        w, h = r(18, 45), r(40, 160)
        c = P.TOWERS[i % 6]
        towers += [S("box", c, pos=[x, h / 2, z], size=[w, h, w], open=["-y"]),
                   S("box", P.STEEL_DARK, pos=[x, h + 2, z], size=[w * 0.6, 4, w * 0.6], open=["-y"])]
        for k in range(min(4, int(h // 30))):
            towers.append(S("box", P.ICE_BLUE, pos=[x, h * (k + 0.6) / (min(4, int(h // 30)) + 0.4), z - w / 2 - 0.3], size=[w * 0.8, h * 0.1, 0.5], open=["+z"]))
    return mesh(*houses), mesh(*towers)


def mountains():
    S = prim
    r = _rng(31)
    parts = []
    # Only behind the square and at its sides: the camera of the largest giant stands far out in
    # front, and nothing may stand between it and the character.
    for i in range(18):
        a = math.radians(-15 + i * 210 / 17) + r(-0.05, 0.05)
        d = r(3500, 7000)
        h = r(900, 2600)
        rad = h * r(1.1, 1.6)
        c = P.MOUNTAINS[i % 4]
        parts += [S("cone", c, pos=[d * math.cos(a), h / 2, d * math.sin(a)], radius=rad, height=h, segments=10, open=["-y"]),
                  S("cone", P.SNOW, pos=[d * math.cos(a), h * 0.88, d * math.sin(a)], radius=rad * 0.27, height=h * 0.25, segments=10)]
    return mesh(*parts)


def clouds():
    S = prim
    r = _rng(41)
    parts = []
    for band, (lo, hi, dlo, dhi, size) in enumerate([(18, 30, 60, 160, 6), (300, 600, 900, 2500, 90)]):
        for i in range(10):
            a = r(0.15, math.pi - 0.15)
            d = r(dlo, dhi)
            x, y, z = d * math.cos(a), r(lo, hi), d * math.sin(a)
            for k in range(3):
                parts.append(S("sphere", P.WHITE, pos=[x + (k - 1) * size * 1.1, y + (k % 2) * size * 0.35, z],
                               scale=[1, 0.6, 0.8], radius=size * r(0.8, 1.1), segments=10, rings=6))
    return mesh(*parts)


def world_meshes():
    """The market's meshes, by name: written to content/meshes/World/, read at the first drawn
    frame only (a headless run never reads them)."""
    houses, towers = town()
    meshes = {"Plaza": plaza_tiles(), "Street": market_street(), "Stalls": food_stalls(), "Lamps": street_lamps(),
              "Trees": trees(), "Seats": spare_seats(), "Shadows": prop_shadows(), "Town": houses, "Towers": towers,
              "Mountains": mountains(), "Clouds": clouds()}
    return {name: shifted(low_poly(m), WORLD_DEPTH.get(name, 0)) for name, m in meshes.items()}


WORLD_MESH_MATERIALS = {"Shadows": "Materials/Shadow", "Mountains": "Materials/Distant", "Clouds": "Materials/Cloud"}
# Where each mesh's object stands along z: opaque meshes are drawn nearest first, by their
# objects' places, so the far ones are mostly hidden before they are shaded. The square's tiles go
# last (before the grass): everything standing on them is drawn first, and the tiles fill only what
# is left.
WORLD_DEPTH = {"Plaza": 15000, "Street": 33, "Stalls": 12, "Lamps": 12, "Trees": 14, "Seats": 10, "Town": 150, "Towers": 1000,
               "Mountains": 5000, "Clouds": 1000}


def world_place():
    return obj("Place", children=[obj(name, pos=[0, 0, WORLD_DEPTH[name]] if name in WORLD_DEPTH else None,
                                      comps=drawn("Meshes/World/" + name, WORLD_MESH_MATERIALS.get(name, WORLD_MATERIAL)))
                                  for name in world_meshes()])


BATTLE_AI_X = 6.3  # the opponent's seat in battles (the player's model sits at 2.9)


def world_scene():
    S = prim
    roots = []
    roots.append(obj("Directional Light", rot=[50, -30, 0],
                     comps=[{"type": "Light", "lightType": "Directional", "color": P.SUNLIGHT, "intensity": 1.1}]))
    # The grass lies below the square's tiles (no two surfaces share a height: the far camera of a
    # giant has little depth precision).
    # It stands far out along z so that it is drawn after everything on it (nearest first).
    roots.append(obj("Ground", pos=[0, -0.25, 0], children=[
        obj("Grass", pos=[0, 0, 20000], comps=drawn(S("cylinder", pos=[0, 0, -20000], radius=30000, height=0.1, segments=48),
                                                    "Materials/Grass"))]))
    roots.append(world_place())
    # The sky darkens from day blue towards night as the player grows (the camera tints it with the
    # normalized height, which stays small for a long time: most of the change is early).
    gradient = [{"time": 0, "color": P.SKY_DAY}, {"time": 0.002, "color": P.SKY_EVENING}, {"time": 0.01, "color": P.SKY_DUSK},
                {"time": 0.1, "color": P.SKY_NIGHT}, {"time": 1, "color": P.SKY_SPACE}]
    # The rig is scaled so that the follow line's units fit a 1.6-unit character: the camera starts
    # about 7 units in front of it, with the nearest crowd tables in view, and keeps the growing
    # character at the same size on screen.
    roots.append(obj("CameraRoot", scale=[0.3, 0.3, 0.3], comps=[{"type": "CameraRoot", "RotateSpeed": 5}], children=[
        obj("Main Camera", tag="MainCamera", pos=[0, 13, -22], rot=[27, 0, 0],
            comps=[{"type": "Camera", "fieldOfView": 60, "near": 1, "far": 60000, "cullingMask": ["Default", "Crowd"]},
                   {"type": "Skybox", "material": "Materials/Sky"},
                   {"type": "CameraControl", "gradient": gradient}])]))
    # The opponent's holder: at the origin during battles, far below otherwise. For a battle the
    # player's model moves 2.9 to the right; the opponent sits to its right and turns towards it,
    # far enough that the two tables, turned towards each other, keep a gap between them.
    ai = character("AI", "AI", [BATTLE_AI_X, 0, 1.03], [0, 0, 0], [0, 21, 0])
    ai_holder = obj("AI", children=[ai])
    player = character("Player", "Player", [0, 0, 0], [0, 0, 0], [0, 21, 0])
    show = obj("ShowPerson", pos=[1000, 0, 0], comps=[{"type": "ShowPerson"}], children=[
        obj("Player", children=[{"prefab": "Characters/ShowModel", "name": "Model"}]),
        # A little stage: a warm backdrop and a round floor fill the showcase camera's view.
        obj("Stage", comps=drawn(mesh(prim("box", P.STAGE_WALL, pos=[0, 3.0, 4.0], size=[16, 10, 0.2]),
                                      prim("cylinder", P.STAGE_FLOOR, pos=[0, -0.03, 0], radius=9, height=0.06, segments=48),
                                      prim("cylinder", P.STAGE_SPOT, pos=[0, 0.005, 0], radius=1.3, height=0.02, segments=48)),
                                 WORLD_MATERIAL)),
        # The showcase's camera draws into the texture the skin panel's picture shows; the panel
        # switches it on while it is open.
        obj("ShowCam", pos=[0, 1.05, -4.0], rot=[2, 0, 0], active=False,
            comps=[{"type": "Camera", "fieldOfView": 40, "near": 0.1, "far": 50, "depth": 2, "clearFlags": "SolidColor",
                    "backgroundColor": P.SHOW_BACKDROP, "cullingMask": ["Default"], "targetTexture": "ShowPerson",
                    "targetSize": [512, 512]}])])
    # Far enough back that both players, seated at their tables, are whole on the narrowest phone.
    # It looks at the middle between the two.
    battle_cam = obj("BattleCam", pos=[(2.9 + BATTLE_AI_X) / 2, 3.55, -9.9], rot=[14, 0, 0],
                     comps=[{"type": "Camera", "fieldOfView": 55, "near": 0.1, "far": 2000, "depth": 1, "cullingMask": ["Default"]},
                            {"type": "Skybox", "material": "Materials/Sky"}])
    # The crowd: OtherAI takes its table row from its place among its siblings (1 to 8).
    # Every character brings its own table and chair (they grow with it).
    rivals = []
    for i, (x, z, yaw) in enumerate(CROWD):
        rivals.append(character("OtherAI%d" % (i + 1), "OtherAI", [x, 0, z], [0, yaw, 0], [0, 0, 0], crowd=True, layer="Crowd"))
    controller = obj("GameContral", comps=[{"type": "GameContral"}],
                     children=[player, ai_holder, show, battle_cam, obj("OtherAIs", children=rivals)])
    # OfflineControl lives with the world: it records the moment of play and, when focus returns
    # after a long absence, opens the offline panel.
    roots += [controller, obj("OfflineControl", comps=[{"type": "OfflineControl"}]),
              world_canvas()]
    # The main panel is opened as soon as the world has started: its layout is read with the scene.
    return {"name": "S1", "ambient": P.AMBIENT_WORLD, "skybox": "Materials/Sky",
            "readAhead": ["UI/MainPanel"], "roots": roots}


def world_canvas():
    return {"name": "WorldCanvas", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [400, 400],
                                          "rot": [90, 0, 0], "scale": [0.01, 0.01, 0.01]},
            "components": [{"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "WorldCanvas"}],
            "children": [
                {"name": "Tip", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [10, 10]}},
                {"name": "Power", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, -160], "size": [300, 24]},
                 "active": False,
                 "components": [image("UI/Pill", P.SHADE)],
                 "children": [
                     {"name": "Red", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-6, -6]},
                      "components": [image("UI/Pill", P.CORAL_RED, imageType="Filled", fillMethod="Horizontal", fillAmount=0)]},
                     {"name": "Green", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-6, -6]},
                      "components": [image("UI/Pill", P.LEAF, imageType="Filled", fillMethod="Horizontal", fillAmount=0)]}]}]}


# The sprites these objects show (Icons/..., UI/...) are written by tools/make_sprite_content.py.


# ----------------------------------------------------------------------------- pooled templates

def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pos": list(pos), "size": list(size)}


def ui_obj(name, r=None, comps=None, children=None, active=True):
    o = {"name": name, "layer": "UI", "rect": r or rect()}
    if not active:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def effect_templates():
    out = {}
    for i in range(1, 7):
        out["EatSound%d" % i] = obj("EatSound%d" % i, comps=[{"type": "AudioSource", "clip": "EatSound%d" % i, "volume": 0.8},
                                                           {"type": "ParticleDestroySelf", "Time": 0.6}])
    out["ClickEffect"] = ui_obj("ClickEffect", rect(size=(10, 10)), comps=[{"type": "Tip", "LocalH": 0}, {"type": "ParticleDestroySelf", "Time": 0.45}],
                                children=[ui_obj("Tip", rect(size=(120, 120)), comps=[image("UI/Ring", P.WHITE_SOFT)], children=[
                                    ui_obj("Dot", rect(size=(44, 44)), comps=[image("UI/Circle", P.TIP_DOT)])])])
    out["WeightTips"] = ui_obj("WeightTips", rect(size=(10, 10)), comps=[{"type": "ParticleDestroySelf", "Time": 0.7}], children=[
        ui_obj("Image", rect(size=(170, 56)), comps=[image("UI/Pill", P.SHADE_SOFT)], children=[
            ui_obj("Icon", rect((0, 0.5), pos=(26, 0), size=(44, 44)), comps=[image("UI/Weight")]),
            ui_obj("Text", rect((0, 0), (1, 1), pos=(20, 0), size=(-40, 0)), comps=[text("+1", 36, P.LIGHT_GOLD, bold=True)])])])
    out["UITip"] = ui_obj("UITip", rect(size=(10, 10)), comps=[{"type": "Tip", "LocalH": 120}, {"type": "ParticleDestroySelf", "Time": 1.3}],
                          children=[ui_obj("Tip", rect(size=(260, 70)), comps=[image("UI/Pill", P.SHADE)], children=[
                              ui_obj("Text", rect((0, 0), (1, 1), size=(0, 0)), comps=[text("$ 0", 40, P.SUN_YELLOW, bold=True)])])])
    out["MoneyIcon"] = ui_obj("MoneyIcon", rect(size=(64, 64)), comps=[image("UI/Coin")])
    out["KeyIcon"] = ui_obj("KeyIcon", rect(size=(64, 64)), comps=[image("UI/Key")])
    out["Up"] = ui_obj("Up", rect(size=(48, 48)), comps=[image("UI/Arrow")])
    for i, c in ((1, P.SUN_YELLOW), (2, P.AQUA)):
        out["UpEffect%d" % i] = obj("UpEffect%d" % i, comps=[
            {"type": "ParticleSystem", "duration": 0.5, "looping": False, "startLifetime": 0.7, "startSpeed": 4, "startSize": 0.2,
             "startColor": c, "emissionRate": 0, "bursts": [{"time": 0, "count": 30}], "shape": "Sphere", "shapeRadius": 0.3,
             "material": "Materials/Sparkle"},
            {"type": "ParticleDestroySelf", "Time": 1.2}])
    for name, colour in (("WorldTip", P.WHITE), ("PowerTip", P.LIGHT_GOLD)):
        out[name] = {"name": name, "rect": rect(size=(10, 10)),
                     "components": [{"type": "Tip", "LocalH": 80}, {"type": "ParticleDestroySelf", "Time": 1.2}],
                     "children": [{"name": "Tip", "rect": rect(size=(200, 60)), "components": [image("UI/Pill", P.SHADE)],
                                   "children": [{"name": "Text", "rect": rect((0, 0), (1, 1), size=(0, 0)),
                                                 "components": [text("0", 40, colour, bold=True)]}]}]}
    return out


POOL_PRELOAD = {"WeightTips": 6, "ClickEffect": 4, "EatSound1": 1, "EatSound2": 1, "EatSound3": 1, "EatSound4": 1,
                "EatSound5": 1, "EatSound6": 1, "MoneyIcon": 15}


def persistent_prefabs(templates):
    out = {}
    pool = [{"name": n, "prefab": "Effects/" + n, "preload": POOL_PRELOAD[n]} if n in POOL_PRELOAD else "Effects/" + n
            for n in templates]
    out["VFX"] = obj("VFX", comps=[{"type": "Pool", "templates": pool}, {"type": "VFX"}])
    out["GameSupport"] = obj("GameSupport", comps=[{"type": "GameSupport"}])
    out["RankingListControl"] = obj("RankingListControl", comps=[{"type": "RankingListControl"}])
    return out


# ----------------------------------------------------------------------------- panel layouts

def button(name, r, label_text, colour, label_size=34, children=None, active=True, sprite="UI/Button"):
    kids = [ui_obj("Label", rect((0, 0), (1, 1), size=(0, 0)), comps=[text(label_text, label_size, P.WHITE, bold=True)])]
    if children:
        kids += children
    return ui_obj(name, r, comps=[image(sprite, colour, raycast=True), {"type": "Button"}], children=kids, active=active)


def load_panel():
    return ui_obj("LoadPanel", rect((0, 0), (1, 1), size=(0, 0)), comps=[image(None, P.APRICOT, raycast=True), {"type": "LoadPanel"}], children=[
        # The game's badge (a picture, the same in every language) and its name in the player's
        # language, outlined: the overlay fades in over the world.
        ui_obj("Logo", rect(pos=(0, 230), size=(260, 260)), comps=[image("Startup/Badge")]),
        ui_obj("Title", rect(pos=(0, 20), size=(660, 110)),
               comps=[text("game_Title", 80, P.WHITE, bold=True), T.outline(distance=(3, -3)), T.shadow()]),
        ui_obj("Image", rect(pos=(0, -120), size=(360, 80)), comps=[image("UI/Pill", P.SHADE_FAINT)], children=[
            ui_obj("Text", rect((0, 0), (1, 1), size=(0, 0)), comps=[text("", 38, P.WHITE, bold=True)])]),
        # The bar fills over the time the overlay is shown (LoadPanel).
        # The entry screen's bar sprites, so both loading bars look alike.
        ui_obj("Bar", rect(pos=(0, -200), size=(420, 28)), comps=[image("Startup/BarBack", imageType="Sliced")], children=[
            ui_obj("Fill", rect((0, 0), (1, 1), size=(0, 0)),
                   comps=[image("Startup/BarFill", imageType="Filled", fillMethod="Horizontal", fillAmount=0)])])])


# ----------------------------------------------------------------------------- scenes S0 and Home

def boot_scene():
    # The services the boot builds as it starts (S0.Awake), the effects their pool keeps ready and
    # the loading panel: their files are read with the scene, side by side.
    ahead = ["UIRoot", "Persistent/VFX", "Effects/ClickEffect"] + \
        ["Effects/EatSound%d" % i for i in range(1, 7)] + \
        ["Effects/MoneyIcon", "Effects/WeightTips", "Persistent/GameSupport",
         "Persistent/RankingListControl", "UI/LoadPanel"]
    return {"name": "S0", "readAhead": ahead, "roots": [
        obj("Boot Camera", tag="MainCamera", comps=[{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": P.APRICOT}]),
        obj("S0", comps=[{"type": "S0"}])]}


HOME_MESHES = {}  # the home scene's larger meshes, written to content/meshes/Home/ and read when first drawn


def home_room_versions():
    """The three decorations of the home scene, four levels each: (walls, floors, furnitures), each
    a list of levels, each level a list of objects."""
    S = prim
    F = "Materials/Face"
    level = [0]

    def d(name, *parts, material=F):
        if len(parts) > 8:
            key = "%s%d" % (name, level[0] + 1)
            HOME_MESHES[key] = mesh(*parts)
            return obj(name, comps=drawn("Meshes/Home/" + key, material))
        return obj(name, comps=drawn(mesh(*parts), material))

    walls = []
    for i in range(4):
        level[0] = i
        m = "Materials/Wall%d" % (i + 1)
        parts = [obj("Back", comps=drawn(S("box", pos=[0, 3, 4], size=[8.4, 6, 0.2]), m)),
                 obj("Left", comps=drawn(S("box", pos=[-4.1, 3, 0], size=[0.2, 6, 8]), m)),
                 obj("Right", comps=drawn(S("box", pos=[4.1, 3, 0], size=[0.2, 6, 8]), m))]
        trim = P.WHITE if i != 3 else P.LIGHT_GOLD
        deco = [S("box", trim, pos=[0, 0.12, 3.88], size=[8.2, 0.24, 0.06]),
                S("box", trim, pos=[-3.98, 0.12, 0], size=[0.06, 0.24, 7.8]),
                S("box", trim, pos=[3.98, 0.12, 0], size=[0.06, 0.24, 7.8]),
                # the door on the left wall: 2.1 tall, a character's height and a third
                S("box", trim, pos=[-3.97, 1.12, 1.0], size=[0.06, 2.3, 1.3]),
                S("box", P.HOME_DOORS[i], pos=[-3.95, 1.05, 1.0], size=[0.06, 2.1, 1.1]),
                S("sphere", P.SUN_YELLOW, pos=[-3.9, 1.05, 0.6], radius=0.06)]
        if i == 1:  # stripes
            deco += [S("box", P.WHITE, pos=[-3.9 + k * 0.6, 3.1, 3.89], size=[0.18, 5.6, 0.02]) for k in range(14)]
        if i == 2:  # wainscot and a rail
            deco += [S("box", P.STONE, pos=[0, 0.75, 3.88], size=[8.2, 1.5, 0.05]),
                     S("box", P.WHITE, pos=[0, 1.52, 3.86], size=[8.2, 0.08, 0.06]),
                     S("box", P.STONE, pos=[3.98, 0.75, 0], size=[0.05, 1.5, 7.8])]
        if i == 3:  # dotted wallpaper and garland lights
            deco += [S("sphere", P.WHITE, pos=[-3.7 + 0.75 * (k % 11), 0.9 + 0.9 * (k // 11) + 0.45 * (k % 2), 3.9],
                       scale=[1, 1, 0.2], radius=0.09, segments=8, rings=6) for k in range(55)]
            deco += [S("sphere", P.BUNTING[k % 4], pos=[-3.6 + 0.6 * k, 5.5 - 0.15 * math.sin(k * 0.9), 3.82],
                       radius=0.12) for k in range(13)]
        # a window with the sky behind it, a sill below; curtains from the second paper on
        deco += [S("box", P.WHITE, pos=[-1.8, 3.4, 3.88], size=[2.2, 1.8, 0.06]),
                 S("box", P.WINDOW_BLUE, pos=[-1.8, 3.4, 3.85], size=[1.9, 1.5, 0.05]),
                 S("box", P.WHITE, pos=[-1.8, 3.4, 3.83], size=[0.08, 1.5, 0.04]),
                 S("box", P.WHITE, pos=[-1.8, 3.4, 3.83], size=[1.9, 0.08, 0.04]),
                 S("box", P.WHITE, pos=[-1.8, 2.45, 3.8], size=[2.4, 0.08, 0.2])]
        if i >= 1:
            deco += [S("box", P.CURTAIN_PINK if i != 2 else P.CURTAIN_GREEN, pos=[-3.05, 3.3, 3.8], size=[0.4, 2.2, 0.08]),
                     S("box", P.CURTAIN_PINK if i != 2 else P.CURTAIN_GREEN, pos=[-0.55, 3.3, 3.8], size=[0.4, 2.2, 0.08])]
        if i < 2:  # a small landscape and a wall shelf with a pot, until the larger picture comes
            deco += [S("box", P.DARK_WOOD, pos=[2.0, 3.7, 3.88], size=[1.1, 0.8, 0.06]),
                     S("box", P.WINDOW_BLUE, pos=[2.0, 3.7, 3.84], size=[0.9, 0.6, 0.05]),
                     S("sphere", P.LEAF, pos=[1.85, 3.45, 3.81], scale=[1, 0.5, 0.2], radius=0.35),
                     S("sphere", P.SUN_YELLOW, pos=[2.25, 3.85, 3.81], scale=[1, 1, 0.3], radius=0.1),
                     S("box", P.WHITE, pos=[2.0, 2.75, 3.75], size=[1.4, 0.06, 0.3]),
                     S("cylinder", P.SALMON, pos=[1.6, 2.88, 3.75], radius=0.1, height=0.2),
                     S("sphere", P.LEAF, pos=[1.6, 3.05, 3.75], radius=0.14),
                     *[S("box", P.BOOKS[k], pos=[2.05 + 0.1 * k, 2.95, 3.75], size=[0.08, 0.34 - 0.04 * (k % 2), 0.22]) for k in range(4)]]
        if i >= 2:  # pictures
            deco += [S("box", P.DARK_WOOD, pos=[2.0, 3.6, 3.88], size=[1.6, 1.2, 0.06]),
                     S("box", P.APRICOT, pos=[2.0, 3.6, 3.84], size=[1.3, 0.9, 0.05]),
                     S("sphere", P.TOMATO, pos=[2.0, 3.55, 3.8], scale=[1, 1, 0.3], radius=0.25)]
        if i >= 3:  # a clock
            deco += [S("cylinder", P.WHITE, pos=[0.3, 4.6, 3.85], rot=[90, 0, 0], radius=0.35, height=0.06),
                     S("box", P.GRAPHITE, pos=[0.3, 4.7, 3.8], size=[0.04, 0.22, 0.02]),
                     S("box", P.GRAPHITE, pos=[0.38, 4.6, 3.8], size=[0.18, 0.04, 0.02])]
        parts.append(d("Trim", *deco))
        walls.append(parts)

    floors = []
    for i in range(4):
        level[0] = i
        m = "Materials/HomeFloor%d" % (i + 1)
        # the floor runs on under the camera, so no edge shows below the room
        parts = [obj("Floor", comps=drawn(S("box", pos=[0, -0.05, -3.0], size=[8.4, 0.1, 14.2]), m))]
        if i in (0, 1):  # planks
            parts.append(d("Planks", *[S("box", P.PLANK_SHADES[k % 2], pos=[-4.0 + 0.5 * k + 0.25, 0.003, 0], size=[0.48, 0.006, 8.1])
                                       for k in range(16)], material="Materials/Shadow"))
        if i == 2:  # tiles
            parts.append(d("Tiles", *[S("box", P.WHITE, pos=[-3.7 + 0.8 * (k % 10) + (0.4 if (k // 10) % 2 else 0), 0.004, -3.7 + 0.8 * (k // 10)],
                                        size=[0.38, 0.008, 0.78]) for k in range(100) if (k % 10) < 10]))
        if i == 3:  # parquet
            parts.append(d("Parquet", *[S("box", P.PARQUET_LIGHT if (k % 2) else P.PARQUET_DARK, pos=[-3.6 + 0.8 * (k % 10), 0.004, -3.6 + 0.8 * (k // 10)],
                                          rot=[0, 45 if (k // 10) % 2 else -45, 0], size=[0.62, 0.008, 0.3]) for k in range(100)]))
        if i == 0:  # a woven rug under the table
            # (thin layers, each top at its own height and all below the shadows at 0.03)
            parts.append(d("Rug", S("box", P.APRICOT, pos=[0, 0.008, 0.8], size=[4.0, 0.004, 2.8]),
                           S("box", P.CREAM, pos=[0, 0.012, 0.8], size=[3.6, 0.004, 2.4]),
                           S("box", P.APRICOT, pos=[0, 0.016, 0.8], size=[3.2, 0.004, 2.0]),
                           *[S("box", P.CREAM, pos=[sx * (2.0 + 0.06), 0.008, 0.8 - 1.2 + 0.24 * k], size=[0.12, 0.004, 0.05])
                             for sx in (-1, 1) for k in range(11)]))
        if i >= 1:  # rugs
            rug = P.RUGS[i - 1]
            parts.append(d("Rug", S("cylinder", rug, pos=[0, 0.012, 0.6], radius=2.4, height=0.02, segments=48),
                           S("torus", P.WHITE, pos=[0, 0.02, 0.6], radius=2.1, tube=0.04, segments=48, sides=6),
                           *([S("cylinder", P.PALE_YELLOW, pos=[0, 0.024, 0.6], radius=1.2, height=0.02, segments=36)] if i == 3 else [])))
        floors.append(parts)

    furnitures = []
    for i in range(4):
        level[0] = i
        m = "Materials/Furniture%d" % (i + 1)
        shadows = []
        parts = [obj("Table", comps=drawn(mesh(S("cylinder", pos=[0, 0.62, 1], radius=1.0, height=0.08, segments=40),
                                               S("cylinder", pos=[0, 0.3, 1], radius=0.1, height=0.6),
                                               S("cylinder", pos=[0, 0.03, 1], radius=0.45, height=0.06)), m)),
                 d("Stools", *[S("cylinder", P.PEACH, pos=[sx * 1.6, 0.45, 1], radius=0.32, height=0.08) for sx in (-1, 1)],
                   *[S("cylinder", P.STONE, pos=[sx * 1.6, 0.22, 1], radius=0.05, height=0.44) for sx in (-1, 1)]),
                 d("Plant", S("cylinder", P.STONE, pos=[-3.3, 0.3, 3.2], radius=0.3, height=0.6),
                   S("sphere", P.LEAF, pos=[-3.3, 1.0, 3.2], radius=0.5), S("sphere", P.MINT, pos=[-3.05, 1.35, 3.1], radius=0.3))]
        # a reading lamp in the corner
        parts.append(d("Lamp", S("cylinder", P.WALNUT, pos=[3.4, 1.0, 3.2], radius=0.05, height=2.0),
                       S("cylinder", P.WALNUT, pos=[3.4, 0.03, 3.2], radius=0.3, height=0.06),
                       S("cone", P.PALE_YELLOW, pos=[3.4, 2.1, 3.2], radius=0.45, height=0.5),
                       S("sphere", P.GLOW_FILL, pos=[3.4, 1.9, 3.2], radius=0.12)))
        shadows += [S("blob", pos=[0, 0.03, 1], radius=1.4, color=P.BLOB), S("blob", pos=[-3.3, 0.03, 3.2], radius=0.7, color=P.BLOB),
                    S("blob", pos=[3.4, 0.03, 3.2], radius=0.6, color=P.BLOB)]
        if i < 2:  # a low chest of drawers with flowers, where the television comes later
            parts.append(obj("Chest", comps=drawn(mesh(S("box", pos=[2.3, 0.45, 3.55], size=[1.3, 0.9, 0.6]),
                                                       S("box", pos=[2.3, 0.92, 3.55], size=[1.4, 0.06, 0.66])), m)))
            parts.append(d("Drawers", *[S("box", P.CREAM, pos=[2.3 + 0.32 * sx, 0.3 + 0.32 * k, 3.24], size=[0.54, 0.24, 0.02])
                                        for sx in (-1, 1) for k in range(2)],
                           *[S("sphere", P.LIGHT_GOLD, pos=[2.3 + 0.32 * sx, 0.3 + 0.32 * k, 3.22], radius=0.035)
                             for sx in (-1, 1) for k in range(2)],
                           S("cylinder", P.ICE_BLUE, pos=[1.95, 1.1, 3.55], radius=0.1, height=0.3),
                           *[S("sphere", (P.TOMATO, P.SUN_YELLOW, P.PINK)[k], pos=[1.95 + 0.08 * (k - 1), 1.38 + 0.04 * (k % 2), 3.55], radius=0.08)
                             for k in range(3)],
                           S("box", P.WHITE, pos=[2.65, 1.1, 3.55], rot=[0, -15, 0], size=[0.3, 0.3, 0.05]),
                           S("box", P.SALMON, pos=[2.65, 1.1, 3.52], rot=[0, -15, 0], size=[0.22, 0.22, 0.02])))
            shadows.append(S("blob", pos=[2.3, 0.03, 3.4], scale=[1.1, 1, 0.6], radius=0.9, color=P.BLOB))
        if i >= 1:
            parts.append(obj("Sofa", comps=drawn(mesh(S("box", pos=[0, 0.35, 3.2], size=[3.0, 0.7, 1.0]),
                                                      S("capsule", pos=[0, 0.95, 3.6], rot=[0, 0, 90], radius=0.28, height=3.0),
                                                      S("capsule", pos=[-1.55, 0.65, 3.2], rot=[90, 0, 0], radius=0.2, height=1.0),
                                                      S("capsule", pos=[1.55, 0.65, 3.2], rot=[90, 0, 0], radius=0.2, height=1.0),
                                                      S("sphere", P.WHITE, pos=[-0.8, 0.85, 3.3], scale=[1, 1, 0.5], radius=0.28),
                                                      S("sphere", P.LIGHT_GOLD, pos=[0.8, 0.85, 3.3], scale=[1, 1, 0.5], radius=0.28)), m)))
            shadows.append(S("blob", pos=[0, 0.03, 3.2], scale=[1.8, 1, 0.9], radius=1.2, color=P.BLOB))
        if i >= 2:
            books = [S("box", P.BOOKS[k % 5], pos=[-3.28, 0.55 + 0.7 * (k // 6), 0.62 + 0.2 * (k % 6)],
                       size=[0.3, 0.45 - 0.05 * (k % 3), 0.16]) for k in range(18)]
            parts.append(obj("Shelf", comps=drawn(mesh(S("box", pos=[-3.6, 1.2, 1.2], size=[0.6, 2.4, 1.6]),
                                                       *[S("box", P.PEACH, pos=[-3.3, 0.3 + 0.7 * k, 1.2], size=[0.05, 0.05, 1.5]) for k in range(3)],
                                                       *books), m)))
            parts.append(d("TV", S("box", P.TV_FRAME, pos=[2.2, 1.6, 3.85], size=[1.6, 0.95, 0.08]),
                           S("box", P.SCREEN_BLUE, pos=[2.2, 1.6, 3.8], size=[1.45, 0.8, 0.04]),
                           S("box", P.STONE, pos=[2.2, 0.35, 3.6], size=[1.8, 0.7, 0.5])))
            shadows += [S("blob", pos=[-3.5, 0.03, 1.2], scale=[0.7, 1, 1.3], radius=1.0, color=P.BLOB)]
        if i >= 3:
            parts.append(d("Fridge", S("box", P.FRIDGE, pos=[3.4, 1.3, 0.6], size=[1.0, 2.6, 1.0]),
                           S("box", P.STEEL_LIGHT, pos=[2.88, 1.75, 0.6], size=[0.02, 0.02, 0.96]),
                           S("box", P.STEEL_DARK, pos=[2.88, 1.5, 0.3], size=[0.05, 0.6, 0.08]),
                           S("sphere", P.TOMATO, pos=[2.88, 2.2, 0.8], scale=[0.3, 1, 1], radius=0.08)))
            parts.append(obj("Cake", pos=[0, 0.66, 1], comps=drawn(mesh(*food_parts("tiers", P.FOOD_COLOURS["WeddingCake"])), "Materials/Food"), scale=3))
            parts.append(obj("Armchairs", comps=drawn(mesh(*[p for sx in (-1, 1) for p in (
                S("box", pos=[sx * 2.6, 0.3, -0.6], size=[1.0, 0.6, 1.0]),
                S("box", pos=[sx * 2.6 + 0.42 * sx, 0.75, -0.6], size=[0.2, 0.9, 1.0]))]), m)))
            shadows += [S("blob", pos=[3.4, 0.03, 0.6], radius=0.9, color=P.BLOB)] + [
                S("blob", pos=[sx * 2.6, 0.03, -0.6], radius=0.8, color=P.BLOB) for sx in (-1, 1)]
        parts.append(obj("Shadows", comps=drawn(mesh(*shadows), "Materials/Shadow")))
        furnitures.append(parts)
    return walls, floors, furnitures


def home_scene():
    S = prim

    def room_part(name, versions):
        return obj(name, children=[obj("%s%d" % (name[:-1], i + 1), active=(i == 0), children=v) for i, v in enumerate(versions)])

    walls, floors, furnitures = home_room_versions()

    def burst(name, colour):
        return obj(name, pos=[0, 1.5, 2], comps=[{"type": "ParticleSystem", "duration": 0.6, "looping": False, "playOnAwake": False,
                                                   "startLifetime": 1.0, "startSpeed": 5, "startSize": 0.25, "startColor": colour,
                                                   "emissionRate": 0, "bursts": [{"time": 0, "count": 60}], "shape": "Sphere",
                                                   "shapeRadius": 1.5, "material": "Materials/Sparkle"}])

    home = obj("HomeControl", comps=[{"type": "HomeControl", "Canvas": "/HomeCanvas",
                                      "Particles": ["Effects/Walls", "Effects/Furnitures", "Effects/Floors"]}],
               children=[room_part("Walls", walls), room_part("Floors", floors), room_part("Furnitures", furnitures),
                         obj("Effects", children=[burst("Walls", P.SUN_YELLOW), burst("Furnitures", P.SALMON), burst("Floors", P.ICE_BLUE)])])
    # The parts' versions are named Wall1..4, Floor1..4, Furniture1..4 by room_part.
    rows = []
    for i, (term, name) in enumerate((("home_Walls", "墙壁"), ("home_Furnitures", "家具"), ("home_Floors", "地板"))):
        rows.append(ui_obj("Item%d" % (i + 1), rect((0.5, 0), pos=(-215 + 215 * i, 330), size=(200, 230)),
                           comps=[image("UI/Panel", P.HOME_CARD, raycast=True), {"type": "Button"}, {"type": "HomeItemCom"}], children=[
            ui_obj("Name", rect((0.5, 1), pos=(0, -36), size=(190, 44)), comps=[text(name, 32, P.WALNUT, bold=True)]),
            ui_obj("Lv", rect((0.5, 0.5), pos=(0, 10), size=(190, 40)), comps=[text("Lvl.1", 28, P.STONE)]),
            ui_obj("Price", rect((0.5, 0), pos=(0, 44), size=(170, 60)), comps=[image("UI/Pill", P.PUMPKIN)], children=[
                ui_obj("Icon", rect((0, 0.5), pos=(28, 0), size=(40, 40)), comps=[image("UI/Coin")])]),
            ui_obj("Consume", rect((0.5, 0), pos=(14, 44), size=(130, 60)), comps=[text("0", 28, P.WHITE, bold=True)])]))
    canvas = ui_obj("HomeCanvas", rect((0, 0), (0, 0), size=(720, 1280)),
                    comps=[{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 50},
                           {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0},
                           {"type": "GraphicRaycaster"}],
                    children=[ui_obj("Title", rect((0.5, 1), pos=(40, -90), size=(400, 90)), comps=[image("UI/Pill", P.SHADE_SOFT)], children=[
                                  ui_obj("Text", rect((0, 0), (1, 1), size=(0, 0)), comps=[text("我的小屋", 46, P.WHITE, bold=True)])]),
                              ui_obj("Items", rect((0, 0), (1, 0), size=(0, 0)), children=rows),
                              button("Back", rect((0, 1), pos=(90, -90), size=(130, 90)), "返回", P.STONE, 34)])
    camera = obj("Main Camera", tag="MainCamera", pos=[0, 5.2, -9.5], rot=[22, 0, 0],
                 comps=[{"type": "Camera", "fieldOfView": 60, "near": 0.1, "far": 200}, {"type": "Skybox", "material": "Materials/HomeSky"}])
    light = obj("Directional Light", rot=[45, -25, 0], comps=[{"type": "Light", "lightType": "Directional", "color": P.HOME_LIGHT, "intensity": 1.05}])
    return {"name": "Home", "ambient": P.AMBIENT_HOME, "skybox": "Materials/HomeSky", "roots": [camera, light, home, canvas]}


def main():
    for name, m in MATERIALS.items():
        write("materials/%s.json" % name, m, header="")
    write("animators/Eater.json", eater_controller())
    write_compact("prefabs/Characters/Model.json", model())
    write_compact("prefabs/Characters/CrowdModel.json", model(crowd=True))
    write_compact("prefabs/Characters/ShowModel.json", model(showcase=True))
    write_compact("prefabs/Characters/Items.json", food_items())
    write_compact("prefabs/Characters/CrowdItems.json", relayer(food_items(), "Crowd"))
    templates = effect_templates()
    for name, t in templates.items():
        write("prefabs/Effects/%s.json" % name, t)
    for name, p in persistent_prefabs(templates).items():
        write("prefabs/Persistent/%s.json" % name, p)
    write("ui/LoadPanel.json", load_panel())
    write("scenes/S0.json", boot_scene())
    write("scenes/S1.json", world_scene())
    for name, m in world_meshes().items():
        write_compact("meshes/World/%s.json" % name, m)
    write("scenes/Home.json", home_scene())
    for name, m in HOME_MESHES.items():
        write_compact("meshes/Home/%s.json" % name, m)


if __name__ == "__main__":
    main()
