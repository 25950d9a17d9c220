"""The GIF pictures other than tiles: tool, claim and dialog buttons, dice, claim words, portraits, compass,
logo, level signs and speech bubbles."""

import math
import random

from PIL import Image, ImageDraw, ImageFilter

from paint import Canvas, gradient, mask_rounded, mix, mul_alpha, radial, rgba, shade, text_size_to_fit

def _fill_rounded(c, box, stops, radius, vertical=True):
    x0, y0, x1, y1 = box
    g = gradient(x1 - x0, y1 - y0, stops, vertical=vertical, ss=c.ss)
    g.putalpha(mul_alpha(g.getchannel("A"), mask_rounded(x1 - x0, y1 - y0, radius, ss=c.ss)))
    c.img.alpha_composite(g, (int(round(x0 * c.ss)), int(round(y0 * c.ss))))


# ---------------------------------------------------------------------------------------------------------------
# buttons

GREEN_BUTTON = [(0, (150, 222, 120)), (0.48, (62, 160, 60)), (0.52, (40, 136, 44)), (1, (24, 96, 32))]
RED_BUTTON = [(0, (255, 160, 130)), (0.48, (222, 66, 48)), (0.52, (196, 40, 28)), (1, (130, 18, 12))]


def tool_button(w, h, caption, hover):
    """A glossy tool button: green normally, red while the mouse is over it."""
    c = Canvas(w, h)
    r = h * 0.28
    edge = (16, 64, 20, 255) if not hover else (110, 14, 8, 255)
    c.rect((0, 0, w, h), fill=edge, radius=r)
    _fill_rounded(c, (1, 1, w - 1, h - 1), RED_BUTTON if hover else GREEN_BUTTON, r - 1)
    gloss = Canvas(w, h)
    gloss.rect((2.5, 1.8, w - 2.5, h * 0.5), fill=(255, 255, 255, 70), radius=r * 0.8)
    c.over(gloss)
    size = text_size_to_fit(caption, "sans", w - 14, h * 0.56)
    c.text(w / 2 + 0.3, h / 2 + 0.6, caption, size, (0, 0, 0, 110), kind="sans")
    c.text(w / 2, h / 2, caption, size, (255, 255, 255, 255) if not hover else (255, 246, 170, 255), kind="sans",
           stroke=0.5, stroke_fill=edge, spacing=size * 0.12)
    return c.result()


CLAIM_STYLES = {
    0: dict(stops=[(0, (236, 236, 236)), (1, (150, 150, 150))], edge=(96, 96, 96), ink=(88, 88, 88),
            ring=(200, 200, 200)),
    1: dict(stops=[(0, (255, 248, 160)), (0.5, (255, 214, 40)), (1, (222, 150, 0))], edge=(150, 90, 0),
            ink=(170, 20, 10), ring=(255, 250, 200)),
    2: dict(stops=[(0, (255, 150, 120)), (0.5, (222, 40, 30)), (1, (150, 10, 10))], edge=(100, 0, 0),
            ink=(255, 240, 120), ring=(255, 190, 170)),
}


def claim_button(caption, style):
    """A claim button, 50 x 71: style 0 plain (grey), 1 lit (yellow), 2 red."""
    st = CLAIM_STYLES[style]
    w, h = 50, 71
    c = Canvas(w, h)
    r = 8
    c.rect((0, 0, w, h), fill=rgba(st["edge"]), radius=r)
    _fill_rounded(c, (1.3, 1.3, w - 1.3, h - 1.3), st["stops"], r - 1)
    c.rect((4, 4, w - 4, h - 4), outline=rgba(st["ring"], 200), width=1, radius=r - 3)
    gloss = Canvas(w, h)
    gloss.rect((4.5, 3, w - 4.5, h * 0.42), fill=(255, 255, 255, 60), radius=r - 3)
    c.over(gloss)
    c.circle(w / 2, h / 2, 19, fill=rgba(shade(st["stops"][-1][1], 1.25), 90))
    size = text_size_to_fit(caption, "serif", 34, 40)
    c.text(w / 2 + 0.8, h / 2 + 1.2, caption, size, (0, 0, 0, 90))
    c.text(w / 2, h / 2, caption, size, rgba(st["ink"]), stroke=0.6, stroke_fill=rgba(st["ink"]))
    return c.result()


DIALOG_STYLE = dict(
    normal=[(0, (126, 196, 246)), (0.5, (46, 120, 200)), (0.52, (30, 100, 180)), (1, (18, 64, 132))],
    lit=[(0, (255, 236, 150)), (0.5, (240, 170, 40)), (0.52, (226, 150, 20)), (1, (170, 96, 0))],
    on=[(0, (150, 226, 130)), (0.5, (60, 160, 60)), (0.52, (40, 140, 44)), (1, (20, 96, 28))],
    off=[(0, (255, 170, 150)), (0.5, (214, 70, 50)), (0.52, (196, 50, 34)), (1, (130, 22, 14))],
    speech=[(0, (230, 200, 255)), (0.5, (140, 90, 200)), (0.52, (120, 70, 186)), (1, (76, 36, 130))],
)


