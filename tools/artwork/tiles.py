"""Mahjong tile pictures: the 36 faces and backs of each of the five views (resources 201 to 380)."""

import math

from PIL import Image

from paint import Canvas, gradient, mask_rounded, mul_alpha, rgba, shade, text_size_to_fit

# Colours of the tile set: an ivory face layer on a blue back layer.
IVORY_TOP = (253, 251, 243)
IVORY_LOW = (238, 231, 210)
IVORY_SIDE = (222, 211, 180)
IVORY_SIDE_DARK = (196, 184, 150)
BACK_LIGHT = (70, 132, 214)
BACK = (40, 96, 182)
BACK_SIDE = (26, 64, 138)
OUTLINE = (62, 58, 46, 255)

INK = (22, 28, 60, 255)  # numerals and winds: a black with a little blue
RED = (200, 24, 30, 255)
GREEN = (10, 120, 60, 255)
BLUE = (28, 70, 168, 255)

CLOTH_MATTE = (24, 112, 70)  # the ground the tiles lie on, for the blended GIF edges

NUMERALS = "一二三四五六七八九"
WINDS = "东南西北"

# The canonical face is drawn in units of a 44 x 60 upright face.
FW, FH = 44, 60
FACE_SS = 5


# ---------------------------------------------------------------------------------------------------------------
# face content


def _glyph(c, ch, box, colour, kind="serif", stroke=0):
    x0, y0, x1, y1 = box
    size = text_size_to_fit(ch, kind, x1 - x0, y1 - y0, ss=c.ss)
    c.text((x0 + x1) / 2, (y0 + y1) / 2, ch, size, colour, kind=kind, stroke=stroke, stroke_fill=colour)


def _dot(c, cx, cy, r, colour):
    dark = shade(colour, 0.7)
    ivory = (252, 250, 240, 255)
    c.circle(cx, cy, r, fill=colour, outline=dark, width=r * 0.06)
    c.circle(cx, cy, r * 0.74, fill=ivory)
    c.circle(cx, cy, r * 0.58, fill=colour)
    # a ring of little notches, as on the coins the dots show
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        c.circle(cx + math.cos(a) * r * 0.58, cy + math.sin(a) * r * 0.58, r * 0.09, fill=ivory)
    c.circle(cx, cy, r * 0.28, fill=ivory)
    c.circle(cx, cy, r * 0.14, fill=dark)


def _big_dot(c, cx, cy, r):
    ivory = (252, 250, 240, 255)
    c.circle(cx, cy, r, fill=GREEN, outline=shade(GREEN, 0.6), width=r * 0.05)
    c.circle(cx, cy, r * 0.88, fill=ivory)
    for k in range(16):
        a = k * math.pi / 8
        col = RED if k % 2 == 0 else BLUE
        c.circle(cx + math.cos(a) * r * 0.73, cy + math.sin(a) * r * 0.73, r * 0.12, fill=col)
    c.circle(cx, cy, r * 0.56, fill=BLUE)
    c.circle(cx, cy, r * 0.46, fill=ivory)
    for k in range(8):
        a = k * math.pi / 4
        x, y = cx + math.cos(a) * r * 0.26, cy + math.sin(a) * r * 0.26
        c.circle(x, y, r * 0.13, fill=RED)
    c.circle(cx, cy, r * 0.16, fill=GREEN)
    c.circle(cx, cy, r * 0.07, fill=ivory)


def _stick_layer(L, w, colour):
    """One bamboo stick, vertical, on its own canvas (units of the face)."""
    pad = 2
    c = Canvas(w * 1.6 + pad * 2, L + pad * 2, ss=FACE_SS)
    cx, top, bot = c.w / 2, pad, pad + L
    dark = shade(colour, 0.55)
    light = shade(colour, 1.55)
    c.rect((cx - w / 2, top, cx + w / 2, bot), fill=colour, outline=dark, width=w * 0.12, radius=w * 0.45)
    mid = (top + bot) / 2
    for yy in (top + w * 0.25, mid, bot - w * 0.25):
        c.ellipse((cx - w * 0.66, yy - w * 0.24, cx + w * 0.66, yy + w * 0.24), fill=dark)
    for y0, y1 in ((top + w * 0.6, mid - w * 0.4), (mid + w * 0.4, bot - w * 0.6)):
        c.line([(cx, y0), (cx, y1)], fill=light, width=w * 0.2)
        c.line([(cx - w * 0.28, y0 + 0.5), (cx - w * 0.28, y1 - 0.5)], fill=shade(colour, 1.25), width=w * 0.1)
    return c.img


