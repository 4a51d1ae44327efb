#!/usr/bin/python3
"""Writes the layouts of the main screen and the panels it opens first, and their sprites:
content/ui/MainPanel.json, content/ui/BuffPanel.json and content/sprites/Main.json; and the
colours the game's code draws with by role, content/config/Colors.json.

Run from anywhere: tools/make_ui_content.py. The output is deterministic; edit this script and run
it again rather than editing the generated files.

Layouts are phone-portrait with a 720x1280 reference. The top bar hangs from the top edge, the
bottom bar stands on the bottom edge and the buff column sits at the left edge, so taller screens
open space in the middle (where the character is) and wider ones at the sides. Element names and
child paths are the ones the panels look up; comments in the code below say which.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import layout, sprites, writer  # noqa: E402
from contentlib.layout import label, rect, stretch, text, ui  # noqa: E402
from contentlib.palette import (BAR, BAR_TRACK, BLUE, BRONZE_EDGE, BROWN, CREAM, DARK_GREEN,
                                GLOW_EDGE, GOLD, GREEN, GREY, INK, MARKER_WHITE, ORANGE, PINK,
                                PINK_INK, PURPLE, RECORD_GREY, RED, SOFT_BROWN, SWITCH_GREEN, TEAL,
                                TEXT_OUTLINE, VEIL, WHITE, WHITE_SOFT, alpha)


# ----------------------------------------------------------------------------- objects

image = layout.image


def ad_state(size=(56, 42), pos=(-6, -6)):
    """The children ADButton shows by the ad's readiness: a video badge, or a grey one."""
    r = rect((1, 1), pos, size, pivot=(1, 1))
    return [ui("Active", r, [image("Video")]), ui("UnActive", r, [image("VideoOff")], active=False)]


def red_point(with_count=False):
    children = [label("Text", "1", 24)] if with_count else None
    return ui("RedPoint", rect((1, 1), (-10, -10), (40, 40)), [image("Dot")], children,
              active=False)


def round_button(name, r, colour, caption, caption_size=28, children=None, active=True,
                 ad=False, comps=None, icon=None):
    """A large round action button: a tinted circle with its picture `icon` (a "Main/Icon..."
    sprite) above its caption, optionally a rewarded-ad button (ADButton with its Active /
    UnActive badges)."""
    side = r.get("size", [0])[0] or 100
    kids = []
    if icon:
        kids.append(ui("Icon", rect((0.5, 0.5), (0, side * 0.1), (side * 0.58, side * 0.58)),
                       [image(icon, preserveAspect=True)]))
    if caption and icon:
        kids.append(label("Text", caption, caption_size, rect((0.5, 0), (0, side * 0.2),
                                                              (side, caption_size + 8)),
                          over_world=True))
    elif caption:
        kids.append(label("Text", caption, caption_size, stretch(8, 8, 8, 8)))
    kids += children or []
    cs = [image("Round", colour, raycast=True), {"type": "Button"}]
    if ad:
        cs.append({"type": "ADButton"})
        kids += ad_state()
    cs += comps or []
    return ui(name, r, cs, kids, active)


# ----------------------------------------------------------------------------- main panel


def marker(name, colour, text_child, tag, tag_side, title_colour=WHITE_SOFT):
    """A height marker: a thin line across the screen with a labelled tag standing on it at one
    side. The panel moves the whole marker to the interface point over a world height.

    Every tag stands above its own line, so the only lines that cross a tag are those of markers
    above it; main_panel() lists the markers from the highest down, so those lines are drawn
    first and the tag covers them. The left tag (the best height) is a narrow two-row pill that
    sits right of the buff column and ends before the middle of the screen, where the
    character's head is at every size; the right tags keep clear of the head as well."""
    if tag_side == "left":
        # Its left edge at 144, right of the buff buttons (which end at 136); 136 wide, so it
        # ends at 280, short of the head (which starts at about 285 on every phone shape), and
        # still holds the widest height text ("999.99K kg").
        x, y, size = 212, 40, (136, 72)
        tag_kids = [label("Title", tag, 22, rect((0.5, 1), (0, -17), (110, 28)),
                          title_colour)]
        value = label(text_child, "", 25, rect((0, 0.5), (x, y - 13), (132, 36)),
                      over_world=True)
    else:
        x, y, size = -120, 28, (210, 48)
        tag_kids = [label("Title", tag, 22, rect((0, 0.5), (36, 0), (60, 40)),
                          title_colour)]
        value = label(text_child, "", 26, rect((1, 0.5), (x + 22, y), (140, 48)),
                      over_world=True)
    anchor = (0, 0.5) if tag_side == "left" else (1, 0.5)
    return ui(name, rect((0, 0.5), size=(0, 4), anchor_max=(1, 0.5)),
              [image("Line", colour, sliced=True)], [
                  ui("Tag", rect(anchor, (x, y), size), [image("Bar", colour, sliced=True)],
                     tag_kids),
                  value,
              ])


