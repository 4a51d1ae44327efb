#!/usr/bin/python3
"""Writes the layouts of the food shop, the upgrade panel and the secondary panels, and the sprites
only they use: content/ui/{MoneyPanel,NewMoneyPanel,NewMachinePanel,HighItemPanel,OfflinePanel,
RankingListPanel,SettingPanel,ReceivedPanel,ShareVideoPanel,TipPanel}.json and
content/sprites/Panels.json.

Run from anywhere: tools/make_panel_content.py. The output is deterministic; edit this script and
run it again rather than editing the generated files.

The panels share the main screen's look (its sprites "Main/..." and palette): a cream card with a
brown title over a dark veil, green buttons for what the player gains, a red round close button.
Layouts are phone-portrait with a 720x1280 reference; every card is centred, so taller and wider
screens only add veil around it. Element names and child paths are the ones the panels look up.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import icons as I
from contentlib import layout, writer  # noqa: E402
from contentlib.layout import label, rect, stretch, text, ui  # noqa: E402
from contentlib.palette import (BAR, BAR_DARK, BLUE, BRONZE, BRONZE_EDGE, BRONZE_LIGHT, BROWN,
                                CARD_EDGE, CLEAR, CREAM, DARK_GREEN, GLOW_EDGE, GLOW_FILL, GOLD,
                                GOLD_EDGE, GOLD_LIGHT, GREEN, GREY, KNOB_EDGE, LOCKED_ICON,
                                LOCK_SLATE, MINE_CARD, MOON, NIGHT, NIGHT_DEEP, ORANGE, PAGE_DOT,
                                PARCHMENT, PINK_INK, PURPLE, RANK_ORANGE, SHADOW, SILVER,
                                SILVER_EDGE, SILVER_LIGHT, SOFT_BROWN, STAR_EMPTY, STAR_EMPTY_EDGE,
                                SWITCH_GREEN, TEAL, TINTED_EDGE, VEIL, WHITE, WHITE_RAYS)

PINK = PINK_INK  # weights are written in the deep pink on the cards


def medal(colour, light, edge):
    return {"shape": "circle", "size": [80, 80], "color": light, "bottomColor": colour,
            "outline": edge, "outlineWidth": 5, "gloss": 0.4}


NUM_ITEMS = 51
PAGES = 6
PER_PAGE = 9


# ----------------------------------------------------------------------------- sprites

SPRITES = {
    "Lock": I.framed({"shape": "circle", "size": [96, 96], "color": LOCK_SLATE, "outline": WHITE,
                      "outlineWidth": 5}, "Lock", 0.2),
    "Frame": {"shape": "roundrect", "size": [128, 128], "radius": 28, "color": CLEAR,
              "outline": GOLD, "outlineWidth": 8},
    "Tick": {"shape": "circle", "size": [64, 64], "color": GREEN, "outline": WHITE,
             "outlineWidth": 4, "glyph": "✓", "glyphColor": WHITE},
    "PageDot": {"shape": "circle", "size": [32, 32], "color": WHITE},
    "Machine": I.framed({"shape": "roundrect", "size": [112, 112], "radius": 30, "color": BLUE,
                         "outline": WHITE, "outlineWidth": 5, "gloss": 0.3}, "Speed", 0.16),
    "Power": I.framed({"shape": "roundrect", "size": [112, 112], "radius": 30, "color": ORANGE,
                       "outline": WHITE, "outlineWidth": 5, "gloss": 0.3}, "Power", 0.16),
    "ArrowRight": {"shape": "triangle", "size": [48, 48], "color": GREEN},
    "Glow": {"shape": "star", "size": [256, 256], "color": GLOW_FILL, "outline": GLOW_EDGE,
             "outlineWidth": 6},
    # the ranking badges: gold, silver and bronze for the first three, then plain
    "Medal": {"shape": "circle", "size": [80, 80], "color": PARCHMENT, "outline": CARD_EDGE,
              "outlineWidth": 4},
    "Medal1": medal(GOLD, GOLD_LIGHT, GOLD_EDGE),
    "Medal2": medal(SILVER, SILVER_LIGHT, SILVER_EDGE),
    "Medal3": medal(BRONZE, BRONZE_LIGHT, BRONZE_EDGE),
    "Knob": {"shape": "circle", "size": [64, 64], "color": WHITE, "outline": KNOB_EDGE,
             "shadow": SHADOW, "shadowOffset": 3},
    "SwitchOff": {"shape": "none", "size": [64, 64], "glyph": "O", "glyphColor": GREY,
                  "glyphScale": 0.5},
    "SwitchOn": {"shape": "none", "size": [64, 64], "glyph": "I", "glyphColor": GREEN,
                 "glyphScale": 0.5},
    "Music": I.framed({"shape": "circle", "size": [80, 80], "color": PURPLE}, "Music", 0.2),
    "Vibration": I.framed({"shape": "circle", "size": [80, 80], "color": TEAL}, "Vibration",
                          0.2),
    "Star": {"shape": "star", "size": [96, 96], "color": GOLD, "outline": GOLD_EDGE,
             "outlineWidth": 4},
    "StarEmpty": {"shape": "star", "size": [96, 96], "color": STAR_EMPTY,
                  "outline": STAR_EMPTY_EDGE, "outlineWidth": 4},
    # white, for the code to tint: the stars of a burst, each in one of its colours
    "BurstStar": {"shape": "star", "size": [96, 96], "color": WHITE, "outline": TINTED_EDGE,
                  "outlineWidth": 4},
    "Share": I.framed({"shape": "circle", "size": [128, 128], "color": PINK, "outline": WHITE,
                       "outlineWidth": 6}, "Share", 0.2),
    "Moon": I.framed({"shape": "circle", "size": [128, 128], "color": NIGHT,
                      "bottomColor": NIGHT_DEEP, "outline": WHITE, "outlineWidth": 6},
                     "Moon", 0.16),
}


# ----------------------------------------------------------------------------- objects


def image(sprite, color=WHITE, raycast=False, **extra):
    """An image of the main screen's sprites ("Main/Card") or of this script's ("Panels/Lock");
    a bare name is a main-screen sprite. The main screen's backgrounds with 9-slice borders are
    drawn sliced so their corners keep their size."""
    return layout.image(sprite, color, raycast, **extra)


def button(name, r, colour, caption=None, caption_size=34, children=None, active=True,
           extra_comps=None, interactable=True):
    """A pill button of the main screen's look: a tinted face with a caption."""
    comp = {"type": "Button"}
    if not interactable:
        comp["interactable"] = False
    kids = [label("Text", caption, caption_size)] if caption else []
    return ui(name, r, [image("Button", colour, raycast=True), comp] + (extra_comps or []),
              kids + (children or []), active)


