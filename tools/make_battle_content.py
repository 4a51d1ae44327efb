#!/usr/bin/python3
"""Writes the layouts of the battle and skin panels and their sprites:
content/ui/BattleJoinPanel.json, BattlePanel.json, BattleTipPanel.json, SkinPanel.json,
UnlockSkinPanel.json and content/sprites/Battle.json.

Run from anywhere: tools/make_battle_content.py. The output is deterministic; edit this script and
run it again rather than editing the generated files. The building blocks (rectangles, texts,
the palette and the main screen's sprites "Main/...") are those of tools/make_ui_content.py, so
these panels look like the main screen.

Layouts are phone-portrait with a 720x1280 reference. Cards sit in the middle of the screen; bars
hang from the top edge or stand on the bottom edge, so taller screens open space in the middle and
wider ones at the sides. Element names and child paths are the ones the panels look up.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import icons as I
from contentlib import layout, writer  # noqa: E402
from contentlib.layout import label, rect, stretch, ui  # noqa: E402
from contentlib.palette import (AMBER, BAR, BAR_HALF, BAR_STRONG, BAR_TRACK, BLUE, BLUE_DEEP,
                                BROWN, CARD_EDGE, CLEAR, CREAM, DIM, EDGE, EDGE_LIGHT, GOLD,
                                GOLD_DEEP, GREEN, GREY, INK, LIGHT_GREY, LIGHT_SILVER, LOCK_GREY,
                                MOON, ORANGE, ORANGE_DEEP, PALE_YELLOW, PINK_INK, PLAYER_LINE, RED,
                                RED_BUTTON_BOTTOM, RED_BUTTON_SHADOW, RED_DEEP, RIVAL_LINE,
                                RIVAL_PEACH, SCROLL, SCROLL_EDGE, SHADE_FAINT, SHOW_BACKDROP,
                                SLATE, SOFT_BROWN, STONE, TEAL, UNKNOWN_GREY, VICTORY_ORANGE,
                                WHITE, WHITE_RAYS, WHITE_SOFT)

GREY = LIGHT_GREY


# ----------------------------------------------------------------------------- sprites

SPRITES = {
    "Vs": I.symbol_icon("Vs"),
    # the battle avatars: the player's and the opponent's faces on their colours
    "Me": I.framed({"shape": "circle", "size": [160, 160], "color": BLUE,
                    "bottomColor": BLUE_DEEP, "outline": WHITE, "outlineWidth": 6}, "Me", 0.14),
    "Rival": I.framed({"shape": "circle", "size": [160, 160], "color": ORANGE,
                       "bottomColor": ORANGE_DEEP, "outline": WHITE, "outlineWidth": 6}, "Rival",
                      0.14),
    "Unknown": I.framed({"shape": "circle", "size": [160, 160], "color": UNKNOWN_GREY,
                         "outline": WHITE, "outlineWidth": 6}, "Unknown", 0.2),
    "Clock": {"shape": "circle", "size": [160, 160], "color": CREAM, "outline": RED,
              "outlineWidth": 10, "shadow": SHADE_FAINT},
    "Pause": I.symbol_icon("Timer", 64),
    "Flag": {"shape": "pill", "size": [160, 56], "color": WHITE, "outline": EDGE},
    "Win": I.symbol_icon("Trophy", 256),
    "Lose": I.symbol_icon("Sad", 256),
    "Ribbon": {"shape": "roundrect", "size": [400, 96], "radius": 24, "color": RED,
               "bottomColor": RED_BUTTON_BOTTOM, "shadow": RED_BUTTON_SHADOW, "shadowOffset": 6},
    "Letter": I.framed({"shape": "roundrect", "size": [256, 256], "radius": 36,
                        "color": SCROLL, "outline": SCROLL_EDGE, "outlineWidth": 6}, "Scroll",
                       0.14),
    "Tab": {"shape": "pill", "size": [160, 72], "color": WHITE, "outline": EDGE_LIGHT},
    "TabTip": {"shape": "pill", "size": [128, 16], "color": ORANGE},
    "Check": {"shape": "circle", "size": [64, 64], "color": GREEN, "outline": WHITE,
              "outlineWidth": 5, "glyph": "√", "glyphColor": WHITE},
    "Lock": I.framed({"shape": "circle", "size": [64, 64], "color": LOCK_GREY, "outline": WHITE,
                      "outlineWidth": 4}, "Lock", 0.18),
    "Slot": {"shape": "roundrect", "size": [128, 128], "radius": 26, "color": WHITE,
             "outline": CARD_EDGE, "outlineWidth": 4, "shadow": EDGE},
    "Frame": {"shape": "roundrect", "size": [128, 128], "radius": 28, "color": CLEAR,
              "outline": GOLD, "outlineWidth": 8},
    "Pointer": {"shape": "triangle", "size": [64, 48], "color": GOLD, "outline": WHITE},
    "Rays": {"shape": "star", "size": [256, 256], "color": MOON, "outline": GOLD,
             "outlineWidth": 4},
    "Sheet": {"shape": "roundrect", "size": [160, 160], "radius": 48, "color": CREAM,
              "outline": CARD_EDGE, "shadow": EDGE},
}


# ----------------------------------------------------------------------------- helpers

def image(sprite, color=WHITE, raycast=False, **extra):
    """An image of a sprite "Sheet/Name" (the main screen's "Main/..." or this file's
    "Battle/...")."""
    return layout.image(sprite, color, raycast, **extra)


def text(value, size, color=WHITE, align="MiddleCenter", bold=True, **extra):
    return layout.text(value, size, color, align, bold, **extra)


def button(name, r, colour, caption, size=36, children=None, active=True, comps=None,
           sprite="Main/Button"):
    """A pill button with its caption in the child "Text"."""
    kids = [label("Text", caption, size, stretch(12, 6, 12, 0))] if caption is not None else []
    kids += children or []
    cs = [image(sprite, colour, raycast=True), {"type": "Button"}] + (comps or [])
    return ui(name, r, cs, kids, active)


def video_button(name, r, colour, caption, size=34, children=None, active=True):
    """A rewarded-video button: its ADButton shows the video badge "Active" while an ad can be
    asked for, the grey "UnActive" otherwise."""
    kids = [label("Text", caption, size, stretch(70, 6, 14, 0))]
    kids += [ui("Active", rect((0, 0.5), (44, 3), (60, 45)), [image("Main/Video")]),
             ui("UnActive", rect((0, 0.5), (44, 3), (60, 45)), [image("Main/VideoOff")],
                active=False)]
    kids += children or []
    cs = [image("Main/Button", colour, raycast=True), {"type": "Button"}, {"type": "ADButton"}]
    return ui(name, r, cs, kids, active)


def dim():
    """A full-screen shade that also keeps taps away from what lies below."""
    return ui("Mask", stretch(), [image("Main/Dim", DIM, raycast=True)])


def card(name, r, children, colour=CREAM, raycast=True):
    return ui(name, r, [image("Main/Panel", colour, raycast=raycast)], children)


def close_button(r):
    return ui("Close", r, [image("Main/Close", raycast=True), {"type": "Button"}])


# ----------------------------------------------------------------------------- battle entry


def battle_join_panel():
    """The entry card: the player's side on the left, the opponent's (searched for) on the right,
    their items and pauses below, Fight and Back at the bottom."""
    def side(x, avatar):
        return ui("Avatar" + ("Me" if x < 0 else "Rival"), rect((0.5, 1), (x, -250), (150, 150)),
                  [image(avatar)])

    item_row = ui("Image", rect((0.5, 0.5), (0, -100), (580, 230)),
                  [image("Main/Card", WHITE, imageType="Sliced")], [
        # The player's item and the opponent's, each with its weight per bite and its pause.
        ui("MyIcons", rect((0, 1), (80, -78), (96, 96)), [image("Main/Coin", preserveAspect=True)]),
        ui("OtherIcons", rect((1, 1), (-80, -78), (96, 96)), [image("Main/Coin", preserveAspect=True)]),
        label("Caption", "每口 / 间隔", 24, rect((0.5, 1), (0, -78), (200, 40)), SOFT_BROWN),
        ui("MyWeight", rect((0, 0), (48, 86), (40, 40)), [image("Main/Weight")]),
        label("MyInfo", "0", 30, rect((0, 0), (148, 86), (140, 44)), PINK_INK, "MiddleLeft"),
        ui("OtherWeight", rect((1, 0), (-232, 86), (40, 40)), [image("Main/Weight")]),
        label("OtherInfo", "0", 30, rect((1, 0), (-132, 86), (140, 44)), PINK_INK, "MiddleLeft"),
        ui("MyPause", rect((0, 0), (48, 36), (40, 40)), [image("Battle/Pause")]),
        label("MyTime", "1", 28, rect((0, 0), (148, 36), (140, 44)), TEAL, "MiddleLeft"),
        ui("OtherPause", rect((1, 0), (-232, 36), (40, 40)), [image("Battle/Pause")]),
        label("OtherTime", "1", 28, rect((1, 0), (-132, 36), (140, 44)), TEAL, "MiddleLeft"),
    ])
    wait = ui("WaitInfo", rect((0.5, 1), (170, -250), (150, 150)), [image("Battle/Unknown")], [
        label("WaitTime", "3", 72, stretch(0, 8, 0, 0)),
        label("Searching", "匹配中…", 26, rect((0.5, 0), (0, -26), (200, 36)), INK),
    ])
    root = card("Root", rect(size=(640, 900)), [
        ui("Ribbon", rect((0.5, 1), (0, -10), (420, 100)), [image("Battle/Ribbon")], [
            label("Title", "吃播对决", 48, stretch(0, 10, 0, 0))]),
        label("Info", "25 秒内吃得更多的一方获胜", 28, rect((0.5, 1), (0, -132), (560, 44)), INK),
        side(-170, "Battle/Me"),
        ui("Vs", rect((0.5, 1), (0, -250), (110, 110)), [image("Battle/Vs")]),
        side(170, "Battle/Rival"),
        label("MyName", "我", 32, rect((0.5, 1), (-170, -356), (240, 44)), BROWN),
        label("OtherName", "", 30, rect((0.5, 1), (196, -356), (200, 44)), BROWN),
        ui("CountryIcon", rect((0.5, 1), (170, -410), (60, 40)), [image("Flags/CN")]),
        wait,
        item_row,
        button("Fight", rect((0.5, 0), (0, 160), (360, 110)), RED, "开战!", 50),
        button("Back", rect((0.5, 0), (0, 60), (220, 80)), STONE, "返回", 34),
    ])
    return ui("BattleJoinPanel", stretch(), [{"type": "BattleJoinPanel"}], [dim(), root])


# ----------------------------------------------------------------------------- battle


def marker(name, colour, side):
    """A height marker over one half of the screen: a line with the height in a tag. The panel
    moves it up and down with the character's head."""
    left = side == "left"
    r = rect((0, 0.5), size=(0, 6), anchor_max=(0.5, 0.5)) if left else \
        rect((0.5, 0.5), size=(0, 6), anchor_max=(1, 0.5))
    tag_anchor = (0, 0.5) if left else (1, 0.5)
    tag_x = 110 if left else -110
    return ui(name, r, [image("Main/Line", colour, imageType="Sliced")], [
        ui("Tag", rect(tag_anchor, (tag_x, 30), (200, 46)), [image("Main/Bar", colour, imageType="Sliced")]),
        label("Text", "0.00 kgs", 26, rect(tag_anchor, (tag_x, 30), (190, 46)),
              over_world=True),
    ])


