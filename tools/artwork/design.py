"""Pictures of the window designs: the table board at both sizes, the signs on it, the frame skin and caption
buttons, the tile cursor, the side windows' backgrounds and the program icon."""

import math
import random

from PIL import Image, ImageDraw, ImageFilter

from paint import Canvas, gradient, mask_rounded, mix, mul_alpha, radial, rgba, shade
import pictures
import tiles

GOLD = (222, 184, 96)
GOLD_DARK = (150, 110, 40)
WOOD = (70, 34, 18)
WOOD_DARK = (40, 18, 10)
PANEL = (24, 34, 32)
FIELD = (6, 10, 10)
CAPTION = (250, 226, 150, 255)
CLOTH_IN = (36, 136, 88)
CLOTH_OUT = (10, 78, 48)


def _grad_box(c, box, stops, radius=0, vertical=True):
    x0, y0, x1, y1 = box
    g = gradient(x1 - x0, y1 - y0, stops, vertical=vertical, ss=c.ss)
    if radius:
        g.putalpha(mul_alpha(g.getchannel("A"), mask_rounded(x1 - x0, y1 - y0, radius, ss=c.ss)))
    c.img.alpha_composite(g, (int(round(x0 * c.ss)), int(round(y0 * c.ss))))


def _panel(c, box, radius=6, fill=PANEL, edge=GOLD, inner=True):
    """A dark rounded panel with a gold rim."""
    x0, y0, x1, y1 = box
    c.rect((x0 - 1, y0 - 1, x1 + 1, y1 + 1), fill=rgba(WOOD_DARK), radius=radius + 1)
    _grad_box(c, box, [(0, shade(fill, 1.35)), (1, fill)], radius)
    c.rect(box, outline=rgba(edge), width=1.2, radius=radius)
    if inner:
        c.rect((x0 + 2.5, y0 + 2.5, x1 - 2.5, y1 - 2.5), outline=rgba(edge, 70), width=0.8, radius=max(1, radius - 2))


def _field(c, box, radius=3):
    """A sunken black field where a label or list shows its text."""
    x0, y0, x1, y1 = box
    c.rect((x0 - 1, y0 - 1, x1 + 1, y1 + 1), fill=rgba(shade(GOLD_DARK, 0.8)), radius=radius + 1)
    c.rect(box, fill=rgba(FIELD), radius=radius)
    c.line([(x0 + radius, y0 + 0.6), (x1 - radius, y0 + 0.6)], fill=(0, 0, 0, 255), width=1)
    c.line([(x0 + radius, y1 - 0.5), (x1 - radius, y1 - 0.5)], fill=(70, 70, 60, 255), width=0.6)


def _caption(c, x, y, text, size, colour=CAPTION, kind="serif", spacing=0.0):
    c.text(x + 0.08 * size, y + 0.08 * size, text, size, (0, 0, 0, 160), kind=kind, spacing=spacing)
    c.text(x, y, text, size, colour, kind=kind, spacing=spacing)


