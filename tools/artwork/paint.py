"""Drawing helpers shared by the artwork generator: fonts, supersampled canvases, gradients, GIF/PNG output."""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

SS = 4  # every picture is drawn at four times its size and scaled down, which anti-aliases it

FONT_DIR = "/usr/share/fonts/opentype/noto"
FONT_FILES = {
    "serif": "NotoSerifCJK-Bold.ttc",
    "serif-regular": "NotoSerifCJK-Regular.ttc",
    "sans": "NotoSansCJK-Bold.ttc",
    "sans-regular": "NotoSansCJK-Regular.ttc",
}

_font_cache = {}
_face_index = {}


def _simplified_chinese_index(path):
    """Index of the Simplified Chinese face inside a CJK collection."""
    if path not in _face_index:
        chosen = None
        for i in range(12):
            try:
                name = ImageFont.truetype(path, 12, index=i).getname()[0]
            except OSError:
                break
            if name.endswith(" SC"):
                chosen = i
                break
        if chosen is None:
            sys.exit(f"artwork: {path} has no Simplified Chinese face")
        _face_index[path] = chosen
    return _face_index[path]


def font(kind, size):
    """A CJK font of the given kind ("serif", "sans", ...) at a pixel size (already supersampled)."""
    size = max(1, int(round(size)))
    key = (kind, size)
    if key not in _font_cache:
        path = os.path.join(FONT_DIR, FONT_FILES[kind])
        if not os.path.exists(path):
            sys.exit(f"artwork: the CJK font {path} is missing; install the Debian package fonts-noto-cjk")
        _font_cache[key] = ImageFont.truetype(path, size, index=_simplified_chinese_index(path))
    return _font_cache[key]


def check_fonts():
    for kind in FONT_FILES:
        font(kind, 10)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    """Blend two colours (RGB or RGBA tuples)."""
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


def shade(c, f):
    """Darken (f < 1) or lighten (f > 1) a colour."""
    if f <= 1:
        return tuple(int(round(v * f)) for v in c[:3]) + tuple(c[3:])
    return tuple(int(round(v + (255 - v) * (f - 1))) for v in c[:3]) + tuple(c[3:])


def rgba(c, a=None):
    """A colour as RGBA; a 4-tuple keeps its alpha unless a is given."""
    if a is None:
        a = c[3] if len(c) > 3 else 255
    return tuple(c[:3]) + (a,)


class Canvas:
    """An RGBA picture drawn at SS times its final size; coordinates are given in final pixels."""

    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS, direct=False):
        """With direct set, colours replace what lies beneath instead of blending (faster; for layers whose
        shapes do not overlap)."""
        self.w, self.h, self.ss, self.direct = w, h, ss, direct
        self.img = Image.new("RGBA", (int(round(w * ss)), int(round(h * ss))), bg)
        self.draw = ImageDraw.Draw(self.img)

    def s(self, v):
        return v * self.ss

    def box(self, b):
        x0, y0, x1, y1 = b
        return [x0 * self.ss, y0 * self.ss, x1 * self.ss - 1, y1 * self.ss - 1]

    def pts(self, points):
        return [(x * self.ss, y * self.ss) for x, y in points]

    def _do(self, colours, op):
        """Run a drawing operation; colours that are not opaque are blended over what lies beneath."""
        if not self.direct and any(c is not None and not isinstance(c, int) and len(c) == 4 and c[3] < 255 for c in colours):
            layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
            op(ImageDraw.Draw(layer))
            self.img.alpha_composite(layer)
        else:
            op(self.draw)

    def rect(self, b, fill=None, outline=None, width=0, radius=0):
        bb = self.box(b)
        wd = int(round(width * self.ss))
        if radius > 0:
            self._do((fill, outline), lambda d: d.rounded_rectangle(bb, radius=radius * self.ss, fill=fill,
                                                                     outline=outline, width=wd))
        else:
            self._do((fill, outline), lambda d: d.rectangle(bb, fill=fill, outline=outline, width=wd))

    def ellipse(self, b, fill=None, outline=None, width=0):
        bb = self.box(b)
        wd = int(round(width * self.ss))
        self._do((fill, outline), lambda d: d.ellipse(bb, fill=fill, outline=outline, width=wd))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill=fill, outline=outline, width=width)

    def polygon(self, points, fill=None, outline=None):
        pp = self.pts(points)
        self._do((fill, outline), lambda d: d.polygon(pp, fill=fill, outline=outline))

    def line(self, points, fill, width=1, joint="curve"):
        pp = self.pts(points)
        wd = max(1, int(round(width * self.ss)))
        self._do((fill,), lambda d: d.line(pp, fill=fill, width=wd, joint=joint))

    def arc(self, b, start, end, fill, width=1):
        bb = self.box(b)
        wd = max(1, int(round(width * self.ss)))
        self._do((fill,), lambda d: d.arc(bb, start, end, fill=fill, width=wd))

    def text(self, cx, cy, s, size, fill, kind="serif", stroke=0, stroke_fill=None, spacing=0.0):
        """Text centred on (cx, cy) by its inked box; spacing adds extra space between characters."""
        f = font(kind, size * self.ss)
        st = int(round(stroke * self.ss))
        if spacing:
            advances = [f.getlength(ch) for ch in s]
            total = sum(advances) + spacing * self.ss * (len(s) - 1)
            x = cx * self.ss - total / 2
            for ch, adv in zip(s, advances):
                self._text_at(x + adv / 2, cy * self.ss, ch, f, fill, st, stroke_fill)
                x += adv + spacing * self.ss
            return
        self._text_at(cx * self.ss, cy * self.ss, s, f, fill, st, stroke_fill)

    def _text_at(self, px, py, s, f, fill, st, stroke_fill):
        x0, y0, x1, y1 = self.draw.textbbox((0, 0), s, font=f, stroke_width=st)
        at = (px - (x0 + x1) / 2, py - (y0 + y1) / 2)
        self._do((fill, stroke_fill), lambda d: d.text(at, s, font=f, fill=fill, stroke_width=st,
                                                       stroke_fill=stroke_fill))

    def paste(self, layer, x=0, y=0):
        """Composite an RGBA layer of the same supersampling at final-pixel offset (x, y)."""
        self.img.alpha_composite(layer, (int(round(x * self.ss)), int(round(y * self.ss))))

    def layer(self):
        """A fresh transparent canvas of the same size, to draw on and composite back."""
        return Canvas(self.w, self.h, ss=self.ss)

    def over(self, other, mask=None):
        """Composite another full-size Canvas over this one, optionally through a mask image."""
        if mask is None:
            self.img.alpha_composite(other.img)
        else:
            top = other.img.copy()
            top.putalpha(mul_alpha(top.getchannel("A"), mask))
            self.img.alpha_composite(top)

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def text_size_to_fit(s, kind, max_w, max_h, ss=SS):
    """The largest font size (final pixels) at which s fits in max_w x max_h."""
    size = max_h
    img = Image.new("L", (4, 4))
    d = ImageDraw.Draw(img)
    while size > 4:
        f = font(kind, size * ss)
        x0, y0, x1, y1 = d.textbbox((0, 0), s, font=f)
        if (x1 - x0) <= max_w * ss and (y1 - y0) <= max_h * ss:
            return size
        size -= 0.5
    return size