def dialog_button(w, h, caption, style):
    c = Canvas(w, h)
    r = h * 0.3
    stops = DIALOG_STYLE[style]
    edge = rgba(shade(stops[-1][1], 0.6))
    c.rect((0, 0, w, h), fill=edge, radius=r)
    _fill_rounded(c, (1, 1, w - 1, h - 1), stops, r - 1)
    gloss = Canvas(w, h)
    gloss.rect((2.5, 1.8, w - 2.5, h * 0.48), fill=(255, 255, 255, 70), radius=r * 0.8)
    c.over(gloss)
    ink = (255, 255, 255, 255) if style != "lit" else (120, 20, 0, 255)
    size = text_size_to_fit(caption, "sans", w - 16, h * 0.58)
    c.text(w / 2 + 0.3, h / 2 + 0.6, caption, size, (0, 0, 0, 100), kind="sans", spacing=size * 0.15)
    c.text(w / 2, h / 2, caption, size, ink, kind="sans", stroke=0.4, stroke_fill=edge, spacing=size * 0.15)
    return c.result()


# ---------------------------------------------------------------------------------------------------------------
# dice

PIPS = {
    1: [(0, 0)],
    2: [(-1, -1), (1, 1)],
    3: [(-1, -1), (0, 0), (1, 1)],
    4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
    5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
    6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
}
PIP_RED = (210, 20, 30, 255)
PIP_BLACK = (24, 24, 30, 255)
DIE_MATTE = (24, 112, 70)


def die_face(n):
    """A die lying with face n up, seen from slightly in front, 50 x 56."""
    w, h = 50, 56
    c = Canvas(w, h)
    r = 9
    c.rect((1, 3, w - 1, h - 0.5), fill=(176, 166, 150, 255), radius=r)
    _fill_rounded(c, (1, 3, w - 1, h - 0.5), [(0, (230, 224, 210)), (1, (170, 160, 140))], r)
    _fill_rounded(c, (1, 1, w - 1, 48), [(0, (255, 255, 255)), (1, (236, 232, 222))], r)
    c.rect((1, 1, w - 1, 48), outline=(150, 144, 130, 255), width=0.7, radius=r)
    cx, cy, step = w / 2, 24.5, 12.5
    for dx, dy in PIPS[n]:
        red = n in (1, 4)
        rad = 8.5 if n == 1 else 4.6
        x, y = cx + dx * step, cy + dy * step
        c.circle(x, y + 0.5, rad, fill=(255, 255, 255, 200))
        c.circle(x, y, rad, fill=PIP_RED if red else PIP_BLACK)
        c.circle(x - rad * 0.3, y - rad * 0.3, rad * 0.35, fill=(255, 255, 255, 70))
    c.rect((0.5, 0.5, w - 0.5, h - 0.5), outline=(90, 84, 74, 255), width=0.7, radius=r)
    return c.result()


def _rot(ax, ay, az):
    cx, sx = math.cos(ax), math.sin(ax)
    cy, sy = math.cos(ay), math.sin(ay)
    cz, sz = math.cos(az), math.sin(az)

    def f(p):
        x, y, z = p
        y, z = y * cx - z * sx, y * sx + z * cx
        x, z = x * cy + z * sy, -x * sy + z * cy
        x, y = x * cz - y * sz, x * sz + y * cz
        return (x, y, z)

    return f


# cube faces: (normal, u axis, v axis, pip count) with opposite faces summing to seven
CUBE_FACES = [
    ((0, 0, 1), (1, 0, 0), (0, 1, 0), 1),
    ((0, 0, -1), (-1, 0, 0), (0, 1, 0), 6),
    ((1, 0, 0), (0, 0, -1), (0, 1, 0), 2),
    ((-1, 0, 0), (0, 0, 1), (0, 1, 0), 5),
    ((0, 1, 0), (1, 0, 0), (0, 0, -1), 3),
    ((0, -1, 0), (1, 0, 0), (0, 0, 1), 4),
]