def _meander(c, x0, y0, x1, y1, colour, cell):
    """A band of the key-fret pattern from (x0, y0) to (x1, y1), horizontal or vertical."""
    horizontal = (x1 - x0) >= (y1 - y0)
    length = (x1 - x0) if horizontal else (y1 - y0)
    n = int(length // cell)
    off = (length - n * cell) / 2
    lw = cell * 0.13
    for i in range(n):
        a = off + i * cell
        if horizontal:
            ox, oy = x0 + a, y0
        else:
            ox, oy = x0, y0 + a
        k = cell
        pts = [(0.15, 0.85), (0.15, 0.15), (0.85, 0.15), (0.85, 0.7), (0.4, 0.7), (0.4, 0.4), (0.6, 0.4)]
        c.line([(ox + u * k, oy + v * k) for u, v in pts], fill=colour, width=lw, joint=None)


# ---------------------------------------------------------------------------------------------------------------
# the board


def board(scale):
    """The table picture at 1024 x 768 times scale; every place follows the 1024 x 768 layout."""
    W, H = int(round(1024 * scale)), int(round(768 * scale))
    c = Canvas(W, H, bg=rgba(WOOD_DARK))
    S = lambda v: v * scale  # noqa: E731

    def B(x0, y0, x1, y1):
        return (S(x0), S(y0), S(x1), S(y1))

    # wood surround
    wood = gradient(W, H, [(0, (86, 44, 22)), (0.5, (64, 30, 16)), (1, (48, 22, 12))], ss=c.ss)
    c.img.alpha_composite(wood)
    rnd = random.Random(7)
    grain = Canvas(W, H, direct=True)
    for _ in range(160):
        y = rnd.uniform(0, H)
        grain.line([(0, y), (W, y + rnd.uniform(-3, 3))], fill=(20, 8, 4, rnd.randint(14, 34)),
                   width=rnd.uniform(0.5, 1.4))
    c.over(grain)

    # the cloth with a gold-edged border band
    cx0, cy0, cx1, cy1 = 4, 94, 1020, 650
    c.rect(B(cx0 - 2, cy0 - 2, cx1 + 2, cy1 + 2), fill=rgba(GOLD_DARK), radius=S(10))
    c.rect(B(cx0, cy0, cx1, cy1), fill=(110, 24, 20, 255), radius=S(9))
    inner = (cx0 + 9, cy0 + 9, cx1 - 9, cy1 - 9)
    cloth = radial(S(inner[2] - inner[0]), S(inner[3] - inner[1]), CLOTH_IN, CLOTH_OUT, cy=0.52, radius=0.8,
                   ss=c.ss)
    cloth.putalpha(mask_rounded(S(inner[2] - inner[0]), S(inner[3] - inner[1]), S(5), ss=c.ss))
    c.img.alpha_composite(cloth, (int(round(S(inner[0]) * c.ss)), int(round(S(inner[1]) * c.ss))))
    weave = Canvas(W, H, direct=True)
    step = 3.0 * scale
    x = S(inner[0])
    while x < S(inner[2]):
        weave.line([(x, S(inner[1])), (x, S(inner[3]))], fill=(0, 0, 0, 12), width=0.5)
        x += step
    y = S(inner[1])
    while y < S(inner[3]):
        weave.line([(S(inner[0]), y), (S(inner[2]), y)], fill=(255, 255, 255, 8), width=0.5)
        y += step
    c.over(weave)
    gold = rgba(mix(GOLD, (110, 24, 20), 0.15))
    _meander(c, S(cx0 + 12), S(cy0 + 1), S(cx1 - 12), S(cy0 + 8), gold, S(7))
    _meander(c, S(cx0 + 12), S(cy1 - 8), S(cx1 - 12), S(cy1 - 1), gold, S(7))
    _meander(c, S(cx0 + 1), S(cy0 + 12), S(cx0 + 8), S(cy1 - 12), gold, S(7))
    _meander(c, S(cx1 - 8), S(cy0 + 12), S(cx1 - 1), S(cy1 - 12), gold, S(7))
    c.rect(B(*inner), outline=rgba(GOLD), width=S(1.2), radius=S(5))
    for (x, y) in ((cx0 + 4.5, cy0 + 4.5), (cx1 - 4.5, cy0 + 4.5), (cx0 + 4.5, cy1 - 4.5), (cx1 - 4.5, cy1 - 4.5)):
        c.circle(S(x), S(y), S(4), fill=rgba(GOLD), outline=rgba(GOLD_DARK), width=S(0.8))
        c.circle(S(x), S(y), S(1.5), fill=(110, 24, 20, 255))

    # a faint emblem in the middle of the cloth, under the discards
    mx, my = 512, 364
    emb = Canvas(W, H)
    emb.circle(S(mx), S(my), S(118), outline=(255, 255, 255, 22), width=S(3))
    emb.circle(S(mx), S(my), S(106), outline=(255, 255, 255, 14), width=S(1.2))
    for i in range(8):
        a = i * math.pi / 4
        emb.circle(S(mx + math.cos(a) * 112), S(my + math.sin(a) * 112), S(4), fill=(255, 255, 255, 20))
    emb.text(S(mx), S(my), "云岫", S(76), (255, 255, 255, 20), kind="serif", spacing=S(10))
    c.over(emb)

    # three player panels along the top
    for off in (0, 343.5, 686.5):
        _player_panel(c, S, off)

    # the bottom bar
    _bottom_bar(c, S)
    return c.result()


def _player_panel(c, S, off):
    x0 = 2 + off
    _panel(c, (S(x0), S(4), S(x0 + 332), S(88)), radius=S(7))
    # portrait frame around Tou 70 x 62 at (7, 15)
    px, py = 7 + off, 15
    c.rect((S(px - 3), S(py - 3), S(px + 73), S(py + 65)), fill=rgba(GOLD_DARK), radius=S(3))
    c.rect((S(px - 1.5), S(py - 1.5), S(px + 71.5), S(py + 63.5)), fill=rgba(GOLD), radius=S(2))
    c.rect((S(px), S(py), S(px + 70), S(py + 62)), fill=(20, 40, 50, 255))
    _silhouette(c, S, px, py, 70, 62)
    # captions and fields for the labels at x 165 (+ off), tops 15, 40, 64
    fx = 163 + off
    for (cap, y0, y1) in (("个人信息", 13, 38), ("财富值", 40, 60), ("级别", 63, 83)):
        _caption(c, S(fx - 40), S((y0 + y1) / 2), cap, S(13.5))
        _field(c, (S(fx), S(y0), S(x0 + 328), S(y1)), radius=S(3))


def _silhouette(c, S, x, y, w, h):
    """A faint head and shoulders in an empty portrait frame."""
    col = (60, 90, 104, 255)
    lay = Canvas(S(w), S(h), ss=c.ss)
    lay.circle(S(w / 2), S(h * 0.4), S(h * 0.2), fill=col)
    lay.ellipse((S(w * 0.18), S(h * 0.66), S(w * 0.82), S(h * 1.25)), fill=col)
    c.img.alpha_composite(lay.img, (int(round(S(x) * c.ss)), int(round(S(y) * c.ss))))


def _bottom_bar(c, S):
    # own panel: portrait frame around Tou(0) 85 x 90 at (10, 668), labels at x 181, tops 700, 724, 744
    _panel(c, (S(3), S(656), S(308), S(765)), radius=S(7))
    px, py = 10, 668
    c.rect((S(px - 3), S(py - 3), S(px + 88), S(py + 93)), fill=rgba(GOLD_DARK), radius=S(3))
    c.rect((S(px - 1.5), S(py - 1.5), S(px + 86.5), S(py + 91.5)), fill=rgba(GOLD), radius=S(2))
    c.rect((S(px), S(py), S(px + 85), S(py + 90)), fill=(20, 40, 50, 255))
    _silhouette(c, S, px, py, 85, 90)
    # the title plate above the own labels
    c.text(S(203), S(681), "云岫麻将", S(19), (120, 24, 16, 200), spacing=S(3))
    c.text(S(202), S(680), "云岫麻将", S(19), rgba(GOLD), spacing=S(3))
    c.line([(S(104), S(694)), (S(302), S(694))], fill=rgba(GOLD, 120), width=S(0.8))
    for (cap, y0, y1) in (("个人信息", 699, 722), ("财富值", 724, 742), ("级别", 744, 762)):
        _caption(c, S(140), S((y0 + y1) / 2), cap, S(13))
        _field(c, (S(179), S(y0), S(304), S(y1)), radius=S(3))

    # message field (Sysmsg at (312, 696) 281 x 26) with the arrow button (Lbchat at (594, 694) 25 x 33)
    _panel(c, (S(304 + 8), S(656), S(626), S(768)), radius=S(7))
    c.text(S(468), S(674), "系统消息", S(12), CAPTION, kind="sans", spacing=S(2))
    _field(c, (S(310), S(693), S(592), S(724)), radius=S(3))
    # the arrow button
    bx0, by0, bx1, by1 = 594, 694, 619, 727
    c.rect((S(bx0), S(by0), S(bx1), S(by1)), fill=(30, 60, 30, 255), radius=S(4))
    _grad_box(c, (S(bx0 + 1), S(by0 + 1), S(bx1 - 1), S(by1 - 1)),
              [(0, (150, 222, 120)), (0.5, (60, 158, 60)), (1, (24, 96, 32))], S(3))
    mx, my = (bx0 + bx1) / 2, (by0 + by1) / 2
    c.polygon([(S(mx - 6), S(my - 5)), (S(mx + 6), S(my - 5)), (S(mx), S(my + 3))], fill=(255, 255, 255, 255))
    c.line([(S(mx - 6), S(my + 7)), (S(mx + 6), S(my + 7))], fill=(255, 255, 255, 255), width=S(1.6))
    # chat box (312, 732) 250 x 33; the send button stands at (573, 730)
    _field(c, (S(310), S(730), S(564), S(767)), radius=S(3))

    # tool-button tray: rows at 699 and 731, lefts 648 .. 858 (+55)
    _panel(c, (S(632), S(694), S(922), S(766)), radius=S(6))
    for row in (699, 731):
        for k in range(4):
            x = 648 + 70 * k
            c.rect((S(x - 1.5), S(row - 1.5), S(x + 56.5), S(row + 32.5)), fill=(0, 0, 0, 110), radius=S(7))
    # room panel: caption 当前位置 and the field of the Location label (760, 668) 161 x 25
    _location_strip(c, S, 632, 654, 394, 39)
    # logo frame for Bird (936, 680) 82 x 80
    c.rect((S(930), S(674), S(1022), S(766)), fill=rgba(GOLD_DARK), radius=S(6))
    c.rect((S(932), S(676), S(1020), S(764)), fill=rgba(PANEL), radius=S(5))
    c.rect((S(935), S(679), S(1019), S(761)), outline=rgba(GOLD), width=S(1), radius=S(3))


def _location_strip(c, S, x, y, w, h):
    """The room strip: phrase buttons 短语1, 短语2, the caption 当前位置 and the black room field."""
    _panel(c, (S(x), S(y), S(x + w - 2), S(y + h - 1)), radius=S(6), inner=False)
    for k, cap in enumerate(("短语1", "短语2")):
        bx, by = x + 8, y + 5 + 16 * k
        c.rect((S(bx), S(by), S(bx + 57), S(by + 13)), fill=(20, 60, 24, 255), radius=S(3))
        _grad_box(c, (S(bx + 0.7), S(by + 0.7), S(bx + 56.3), S(by + 12.3)),
                  [(0, (150, 222, 120)), (0.5, (60, 158, 60)), (1, (24, 96, 32))], S(2.5))
        c.text(S(bx + 28.5), S(by + 6.6), cap, S(10), (255, 255, 255, 255), kind="sans", spacing=S(0.5))
    _caption(c, S(x + 96), S(y + 26), "当前位置", S(13), kind="serif")
    _field(c, (S(x + 126), S(y + 12), S(x + 292), S(y + 38)), radius=S(3))


# ---------------------------------------------------------------------------------------------------------------
# signs on the board


def wild_frame():
    """The wild-tile frame, 73 x 130: a dark panel with its red caption and the tile window at (20, 59)."""
    w, h = 73, 130
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=rgba(WOOD_DARK), radius=8)
    _grad_box(c, (1.2, 1.2, w - 1.2, h - 1.2), [(0, (60, 40, 34)), (1, (24, 16, 14))], 7)
    c.rect((3, 3, w - 3, h - 3), outline=rgba(GOLD), width=1, radius=6)
    c.rect((8, 8, w - 8, 48), fill=(120, 16, 12, 255), radius=4)
    c.rect((9.5, 9.5, w - 9.5, 46.5), outline=rgba(GOLD, 180), width=0.7, radius=3)
    c.text(w / 2 + 0.6, 28.6, "混牌", 22, (0, 0, 0, 150), spacing=1)
    c.text(w / 2, 28, "混牌", 22, (255, 60, 40, 255), stroke=0.7, stroke_fill=(255, 220, 120, 255), spacing=1)
    c.line([(14, 52.5), (w - 14, 52.5)], fill=rgba(GOLD, 170), width=0.6)
    c.polygon([(w / 2, 50), (w / 2 + 2.5, 52.5), (w / 2, 55), (w / 2 - 2.5, 52.5)], fill=rgba(GOLD))
    # the tile window: WL_Image 36 x 56 at (20, 59)
    c.rect((17, 56, 59, 118), fill=rgba(GOLD_DARK), radius=3)
    c.rect((19, 58, 57, 116), fill=(8, 8, 8, 255), radius=2)
    c.text(w / 2, 124, "· 万能牌 ·", 6.5, rgba(GOLD, 200), kind="sans")
    return c.result()