def ad_badges(r):
    """The children ADButton shows by the ad's readiness: a video badge, or a grey one."""
    return [ui("Active", r, [image("Video")]), ui("UnActive", r, [image("VideoOff")],
                                                  active=False)]


def close_button(r, name="Close"):
    return ui(name, r, [image("Close", raycast=True), {"type": "Button"}])


def veil():
    """The dark full-screen veil behind a card; it takes the taps that miss the card."""
    return ui("Mask", stretch(), [image("Dim", VEIL, raycast=True)])


def card(name, size, pos=(0, 0), children=None, colour=CREAM):
    return ui(name, rect(pos=pos, size=size), [image("Panel", colour, raycast=True)], children)


def title(value, y, name="Title", width=480):
    return label(name, value, 48, rect((0.5, 1), (0, y), (width, 64)), BROWN)


def panel(cls, children):
    return ui(cls, stretch(), [{"type": cls}], children)


# ----------------------------------------------------------------------------- food shop

VIEW_W, VIEW_H = 600, 708
CELL_W, CELL_H = 184, 224


def shop_entry(i):
    """Entry i of the shop (the panel fills it from food item i)."""
    col, row = i % 3, (i % PER_PAGE) // 3
    x = (col - 1) * (CELL_W + 12)
    y = (1 - row) * (CELL_H + 12)
    picture = rect((0.5, 1), (0, -64), (96, 96))
    return ui("Item%02d" % i, rect(pos=(x, y), size=(CELL_W, CELL_H)),
              [image("Card", WHITE, raycast=True), {"type": "Button", "transition": "ColorTint"},
               {"type": "BaseMoneyItem"}], [
                  ui("Icons", picture, [image("Icons/Apple", preserveAspect=True)]),
                  # The same picture darkened: the items not yet owned show as silhouettes.
                  ui("GreyIcons", picture,
                     [image("Icons/Apple", LOCKED_ICON, preserveAspect=True)], active=False),
                  label("Name", "", 26, rect((0.5, 1), (0, -130), (176, 32)), BROWN),
                  ui("InfoIcon", rect((0.5, 1), (-34, -160), (26, 26)), [image("Weight")]),
                  label("Info", "0", 22, rect((0.5, 1), (40, -160), (100, 28)), PINK,
                        "MiddleLeft"),
                  # The lock beside the silhouette, and the price in the buy button's place (the entry fills
                  # "Lock/Price/Num").
                  ui("Lock", rect((0.5, 1), (40, -40), (44, 44)), [image("Panels/Lock")], [
                      ui("Price", rect((0.5, 0), (-40, -128), (164, 40)), None, [
                          ui("Icon", rect((0, 0.5), (40, 0), (32, 32)), [image("Coin")]),
                          label("Num", "0", 26, stretch(58, 0, 8, 0), SOFT_BROWN, "MiddleLeft"),
                      ]),
                  ], active=False),
                  button("Unlock", rect((0.5, 0), (0, 26), (164, 48)), GREEN, children=[
                      ui("Money", stretch(), None, [
                          ui("Icon", rect((0, 0.5), (26, 2), (34, 34)), [image("Coin")]),
                          label("Num", "0", 26, stretch(44, 4, 8, 0)),
                      ])], active=False),
                  ui("Select", stretch(-6, -6, -6, -6), [image("Panels/Frame")], [
                      ui("Tick", rect((1, 1), (-8, -8), (44, 44)), [image("Panels/Tick")]),
                  ], active=False),
              ])