def _stick(c, cx, cy, L, colour, angle=0.0, w=6.4):
    img = _stick_layer(L, w, colour)
    if angle:
        img = img.rotate(angle, resample=Image.BICUBIC, expand=True)
    c.img.alpha_composite(img, (int(round(cx * c.ss - img.width / 2)), int(round(cy * c.ss - img.height / 2))))


def _bird(c):
    """The one of bamboo: a little bird on a stem."""
    # tail feathers
    for ang, col in ((-38, GREEN), (-20, BLUE), (-2, GREEN)):
        lay = Canvas(FW, FH, ss=c.ss)
        lay.ellipse((4, 26, 26, 33), fill=col, outline=shade(col, 0.6), width=0.5)
        lay.circle(6.5, 29.5, 2.4, fill=RED)
        img = lay.img.rotate(ang, center=(24 * c.ss, 30 * c.ss), resample=Image.BICUBIC)
        c.img.alpha_composite(img)
    # legs
    c.line([(23, 44), (21, 52)], fill=RED, width=1.4)
    c.line([(27, 44), (28, 52)], fill=RED, width=1.4)
    c.line([(18, 52.5), (31, 52.5)], fill=shade(GREEN, 0.7), width=1.6)
    # body and wing
    c.ellipse((15, 22, 35, 46), fill=GREEN, outline=shade(GREEN, 0.55), width=0.7)
    c.ellipse((18, 30, 31, 43), fill=(245, 236, 200, 255))
    c.ellipse((14, 25, 27, 39), fill=BLUE, outline=shade(BLUE, 0.6), width=0.6)
    c.line([(16, 30), (25, 36)], fill=(120, 170, 235, 255), width=0.8)
    # head, crest, eye, beak
    c.polygon([(29, 9), (33, 3), (33.5, 9)], fill=RED)
    c.polygon([(26, 10), (28, 4), (30.5, 9.5)], fill=RED)
    c.circle(31, 15, 6.2, fill=GREEN, outline=shade(GREEN, 0.55), width=0.6)
    c.circle(32.8, 13.8, 1.8, fill=(255, 255, 255, 255))
    c.circle(33.2, 13.8, 0.9, fill=(0, 0, 0, 255))
    c.polygon([(36.5, 14.5), (42, 16.5), (36.5, 18.5)], fill=(236, 150, 30, 255))


def face_content(suit, rank):
    """The upright face picture of a tile (suit index 0 honours, 1 bamboo, 2 characters, 3 dots)."""
    c = Canvas(FW, FH, ss=FACE_SS)
    if suit == 0:
        if rank <= 4:
            _glyph(c, WINDS[rank - 1], (4, 6, 40, 54), INK)
        elif rank == 5:
            _glyph(c, "中", (4, 6, 40, 54), RED)
        elif rank == 6:
            _glyph(c, "發", (3, 5, 41, 55), GREEN)
        else:
            c.rect((6, 7, 38, 53), outline=BLUE, width=3.2, radius=2.5)
            c.rect((10.5, 11.5, 33.5, 48.5), outline=BLUE, width=1.2, radius=1.5)
    elif suit == 2:
        n = NUMERALS[rank - 1]
        c.text(22, 14.5 if rank > 1 else 15.5, n, 23, INK, stroke=0.35, stroke_fill=INK)
        c.text(22, 42.5, "万", 30, RED, stroke=0.3, stroke_fill=RED)
    elif suit == 3:
        _dots(c, rank)
    else:
        _bamboo(c, rank)
    return c.img