def tumbling_die(seed):
    """One frame of a rolling die: a cube turned at random angles, 44 to 58 pixels a side."""
    rnd = random.Random(seed)
    ax, ay, az = (rnd.uniform(0.35, 1.2) * rnd.choice((-1, 1)) for _ in range(3))
    rot = _rot(ax, ay, az)
    corners = [rot((x, y, z)) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    xs = [p[0] for p in corners]
    ys = [p[1] for p in corners]
    span_x, span_y = max(xs) - min(xs), max(ys) - min(ys)
    side = rnd.randint(46, 58)
    scale = (side - 3) / max(span_x, span_y)
    w = max(44, min(58, int(math.ceil(span_x * scale + 3))))
    h = max(44, min(58, int(math.ceil(span_y * scale + 3))))
    c = Canvas(w, h)
    ox, oy = w / 2 - (max(xs) + min(xs)) / 2 * scale, h / 2 - (max(ys) + min(ys)) / 2 * scale
    light = (-0.4, -0.6, 0.7)
    ln = math.sqrt(sum(v * v for v in light))

    def proj(p):
        return (ox + p[0] * scale, oy + p[1] * scale)

    for normal, u, v, n in CUBE_FACES:
        nn = rot(normal)
        if nn[2] <= 0.02:
            continue
        uu, vv = rot(u), rot(v)
        lum = max(0.0, sum(a * b for a, b in zip(nn, light)) / ln)
        base = mix((150, 142, 128), (255, 255, 252), 0.35 + 0.65 * lum)

        def at(a, b):
            return proj(tuple(nn[i] + uu[i] * a + vv[i] * b for i in range(3)))

        k = 0.86
        outline = [at(-1, -k), at(-k, -1), at(k, -1), at(1, -k), at(1, k), at(k, 1), at(-k, 1), at(-1, k)]
        c.polygon(outline, fill=rgba(base), outline=(110, 104, 92, 255))
        for dx, dy in PIPS[n]:
            rad = 0.42 if n == 1 else 0.22
            pts = [at(dx * 0.5 + math.cos(t) * rad, dy * 0.5 + math.sin(t) * rad)
                   for t in (i * math.pi / 10 for i in range(20))]
            col = PIP_RED if n in (1, 4) else PIP_BLACK
            c.polygon(pts, fill=rgba(mix(col[:3], (0, 0, 0), 0.25 * (1 - lum))))
    return c.result()


# ---------------------------------------------------------------------------------------------------------------
# claim words


def claim_word(w, h, word):
    """Red lettering with a light rim on a transparent ground."""
    c = Canvas(w, h)
    pad = 2.5
    size = text_size_to_fit(word, "serif", w - 2 * pad - 2 * (len(word) - 1), h - 2 * pad)
    sp = 1.5 if len(word) > 1 else 0
    glow = Canvas(w, h)
    glow.text(w / 2, h / 2, word, size, (255, 255, 255, 255), stroke=2.2, stroke_fill=(255, 255, 255, 255),
              spacing=sp)
    c.img.alpha_composite(glow.img.filter(ImageFilter.GaussianBlur(1.2 * c.ss)))
    c.text(w / 2, h / 2, word, size, (255, 236, 170, 255), stroke=1.4, stroke_fill=(255, 220, 120, 255),
           spacing=sp)
    c.text(w / 2, h / 2, word, size, (206, 18, 18, 255), stroke=0.5, stroke_fill=(150, 0, 0, 255), spacing=sp)
    return c.result()


# ---------------------------------------------------------------------------------------------------------------
# portraits

SKINS = [(255, 224, 189), (241, 194, 150), (224, 172, 125), (250, 210, 170), (198, 140, 100)]

MEN = [
    dict(bg=((120, 180, 255), (40, 90, 190)), skin=0, hair=(30, 26, 24), style="short", clothes=(40, 60, 120),
         tie=(200, 30, 40)),
    dict(bg=((255, 200, 120), (210, 110, 30)), skin=1, hair=(60, 40, 20), style="spiky", clothes=(200, 40, 40)),
    dict(bg=((170, 230, 170), (40, 130, 60)), skin=2, hair=(90, 90, 90), style="bald", clothes=(120, 80, 40),
         beard=True, glasses=True),
    dict(bg=((230, 170, 240), (130, 60, 160)), skin=0, hair=(20, 20, 30), style="parted", clothes=(30, 30, 36),
         tie=(230, 200, 40), glasses=True),
    dict(bg=((255, 240, 150), (220, 170, 30)), skin=1, hair=(40, 30, 20), style="cap", clothes=(30, 120, 60),
         cap=(210, 40, 40)),
    dict(bg=((150, 220, 230), (30, 120, 150)), skin=3, hair=(140, 70, 30), style="curly", clothes=(240, 240, 240)),
    dict(bg=((255, 170, 170), (190, 50, 60)), skin=2, hair=(20, 20, 20), style="flat", clothes=(60, 60, 160),
         moustache=True),
    dict(bg=((200, 200, 210), (100, 100, 120)), skin=4, hair=(10, 10, 10), style="buzz", clothes=(220, 120, 30)),
    dict(bg=((190, 240, 160), (90, 160, 40)), skin=1, hair=(200, 200, 200), style="side", clothes=(100, 40, 40),
         beard=True),
    dict(bg=((170, 190, 255), (80, 70, 200)), skin=0, hair=(110, 50, 20), style="beanie", clothes=(40, 140, 140),
         cap=(240, 150, 30), moustache=True),
]

WOMEN = [
    dict(bg=((255, 200, 230), (220, 90, 150)), skin=0, hair=(30, 20, 20), style="long", clothes=(230, 60, 120),
         flower=(255, 240, 90)),
    dict(bg=((200, 230, 255), (90, 150, 230)), skin=3, hair=(90, 50, 20), style="bob", clothes=(40, 80, 180)),
    dict(bg=((255, 230, 170), (240, 160, 60)), skin=1, hair=(20, 16, 16), style="ponytail", clothes=(250, 250, 250),
         bow=(220, 30, 60)),
    dict(bg=((210, 250, 210), (80, 180, 110)), skin=0, hair=(50, 30, 20), style="bun", clothes=(160, 30, 40),
         earrings=True),
    dict(bg=((240, 210, 255), (160, 100, 220)), skin=3, hair=(200, 120, 40), style="twintails",
         clothes=(255, 170, 200), bow=(60, 160, 240)),
    dict(bg=((255, 210, 200), (220, 100, 80)), skin=2, hair=(120, 30, 30), style="wavy", clothes=(30, 30, 30),
         earrings=True),
    dict(bg=((200, 255, 250), (60, 190, 190)), skin=0, hair=(20, 20, 40), style="pixie", clothes=(240, 200, 40),
         glasses=True),
    dict(bg=((250, 250, 200), (200, 190, 80)), skin=1, hair=(60, 36, 20), style="braid", clothes=(60, 130, 60),
         flower=(240, 80, 120)),
    dict(bg=((220, 220, 255), (120, 120, 220)), skin=0, hair=(10, 10, 14), style="hime", clothes=(120, 40, 160)),
    dict(bg=((255, 220, 160), (190, 120, 60)), skin=4, hair=(30, 20, 14), style="curly_long", clothes=(240, 110, 40),
         earrings=True),
]


def portrait(w, h, p, woman):
    """A cartoon bust, told apart by its hair, clothes and background."""
    c = Canvas(w, h)
    k = w / 85.0
    bg = radial(w, h, p["bg"][0], p["bg"][1], cy=0.35, radius=0.9)
    c.img.alpha_composite(bg)
    # soft rings in the background
    for i in range(3):
        rr = (22 + i * 16) * k
        c.circle(w * 0.5, h * 0.38, rr, outline=rgba(shade(p["bg"][0], 1.2), 60), width=2 * k)
    skin = SKINS[p["skin"]]
    skin_dark = shade(skin, 0.84)
    hair = rgba(p["hair"])
    hair_dark = rgba(shade(p["hair"], 0.7))
    cx = w / 2
    S = lambda v: v * k  # noqa: E731
    style = p["style"]

    # hair behind the head
    if style in ("long", "wavy", "hime", "curly_long", "long_m"):
        drop = 82 if style != "long_m" else 66
        c.rect((cx - S(25), S(14), cx + S(25), S(drop)), fill=hair, radius=S(14))
        if style == "curly_long":
            for i in range(7):
                c.circle(cx - S(26), S(30 + i * 8), S(6), fill=hair)
                c.circle(cx + S(26), S(30 + i * 8), S(6), fill=hair)
        if style == "wavy":
            for i in range(6):
                c.circle(cx - S(24) + (i % 2) * S(3), S(34 + i * 8), S(5.5), fill=hair)
                c.circle(cx + S(24) - (i % 2) * S(3), S(34 + i * 8), S(5.5), fill=hair)
    if style == "twintails":
        for sgn in (-1, 1):
            c.ellipse((cx + sgn * S(30) - S(9), S(26), cx + sgn * S(30) + S(9), S(70)), fill=hair)
    if style == "ponytail":
        c.ellipse((cx + S(14), S(16), cx + S(36), S(58)), fill=hair)
    if style == "braid":
        for i in range(6):
            c.circle(cx + S(20), S(44 + i * 6), S(5), fill=hair if i % 2 == 0 else hair_dark)

    # shoulders and clothes
    clothes = rgba(p["clothes"])
    c.ellipse((cx - S(42), S(68), cx + S(42), S(130)), fill=clothes, outline=rgba(shade(p["clothes"], 0.6)),
              width=S(1))
    if not woman:
        c.polygon([(cx - S(11), S(68)), (cx + S(11), S(68)), (cx, S(86))], fill=(250, 250, 250, 255))
        if p.get("tie"):
            c.polygon([(cx - S(3), S(72)), (cx + S(3), S(72)), (cx + S(4.5), S(90)), (cx, S(94)),
                       (cx - S(4.5), S(90))], fill=rgba(p["tie"]))
    else:
        c.ellipse((cx - S(13), S(62), cx + S(13), S(80)), fill=rgba(skin))
    # neck
    c.rect((cx - S(7), S(52), cx + S(7), S(72)), fill=rgba(skin_dark), radius=S(3))
    # ears
    for sgn in (-1, 1):
        c.ellipse((cx + sgn * S(19) - S(4), S(34), cx + sgn * S(19) + S(4), S(46)), fill=rgba(skin_dark))
        if p.get("earrings"):
            c.circle(cx + sgn * S(19.5), S(49), S(2.4), fill=(255, 215, 40, 255), outline=(180, 130, 0, 255),
                     width=S(0.5))
    # face
    c.ellipse((cx - S(18), S(14), cx + S(18), S(62)), fill=rgba(skin), outline=rgba(shade(skin, 0.75)), width=S(0.6))

    # hair in front
    if style == "short":
        c.ellipse((cx - S(19.5), S(9), cx + S(19.5), S(38)), fill=hair)
        c.ellipse((cx - S(16.5), S(21), cx + S(16.5), S(62)), fill=rgba(skin))
        c.polygon([(cx - S(17), S(27)), (cx - S(6), S(21)), (cx + S(9), S(24)), (cx + S(17), S(29)),
                   (cx + S(18), S(18)), (cx - S(18), S(18))], fill=hair)
    elif style == "spiky":
        pts = [(cx - S(20), S(32))]
        for i in range(9):
            x = cx - S(20) + i * S(5)
            pts += [(x + S(2.5), S(2 + (i % 2) * 4)), (x + S(5), S(20))]
        pts += [(cx + S(20), S(32)), (cx + S(18), S(18)), (cx - S(18), S(18))]
        c.polygon(pts, fill=hair)
    elif style == "bald":
        for sgn in (-1, 1):
            c.ellipse((cx + sgn * S(17) - S(5), S(26), cx + sgn * S(17) + S(5), S(42)), fill=hair)
        c.ellipse((cx - S(8), S(17), cx + S(2), S(21)), fill=(255, 255, 255, 90))
    elif style == "parted":
        c.ellipse((cx - S(20), S(8), cx + S(20), S(34)), fill=hair)
        c.polygon([(cx - S(6), S(14)), (cx + S(18), S(18)), (cx + S(17), S(30)), (cx + S(6), S(22))],
                  fill=rgba(skin))
        c.line([(cx - S(6), S(12)), (cx - S(9), S(24))], fill=hair_dark, width=S(1))
        c.rect((cx - S(18), S(20), cx - S(14), S(36)), fill=hair)
    elif style == "cap":
        c.ellipse((cx - S(20), S(8), cx + S(20), S(34)), fill=rgba(p["cap"]))
        c.rect((cx - S(20), S(20), cx + S(20), S(26)), fill=rgba(skin))
        c.ellipse((cx - S(22), S(20), cx + S(30), S(28)), fill=rgba(shade(p["cap"], 0.75)))
        c.rect((cx - S(20), S(14), cx + S(20), S(22)), fill=rgba(p["cap"]))
        c.circle(cx, S(9.5), S(2), fill=rgba(shade(p["cap"], 0.7)))
        c.rect((cx - S(18), S(25), cx - S(15), S(34)), fill=hair)
    elif style == "curly":
        for i in range(8):
            a = math.pi + i * math.pi / 7
            c.circle(cx + math.cos(a) * S(17), S(28) + math.sin(a) * S(16), S(6.5), fill=hair)
        c.circle(cx, S(12), S(8), fill=hair)
    elif style == "flat":
        c.rect((cx - S(19), S(5), cx + S(19), S(24)), fill=hair, radius=S(3))
        c.rect((cx - S(19), S(18), cx - S(15), S(36)), fill=hair)
        c.rect((cx + S(15), S(18), cx + S(19), S(36)), fill=hair)
    elif style == "buzz":
        c.ellipse((cx - S(18.5), S(12), cx + S(18.5), S(34)), fill=hair)
        c.rect((cx - S(16), S(22), cx + S(16), S(30)), fill=rgba(skin))
        c.ellipse((cx - S(16), S(18), cx + S(16), S(30)), fill=rgba(skin))
    elif style == "side":
        c.ellipse((cx - S(20), S(9), cx + S(20), S(32)), fill=hair)
        c.polygon([(cx - S(18), S(28)), (cx + S(14), S(16)), (cx + S(18), S(26)), (cx + S(18), S(32)),
                   (cx + S(10), S(24)), (cx - S(14), S(32))], fill=hair)
        c.ellipse((cx - S(14), S(24), cx + S(14), S(34)), fill=rgba(skin))
    elif style == "beanie":
        c.ellipse((cx - S(20), S(4), cx + S(20), S(40)), fill=rgba(p["cap"]))
        c.rect((cx - S(21), S(22), cx + S(21), S(30)), fill=rgba(shade(p["cap"], 0.8)), radius=S(3))
        for i in range(7):
            x = cx - S(18) + i * S(6)
            c.line([(x, S(23)), (x, S(29))], fill=rgba(shade(p["cap"], 0.65)), width=S(1))
        c.circle(cx, S(4), S(5), fill=(250, 250, 250, 255))
        c.rect((cx - S(18), S(29), cx - S(15), S(36)), fill=hair)
        c.rect((cx + S(15), S(29), cx + S(18), S(36)), fill=hair)
    elif style == "long_m":
        c.ellipse((cx - S(20), S(8), cx + S(20), S(32)), fill=hair)
        c.polygon([(cx - S(16), S(26)), (cx - S(2), S(16)), (cx + S(16), S(26)), (cx + S(12), S(18)),
                   (cx - S(12), S(18))], fill=hair)
    elif style in ("long", "hime", "curly_long", "wavy"):
        c.ellipse((cx - S(20), S(7), cx + S(20), S(33)), fill=hair)
        if style == "hime":
            c.rect((cx - S(17), S(14), cx + S(17), S(27)), fill=hair)
            c.rect((cx - S(20), S(20), cx - S(14), S(60)), fill=hair)
            c.rect((cx + S(14), S(20), cx + S(20), S(60)), fill=hair)
        else:
            c.polygon([(cx - S(18), S(36)), (cx - S(10), S(18)), (cx + S(4), S(28)), (cx + S(18), S(20)),
                       (cx + S(19), S(40)), (cx + S(21), S(14)), (cx - S(21), S(14))], fill=hair)
    elif style == "bob":
        c.ellipse((cx - S(23), S(7), cx + S(23), S(52)), fill=hair)
        c.rect((cx - S(23), S(30), cx + S(23), S(54)), fill=hair, radius=S(6))
        c.ellipse((cx - S(15), S(24), cx + S(15), S(62)), fill=rgba(skin))
        c.rect((cx - S(16), S(14), cx + S(16), S(25)), fill=hair, radius=S(4))
    elif style in ("ponytail", "bun", "twintails", "pixie", "braid"):
        c.ellipse((cx - S(20), S(8), cx + S(20), S(34)), fill=hair)
        c.polygon([(cx - S(17), S(30)), (cx - S(4), S(19)), (cx + S(10), S(22)), (cx + S(17), S(30)),
                   (cx + S(19), S(16)), (cx - S(19), S(16))], fill=hair)
        if style == "bun":
            c.circle(cx, S(6), S(8), fill=hair, outline=hair_dark, width=S(0.8))
        if style == "pixie":
            c.polygon([(cx - S(20), S(30)), (cx - S(19), S(44)), (cx - S(15), S(30))], fill=hair)
            c.polygon([(cx + S(20), S(30)), (cx + S(19), S(44)), (cx + S(15), S(30))], fill=hair)

    if p.get("flower"):
        fx, fy = cx - S(14), S(16)
        for i in range(5):
            a = i * 2 * math.pi / 5
            c.circle(fx + math.cos(a) * S(3.2), fy + math.sin(a) * S(3.2), S(2.8), fill=rgba(p["flower"]))
        c.circle(fx, fy, S(2), fill=(255, 160, 40, 255))
    if p.get("bow"):
        bx, by = cx + S(12), S(12)
        c.polygon([(bx, by), (bx - S(7), by - S(5)), (bx - S(7), by + S(5))], fill=rgba(p["bow"]))
        c.polygon([(bx, by), (bx + S(7), by - S(5)), (bx + S(7), by + S(5))], fill=rgba(p["bow"]))
        c.circle(bx, by, S(2), fill=rgba(shade(p["bow"], 0.7)))

    # face details
    ey = S(39)
    for sgn in (-1, 1):
        ex = cx + sgn * S(7)
        brow_y = ey - S(6.5)
        c.line([(ex - S(4), brow_y + S(0.8)), (ex + S(4), brow_y)],
               fill=rgba(shade(p["hair"], 0.8) if p["hair"][0] < 180 else (90, 70, 60)),
               width=S(1.6) if not woman else S(1.0))
        if woman:
            c.ellipse((ex - S(3.2), ey - S(3.2), ex + S(3.2), ey + S(3.2)), fill=(255, 255, 255, 255))
            c.circle(ex, ey + S(0.3), S(2.3), fill=(50, 30, 20, 255))
            c.circle(ex + S(0.7), ey - S(0.6), S(0.8), fill=(255, 255, 255, 255))
            c.line([(ex - S(3.8), ey - S(2.6)), (ex + S(3.8), ey - S(3.0))], fill=(20, 10, 10, 255), width=S(1.1))
            c.circle(ex + sgn * S(2), ey + S(7), S(3), fill=(255, 120, 120, 70))
        else:
            c.ellipse((ex - S(2.6), ey - S(2.2), ex + S(2.6), ey + S(2.2)), fill=(255, 255, 255, 255))
            c.circle(ex, ey, S(1.7), fill=(30, 20, 16, 255))
    c.line([(cx, S(42)), (cx - S(1.5), S(47)), (cx + S(1), S(48))], fill=rgba(shade(skin, 0.7)), width=S(0.9))
    if p.get("moustache"):
        c.polygon([(cx - S(8), S(52)), (cx, S(49.5)), (cx + S(8), S(52)), (cx, S(51.5))], fill=hair)
    if p.get("beard"):
        c.polygon([(cx - S(17), S(44)), (cx - S(12), S(58)), (cx, S(64)), (cx + S(12), S(58)), (cx + S(17), S(44)),
                   (cx + S(10), S(52)), (cx - S(10), S(52))], fill=hair)
    mouth_col = (190, 50, 60, 255) if woman else (150, 60, 50, 255)
    c.arc((cx - S(5.5), S(48), cx + S(5.5), S(55)), 20, 160, fill=mouth_col, width=S(1.3))
    if p.get("glasses"):
        for sgn in (-1, 1):
            ex = cx + sgn * S(7)
            c.rect((ex - S(5), ey - S(4), ex + S(5), ey + S(4)), outline=(30, 30, 30, 255), width=S(1.1),
                   radius=S(2))
        c.line([(cx - S(2), ey - S(1)), (cx + S(2), ey - S(1))], fill=(30, 30, 30, 255), width=S(1))
    # frame
    c.rect((0, 0, w, h), outline=rgba(shade(p["bg"][1], 0.6)), width=1.2)
    return c.result()


# ---------------------------------------------------------------------------------------------------------------
# compass, logo, signs, bubbles

COMPASS_ORDER = "北东南西"  # bottom, left, top and right of entry 0; entry s starts the cycle at BOTTOM_WIND[s]
BOTTOM_WIND = "北西南东"


def compass(entry):
    """The seat compass for own absolute seat index entry: the wind characters at bottom, left, top, right."""
    w = h = 77
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    start = COMPASS_ORDER.index(BOTTOM_WIND[entry])
    winds = [COMPASS_ORDER[(start + i) % 4] for i in range(4)]  # bottom, left, top, right
    c.circle(cx, cy, 38, fill=(120, 70, 20, 255))
    rim = radial(w, h, (250, 220, 130), (150, 96, 20), cy=0.3, radius=0.7)
    m = Image.new("L", rim.size, 0)
    ImageDraw.Draw(m).ellipse([c.s(1.5), c.s(1.5), c.s(w - 1.5), c.s(h - 1.5)], fill=255)
    rim.putalpha(m)
    c.img.alpha_composite(rim)
    c.circle(cx, cy, 31, fill=(250, 244, 226, 255), outline=(120, 80, 20, 255), width=1)
    for i in range(16):
        a = i * math.pi / 8
        r0 = 27.5 if i % 2 else 25.5
        c.line([(cx + math.cos(a) * r0, cy + math.sin(a) * r0), (cx + math.cos(a) * 30.5, cy + math.sin(a) * 30.5)],
               fill=(140, 100, 40, 255), width=0.8)
    # a four-pointed rose under the needle
    for a in (0, 90, 180, 270):
        t = math.radians(a)
        tip = (cx + math.cos(t) * 16, cy + math.sin(t) * 16)
        l1 = (cx + math.cos(t + math.pi / 4) * 5, cy + math.sin(t + math.pi / 4) * 5)
        l2 = (cx + math.cos(t - math.pi / 4) * 5, cy + math.sin(t - math.pi / 4) * 5)
        c.polygon([tip, l1, (cx, cy), l2], fill=(210, 190, 140, 255), outline=(160, 130, 70, 255))
    # needle towards north
    north = ["bottom", "left", "top", "right"][winds.index("北")]
    ang = {"bottom": 90, "left": 180, "top": 270, "right": 0}[north]
    t = math.radians(ang)
    nx, ny = math.cos(t), math.sin(t)
    px, py = -ny, nx
    tip = (cx + nx * 20, cy + ny * 20)
    tail = (cx - nx * 20, cy - ny * 20)
    c.polygon([tip, (cx + px * 3.6, cy + py * 3.6), (cx - px * 3.6, cy - py * 3.6)], fill=(210, 30, 30, 255))
    c.polygon([tail, (cx + px * 3.6, cy + py * 3.6), (cx - px * 3.6, cy - py * 3.6)], fill=(40, 60, 140, 255))
    c.circle(cx, cy, 2.6, fill=(250, 210, 80, 255), outline=(120, 80, 20, 255), width=0.6)
    pos = [(cx, cy + 22.5), (cx - 22.5, cy), (cx, cy - 22.5), (cx + 22.5, cy)]
    for (x, y), ch in zip(pos, winds):
        c.circle(x, y, 7.2, fill=(255, 250, 236, 235))
        col = (190, 20, 20, 255) if ch == "东" else (30, 30, 60, 255)
        c.text(x, y, ch, 11, col)
    return c.result()


def logo():
    """The game-centre logo: mountains in clouds under a round sun, with the centre's name."""
    w, h = 82, 80
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=(90, 40, 10, 255), radius=10)
    c.img.alpha_composite(_rounded_gradient(w - 2, h - 2, [(0, (255, 244, 200)), (1, (236, 196, 110))], 9), (int(c.s(1)), int(c.s(1))))
    c.circle(55, 22, 10, fill=(226, 50, 30, 255))
    c.polygon([(6, 56), (28, 18), (42, 40), (52, 28), (76, 56)], fill=(40, 110, 80, 255))
    c.polygon([(22, 28), (28, 18), (34, 28), (30, 26), (26, 29)], fill=(250, 250, 240, 255))
    c.polygon([(48, 34), (52, 28), (57, 35), (53, 33)], fill=(250, 250, 240, 255))
    for x, y, r in ((14, 47, 6), (22, 45, 7), (30, 48, 5), (52, 49, 6), (60, 46, 7), (68, 49, 5)):
        c.circle(x, y, r, fill=(255, 255, 255, 230))
    c.rect((6, 56, 76, 74), fill=(150, 30, 20, 255), radius=4)
    c.text(41, 65, "闻洛山庄", 12.5, (255, 236, 160, 255), spacing=1.2)
    c.rect((3, 3, w - 3, h - 3), outline=(160, 100, 30, 255), width=1, radius=8)
    return c.result()