def ready_sign():
    """The ready sign, 45 x 61: a smiling tile with a victory hand beside it."""
    w, h = 45, 61
    c = Canvas(w, h)
    # the tile
    tile = tiles.standing_tile(28, 40, 5)
    big = tile.resize((28 * c.ss, 40 * c.ss), Image.LANCZOS)
    c.img.alpha_composite(big, (1 * c.ss, 19 * c.ss))
    ink = (30, 30, 40, 255)
    c.circle(9.5, 35, 2.1, fill=ink)
    c.circle(19.5, 35, 2.1, fill=ink)
    c.circle(10.2, 34.3, 0.7, fill=(255, 255, 255, 255))
    c.circle(20.2, 34.3, 0.7, fill=(255, 255, 255, 255))
    c.arc((7, 37, 22, 50), 20, 160, fill=(200, 30, 30, 255), width=1.8)
    c.circle(6.5, 42, 2.2, fill=(255, 120, 120, 110))
    c.circle(22.5, 42, 2.2, fill=(255, 120, 120, 110))
    # the victory hand
    skin = (255, 212, 160, 255)
    edge = (150, 90, 50, 255)
    for (x0, y0, x1, y1, ang) in ((30, 2, 36, 22, -14), (37, 4, 43, 23, 14)):
        lay = Canvas(w, h)
        lay.rect((x0, y0, x1, y1), fill=skin, outline=edge, width=0.9, radius=3)
        lay.line([(x0 + 1.3, y0 + 3.6), (x1 - 1.3, y0 + 3.6)], fill=(255, 240, 230, 255), width=0.7)
        img = lay.img.rotate(-ang, center=((x0 + x1) / 2 * c.ss, y1 * c.ss), resample=Image.BICUBIC)
        c.img.alpha_composite(img)
    c.rect((28.5, 19, 44, 33), fill=skin, outline=edge, width=0.9, radius=5)
    c.ellipse((26, 21, 33, 29), fill=skin, outline=edge, width=0.9)
    c.line([(31, 25.5), (40, 25.5)], fill=edge, width=0.8)
    c.line([(31, 29), (40, 29)], fill=edge, width=0.8)
    c.rect((31, 32, 42, 38), fill=(60, 110, 200, 255), outline=(30, 60, 120, 255), width=0.8, radius=1)
    return c.result()


