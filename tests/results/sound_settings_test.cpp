// The sound settings window: its layout and pictures, the switches, Cancel and OK, the voice choice, and
// the tool button and the table actions that show and hide it.
#include "results/sound_settings.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <algorithm>
#include <functional>
#include <vector>
#include <QDir>
#include <QFile>

#include "client/client.h"
#include "platform/resources.h"
#include "results/sound_player.h"
#include "support/test_client.h"
#include "window/hot_keys.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "window/tool_buttons.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

// Forms and controls are measured in twips, so the expected values below are pixel counts times T.
constexpr double T = platform::kTwipsPerPixel;

// A tenth of a second of silence as a 16-bit mono WAV file.
void WriteWav(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 bytes = 1600;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    // Zero bytes are silence in signed 16-bit samples.
    out.writeRawData(QByteArray(bytes, '\0').constData(), bytes);
}

class SoundSettings : public ::testing::Test {
protected:
    // The folder and the device are set before the table window starts, because starting it
    // already uses the sound device. The log is cleared afterwards, so a test sees only the sounds
    // it causes itself.
    explicit SoundSettings(bool deviceWorks = true) : dead(false) {
        QDir root(t.folder.path());
        root.mkpath("prog");
        root.mkpath("common/music");
        // These two are enough: the tests play only the music, slot 1, and the effect in slot 2.
        for (const char* name : {"majiang", "dapai"})
            WriteWav(root.filePath(QStringLiteral("common/music/%1.wav").arg(name)));
        t.os.programFolder = root.filePath("prog");
        if (!deviceWorks) t.os.sound = &dead;
        testing_support::StartTableWindow(c);
        t.sound.log.clear();
    }
    // The dialog picture with index k, looked up through its resource number. In these tests 0 is
    // OK, 2 is Cancel, 4 a switch that is on, 5 one that is off and 6 the voice choice.
    QImage dialog(int k) const {
        return platform::Picture::fromResource(platform::gifResourcePath(c.win.PicDialog[k].toInt())).image();
    }
    QImage shown(int button) { return yx::VosSet(c).Command2[button]->picture().image(); }
    // Runs the handler directly, so a click works even while the window is hidden.
    void click(int button) { yx::VosSet(c).Command2[button]->onClick(); }

    // Declared before t so that it is destroyed after it, since t may hold a pointer to it until
    // the end.
    platform::RecordingSoundDevice dead;
    TestClient t;
    yx::Client& c = t.c();
};

TEST_F(SoundSettings, LoadsItsButtonsInPlaceWithTheirPictures) {
    ASSERT_FALSE(dialog(4).isNull());
    // The later picture checks mean something only if these pictures differ.
    ASSERT_NE(dialog(4), dialog(5));
    ASSERT_NE(dialog(4), dialog(6));
    yx::VosSetForm& v = yx::VosSet(c);
    EXPECT_EQ(v.window.caption(), QStringLiteral("音效设置"));
    EXPECT_DOUBLE_EQ(v.window.widthTwips(), 221 * T);
    EXPECT_DOUBLE_EQ(v.window.heightTwips(), 331 * T);
    EXPECT_FALSE(v.window.isVisible());
    for (int i = 0; i < 4; ++i) {
        const platform::Image& b = *v.Command2[i];
        // The buttons stand 56 pixels apart, with their tops at 43, 99, 155 and 211.
        EXPECT_EQ(QRectF(b.left(), b.top(), b.width(), b.height()),
                  QRectF(127 * T, (43 + 56 * i) * T, 65 * T, 30 * T)) << i;
        EXPECT_TRUE(b.visible()) << i;
        EXPECT_FALSE(v.PendingToggle[i]) << i;
        EXPECT_EQ(shown(i), dialog(i < 3 ? 4 : 6)) << i;
        EXPECT_FALSE(v.Image1[i]->picture().isNull()) << i;
    }
    EXPECT_EQ(QPointF(v.Command1[0]->left(), v.Command1[0]->top()), QPointF(28 * T, 264 * T));
    EXPECT_EQ(QPointF(v.Command1[1]->left(), v.Command1[1]->top()), QPointF(119 * T, 264 * T));
    EXPECT_EQ(v.Command1[0]->picture().image(), dialog(0));
    EXPECT_EQ(v.Command1[1]->picture().image(), dialog(2));
}

