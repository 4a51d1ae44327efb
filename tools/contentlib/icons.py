"""Icons: every picture of the game's interface, cut from the colour emoji font or drawn (see
pictures.py), packed into the one sprite atlas content/sprites/Atlas/Pictures.png in a fixed
order, and the sprite descriptions that show them (the frames, badges and shadows around a
picture are the description's own shapes). tools/make_sprite_content.py writes the atlas."""

from . import palette as P
from . import pictures as pic

ATLAS = pic.Atlas("Atlas/Pictures.png")

# Food item name -> its picture: an emoji, optionally changed (see contentlib.pictures).
FOOD = [
    ("Apple", "🍎"), ("Banana", "🍌"), ("Cookie", "🍪"), ("Donut", "🍩"), ("Corn", "🌽"),
    ("Bun", "🍞"), ("Dumpling", "🥟"), ("Croissant", "🥐"), ("Popsicle", "🍧"),
    ("Mooncake", "🥮"), ("Sushi", "🍣"), ("Taco", "🌮"), ("HotDog", "🌭"), ("Sandwich", "🥪"),
    ("Fries", "🍟"), ("Burger", "🍔"), ("Pancake", "🥞"), ("Waffle", "🧇"), ("Ramen", "🍜"),
    ("FriedRice", "🍛"), ("Skewer", "🍡"), ("Pizza", "🍕"), ("FriedChicken", "🍗"),
    ("Steak", "🥩"), ("Sausage", "🥓"), ("Cheese", "🧀"), ("Pineapple", "🍍"),
    ("Watermelon", "🍉"), ("Durian", "🍈"), ("Pudding", "🍮"), ("IceCream", "🍦"),
    ("Zongzi", "🫔"), ("Crab", "🦀"), ("Lobster", "🦞"), ("Salmon", ("hue", "🐟", P.SALMON_PINK)),
    ("Hotpot", "🍲"), ("RoastDuck", ("warm", "🦆")), ("Cake", "🍰"), ("Ham", "🍖"),
    ("RoastChicken", ("warm", "🐔")), ("PorkKnuckle", ("warm", "🍖")), ("Pumpkin", "🎃"),
    ("LambLeg", "🥙"), ("Turkey", "🦃"), ("Tuna", "🐟"), ("GiantPizza", ("fan", "🍕")),
    ("BurgerTower", ("pile", "🍔")), ("WeddingCake", "🎂"), ("RoastPiglet", ("warm", "🐖")),
    ("RoastLamb", ("warm", "🐑")), ("Feast", "🍱"),
]


def picture(recipe):
    """The PIL picture of a recipe: an emoji, or (change, emoji, ...)."""
    if isinstance(recipe, str):
        return pic.emoji(recipe)
    kind, e = recipe[0], pic.emoji(recipe[1])
    if kind == "hue":
        return pic.hue_shift(e, recipe[2])
    if kind == "warm":
        return pic.warm(e)
    if kind == "fan":
        return pic.fan(e)
    if kind == "pile":
        return pic.pile(e)
    raise ValueError(kind)


def icon(name, img, size=128, **extra):
    """A sprite showing the atlas picture `name` (added from `img`)."""
    d = {"shape": "none", "size": [size, size], "picture": ATLAS.add(name, img)}
    d.update(extra)
    return d


def _food_icons():
    return {name: icon("Food/" + name, picture(recipe)) for name, recipe in FOOD}


# ----------------------------------------------------------------------------- skins