def _dots(c, rank):
    g, r_, b = GREEN, RED, BLUE
    layouts = {
        2: [((22, 16), 10, b), ((22, 44), 10, g)],
        3: [((10.5, 12), 8.5, b), ((22, 30), 8.5, r_), ((33.5, 48), 8.5, g)],
        4: [((12, 16), 9, b), ((32, 16), 9, g), ((12, 44), 9, g), ((32, 44), 9, b)],
        5: [((11, 12.5), 8.3, b), ((33, 12.5), 8.3, g), ((22, 30), 8.3, r_), ((11, 47.5), 8.3, g),
            ((33, 47.5), 8.3, b)],
        6: [((13, 11), 7.8, g), ((31, 11), 7.8, g), ((13, 30), 7.8, r_), ((31, 30), 7.8, r_),
            ((13, 49), 7.8, r_), ((31, 49), 7.8, r_)],
        7: [((9, 8), 6.4, g), ((22, 14.5), 6.4, g), ((35, 21), 6.4, g), ((13, 35.5), 7.2, r_),
            ((31, 35.5), 7.2, r_), ((13, 51), 7.2, r_), ((31, 51), 7.2, r_)],
        8: [((13, y), 6.7, b) for y in (8.5, 22.5, 37.5, 51.5)] + [((31, y), 6.7, b) for y in (8.5, 22.5, 37.5, 51.5)],
        9: [((x, y), 6.6, col) for y, col in ((11, b), (30, r_), (49, g)) for x in (9, 22, 35)],
    }
    if rank == 1:
        _big_dot(c, 22, 30, 19)
        return
    for (x, y), rad, col in layouts[rank]:
        _dot(c, x, y, rad, col)


def _bamboo(c, rank):
    g, r_, b = GREEN, RED, BLUE
    if rank == 1:
        _bird(c)
        return
    L = 22
    layouts = {
        2: [(22, 16, b), (22, 44, g)],
        3: [(22, 16, b), (12, 44, g), (32, 44, g)],
        4: [(12, 16, b), (32, 16, g), (12, 44, g), (32, 44, b)],
        5: [(9, 16, g), (35, 16, b), (22, 30, r_), (9, 44, b), (35, 44, g)],
        6: [(x, y, col) for y, col in ((16, b), (44, g)) for x in (9, 22, 35)],
    }
    if rank in layouts:
        for x, y, col in layouts[rank]:
            _stick(c, x, y, L, col)
        return
    if rank == 7:
        _stick(c, 22, 10, 15, r_, w=5.8)
        for y in (30.5, 50):
            for x in (9, 22, 35):
                _stick(c, x, y, 16, g, w=5.8)
        return
    if rank == 8:
        for y, sign in ((16, 1), (44, -1)):
            _stick(c, 7, y, L, g, w=5.8)
            _stick(c, 37, y, L, g, w=5.8)
            _stick(c, 16.5, y, L, b, angle=sign * 24, w=5.8)
            _stick(c, 27.5, y, L, b, angle=-sign * 24, w=5.8)
        return
    for x, col in ((9, g), (22, r_), (35, b)):
        for y in (10.5, 30, 49.5):
            _stick(c, x, y, 16.5, col, w=5.8)


# ---------------------------------------------------------------------------------------------------------------
# tile bodies


def _fit_content(content, w, h, rotation):
    """The face content turned by rotation (0, 90 clockwise, 180, 270) and scaled to w x h (supersampled)."""
    img = content
    if rotation == 90:
        img = img.transpose(Image.ROTATE_270)
    elif rotation == 180:
        img = img.transpose(Image.ROTATE_180)
    elif rotation == 270:
        img = img.transpose(Image.ROTATE_90)
    return img.resize((max(1, int(round(w))), max(1, int(round(h)))), Image.LANCZOS)