def money_panel():
    pages = []
    for p in range(PAGES):
        entries = [shop_entry(i) for i in range(p * PER_PAGE, min(NUM_ITEMS, (p + 1) * PER_PAGE))]
        pages.append(ui("Page%d" % p, rect((0, 0.5), (VIEW_W * p + VIEW_W / 2, 0),
                                           (VIEW_W, VIEW_H)), None, entries))
    content = ui("Content", rect((0, 0.5), (0, 0), (VIEW_W * PAGES, VIEW_H), pivot=(0, 0.5)),
                 None, pages)
    viewport = ui("Viewport", stretch(), [{"type": "RectMask2D"}], [content])
    scroll = ui("Scroll View", rect(pos=(0, -6), size=(VIEW_W, VIEW_H)), [
        # Drags that start between the entries land here.
        image("Dim", CLEAR, raycast=True),
        {"type": "ScrollRectBase", "content": "Viewport/Content", "viewport": "Viewport",
         "horizontal": True, "vertical": False, "movementType": "Clamped", "inertia": False,
         "SpeedCritical": 20}], [viewport])

    spacing = 40
    dots_back = ui("PointsBack", rect((0.5, 0), (0, 64), (spacing * PAGES, 32)), None,
                   [ui("%d" % p, rect((0, 0.5), (spacing * p + spacing / 2, 0), (20, 20)),
                       [image("Panels/PageDot", PAGE_DOT)]) for p in range(PAGES)])
    dots = ui("ShowPoints", rect((0.5, 0), (0, 64), (spacing * PAGES, 32)), None,
              [ui("%d" % p, rect((0, 0.5), (spacing * p + spacing / 2, 0), (26, 26)),
                  [image("Panels/PageDot", ORANGE)], active=p == 0) for p in range(PAGES)])
    coin = ui("Coin", rect((0, 1), (112, -64), (150, 52)), [image("Bar", BAR)], [
        ui("Icon", rect((0, 0.5), (28, 0), (42, 42)), [image("Coin")]),
        label("CoinNum", "0", 28, stretch(54, 0, 12, 0), GOLD, "MiddleLeft"),
    ])
    root = card("Root", (660, 1000), (0, -40), [
        title("美食商店", -64),
        coin,
        label("Hint", "左右滑动翻页", 22, rect((0.5, 1), (0, -112), (400, 30)), SOFT_BROWN,
              bold=False),
        scroll, dots_back, dots,
        close_button(rect((1, 1), (-20, -20), (84, 84))),
    ])
    return panel("MoneyPanel", [veil(), root])


