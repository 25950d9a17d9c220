// The claim buttons and choices: ActionState 0 -> 2 -> 1, what each button sends and plays, the
// countdown that a pass keeps or stops, the kong choices, and the board's right click. The buttons and
// pictures are clicked as the player does, through the board's mouse routing.
#include "window/claim_buttons.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegularExpression>

#include "connection/hand_messages.h"
#include "connection/scheduler.h"
#include "platform/container.h"
#include "platform/resources.h"
#include "results/sound_player.h"
#include "support/hand_table.h"
#include "table/claims.h"
#include "window/main_form.h"
#include "window/picture_tables.h"

using testing_support::HandTable;
using testing_support::PassFrame;
using testing_support::Sent;

namespace {

const std::vector<int> kOwn13 = {0x81, 0x45, 0x45, 0x22, 0x89, 0x45, 0x16,
                                 0x27, 0x15, 0x15, 0x15, 0x15, 0x81};
// Three 6s of honours, the last tiles of the sorted hand.
const std::vector<int> kEnds13 = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x22,
                                  0x23, 0x24, 0x15, 0x16, 0x16, 0x16};

class Buttons : public ::testing::Test {
  protected:
    Buttons() {
        c.conn.Players[0].VoiceSex = 3;  // the own voice is not the other seats'
        deal(kOwn13, 0x45);
    }
    // A hand dealt by the seat on the left, the wild tile named, and that seat's first discard.
    void deal(const std::vector<int>& own, int discard) {
        h.startHand(1);
        h.dealAll(1, own);
        h.wildTile(0x29, 0x28);
        h.discard(1, discard);
    }
    // The server's claim offer for the local seat.
    void offer(int bits) {
        yx::MessageHeader m;
        m.MsgType = 6;
        m.Seat = static_cast<std::uint8_t>(h.bit(0));
        m.Param[0] = bits;
        yx::HandleActionOffer(c, m);
    }
    // A press and release of a mouse button at a point of a container (in its units).
    static void click(platform::Container& on, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        at /= on.unitsPerPixel();
        QMouseEvent press(QEvent::MouseButtonPress, at, on.mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&on, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, on.mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&on, &release);
    }
    // A left click at the middle of a control.
    static void click(const platform::Control& control) { click(control.container(), control.rect().center()); }
    // The codes of the clips played in the local player's own voice since the sound log was cleared.
    QStringList voices() const {
        const QString own = QFileInfo(yx::VoiceFile(c, 0, QString())).completeBaseName();
        static const QRegularExpression played(QStringLiteral("^play (\\S+)\\.wav once$"));
        QStringList out;
        for (const QString& l : h.t.sound.log)
            if (const auto m = played.match(l); m.hasMatch() && m.captured(1).startsWith(own))
                out << m.captured(1).mid(own.size());
        return out;
    }
    void runSeconds(int seconds) {
        for (int i = 0; i < 20 * seconds; ++i) yx::TimerBong_Timer(c);
    }
    bool anyButtonShown() const {
        for (int k = 0; k < 6; ++k)
            if (c.form().Operation[k].visible()) return true;
        return false;
    }
    HandTable h;
    yx::Client& c = h.c;
};

TEST_F(Buttons, TheKongButtonSendsTheOnlyCandidateWithoutAVoice) {
    offer(0x11);
    h.t.sound.log.clear();
    click(c.form().Operation[2]);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 16, 0x2045, 0x2045, 0x2045}}));
    EXPECT_EQ(c.flags.ActionState, 1);
    EXPECT_TRUE(h.t.sound.log.isEmpty());
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(c.form().Operation[k].enabled()) << k;
    EXPECT_FALSE(anyButtonShown());
    EXPECT_FALSE(c.conn.TickFlag[6]);
    EXPECT_FALSE(c.form().Number->visible() || c.form().Time_Img->visible());
    yx::Operation_Click(c, 2);
    EXPECT_TRUE(h.takeQueued().empty()) << "answered: a second click does nothing";
}

// The win button: ActionState 0 -> 1 (2 while it runs), the win request, the offer answered so that
// no pass can follow it, and the player's voice.
TEST_F(Buttons, TheWinButton) {
    offer(0x81);
    EXPECT_EQ(c.flags.ActionState, 0);
    click(c.form().Operation[4]);
    EXPECT_EQ(c.flags.ActionState, 1);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 128, 0, 0, 0}}));
    EXPECT_TRUE(c.flags.ClaimAnswered);
    EXPECT_EQ(voices(), QStringList{"09"});
    EXPECT_FALSE(c.flags.MayDiscard);
    EXPECT_FALSE(anyButtonShown());
    EXPECT_FALSE(c.conn.TickFlag[6]);
    EXPECT_FALSE(c.form().Number->visible() || c.form().Time_Img->visible());
    yx::Operation_Click(c, 5);
    EXPECT_TRUE(h.takeQueued().empty()) << "no pass after the win";
}