def weight_bar(name, r, avatar, caption, align_right=False):
    """The bar behind a weight: the character's badge and a caption (the weight itself is a
    sibling text, "Root/MyInfo" or "Root/OtherInfo", laid over it)."""
    ax = 1 if align_right else 0
    sign = -1 if align_right else 1
    return ui(name, r, [image("Main/Bar", BAR, imageType="Sliced")], [
        ui("Avatar", rect((ax, 0.5), (sign * 40, 0), (76, 76)), [image(avatar)]),
        label("Caption", caption, 22, rect((ax, 1), (sign * 140, -18), (140, 30)), WHITE_SOFT,
              "MiddleRight" if align_right else "MiddleLeft"),
    ])


def buff_choice(name, x, sprite, caption):
    """A battle buff for a video, with its free twin on top (shown only during the tutorial)."""
    free = ui("Free", stretch(), [image("Main/Button", GREEN, raycast=True), {"type": "Button"}],
              [label("Text", "免费", 30, rect((0.5, 0), (0, 30), (180, 40))),
               ui("Icon", rect((0.5, 1), (0, -40), (72, 72)), [image(sprite)])], active=False)
    return ui(name, rect((0.5, 0), (x, 300), (200, 150)),
              [image("Main/Button", WHITE, raycast=True), {"type": "Button"}, {"type": "ADButton"}], [
        ui("Icon", rect((0.5, 1), (0, -44), (76, 76)), [image(sprite)]),
        # The caption has the button's width; the video badge sits in the top corner.
        label("Text", caption, 24, rect((0.5, 0), (0, 32), (184, 36)), BROWN),
        ui("Active", rect((0, 1), (32, -28), (44, 33)), [image("Main/Video")]),
        ui("UnActive", rect((0, 1), (32, -28), (44, 33)), [image("Main/VideoOff")], active=False),
        free,
    ])


