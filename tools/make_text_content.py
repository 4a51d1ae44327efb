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

# The age notice of the entry scene, as its layout writes it (the term is the Chinese text).
AGE_NOTICE = ("1. 本游戏是一款轻松休闲的进食养成类游戏，适用于年满12周岁及以上的用户，建议未成年人在家长监护下使用游戏产品。\n"
              "2. 本游戏画面色彩明快、卡通可爱，没有暴力、恐怖等内容，玩法简单易上手。\n"
              "3. 本游戏基于国家相关规定进行实名认证，未成年人仅可在规定时段内进行游戏，本游戏不提供付费服务。")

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
    "Skin/Glass3": ("绿框眼镜", "Green frames"),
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
    # The game's name, under its badge on the loading screens.
    "game_Title": ("大胃王", "Munchora"),
    "high_Machine": ("进食速度", "Eating Speed"),
    "high_Power": ("食量", "Bite Power"),
    "home_Floors": ("地板", "Floors"),
    "home_Furnitures": ("家具", "Furniture"),
    "home_Walls": ("墙壁", "Walls"),
    "load_Loading": ("加载中", "Loading"),
    # The toast of a run whose save store takes no writes.
    "save_CannotSave": ("进度暂时无法保存", "Progress cannot be saved right now"),
}

# The interface's fixed labels. A layout's text that is one of these terms shows the player's
# language; the term is the Chinese wording the layouts carry.
LABELS = {
    "25 秒内吃得更多的一方获胜": ("25 秒内吃得更多的一方获胜", "Whoever eats more in 25 seconds wins"),
    "《服务条款》": ("《服务条款》", "Terms of Service"),
    "《隐私政策》": ("《隐私政策》", "Privacy Policy"),
    "下一个": ("下一个", "Next"),
    "不了": ("不了", "No thanks"),
    "个人信息保护提示": ("个人信息保护提示", "Your Privacy"),
    "为了向您展示广告并改进游戏体验，我们和我们的广告合作伙伴会处理您设备的广告标识等信息。\n"
    "您可以阅读《服务条款》和《隐私政策》了解我们如何使用和保护这些信息。点击“同意”即表示您同意上述处理。": (
        "为了向您展示广告并改进游戏体验，我们和我们的广告合作伙伴会处理您设备的广告标识等信息。\n"
        "您可以阅读《服务条款》和《隐私政策》了解我们如何使用和保护这些信息。点击“同意”即表示您同意上述处理。",
        "To show you ads and make the game better, we and our advertising partners process "
        "information such as your device's advertising ID.\nThe Terms of Service and the Privacy "
        "Policy explain how we use and protect it. Tap \u201cAgree\u201d to accept."),
    "你不在的时候，也一直在吃！": ("你不在的时候，也一直在吃！", "You kept eating while you were away!"),
    "免费": ("免费", "Free"),
    "免费升级": ("免费升级", "Free upgrade"),
    "免费解锁": ("免费解锁", "Unlock free"),
    "免费领取": ("免费领取", "Get it free"),
    "分享": ("分享", "Share"),
    "分享视频": ("分享视频", "Share a video"),
    "加载中…": ("加载中…", "Loading…"),
    "匹配中…": ("匹配中…", "Finding a rival…"),
    "升级": ("升级", "Upgrade"),
    "卖出": ("卖出", "Sell"),
    "即将播放一段广告，看完继续游戏": ("即将播放一段广告，看完继续游戏", "An ad is about to play; the game goes on after it"),
    "双倍体重": ("双倍体重", "Double Weight"),
    "双倍领取": ("双倍领取", "Claim double"),
    "双手开吃": ("双手开吃", "Two Hands"),
    "吃得更快了！": ("吃得更快了！", "You eat faster now!"),
    "吃播对决": ("吃播对决", "Eating Duel"),
    "同意": ("同意", "Agree"),
    "喜欢这个游戏吗？给个好评吧！": ("喜欢这个游戏吗？给个好评吧！", "Enjoying the game? Rate it!"),
    "地板": ("地板", "Floors"),
    "墙壁": ("墙壁", "Walls"),
    "多倍卖": ("多倍卖", "Sell for more"),
    "太好了": ("太好了", "Great!"),
    "奖励": ("奖励", "Reward"),
    "好运降临…": ("好运降临…", "Feeling lucky…"),
    "家": ("家", "Home"),
    "家具": ("家具", "Furniture"),
    "对战": ("对战", "Battle"),
    "对手体重": ("对手体重", "Rival's weight"),
    "左右拖动查看": ("左右拖动查看", "Drag to turn"),
    "左右滑动翻页": ("左右滑动翻页", "Swipe to turn the page"),
    "已拥有": ("已拥有", "Owned"),
    "帽子": ("帽子", "Hats"),
    "广告提示": ("广告提示", "Ad coming up"),
    "应战": ("应战", "Accept"),
    "开战!": ("开战！", "Fight!"),
    "当前": ("当前", "Now"),
    "录屏": ("录屏", "Record"),
    "惜败": ("惜败", "So close!"),
    "我": ("我", "Me"),
    "我的体重": ("我的体重", "My weight"),
    "我的小屋": ("我的小屋", "My Home"),
    "把你的大胃王时刻分享给朋友吗？": ("把你的大胃王时刻分享给朋友吗？", "Share your big-eater moment with friends?"),
    "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。": (
        "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。",
        "Say no to harmful and pirated games. Look after yourself and beware of scams.\n"
        "Play in moderation, plan your time and enjoy a healthy life."),
    "拒绝": ("拒绝", "Decline"),
    "挑战书": ("挑战书", "A Challenge!"),
    "排行榜": ("排行榜", "Ranking"),
    "新的机器": ("新的机器", "New Machine"),
    "新的美食": ("新的美食", "New Food"),
    "最高": ("最高", "Best"),
    "有人向你发起了吃播挑战，敢应战吗？": ("有人向你发起了吃播挑战，敢应战吗？", "Someone challenges you to an eating duel. Dare to accept?"),
    "正在吃": ("正在吃", "Eating"),
    "每口 / 间隔": ("每口 / 间隔", "Per bite / interval"),
    "点击任意处继续": ("点击任意处继续", "Tap anywhere to continue"),
    "用户协议": ("用户协议", "User Agreement"),
    "登录游戏": ("登录游戏", "Sign in"),
    "皮肤": ("皮肤", "Skins"),
    "目标": ("目标", "Goal"),
    "直接开始": ("直接开始", "Start now"),
    "看个视频，马上尝尝下一道美食！": ("看个视频，马上尝尝下一道美食！", "Watch a video and taste the next dish now!"),
    "看视频仍可获得": ("看视频仍可获得", "Watch a video to still get"),
    "眼镜": ("眼镜", "Glasses"),
    "离线收益": ("离线收益", "Offline Earnings"),
    "秒": ("秒", "s"),
    "美食商店": ("美食商店", "Food Shop"),
    "肤色": ("肤色", "Colours"),
    "胜利!": ("胜利！", "Victory!"),
    "自动点击": ("自动点击", "Auto Tap"),
    "观看": ("观看", "Watch"),
    "设置": ("设置", "Settings"),
    "评分": ("评分", "Rate"),
    "越吃越大只，吃出世界第一！": ("越吃越大只，吃出世界第一！", "Eat more, grow bigger, be No. 1!"),
    "身高越高，排名越靠前": ("身高越高，排名越靠前", "The taller you are, the higher you rank"),
    "返回": ("返回", "Back"),
    "进阶": ("进阶", "Advance"),
    "进食速度": ("进食速度", "Eating Speed"),
    "选择一个增益开始对决": ("选择一个增益开始对决", "Pick a boost to start the duel"),
    "随机解锁": ("随机解锁", "Random Unlock"),
    "隐私政策": ("隐私政策", "Privacy Policy"),
    "震动": ("震动", "Vibration"),
    "音效": ("音效", "Sound"),
    "领取": ("领取", "Collect"),
    "领取安慰奖": ("领取安慰奖", "Claim a consolation prize"),
    "食物": ("食物", "Food"),
    "食量": ("食量", "Bite Power"),
}