def time_sign():
    """The clock sign, 81 x 38: the caption 时间 beside a black field for the seconds (24 x 24 at +48, +5)."""
    w, h = 81, 38
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=rgba(WOOD_DARK), radius=6)
    _grad_box(c, (1, 1, w - 1, h - 1), [(0, (90, 60, 40)), (1, (36, 22, 16))], 5)
    c.rect((2.5, 2.5, w - 2.5, h - 2.5), outline=rgba(GOLD), width=0.9, radius=4)
    c.circle(12, 19, 7.5, fill=(250, 246, 230, 255), outline=rgba(GOLD_DARK), width=1)
    c.line([(12, 19), (12, 14)], fill=(30, 30, 30, 255), width=1.2)
    c.line([(12, 19), (15.5, 20.5)], fill=(200, 30, 30, 255), width=1)
    c.text(32, 19, "时间", 12, CAPTION, kind="serif")
    c.rect((45, 3, 77, 35), fill=rgba(GOLD_DARK), radius=3)
    c.rect((46.5, 4.5, 75.5, 33.5), fill=(0, 0, 0, 255), radius=2)
    return c.result()


def dealer_sign():
    """The dealer sign, 71 x 25: the caption 庄家 and a dark field where the wind label stands (+40)."""
    w, h = 71, 25
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=(90, 14, 10, 255), radius=5)
    _grad_box(c, (1, 1, w - 1, h - 1), [(0, (230, 70, 50)), (1, (140, 20, 14))], 4)
    c.rect((2.2, 2.2, w - 2.2, h - 2.2), outline=rgba(GOLD), width=0.8, radius=3.5)
    c.text(20, 12.5, "庄家", 13, (255, 236, 160, 255), stroke=0.4, stroke_fill=(120, 20, 10, 255))
    c.rect((39, 3.5, 68, 21.5), fill=(40, 10, 6, 255), radius=3)
    return c.result()