def gradient(w, h, stops, vertical=True, ss=SS):
    """A supersampled RGBA image filled with a linear gradient through the (position, colour) stops."""
    W, H = int(round(w * ss)), int(round(h * ss))
    n = H if vertical else W
    line = Image.new("RGBA", (1, n) if vertical else (n, 1))
    px = line.load()
    for i in range(n):
        t = i / max(1, n - 1)
        for j in range(len(stops) - 1):
            (t0, c0), (t1, c1) = stops[j], stops[j + 1]
            if t <= t1 or j == len(stops) - 2:
                u = 0 if t1 == t0 else min(1, max(0, (t - t0) / (t1 - t0)))
                c = mix(rgba(c0), rgba(c1), u)
                break
        if vertical:
            px[0, i] = c
        else:
            px[i, 0] = c
    return line.resize((W, H), Image.BILINEAR)


def radial(w, h, inner, outer, cx=0.5, cy=0.5, radius=0.75, ss=SS):
    """A supersampled RGBA image with a radial gradient from inner (centre) to outer."""
    W, H = int(round(w * ss)), int(round(h * ss))
    small = Image.new("RGBA", (max(2, W // 8), max(2, H // 8)))
    px = small.load()
    sw, sh = small.size
    diag = math.hypot(sw, sh) / 2 * radius / 0.7071
    for y in range(sh):
        for x in range(sw):
            d = math.hypot(x - cx * sw, y - cy * sh) / diag
            t = min(1.0, d) ** 1.6
            px[x, y] = mix(rgba(inner), rgba(outer), t)
    return small.resize((W, H), Image.BICUBIC)


def mask_rounded(w, h, radius, ss=SS, inset=0):
    """An L mask of a rounded rectangle filling a w x h canvas (final pixels)."""
    m = Image.new("L", (int(round(w * ss)), int(round(h * ss))), 0)
    d = ImageDraw.Draw(m)
    d.rounded_rectangle([inset * ss, inset * ss, (w - inset) * ss - 1, (h - inset) * ss - 1],
                        radius=radius * ss, fill=255)
    return m


def mul_alpha(a, b):
    """The product of two L masks (an alpha channel cut by a shape)."""
    return ImageChops.multiply(a, b)


# ---------------------------------------------------------------------------------------------------------------
# output


def save_gif(img, path, matte=None):
    """Write an RGBA picture as a GIF. Pixels under half opacity become transparent when matte is given;
    partly transparent edges are blended with the matte colour (the ground the picture is shown on)."""
    img = img.convert("RGBA")
    alpha = img.getchannel("A")
    transparent = matte is not None and alpha.getextrema()[0] < 128
    ground = Image.new("RGB", img.size, tuple(matte[:3]) if matte is not None else (255, 255, 255))
    ground.paste(img.convert("RGB"), mask=alpha)
    pal = ground.quantize(colors=255 if transparent else 256, method=Image.Quantize.MEDIANCUT,
                          dither=Image.Dither.NONE)
    if transparent:
        palette = pal.getpalette()[:255 * 3]
        palette += [0] * (255 * 3 - len(palette))
        palette += list(matte[:3])
        pal.putpalette(palette)
        cut = alpha.point(lambda v: 255 if v < 128 else 0)
        pal.paste(255, mask=cut)
        pal.save(path, "GIF", transparency=255, optimize=False)
    else:
        pal.save(path, "GIF", optimize=False)


def save_png(img, path, colours=None):
    """Write a PNG; with colours set the picture is reduced to a palette of that many colours first."""
    if colours:
        rgba_img = img.convert("RGBA")
        if rgba_img.getchannel("A").getextrema()[0] < 255:
            q = rgba_img.quantize(colors=colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
        else:
            q = rgba_img.convert("RGB").quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                                                 dither=Image.Dither.FLOYDSTEINBERG)
        q.save(path, "PNG", optimize=True)
    else:
        img.save(path, "PNG", optimize=True)