def draw_hat(i, c):
    """Hat i of the skins (the 3D hats' shapes and colours)."""
    p = pic.Painter()
    if i == 1:  # chef's hat
        p.shape(lambda d: (d.ellipse((120, 60, 280, 220)), d.ellipse((230, 40, 400, 210)),
                           d.ellipse((170, 20, 330, 180)), d.rectangle((150, 150, 360, 380))),
                P.CHEF_WHITE)
        p.shape(lambda d: d.rounded_rectangle((140, 360, 372, 440), 24), c)
    elif i == 3:  # beanie
        p.shape(lambda d: d.pieslice((90, 120, 422, 520), 180, 360), c)
        p.shape(lambda d: d.rounded_rectangle((80, 300, 432, 390), 40), P.WHITE)
        p.shape(lambda d: d.ellipse((216, 60, 296, 140)), P.WHITE)
    elif i == 4:  # flower crown
        p.shape(lambda d: d.ellipse((70, 220, 442, 400)), P.LEAF_GREEN, edge=8)
        p.img.paste((0, 0, 0, 0), (0, 0, 512, 512), _ring_hole())
        for k, (x, y) in enumerate([(90, 290), (170, 240), (256, 225), (342, 240), (422, 290),
                                    (340, 360), (172, 360)]):
            p.shape(lambda d, x=x, y=y: d.ellipse((x - 46, y - 46, x + 46, y + 46)),
                    c if k % 2 else P.WHITE, edge=8)
            p.shape(lambda d, x=x, y=y: d.ellipse((x - 16, y - 16, x + 16, y + 16)), P.SUN_YELLOW,
                    edge=4)
    elif i == 5:  # party cone
        p.shape(lambda d: d.polygon([(256, 40), (400, 440), (112, 440)]), c)
        for k in range(3):
            y = 180 + k * 90
            half = (y - 40) * 144 / 400
            p.shape(lambda d, y=y, half=half: d.polygon(
                [(256 - half, y), (256 + half, y), (256 + half + 14, y + 34),
                 (256 - half - 14, y + 34)]), P.WHITE, edge=0)
        p.shape(lambda d: d.ellipse((216, 10, 296, 90)), P.WHITE)
    elif i == 6:  # beret
        p.shape(lambda d: d.ellipse((60, 170, 452, 400)), c)
        p.shape(lambda d: d.rounded_rectangle((236, 120, 276, 200), 14), c)
    else:  # cowboy hat
        p.shape(lambda d: d.ellipse((30, 300, 482, 430)), c)
        p.shape(lambda d: d.rounded_rectangle((140, 120, 372, 380), 70), c)
        p.shape(lambda d: d.rectangle((142, 300, 370, 340)), P.HAT_BAND, edge=0)
    return p.result()


def _ring_hole():
    from PIL import Image, ImageDraw
    m = Image.new("L", (512, 512))
    ImageDraw.Draw(m).ellipse((120, 262, 392, 358), fill=255)
    return m


def draw_glasses(i, c):
    """Glasses i of the skins (the 3D glasses' shapes and colours)."""
    p = pic.Painter()
    clear = i in (0, 1, 3, 8)

    def pair(draw):
        return lambda d: (draw(d, 150), draw(d, 362))

    if i in (0, 3, 8):
        shape = pair(lambda d, x: d.ellipse((x - 100, 160, x + 100, 360)))
        inner = pair(lambda d, x: d.ellipse((x - 76, 184, x + 76, 336)))
    elif i in (1, 6):
        shape = pair(lambda d, x: d.rounded_rectangle((x - 104, 180, x + 104, 340), 24))
        inner = pair(lambda d, x: d.rounded_rectangle((x - 80, 204, x + 80, 316), 14))
    elif i == 2:
        shape = pair(lambda d, x: d.ellipse((x - 110, 190, x + 110, 330)))
        inner = None
    elif i == 4:
        shape = pair(lambda d, x: d.polygon([(x - 104, 190), (x + 104, 190), (x, 340)]))
        inner = None
    elif i == 5:
        def pent(d, x):
            import math
            d.polygon([(x + 100 * math.sin(k * 1.2566), 262 - 100 * math.cos(k * 1.2566))
                       for k in range(5)])
        shape, inner = pair(pent), None
    else:
        shape, inner = pair(lambda d, x: d.ellipse((x - 100, 160, x + 100, 360))), None
    p.shape(lambda d: d.rounded_rectangle((220, 230, 292, 262), 12), c, edge=6)
    p.shape(shape, c)
    if clear and inner:
        p.shape(inner, P.LENS, edge=0)
    return p.result()


def _skins():
    out = {}
    hats = {0: "🎩", 2: ("hue", "🧢", P.HAT_COLOURS[2]), 7: "👑"}
    for i in range(9):
        c = P.HAT_COLOURS[i]
        img = picture(hats[i]) if i in hats else draw_hat(i, c)
        out["Hat%d" % i] = icon("Hat/%d" % i, img)
        out["GreyHat%d" % i] = icon("Hat/%d" % i, img, silhouette=P.LOCKED_SILHOUETTE)
        img = draw_glasses(i, P.GLASS_COLOURS[i])
        out["Glass%d" % i] = icon("Glass/%d" % i, img)
        out["GreyGlass%d" % i] = icon("Glass/%d" % i, img, silhouette=P.LOCKED_SILHOUETTE)
        out["Color%d" % i] = {"shape": "circle", "color": P.BODY_COLOURS[i], "outline": P.SHADE_FAINT,
                              "size": [128, 128], "gloss": 0.4}
        out["GreyColor%d" % i] = {"shape": "circle", "color": P.LOCKED_SWATCH, "outline": P.SHADE_FAINT,
                                  "size": [128, 128]}
    return out