def _surface(c, box, top, bottom, radius, highlight=True):
    """A rounded surface with a vertical gradient and a soft bevel."""
    x0, y0, x1, y1 = box
    g = gradient(x1 - x0, y1 - y0, [(0, top), (1, bottom)], ss=c.ss)
    m = mask_rounded(x1 - x0, y1 - y0, radius, ss=c.ss)
    g.putalpha(m)
    c.img.alpha_composite(g, (int(round(x0 * c.ss)), int(round(y0 * c.ss))))
    if highlight:
        c.rect((x0 + 0.6, y0 + 0.6, x1 - 0.6, y1 - 0.6), outline=rgba(shade(top, 1.5), 150), width=0.7,
               radius=max(0.5, radius - 0.6))


def lying_tile(w, h, edge, face=None, rotation=0, back_up=False, inset=(3.2, 2.6)):
    """A tile lying on the table seen from the front: its upper surface and the front edge below it."""
    c = Canvas(w, h)
    r = min(w, h) * 0.13
    if back_up:
        c.rect((0, 0, w, h), fill=rgba(IVORY_SIDE), radius=r)
        c.rect((0, 0, w, h - edge * 0.55), fill=rgba(BACK_SIDE), radius=r)
        _surface(c, (0, 0, w, h - edge), BACK_LIGHT, BACK, r)
        # a faint pattern on the back
        cx, cy = w / 2, (h - edge) / 2
        rr = min(w, h - edge) * 0.22
        c.circle(cx, cy, rr, outline=rgba(shade(BACK_LIGHT, 1.25), 120), width=0.8)
        c.circle(cx, cy, rr * 0.45, fill=rgba(shade(BACK_LIGHT, 1.2), 90))
    else:
        c.rect((0, 0, w, h), fill=rgba(BACK_SIDE), radius=r)
        c.rect((0, 0, w, h - edge * 0.42), fill=rgba(IVORY_SIDE), radius=r)
        _surface(c, (0, 0, w, h - edge), IVORY_TOP, IVORY_LOW, r)
    c.rect((0, 0, w, h), outline=OUTLINE, width=0.8, radius=r)
    c.line([(r * 0.6, h - edge), (w - r * 0.6, h - edge)], fill=rgba(shade(IVORY_SIDE_DARK, 0.8), 170), width=0.7)
    if face is not None:
        ix, iy = inset
        fw, fh = w - 2 * ix, h - edge - 2 * iy
        img = _fit_content(face, fw * c.ss, fh * c.ss, rotation)
        c.img.alpha_composite(img, (int(round(ix * c.ss)), int(round(iy * c.ss))))
    return c.result()


def standing_tile(w, h, cap, face=None, back_out=False, line=1.0):
    """A tile standing upright seen from the front, with its top surface showing as a band above; line scales
    the outline and the face margins for pictures much larger than a tile on the board."""
    c = Canvas(w, h)
    r = min(w, h) * 0.12
    if back_out:
        c.rect((0, 0, w, h), fill=rgba(IVORY_SIDE), radius=r)
        c.rect((0, cap * 0.5, w, h), fill=rgba(BACK_SIDE), radius=r)
        _surface(c, (0, cap, w, h), BACK_LIGHT, BACK, r)
        cx, cy = w / 2, (cap + h) / 2
        rr = min(w, h - cap) * 0.24
        c.circle(cx, cy, rr, outline=rgba(shade(BACK_LIGHT, 1.25), 120), width=1)
        c.circle(cx, cy, rr * 0.45, fill=rgba(shade(BACK_LIGHT, 1.2), 90))
    else:
        c.rect((0, 0, w, h), fill=rgba(BACK), radius=r)
        c.rect((0, cap * 0.55, w, h), fill=rgba(IVORY_SIDE), radius=r)
        _surface(c, (0, cap, w, h), IVORY_TOP, IVORY_LOW, r)
    c.rect((0, 0, w, h), outline=OUTLINE, width=0.8 * line, radius=r)
    if face is not None:
        ix, iy = 3.0 * line, 3.0 * line
        fw, fh = w - 2 * ix, h - cap - 2 * iy
        img = _fit_content(face, fw * c.ss, fh * c.ss, 0)
        c.img.alpha_composite(img, (int(round(ix * c.ss)), int(round((cap + iy) * c.ss))))
    return c.result()


