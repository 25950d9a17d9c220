#!/usr/bin/python3
"""Artwork generator: writes every GIF picture resource, the window-design pictures and the program icon.

Run from anywhere:  /usr/bin/python3 tools/artwork/generate.py [--out DIR]   (DIR defaults to resources/)
Needs Python 3 with Pillow (Debian python3-pil) and the Noto CJK fonts (Debian fonts-noto-cjk). The output is
the same on every run: nothing random is left unseeded and no time stamps are written.

Files written (sizes in pixels):

  gif/<id>.gif, 301 pictures:
    101-102   send button, green / red hover, 48 x 30
    103-120   tool buttons 55 x 31, normal (green) then hover (red) of each: 聊天 开始 继续 设置 隐藏 战绩 历史 规则 退出
    381-398   the same eighteen at 43 x 24 for small screens
    123       game-centre logo 82 x 80;  124 level-down sign 用户降级, 125 level-up sign 用户升级, 82 x 80
    126-129   seat compass for own absolute seat 0-3 (bottom wind 北 西 南 东), 77 x 77
    130-133   确定, 确定 highlighted, 取消, 取消 highlighted, 70 x 29
    134-137   关闭, 开启, 普通话, 方言, 64 x 26
    141-158   claim buttons 吃 碰 杠 潇 胡 过, three each: plain (grey), lit (yellow), red; 50 x 71
    161-166   die faces 1-6 (1 and 4 red), 50 x 56;  167-176 ten tumbling dice, 44-58 a side
    183-190   claim words in red on a transparent ground: 吃 56x56, 碰 56x56, 杠 58x58, 暗杠 78x38, 红中杠 84x27,
              混杠 (the wild-tile kong) 83x27, 开杠 78x38, 胡 43x32
    191-200   portraits of men, 85 x 90 (192 is 87 x 92);  401-410 portraits of women, 85 x 90
    201-380   tiles: picture p is id 201 + p, p = 36 x view + 9 x suit + rank - 1 (suit 0 honours 东 南 西 北 中 發 白,
              1 bamboo, 2 characters, 3 dots); entries 7 and 8 of each block of 36 are the standing and lying backs.
              view 0 bottom 50x58 (backs 50x77, 38x56); 1 left, face tops towards the centre, 59x46 (33x66, 50x44);
              2 top, upside down, 34x37 (34x50, 33x37); 3 right 59x46 (34x66, 50x44); 4 own hand 50x77 (50x77, 38x56)
    411-416   speech bubbles: 听 (tail left, tail right) 131x102, 听 (tail down) 129x100, the same three with 潇洒

  design/ (PNG pictures of the window designs):
    Pic1.png 1024x768, Pic2.png 800x600   the table: cloth, border, player panels, message and room fields
    Wenlo.png 73x130      wild-tile frame (caption 混牌; the tile window at (20, 59), 36 x 56)
    OK.png 45x61          ready sign: a victory hand beside a smiling tile
    imgLocation.png 394x39  room strip: 短语1 and 短语2 buttons, caption 当前位置, black field for the room text
    Time_Img.png 81x38    clock sign: caption 时间 and a black field for the seconds (at +48, +5, 24 x 24)
    Host.png 71x25        dealer sign 庄家 (the wind character is drawn by a label at +40)
    Speak.png 81x81       white speech bubble for claim announcements
    Bird.png 82x80        the game-centre logo under the embedded page (the same picture as gif/123.gif)
    Skin.png 46x220       frame skin: 3 x 3 grid, corners 8 px, title band 20 px, middle column and row stretched
    ImgClose1-3.png, ImgMin1-3.png 16x16   close and minimise buttons: normal, hover, pressed
    cursor_hand.png 32x32 two-colour pointing hand for tiles and buttons; hot spot (12, 4)
    frmOtherExit.png 320x180, frmOtherExit_ok.png 70x29 (返回大厅), frmOtherExit_stay.png 70x29 (留下观看)
    Score.png 640x480     result board 战绩板; Score_close0.png 19x23, Score_close1.png 23x21 (its two close icons)
    Hero.png 655x454      history board 英雄榜 with its close mark drawn at (608, 8) and (628, 8)
    Information.png 220x331  player card background
    VosSet.png 221x331    sound settings background; VosSet_caption0-3.png 91x35: 背景音乐 系统音效 功能音效 语音选择
    Talk.png 319x181      chat log background (title strip 聊天记录 at the top, 17 px)
    huifu.png 319x180     quick-phrase background (title strip 快捷短语)

  icon.png 64x64 and icon256.png 256x256   the program icon
"""

import argparse
import os
import sys

try:
    import PIL  # noqa: F401
except ImportError:
    sys.exit("artwork: Pillow is missing; install the Debian package python3-pil and run with /usr/bin/python3")

sys.dont_write_bytecode = True  # leave no cache files beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from paint import check_fonts, save_gif, save_png  # noqa: E402
import pictures  # noqa: E402
import tiles  # noqa: E402
import design  # noqa: E402

