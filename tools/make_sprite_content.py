#!/usr/bin/python3
"""Writes the sprite sheets of pictures: the food icons (content/sprites/Icons.json), the skins
(Skins.json), the country flags (Flags.json) and the world's interface sprites (UI.json).

Run from anywhere: tools/make_sprite_content.py. The output is deterministic; edit this script and
run it again rather than editing the generated files.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import writer  # noqa: E402

ICONS = {
    "Apple": {"shape": "circle", "color": "#E53935", "outline": "#00000040", "size": [128, 128], "glyph": "苹", "glyphColor": "#FFFFFF"},
    "Banana": {"shape": "circle", "color": "#FDD835", "outline": "#00000040", "size": [128, 128], "glyph": "香", "glyphColor": "#FFFFFF"},
    "Cookie": {"shape": "circle", "color": "#D7A86E", "outline": "#00000040", "size": [128, 128], "glyph": "曲", "glyphColor": "#FFFFFF"},
    "Donut": {"shape": "circle", "color": "#E9A96B", "outline": "#00000040", "size": [128, 128], "glyph": "甜", "glyphColor": "#FFFFFF"},
    "Corn": {"shape": "circle", "color": "#FBC02D", "outline": "#00000040", "size": [128, 128], "glyph": "玉", "glyphColor": "#FFFFFF"},
    "Bun": {"shape": "circle", "color": "#FAFAFA", "outline": "#00000040", "size": [128, 128], "glyph": "肉", "glyphColor": "#6D4C41"},
    "Dumpling": {"shape": "circle", "color": "#FFF8E1", "outline": "#00000040", "size": [128, 128], "glyph": "饺", "glyphColor": "#6D4C41"},
    "Croissant": {"shape": "circle", "color": "#D9913C", "outline": "#00000040", "size": [128, 128], "glyph": "牛", "glyphColor": "#FFFFFF"},
    "Popsicle": {"shape": "circle", "color": "#EC407A", "outline": "#00000040", "size": [128, 128], "glyph": "冰", "glyphColor": "#FFFFFF"},
    "Mooncake": {"shape": "circle", "color": "#B7793A", "outline": "#00000040", "size": [128, 128], "glyph": "月", "glyphColor": "#FFFFFF"},
    "Sushi": {"shape": "circle", "color": "#FAFAFA", "outline": "#00000040", "size": [128, 128], "glyph": "寿", "glyphColor": "#FFFFFF"},
    "Taco": {"shape": "circle", "color": "#F9C74F", "outline": "#00000040", "size": [128, 128], "glyph": "塔", "glyphColor": "#FFFFFF"},
    "HotDog": {"shape": "circle", "color": "#E6B36A", "outline": "#00000040", "size": [128, 128], "glyph": "热", "glyphColor": "#FFFFFF"},
    "Sandwich": {"shape": "circle", "color": "#F5DEB3", "outline": "#00000040", "size": [128, 128], "glyph": "三", "glyphColor": "#FFFFFF"},
    "Fries": {"shape": "circle", "color": "#E53935", "outline": "#00000040", "size": [128, 128], "glyph": "薯", "glyphColor": "#FFFFFF"},
    "Burger": {"shape": "circle", "color": "#E0A458", "outline": "#00000040", "size": [128, 128], "glyph": "汉", "glyphColor": "#FFFFFF"},
    "Pancake": {"shape": "circle", "color": "#E9B872", "outline": "#00000040", "size": [128, 128], "glyph": "松", "glyphColor": "#FFFFFF"},
    "Waffle": {"shape": "circle", "color": "#E7B35A", "outline": "#00000040", "size": [128, 128], "glyph": "华", "glyphColor": "#FFFFFF"},
    "Ramen": {"shape": "circle", "color": "#EF5350", "outline": "#00000040", "size": [128, 128], "glyph": "拉", "glyphColor": "#FFFFFF"},
    "FriedRice": {"shape": "circle", "color": "#42A5F5", "outline": "#00000040", "size": [128, 128], "glyph": "炒", "glyphColor": "#FFFFFF"},
    "Skewer": {"shape": "circle", "color": "#8D6E63", "outline": "#00000040", "size": [128, 128], "glyph": "烤", "glyphColor": "#FFFFFF"},
    "Pizza": {"shape": "circle", "color": "#F4C26B", "outline": "#00000040", "size": [128, 128], "glyph": "披", "glyphColor": "#FFFFFF"},
    "FriedChicken": {"shape": "circle", "color": "#D9822B", "outline": "#00000040", "size": [128, 128], "glyph": "炸", "glyphColor": "#FFFFFF"},
    "Steak": {"shape": "circle", "color": "#8D3B1F", "outline": "#00000040", "size": [128, 128], "glyph": "牛", "glyphColor": "#FFFFFF"},
    "Sausage": {"shape": "circle", "color": "#B5472B", "outline": "#00000040", "size": [128, 128], "glyph": "香", "glyphColor": "#FFFFFF"},
    "Cheese": {"shape": "circle", "color": "#FFCA28", "outline": "#00000040", "size": [128, 128], "glyph": "奶", "glyphColor": "#FFFFFF"},
    "Pineapple": {"shape": "circle", "color": "#F9A825", "outline": "#00000040", "size": [128, 128], "glyph": "菠", "glyphColor": "#FFFFFF"},
    "Watermelon": {"shape": "circle", "color": "#2E7D32", "outline": "#00000040", "size": [128, 128], "glyph": "西", "glyphColor": "#FFFFFF"},
    "Durian": {"shape": "circle", "color": "#C0CA33", "outline": "#00000040", "size": [128, 128], "glyph": "榴", "glyphColor": "#FFFFFF"},
    "Pudding": {"shape": "circle", "color": "#FFD54F", "outline": "#00000040", "size": [128, 128], "glyph": "布", "glyphColor": "#FFFFFF"},
    "IceCream": {"shape": "circle", "color": "#D7A86E", "outline": "#00000040", "size": [128, 128], "glyph": "冰", "glyphColor": "#FFFFFF"},
    "Zongzi": {"shape": "circle", "color": "#558B2F", "outline": "#00000040", "size": [128, 128], "glyph": "粽", "glyphColor": "#FFFFFF"},
    "Crab": {"shape": "circle", "color": "#E64A19", "outline": "#00000040", "size": [128, 128], "glyph": "螃", "glyphColor": "#FFFFFF"},
    "Lobster": {"shape": "circle", "color": "#D84315", "outline": "#00000040", "size": [128, 128], "glyph": "龙", "glyphColor": "#FFFFFF"},
    "Salmon": {"shape": "circle", "color": "#FF8A65", "outline": "#00000040", "size": [128, 128], "glyph": "三", "glyphColor": "#FFFFFF"},
    "Hotpot": {"shape": "circle", "color": "#B0BEC5", "outline": "#00000040", "size": [128, 128], "glyph": "火", "glyphColor": "#FFFFFF"},
    "RoastDuck": {"shape": "circle", "color": "#A0522D", "outline": "#00000040", "size": [128, 128], "glyph": "烤", "glyphColor": "#FFFFFF"},
    "Cake": {"shape": "circle", "color": "#FFF3E0", "outline": "#00000040", "size": [128, 128], "glyph": "蛋", "glyphColor": "#FFFFFF"},
    "Ham": {"shape": "circle", "color": "#EF9A9A", "outline": "#00000040", "size": [128, 128], "glyph": "火", "glyphColor": "#FFFFFF"},
    "RoastChicken": {"shape": "circle", "color": "#D9822B", "outline": "#00000040", "size": [128, 128], "glyph": "烤", "glyphColor": "#FFFFFF"},
    "PorkKnuckle": {"shape": "circle", "color": "#8D4B12", "outline": "#00000040", "size": [128, 128], "glyph": "猪", "glyphColor": "#FFFFFF"},
    "Pumpkin": {"shape": "circle", "color": "#FB8C00", "outline": "#00000040", "size": [128, 128], "glyph": "南", "glyphColor": "#FFFFFF"},
    "LambLeg": {"shape": "circle", "color": "#A0522D", "outline": "#00000040", "size": [128, 128], "glyph": "烤", "glyphColor": "#FFFFFF"},
    "Turkey": {"shape": "circle", "color": "#C97B30", "outline": "#00000040", "size": [128, 128], "glyph": "火", "glyphColor": "#FFFFFF"},
    "Tuna": {"shape": "circle", "color": "#546E7A", "outline": "#00000040", "size": [128, 128], "glyph": "金", "glyphColor": "#FFFFFF"},
    "GiantPizza": {"shape": "circle", "color": "#F4C26B", "outline": "#00000040", "size": [128, 128], "glyph": "巨", "glyphColor": "#FFFFFF"},
    "BurgerTower": {"shape": "circle", "color": "#E0A458", "outline": "#00000040", "size": [128, 128], "glyph": "汉", "glyphColor": "#FFFFFF"},
    "WeddingCake": {"shape": "circle", "color": "#FFFFFF", "outline": "#00000040", "size": [128, 128], "glyph": "婚", "glyphColor": "#6D4C41"},
    "RoastPiglet": {"shape": "circle", "color": "#E8907A", "outline": "#00000040", "size": [128, 128], "glyph": "烤", "glyphColor": "#FFFFFF"},
    "RoastLamb": {"shape": "circle", "color": "#A0673A", "outline": "#00000040", "size": [128, 128], "glyph": "烤", "glyphColor": "#FFFFFF"},
    "Feast": {"shape": "circle", "color": "#FFFFFF", "outline": "#00000040", "size": [128, 128], "glyph": "满", "glyphColor": "#6D4C41"},
}

SKINS = {
    "Hat0": {"shape": "roundrect", "color": "#E5484D", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#FFFFFF"},
    "GreyHat0": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#D0D0D0"},
    "Glass0": {"shape": "roundrect", "color": "#1F1F1F", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#FFFFFF"},
    "GreyGlass0": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#D0D0D0"},
    "Color0": {"shape": "circle", "color": "#FF8A80", "outline": "#00000040", "size": [128, 128]},
    "GreyColor0": {"shape": "circle", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128]},
    "Hat1": {"shape": "roundrect", "color": "#F76B15", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#FFFFFF"},
    "GreyHat1": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#D0D0D0"},
    "Glass1": {"shape": "roundrect", "color": "#3E63DD", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#FFFFFF"},
    "GreyGlass1": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#D0D0D0"},
    "Color1": {"shape": "circle", "color": "#FFD180", "outline": "#00000040", "size": [128, 128]},
    "GreyColor1": {"shape": "circle", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128]},
    "Hat2": {"shape": "roundrect", "color": "#FFC53D", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#FFFFFF"},
    "GreyHat2": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#D0D0D0"},
    "Glass2": {"shape": "roundrect", "color": "#E54D2E", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#FFFFFF"},
    "GreyGlass2": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#D0D0D0"},
    "Color2": {"shape": "circle", "color": "#FFF59D", "outline": "#00000040", "size": [128, 128]},
    "GreyColor2": {"shape": "circle", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128]},
    "Hat3": {"shape": "roundrect", "color": "#46A758", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#FFFFFF"},
    "GreyHat3": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#D0D0D0"},
    "Glass3": {"shape": "roundrect", "color": "#30A46C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#FFFFFF"},
    "GreyGlass3": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#D0D0D0"},
    "Color3": {"shape": "circle", "color": "#A5D6A7", "outline": "#00000040", "size": [128, 128]},
    "GreyColor3": {"shape": "circle", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128]},
    "Hat4": {"shape": "roundrect", "color": "#12A594", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#FFFFFF"},
    "GreyHat4": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#D0D0D0"},
    "Glass4": {"shape": "roundrect", "color": "#AB4ABA", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#FFFFFF"},
    "GreyGlass4": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#D0D0D0"},
    "Color4": {"shape": "circle", "color": "#80DEEA", "outline": "#00000040", "size": [128, 128]},
    "GreyColor4": {"shape": "circle", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128]},
    "Hat5": {"shape": "roundrect", "color": "#0090FF", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#FFFFFF"},
    "GreyHat5": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#D0D0D0"},
    "Glass5": {"shape": "roundrect", "color": "#FFB224", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#FFFFFF"},
    "GreyGlass5": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#D0D0D0"},
    "Color5": {"shape": "circle", "color": "#90CAF9", "outline": "#00000040", "size": [128, 128]},
    "GreyColor5": {"shape": "circle", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128]},
    "Hat6": {"shape": "roundrect", "color": "#6E56CF", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#FFFFFF"},
    "GreyHat6": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#D0D0D0"},
    "Glass6": {"shape": "roundrect", "color": "#0797B9", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#FFFFFF"},
    "GreyGlass6": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#D0D0D0"},
    "Color6": {"shape": "circle", "color": "#CE93D8", "outline": "#00000040", "size": [128, 128]},
    "GreyColor6": {"shape": "circle", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128]},
    "Hat7": {"shape": "roundrect", "color": "#D6409F", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#FFFFFF"},
    "GreyHat7": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#D0D0D0"},
    "Glass7": {"shape": "roundrect", "color": "#E93D82", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#FFFFFF"},
    "GreyGlass7": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#D0D0D0"},
    "Color7": {"shape": "circle", "color": "#F2B48C", "outline": "#00000040", "size": [128, 128]},
    "GreyColor7": {"shape": "circle", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128]},
    "Hat8": {"shape": "roundrect", "color": "#8D6E63", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#FFFFFF"},
    "GreyHat8": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "帽", "glyphColor": "#D0D0D0"},
    "Glass8": {"shape": "roundrect", "color": "#6F6E77", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#FFFFFF"},
    "GreyGlass8": {"shape": "roundrect", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128], "radius": 24, "glyph": "镜", "glyphColor": "#D0D0D0"},
    "Color8": {"shape": "circle", "color": "#BCAAA4", "outline": "#00000040", "size": [128, 128]},
    "GreyColor8": {"shape": "circle", "color": "#8C8C8C", "outline": "#00000040", "size": [128, 128]},
}

FLAGS = {
    "CN": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#DE2910", "glyph": "CN", "glyphColor": "#FFDE00"},
    "US": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#B22234", "horizontalStripes": ["#B22234", "#FFFFFF", "#B22234", "#FFFFFF", "#3C3B6E"], "glyph": "US", "glyphColor": "#FFFFFF"},
    "JP": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#FFFFFF", "glyph": "JP", "glyphColor": "#BC002D"},
    "KR": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#FFFFFF", "glyph": "KR", "glyphColor": "#0047A0"},
    "GB": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#012169", "glyph": "GB", "glyphColor": "#FFFFFF"},
    "FR": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#0055A4", "verticalStripes": ["#0055A4", "#FFFFFF", "#EF4135"], "glyph": "FR", "glyphColor": "#1F1F1F"},
    "DE": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#000000", "horizontalStripes": ["#000000", "#DD0000", "#FFCE00"], "glyph": "DE", "glyphColor": "#FFFFFF"},
    "IT": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#009246", "verticalStripes": ["#009246", "#FFFFFF", "#CE2B37"], "glyph": "IT", "glyphColor": "#1F1F1F"},
    "BR": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#009C3B", "glyph": "BR", "glyphColor": "#FFDF00"},
    "TH": {"shape": "rect", "size": [96, 64], "outline": "#00000040", "color": "#A51931", "horizontalStripes": ["#A51931", "#F4F5F8", "#2D2A4A", "#F4F5F8", "#A51931"], "glyph": "TH", "glyphColor": "#FFFFFF"},
}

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
    writer.write_json("sprites/Icons.json", {"sprites": ICONS})
    writer.write_json("sprites/Skins.json", {"sprites": SKINS})
    writer.write_json("sprites/Flags.json", {"sprites": FLAGS})
    writer.write_json("sprites/UI.json", {"sprites": UI})


if __name__ == "__main__":
    main()
