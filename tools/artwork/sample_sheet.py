#!/usr/bin/python3
"""Contact sheet of the generated pictures, for looking at them: tiles by view, optionally every GIF and the
board with sample tiles laid out at their table places.

  /usr/bin/python3 tools/artwork/sample_sheet.py OUT.png [--all] [--board] [--scale N] [--resources DIR]

OUT.png gets the 180 tile pictures (five rows of 36, the backs in columns 7 and 8); --all adds every other GIF
with its id, --board writes OUT-board.png: the 1024 x 768 table with walls, hands and discards laid out in tiles.
"""

import argparse
import os
import sys

try:
    import PIL  # noqa: F401
except ImportError:
    sys.exit("artwork: Pillow is missing; install the Debian package python3-pil and run with /usr/bin/python3")

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))


def load(res, gid):
    return Image.open(os.path.join(res, "gif", f"{gid}.gif")).convert("RGBA")


def label_font():
    try:
        return ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
    except OSError:
        return ImageFont.load_default()


def tile_sheet(res):
    cell_w, cell_h = 64, 84
    sheet = Image.new("RGBA", (36 * cell_w + 10, 5 * cell_h + 10), (24, 112, 70, 255))
    for view in range(5):
        for k in range(36):
            im = load(res, 201 + 36 * view + k)
            sheet.alpha_composite(im, (5 + k * cell_w + (cell_w - im.width) // 2, 5 + view * cell_h))
    return sheet


def gif_sheet(res):
    ids = [int(n[:-4]) for n in os.listdir(os.path.join(res, "gif")) if n.endswith(".gif")]
    ids = sorted(i for i in ids if not 201 <= i <= 380)
    f = label_font()
    x = y = 8
    row_h = 0
    width = 1400
    placed = []
    for gid in ids:
        im = load(res, gid)
        if x + im.width + 8 > width:
            x, y = 8, y + row_h + 22
            row_h = 0
        placed.append((gid, im, x, y))
        x += max(im.width, 30) + 10
        row_h = max(row_h, im.height)
    sheet = Image.new("RGBA", (width, y + row_h + 30), (70, 80, 76, 255))
    d = ImageDraw.Draw(sheet)
    for gid, im, x, y in placed:
        sheet.alpha_composite(im, (x, y))
        d.text((x, y + im.height + 2), str(gid), fill=(255, 255, 200), font=f)
    return sheet


def board_sample(res):
    """The table with the four walls, four hands and a few discards, laid out as the client lays them."""
    board = Image.open(os.path.join(res, "design", "Pic1.png")).convert("RGBA")

    def put(pic, x, y, w, h):
        im = load(res, 201 + pic).resize((w, h), Image.LANCZOS)
        board.alpha_composite(im, (int(round(x)), int(round(y))))

    # walls: lower layer first, then the upper layer; z-order as the wall layout gives it
    sizes = {0: (36, 50), 1: (48, 35), 2: (30, 36), 3: (48, 35)}
    starts = {0: (809, 476), 1: (164, 476), 2: (236, 192), 3: (748, 192)}
    lower = {0: 22, 1: 20, 2: 16, 3: 20}
    stacks = {}
    for side in range(4):
        x, y = starts[side]
        w, h = sizes[side]
        for k in range(17):
            if k:
                if side == 0:
                    x -= w
                elif side == 1:
                    x, y = x + 4, y - 15
                elif side == 2:
                    x += w
                else:
                    x, y = x + 4, y + 15
            stacks[(side, k)] = (x, y)
    # top and right walls first, then the bottom wall, then the left wall from its far end (stack 0 in front)
    order = [(2, k) for k in range(17)] + [(3, k) for k in range(17)] + [(0, k) for k in range(17)]
    order += [(1, k) for k in reversed(range(17))]
    for side, k in order:
        x, y = stacks[(side, k)]
        w, h = sizes[side]
        put(36 * side + 8, x, y + lower[side], w, h)
        put(36 * side + 8, x, y, w, h)
    # hands
    hand = [27, 28, 29, 12, 13, 14, 22, 22, 22, 4, 4, 33, 34]
    for s, face in enumerate(hand):
        put(144 + face, 19 + 48 * s, 564, 48, 78)
    put(144 + 10, 19 + 48 * 13 + 24, 564, 48, 78)
    for s in range(13):
        put(43, 163 - 5 * s, 192 + 17.5 * s, 35, 66)
    for s in range(13):
        put(79, 842 - 36 * s, 122, 36, 50)
    for s in reversed(range(13)):
        put(115, 942 - 5 * (s + 1), 560 - 17.5 * (s + 1), 35, 66)
    # discards
    for i, face in enumerate([0, 9, 18, 27, 5, 6]):
        put(face, 358 + 36 * i, 438, 36, 50)
    for i, face in enumerate([1, 10, 19, 28]):
        put(36 + face, 287, 238 + 35 * i, 48, 35)
    for i, face in enumerate([2, 11, 20, 29]):
        put(72 + face, 635 - 30 * i, 238, 30, 36)
    for i, face in enumerate([3, 12, 21, 30]):
        put(108 + face, 758, 438 - 35 * i, 48, 35)
    # compass and the two dice in the middle
    board.alpha_composite(load(res, 126), (473, 300))
    board.alpha_composite(load(res, 163).resize((20, 20), Image.LANCZOS), (400, 344))
    board.alpha_composite(load(res, 165).resize((20, 20), Image.LANCZOS), (560, 344))
    wild = Image.open(os.path.join(res, "design", "Wenlo.png")).convert("RGBA")
    board.alpha_composite(wild, (932, 92))
    board.alpha_composite(load(res, 201 + 144 + 22).resize((36, 56), Image.LANCZOS), (952, 151))
    board.alpha_composite(Image.open(os.path.join(res, "design", "Time_Img.png")).convert("RGBA"), (922, 242))
    board.alpha_composite(Image.open(os.path.join(res, "design", "Host.png")).convert("RGBA"), (16, 192))
    board.alpha_composite(Image.open(os.path.join(res, "design", "imgLocation.png")).convert("RGBA"), (632, 654))
    board.alpha_composite(Image.open(os.path.join(res, "design", "Bird.png")).convert("RGBA"), (936, 680))
    for i, (x, y) in enumerate(((10, 668), (7, 15), (350, 15), (693, 15))):
        im = load(res, (191, 401, 195, 404)[i])
        board.alpha_composite(im.resize((85, 90) if i == 0 else (70, 62), Image.LANCZOS), (x, y))
    board.alpha_composite(load(res, 101), (573, 730))
    for k, gid in enumerate((103, 105, 109, 111)):
        board.alpha_composite(load(res, gid), (648 + 70 * k, 699))
    for k, gid in enumerate((113, 115, 117, 119)):
        board.alpha_composite(load(res, gid), (648 + 70 * k, 731))
    # claim buttons: chow and pong plain, kong lit, the win button over the 潇 button lit, pass lit
    for k, left, style in ((0, 358, 0), (1, 408, 0), (2, 458, 1), (4, 508, 1), (5, 558, 1)):
        board.alpha_composite(load(res, 141 + 3 * k + style), (left, 461))
    return board


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("--all", action="store_true", help="add every other GIF picture below the tiles")
    ap.add_argument("--board", action="store_true", help="also write OUT-board.png with tiles laid on the table")
    ap.add_argument("--scale", type=int, default=1, help="enlarge the sheet N times (nearest neighbour)")
    ap.add_argument("--resources", default=os.path.normpath(os.path.join(HERE, "..", "..", "resources")))
    args = ap.parse_args()
    sheet = tile_sheet(args.resources)
    if args.all:
        extra = gif_sheet(args.resources)
        both = Image.new("RGBA", (max(sheet.width, extra.width), sheet.height + extra.height), (70, 80, 76, 255))
        both.alpha_composite(sheet, (0, 0))
        both.alpha_composite(extra, (0, sheet.height))
        sheet = both
    if args.scale > 1:
        sheet = sheet.resize((sheet.width * args.scale, sheet.height * args.scale), Image.NEAREST)
    sheet.convert("RGB").save(args.out)
    if args.board:
        root, ext = os.path.splitext(args.out)
        board_sample(args.resources).convert("RGB").save(root + "-board" + (ext or ".png"))
    print(f"sample sheet written to {args.out}")


if __name__ == "__main__":
    sys.exit(main())