# The entry scene's loading line and age notice.
TEXTS.update({
    "加载中…": ("加载中…", "Loading…"),
    "适龄提示": ("适龄提示", "Age Rating"),
    "我知道了": ("我知道了", "Got it"),
    AGE_NOTICE: (AGE_NOTICE,
                 "1. A relaxed eating and growing game for ages 12 and up; minors should play "
                 "with a parent's guidance.\n"
                 "2. Bright, cute cartoon art with no violence or horror; easy to pick up.\n"
                 "3. Real-name verification is required by law; minors may play only at set "
                 "times. No paid services."),
})

# The desktop's stand-in ads, drawn for the simulated publisher SDK.
TEXTS.update({
    "激励视频（模拟）": ("激励视频（模拟）", "Rewarded ad (demo)"),
    "插屏广告（模拟）": ("插屏广告（模拟）", "Interstitial (demo)"),
    "等待发放奖励…": ("等待发放奖励…", "Waiting for the reward…"),
    "sdk_RewardIn": ("{0} 秒后可获得奖励", "Reward in {0} s"),
    "奖励已获得": ("奖励已获得", "Reward earned"),
    "领取奖励": ("领取奖励", "Collect reward"),
    "跳过": ("跳过", "Skip"),
    "关闭": ("关闭", "Close"),
    "广告 · 横幅广告位": ("广告 · 横幅广告位", "Ad · banner space"),
})

# Texts the interface composes from code; "{0}" stands for the number.
TEXTS.update({
    "Lv.": ("Lv.", "Lv."),
    "high_MachineValue": ("进食速度 <color=#3BFF00>+{0}%</color>", "Eating speed <color=#3BFF00>+{0}%</color>"),
    "high_PowerValue": ("每口增重 <color=#3BFF00>{0}</color>", "Weight per bite <color=#3BFF00>{0}</color>"),
    "high_OfflineValue": ("离线收益 <color=#3BFF00>+{0}%</color>", "Offline earnings <color=#3BFF00>+{0}%</color>"),
    "high_NextAdvance": ("<color=#ff9e51>Lv.{0}</color> 可进阶", "Advance at <color=#ff9e51>Lv.{0}</color>"),
    "You": ("我", "You"),
    "kgs": ("kg", "kg"),
})
TEXTS.update(LABELS)


def main():
    for i, language in enumerate(LANGUAGES):
        table = {term: texts[i] for term, texts in sorted(TEXTS.items())}
        writer.write_json("localization/%s.json" % language, table)


if __name__ == "__main__":
    main()