def speak_bubble():
    """The white announcement bubble, 81 x 81; the claim word lies on it at (0.17, 0.24) of its size."""
    w, h = 81, 81
    c = Canvas(w, h)
    sh = Canvas(w, h)
    sh.rect((3, 3, w - 1, h - 9), fill=(0, 0, 0, 80), radius=16)
    sh.polygon([(16, h - 12), (8, h - 1), (32, h - 12)], fill=(0, 0, 0, 80))
    c.img.alpha_composite(sh.img.filter(ImageFilter.GaussianBlur(1.5 * c.ss)))
    edge = (120, 120, 130, 255)
    c.rect((1, 1, w - 3, h - 11), fill=edge, radius=16)
    c.polygon([(13, h - 13), (5, h - 2), (31, h - 13)], fill=edge)
    c.rect((2.2, 2.2, w - 4.2, h - 12.2), fill=(255, 255, 255, 255), radius=15)
    c.polygon([(14.5, h - 14), (7.5, h - 4.5), (29, h - 14)], fill=(255, 255, 255, 255))
    return c.result()


# ---------------------------------------------------------------------------------------------------------------
# frame skin and caption buttons


def skin():
    """The frame skin, 46 x 220: cut 3 x 3 at x 8 / 16 / 38 and y 20 / 212; the middle pieces are stretched."""
    w, h = 46, 220
    img = Image.new("RGBA", (w, h))
    title = gradient(1, 20, [(0, (66, 130, 100)), (0.5, (26, 84, 60)), (1, (14, 52, 38))], ss=1).convert("RGB")
    side = gradient(8, 1, [(0, (10, 36, 26)), (0.45, (40, 100, 74)), (1, (14, 52, 38))], vertical=False,
                    ss=1).convert("RGB")
    px = img.load()
    tp = title.load()
    sp = side.load()
    for y in range(h):
        for x in range(w):
            if y < 20:
                col = tp[0, y]
            elif y >= 212:
                t = (y - 212) / 7
                col = mix((40, 100, 74), (10, 36, 26), t)
            else:
                if x < 8:
                    col = sp[x, 0]
                elif x >= 38:
                    col = sp[45 - x, 0]
                else:
                    col = (14, 52, 38)
            px[x, y] = tuple(col) + (255,)
    d = ImageDraw.Draw(img)
    gold = GOLD + (255,)
    d.line([(0, 19), (w - 1, 19)], fill=(10, 30, 22, 255))
    d.line([(0, 18), (w - 1, 18)], fill=shade(GOLD, 0.8) + (255,))
    d.line([(6, 19), (6, 213)], fill=gold)
    d.line([(39, 19), (39, 213)], fill=gold)
    d.line([(6, 213), (39, 213)], fill=gold)
    d.line([(0, 0), (w - 1, 0)], fill=(120, 190, 150, 255))
    d.line([(0, 0), (0, h - 1)], fill=(80, 140, 110, 255))
    d.line([(w - 1, 0), (w - 1, h - 1)], fill=(6, 20, 14, 255))
    d.line([(0, h - 1), (w - 1, h - 1)], fill=(6, 20, 14, 255))
    return img


