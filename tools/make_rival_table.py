#!/usr/bin/python3
"""Writes content/tables/AIData.tsv: the 999 ranking rivals (ID, Name, BaseValue).

Deterministic (fixed seed): running it again gives the same file. Standard library and the
content library's writer only.

Names are invented nicknames, about half Chinese and half Latin, all distinct.

Base scores are placed against the player's best height (the ranking score). A rival's score is
BaseValue * e^(0.005 * RunTime) and RunTime grows by about 1 per 30 s of play, so after t hours
a rival has grown by e^(0.6 t). The player passes a rival when best height * e^(-0.6 t) exceeds
its base. With the shipped economy that threshold starts at 8 (a resting character), reaches
about 225 after one hour of active play and peaks near 1900 after about 2.7 hours (see
content/README.md). So:
  - 9 rivals sit below 8: a new player starts near the bottom, not last;
  - 975 are spread evenly on a log scale from 8.2 to 2000: the player climbs steadily;
  - 15 sit between 2000 and 6000: the top needs more than ordinary play.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import writer  # noqa: E402

SEED = 20240611
COUNT = 999

ZH_FOODS = ["汤圆", "包子", "馒头", "饺子", "布丁", "奶茶", "薯条", "西瓜", "橘子", "柚子", "年糕",
            "豆包", "花卷", "烧麦", "煎饼", "麻薯", "芋圆", "糯米", "鸡腿", "肉丸", "小笼包", "蛋挞",
            "粽子", "月饼", "烤肠", "辣条", "冰粉", "凉皮", "锅巴", "米糕"]
ZH_ANIMALS = ["小熊", "小猪", "小兔", "猫咪", "企鹅", "仓鼠", "考拉", "河豚", "松鼠", "柴犬", "水獭",
              "海豹", "小鹿", "刺猬", "羊驼", "鸭鸭", "小象", "熊猫"]
ZH_ADJ = ["快乐", "贪吃", "馋嘴", "元气", "呆萌", "懒懒", "甜甜", "软软", "胖胖", "圆圆", "深夜",
          "超能吃", "不饿的", "吃不胖的", "大胃", "迷糊", "暴走", "佛系", "认真", "偷吃"]
ZH_SUFFIX = ["侠", "君", "酱", "大王", "星人", "队长", "同学", "宝宝", "本尊", "仙人", "少年", "达人"]
EN_ADJ = ["Chubby", "Hungry", "Snacky", "Munchy", "Crunchy", "Sleepy", "Jolly", "Tiny", "Mega",
          "Sweet", "Spicy", "Happy", "Lazy", "Speedy", "Fluffy", "Greedy", "Midnight", "Turbo",
          "Round", "Cheesy", "Saucy", "Crispy", "Gooey", "Sugar", "Salty"]
EN_NOUNS = ["Bun", "Dumpling", "Noodle", "Panda", "Muffin", "Cookie", "Nugget", "Waffle", "Bagel",
            "Pickle", "Taco", "Mochi", "Biscuit", "Cupcake", "Burrito", "Pretzel", "Walrus",
            "Hamster", "Otter", "Koala", "Potato", "Pudding", "Donut", "Meatball", "Penguin"]
EN_VERBS = ["Eats", "Loves", "Wants", "Needs", "Hugs", "Steals"]
EN_FOODS = ["Pie", "Cake", "Fries", "Ramen", "Pizza", "Sushi", "Tacos", "Toast", "Jam", "Rice"]


def chinese_name(rng):
    kind = rng.random()
    if kind < 0.35:
        name = "爱吃" + rng.choice(ZH_FOODS) + "的" + rng.choice(ZH_ANIMALS)
    elif kind < 0.65:
        name = rng.choice(ZH_ADJ) + rng.choice(ZH_ANIMALS)
    else:
        name = rng.choice(ZH_FOODS) + rng.choice(ZH_SUFFIX)
    if rng.random() < 0.2:
        name += str(rng.randint(1, 999))
    return name


def latin_name(rng):
    kind = rng.random()
    if kind < 0.5:
        name = rng.choice(EN_ADJ) + rng.choice(EN_NOUNS)
    elif kind < 0.7:
        name = rng.choice(EN_ADJ) + "_" + rng.choice(EN_NOUNS)
    elif kind < 0.85:
        name = rng.choice(EN_NOUNS) + rng.choice(EN_VERBS) + rng.choice(EN_FOODS)
    else:
        name = (rng.choice(EN_ADJ) + rng.choice(EN_NOUNS)).lower()
    if rng.random() < 0.35:
        name += str(rng.randint(1, 99)) if rng.random() < 0.7 else str(rng.randint(1990, 2012))
    return name


def names(rng):
    seen = set()
    out = []
    while len(out) < COUNT:
        name = chinese_name(rng) if rng.random() < 0.55 else latin_name(rng)
        if name not in seen:
            seen.add(name)
            out.append(name)
    return out


def log_spread(rng, count, low, high):
    # One value per equal slice of log(low)..log(high), jittered inside its slice.
    ratio = math.log(high / low)
    return [low * math.exp(ratio * (k + rng.random()) / count) for k in range(count)]


def bases(rng):
    values = [rng.uniform(3.0, 7.8) for _ in range(9)]
    values += log_spread(rng, 975, 8.2, 2000.0)
    values += log_spread(rng, 15, 2000.0, 6000.0)
    assert len(values) == COUNT
    rng.shuffle(values)
    return [round(v, 2) for v in values]


def main():
    rng = random.Random(SEED)
    rows = zip(names(rng), bases(rng))
    lines = ["//ID\tName\tBaseValue\n"]
    lines += [f"{i + 1}\t{name}\t{base:.2f}\n" for i, (name, base) in enumerate(rows)]
    writer.write_text("tables/AIData.tsv", "".join(lines))


if __name__ == "__main__":
    main()
