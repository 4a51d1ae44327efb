#!/usr/bin/python3
"""Writes the overlays' layouts and sprites that no other script builds: the ad notice
(content/ui/ADTipPanel.json), the consent panel (GDPRPanel.json), the tutorial overlay
(TutorialPanel.json) and the sprite sheets of the ads, the start-up screens, the tutorial and the
window showcase scene (content/sprites/Ads.json, Startup.json, Tutorial.json, WindowDemo.json).

Run from anywhere: tools/make_overlay_content.py. The output is deterministic; edit this script and
run it again rather than editing the generated files.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import icons as I, palette as P, writer  # noqa: E402


# -----------------------------------------------------------------------------
AD_TIP_PANEL_COMMENT = 'The ad notice: watch a video now, or close the notice for a key.'
AD_TIP_PANEL = {"name": "ADTipPanel", "layer": "UI",
 "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
 "components": [{"type": "ADTipPanel"}],
 "children": [
   {"name": "Mask", "layer": "UI",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "Image", "color": P.DIM}]},
   {"name": "Bg", "layer": "UI",
    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, 40], "size": [600, 560]},
    "components": [{"type": "Image", "sprite": "Ads/Panel"}],
    "children": [
      {"name": "Title", "layer": "UI",
       "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pos": [0, -80], "size": [-60, 80]},
       "components": [{"type": "Text", "text": "广告提示", "fontSize": 46, "fontStyle": "Bold",
                       "alignment": "MiddleCenter", "color": P.WHITE, "raycastTarget": False}]},
      {"name": "Icon", "layer": "UI",
       "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, 40],
                "size": [240, 96]},
       "components": [{"type": "Image", "sprite": "Ads/Video", "raycastTarget": False}]},
      {"name": "Message", "layer": "UI",
       "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pos": [0, -70], "size": [-80, 90]},
       "components": [{"type": "Text", "text": "即将播放一段广告，看完继续游戏", "fontSize": 30,
                       "alignment": "MiddleCenter", "color": P.AD_TEXT,
                       "raycastTarget": False}]}]},
   {"name": "Open", "layer": "UI",
    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, -160],
             "size": [280, 96]},
    "components": [{"type": "Image", "sprite": "Ads/Button"}, {"type": "Button"}],
    "children": [
      {"name": "Text", "layer": "UI",
       "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Text", "text": "观看", "fontSize": 38,
                       "alignment": "MiddleCenter", "color": P.WHITE,
                       "raycastTarget": False}]}]},
   {"name": "Close", "layer": "UI",
    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [270, 290],
             "size": [72, 72]},
    "components": [{"type": "Image", "sprite": "Ads/CloseX"}, {"type": "Button"}]}]}


# -----------------------------------------------------------------------------
GDPR_PANEL_COMMENT = 'The consent panel: the player agrees to the processing of personal data for ads, or reads the\nterms and the privacy policy first.'
GDPR_PANEL = {"name": "GDPRPanel", "layer": "UI",
 "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
 "components": [{"type": "GDPRPanel"}],
 "children": [
   {"name": "Mask", "layer": "UI",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "Image", "color": P.DIM}]},
   {"name": "Root", "layer": "UI",
    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, 0], "size": [640, 820]},
    "components": [{"type": "Image", "sprite": "Startup/Panel", "imageType": "Sliced"}],
    "children": [
      {"name": "Logo", "layer": "UI",
       "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pos": [0, -110], "size": [160, 160]},
       "components": [{"type": "Image", "sprite": "Startup/Badge", "raycastTarget": False}]},
      {"name": "Title", "layer": "UI",
       "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, -40], "size": [-60, 64]},
       "components": [{"type": "Text", "text": "个人信息保护提示", "fontSize": 44, "fontStyle": "Bold",
                       "alignment": "MiddleCenter", "color": P.INK, "raycastTarget": False}]},
      {"name": "Info", "layer": "UI",
       "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, 60], "size": [560, 380]},
       "components": [{"type": "Text", "fontSize": 28, "lineSpacing": 1.3, "alignment": "UpperLeft",
                       "color": P.STARTUP_TEXT, "raycastTarget": False,
                       "text": "为了向您展示广告并改进游戏体验，我们和我们的广告合作伙伴会处理您设备的广告标识等信息。\n您可以阅读《服务条款》和《隐私政策》了解我们如何使用和保护这些信息。点击“同意”即表示您同意上述处理。"}]},
      {"name": "Team", "layer": "UI",
       "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [-135, -175], "size": [250, 60]},
       "components": [{"type": "Image", "color": P.CLEAR}, {"type": "Button"}],
       "children": [
         {"name": "Label", "layer": "UI",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          "components": [{"type": "Text", "text": "《服务条款》", "fontSize": 32,
                          "alignment": "MiddleCenter", "color": P.LINK_BLUE, "raycastTarget": False}]}]},
      {"name": "Policy", "layer": "UI",
       "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [135, -175], "size": [250, 60]},
       "components": [{"type": "Image", "color": P.CLEAR}, {"type": "Button"}],
       "children": [
         {"name": "Label", "layer": "UI",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          "components": [{"type": "Text", "text": "《隐私政策》", "fontSize": 32,
                          "alignment": "MiddleCenter", "color": P.LINK_BLUE, "raycastTarget": False}]}]},
      {"name": "Accept", "layer": "UI",
       "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [0, 110], "size": [420, 104]},
       "components": [{"type": "Image", "sprite": "Startup/ButtonOrange", "imageType": "Sliced"},
                      {"type": "Button"}],
       "children": [
         {"name": "Label", "layer": "UI",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          "components": [{"type": "Text", "text": "同意", "fontSize": 40, "fontStyle": "Bold",
                          "alignment": "MiddleCenter", "color": P.WHITE, "raycastTarget": False}]}]}]}]}


# -----------------------------------------------------------------------------
TUTORIAL_PANEL_COMMENT = 'The tutorial overlay (TutorialPanel). The root draws nothing and takes no taps; each layer is\nshown by the step that needs it. Draw order, back to front: the blocker, the pointing layer\n(the focus overlay with its hole, then the hand), the drag hint, the banner, the info box.'
TUTORIAL_PANEL = {"name": "TutorialPanel", "layer": "UI",
 "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
 "components": [{"type": "TutorialPanel", "InfoRoot": "InfoBox"}],
 "children": [
   # Full-screen blocker for world targets and drag hints: invisible, it takes every tap (the
   # taps still reach the game as gestures, so the player eats by tapping).
   {"name": "Mask", "layer": "UI", "active": False,
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "Image", "color": P.CLEAR}]},

   {"name": "ClickRoot", "layer": "UI", "active": False,
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "children": [
      # The focus overlay: a full-screen catcher with the tap filter; its children dim the screen
      # around the hole that the panel keeps over the target, and ring it.
      {"name": "Focus", "layer": "UI",
       "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Image", "color": P.CLEAR}, {"type": "EventPermeate"}],
       "children": [
         {"name": "Top", "layer": "UI",
          "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "size": [0, 0]},
          "components": [{"type": "Image", "color": P.FOCUS_VEIL, "raycastTarget": False}]},
         {"name": "Bottom", "layer": "UI",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "size": [0, 0]},
          "components": [{"type": "Image", "color": P.FOCUS_VEIL, "raycastTarget": False}]},
         {"name": "Left", "layer": "UI", "active": False,
          "rect": {"pivot": [0, 0]},
          "components": [{"type": "Image", "color": P.FOCUS_VEIL, "raycastTarget": False}]},
         {"name": "Right", "layer": "UI", "active": False,
          "rect": {"pivot": [0, 0]},
          "components": [{"type": "Image", "color": P.FOCUS_VEIL, "raycastTarget": False}]},
         {"name": "Frame", "layer": "UI", "active": False,
          "rect": {"pivot": [0, 0]},
          "components": [{"type": "Image", "sprite": "Tutorial/FocusFrame",
                          "raycastTarget": False}]}]},
      # The pointing hand: the object sits on the pointed spot; its picture's pivot is the
      # fingertip, tilted so that the hand rests below and beside the spot (mirrored: the other
      # side).
      {"name": "Hand", "layer": "UI",
       "rect": {"size": [0, 0]},
       "children": [
         {"name": "Image", "layer": "UI",
          "rect": {"pivot": [0.3, 1], "pos": [4, -6], "size": [120, 150], "rot": [0, 0, 24]},
          "components": [{"type": "Image", "sprite": "Tutorial/Hand", "raycastTarget": False}]}]}]},

   # The drag hint: a hand that grows at the start object and glides to the end object, fading.
   {"name": "MoveRoot", "layer": "UI", "active": False,
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "children": [
      {"name": "MoveHand", "layer": "UI",
       "rect": {"size": [0, 0]},
       "children": [
         {"name": "Image", "layer": "UI",
          "rect": {"pivot": [0.3, 1], "pos": [4, -6], "size": [120, 150], "rot": [0, 0, 24]},
          "components": [{"type": "Image", "sprite": "Tutorial/Hand",
                          "raycastTarget": False}]}]}]},

   # The text banner slides in from the right edge (local x 0 is just off screen, -380 on it).
   {"name": "InfoRoot", "layer": "UI",
    "rect": {"anchorMin": [1, 0.74], "anchorMax": [1, 0.74], "size": [0, 0]},
    "children": [
      {"name": "Info", "layer": "UI", "active": False,
       "rect": {"pivot": [0, 0.5], "size": [360, 96]},
       "components": [{"type": "Image", "sprite": "Tutorial/Banner", "raycastTarget": False}],
       "children": [
         {"name": "Text", "layer": "UI",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [28, 8],
                   "offsetMax": [-20, -8]},
          "components": [{"type": "Text", "text": "", "fontSize": 28, "fontStyle": "Bold",
                          "alignment": "MiddleLeft", "color": P.BROWN,
                          "raycastTarget": False}]}]}]},

   # The info box: a dimmed background that takes the tap, and a card with the text.
   {"name": "InfoBox", "layer": "UI", "active": False,
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "children": [
      {"name": "BackGround", "layer": "UI",
       "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Image", "color": P.INFO_VEIL},
                      {"type": "Button", "transition": "None"}]},
      {"name": "Image", "layer": "UI",
       "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, 60],
                "size": [600, 320]},
       "components": [{"type": "Image", "sprite": "Tutorial/Card", "imageType": "Sliced",
                       "raycastTarget": False}],
       "children": [
         {"name": "Info", "layer": "UI",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [40, 70],
                   "offsetMax": [-40, -36]},
          "components": [{"type": "Text", "text": "", "fontSize": 32,
                          "alignment": "MiddleCenter", "color": P.BROWN,
                          "raycastTarget": False}]},
         {"name": "Tip", "layer": "UI",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pos": [0, 40], "size": [0, 36]},
          "components": [{"type": "Text", "text": "点击任意处继续", "fontSize": 24,
                          "alignment": "MiddleCenter", "color": P.SOFT_BROWN,
                          "raycastTarget": False}]}]}]}]}


# -----------------------------------------------------------------------------
ADS_COMMENT = ("Sprites of the ad buttons, the ad countdown and the desktop's stand-in ads: the\n"
               "rewarded and interstitial panel, the banner card and the toast's pill.")
ADS = {"sprites": {
  "Video": {"shape": "roundrect", "size": [240, 96], "radius": 40, "color": P.MARIGOLD, "outline": P.SHADE_FAINT, "glyph": "▶", "glyphColor": P.WHITE},
  "VideoOff": {"shape": "roundrect", "size": [240, 96], "radius": 40, "color": P.LIGHT_GREY, "outline": P.SHADE_FAINT, "glyph": "▶", "glyphColor": P.LIGHT_SILVER},
  "Badge": {"shape": "circle", "size": [48, 48], "color": P.TOMATO, "glyph": "AD", "glyphColor": P.WHITE},
  "TipBack": {"shape": "circle", "size": [120, 120], "color": P.VEIL},
  "TipRing": {"shape": "circle", "size": [120, 120], "color": P.CHEESE_YELLOW},
  "Panel": {"shape": "roundrect", "size": [600, 760], "radius": 36, "color": P.AD_PANEL, "outline": P.WHITE_EDGE},
  "CloseX": {"shape": "circle", "size": [72, 72], "color": P.CORAL_RED, "outline": P.SHADE_FAINT, "glyph": "×", "glyphColor": P.WHITE},
  "Button": {"shape": "roundrect", "size": [280, 96], "radius": 44, "color": P.AD_GREEN, "outline": P.SHADE_FAINT},
  "Banner": {"shape": "roundrect", "size": [64, 64], "radius": 14, "color": P.AD_BANNER, "bottomColor": P.AD_BANNER_BOTTOM, "outline": P.AD_BANNER_EDGE, "outlineWidth": 2},
  "Toast": {"shape": "pill", "size": [64, 64], "color": P.TOAST}
}}


# -----------------------------------------------------------------------------
STARTUP_COMMENT = "Pictures of the start-up screens and the compliance overlay: panels, buttons, input boxes and\nthe game's badge."
STARTUP = {"sprites": {
  "Panel": {"shape": "roundrect", "size": [160, 160], "radius": 36, "color": P.CREAM, "outline": P.CARD_EDGE, "shadow": P.SHADOW},
  "Card": {"shape": "roundrect", "size": [120, 120], "radius": 24, "color": P.WHITE, "outline": P.CARD_EDGE_LIGHT},
  "ButtonOrange": {"shape": "pill", "size": [240, 96], "color": P.ORANGE, "outline": P.ORANGE_DEEP, "shadow": P.SHADOW},
  "ButtonGreen": {"shape": "pill", "size": [240, 96], "color": P.GREEN, "outline": P.DARK_GREEN, "shadow": P.SHADOW},
  "ButtonGrey": {"shape": "pill", "size": [240, 96], "color": P.QUIET_BUTTON, "outline": P.QUIET_BUTTON_EDGE},
  "InputBox": {"shape": "roundrect", "size": [120, 88], "radius": 20, "color": P.WHITE, "outline": P.INPUT_EDGE},
  # The game's badge: a yummy face on an orange disc, the same in every language (the game's
  # name is a text beside it).
  "Badge": I.framed({"shape": "circle", "size": [256, 256], "color": P.TANGERINE, "outline": P.WHITE, "outlineWidth": 10, "shadow": P.SHADOW, "shadowOffset": 8, "gloss": 0.25}, "Me", 0.16),
  "AgeBadge": {"shape": "roundrect", "size": [96, 112], "radius": 16, "color": P.AGE_GREEN, "outline": P.AGE_GREEN_EDGE, "glyph": "12+", "glyphColor": P.WHITE},
  "BarBack": {"shape": "pill", "size": [200, 28], "color": P.SHADOW},
  "BarFill": {"shape": "pill", "size": [200, 28], "color": P.LOADING_FILL}
}}


# -----------------------------------------------------------------------------
TUTORIAL_COMMENT = 'Sprites of the tutorial overlay ("Tutorial/<Name>").'
TUTORIAL = {"sprites": {
  # A pointing hand: the index finger up (its tip at the top, 30% from the left), the fist and a
  # blue cuff below.
  "Hand": {"shape": "none", "size": [120, 150],
           "layers": [
             {"shape": "pill", "rect": [22, 2, 30, 84], "color": P.HAND_SKIN,
              "bottomColor": P.HAND_SKIN_SHADE, "outline": P.HAND_EDGE, "outlineWidth": 4},
             {"shape": "roundrect", "rect": [14, 58, 92, 72], "radius": 28, "color": P.HAND_SKIN,
              "bottomColor": P.HAND_SKIN_DEEP, "outline": P.HAND_EDGE, "outlineWidth": 4},
             {"shape": "pill", "rect": [50, 60, 26, 34], "color": P.HAND_SKIN,
              "outline": P.HAND_EDGE, "outlineWidth": 3},
             {"shape": "pill", "rect": [74, 64, 26, 32], "color": P.HAND_SKIN,
              "outline": P.HAND_EDGE, "outlineWidth": 3},
             {"shape": "roundrect", "rect": [24, 122, 72, 26], "radius": 8, "color": P.CUFF,
              "bottomColor": P.CUFF_SHADE, "outline": P.CUFF_EDGE, "outlineWidth": 3}]},
  # The ring around the focus hole.
  "FocusFrame": {"shape": "roundrect", "size": [96, 96], "radius": 22, "color": P.WHITE_CLEAR,
                 "outline": P.SUN_YELLOW, "outlineWidth": 6},
  # The text banner: a warm pill with a darker edge.
  "Banner": {"shape": "roundrect", "size": [360, 96], "radius": 40, "color": P.TIP_BANNER,
             "bottomColor": P.TIP_BANNER_BOTTOM, "outline": P.TIP_BANNER_EDGE, "outlineWidth": 4,
             "shadow": P.AMBER, "shadowOffset": 6},
  # The info box's card.
  "Card": {"shape": "roundrect", "size": [128, 128], "radius": 36, "color": P.TIP_CARD,
           "bottomColor": P.TIP_CARD_BOTTOM, "outline": P.TIP_CARD_EDGE, "outlineWidth": 4,
           "border": [40, 40, 40, 40]}
}}


# -----------------------------------------------------------------------------
WINDOW_DEMO_COMMENT = "Sprites of the window front end's showcase scene (WindowDemo): the look the procedural\nsprites give a phone screen."
WINDOW_DEMO = {"sprites": {
  "Bar": {"shape": "pill", "size": [260, 64], "color": P.DEMO_BAR, "outline": P.DEMO_BAR_EDGE, "outlineWidth": 3},
  "Panel": {"shape": "roundrect", "size": [200, 200], "radius": 36, "color": P.DEMO_PANEL, "bottomColor": P.DEMO_PANEL_BOTTOM, "shadow": P.DEMO_PANEL_SHADOW, "shadowOffset": 8},
  "ButtonOrange": {"shape": "roundrect", "size": [240, 100], "radius": 34, "color": P.TANGERINE, "bottomColor": P.DEMO_ORANGE_BOTTOM, "shadow": P.DEMO_ORANGE_SHADOW, "shadowOffset": 9, "gloss": 0.55},
  "ButtonGreen": {"shape": "roundrect", "size": [240, 100], "radius": 34, "color": P.DEMO_GREEN, "bottomColor": P.DEMO_GREEN_BOTTOM, "shadow": P.DEMO_GREEN_SHADOW, "shadowOffset": 9, "gloss": 0.55},
  "ButtonBlue": {"shape": "circle", "size": [120, 120], "color": P.DEMO_BLUE, "bottomColor": P.DEMO_BLUE_BOTTOM, "outline": P.WHITE, "outlineWidth": 5, "glyph": "双", "glyphColor": P.WHITE, "glyphOutline": P.DEMO_BLUE_INK, "glyphScale": 0.45},
  "Coin": {"shape": "circle", "size": [64, 64], "color": P.DEMO_YELLOW, "bottomColor": P.GOLD_DEEP, "outline": P.AMBER, "outlineWidth": 4, "glyph": "$", "glyphColor": P.DEMO_COIN_INK, "glyphOutline": P.AMBER, "glyphScale": 0.55},
  "Power": {"shape": "circle", "size": [64, 64], "color": P.DEMO_RED, "bottomColor": P.TOMATO, "outline": P.DEMO_RED_EDGE, "outlineWidth": 4, "glyph": "力", "glyphColor": P.WHITE, "glyphScale": 0.5},
  "Badge": {"shape": "circle", "size": [40, 40], "color": P.DEMO_BADGE, "outline": P.WHITE, "outlineWidth": 3, "glyph": "!", "glyphColor": P.WHITE, "glyphScale": 0.6},
  "Apple": {"shape": "none", "size": [96, 96], "layers": [
    {"shape": "circle", "rect": [14, 20, 68, 66], "color": P.DEMO_APPLE, "bottomColor": P.DEMO_APPLE_BOTTOM, "gloss": 0.6},
    {"shape": "roundrect", "rect": [45, 8, 6, 20], "radius": 3, "color": P.DARK_WOOD},
    {"shape": "circle", "rect": [50, 6, 26, 14], "color": P.DEMO_LEAF, "bottomColor": P.DEMO_LEAF_BOTTOM}]},
  "Donut": {"shape": "none", "size": [96, 96], "layers": [
    {"shape": "circle", "rect": [8, 12, 80, 76], "color": P.DEMO_DOUGH, "bottomColor": P.DEMO_DOUGH_BOTTOM},
    {"shape": "circle", "rect": [12, 12, 72, 62], "color": P.DEMO_ICING, "bottomColor": P.DEMO_ICING_BOTTOM, "gloss": 0.5},
    {"shape": "circle", "rect": [37, 32, 22, 20], "color": P.DEMO_PANEL_BOTTOM}]},
  "Lock": {"shape": "roundrect", "size": [96, 96], "radius": 24, "color": P.DEMO_LOCK, "bottomColor": P.DEMO_LOCK_BOTTOM, "glyph": "?", "glyphColor": P.WHITE},
  "Star": {"shape": "star", "size": [64, 64], "color": P.DEMO_YELLOW, "bottomColor": P.MARIGOLD, "outline": P.DEMO_STAR_EDGE, "outlineWidth": 3},
  "Heart": {"shape": "heart", "size": [64, 64], "color": P.DEMO_HEART, "bottomColor": P.DEMO_HEART_BOTTOM},
  "ProgressBack": {"shape": "pill", "size": [200, 36], "color": P.SHADE_FAINT},
  "ProgressFill": {"shape": "pill", "size": [200, 36], "color": P.DEMO_FILL, "bottomColor": P.DEMO_FILL_BOTTOM, "gloss": 0.6},
  "Ring": {"shape": "circle", "size": [120, 120], "color": P.DEMO_RING}
}}



def main():
    writer.write_json("ui/ADTipPanel.json", AD_TIP_PANEL, comment=AD_TIP_PANEL_COMMENT)
    writer.write_json("ui/GDPRPanel.json", GDPR_PANEL, comment=GDPR_PANEL_COMMENT)
    writer.write_json("ui/TutorialPanel.json", TUTORIAL_PANEL, comment=TUTORIAL_PANEL_COMMENT)
    writer.write_json("sprites/Ads.json", ADS, comment=ADS_COMMENT)
    writer.write_json("sprites/Startup.json", STARTUP, comment=STARTUP_COMMENT)
    writer.write_json("sprites/Tutorial.json", TUTORIAL, comment=TUTORIAL_COMMENT)
    writer.write_json("sprites/WindowDemo.json", WINDOW_DEMO, comment=WINDOW_DEMO_COMMENT)


if __name__ == "__main__":
    main()