def caption_button(kind, state):
    """Close ("close") or minimise ("min") button, 16 x 16; state 1 normal, 2 hover, 3 pressed."""
    w = h = 16
    c = Canvas(w, h)
    base = {"close": [(255, 140, 120), (190, 40, 30)], "min": [(150, 210, 180), (40, 110, 80)]}[kind]
    if state == 2:
        base = [shade(base[0], 1.25), shade(base[1], 1.3)]
    if state == 3:
        base = [shade(base[1], 0.8), shade(base[0], 0.8)]
    c.rect((0, 0, w, h), fill=(10, 24, 18, 255), radius=3.5)
    _grad_box(c, (1, 1, w - 1, h - 1), [(0, base[0]), (1, base[1])], 3)
    off = 0.6 if state == 3 else 0
    white = (255, 255, 255, 255)
    if kind == "close":
        c.line([(4.5 + off, 4.5 + off), (11.5 + off, 11.5 + off)], fill=white, width=1.8)
        c.line([(11.5 + off, 4.5 + off), (4.5 + off, 11.5 + off)], fill=white, width=1.8)
    else:
        c.line([(4 + off, 10.5 + off), (12 + off, 10.5 + off)], fill=white, width=2)
    return c.result()


def hand_cursor():
    """A 32 x 32 two-colour pointing hand (black outline, white inside); hot spot at (12, 4)."""
    S = 8
    big = Image.new("L", (32 * S, 32 * S), 0)
    d = ImageDraw.Draw(big)

    def shape(grow):
        g = grow * S
        d.rounded_rectangle([9.5 * S - g, 3 * S - g, 14.5 * S + g, 18 * S + g], radius=2.5 * S + g, fill=255)
        for x0 in (14.5, 18.5, 22.5):
            d.rounded_rectangle([x0 * S - g, 11 * S - g, (x0 + 4.2) * S + g, 19 * S + g], radius=2 * S + g,
                                fill=255)
        d.rounded_rectangle([9.5 * S - g, 14 * S - g, 26.7 * S + g, 28 * S + g], radius=4 * S + g, fill=255)
        d.polygon([(5 * S - g, 16.5 * S - g), (10 * S, 17 * S - g), (12 * S + g, 24 * S + g),
                   (9 * S, 26 * S + g), (4.5 * S - g, 19 * S)], fill=255)

    shape(1.1)
    outer = big.copy()
    d.rectangle([0, 0, 32 * S, 32 * S], fill=0)
    shape(0)
    inner = big
    outer = outer.resize((32, 32), Image.BOX).point(lambda v: 255 if v >= 110 else 0)
    inner = inner.resize((32, 32), Image.BOX).point(lambda v: 255 if v >= 150 else 0)
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    img.paste((0, 0, 0, 255), mask=outer)
    img.paste((255, 255, 255, 255), mask=inner)
    # the finger joints
    px = img.load()
    for x in (17, 18, 21, 22, 25):
        if px[x, 19][3] and px[x, 19][0] == 255:
            px[x, 19] = (0, 0, 0, 255)
    return img


# ---------------------------------------------------------------------------------------------------------------
# side windows


def _window_bg(w, h, title, title_h=26, body=(40, 56, 52), title_size=15):
    """A side-window background: a wood frame, a title band and a darker body."""
    c = Canvas(w, h)
    _grad_box(c, (0, 0, w, h), [(0, (100, 54, 28)), (1, (56, 26, 14))])
    c.rect((0.5, 0.5, w - 0.5, h - 0.5), outline=rgba(GOLD_DARK), width=1)
    _grad_box(c, (4, title_h, w - 4, h - 4), [(0, shade(body, 1.15)), (1, body)], 4)
    c.rect((4, title_h, w - 4, h - 4), outline=rgba(GOLD), width=0.9, radius=4)
    if title:
        c.text(w / 2 + 0.8, title_h / 2 + 0.8, title, title_size, (0, 0, 0, 150), spacing=3)
        c.text(w / 2, title_h / 2, title, title_size, rgba(GOLD), spacing=3)
        tw = len(title) * (title_size + 3)
        for sgn in (-1, 1):
            x = w / 2 + sgn * (tw / 2 + 12)
            c.line([(x - 8 * sgn, title_h / 2), (x + 20 * sgn, title_h / 2)], fill=rgba(GOLD, 160), width=0.8)
            c.circle(x - 10 * sgn, title_h / 2, 1.6, fill=rgba(GOLD))
    return c


def _close_mark(c, x, y, w, h, kind):
    c.rect((x, y, x + w, y + h), fill=(20, 10, 6, 255), radius=3)
    base = [(255, 140, 120), (190, 40, 30)] if kind == "close" else [(150, 210, 180), (40, 110, 80)]
    _grad_box(c, (x + 1, y + 1, x + w - 1, y + h - 1), [(0, base[0]), (1, base[1])], 2.5)
    mx, my = x + w / 2, y + h / 2
    white = (255, 255, 255, 255)
    if kind == "close":
        c.line([(mx - 3.5, my - 3.5), (mx + 3.5, my + 3.5)], fill=white, width=1.6)
        c.line([(mx + 3.5, my - 3.5), (mx - 3.5, my + 3.5)], fill=white, width=1.6)
    else:
        c.line([(mx - 4, my + 2.5), (mx + 4, my + 2.5)], fill=white, width=1.8)


