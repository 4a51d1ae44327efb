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
    name = "u" + "_u".join("%04X" % c for c in cps)
    if len(cps) == 1:
        name = font.getBestCmap().get(cps[0], name)
    strike = font["CBDT"].strikeData[0]
    if name not in strike:
        raise SystemExit("content: the emoji font has no picture for %r (%s)" % (sequence, name))
    glyph = strike[name]
    img = Image.open(io.BytesIO(glyph.imageData)).convert("RGBA")
    box = img.getbbox()
    return img.crop(box) if box else img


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
        buf = io.BytesIO()
        sheet.save(buf, "PNG", optimize=True)
        writer.write_bytes("sprites/" + self.file, buf.getvalue())
