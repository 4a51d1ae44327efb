#!/usr/bin/python3
"""Writes the localization tables content/localization/zh-CN.json and en.json from the one table
below: term -> (Chinese, English). Both files list the terms sorted, so that additions from
different branches merge line by line.

Run from anywhere: tools/make_text_content.py. The output is deterministic; edit this script and
run it again rather than editing the generated files.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import writer  # noqa: E402

LANGUAGES = ("zh-CN", "en")

# term: (zh-CN, en); kept sorted. "Skin/<Kind><index>" names the skins of the skin panel.
TEXTS = {
    "Item/Apple": ("苹果", "Apple"),
    "Item/Banana": ("香蕉", "Banana"),
    "Item/Bun": ("肉包", "Meat Bun"),
    "Item/Burger": ("汉堡", "Burger"),
    "Item/BurgerTower": ("汉堡塔", "Burger Tower"),
    "Item/Cake": ("蛋糕", "Cake"),
    "Item/Cheese": ("奶酪", "Cheese"),
    "Item/Cookie": ("曲奇", "Cookie"),
    "Item/Corn": ("玉米", "Corn"),
    "Item/Crab": ("螃蟹", "Crab"),
    "Item/Croissant": ("牛角包", "Croissant"),
    "Item/Donut": ("甜甜圈", "Donut"),
    "Item/Dumpling": ("饺子", "Dumpling"),
    "Item/Durian": ("榴莲", "Durian"),
    "Item/Feast": ("满汉全席", "Grand Feast"),
    "Item/FriedChicken": ("炸鸡", "Fried Chicken"),
    "Item/FriedRice": ("炒饭", "Fried Rice"),
    "Item/Fries": ("薯条", "Fries"),
    "Item/GiantPizza": ("巨型披萨", "Giant Pizza"),
    "Item/Ham": ("火腿", "Ham"),
    "Item/HotDog": ("热狗", "Hot Dog"),
    "Item/Hotpot": ("火锅", "Hotpot"),
    "Item/IceCream": ("冰淇淋", "Ice Cream"),
    "Item/LambLeg": ("烤羊腿", "Leg of Lamb"),
    "Item/Lobster": ("龙虾", "Lobster"),
    "Item/Mooncake": ("月饼", "Mooncake"),
    "Item/Pancake": ("松饼", "Pancake"),
    "Item/Pineapple": ("菠萝", "Pineapple"),
    "Item/Pizza": ("披萨", "Pizza"),
    "Item/Popsicle": ("冰棍", "Popsicle"),
    "Item/PorkKnuckle": ("猪肘", "Pork Knuckle"),
    "Item/Pudding": ("布丁", "Pudding"),
    "Item/Pumpkin": ("南瓜", "Pumpkin"),
    "Item/Ramen": ("拉面", "Ramen"),
    "Item/RoastChicken": ("烤鸡", "Roast Chicken"),
    "Item/RoastDuck": ("烤鸭", "Roast Duck"),
    "Item/RoastLamb": ("烤全羊", "Roast Lamb"),
    "Item/RoastPiglet": ("烤乳猪", "Roast Piglet"),
    "Item/Salmon": ("三文鱼", "Salmon"),
    "Item/Sandwich": ("三明治", "Sandwich"),
    "Item/Sausage": ("香肠", "Sausage"),
    "Item/Skewer": ("烤串", "Skewer"),
    "Item/Steak": ("牛排", "Steak"),
    "Item/Sushi": ("寿司", "Sushi"),
    "Item/Taco": ("塔可", "Taco"),
    "Item/Tuna": ("金枪鱼", "Tuna"),
    "Item/Turkey": ("火鸡", "Turkey"),
    "Item/Waffle": ("华夫饼", "Waffle"),
    "Item/Watermelon": ("西瓜", "Watermelon"),
    "Item/WeddingCake": ("婚礼蛋糕", "Wedding Cake"),
    "Item/Zongzi": ("粽子", "Zongzi"),
    "Skin/Color0": ("珊瑚红", "Coral"),
    "Skin/Color1": ("杏黄", "Apricot"),
    "Skin/Color2": ("柠檬黄", "Lemon"),
    "Skin/Color3": ("薄荷绿", "Mint"),
    "Skin/Color4": ("水蓝", "Aqua"),
    "Skin/Color5": ("天蓝", "Sky"),
    "Skin/Color6": ("丁香紫", "Lilac"),
    "Skin/Color7": ("蜜桃", "Peach"),
    "Skin/Color8": ("可可", "Cocoa"),
    "Skin/Glass0": ("圆框眼镜", "Round glasses"),
    "Skin/Glass1": ("方框眼镜", "Square glasses"),
    "Skin/Glass2": ("太阳镜", "Sunglasses"),
    "Skin/Glass3": ("绿框眼镜", "Green specs"),
    "Skin/Glass4": ("猫眼墨镜", "Cat-eye shades"),
    "Skin/Glass5": ("派对眼镜", "Party shades"),
    "Skin/Glass6": ("滑雪镜", "Ski goggles"),
    "Skin/Glass7": ("粉色墨镜", "Pink shades"),
    "Skin/Glass8": ("老花镜", "Reading glasses"),
    "Skin/Hat0": ("礼帽", "Top hat"),
    "Skin/Hat1": ("厨师帽", "Chef's hat"),
    "Skin/Hat2": ("棒球帽", "Cap"),
    "Skin/Hat3": ("毛线帽", "Beanie"),
    "Skin/Hat4": ("花环", "Flower crown"),
    "Skin/Hat5": ("派对帽", "Party hat"),
    "Skin/Hat6": ("贝雷帽", "Beret"),
    "Skin/Hat7": ("王冠", "Crown"),
    "Skin/Hat8": ("牛仔帽", "Cowboy hat"),
    "buff_2Hand": ("双手开吃", "Two Hands"),
    "buff_2HandInfo": ("左右手一起吃，进食翻倍", "Eat with both hands for twice the bites"),
    "buff_Click": ("自动点击", "Auto Tap"),
    "buff_ClickInfo": ("不用点屏幕，也能保持最快速度进食", "Eat at full speed without tapping"),
    "buff_x2": ("双倍体重", "Double Weight"),
    "buff_x2Info": ("每吃一口，获得双倍体重", "Every bite gives twice the weight"),
    "const_Sec": ("秒", "seconds"),
    "high_Machine": ("进食速度", "Eating Speed"),
    "high_Power": ("食量", "Bite Power"),
    "home_Floors": ("地板", "Floors"),
    "home_Furnitures": ("家具", "Furniture"),
    "home_Walls": ("墙壁", "Walls"),
    "load_Loading": ("加载中", "Loading"),
    # The toast of a run whose save store takes no writes.
    "save_CannotSave": ("进度暂时无法保存", "Progress cannot be saved right now"),
}


def main():
    for i, language in enumerate(LANGUAGES):
        table = {term: texts[i] for term, texts in sorted(TEXTS.items())}
        writer.write_json("localization/%s.json" % language, table)


if __name__ == "__main__":
    main()