def close_icon(w, h, kind):
    c = Canvas(w, h)
    _close_mark(c, 0, 0, w, h, kind)
    return c.result()


def score_bg():
    """The result board 战绩板, 640 x 480: four seat columns, portraits at y 32, lines from y 84."""
    w, h = 640, 480
    c = _window_bg(w, h, "战绩板", title_h=26, body=(36, 70, 56))
    xs = [6, 162, 322, 484]
    ws = [151, 155, 155, 149]
    for i, (x, cw) in enumerate(zip(xs, ws)):
        _panel(c, (x, 28, x + cw, 80), radius=4, fill=(30, 50, 44))
        # The names stand on near black: the winner's red name and the others' green read at a glance.
        c.rect((x + 50, 31, x + cw - 3, 77), fill=(8, 10, 9, 255), radius=3)
        c.rect((x + 1, 31, x + 48, 75), fill=rgba(GOLD), radius=2)
        c.rect((x + 2, 32, x + 47, 73), fill=(20, 40, 50, 255))
        c.text(x + 100, 66, ["本家", "上家", "对家", "下家"][i], 9, rgba(GOLD, 200), kind="sans")
        c.rect((x - 1, 82, x + cw + 1, 414), fill=rgba(GOLD_DARK), radius=2)
        c.rect((x, 83, x + cw, 413), fill=(255, 192, 128, 255), radius=2)
        c.rect((x + 1, 420, x + cw - 1, 474), fill=rgba(GOLD_DARK), radius=2)
        c.rect((x + 2, 421, x + cw - 2, 473), fill=(255, 192, 128, 255), radius=2)
    return c.result()


def hero_bg():
    """The history board 英雄榜, 655 x 454, with its two close marks drawn at (608, 8) and (628, 8)."""
    w, h = 655, 454
    c = _window_bg(w, h, "英雄榜", title_h=22, body=(36, 70, 56))
    _close_mark(c, 608, 8, 17, 17, "min")
    _close_mark(c, 628, 8, 21, 17, "close")
    _panel(c, (8, 24, 128, 70), radius=4, fill=(30, 50, 44))
    xs = [134, 262, 394, 526]
    ws = [123, 125, 127, 123]
    for x, cw in zip(xs, ws):
        _panel(c, (x, 24 - 2, x + cw, 70), radius=4, fill=(30, 50, 44))
        c.rect((x + 1, 23, x + 44, 67), fill=rgba(GOLD), radius=2)
        c.rect((x + 2, 24, x + 43, 65), fill=(20, 40, 50, 255))
    for x, cw in [(8, 121)] + list(zip(xs, ws)):
        c.rect((x - 1, 73, x + cw + 1, 391), fill=rgba(GOLD_DARK), radius=2)
        c.rect((x, 74, x + cw, 390), fill=(255, 192, 128, 255), radius=2)
    _panel(c, (8, 400, w - 8, 440), radius=5, fill=(60, 30, 20))
    return c.result()


def information_bg():
    """The player card, 220 x 331: nine rows at y = 40 + 32k, captions at x 22, values at x 128."""
    w, h = 220, 331
    c = _window_bg(w, h, "玩家信息", title_h=28, body=(0, 110, 110), title_size=14)
    for k in range(9):
        y = 40 + 32 * k
        c.rect((12, y - 5, w - 12, y + 24), fill=(0, 0, 0, 40 if k % 2 else 20), radius=4)
        c.rect((124, y - 1, w - 16, y + 19), fill=(0, 60, 60, 160), radius=3)
    return c.result()


def vosset_bg():
    """The sound settings window 音效设置, 221 x 331."""
    w, h = 221, 331
    c = _window_bg(w, h, "音效设置", title_h=28, body=(36, 70, 56), title_size=14)
    for k in range(4):
        y = 40 + 56 * k
        c.rect((10, y - 6, w - 10, y + 41), fill=(0, 0, 0, 50), radius=5)
    c.line([(14, 254), (w - 14, 254)], fill=rgba(GOLD, 140), width=0.8)
    return c.result()


def vosset_caption(text):
    w, h = 91, 35
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=rgba(WOOD_DARK), radius=6)
    _grad_box(c, (1, 1, w - 1, h - 1), [(0, (120, 70, 36)), (1, (70, 34, 18))], 5)
    c.rect((2.5, 2.5, w - 2.5, h - 2.5), outline=rgba(GOLD), width=0.8, radius=4)
    c.text(w / 2, h / 2, text, 15, rgba(GOLD), spacing=1)
    return c.result()