def _rounded_gradient(w, h, stops, radius):
    g = gradient(w, h, stops)
    g.putalpha(mask_rounded(w, h, radius))
    return g


def level_sign(up):
    """A sign with an arrow and the caption 用户升级 (up) or 用户降级 (down)."""
    w, h = 82, 80
    c = Canvas(w, h)
    base = [(0, (255, 230, 120)), (1, (226, 120, 20))] if up else [(0, (200, 220, 240)), (1, (90, 110, 150))]
    edge = (140, 60, 0, 255) if up else (40, 50, 80, 255)
    c.rect((0, 0, w, h), fill=edge, radius=12)
    c.img.alpha_composite(_rounded_gradient(w - 3, h - 3, base, 10), (int(c.s(1.5)), int(c.s(1.5))))
    col = (210, 30, 20, 255) if up else (40, 70, 140, 255)
    if up:
        arrow = [(41, 6), (62, 28), (50, 28), (50, 46), (32, 46), (32, 28), (20, 28)]
    else:
        arrow = [(41, 48), (62, 26), (50, 26), (50, 8), (32, 8), (32, 26), (20, 26)]
    c.polygon([(x + 1, y + 1.2) for x, y in arrow], fill=(0, 0, 0, 70))
    c.polygon(arrow, fill=col, outline=(255, 255, 255, 255))
    c.rect((5, 52, w - 5, 74), fill=(255, 255, 255, 200), radius=5)
    c.text(w / 2, 63, "用户升级" if up else "用户降级", 13, col, spacing=0.8)
    return c.result()