// A claim button ends the streak of timed-out turns: the next time-out does not start away mode. The
// buttons go back to their idle pictures: the next offer shows the win button idle where it names none.
TEST_F(Buttons, PassOnAnotherSeatsDiscardStopsTheCountdown) {
    c.conn.AutoAfter = 2;
    c.conn.TimeoutStreak = 1;
    offer(0x81);
    click(c.form().Operation[5]);
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
    EXPECT_FALSE(c.conn.TickFlag[6]);
    EXPECT_FALSE(c.form().Number->visible() || c.form().Time_Img->visible());
    EXPECT_FALSE(anyButtonShown());
    EXPECT_EQ(c.flags.ActionState, 1);
    EXPECT_EQ(c.conn.TimeoutStreak, 0);

    h.discard(2, 0x46);
    offer(0x01);
    const platform::Image& win = c.form().Operation[4];
    EXPECT_TRUE(win.visible());
    EXPECT_FALSE(win.enabled());
    EXPECT_EQ(win.picture().image(),
              platform::Picture::fromResource(platform::gifResourcePath(c.win.PicOp[12].toInt())).image());
    runSeconds(c.flags.TurnSecs + 1);
    ASSERT_EQ(c.flags.ActionState, 3) << "timed out";
    EXPECT_FALSE(c.win.AwayMode);
}

class PassOnTheOwnTurn : public Buttons, public ::testing::WithParamInterface<bool> {};

// On the own turn (3n + 2 tiles: 14 after a draw, 11 after a kong and its replacement tile) the pass
// leaves the countdown running; its time-out discards, without a second pass.
TEST_P(PassOnTheOwnTurn, KeepsTheCountdown) {
    if (GetParam()) {
        offer(0x11);
        click(c.form().Operation[2]);
        h.announce(0, 16, 0x45, 0x45, 0x45);
        h.takeQueued();
    }
    h.draw(0, 0x88);
    offer(0x21);
    click(c.form().Operation[5]);
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
    EXPECT_TRUE(c.conn.TickFlag[6]);
    EXPECT_TRUE(c.flags.MayDiscard);
    EXPECT_FALSE(anyButtonShown());
    runSeconds(c.flags.TurnSecs + 1);
    const std::vector<Sent> sent = h.takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2);
}

INSTANTIATE_TEST_SUITE_P(AfterADrawOrAKong, PassOnTheOwnTurn, ::testing::Bool());

// The kong button answers the offer: when its pictures time out, even the robot, which would claim
// a kong of this hand, passes and discards.
TEST_F(Buttons, ATimeOutOnTheKongPicturesPasses) {
    c.flags.RobotMode = true;
    deal(kEnds13, 0x45);
    h.draw(0, 0x16);
    offer(0x61);
    click(c.form().Operation[2]);
    ASSERT_TRUE(c.form().Gang[0].visible());
    runSeconds(1);
    const std::vector<Sent> sent = h.takeQueued();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], PassFrame());
    EXPECT_EQ(sent[1].type, 2);
}

// After a meld the own hand is sorted plainly, the wild tile in its suit: so it is before a concealed
// kong is looked for.
TEST_F(Buttons, TheKongButtonSortsAnOpenedHandPlainly) {
    c.table.HandOpened = true;
    h.draw(0, 0x29);
    offer(0x21);
    click(c.form().Operation[2]);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 32, 0x2015, 0x2015, 0x2015}}));
    EXPECT_EQ(h.ownCodes(), (std::vector<int>{0x81, 0x81, 0x89, 0x45, 0x45, 0x45, 0x22, 0x27, 0x29, 0x15, 0x15,
                                              0x15, 0x15, 0x16}));
}

struct KongCase {
    const char* name;
    bool pong;  // the left seat's discard of a 5 of characters ponged first (else it stays offered)
    int drawn;  // 0: none
    int bits;
    int chosen;  // the tile of the picture clicked
    Sent sent;
    QStringList voices;
    const std::vector<int>* hand = &kOwn13;
    int discard = 0x45;
};
void PrintTo(const KongCase& k, std::ostream* os) { *os << k.name; }

class KongChoice : public Buttons, public ::testing::WithParamInterface<KongCase> {};

