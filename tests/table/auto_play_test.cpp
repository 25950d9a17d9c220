// Automatic play of a timed-out turn: what each routine answers and sends, how the discarded tile
// leaves the hand, and the robot's win and kong claims.
#include "table/auto_play.h"

#include <gtest/gtest.h>

#include <vector>

#include "connection/message_frame.h"
#include "platform/resources.h"
#include "support/test_client.h"
#include "table/discards.h"
#include "table/hand_evaluation.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/start_up.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

constexpr int kWild = 0x49;  // 9 of characters, in no hand below unless named

// A frame the client queued, reduced to what automatic play writes.
struct Sent {
    int type;
    int p0, p1, p2, p3;
    // Defaulted comparison lets EXPECT_EQ match whole queues, so a missing, extra or reordered
    // frame fails a test.
    bool operator==(const Sent&) const = default;
};
// GoogleTest finds this by argument lookup and uses it to print a mismatch; the parameters come
// out in hex, as the tables below write the tile codes.
void PrintTo(const Sent& s, std::ostream* os) {
    *os << "{type " << s.type << std::hex << ", 0x" << s.p0 << ", 0x" << s.p1 << ", 0x" << s.p2 << ", 0x"
        << s.p3 << std::dec << "}";
}
// Answers to an offer are frames of type 7 with the operation in the first parameter, 1 for a pass
// and 128 for a win, and no tile.
Sent Pass() { return {7, 1, 0, 0, 0}; }
Sent Win() { return {7, 128, 0, 0, 0}; }
// A discard names its tile in the last parameter with 0x4000 added, so the 4 of dots, 0x84, goes
// out as 0x4084.
Sent Discard(int code) { return {2, 0, 0, 0, 0x4000 | code}; }
// Kong requests mark the tile with 0x2000 instead. Operations 16 and 32 repeat it in three
// parameters, while 64 fills in the last one alone: Kong(32, 0x81) is {7, 32, 0x2081, 0x2081,
// 0x2081} and Kong(64, kWild) is {7, 64, 0, 0, 0x2049}.
Sent Kong(int op, int code) {
    const int t = 0x2000 | code;
    return op == 64 ? Sent{7, 64, 0, 0, t} : Sent{7, op, t, t, t};
}

class AutoPlay : public ::testing::Test {
  protected:
    AutoPlay() {
        testing_support::StartTableWindow(c);
        for (int i = 0; i < 180; ++i)
            faces.push_back(platform::Picture::fromResource(platform::gifResourcePath(201 + i))
                                .image()
                                .convertToFormat(QImage::Format_ARGB32));
        for (int r = 0; r < 4; ++r) c.table.Seats[r].SeatBit = 1 << r;
        c.table.Seats[0].HandX = 19;
        c.table.Seats[0].HandY = 564;
        c.table.Seats[0].MeldEnd = 3;
        c.table.WildTile = kWild;
        c.flags.ActionState = 3;       // as the countdown leaves it
        c.flags.ClaimAnswered = true;  // no offer open unless a test opens one
        c.flags.LastDiscard = 0x45;
        c.flags.LastDiscardImage = 120;
        Im(120).move(480, 350, 36, 50);
        Im(120).clearPicture();
        t.sound.requireExistingFiles = false;
    }