// Clicks on the three switches (0 music, 1 system, 2 function sounds), then Cancel: what is on afterwards.
struct CancelCase {
    // Indexes into Command2, clicked in this order. Index 3 is the voice choice, which is no
    // switch.
    std::vector<int> clicks;
    bool music, system, function;
};

class SoundSettingsCancel : public SoundSettings, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(SoundSettingsCancel, TurnsBackOnlySwitchesClickedAnOddNumberOfTimes) {
    for (int b : GetParam().clicks) click(b);
    // Drops what the clicks themselves logged, so only the sounds caused by Cancel are compared
    // below.
    t.sound.log.clear();
    yx::VosSet(c).window.show();
    yx::VosSet(c).Command1[1]->onClick();
    const CancelCase& k = GetParam();
    EXPECT_FALSE(yx::VosSet(c).window.isVisible());
    EXPECT_EQ(c.results.MusicOn, k.music);
    EXPECT_EQ(c.results.SystemSoundOn, k.system);
    EXPECT_EQ(c.flags.SoundOn, k.function);
    const bool on[3] = {k.music, k.system, k.function};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(i), dialog(on[i] ? 4 : 5)) << i;
    // Cancel also clears the marks, so a second Cancel would have nothing to turn back.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(yx::VosSet(c).PendingToggle[i]) << i;
    // Only a music switch turned back on plays anything: the music again, looped.
    const bool musicBack = std::count(k.clicks.begin(), k.clicks.end(), 0) % 2 == 1;
    // Filtered because a music switch logs stops as well, and only the plays matter here.
    EXPECT_EQ(t.sound.log.filter("play"), musicBack ? QStringList{"play majiang.wav loop"} : QStringList{});
}

// All expected values are true because the fixture starts with the three switches on and Cancel
// returns to that state, whatever the number of clicks.
INSTANTIATE_TEST_SUITE_P(Clicks, SoundSettingsCancel,
                         ::testing::Values(CancelCase{{0}, true, true, true},           // music back, looped
                                           CancelCase{{0, 0}, true, true, true},        // two clicks: nothing
                                           CancelCase{{1, 2, 2}, true, true, true},
                                           CancelCase{{0, 1, 2, 3}, true, true, true},
                                           CancelCase{{}, true, true, true}));

TEST_F(SoundSettings, MusicSwitchStopsAnySoundAndReplacesItWithTheMusic) {
    // Puts an effect in the buffer, to show that switching the music off stops whatever is there
    // and not just the music.
    yx::PlaySoundFile(c, c.results.SoundFile[2], 0);
    t.sound.log.clear();
    click(0);
    EXPECT_FALSE(c.results.MusicOn);
    EXPECT_EQ(t.sound.log, QStringList{"stop"});
    EXPECT_EQ(shown(0), dialog(5));
    // The music plays whatever the function-sound switch says.
    click(2);
    EXPECT_FALSE(c.flags.SoundOn);
    yx::PlaySoundFile(c, c.results.SoundFile[2], 0);
    // Cleared again so that the log holds only the second music click: a stop for the buffer's
    // contents, then the music from its start.
    t.sound.log.clear();
    click(0);
    EXPECT_TRUE(c.results.MusicOn);
    EXPECT_EQ(t.sound.log, (QStringList{"stop", "play majiang.wav loop"}));
    EXPECT_TRUE(t.sound.looping());
    EXPECT_EQ(t.sound.volume(), 0);  // full volume
    EXPECT_EQ(shown(0), dialog(4));
}

TEST_F(SoundSettings, OkKeepsTheSwitchesAndHiddenOtherwisePendingClicksStay) {
    click(1);
    yx::VosSet(c).Command1[0]->onClick();  // OK
    // OK has dropped the mark for switch 1, so this Cancel must leave the system sounds off.
    yx::VosSet(c).Command1[1]->onClick();  // Cancel: nothing left to undo
    EXPECT_FALSE(c.results.SystemSoundOn);
    EXPECT_EQ(shown(1), dialog(5));

    // Closed by the tool button, the board or away mode, a later Cancel still undoes the earlier clicks.
    yx::AnNiu_Click(c, 3);
    // Turns the music off while the window is open. The next two calls hide the window and show it
    // again, and the mark for this click has to survive both.
    click(0);
    yx::AnNiu_Click(c, 3);
    yx::AnNiu_Click(c, 3);
    click(2);
    yx::Pic1_Click(c);
    yx::EnterAwayMode(c);
    // Undoes the clicks on 0 and 2 from both openings. The system sounds stay off, because OK
    // already accepted that click.
    yx::VosSet(c).Command1[1]->onClick();
    EXPECT_TRUE(c.results.MusicOn);
    EXPECT_TRUE(c.flags.SoundOn);
    EXPECT_FALSE(c.results.SystemSoundOn);
}