def hidden(o):
    o["active"] = False
    return o


def result_card():
    # WinRoot and FailedRoot lie over the card, each the size of it.
    over_card = rect(size=(620, 700))
    win = ui("WinRoot", over_card, None, [
        ui("Burst", rect((0.5, 1), (0, -40), (300, 300)), [image("Battle/Rays", WHITE_RAYS)]),
        ui("Star", rect((0.5, 1), (0, -40), (200, 200)), [image("Battle/Win")]),
        label("Title", "胜利!", 64, rect((0.5, 1), (0, -210), (400, 80)), VICTORY_ORANGE),
        label("Reward", "奖励", 26, rect((0.5, 1), (0, -282), (300, 36)), INK),
        ui("RewardIcon", rect((0.5, 1), (-150, -340), (56, 56)), [image("Main/Weight")]),
        label("RewardNum", "0", 44, rect((0.5, 1), (-20, -340), (180, 56)), PINK_INK, "MiddleLeft"),
        ui("KeyIcon", rect((0.5, 1), (100, -340), (56, 56)), [image("Main/Key")]),
        label("RewardKeyNum", "1", 44, rect((0.5, 1), (180, -340), (90, 56)), AMBER, "MiddleLeft"),
        video_button("ADButton", rect((0.5, 0), (0, 190), (440, 110)), GREEN, "双倍领取", 36, children=[
            ui("NumIcon", rect((0.5, 1), (-120, 28), (40, 40)), [image("Main/Weight")]),
            label("Num", "0", 30, rect((0.5, 1), (-30, 28), (130, 40)), PINK_INK, "MiddleLeft"),
            ui("KeyIcon", rect((0.5, 1), (60, 28), (40, 40)), [image("Main/Key")]),
            label("KeyNum", "2", 30, rect((0.5, 1), (110, 28), (50, 40)), AMBER, "MiddleLeft"),
        ]),
    ])
    lose = ui("FailedRoot", over_card, None, [
        ui("Face", rect((0.5, 1), (0, -50), (180, 180)), [image("Battle/Lose")]),
        label("Title", "惜败", 64, rect((0.5, 1), (0, -210), (400, 80)), SLATE),
        label("Reward", "看视频仍可获得", 26, rect((0.5, 1), (0, -282), (360, 36)), INK),
        # The consolation reward is shown once, centred on the card: the weight icon above its
        # amount, so the pair stays centred whatever the amount's length. The video button's own
        # amount row stays hidden.
        ui("RewardIcon", rect((0.5, 1), (0, -346), (64, 64)), [image("Main/Weight")]),
        label("RewardNum", "0", 48, rect((0.5, 1), (0, -412), (400, 60)), PINK_INK),
        video_button("ADButton", rect((0.5, 0), (0, 190), (440, 110)), ORANGE, "领取安慰奖", 34,
                     children=[
                         ui("NumIcon", rect((0.5, 1), (-50, 28), (40, 40)), [image("Main/Weight")],
                            active=False),
                         hidden(label("Num", "0", 30, rect((0.5, 1), (40, 28), (130, 40)),
                                      PINK_INK, "MiddleLeft"))]),
    ], active=False)
    return ui("FinishRoot", stretch(), None, [
        dim(), card("Card", rect(size=(620, 700)), []), win, lose,
        button("Back", rect((0.5, 0.5), (0, -290), (240, 84)), STONE, "返回", 34),
    ], active=False)


