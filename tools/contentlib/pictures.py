"""Pictures: colour pictures cut from Debian's colour emoji font (fonts-noto-color-emoji, Apache
2.0; its pictures are PNG bitmaps in the font's CBDT table, read with python3-fonttools) and
pictures drawn here in the same soft style, packed into sprite atlas PNG files under
content/sprites/.

A sprite description shows a picture through its `picture` field: {"file": atlas file under
content/sprites/, "rect": [x, y, w, h] pixels of the atlas}. Frames, badges, glows and shadows
around it are the description's own shapes (see sprites.py); the window front end draws both at
the size they are shown at.
"""

import io
import os

from . import palette as P
from . import writer

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

_font = None


def _emoji_font():
    global _font
    if _font is None:
        from fontTools.ttLib import TTFont
        if not os.path.exists(EMOJI_FONT):
            raise SystemExit("content: %s is missing (Debian package fonts-noto-color-emoji; "
                             "scripts/install-deps installs it)" % EMOJI_FONT)
        _font = TTFont(EMOJI_FONT)
    return _font


def emoji(sequence):
    """The picture of an emoji: `sequence` is its text ("🍎", a flag's two regional letters, a
    sequence with U+FE0F), as an RGBA PIL image cropped to what it draws."""
    from PIL import Image
    font = _emoji_font()
    cps = [ord(c) for c in sequence if ord(c) != 0xFE0F]
    cmap = font.getBestCmap()
    name = cmap.get(cps[0], "") if len(cps) == 1 else _ligature(font, [cmap.get(c) for c in cps])
    strike = font["CBDT"].strikeData[0]
    if name not in strike:
        raise SystemExit("content: the emoji font has no picture for %r" % sequence)
    glyph = strike[name]
    img = Image.open(io.BytesIO(glyph.imageData)).convert("RGBA")
    box = img.getbbox()
    return img.crop(box) if box else img


def _ligature(font, glyphs):
    """The glyph the font's ligature substitutions make of a glyph sequence (flags, sequences)."""
    if None in glyphs:
        return ""
    for lookup in font["GSUB"].table.LookupList.Lookup:
        for sub in lookup.SubTable:
            for lig in getattr(sub, "ligatures", {}).get(glyphs[0], []):
                if lig.Component == glyphs[1:]:
                    return lig.LigGlyph
    return ""


def fit(img, size, margin=0):
    """`img` scaled to fit a size x size square (less `margin` on each side), centred."""
    from PIL import Image
    inner = size - 2 * margin
    k = min(inner / img.width, inner / img.height)
    w, h = max(1, round(img.width * k)), max(1, round(img.height * k))
    out = Image.new("RGBA", (size, size))
    out.alpha_composite(img.resize((w, h), Image.LANCZOS), ((size - w) // 2, (size - h) // 2))
    return out


class Atlas:
    """Square cells of `cell` pixels packed in rows into one PNG file (with a transparent gap of
    `gap` pixels between cells, so filtering never reads a neighbour)."""

    def __init__(self, file, cell=128, columns=12, gap=4):
        self.file, self.cell, self.columns, self.gap = file, cell, columns, gap
        self.cells = []
        self.names = {}

    def add(self, name, img):
        """Places `img` (fitted to a cell) and returns the picture field naming its cell."""
        if name in self.names:
            return self.picture(name)
        self.names[name] = len(self.cells)
        self.cells.append(fit(img, self.cell) if img.size != (self.cell, self.cell) else img)
        return self.picture(name)

    def picture(self, name):
        i = self.names[name]
        step = self.cell + self.gap
        x, y = (i % self.columns) * step + self.gap, (i // self.columns) * step + self.gap
        return {"file": self.file, "rect": [x, y, self.cell, self.cell]}

    def write(self):
        from PIL import Image
        step = self.cell + self.gap
        rows = (len(self.cells) + self.columns - 1) // self.columns
        sheet = Image.new("RGBA", (self.columns * step + self.gap, rows * step + self.gap))
        for name, i in self.names.items():
            r = self.picture(name)["rect"]
            sheet.paste(self.cells[i], (r[0], r[1]))
        # 256 colours (with their opacities) keep the file small; the pictures hardly change.
        buf = io.BytesIO()
        sheet.quantize(256, method=Image.FASTOCTREE).save(buf, "PNG", optimize=True)
        writer.write_bytes("sprites/" + self.file, buf.getvalue())


# ----------------------------------------------------------------------------- changing pictures


def hue_shift(img, target):
    """`img` with its coloured pixels turned to the hue of `target` ("#RRGGBB"); greys stay."""
    import colorsys
    from PIL import Image
    r, g, b = (int(target[i:i + 2], 16) / 255 for i in (1, 3, 5))
    hue = colorsys.rgb_to_hsv(r, g, b)[0]
    h, s, v = img.convert("RGB").convert("HSV").split()
    h = h.point(lambda _: round(hue * 255))
    out = Image.merge("HSV", (h, s, v)).convert("RGBA")
    out.putalpha(img.getchannel("A"))
    return out


def warm(img, amount=0.35):
    """`img` tinted golden brown (roasted)."""
    from PIL import Image
    tint = Image.new("RGBA", img.size, _rgb(P.ROAST))
    out = Image.blend(img, tint, amount)
    out.putalpha(img.getchannel("A"))
    return out


def pile(img, count=3, spread=0.28):
    """`count` copies of `img` stacked upwards, each a little smaller (a tower or a heap)."""
    from PIL import Image
    size = img.width
    canvas = Image.new("RGBA", (size * 2, size * 2))
    for k in range(count):
        scale = 1 - 0.12 * k
        part = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))),
                          Image.LANCZOS)
        x = (canvas.width - part.width) // 2
        y = canvas.height - part.height - round(k * size * spread)
        canvas.alpha_composite(part, (x, y))
    return canvas.crop(canvas.getbbox())