def side_standing_tile(w, h, cap, face_side):
    """A standing tile of a side seat seen from the front: its narrow side with the ivory face layer
    towards the seat ("left" or "right") and the blue back layer towards the table centre."""
    c = Canvas(w, h)
    r = min(w, h) * 0.16
    split = w * 0.40
    c.rect((0, 0, w, h), fill=rgba(BACK_SIDE), radius=r)
    if face_side == "left":
        ivory_box, back_box = (0, 0, split, h), (split, 0, w, h)
    else:
        ivory_box, back_box = (w - split, 0, w, h), (0, 0, w - split, h)
    # side of the tile (below the top band)
    lay = Canvas(w, h)
    lay.rect(back_box, fill=rgba(BACK))
    lay.rect(ivory_box, fill=rgba(IVORY_SIDE))
    # top band: the tile's upper surface, lighter
    bx0, _, bx1, _ = back_box
    ix0, _, ix1, _ = ivory_box
    lay.rect((bx0, 0, bx1, cap), fill=rgba(BACK_LIGHT))
    lay.rect((ix0, 0, ix1, cap), fill=rgba(IVORY_TOP))
    lay.line([(0, cap), (w, cap)], fill=rgba(shade(BACK_SIDE, 0.8), 160), width=0.8)
    m = mask_rounded(w, h, r)
    lay.img.putalpha(mul_alpha(lay.img.getchannel("A"), m))
    c.img.alpha_composite(lay.img)
    # a soft shading across the back layer
    sx = split if face_side == "left" else 0
    shadow = gradient(w - split, h, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 40))], vertical=False)
    if face_side != "left":
        shadow = shadow.transpose(Image.FLIP_LEFT_RIGHT)
    sm = mask_rounded(w, h, r).crop((int(sx * c.ss), 0, int((sx + w - split) * c.ss), int(h * c.ss)))
    shadow.putalpha(mul_alpha(shadow.getchannel("A"), sm.resize(shadow.size)))
    c.img.alpha_composite(shadow, (int(round(sx * c.ss)), 0))
    c.rect((0, 0, w, h), outline=OUTLINE, width=0.8, radius=r)
    return c.result()


# View geometry: (face size, face edge, face rotation, standing back size, lying back size).
VIEWS = {
    0: dict(face=(50, 58), edge=12, rot=0, stand=(50, 77), lie=(38, 56), lie_edge=13),
    1: dict(face=(59, 46), edge=11, rot=90, stand=(33, 66), lie=(50, 44), lie_edge=12),
    2: dict(face=(34, 37), edge=8, rot=180, stand=(34, 50), lie=(33, 37), lie_edge=9),
    3: dict(face=(59, 46), edge=11, rot=270, stand=(34, 66), lie=(50, 44), lie_edge=12),
    4: dict(face=(50, 77), edge=0, rot=0, stand=(50, 77), lie=(38, 56), lie_edge=13),
}


def tile_picture(index):
    """Picture index 0-179 (36 x view + 9 x suit + rank - 1; entries 7 and 8 of a block are the backs)."""
    view, k = divmod(index, 36)
    g = VIEWS[view]
    if k == 7:
        w, h = g["stand"]
        if view == 1:
            return side_standing_tile(w, h, 15, "left")
        if view == 3:
            return side_standing_tile(w, h, 15, "right")
        return standing_tile(w, h, 6 if view == 2 else 8, back_out=True)
    if k == 8:
        w, h = g["lie"]
        return lying_tile(w, h, g["lie_edge"], back_up=True)
    suit, rank = divmod(k, 9)
    rank += 1
    content = face_content(suit, rank)
    w, h = g["face"]
    if view == 4:
        return standing_tile(w, h, 7, face=content)
    inset = {0: (3.2, 2.8), 1: (3.0, 2.4), 2: (2.4, 2.0), 3: (3.0, 2.4)}[view]
    return lying_tile(w, h, g["edge"], face=content, rotation=g["rot"], inset=inset)