def food_card(name, x, caption, colour):
    return ui(name, rect(pos=(x, 10), size=(220, 280)), [image("Card", WHITE)], [
        label("Caption", caption, 24, rect((0.5, 1), (0, -26), (200, 30)), colour),
        ui("MoneyList", rect((0.5, 1), (0, -112), (120, 120)),
           [image("Icons/Apple", preserveAspect=True)]),
        label("Name", "", 30, rect((0.5, 0), (0, 72), (200, 36)), BROWN),
        ui("ValueIcon", rect((0.5, 0), (-36, 32), (30, 30)), [image("Weight")]),
        label("Num", "0", 26, rect((0.5, 0), (40, 32), (100, 30)), PINK, "MiddleLeft"),
    ])


def new_money_panel():
    ad = button("ADButton", rect((0.5, 0), (0, 80), (360, 104)), GREEN, "免费解锁", 40,
                ad_badges(rect((0, 0.5), (56, 0), (64, 48))),
                extra_comps=[{"type": "ADButton"}])
    # The caption is centred in the space right of the video badge, clear of it.
    ad["children"][0]["rect"] = stretch(96, 0, 12, 0)
    # The glow is centred on the offered card and larger than it, so its rays show all round
    # the card, inside the panel.
    root = card("Root", (640, 720), children=[
        title("新的美食", -64),
        label("Info", "看个视频，马上尝尝下一道美食！", 26, rect((0.5, 1), (0, -118), (520, 34)),
              SOFT_BROWN, bold=False),
        ui("Effect", rect(pos=(140, 10), size=(360, 360)), [image("Panels/Glow", WHITE_RAYS)]),
        food_card("Item1", -140, "已拥有", SOFT_BROWN),
        # The arrow points from the owned item to the one on offer.
        ui("Arrow", rect(pos=(0, 10), size=(44, 44), rot=(0, 0, -90)),
           [image("Panels/ArrowRight")]),
        food_card("Item2", 140, "下一个", GREEN),
        ad,
        close_button(rect((1, 1), (-20, -20), (84, 84))),
    ])
    return panel("NewMoneyPanel", [veil(), root])


def new_machine_panel():
    ranks = [ui("Rank%d" % r, stretch(), [image("Panels/Machine", colour)], active=r == 0)
             for r, colour in enumerate((WHITE, GLOW_EDGE, RANK_ORANGE))]
    root = card("Root", (560, 640), (0, 40), [
        title("新的机器", -64),
        ui("Effect", rect(pos=(0, 10), size=(340, 340)), [image("Panels/Glow", WHITE_RAYS)],
           active=False),
        ui("MoneyList", rect(pos=(0, 10), size=(220, 220)), None, ranks),
        label("Info", "吃得更快了！", 30, rect((0.5, 0), (0, 80), (480, 40)), SOFT_BROWN),
    ])
    close = button("Close", rect(pos=(0, -330), size=(300, 100)), GREEN, "太好了", 40)
    return panel("NewMachinePanel", [veil(), root, close])