TOOL_CAPTIONS = ["聊天", "开始", "继续", "设置", "隐藏", "战绩", "历史", "规则", "退出"]
CLAIM_CAPTIONS = ["吃", "碰", "杠", "潇", "胡", "过"]
CLAIM_WORDS = [  # id, size, word
    (183, (56, 56), "吃"), (184, (56, 56), "碰"), (185, (58, 58), "杠"), (186, (78, 38), "暗杠"),
    (187, (84, 27), "红中杠"), (188, (83, 27), "混杠"), (189, (78, 38), "开杠"), (190, (43, 32), "胡"),
]
DIALOG = [  # id, size, caption, style
    (130, (70, 29), "确定", "normal"), (131, (70, 29), "确定", "lit"), (132, (70, 29), "取消", "normal"),
    (133, (70, 29), "取消", "lit"), (134, (64, 26), "关闭", "off"), (135, (64, 26), "开启", "on"),
    (136, (64, 26), "普通话", "speech"), (137, (64, 26), "方言", "speech"),
]
WHITE = (255, 255, 255)
GROUND = tiles.CLOTH_MATTE  # what the board shows under most pictures
PANEL = (30, 40, 36)  # the dark panels under the tool buttons


def gif_pictures():
    """(id, picture, matte) for every GIF resource."""
    out = [(101, pictures.tool_button(48, 30, "发送", False), PANEL),
           (102, pictures.tool_button(48, 30, "发送", True), PANEL)]
    for k, cap in enumerate(TOOL_CAPTIONS):
        for hover in (0, 1):
            out.append((103 + 2 * k + hover, pictures.tool_button(55, 31, cap, bool(hover)), PANEL))
            out.append((381 + 2 * k + hover, pictures.tool_button(43, 24, cap, bool(hover)), PANEL))
    out.append((123, pictures.logo(), PANEL))
    out.append((124, pictures.level_sign(False), GROUND))
    out.append((125, pictures.level_sign(True), GROUND))
    for s in range(4):
        out.append((126 + s, pictures.compass(s), GROUND))
    for gid, (w, h), cap, style in DIALOG:
        out.append((gid, pictures.dialog_button(w, h, cap, style), (60, 60, 60)))
    for k, cap in enumerate(CLAIM_CAPTIONS):
        for style in range(3):
            out.append((141 + 3 * k + style, pictures.claim_button(cap, style), GROUND))
    for n in range(1, 7):
        out.append((160 + n, pictures.die_face(n), GROUND))
    for f in range(10):
        out.append((167 + f, pictures.tumbling_die(1000 + f), GROUND))
    for gid, (w, h), word in CLAIM_WORDS:
        out.append((gid, pictures.claim_word(w, h, word), WHITE))
    for i, p in enumerate(pictures.MEN):
        size = (87, 92) if i == 1 else (85, 90)
        out.append((191 + i, pictures.portrait(size[0], size[1], p, False), None))
    for i, p in enumerate(pictures.WOMEN):
        out.append((401 + i, pictures.portrait(85, 90, p, True), None))
    for p in range(180):
        out.append((201 + p, tiles.tile_picture(p), GROUND))
    for k, cap in enumerate(("听", "潇洒")):
        out.append((411 + 3 * k, pictures.bubble(131, 102, cap, "left"), GROUND))
        out.append((412 + 3 * k, pictures.bubble(131, 102, cap, "right"), GROUND))
        out.append((413 + 3 * k, pictures.bubble(129, 100, cap, "down"), GROUND))
    return out


EXPECTED_IDS = sorted(set(range(101, 121)) | set(range(123, 138)) | set(range(141, 159)) | set(range(161, 177))
                      | set(range(183, 399)) | set(range(401, 417)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Generate the picture resources.")
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "resources")),
                    help="resources folder to write (default: the project's resources/)")
    args = ap.parse_args()
    check_fonts()
    gif_dir = os.path.join(args.out, "gif")
    design_dir = os.path.join(args.out, "design")
    os.makedirs(gif_dir, exist_ok=True)
    os.makedirs(design_dir, exist_ok=True)

    items = gif_pictures()
    ids = sorted(i for i, _, _ in items)
    if ids != EXPECTED_IDS:
        sys.exit(f"artwork: wrong set of GIF ids ({len(ids)} made, {len(EXPECTED_IDS)} expected)")
    for gid, img, matte in items:
        save_gif(img, os.path.join(gif_dir, f"{gid}.gif"), matte)

    for name, img, colours in design.design_pictures():
        save_png(img, os.path.join(design_dir, name), colours)
    icon64, icon256 = design.icon()
    save_png(icon64, os.path.join(args.out, "icon.png"))
    save_png(icon256, os.path.join(args.out, "icon256.png"), 256)
    print(f"artwork: {len(items)} GIF pictures in {gif_dir}, window designs in {design_dir}")


if __name__ == "__main__":
    main()