    // The local concealed run from slot 4 on images 0.., laid edge to edge; the last of 14 tiles stands
    // apart as a drawn tile does.
    void Hand(const std::vector<int>& codes) {
        yx::SeatRecord& s = c.table.Seats[0];
        s.FirstConcealed = 4;
        s.ConcealedCount = static_cast<int>(codes.size());
        for (std::size_t k = 0; k < codes.size(); ++k) {
            // Tile k gets image k, so an image number also tells the dealt position: image 12 is
            // the thirteenth tile, in slot 16.
            const int slot = 4 + static_cast<int>(k);
            s.Slot[slot] = {yx::SlotConcealed, codes[k], static_cast<int>(k)};
            // A hand on its turn holds 3n + 2 tiles: with 14 tiles, or the five of the wild run,
            // the last one stands 24 to the right, while 13 tiles get no gap.
            const double gap = (codes.size() % 3 == 2 && k + 1 == codes.size()) ? 24 : 0;
            Im(static_cast<int>(k)).move(19 + 48.0 * slot + gap, 564, 48, 78);
            // The local hand uses the faces from 144 on: 0x84 is shown with face 144 + 30 = 174.
            yx::ShowTileFace(c, static_cast<int>(k), 144 + FaceOf(codes[k]));
        }
    }
    // Opens an offer of these bits as the offer message would leave it.
    void Offer(int bits) {
        c.flags.ClaimAnswered = false;
        // The lines below set entries but do not clear the others, so what an earlier offer left
        // has to go first.
        c.table.OpState.fill(0);
        // An offer of 0xA1, for example, holds pass (1), a concealed kong (0x20) and a win (0x80):
        // entries 5, 2 and 4 become 2, and KongKinds takes the whole value.
        if (bits & 1) c.table.OpState[5] = 2;
        if (bits & 0x70) {
            c.table.OpState[2] = 2;
            c.table.KongKinds = bits;
        }
        if (bits & 0x80) c.table.OpState[4] = 2;
        // The buttons open whatever the bits are, so that a test can see the routine close them.
        for (int i = 0; i < 6; ++i) {
            c.form().Operation[i].setVisible(true);
            c.form().Operation[i].setEnabled(true);
        }
    }
    std::vector<int> Codes() const {
        std::vector<int> out;
        const yx::SeatRecord& s = c.table.Seats[0];
        for (int k = 0; k < s.ConcealedCount; ++k) out.push_back(s.Slot[4 + k].Tile);
        return out;
    }
    // The frames queued so far.
    std::vector<Sent> Queued() const {
        std::vector<Sent> out;
        const auto& s = c.conn;
        // Walks from the read to the write position without moving either, so reading consumes
        // nothing. The frame position and the byte index both wrap at the ring's end.
        for (int pos = s.SendReadPos; pos != s.SendWritePos; pos = (pos + yx::kFrameSize) % yx::kRingSize) {
            yx::MessageFrame f;
            for (int b = 0; b < yx::kFrameSize; ++b) f[b] = s.SendRing[(pos + b) % yx::kRingSize];
            EXPECT_EQ(f[6], 1) << "the own seat bit";
            out.push_back({yx::FrameType(f), yx::FrameParam(f, 0), yx::FrameParam(f, 1), yx::FrameParam(f, 2),
                           yx::FrameParam(f, 3)});
        }
        return out;
    }
    // Gives the number of the matching reference face, -1 when the image has no picture and -2
    // when its picture is none of the 180.
    int Face(int image) const {
        const QImage shown =
            c.form().MJ_Image[image].picture().image().convertToFormat(QImage::Format_ARGB32);
        if (shown.isNull()) return -1;
        for (int f = 0; f < 180; ++f)
            if (faces[static_cast<std::size_t>(f)] == shown) return f;
        return -2;
    }
    // The high digit of a code is the suit and the low digit the rank. Suits 1, 2, 4 and 8 follow
    // one another with nine faces each, so 0x45 gives 9 * 2 + 5 - 1 = 22.
    static int FaceOf(int code) {
        const int suit = code >> 4 == 1 ? 0 : code >> 4 == 2 ? 1 : code >> 4 == 4 ? 2 : 3;
        return 9 * suit + (code & 15) - 1;
    }
    platform::Image& Im(int image) { return c.form().MJ_Image[image]; }

    // Must stay declared before c, which refers into it: members are initialised in the order of
    // declaration.
    TestClient t;
    yx::Client& c = t.c();
    std::vector<QImage> faces;
};

// Four complete groups around one isolated honour, the drawn 4 of dots last.
const std::vector<int> kGoodTurn = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x22,
                                    0x23, 0x24, 0x27, 0x27, 0x27, 0x17, 0x84};
// A good hand waiting for its draw: the pair of 5s of characters can take a kong with a discarded 5.
const std::vector<int> kGoodWait = {0x81, 0x82, 0x83, 0x45, 0x45, 0x45, 0x22,
                                    0x23, 0x24, 0x27, 0x27, 0x28, 0x29};