# ----------------------------------------------------------------------------- upgrades


def upgrade_row(name, y, icon, track_name, placement_colour):
    up = button("UP", rect((1, 0), (-122, 58), (200, 84)), GREEN, children=[
        ui("Coin", rect((0, 0.5), (34, 2), (40, 40)), [image("Coin")]),
        label("Consume", "0", 30, stretch(58, 4, 10, 0)),
        button("Advanced", rect((0.5, 1), (0, 40), (180, 56)), ORANGE, "进阶", 28,
               active=False),
    ])
    # The words leave room for the video badge on the pill's corner ("Free upgrade" fits too).
    ad = button("ADButton", rect((1, 0), (-122, 150), (200, 72)), PURPLE, "免费升级", 25,
                ad_badges(rect((0, 1), (-8, 8), (48, 36), pivot=(0, 1))),
                extra_comps=[{"type": "ADButton"}], active=False)
    ad["children"][0]["rect"] = stretch(22, 2, 8, 0)
    lst = ui("List", stretch(), None, [
        up,
        # The advance notice; no track offers an advance, so it stays hidden.
        ui("Next", rect((1, 0), (-122, 150), (240, 28)), [text("", 22, SOFT_BROWN)],
           active=False),
        ad,
    ])
    return ui(name, rect(pos=(0, y), size=(580, 300)),
              [image("Card", WHITE), {"type": "HighItemCom"}], [
                  ui("Icon", rect((0, 1), (84, -86), (112, 112)), [image("Panels/" + icon)]),
                  label("Name", track_name, 36, rect((0, 1), (290, -50), (240, 44)), BROWN,
                        "MiddleLeft"),
                  ui("LvBack", rect((0, 1), (84, -170), (112, 40)), [image("Bar", BROWN)]),
                  label("Lv", "Lv.1", 26, rect((0, 1), (84, -170), (112, 40))),
                  label("Info", "", 24, rect((0, 1), (290, -96), (260, 30)), SOFT_BROWN,
                        "MiddleLeft", bold=False),
                  ui("ValueBack", rect((0, 0), (150, 58), (240, 64)),
                     [image("Bar", PARCHMENT)]),
                  label("CurrentValue", "0.00", 30, rect((0, 0), (88, 58), (100, 40)), BROWN),
                  ui("Arrow", rect((0, 0), (150, 58), (30, 30), rot=(0, 0, -90)),
                     [image("Panels/ArrowRight")]),
                  label("NextValue", "0.00", 30, rect((0, 0), (212, 58), (100, 40)),
                        placement_colour),
                  lst,
              ])


def high_item_panel():
    root = card("Root", (640, 800), (0, -20), [
        title("升级", -64),
        # The hidden debug button: an invisible square in the card's top-left corner.
        ui("Debug", rect((0, 1), (60, -60), (100, 100)),
           [image("Dim", CLEAR, raycast=True), {"type": "Button", "transition": "None"}]),
        upgrade_row("Machine", 136, "Machine", "进食速度", DARK_GREEN),
        upgrade_row("Power", -190, "Power", "食量", DARK_GREEN),
        close_button(rect((1, 1), (-20, -20), (84, 84))),
    ])
    return panel("HighItemPanel", [veil(), root])


# ----------------------------------------------------------------------------- secondary panels


