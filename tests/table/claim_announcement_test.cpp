// The announcement of another seat's claim: where the bubble goes, which word and clip each operation
// gets, the sounds, and the bubble's two seconds.
#include "table/claim_announcement.h"

#include <gtest/gtest.h>

#include "connection/scheduler.h"
#include "platform/resources.h"
#include "support/test_client.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

class ClaimAnnouncement : public ::testing::Test {
  protected:
    ClaimAnnouncement() {
        t.sound.requireExistingFiles = false;
        testing_support::StartTableWindow(c);
        // Ids run 10, 20, 30, 40 and the sex digits alternate between seats, so a clip name shows
        // whose voice was used.
        for (int r = 0; r < 4; ++r) {
            yx::PlayerInfo& p = c.conn.Players[r];
            p.VoiceSet = QStringLiteral("27");
            p.VoiceId = QString::number(10 * r + 10);
            p.Gender = r % 2;
            p.VoiceSex = r % 2 ? 3 : 2;
        }
        c.table.WildTile = 0x27;
        // Drops whatever starting the window logged, so the tests see the sounds of the
        // announcement alone.
        t.sound.log.clear();
    }
    // PicClaimWord holds resource numbers as text, hence the conversion before the picture is
    // loaded.
    QImage word(int k) const {
        return platform::Picture::fromResource(platform::gifResourcePath(c.win.PicClaimWord[k].toInt()))
            .image();
    }
    TestClient t;
    yx::Client& c = t.c();
    yx::MainForm& f = c.form();
};

TEST_F(ClaimAnnouncement, BubbleBesideEachSideSeatWithTheWordOnIt) {
    struct Case {
        int r;
        double top, left;
    };
    // Seat 2's bubble is set off from (350, 15) by 0.8 of 70 and 62, which gives left 406 and top
    // 64.6.
    const Case cases[] = {{1, 280, 8}, {2, 15 + 0.8 * 62, 350 + 0.8 * 70}, {3, 280, 936}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r);
        yx::ShowClaimAnnouncement(c, 8, k.r, 0x23);
        const platform::Image& bubble = f.Speak[k.r - 1];
        EXPECT_DOUBLE_EQ(bubble.top(), k.top);
        EXPECT_DOUBLE_EQ(bubble.left(), k.left);
        EXPECT_TRUE(bubble.visible());
        EXPECT_TRUE(f.Words->visible());
        EXPECT_DOUBLE_EQ(f.Words->top(), bubble.top() + 0.24 * bubble.height());
        EXPECT_DOUBLE_EQ(f.Words->left(), bubble.left() + 0.17 * bubble.width());
        EXPECT_GT(f.Words->zIndex(), bubble.zIndex());
        // The cases run on one window, so from the second on the previous seat's bubble is still
        // up and must be hidden.
        for (int k2 = 1; k2 <= 3; ++k2) {
            if (k2 == k.r) continue;
            EXPECT_FALSE(f.Speak[k2 - 1].visible()) << "the other bubbles go";
        }
        // BubbleSeat holds the index into Speak, one less than the seat: seat 3 gives 2.
        EXPECT_EQ(c.conn.BubbleSeat, k.r - 1);
        EXPECT_TRUE(c.conn.BubbleShown);
        EXPECT_EQ(c.conn.TickCount[9], 0);
    }
}

TEST_F(ClaimAnnouncement, WordAndVoicePerOperation) {
    struct Case {
        int op, tile;
        int word;          // -1: Words keeps its picture
        const char* clip;  // nullptr: none
    };
    // Operations 16 and 32 share clip 03 but differ in the word. For 64 the tile decides: 0x15,
    // the wild tile 0x27 set by the fixture, or any other.
    const Case cases[] = {
        {4, 0x23, 0, "01"},  {8, 0x23, 1, "02"},   {16, 0x23, 2, "03"},
        {32, 0x23, 3, "03"}, {64, 0x15, 4, "04"},  // the red dragon laid aside
        {64, 0x27, 5, "05"},                       // the wild tile laid aside
        {64, 0x23, 6, "03"}, {128, 0x00, 7, "09"}, {2, 0x23, -1, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.op);
        // Without this the word of the case before would remain, and the last case could not show
        // that Words is left untouched.
        f.Words->clearPicture();
        t.sound.log.clear();
        yx::ShowClaimAnnouncement(c, k.op, 3, k.tile);
        if (k.word < 0)
            EXPECT_TRUE(f.Words->picture().isNull());
        else
            EXPECT_EQ(f.Words->picture().image(), word(k.word));
        // The discard sound, then the clip in seat 3's voice (set 27, id 40, a man's digits 1 and 3).
        QStringList want{"stop", "play dapai.wav once", "stop"};
        // Operation 8 thus expects "stop, play dapai.wav once, stop, play v27401302.wav once";
        // operation 2 ends at the second stop.
        if (k.clip) want << QStringLiteral("play v274013%1.wav once").arg(k.clip);
        EXPECT_EQ(t.sound.log.join(", ").toStdString(), want.join(", ").toStdString());
        EXPECT_EQ(t.sound.volume(), 0) << "full volume";
    }
}

TEST_F(ClaimAnnouncement, PassShowsNoBubbleButStopsTheSoundAndRestartsTheCount) {
    yx::ShowClaimAnnouncement(c, 8, 1, 0x23);
    // A count well under way, so that the zero below proves a restart.
    c.conn.TickCount[9] = 25;
    yx::ShowClaimAnnouncement(c, 1, 2, 0);
    EXPECT_FALSE(f.Speak[1].visible());
    EXPECT_FALSE(f.Speak[0].visible()) << "another seat's bubble is hidden";
    EXPECT_EQ(c.conn.TickCount[9], 0);
    // The pass still records its seat, 2 - 1 = 1, although no bubble is shown for it.
    EXPECT_EQ(c.conn.BubbleSeat, 1);
    EXPECT_EQ(t.sound.log.last(), QStringLiteral("stop"));
}

TEST_F(ClaimAnnouncement, SilentWithSoundsOff) {
    c.flags.SoundOn = false;
    yx::ShowClaimAnnouncement(c, 128, 2, 0);
    EXPECT_TRUE(f.Speak[1].visible());
    EXPECT_EQ(f.Words->picture().image(), word(7));
    // With sounds off not even the stop calls are made; the bubble and the word appear all the
    // same.
    EXPECT_TRUE(t.sound.log.isEmpty());
}

TEST_F(ClaimAnnouncement, TheSchedulerHidesTheBubbleAfterTwoSeconds) {
    yx::ShowClaimAnnouncement(c, 16, 1, 0x23);
    // Two seconds are 40 ticks of 50 ms: after 39 the bubble still stands, and the next one hides
    // it together with the word.
    for (int i = 0; i < 39; ++i) yx::TimerBong_Timer(c);
    EXPECT_TRUE(f.Speak[0].visible());
    yx::TimerBong_Timer(c);
    EXPECT_FALSE(f.Speak[0].visible());
    EXPECT_FALSE(f.Words->visible());
}

TEST_F(ClaimAnnouncement, NoBubbleForTheLocalSeat) {
    // Bubbles are indexed by seat minus one, so seat 0 would need index -1 and ends in a run-time
    // error.
    EXPECT_THROW(yx::ShowClaimAnnouncement(c, 8, 0, 0x23), platform::RuntimeError);
}

}  // namespace