def top_bar():
    money = ui("Money", rect((0, 1), (60, -62), (270, 76), pivot=(0.15, 0.5)), [
        # The money bar has its own canvas: the food shop raises it above itself.
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera"},
        {"type": "GraphicRaycaster", "ignoreReversedGraphics": False},
        image("Bar", BAR, sliced=True),
    ], [
        ui("Icon", rect((0, 0.5), (40, 0), (70, 70)), [image("Coin")]),
        label("Num", "0", 36, stretch(84, 0, 18, 0), GOLD, "MiddleLeft"),
    ])
    power = ui("Power", rect((1, 1), (-155, -62), (270, 76)), [image("Bar", BAR, sliced=True)], [
        ui("Icon", rect((0, 0.5), (40, 0), (70, 70)), [image("Weight")]),
        label("Num", "0", 36, stretch(84, 0, 18, 0), WHITE, "MiddleLeft"),
    ])
    setting = ui("Setting", rect((1, 1), (-56, -150), (76, 76)),
                 [image("Setting", raycast=True), {"type": "Button"}])
    oppo = ui("oppo", rect((1, 1), (-140, -150), (76, 76)),
              [image("Round", PURPLE, raycast=True), {"type": "Button"}], active=False)
    ranking = ui("RankingList", rect((0, 1), (150, -152), (270, 70)),
                 [image("Card", CREAM, raycast=True, sliced=True), {"type": "Button"}], [
                     ui("Trophy", rect((0, 0.5), (38, 2), (50, 50)), [image("Trophy", preserveAspect=True)]),
                     # The texts start clear of the trophy.
                     label("Rank", "#999", 30, rect((0, 0.5), (128, 12), (110, 36)), BROWN,
                           "MiddleLeft"),
                     label("Score", "0", 22, rect((0, 0.5), (144, -16), (130, 28)), SOFT_BROWN,
                           "MiddleLeft"),
                     ui("Up", rect((1, 0.5), (-30, 0), (36, 36)), [image("ArrowUp")],
                        active=False),
                     ui("Down", rect((1, 0.5), (-30, 0), (36, 36), rot=(0, 0, 180)),
                        [image("ArrowDown")], active=False),
                 ])
    # Flying coins and keys are spawned here, in front of the bars and of the tutorial's overlay
    # (a canvas of their own, above the overlay's layer 98).
    icons = ui("Icons", stretch(), [{"type": "Canvas", "renderMode": "ScreenSpaceCamera",
                                     "overrideSorting": True, "sortingOrder": 99}])
    return ui("Top", rect((0, 1), size=(0, 260), pivot=(0.5, 1), anchor_max=(1, 1)), None,
              [money, power, setting, oppo, ranking, icons])


def buff_column():
    def buff(name, y, sprite, caption):
        return ui(name, rect((0.5, 0.5), (0, y), (116, 116)),
                  [image(sprite, raycast=True), {"type": "Button"}, {"type": "ADButton"}],
                  [label("Text", caption, 22, rect((0.5, 0), (0, -14), (140, 30)), WHITE,
                         "MiddleCenter", over_world=True)] + ad_state((48, 36), (4, 4)),
                  active=False)

    return ui("Buffs", rect((0, 0.5), (78, 60), (140, 460)), None, [
        # Spaced so that the last caption stays above the current item's card.
        buff("ClickBuff", 160, "BuffClick", "自动点击"),
        buff("DoubleBuff", 20, "BuffDouble", "双倍体重"),
        buff("BothBuff", -120, "BuffBoth", "双手开吃"),
    ])


def buff_times():
    def badge(name, y, sprite):
        return ui(name, rect((0, 1), (92, y), (150, 50)), [image("Bar", BAR, sliced=True)], [
            ui("Icon", rect((0, 0.5), (26, 0), (44, 44)), [image(sprite)]),
            label("Time", "00:45", 26, stretch(52, 0, 10, 0), WHITE, "MiddleLeft"),
        ], active=False)

    return ui("BuffTimes", rect((0, 1), size=(0, 0), anchor_max=(1, 1)), None, [
        badge("Click", -232, "BuffClick"),
        badge("Double", -288, "BuffDouble"),
        badge("Both", -344, "BuffBoth"),
    ])