def bubble(w, h, caption, tail):
    """A speech bubble with a caption; tail is "left", "right" or "down"."""
    c = Canvas(w, h)
    bx0, by0, bx1, by1 = 6, 4, w - 6, h - 22
    shadow = Canvas(w, h)
    shadow.ellipse((bx0 + 2, by0 + 3, bx1 + 2, by1 + 3), fill=(0, 0, 0, 70))
    if tail == "left":
        t = [(bx0 + 24, by1 - 8), (8, h - 4), (bx0 + 44, by1 - 4)]
    elif tail == "right":
        t = [(bx1 - 24, by1 - 8), (w - 8, h - 4), (bx1 - 44, by1 - 4)]
    else:
        t = [(w / 2 - 12, by1 - 4), (w / 2 + 2, h - 2), (w / 2 + 12, by1 - 4)]
    shadow.polygon([(x + 2, y + 3) for x, y in t], fill=(0, 0, 0, 70))
    c.img.alpha_composite(shadow.img.filter(ImageFilter.GaussianBlur(2 * c.ss)))
    edge = (180, 90, 20, 255)
    c.polygon([(t[0][0] - 1.5, t[0][1]), (t[1][0], t[1][1] + 1.5), (t[2][0] + 1.5, t[2][1])], fill=edge)
    c.ellipse((bx0 - 1.5, by0 - 1.5, bx1 + 1.5, by1 + 1.5), fill=edge)
    c.polygon(t, fill=(255, 252, 230, 255))
    c.ellipse((bx0, by0, bx1, by1), fill=(255, 252, 230, 255))
    c.ellipse((bx0 + 8, by0 + 4, bx1 - 8, (by0 + by1) / 2), fill=(255, 255, 255, 120))
    size = text_size_to_fit(caption, "serif", (bx1 - bx0) * 0.68, (by1 - by0) * 0.6)
    c.text((bx0 + bx1) / 2, (by0 + by1) / 2 + 1, caption, size, (200, 20, 20, 255), stroke=1.2,
           stroke_fill=(255, 220, 120, 255), spacing=2 if len(caption) > 1 else 0)
    return c.result()
