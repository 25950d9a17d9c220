// The animations of a new seat list and of each hand start: the seat-wind draw, the compass, the walls
// growing stack by stack, and the dice.
#include "window/hand_animations.h"

#include <cmath>

#include "client/client.h"
#include "connection/lobby_window.h"
#include "results/sound_player.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "table/tile_helpers.h"
#include "table/wall.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/scaling.h"
#include "window/table_reset.h"

namespace yx {

namespace {

constexpr int kSoundDeal = 3;
constexpr int kSoundWallBuild = 4;
constexpr int kSoundDice = 5;
constexpr std::uint32_t kHandStartMessage = 0x467;

constexpr int kWindFaces = kLargeFaces + 3;  // the large North face; West, South, East precede it
constexpr int kDiceFaces = 0;                // SZ_Image 0-5: the faces 1 to 6
constexpr int kDiceTumbling = 6;             // SZ_Image 6-15: the ten tumbling pictures

void PlayEffect(Client& c, int sound) {
    if (c.flags.SoundOn) PlaySoundFile(c, c.results.SoundFile[sound], 0);
}

// One throw: both dice tumble through 21 to 25 frames, the last showing the pair. False when the table
// was reset meanwhile.
bool Throw(Client& c, int die0, int die1) {
    MainForm& f = c.form();
    const unsigned long long epoch = c.epoch();
    const int n = 20 + c.os.random.uniform(0, 4);
    for (int j = 0; j <= n; ++j) {
        f.Sai_Image[0].setPicture(f.SZ_Image[kDiceTumbling + c.os.random.uniform(0, 9)].picture());
        f.Sai_Image[1].setPicture(f.SZ_Image[kDiceTumbling + c.os.random.uniform(0, 9)].picture());
        if (j == n) {
            f.Sai_Image[0].setPicture(f.SZ_Image[kDiceFaces + die0 - 1].picture());
            f.Sai_Image[1].setPicture(f.SZ_Image[kDiceFaces + die1 - 1].picture());
        }
        WaitSeconds(c, 0.002);
        if (c.epoch() != epoch) return false;
    }
    return true;
}

void HideDice(Client& c) {
    MainForm& f = c.form();
    f.Sai_Image[0].setVisible(false);
    f.Sai_Image[1].setVisible(false);
}

// One throw, then its pair held for a moment and the dice hidden. False when the table was reset
// during the throw: the dice are hidden at once, so a throw cut short leaves nothing on the board.
bool ThrowAndHold(Client& c, int die0, int die1) {
    if (!Throw(c, die0, die1)) {
        HideDice(c);
        return false;
    }
    SleepSeconds(c, 0.6);
    HideDice(c);
    return true;
}

int& Die(std::span<int> dice, std::size_t i) {
    if (i >= dice.size()) platform::fail("the dice list has no entry " + std::to_string(i));
    return dice[i];
}

// A die of 0 is shown as 1, in the caller's list.
void ZeroAsOne(int& die) {
    if (die == 0) die = 1;
}

}  // namespace

void AnimateSeatWindDraw(Client& c, int a) {
    MainForm& f = c.form();
    PlayEffect(c, kSoundDeal);
    // Before any table has been laid out the tile size is not known yet: the wall's is taken.
    if (c.flags.TileW[0] <= 0 || c.flags.TileH[0] <= 0) SetWallTileSizes(c);
    const int w = c.flags.TileW[0], h = c.flags.TileH[0];
    const double boardW = f.Pic1->placement().width() / platform::kTwipsPerPixel;
    const double boardH = f.Pic1->placement().height() / platform::kTwipsPerPixel;
    const double x0 = boardW / 2 - 2 * w;
    const double y0 = std::nearbyint(boardH / 2 - h);
    for (int i = 0; i < 4; ++i) {
        platform::Image& tile = f.MJ_Image[i];
        tile.move(x0 + i * w, y0, w, h);
        ShowTileFace(c, i, kStandingBack);
        tile.setVisible(true);
    }
    SleepSeconds(c, 0.5);
    c.os.random.seed(c.os.clock->timeOfDay());
    const int k = c.os.random.uniform(0, 3);
    ShowTileFace(c, k, kWindFaces - a);
    SleepSeconds(c, 0.5);
    for (int i = 0; i < 4; ++i) f.MJ_Image[i].setVisible(false);
}

void ShowCompass(Client& c) {
    MainForm& f = c.form();
    SeatRecord& own = c.table.Seats[0];
    if (own.SeatBit == 0) own.SeatBit = 1;
    // A picture that cannot be had leaves the compass as it was; it is shown all the same.
    try {
        LoadTablePicture(c, *f.ZhiNan, c.win.PicCompass[BitIndex(own.SeatBit)]);
    } catch (const platform::RuntimeError&) {
    }
    f.ZhiNan->setVisible(true);
}

void AnimateWallBuild(Client& c) {
    try {
        MainForm& f = c.form();
        const unsigned long long epoch = c.epoch();
        PlayEffect(c, kSoundWallBuild);
        for (int side = 0; side < 4; ++side)
            for (int layer = 0; layer < 2; ++layer) {
                ShowTileFace(c, 34 * side + layer, BackFace(side, kLyingBack));
                f.MJ_Image[34 * side + layer].setVisible(true);
            }
        for (int k = 1; k <= 16; ++k) {
            for (int side = 0; side < 4; ++side)
                for (int layer = 0; layer < 2; ++layer) {
                    platform::Image& tile = f.MJ_Image[34 * side + 2 * k + layer];
                    tile.setPicture(f.MJ_Image[34 * side + layer].picture());
                    tile.setVisible(true);
                }
            WaitSeconds(c, 0.01);
            if (c.epoch() != epoch) return;
        }

        ConnectionState& s = c.conn;
        s.LobbyWnd = FindLobbyWindow(c);
        if (s.LobbyWnd) PostToLobby(c, kHandStartMessage);

        TableState& t = c.table;
        t.HiddenKongImage.fill(0);
        t.HiddenKongTile.fill(0);
        t.HiddenKongSeat.fill(0);
        t.HiddenKongCount = 0;
        t.HandOpened = false;
        t.KongLogCount = 0;
        s.DetailMsgCount = 0;
        t.WallPeekTile.fill(0);
        t.WallPeekImage.fill(0);
        t.WallPeekCount = 0;
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

void AnimateDiceRoll(Client& c, int seat, std::span<int> dice) {
    MainForm& f = c.form();
    const bool twoThrows = seat < 4;
    // Dice outside the game are refused before anything is shown.
    RequireDie(Die(dice, 0));
    RequireDie(Die(dice, 1));
    if (twoThrows) {
        RequireDie(Die(dice, 2));
        RequireDie(Die(dice, 3));
    }

    PlayEffect(c, kSoundDice);
    ZeroAsOne(Die(dice, 0));
    ZeroAsOne(Die(dice, 1));
    f.Sai_Image[0].move(SX(c, 400), SY(c, 344));
    f.Sai_Image[1].move(SX(c, 560), SY(c, 344));
    f.Sai_Image[0].setVisible(true);
    f.Sai_Image[1].setVisible(true);
    c.os.random.seed(c.os.clock->timeOfDay());
    if (!ThrowAndHold(c, Die(dice, 0), Die(dice, 1)) || !twoThrows) return;

    SleepSeconds(c, 0.6);
    PlayEffect(c, kSoundDice);
    f.Sai_Image[0].setVisible(true);
    f.Sai_Image[1].setVisible(true);
    ZeroAsOne(Die(dice, 2));
    ZeroAsOne(Die(dice, 3));
    ThrowAndHold(c, Die(dice, 2), Die(dice, 3));
}

}  // namespace yx