// The kong button shows a picture for each candidate; the picture clicked sends the kong of its kind,
// in the player's voice, and stops the answer countdown, so that the time-out plays nothing after it.
TEST_P(KongChoice, SendsTheChosenKongAndStopsTheCountdown) {
    const KongCase& k = GetParam();
    yx::MainForm& f = c.form();
    if (k.hand != &kOwn13) deal(*k.hand, k.discard);
    if (k.pong) {
        yx::SendPong(c, 0x45);
        h.announce(0, 8, 0x45, 0x45, 0x45);
        h.takeQueued();
    }
    if (k.drawn) h.draw(0, k.drawn);
    offer(k.bits);
    click(f.Operation[2]);
    const yx::SeatRecord& own = c.table.Seats[0];
    click(h.im(own.Slot[own.FirstConcealed].ImageNo));
    EXPECT_TRUE(h.takeQueued().empty()) << "no discard while the kong is chosen";
    int picture = -1;
    for (int j = 0; j < 5; ++j)
        if (f.Gang[j].visible() && own.Slot[c.table.KongChoice[j]].Tile == k.chosen) picture = j;
    ASSERT_GE(picture, 0);
    h.t.sound.log.clear();
    click(f.Gang[picture]);
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{k.sent});
    EXPECT_EQ(voices(), k.voices);
    for (int j = 0; j < 5; ++j) EXPECT_FALSE(f.Gang[j].visible()) << j;
    EXPECT_FALSE(anyButtonShown());

    const QString shown = f.Number->caption();
    runSeconds(c.flags.TurnSecs + 1);
    EXPECT_TRUE(h.takeQueued().empty());
    EXPECT_EQ(f.Number->caption(), shown);
    EXPECT_EQ(c.flags.ActionState, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KongChoice,
    ::testing::Values(
        // With four red dragons and a concealed kong offered too, the red dragon's is a single-tile kong.
        KongCase{"red dragon", false, 0x88, 0x61, 0x15, {7, 64, 0, 0, 0x2015}, {"04"}},
        KongCase{"wild tile", false, 0x29, 0x41, 0x29, {7, 64, 0, 0, 0x2029}, {"05"}},
        KongCase{"added to the own pong", true, 0, 0x41, 0x45, {7, 64, 0, 0, 0x2045}, {"03"}},
        // A group of four, not a single tile: the single-tile voice, then the concealed kong's.
        KongCase{"concealed", false, 0x45, 0x61, 0x45, {7, 32, 0x2045, 0x2045, 0x2045}, {"03", "06"}},
        KongCase{"on the discard", false, 0, 0x31, 0x45, {7, 16, 0x2045, 0x2045, 0x2045}, {"03"}},
        KongCase{"concealed, the last four of the hand", false, 0x16, 0x61, 0x16,
                 {7, 32, 0x2016, 0x2016, 0x2016}, {"03", "06"}, &kEnds13},
        KongCase{"on the discard, the last three of the hand", false, 0, 0x51, 0x16,
                 {7, 16, 0x2016, 0x2016, 0x2016}, {"03", "03"}, &kEnds13, 0x16}));

// A discard closes the hand up and leaves a copy of its last tile in the slot past it: the kong of the
// last three tiles with a discard is not taken for a concealed kong of four.
TEST_F(Buttons, AKongOfTheLastThreeTilesLooksNoFurther) {
    std::vector<int> dealt = kEnds13;
    dealt.push_back(0x11);
    h.startHand(0);
    h.dealAll(0, dealt);
    h.wildTile(0x29, 0x28);
    offer(0x01);
    const yx::SeatRecord& own = c.table.Seats[0];
    int slot = own.FirstConcealed;
    while (own.Slot[slot].Tile != 0x11) ++slot;
    click(h.im(own.Slot[slot].ImageNo));
    ASSERT_EQ(h.takeQueued(), (std::vector<Sent>{PassFrame(), testing_support::DiscardFrame(0x11)}));
    const int end = own.FirstConcealed + own.ConcealedCount;
    ASSERT_EQ(own.Slot[end].Tile, 0x16);
    for (int r : {3, 2, 1}) {
        h.draw(r);
        h.discard(r, r == 1 ? 0x16 : 0x27 + r);
    }
    offer(0x71);
    click(c.form().Operation[2]);
    ASSERT_TRUE(c.form().Gang[1].visible());
    ASSERT_EQ(own.Slot[c.table.KongChoice[1]].Tile, 0x16);
    click(c.form().Gang[1]);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 16, 0x2016, 0x2016, 0x2016}}));
}

// The right click passes on the board and on its background picture box; unlike the pass button it
// leaves the streak of timed-out turns as it is.
TEST_F(Buttons, TheBoardsRightClickPassesAnOpenOffer) {
    yx::MainForm& f = c.form();
    const QPointF free(5, 5);
    ASSERT_EQ(f.Pic1->controlAt(free.x(), free.y()), nullptr);
    click(*f.Pic1, free, Qt::RightButton);
    EXPECT_TRUE(h.takeQueued().empty()) << "no offer: the pass button is hidden";
    c.conn.TimeoutStreak = 1;
    for (platform::Container* board : {f.Pic1, f.Pic2}) {
        offer(0x01);
        click(*board, free);
        EXPECT_TRUE(h.takeQueued().empty());
        click(*board, free, Qt::RightButton);
        EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
        EXPECT_EQ(c.flags.ActionState, 1);
        EXPECT_FALSE(anyButtonShown());
        EXPECT_EQ(c.conn.TimeoutStreak, 1);
    }
}

}  // namespace