TEST_F(SoundSettings, VoiceChoiceRestoresTheVoicesAndIsNotUndone) {
    // Seats 0 and 2 hold exactly 1 and take their saved ids 10 and 30. The 0 and the 2 of the
    // other seats leave 99 in place.
    const quint8 gender[4] = {1, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        c.conn.Players[i].VoiceSet = "00";
        c.conn.Players[i].VoiceId = "99";
        c.conn.Players[i].Gender = gender[i];
        c.results.SavedVoiceId[i] = QString::number(10 * (i + 1));
    }
    // Emptied to prove that the voice choice builds the folder path again.
    c.results.VoiceDir.clear();
    click(3);
    // The voice choice is already applied by its click, so Cancel must not bring back set 00 or
    // the old ids.
    yx::VosSet(c).Command1[1]->onClick();
    const char* ids[4] = {"10", "99", "30", "99"};  // only a Gender byte of exactly 1 takes the saved id
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.conn.Players[i].VoiceSet, "27") << i;
        EXPECT_EQ(c.conn.Players[i].VoiceId, ids[i]) << i;
    }
    EXPECT_EQ(c.results.VoiceDir, t.os.programFolder + "/../common/pnqx/");
    EXPECT_EQ(shown(3), dialog(6));
    EXPECT_TRUE(c.results.MusicOn && c.results.SystemSoundOn && c.flags.SoundOn);
}

TEST_F(SoundSettings, ToolButtonShowsItAboveTheBoardCornerAndTheTableHidesIt) {
    yx::MainForm& f = c.form();
    platform::Form& w = yx::VosSet(c).window;
    yx::AnNiu_Click(c, 3);
    ASSERT_TRUE(w.isVisible());
    const QRectF board = f.Pic1->placement();
    // The window's top lies 1.35 window heights above the board's bottom edge, so about 0.35 * 331
    // = 116 pixels stay free below it. In the same way 0.1 * 221 = 22 pixels stay free at the
    // right. One pixel of rounding is allowed.
    EXPECT_NEAR(w.topTwips(), f.window.topTwips() + board.bottom() - 1.35 * 331 * T, T);
    EXPECT_NEAR(w.leftTwips(), f.window.leftTwips() + board.right() - 1.1 * 221 * T, T);
    yx::AnNiu_Click(c, 3);
    EXPECT_FALSE(w.isVisible());

    // The board, the second picture, away mode and another tool button each have to hide the
    // window.
    const std::function<void()> closers[] = {[&] { yx::Pic1_Click(c); }, [&] { yx::Pic2_Click(c); },
                                              [&] { yx::EnterAwayMode(c); }, [&] { yx::AnNiu_Click(c, 4); }};
    for (const auto& close : closers) {
        // Button 3 toggles, so this shows the window only if the closer before it really hid it.
        // Otherwise the assertion below fails.
        yx::AnNiu_Click(c, 3);
        ASSERT_TRUE(w.isVisible());
        close();
        EXPECT_FALSE(w.isVisible());
    }
}

class SoundSettingsWithoutDevice : public SoundSettings {
protected:
    // Passing false installs the dead device before the table window starts, so start-up itself
    // meets the failure.
    SoundSettingsWithoutDevice() : SoundSettings(false) {}
};

// A sound device that failed has switched the function sounds off: the window shows them off, and the
// first click turns them on.
TEST_F(SoundSettingsWithoutDevice, EachSwitchShowsWhatItHolds) {
    ASSERT_FALSE(c.flags.SoundOn);
    EXPECT_EQ(shown(2), dialog(5));
    // Compared with the flag instead of a fixed picture, since the point is that each button
    // agrees with its own switch.
    EXPECT_EQ(shown(0), dialog(c.results.MusicOn ? 4 : 5));
    EXPECT_EQ(shown(1), dialog(c.results.SystemSoundOn ? 4 : 5));
    click(2);
    // The click flips the switch even though the device still cannot play.
    EXPECT_TRUE(c.flags.SoundOn);
    EXPECT_EQ(shown(2), dialog(4));
}

}  // namespace