def strip_window_bg(w, h, title, list_box):
    """Chat log and quick phrases: a title strip of 17 px across the top and a framed list."""
    c = Canvas(w, h)
    _grad_box(c, (0, 0, w, h), [(0, (80, 44, 24)), (1, (48, 22, 12))])
    c.rect((0.5, 0.5, w - 0.5, h - 0.5), outline=rgba(GOLD_DARK), width=1)
    _grad_box(c, (8, 0, w - 6, 17), [(0, (66, 130, 100)), (1, (20, 70, 50))], 3)
    c.text(w / 2, 8.5, title, 11, rgba(GOLD), kind="sans", spacing=2)
    c.text(w - 16, 8.5, "×", 11, (255, 255, 255, 220), kind="sans")
    x0, y0, x1, y1 = list_box
    c.rect((x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5), fill=rgba(GOLD_DARK), radius=2)
    c.rect(list_box, fill=(250, 246, 232, 255), radius=1)
    return c.result()


def other_exit_bg():
    """The game-over notice, 320 x 180: the text at (32, 40) and two buttons at y 120."""
    w, h = 320, 180
    c = _window_bg(w, h, "提示", title_h=26, body=(36, 70, 56), title_size=14)
    c.rect((24, 34, 296, 92), fill=(0, 0, 0, 60), radius=6)
    return c.result()


# ---------------------------------------------------------------------------------------------------------------
# icon


def icon_picture(size):
    """The program icon: a red-dragon tile standing on a round green ground."""
    c = Canvas(size, size)
    k = size / 64
    c.circle(32 * k, 32 * k, 31 * k, fill=(14, 70, 44, 255))
    bg = radial(size - 4 * k, size - 4 * k, (60, 170, 110), (14, 80, 50), ss=c.ss)
    bg.putalpha(Image.new("L", bg.size, 0))
    m = Image.new("L", bg.size, 0)
    ImageDraw.Draw(m).ellipse([0, 0, bg.size[0] - 1, bg.size[1] - 1], fill=255)
    bg.putalpha(m)
    c.img.alpha_composite(bg, (int(2 * k * c.ss), int(2 * k * c.ss)))
    c.circle(32 * k, 32 * k, 29.5 * k, outline=rgba(GOLD), width=1.5 * k)
    t = tiles.standing_tile(round(34 * k * c.ss), round(46 * k * c.ss), 5 * k * c.ss, face=tiles.face_content(0, 5),
                            line=k * c.ss)
    sh = Image.new("RGBA", t.size, (0, 0, 0, 0))
    sh.putalpha(t.getchannel("A").point(lambda v: v * 100 // 255))
    sh = sh.filter(ImageFilter.GaussianBlur(2 * k * c.ss))
    rot_t = t.rotate(-8, resample=Image.BICUBIC, expand=True)
    rot_s = sh.rotate(-8, resample=Image.BICUBIC, expand=True)
    x = int(32 * k * c.ss - rot_t.width / 2)
    y = int(32 * k * c.ss - rot_t.height / 2)
    c.img.alpha_composite(rot_s, (x + int(2 * k * c.ss), y + int(2 * k * c.ss)))
    c.img.alpha_composite(rot_t, (x, y))
    return c.result()


def icon():
    return icon_picture(64), icon_picture(256)


# ---------------------------------------------------------------------------------------------------------------


def design_pictures():
    """(file name, picture, palette size or None) for every window-design picture."""
    out = [
        ("Pic1.png", board(1.0), 256),
        ("Pic2.png", board(0.78125), 256),
        ("Wenlo.png", wild_frame(), None),
        ("OK.png", ready_sign(), None),
        ("imgLocation.png", location_strip(), None),
        ("Time_Img.png", time_sign(), None),
        ("Host.png", dealer_sign(), None),
        ("Speak.png", speak_bubble(), None),
        ("Bird.png", pictures.logo(), None),
        ("Skin.png", skin(), None),
        ("cursor_hand.png", hand_cursor(), None),
        ("frmOtherExit.png", other_exit_bg(), 256),
        ("frmOtherExit_ok.png", pictures.dialog_button(70, 29, "返回大厅", "normal"), None),
        ("frmOtherExit_stay.png", pictures.dialog_button(70, 29, "留下观看", "normal"), None),
        ("Score.png", score_bg(), 256),
        ("Score_close0.png", close_icon(19, 23, "min"), None),
        ("Score_close1.png", close_icon(23, 21, "close"), None),
        ("Hero.png", hero_bg(), 256),
        ("Information.png", information_bg(), 256),
        ("VosSet.png", vosset_bg(), 256),
        ("Talk.png", strip_window_bg(319, 181, "聊天记录", (8, 16, 313, 174)), 256),
        ("huifu.png", strip_window_bg(319, 180, "快捷短语", (8, 18, 313, 172)), 256),
    ]
    for k, text in enumerate(("背景音乐", "系统音效", "功能音效", "语音选择")):
        out.append((f"VosSet_caption{k}.png", vosset_caption(text), None))
    for kind, name in (("close", "ImgClose"), ("min", "ImgMin")):
        for state in (1, 2, 3):
            out.append((f"{name}{state}.png", caption_button(kind, state), None))
    return out


def location_strip():
    w, h = 394, 39
    c = Canvas(w, h)
    _location_strip(c, lambda v: v, 0, 0, w, h)
    return c.result()