// The same groups without the honour, on the own turn: four 1s of dots, the fourth just drawn; or no four
// of a kind at all. And a good hand waiting with a single 5 of characters.
const std::vector<int> kGoodKongTurn = {0x81, 0x81, 0x81, 0x44, 0x45, 0x46, 0x22,
                                        0x23, 0x24, 0x27, 0x27, 0x27, 0x28, 0x81};
const std::vector<int> kGoodNoKongTurn = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x22,
                                          0x23, 0x24, 0x27, 0x27, 0x27, 0x28, 0x84};
const std::vector<int> kGoodWaitNoTriple = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x22,
                                            0x23, 0x24, 0x27, 0x27, 0x27, 0x28};
// Loose honours everywhere, with four 1s of dots; the fourth just drawn.
const std::vector<int> kPoorTurn = {0x81, 0x81, 0x81, 0x42, 0x27, 0x11, 0x12,
                                    0x13, 0x14, 0x16, 0x16, 0x17, 0x15, 0x81};

TEST_F(AutoPlay, WhatATimedOutTurnSends) {
    const struct {
        const char* name;
        bool robot;
        std::vector<int> hand;
        int offer;  // 0: no offer open
        std::vector<Sent> sent;
        bool opened = false;  // HandOpened
    } cases[] = {
        {"simple: a pass offer is passed", false, kGoodWait, 0x01, {Pass()}},
        {"simple: a win on a discard is passed, never claimed", false, kGoodWait, 0x81, {Pass()}},
        {"simple: own turn, no offer: the drawn tile goes", false, kGoodTurn, 0, {Discard(0x84)}},
        {"simple: own turn with a kong offer: pass, then the drawn tile",
         false,
         kGoodTurn,
         0x21,
         {Pass(), Discard(0x84)}},
        {"robot: own turn, no offer: the evaluation's tile goes", true, kGoodTurn, 0, {Discard(0x17)}},
        {"robot: a pass offer is passed", true, kGoodWait, 0x01, {Pass()}},
        {"robot: a win on a discard is claimed", true, kGoodWait, 0x81, {Win()}},
        {"robot: win and kong offered on its own turn: the win only", true, kGoodTurn, 0xA1, {Win()}},
        {"robot: a kong with the discard", true, kGoodWait, 0x11, {Kong(16, 0x45)}},
        {"robot: a concealed kong of the tile just drawn", true, kGoodKongTurn, 0x21, {Kong(32, 0x81)}},
        {"robot: an opened hand's concealed kong of the tile just drawn",
         true,
         {0x81, 0x81, 0x81, 0x44, 0x45, 0x46, 0x27, 0x27, 0x27, 0x28, 0x81},
         0x21,
         {Kong(32, 0x81)},
         true},
        {"robot: the one wild tile would be the kong: pass and discard",
         true,
         {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x22, 0x23, 0x24, 0x27, 0x27, 0x27, 0x17, kWild},
         0x41,
         {Pass(), Discard(0x17)}},
        // The kong the robot decided on is the kong it requests: with four wild tiles the run of four
        // comes first in its list, ahead of the single wild tile.
        {"robot: four wild tiles, concealed and single kongs offered: the concealed kong it chose",
         true,
         {kWild, kWild, kWild, 0x44, 0x45, 0x46, 0x22, 0x23, 0x24, 0x27, 0x27, 0x27, 0x28, kWild},
         0x61,
         {Kong(32, kWild)}},
        {"robot: four wild tiles and a single-kong offer: the wild tile's single kong",
         true,
         {kWild, kWild, kWild, 0x44, 0x45, 0x46, 0x22, 0x23, 0x24, 0x27, 0x27, 0x27, 0x28, kWild},
         0x41,
         {Kong(64, kWild)}},
        {"robot: a poor hand takes no kong: pass and discard",
         true,
         kPoorTurn,
         0x21,
         {Pass(), Discard(0x11)}},
        {"robot: no kong of the offered kinds in the hand: pass and discard",
         true,
         kGoodNoKongTurn,
         0x21,
         {Pass(), Discard(0x81)}},
        {"robot: a kong offer on a discard without the triple: pass",
         true,
         kGoodWaitNoTriple,
         0x11,
         {Pass()}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.conn.SendReadPos = c.conn.SendWritePos = 0;
        c.flags.ClaimAnswered = true;
        c.table.OpState.fill(0);
        c.table.HandOpened = k.opened;
        c.table.DiscardTaken = false;
        c.flags.LastDiscarder = 2;  // the opposite seat discarded last
        c.table.Seats[0].DiscardX = c.table.Seats[0].RowStartX = 380;
        c.table.Seats[0].DiscardY = 520;
        c.table.Seats[2].DiscardX = c.table.Seats[2].RowStartX = 600;
        c.table.Seats[2].DiscardY = 200;
        Hand(k.hand);
        if (k.offer) Offer(k.offer);
        if (k.robot)
            yx::AutoPlaySmart(c);
        else
            yx::AutoPlaySimple(c);
        EXPECT_EQ(Queued(), k.sent);
        EXPECT_TRUE(c.flags.ClaimAnswered);
        const bool discarded = !k.sent.empty() && k.sent.back().type == 2;
        EXPECT_EQ(c.table.Seats[0].ConcealedCount, static_cast<int>(k.hand.size()) - (discarded ? 1 : 0));
        if (discarded) {
            // The discard waits in the centre until the right-hand seat draws, then goes to the own pile.
            const platform::Image& out = Im(c.flags.LastDiscardImage);
            const double left = out.left();
            yx::FileLastDiscard(c, c.table.Seats[1].SeatBit, 1);
            EXPECT_EQ(out.left(), left) << "the left-hand seat's draw leaves it";
            yx::FileLastDiscard(c, c.table.Seats[3].SeatBit, 1);
            EXPECT_EQ(out.left(), 380);
            EXPECT_EQ(out.top(), 520);
        }
    }
}

TEST_F(AutoPlay, TheKongHandsAsTheEvaluationSeesThem) {
    // The preconditions of the kong cases above: only the poor hand refuses a kong.
    for (const auto* hand : {&kGoodWait, &kGoodKongTurn, &kGoodNoKongTurn, &kGoodWaitNoTriple}) {
        Hand(*hand);
        EXPECT_TRUE(yx::IsHandAcceptable(c)) << hand->size();
    }
    // This hand does hold four 1s of dots, so the robot's pass in the table above comes from the
    // hand's quality and not from the lack of a kong.
    Hand(kPoorTurn);
    EXPECT_FALSE(yx::IsHandAcceptable(c));
}

TEST_F(AutoPlay, BothRoutinesCloseTheClaimControls) {
    for (bool robot : {false, true}) {
        SCOPED_TRACE(robot ? "robot" : "simple");
        Hand(kGoodWait);
        Offer(0x01);
        // The choice pictures are shown first; otherwise the checks below would hold even if the
        // routine did nothing.
        for (int i = 0; i < 5; ++i) c.form().Gang[i].setVisible(true);
        for (int i = 0; i < 6; ++i) c.form().Chi[i].setVisible(true);
        // Each button has three pictures in a row, and this loads the middle one, so the idle
        // picture expected below must come from the routine. Button 2 starts with PicOp[7] and has
        // to end with resource 147.
        for (int i = 0; i < 6; ++i) yx::LoadTablePicture(c, c.form().Operation[i], c.win.PicOp[3 * i + 1]);
        robot ? yx::AutoPlaySmart(c) : yx::AutoPlaySimple(c);
        for (int i = 0; i < 6; ++i) {
            const platform::Image& op = c.form().Operation[i];
            EXPECT_FALSE(op.visible()) << i;
            EXPECT_FALSE(op.enabled()) << i;
            const QImage idle =
                platform::Picture::fromResource(platform::gifResourcePath(141 + 3 * i)).image();
            EXPECT_EQ(op.picture().image().convertToFormat(QImage::Format_ARGB32),
                      idle.convertToFormat(QImage::Format_ARGB32))
                << i;
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(c.form().Gang[i].visible() || c.form().Gang[i].enabled()) << i;
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(c.form().Chi[i].visible() || c.form().Chi[i].enabled()) << i;
    }
}

TEST_F(AutoPlay, TheRobotsDiscardLeavesTheHandClosedUpAndSorted) {
    Hand(kGoodTurn);
    c.flags.MayDiscard = true;
    const double boardW = c.form().Pic1->scaleWidth(), boardH = c.form().Pic1->scaleHeight();
    yx::AutoPlaySmart(c);

    // The isolated honour of slot 16 (image 12) lies face down in the board centre, behind the rest.
    EXPECT_EQ(Queued(), std::vector<Sent>{Discard(0x17)});
    EXPECT_EQ(c.flags.LastDiscardImage, 12);
    EXPECT_EQ(c.flags.LastDiscarder, 0);
    EXPECT_FALSE(c.flags.MayDiscard);
    const platform::Image& out = Im(12);
    EXPECT_EQ(Face(12), 8);
    EXPECT_TRUE(out.visible());
    // The position is reckoned from the standing size, 48 by 78, although the tile ends up 36 by
    // 50.
    EXPECT_EQ(out.left(), (boardW - 48) / 2);
    EXPECT_EQ(out.top(), (boardH - 78) / 2);
    EXPECT_EQ(out.width(), 36);
    EXPECT_EQ(out.height(), 50);
    EXPECT_EQ(out.zIndex(), 0);

    // The drawn tile closed the gap and was sorted in; images stay with their slots.
    EXPECT_EQ(Codes(), (std::vector<int>{0x81, 0x82, 0x83, 0x84, 0x44, 0x45, 0x46, 0x22, 0x23, 0x24, 0x27,
                                         0x27, 0x27}));
    const yx::SeatRecord& s = c.table.Seats[0];
    for (int k = 0; k < 13; ++k) {
        const int image = s.Slot[4 + k].ImageNo;
        // Sorting moves the codes and leaves the images in place. Slot 7 keeps image 3 but now
        // holds 0x84, which was drawn on image 13; image 13 takes slot 16, left free by image 12,
        // and shows a 0x27.
        EXPECT_EQ(image, k < 12 ? k : 13) << k;
        // The last tile now stands at 19 + 48 * 16 = 787; as the drawn tile it stood at 859, one
        // slot further and with the gap.
        EXPECT_EQ(Im(image).left(), 19 + 48 * (4 + k)) << k;
        EXPECT_EQ(Im(image).width(), 48);
        EXPECT_EQ(Face(image), 144 + FaceOf(s.Slot[4 + k].Tile)) << k;
    }
    // The stored size remains that of a standing tile and does not follow the smaller discard.
    EXPECT_EQ(c.flags.TileW[0], 48);
    EXPECT_EQ(c.flags.TileH[0], 78);
}

TEST_F(AutoPlay, TheSimpleDiscardTakesTheDrawnTileAndLeavesTheRestAlone) {
    Hand(kGoodTurn);
    c.flags.MayDiscard = true;
    // Hidden beforehand so that the visibility check below shows the routine's own work.
    Im(13).setVisible(false);
    yx::AutoPlaySimple(c);
    EXPECT_EQ(c.flags.LastDiscardImage, 13);
    EXPECT_FALSE(c.flags.MayDiscard);
    EXPECT_EQ(Face(13), 8);
    EXPECT_TRUE(Im(13).visible());
    EXPECT_EQ(Im(13).width(), 36);
    EXPECT_EQ(Im(13).zIndex(), 0);
    // The simple routine does not sort: the isolated honour 0x17 stays last in the run.
    EXPECT_EQ(Codes(), std::vector<int>(kGoodTurn.begin(), kGoodTurn.end() - 1));
    EXPECT_EQ(Im(12).left(), 19 + 48 * 16);
}

TEST_F(AutoPlay, AnOpenedHandIsSortedWithoutGatheringTheWildTile) {
    std::vector<int> hand = kGoodTurn;
    hand[6] = kWild;  // a wild tile among the bamboo
    c.table.HandOpened = true;
    Hand(hand);
    yx::AutoPlaySmart(c);
    // The drawn 4 of dots is sorted in; the wild tile keeps its place among the characters.
    EXPECT_EQ(Codes(), (std::vector<int>{0x81, 0x82, 0x83, 0x84, 0x44, 0x45, 0x46, kWild, 0x23, 0x24, 0x27,
                                         0x27, 0x27}));
    const yx::SeatRecord& s = c.table.Seats[0];
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(Face(s.Slot[4 + k].ImageNo), 144 + FaceOf(s.Slot[4 + k].Tile)) << k;
}

TEST_F(AutoPlay, ARunOfWildTilesGivesUpItsFirstTile) {
    // Five tiles count as a hand on its turn, and the fixture leaves no offer open, so a discard
    // is due at once.
    Hand({kWild, kWild, kWild, kWild, kWild});
    yx::AutoPlaySmart(c);
    EXPECT_EQ(Queued(), std::vector<Sent>{Discard(kWild)});
    EXPECT_EQ(c.flags.LastDiscardImage, 0);
    const yx::SeatRecord& s = c.table.Seats[0];
    EXPECT_EQ(s.ConcealedCount, 4);
    for (int k = 0; k < 4; ++k) {
        // The rest close up by one slot: image 1 moves from slot 5 at 259 to slot 4 at 211.
        EXPECT_EQ(s.Slot[4 + k].ImageNo, k + 1) << k;
        EXPECT_EQ(Im(k + 1).left(), 19 + 48 * (4 + k)) << k;
    }
}

TEST_F(AutoPlay, TheRobotsWinIsSpokenAndAWonDiscardJoinsTheHand) {
    c.conn.Players[0].VoiceSet = QStringLiteral("27");
    c.conn.Players[0].VoiceId = QStringLiteral("10");
    c.conn.Players[0].Gender = 1;
    c.conn.Players[0].VoiceSex = 3;
    const struct {
        const char* name;
        std::vector<int> hand;
        bool soundOn;
        int image;  // the discard's image
    } cases[] = {
        {"on a discard", kGoodWait, true, 120},
        {"on a discard, sounds off", kGoodWait, false, 120},
        {"on a discard lying on image 0", kGoodWait, true, 0},
        {"self-drawn", kGoodTurn, true, 120},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.conn.SendReadPos = c.conn.SendWritePos = 0;
        t.sound.log.clear();
        t.sound.setVolume(-2000);  // a quieter clip played before
        c.flags.SoundOn = k.soundOn;
        Hand(k.hand);
        if (k.image == 0) c.table.Seats[0].Slot[4].ImageNo = 121;  // image 0 is the discard's, not the hand's
        c.flags.LastDiscardImage = k.image;
        Im(k.image).move(480, 350, 36, 50);
        Im(k.image).clearPicture();
        Offer(0x81);
        yx::AutoPlaySmart(c);
        EXPECT_EQ(Queued(), std::vector<Sent>{Win()});
        const QStringList played = t.sound.log.filter(QStringLiteral("play "));
        if (k.soundOn) {
            EXPECT_EQ(played, QStringList{QStringLiteral("play v27101309.wav once")});
            EXPECT_EQ(t.sound.volume(), 0) << "full volume";
        } else {
            EXPECT_TRUE(played.isEmpty());
        }
        const platform::Image& won = Im(k.image);
        if (k.hand.size() == 13) {
            EXPECT_EQ(won.left(), Im(12).left() + 48);
            EXPECT_EQ(won.top(), 564);
            EXPECT_EQ(won.width(), 48);
            EXPECT_EQ(won.height(), 78);
            EXPECT_EQ(Face(k.image), FaceOf(0x45));
        } else {
            EXPECT_EQ(won.left(), 480) << "a self-drawn win moves nothing";
            EXPECT_EQ(Face(k.image), -1);
        }
        EXPECT_EQ(c.table.Seats[0].ConcealedCount, static_cast<int>(k.hand.size()));
    }
}

TEST_F(AutoPlay, ARunTimeErrorRestoresTheLobbyAndEnds) {
    Hand(kGoodTurn);
    // Slot 17 holds the fourteenth tile, the one the simple routine discards, so the bad image
    // number is sure to be met.
    c.table.Seats[0].Slot[17].ImageNo = -1;  // the drawn tile has no image
    EXPECT_THROW(yx::AutoPlaySimple(c), yx::ProgramEnded);
    EXPECT_TRUE(c.ended());
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(t.lobby.received.empty());
    EXPECT_EQ(t.lobby.received.back().message.message, 0x112u);
}

}  // namespace