def fan(img, count=3):
    """`count` copies of `img` side by side, overlapping (a big serving)."""
    from PIL import Image
    w, h = img.size
    canvas = Image.new("RGBA", (round(w * (1 + 0.5 * (count - 1))), h))
    for k in range(count):
        canvas.alpha_composite(img, (round(k * w * 0.5), 0))
    return canvas


def badge_text(img, text, colour=P.RED, ink=P.WHITE):
    """`img` with a round badge holding `text` at its lower right (drawn in the game's bold font)."""
    from PIL import Image, ImageDraw, ImageFont
    size = 256
    base = fit(img, size)
    d = ImageDraw.Draw(base)
    r = 62
    cx, cy = size - r - 4, size - r - 4
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=_rgb(P.WHITE))
    d.ellipse((cx - r + 8, cy - r + 8, cx + r - 8, cy + r - 8), fill=_rgb(colour))
    font = ImageFont.truetype(BOLD_FONT, 64, index=BOLD_FONT_INDEX)
    d.text((cx, cy), text, font=font, fill=_rgb(ink), anchor="mm")
    return base


BOLD_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
BOLD_FONT_INDEX = 2  # Noto Sans CJK SC in the collection


def sign_coin(sign):
    """The coin: the emoji coin with its emblem covered by a gold face bearing `sign`."""
    from PIL import Image, ImageDraw, ImageFont
    coin = fit(emoji("\U0001FA99"), 256)
    d = ImageDraw.Draw(coin)
    c, r = 128, 76
    d.ellipse((c - r, c - r, c + r, c + r), fill=_rgb(P.COIN_FACE))
    font = ImageFont.truetype(BOLD_FONT, 128, index=BOLD_FONT_INDEX)
    d.text((c + 3, c + 5), sign, font=font, fill=_rgb(P.COIN_SIGN_SHADOW), anchor="mm")
    d.text((c, c), sign, font=font, fill=_rgb(P.COIN_SIGN), anchor="mm")
    return coin


# ----------------------------------------------------------------------------- drawn pictures
# Hats and glasses the emoji font does not have, drawn at four times the size and scaled down:
# soft shapes with a lighter top and a darker rim, like the emoji pictures.


def _rgb(colour, k=1.0):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if k >= 1:
        return tuple(round(c + (255 - c) * (k - 1)) for c in (r, g, b)) + (255,)
    return tuple(round(c * k) for c in (r, g, b)) + (255,)


class Painter:
    """Shapes painted with a vertical shade and a darker edge on a 512-pixel canvas."""

    def __init__(self, size=512):
        from PIL import Image
        self.size = size
        self.img = Image.new("RGBA", (size, size))

    def shape(self, draw_mask, colour, edge=10):
        from PIL import Image, ImageDraw, ImageFilter
        mask = Image.new("L", self.img.size)
        d = ImageDraw.Draw(mask)
        d.ink, d.fill = d.draw.draw_ink(255), True  # shapes are filled, whole
        draw_mask(d)
        # shade: lighter at the top of the shape, darker at the bottom
        box = mask.getbbox()
        if not box:
            return
        grad = Image.new("RGBA", self.img.size)
        gd = ImageDraw.Draw(grad)
        top, bottom = box[1], max(box[1] + 1, box[3])
        for y in range(top, bottom):
            t = (y - top) / (bottom - top)
            gd.line((0, y, self.size, y), fill=_rgb(colour, 1.25 - 0.45 * t))
        rim = mask.filter(ImageFilter.MaxFilter(edge * 2 + 1)) if edge else mask
        self.img.paste(_rgb(colour, 0.55), (0, 0), rim)
        self.img.paste(grad, (0, 0), mask)

    def result(self, size=128):
        box = self.img.getbbox()
        return fit(self.img.crop(box) if box else self.img, size, margin=4)