def item_card(name, r, title, extra):
    """A food card: its picture, name and weight per bite (the panel fills "Icons", "Name" and
    "Value"), above a strip for the progress bar or the buy buttons."""
    return ui(name, r, [image("Card", CREAM, sliced=True)], [
        label("Title", title, 20, rect((0.5, 1), (0, -18), (200, 26)), SOFT_BROWN),
        ui("Icons", rect((0, 1), (54, -84), (76, 76)), [image("Coin", preserveAspect=True)]),
        label("Name", "", 28, rect((0, 1), (176, -66), (140, 34)), BROWN, "MiddleLeft"),
        ui("ValueIcon", rect((0, 1), (122, -106), (28, 28)), [image("Weight")]),
        label("Value", "0", 26, rect((0, 1), (192, -106), (100, 30)), PINK_INK, "MiddleLeft"),
    ] + extra)


def bottom_bar():
    current = item_card("CurrentItem", rect((0, 0), (140, 380), (256, 196)), "正在吃", [
        ui("ProgressBack", rect((0.5, 0), (0, 22), (220, 18)), [image("Bar", BAR_TRACK,
                                                                      sliced=True)]),
        ui("Progress", rect((0.5, 0), (0, 22), (220, 18)),
           [image("Bar", GOLD, imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
    ])
    buy = ui("Buy", rect((0.5, 0), (-34, 36), (170, 56)),
             [image("Button", DARK_GREEN, raycast=True, sliced=True), {"type": "Button",
                                                                        "transition": "None"}], [
                 # The visible face: greyed out while the price is out of reach. Taps go through
                 # it to "Buy".
                 ui("BuyShow", stretch(0, 4, 0, 0),
                    [image("Button", GREEN, sliced=True), {"type": "Button"}]),
                 ui("Coin", rect((0, 0.5), (26, 2), (38, 38)), [image("Coin")]),
                 label("Text", "0", 28, stretch(46, 4, 10, 0)),
             ])
    unlock_ad = ui("ADButton", rect((1, 0), (-40, 36), (66, 56)),
                   [image("Button", PURPLE, raycast=True, sliced=True), {"type": "Button"},
                    {"type": "ADButton"}],
                   [label("Text", "免费", 22, stretch())] + ad_state((36, 28), (10, 12)),
                   active=False)
    nxt = item_card("NextItem", rect((1, 0), (-140, 380), (256, 196)), "下一个", [buy, unlock_ad])

    multiple = ui("Multiple", rect((0.5, 0), (0, 350), (136, 136)),
                  [image("Round", PURPLE, raycast=True), {"type": "Button"},
                   {"type": "ADButton"}], [
                      ui("Base", stretch(-8, -8, -8, -8), None, [
                          ui("Progress", stretch(), [image("Ring", GOLD, imageType="Filled",
                                                           fillMethod="Radial360", fillOrigin=2,
                                                           fillAmount=1)]),
                      ]),
                      label("Num", "x2", 44, rect((0.5, 0.5), (0, 10), (120, 56)), GOLD),
                      label("Caption", "多倍卖", 22, rect((0.5, 0.5), (0, -32), (120, 28)),
                            over_world=True),
                  ] + ad_state((48, 36), (4, 4)), active=False)

    sell = round_button("Sell", rect((0.5, 0), (0, 120), (186, 186)), ORANGE, "", children=[
        ui("Coin", rect((0.5, 0.5), (0, 24), (84, 84)), [image("Coin")]),
        label("Text", "卖出", 40, rect((0.5, 0.5), (0, -40), (160, 50)), over_world=True),
    ])
    # The skin button's point is a RedPoint of kind ColorSkin: it shows itself while the keys buy
    # a new body colour (it starts active so that its first check runs).
    skin_point = ui("RedPoint", rect((1, 1), (-10, -10), (40, 40)),
                    [image("Dot"), {"type": "RedPoint", "PointType": "ColorSkin"}])
    skin = round_button("SkinBtn", rect((0, 0), (76, 104), (124, 124)), BLUE, "皮肤", 24,
                        icon="IconSkin", children=[skin_point])
    high = round_button("HighBtn", rect((0, 0), (206, 104), (124, 124)), TEAL, "升级", 24,
                        icon="IconUpgrade", children=[red_point(with_count=True)])
    shop = round_button("NewItem", rect((1, 0), (-206, 104), (124, 124)), GOLD, "食物", 24,
                        icon="IconFood", children=[red_point()])
    battle = round_button("Battle", rect((1, 0), (-76, 104), (124, 124)), RED, "对战", 24,
                          icon="IconBattle")
    # The home button's action is bound here: its SceneSwitch hides this panel (the world's
    # controller shows it again on the way back) and loads the home scene.
    home = round_button("HomeBtn", rect((1, 0), (-62, 560), (100, 100)), PINK, "家", 22,
                        icon="IconHome", children=[red_point()], comps=[{"type": "SceneSwitch", "hide": "/MainPanel"}])
    home["components"][1]["onClick"] = [{"target": ".", "message": "LoadScene",
                                         "argument": "Home"}]
    tiktok = ui("Tiktok", rect((1, 0), (-62, 680), (100, 100)), None, [
        ui("AddTable", stretch(), [image("Round", BLUE, raycast=True), {"type": "Button"}], [
            ui("Unlock", stretch(), None, [
                ui("Money", rect((0.5, 0), (0, -18), (100, 30)), None, [
                    label("Num", "", 22, stretch(), GOLD)])])], active=False),
        round_button("Record", stretch(), RECORD_GREY, "录屏", 22, icon="IconRecord"),
    ])
    hand = ui("Hand", rect((0.5, 0), (70, 60), (96, 96)), [image("Hand")], active=False)
    return ui("Buttom", rect((0, 0), size=(0, 480), pivot=(0.5, 0), anchor_max=(1, 0)), None,
              [current, nxt, multiple, sell, skin, high, shop, battle, home, tiktok, hand])


def main_panel():
    # From the highest marker down (the task's height is above the best, the best at or above
    # the current), so that each tag is drawn over the lines that cross it.
    line = ui("Line", stretch(), None, [
        marker("HightTaskLine", GREEN, "RewardNum", "目标", "right"),
        marker("MaxHightLine", GOLD, "Text", "最高", "left"),
        # The white tag's title is inked: a light one would not show on it.
        marker("HightLine", MARKER_WHITE, "Text", "当前", "right", SOFT_BROWN),
    ])
    # The key of the task marker sits beside its reward.
    task = line["children"][0]
    task["children"].append(ui("Key", rect((1, 0.5), (-36, 28), (40, 40)), [image("Key")]))
    return ui("MainPanel", stretch(), [{"type": "MainPanel"}],
              [line, top_bar(), buff_column(), buff_times(), bottom_bar()])


# ----------------------------------------------------------------------------- buff panel


def buff_panel():
    pictures = [ui(n, rect(size=(220, 220)), [image(s)], active=False)
                for n, s in (("Click", "BuffClick"), ("Double", "BuffDouble"),
                             ("Both", "BuffBoth"))]
    root = ui("Root", rect(size=(580, 720)), [image("Panel", raycast=True, sliced=True)], [
        label("Title", "", 48, rect((0.5, 1), (0, -72), (480, 64)), BROWN),
        ui("Background", rect((0.5, 1), (0, -250), (240, 240)), None, pictures),
        label("Info", "", 28, rect((0.5, 0.5), (0, -80), (530, 140)), INK,
              horizontalOverflow="Wrap", lineSpacing=1.2),
        ui("AD", rect((0.5, 0), (0, 96), (340, 104)),
           [image("Button", GREEN, raycast=True, sliced=True), {"type": "Button"},
            {"type": "ADButton"}],
           [label("Text", "免费领取", 40, stretch(40, 0, 0, 0))] +
           [ui("Active", rect((0, 0.5), (54, 0), (64, 48)), [image("Video")]),
            ui("UnActive", rect((0, 0.5), (54, 0), (64, 48)), [image("VideoOff")],
               active=False)]),
        ui("Close", rect((1, 1), (-20, -20), (80, 80)), [image("Close", raycast=True),
                                                         {"type": "Button"}]),
    ])
    dim = ui("Mask", stretch(), [image("Dim", VEIL, raycast=True)])
    return ui("BuffPanel", stretch(), [{"type": "BuffPanel"}], [dim, root])


# ----------------------------------------------------------------------------- colours by role

# What the game's code draws itself (ui/GameColors.h looks these up by name): the settings'
# switches, the stand-in banner's texts, the weight tips' outline, the race's "GO!" and weight
# bar, the stars of a purchase burst and the glow behind an unlocked skin.
COLOURS = {
    "Setting.SwitchOn": SWITCH_GREEN,
    "Setting.SwitchOff": GREY,
    "Banner.Text": INK,
    "Banner.Corner": SOFT_BROWN,
    "WeightTip.Outline": TEXT_OUTLINE,
    "Battle.GoText": GOLD,
    "Battle.GoOutline": BRONZE_EDGE,
    "Battle.BarTrack": WHITE,
    "Battle.BarPlayer": BLUE,
    "Battle.BarRival": ORANGE,
    "Burst.Stars": [GOLD, ORANGE, PINK, BLUE, GREEN],
    "UnlockSkin.Glow": alpha(GLOW_EDGE, 0.55),
}


def main():
    writer.write_json("sprites/Main.json", {"sprites": sprites.MAIN})
    writer.write_json("config/Colors.json", COLOURS,
                      comment="The colours the game's code draws with, by role.")
    writer.write_json("ui/MainPanel.json", main_panel())
    writer.write_json("ui/BuffPanel.json", buff_panel())


if __name__ == "__main__":
    main()