def offline_panel():
    root = card("Root", (580, 620), (0, 40), [
        title("离线收益", -64),
        ui("Effect", rect(pos=(0, 70), size=(300, 300)), [image("Panels/Glow", WHITE_RAYS)]),
        ui("Moon", rect(pos=(0, 70), size=(150, 150)), [image("Panels/Moon")]),
        label("Info", "你不在的时候，也一直在吃！", 28, rect((0.5, 0), (0, 196), (520, 36)),
              SOFT_BROWN, bold=False),
        ui("Money", rect((0.5, 0), (0, 110), (320, 80)), [image("Bar", BAR)], [
            ui("Icon", rect((0, 0.5), (44, 0), (64, 64)), [image("Coin")]),
            label("Num", "0", 40, stretch(80, 0, 20, 0), GOLD),
        ]),
    ])
    close = button("Close", rect(pos=(0, -330), size=(320, 104)), GREEN, "领取", 44)
    return panel("OfflinePanel", [veil(), root, close])


def rank_row(i):
    return ui("Item%d" % i, rect((0.5, 1), (0, -64 - i * 124), (580, 112)),
              [image("Card", WHITE), {"type": "RankItem"}], [
                  ui("Mine", stretch(-4, -4, -4, -4), [image("Card", MINE_CARD)], [
                      ui("Frame", stretch(), [image("Panels/Frame", ORANGE)]),
                  ], active=False),
                  ui("Medal", rect((0, 0.5), (70, 0), (76, 76)), [image("Panels/Medal")]),
                  label("Rank", "0", 30, rect((0, 0.5), (70, 0), (96, 40)), BROWN),
                  # Long names wrap and lose what does not fit on the one line.
                  label("Name", "", 28, rect((0, 0.5), (240, 0), (200, 36)), BROWN,
                        "MiddleLeft", horizontalOverflow="Wrap", verticalOverflow="Truncate"),
                  label("Score", "0 kgs", 28, rect((1, 0.5), (-96, 0), (160, 40)), PINK,
                        "MiddleRight"),
              ])


def ranking_list_panel():
    board = card("Board", (640, 1000), (0, -20), [
        ui("Trophy", rect((0.5, 1), (-150, -66), (64, 64)), [image("Trophy")]),
    ])
    return panel("RankingListPanel", [
        veil(), board,
        label("Title", "排行榜", 48, rect(pos=(0, 414), size=(400, 64)), BROWN),
        label("Info", "身高越高，排名越靠前", 24, rect(pos=(0, 362), size=(500, 32)),
              SOFT_BROWN, bold=False),
        ui("RankingList", rect(pos=(0, -80), size=(600, 760)), None,
           [rank_row(i) for i in range(6)]),
        close_button(rect(pos=(300, 460), size=(84, 84))),
    ])


def switch(name, y, icon, caption):
    """A settings row: its icon and caption, and the switch: a button whose image is the track;
    its first child is the knob, whose first child shows while off and second while on."""
    knob = ui("Knob", rect(pos=(30, 0), size=(56, 56)), [image("Panels/Knob")], [
        ui("Off", stretch(), [image("Panels/SwitchOff")]),
        ui("On", stretch(), [image("Panels/SwitchOn")]),
    ])
    return [
        ui(name + "Icon", rect((0, 0.5), (90, y), (72, 72)), [image("Panels/" + icon)]),
        label(name + "Label", caption, 34, rect((0, 0.5), (220, y), (160, 44)), BROWN,
              "MiddleLeft"),
        ui(name, rect((1, 0.5), (-120, y), (128, 64)),
           [image("Bar", SWITCH_GREEN, raycast=True), {"type": "Button", "transition": "None"}],
           [knob]),
    ]