def battle_panel():
    top = [
        weight_bar("MyBar", rect((0, 1), (180, -70), (320, 104)), "Battle/Me", "我的体重"),
        weight_bar("OtherBar", rect((1, 1), (-180, -70), (320, 104)), "Battle/Rival", "对手体重",
                   align_right=True),
        label("MyInfo", "0", 40, rect((0, 1), (250, -84), (160, 50)), GOLD, "MiddleLeft"),
        label("OtherInfo", "0", 40, rect((1, 1), (-250, -84), (160, 50)), RIVAL_PEACH,
              "MiddleRight"),
        ui("Image", rect((0.5, 1), (0, -150), (150, 150)), [image("Battle/Clock")], [
            label("Time", "25", 64, stretch(0, 10, 0, 0), RED),
            label("Unit", "秒", 22, rect((0.5, 0), (0, 24), (60, 30)), INK),
        ]),
    ]
    current = ui("CurrentItem", rect((0, 1), (140, -210), (256, 150)),
                 [image("Main/Card", CREAM, imageType="Sliced")], [
        label("Title", "正在吃", 20, rect((0.5, 1), (0, -18), (200, 26)), SOFT_BROWN),
        ui("Icons", rect((0, 1), (54, -76), (70, 70)), [image("Main/Coin", preserveAspect=True)]),
        label("Name", "", 28, rect((0, 1), (176, -62), (140, 34)), BROWN, "MiddleLeft"),
        ui("ValueIcon", rect((0, 1), (122, -98), (28, 28)), [image("Main/Weight")]),
        label("Value", "0", 26, rect((0, 1), (192, -98), (100, 30)), PINK_INK, "MiddleLeft"),
        ui("ProgressBack", rect((0.5, 0), (0, 20), (220, 18)),
           [image("Main/Bar", BAR_TRACK, imageType="Sliced")]),
        ui("Progress", rect((0.5, 0), (0, 20), (220, 18)),
           [image("Main/Bar", GOLD, imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
    ])
    lines = ui("BattleLine", stretch(), None, [
        marker("PlayerLine", PLAYER_LINE, "left"),
        marker("AILine", RIVAL_LINE, "right"),
    ])
    start = ui("AD", stretch(), None, [
        ui("Shade", rect((0, 0), size=(0, 560), pivot=(0.5, 0), anchor_max=(1, 0)),
           [image("Main/Dim", BAR_HALF)]),
        label("Title", "选择一个增益开始对决", 32, rect((0.5, 0), (0, 470), (600, 50)),
              over_world=True),
        buff_choice("Click", -220, "Main/BuffClick", "自动点击"),
        buff_choice("Double", 0, "Main/BuffDouble", "双倍体重"),
        buff_choice("Both", 220, "Main/BuffBoth", "双手开吃"),
        button("Start", rect((0.5, 0), (0, 120), (360, 110)), RED, "直接开始", 46),
    ])
    root = ui("Root", stretch(), None, [lines] + top + [current, start])
    return ui("BattlePanel", stretch(), [{"type": "BattlePanel"}], [root, result_card()])


# ----------------------------------------------------------------------------- challenge


def battle_tip_panel():
    root = card("Root", rect(size=(600, 760)), [
        ui("Background", rect((0.5, 1), (0, -190), (240, 240)), [image("Battle/Letter")]),
        ui("Ribbon", rect((0.5, 1), (0, -10), (420, 100)), [image("Battle/Ribbon")]),
        # On the ribbon, but a child of Root: the panel finds it as "Root/Title".
        label("Title", "挑战书", 48, rect((0.5, 1), (0, -5), (420, 90))),
        label("Info", "有人向你发起了吃播挑战，敢应战吗？", 30, rect((0.5, 0.5), (0, -40), (520, 90)), INK,
              horizontalOverflow="Wrap"),
        ui("Name", rect((0.5, 0.5), (30, 60), (300, 50)), [text("", 36, BROWN)], [
            ui("Country", rect((0, 0.5), (-40, 0), (66, 44)), [image("Flags/CN")])]),
        button("Fight", rect((0.5, 0), (-130, 70), (230, 100)), RED, None, children=[
            label("Text (1)", "应战", 44, stretch(0, 6, 0, 0))]),
        button("No", rect((0.5, 0), (130, 70), (230, 100)), STONE, "拒绝", 40),
        close_button(rect((1, 1), (-20, -20), (80, 80))),
    ])
    return ui("BattleTipPanel", stretch(), [{"type": "BattleTipPanel"}], [dim(), root])


# ----------------------------------------------------------------------------- skins

SHEET_H = 700  # the bottom sheet; the showcase fills the square above it
CELL = (170, 136)  # one skin of a grid


def skin_item(kind, index):
    """One skin of a grid: its coloured icon, the lock over it while locked (with the grey icon),
    the worn marker and its number."""
    sprite = {"Color": "Skins/Color%d", "Hat": "Skins/Hat%d", "Glass": "Skins/Glass%d"}[kind] % index
    grey = {"Color": "Skins/GreyColor%d", "Hat": "Skins/GreyHat%d",
            "Glass": "Skins/GreyGlass%d"}[kind] % index
    return ui("Item%d" % (index + 1), rect(size=CELL),
              [image("Battle/Slot", raycast=True), {"type": "Button"},
               {"type": "SkinItemCom", "skinType": kind}], [
        ui("Icon", rect((0.5, 1), (0, -42), (72, 72)), [image(sprite, preserveAspect=True)]),
        ui("Lock", stretch(), [image("Battle/Slot", LIGHT_SILVER)], [
            ui("Image", rect((0.5, 1), (0, -42), (72, 72)), [image(grey, preserveAspect=True)]),
            ui("Padlock", rect((1, 1), (-28, -28), (40, 40)), [image("Battle/Lock")]),
        ], active=False),
        ui("Select", stretch(-6, -6, -6, -6), [image("Battle/Frame", GREEN)], [
            ui("Check", rect((1, 1), (-16, -16), (44, 44)), [image("Battle/Check")]),
        ], active=False),
        # A long name takes two lines, clear of the cell's edges.
        label("Name", "No.%d" % (index + 1), 22, rect((0.5, 0), (0, 33), (146, 56)), BROWN,
              lineSpacing=0.75, horizontalOverflow="Wrap", verticalOverflow="Overflow"),
        label("Info", "", 20, rect((0.5, 0), (0, 2), (150, 20)), SOFT_BROWN),
    ])


def skin_grid(name, kind, active):
    # Three rows of cells between the tabs and the unlock buttons, clear of both.
    return ui(name, rect((0.5, 0), (0, 365), (570, 440), pivot=(0.5, 0.5)),
              [{"type": "GridLayoutGroup", "cellSize": list(CELL), "spacing": [30, 12],
                "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                "constraintCount": 3}],
              [skin_item(kind, i) for i in range(9)], active=active)


def skin_panel():
    tabs_y = SHEET_H - 60
    tabs = [
        # The indicator's places under the tabs are the panel's: hats -174, glasses 0, colours 162.
        button("Hat", rect((0.5, 0), (-174, tabs_y), (160, 72)), WHITE, "帽子", 32,
               sprite="Battle/Tab"),
        button("Glass", rect((0.5, 0), (0, tabs_y), (160, 72)), WHITE, "眼镜", 32, sprite="Battle/Tab"),
        button("Color", rect((0.5, 0), (162, tabs_y), (160, 72)), WHITE, "肤色", 32, sprite="Battle/Tab"),
        ui("Tip", rect((0.5, 0), (0, tabs_y - 48), (0, 16)), None, [
            ui("Show", rect((0.5, 0.5), (-174, 0), (120, 12)), [image("Battle/TabTip")])]),
    ]
    for t in tabs[:3]:
        # Captions are dark on the white tabs; the current tab is shown by the indicator and by
        # its disabled (greyed) state.
        t["children"][0]["components"][0]["color"] = BROWN
    open_btn = button("Open", rect((0.5, 0), (-140, 70), (300, 100)), ORANGE, "随机解锁", 34, children=[
        ui("KeyIcon", rect((0, 0.5), (46, -26), (40, 40)), [image("Main/Key")]),
        label("Money", "0/10", 26, rect((0, 0.5), (120, -26), (120, 36)), PALE_YELLOW, "MiddleLeft"),
    ])
    open_btn["children"][0]["rect"] = stretch(12, 34, 12, 0)
    ad = video_button("ADButton", rect((0.5, 0), (160, 70), (240, 100)), GREEN, "+5", 40, children=[
        ui("KeyIcon", rect((1, 0.5), (-40, 0), (44, 44)), [image("Main/Key")])])
    root = ui("Root", stretch(), None, [
        # The showcase: the panel makes it a square as high as the screen above the sheet.
        ui("RawImage", rect((0.5, 1), (0, 0), (580, 580), pivot=(0.5, 1)),
           [{"type": "RawImage", "texture": "ShowPerson", "raycastTarget": True},
            {"type": "RotatingTouch"}]),
        # The title sits in the top left corner, clear of the showcase figure's head and hat.
        ui("Title", rect((0, 1), (150, -70), (240, 72)), [image("Main/Bar", BAR, imageType="Sliced")]),
        label("Name", "皮肤", 40, rect((0, 1), (150, -70), (240, 72))),
        label("Drag", "左右拖动查看", 24, rect((0.5, 0), (0, SHEET_H + 30), (300, 36)), INK),
        close_button(rect((1, 1), (-56, -70), (80, 80))),
    ] + tabs + [
        skin_grid("HatList", "Hat", True),
        skin_grid("GlassList", "Glass", False),
        skin_grid("ColorList", "Color", False),
        open_btn, ad,
    ])
    sheet = ui("BackGround", rect((0, 0), size=(0, SHEET_H), pivot=(0.5, 0), anchor_max=(1, 0)),
               [image("Battle/Sheet", raycast=True)])
    backdrop = ui("Backdrop", stretch(), [image("Main/Dim", SHOW_BACKDROP, raycast=True)])
    return ui("SkinPanel", stretch(), [{"type": "SkinPanel"}], [backdrop, sheet, root])


def unlock_slot(i):
    return ui(str(i), rect(size=(90, 90)), [image("Battle/Slot")], [
        ui("Icon", stretch(8, 8, 8, 8), [image("Skins/Hat0", preserveAspect=True)]),
        ui("GreyIcon", stretch(8, 8, 8, 8), [image("Skins/GreyHat0", preserveAspect=True)]),
    ])


def unlock_skin_panel():
    # The strip's units: slots of 90 with 5 between them, so two slots are the 190 the panel
    # shifts the strip by when it recycles them. The scroll view is drawn 1.6 times larger.
    content = ui("Content", rect((0, 0.5), (0, 0), (950, 90), pivot=(0, 0.5)),
                 [{"type": "HorizontalLayoutGroup", "spacing": 5, "childAlignment": "MiddleLeft",
                   "childForceExpandWidth": False, "childForceExpandHeight": False}],
                 [unlock_slot(i) for i in range(10)])
    viewport = ui("Viewport", stretch(), [image("Main/Dim", CLEAR)], [content])
    scroll = ui("Scroll View", rect((0.5, 0.5), (0, 20), (450, 120)),
                [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                  "horizontal": False, "vertical": False, "movementType": "Unrestricted",
                  "inertia": False}], [viewport])
    scroll["rect"]["scale"] = [1.6, 1.6, 1]
    root = ui("Root", stretch(), None, [
        ui("Band", rect((0, 0.5), (0, 20), (0, 260), anchor_max=(1, 0.5)),
           [image("Main/Dim", BAR_STRONG)]),
        ui("Advanced", rect((0.5, 0.5), (0, 20), (340, 340)), [image("Battle/Rays", WHITE_SOFT)],
           active=False),
        scroll,
        ui("Frame", rect((0.5, 0.5), (0, 20), (164, 164)), [image("Battle/Frame")]),
        ui("Pointer", rect((0.5, 0.5), (0, 130), (56, 42), rot=(0, 0, 180)), [image("Battle/Pointer")]),
        ui("Ribbon", rect((0.5, 0.5), (0, 260), (440, 100)), [image("Battle/Ribbon")], [
            label("Title", "随机解锁", 46, stretch(0, 10, 0, 0))]),
        label("Info", "好运降临…", 30, rect((0.5, 0.5), (0, -170), (500, 44))),
    ])
    return ui("UnlockSkinPanel", stretch(), [{"type": "UnlockSkinPanel"}], [dim(), root])


def main():
    writer.write_json("sprites/Battle.json", {"sprites": SPRITES})
    writer.write_json("ui/BattleJoinPanel.json", battle_join_panel())
    writer.write_json("ui/BattlePanel.json", battle_panel())
    writer.write_json("ui/BattleTipPanel.json", battle_tip_panel())
    writer.write_json("ui/SkinPanel.json", skin_panel())
    writer.write_json("ui/UnlockSkinPanel.json", unlock_skin_panel())


if __name__ == "__main__":
    main()