# ----------------------------------------------------------------------------- flags

# In the order of the battle identities' CountryIndex.
COUNTRIES = ["CN", "US", "JP", "KR", "GB", "FR", "DE", "IT", "BR", "TH"]


def _flags():
    out = {}
    for code in COUNTRIES:
        letters = "".join(chr(0x1F1E6 + ord(ch) - ord("A")) for ch in code)
        out[code] = {"shape": "none", "size": [96, 64],
                     "picture": ATLAS.add("Flag/" + code, pic.emoji(letters))}
    return out



# ----------------------------------------------------------------------------- symbols

# The currency sign of the coin (the same sign the amounts are written with: "$ 120").
CURRENCY = "$"

# Symbol name -> picture, for buttons, badges and panels.
SYMBOLS = [
    ("Coin", ("coin",)), ("Key", "🔑"), ("Weight", "⚖"), ("Trophy", "🏆"), ("Setting", "⚙"),
    ("Skin", "👕"), ("Upgrade", "⬆"), ("Sell", "💰"), ("Food", "🍽"), ("Home", "🏠"),
    ("Record", "🎥"), ("Battle", "⚔"), ("Tap", "👆"), ("Double", ("x2", "⚖")), ("Hands", "🙌"),
    ("Me", "😋"), ("Rival", "😤"), ("Unknown", "❓"), ("Vs", "🆚"), ("Sad", "😢"),
    ("Timer", "⏱"), ("Gold", "🥇"), ("Silver", "🥈"), ("Bronze", "🥉"), ("Moon", "🌙"),
    ("Lock", "🔒"), ("Music", "🎵"), ("Vibration", "📳"), ("Speed", "⚡"), ("Power", "💪"),
    ("Share", "🎬"), ("Scroll", "📜"), ("Sparkles", "✨"),
]


def _symbol(recipe):
    if isinstance(recipe, tuple) and recipe[0] == "coin":
        return pic.sign_coin(CURRENCY)
    if isinstance(recipe, tuple) and recipe[0] == "x2":
        return pic.badge_text(pic.emoji(recipe[1]), "x2")
    return picture(recipe)


_cache = None


def _all():
    """Every picture, added to the atlas in one fixed order (so that every script that names a
    picture names the same cell), and the sheets built from them."""
    global _cache
    if _cache is None:
        food = _food_icons()
        skins = _skins()
        flags = _flags()
        for name, recipe in SYMBOLS:
            ATLAS.add("Symbol/" + name, _symbol(recipe))
        _cache = {"food": food, "skins": skins, "flags": flags}
    return _cache


def food_icons():
    return _all()["food"]


def skins():
    return _all()["skins"]


def flags():
    return _all()["flags"]


def symbol(name):
    """The picture field of the symbol `name`."""
    _all()
    return ATLAS.picture("Symbol/" + name)


def symbol_icon(name, size=128, **extra):
    """A sprite that is the symbol's picture alone."""
    d = {"shape": "none", "size": [size, size], "picture": symbol(name)}
    d.update(extra)
    return d


def framed(base, name, inset=0.18):
    """The description `base` (a shape) with the symbol's picture laid over it, inset by a
    fraction of its size on every side."""
    w, h = base["size"]
    m = round(min(w, h) * inset)
    d = dict(base)
    d["layers"] = [{"rect": [m, m, w - 2 * m, h - 2 * m - base.get("shadowOffset", 0) *
                             ("shadow" in base)], "shape": "none", "picture": symbol(name)}]
    return d


def world_icons():
    """The world's interface sprites that are pictures ("UI/..."): the flying coins and keys,
    the weight tips and the arrows."""
    return {"Coin": symbol_icon("Coin", 64), "Key": symbol_icon("Key", 64),
            "Weight": symbol_icon("Weight", 64), "Arrow": symbol_icon("Upgrade", 64),
            "Trophy": symbol_icon("Trophy", 64)}