def setting_panel():
    root = card("Root", (600, 760), (0, 0), [
        title("设置", -64),
        ui("Debug", rect((0, 1), (60, -60), (100, 100)),
           [image("Dim", CLEAR, raycast=True), {"type": "Button", "transition": "None"}]),
        *switch("MusicBtn", 170, "Music", "音效"),
        *switch("VibrationtBtn", 50, "Vibration", "震动"),
        button("Privacy", rect(pos=(0, -90), size=(420, 84)), BLUE, "隐私政策", 32),
        button("Terms", rect(pos=(0, -196), size=(420, 84)), BLUE, "用户协议", 32),
        label("LV", "V", 24, rect((0.5, 0), (0, 44), (300, 30)), SOFT_BROWN, bold=False),
        close_button(rect((1, 1), (-20, -20), (84, 84))),
    ])
    return panel("SettingPanel", [veil(), root])


def received_panel():
    spacing = 100

    def star_rect(k):
        return rect((0.5, 0.5), ((k - 2) * spacing, 20), (88, 88))

    buttons = [ui("Button (%d)" % (k + 1), star_rect(k),
                  [image("Panels/StarEmpty", raycast=True), {"type": "Button"}])
               for k in range(5)]
    stars = [ui("Star%d" % (k + 1), star_rect(k), [image("Panels/Star")]) for k in range(5)]
    root = ui("Root", rect(pos=(0, 0), size=(600, 560)), None, [
        ui("Background", stretch(), [image("Panel", CREAM, raycast=True)]),
        label("Title", "喜欢这个游戏吗？给个好评吧！", 36, rect((0.5, 1), (0, -70), (540, 50)),
              BROWN),
        ui("GameObject", stretch(), None, buttons),
        ui("ShowList", stretch(), None, stars),
        button("Rate", rect((0.5, 0), (0, 84), (300, 96)), GREEN, "评分", 40,
               interactable=False),
        close_button(rect((1, 1), (-20, -20), (84, 84))),
    ])
    return panel("ReceivedPanel", [veil(), root])


def share_video_panel():
    inner = ui("Root", rect(pos=(0, 0), size=(580, 560)),
               [image("Panel", CREAM, raycast=True)], [
                   label("Title", "分享视频", 48, rect((0.5, 1), (0, -64), (480, 64)), BROWN),
                   ui("Icon", rect(pos=(0, 60), size=(140, 140)), [image("Panels/Share")]),
                   label("Info", "把你的大胃王时刻分享给朋友吗？", 28,
                         rect(pos=(0, -60), size=(520, 40)), SOFT_BROWN, bold=False),
                   button("Yes", rect((0.5, 0), (130, 84), (220, 92)), GREEN, "分享", 38),
                   button("No", rect((0.5, 0), (-130, 84), (220, 92)), GREY, "不了", 38),
                   close_button(rect((1, 1), (-20, -20), (84, 84))),
               ])
    holder = ui("Image", stretch(), [image("Dim", VEIL, raycast=True)], [inner])
    return panel("ShareVideoPanel", [holder])


def tip_panel():
    return panel("TipPanel", [
        ui("Image", rect(pos=(0, 120), size=(560, 110)),
           [image("Bar", BAR_DARK), {"type": "Button", "transition": "None"}]),
        label("Tip", "", 32, rect(pos=(0, 120), size=(520, 100)), WHITE,
              horizontalOverflow="Wrap"),
    ])


def main():
    writer.write_json("sprites/Panels.json", {"sprites": SPRITES})
    writer.write_json("ui/MoneyPanel.json", money_panel())
    writer.write_json("ui/NewMoneyPanel.json", new_money_panel())
    writer.write_json("ui/NewMachinePanel.json", new_machine_panel())
    writer.write_json("ui/HighItemPanel.json", high_item_panel())
    writer.write_json("ui/OfflinePanel.json", offline_panel())
    writer.write_json("ui/RankingListPanel.json", ranking_list_panel())
    writer.write_json("ui/SettingPanel.json", setting_panel())
    writer.write_json("ui/ReceivedPanel.json", received_panel())
    writer.write_json("ui/ShareVideoPanel.json", share_video_panel())
    writer.write_json("ui/TipPanel.json", tip_panel())


if __name__ == "__main__":
    main()
