// The tool buttons: hover pictures and tooltips and their restore, start / continue once per hand, the
// result and history boards, minimising, the rules page and the exit window; every window opened over the
// table belongs to it.
#include "window/tool_buttons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QWindow>

#include "connection/exit_window.h"
#include "connection/game_over_window.h"
#include "connection/reconnect_window.h"
#include "platform/resources.h"
#include "platform/widget_events.h"
#include "results/hand_record.h"
#include "results/history_window.h"
#include "results/chat_log.h"
#include "results/player_card.h"
#include "results/quick_phrases.h"
#include "results/result_window.h"
#include "results/sound_settings.h"
#include "support/hand_table.h"
#include "window/main_form.h"
#include "window/picture_tables.h"

using testing_support::HandTable;
using testing_support::Sent;

namespace {

constexpr int kOwnSeat = 2;  // the local player's seat bit is 4

class ToolButtons : public ::testing::Test {
  protected:
    // Whether an image shows the picture of PicButton entry k.
    bool shows(const platform::Image& im, int k) const {
        const QImage want =
            platform::Picture::fromResource(platform::gifResourcePath(yx::PictureId(c.win.PicButton[k])))
                .image()
                .convertToFormat(QImage::Format_ARGB32);
        return !want.isNull() && im.picture().image().convertToFormat(QImage::Format_ARGB32) == want;
    }
    void click(int i) { f.AnNiu[i].onClick(); }
    void hover(int i) { f.AnNiu[i].onMouseMove(platform::MouseEvent{}); }
    void overBoard() { f.Pic1->onMouseMove(platform::MouseEvent{}); }
    // The start button as the settlement leaves it: allowed, the table not yet cleared.
    void allowStart() {
        c.win.ButtonOff[2] = false;
        c.conn.TableCleared = false;
    }

    HandTable h{{1280, 1024}, kOwnSeat};
    yx::Client& c = h.c;
    yx::MainForm& f = c.form();
};

struct HoverCase {
    int button;
    bool started;  // start pressed at this table (or a hand played)
    int normal, hover;
    const char16_t* tip;
};

void PrintTo(const HoverCase& k, std::ostream* os) {
    *os << "button " << k.button << (k.started ? " started" : "");
}

class ToolButtonHover : public ToolButtons, public ::testing::WithParamInterface<HoverCase> {};

INSTANTIATE_TEST_SUITE_P(EveryButton, ToolButtonHover,
                         ::testing::Values(HoverCase{0, false, 0, 1, u"发送信息，快捷键为回车键"},
                                           HoverCase{1, false, 2, 3, u"点击打开聊天窗口"},
                                           HoverCase{2, false, 4, 5, u"点击开始新一局游戏"},
                                           HoverCase{2, true, 6, 7, u"点击开始新一局游戏"},
                                           HoverCase{3, false, 8, 9, u"游戏的基本设置"},
                                           HoverCase{4, false, 10, 11, u"最小化窗口，快捷键为F1"},
                                           HoverCase{5, false, 12, 13, u"可以查看当前牌局详细结果"},
                                           HoverCase{6, false, 14, 15, u"可以查看本次游戏的所有牌局详细结果"},
                                           HoverCase{7, false, 16, 17, u"点击这里了解游戏规则"},
                                           HoverCase{8, true, 18, 19, u"退出游戏"}));

// The pointer over a button shows its hover picture once and its tooltip every time; the pointer over
// the board gives it its normal picture back.
TEST_P(ToolButtonHover, HoverPictureTooltipAndRestore) {
    const HoverCase& k = GetParam();
    c.conn.HandNo = 0;
    c.conn.FirstStart = !k.started;
    platform::Image& b = f.AnNiu[k.button];
    yx::RestoreToolButtons(c);
    ASSERT_FALSE(shows(b, k.hover)) << "normal and hover pictures differ";

    hover(k.button);
    EXPECT_TRUE(c.win.ButtonHover[k.button]);
    EXPECT_TRUE(shows(b, k.hover));
    EXPECT_EQ(b.toolTip(), QString::fromUtf16(k.tip));
    for (int i = 0; i < 9; ++i) {
        if (i != k.button) {
            EXPECT_FALSE(c.win.ButtonHover[i]) << i;
        }
    }

    // Already hovered: the picture is not loaded again, the tooltip is set again.
    b.clearPicture();
    b.setToolTip(QString());
    hover(k.button);
    EXPECT_TRUE(b.picture().isNull());
    EXPECT_EQ(b.toolTip(), QString::fromUtf16(k.tip));

    overBoard();
    EXPECT_FALSE(c.win.ButtonHover[k.button]);
    EXPECT_TRUE(shows(b, k.normal));
    b.clearPicture();
    overBoard();
    EXPECT_TRUE(b.picture().isNull()) << "a button that is not hovered is left alone";
}

// Real pointer moves: a button the pointer leaves, for another button or out of the board (to a side
// window, a widget over the board or outside the window), shows its normal picture again.
TEST_F(ToolButtons, AButtonTheMouseLeavesShowsItsNormalPicture) {
    f.window.show();
    QWidget& board = *f.Pic1;
    auto centre = [&](int i) { return f.AnNiu[i].rect().center(); };
    testing_support::moveTo(board, centre(5));
    ASSERT_TRUE(shows(f.AnNiu[5], 13));
    testing_support::moveTo(board, centre(6));
    EXPECT_TRUE(shows(f.AnNiu[5], 12)) << "left for another button";
    EXPECT_TRUE(shows(f.AnNiu[6], 15));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&board, &leave);
    EXPECT_TRUE(shows(f.AnNiu[6], 14)) << "left the board";
    EXPECT_FALSE(c.win.ButtonHover[6]);
}

// Once a hand has been played at the table, button 2 shows the continue pictures even before start.
TEST_F(ToolButtons, ContinuePicturesOnceAHandWasPlayed) {
    c.conn.FirstStart = true;
    c.conn.HandNo = 1;
    hover(2);
    EXPECT_TRUE(shows(f.AnNiu[2], 7));
    overBoard();
    EXPECT_TRUE(shows(f.AnNiu[2], 6));
}

// A picture that has no resource leaves the previous one; the button counts as hovered all the same.
TEST_F(ToolButtons, AMissingPictureKeepsThePicture) {
    c.win.PicButton[13] = QStringLiteral("121");  // an id without a resource
    hover(5);
    EXPECT_TRUE(c.win.ButtonHover[5]);
    EXPECT_TRUE(shows(f.AnNiu[5], 12));
    overBoard();
    EXPECT_TRUE(shows(f.AnNiu[5], 12));
}

// Start: result boards hidden, continue picture, own ready sign in front, ready countdown stopped, the
// table cleared once and one ready frame from the own seat. A second click in the same hand only
// hides the boards; the settlement allows the next one.
TEST_F(ToolButtons, StartReadiesOncePerHand) {
    allowStart();
    c.conn.FirstStart = true;
    c.conn.TickFlag[7] = true;
    f.Time_Img->setVisible(true);
    f.Number->setVisible(true);
    yx::Score(c).window.show();
    yx::Hero(c).window.show();
    c.flags.LastDiscardImage = 5;  // cleared with the table

    click(2);
    EXPECT_FALSE(yx::Score(c).window.isVisible());
    EXPECT_FALSE(yx::Hero(c).window.isVisible());
    EXPECT_FALSE(c.conn.FirstStart);
    EXPECT_TRUE(shows(f.AnNiu[2], 6));
    EXPECT_TRUE(f.OK[0].visible());
    EXPECT_FALSE(c.conn.TickFlag[7]);
    EXPECT_FALSE(f.Time_Img->visible());
    EXPECT_FALSE(f.Number->visible());
    EXPECT_TRUE(c.win.ButtonOff[2]);
    EXPECT_TRUE(c.conn.TableCleared);
    EXPECT_EQ(c.flags.LastDiscardImage, -1);
    ASSERT_EQ(c.conn.SendWritePos - c.conn.SendReadPos, yx::kFrameSize);
    EXPECT_EQ(c.conn.SendRing[c.conn.SendReadPos + 6], 1 << kOwnSeat);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{16, 0, 0, 0, 1}}));

    c.flags.LastDiscardImage = 5;
    const auto epoch = c.epoch();
    yx::Score(c).window.show();
    click(2);
    EXPECT_FALSE(yx::Score(c).window.isVisible());
    EXPECT_TRUE(h.takeQueued().empty());
    EXPECT_EQ(c.epoch(), epoch);
    EXPECT_EQ(c.flags.LastDiscardImage, 5);

    allowStart();
    click(2);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{16, 0, 0, 0, 1}}));
    EXPECT_EQ(c.flags.LastDiscardImage, -1);
}

// The table already cleared for the coming hand (by the server's snapshot or seat events): ready only.
TEST_F(ToolButtons, StartOnAClearedTableOnlyReadies) {
    allowStart();
    c.conn.TableCleared = true;
    c.flags.LastDiscardImage = 5;
    const auto epoch = c.epoch();
    click(2);
    EXPECT_EQ(c.epoch(), epoch);
    EXPECT_EQ(c.flags.LastDiscardImage, 5);
    EXPECT_TRUE(f.OK[0].visible());
    EXPECT_EQ(f.OK[0].zIndex(), static_cast<int>(f.Pic1->displayList().size()) - 1)
        << "the ready sign in front";
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{16, 0, 0, 0, 1}}));
}

// After the game-over notice the player stayed: the button leaves for the lobby instead of readying,
// and without a lobby window the program ends.
TEST_F(ToolButtons, StartAtAClosedTableLeavesIt) {
    for (const bool lobbyThere : {true, false}) {
        SCOPED_TRACE(lobbyThere);
        HandTable t{{1280, 1024}, kOwnSeat};
        yx::Client& cc = t.c;
        if (!lobbyThere) t.t.lobby.windows.clear();
        cc.win.ButtonOff[2] = false;
        cc.conn.GameClosed = true;
        cc.conn.TableCleared = true;
        cc.conn.HandNo = 3;
        cc.conn.FirstStart = false;
        t.t.lobby.received.clear();
        cc.form().AnNiu[2].onClick();
        EXPECT_EQ(cc.ended(), !lobbyThere);
        EXPECT_TRUE(t.takeQueued().empty());
        EXPECT_EQ(cc.conn.HandNo, 0);
        EXPECT_FALSE(cc.conn.TableCleared);
        EXPECT_TRUE(cc.win.ButtonOff[2]);
        if (lobbyThere) {
            EXPECT_TRUE(cc.form().window.minimized());
            ASSERT_FALSE(t.t.lobby.received.empty());
            EXPECT_EQ(t.t.lobby.received.back().message.wParam, platform::kScRestore);
        }
    }
}

struct ResultCase {
    int rows;  // hands in the history
    bool resultPending;
    int handNo;
    const char* shown;  // the first line of seat 0's column
};

void PrintTo(const ResultCase& k, std::ostream* os) {
    *os << k.rows << " rows, HandNo " << k.handNo << (k.resultPending ? " pending" : "");
}

class ToolButtonResult : public ToolButtons, public ::testing::WithParamInterface<ResultCase> {};

INSTANTIATE_TEST_SUITE_P(HandShown, ToolButtonResult,
                         ::testing::Values(ResultCase{0, true, 1, "present"}, ResultCase{2, true, 3, "hand 2"},
                                           ResultCase{3, false, 3, "hand 3"}, ResultCase{0, false, 0, "present"},
                                           // the hand number started again at a later login
                                           ResultCase{3, false, 1, "hand 3"}, ResultCase{3, true, 2, "hand 3"}));

// The current-result button shows the hand that is over (the record its settlement wrote, its history
// row), topmost over the table window's middle; the next click hides it.
TEST_P(ToolButtonResult, CurrentResultLoadsTheFinishedHand) {
    const ResultCase& k = GetParam();
    yx::ScoreForm& board = yx::Score(c);
    for (int n = 1; n <= 3; ++n) {
        board.State[0].clear();
        board.State[0].addItem(QStringLiteral("hand %1").arg(n));
        yx::SaveResultRecord(c, n);
    }
    board.State[0].clear();
    board.State[0].addItem(QStringLiteral("present"));
    for (int n = 1; n <= k.rows; ++n) yx::Hero(c).Num->addItem(QString::number(n));
    c.conn.ResultPending = k.resultPending;
    c.conn.HandNo = k.handNo;

    click(5);
    EXPECT_TRUE(board.window.isVisible());
    EXPECT_TRUE(board.window.topmost());
    EXPECT_EQ(board.State[0].item(0), QString::fromUtf8(k.shown));
    const platform::Form& main = f.window;
    EXPECT_DOUBLE_EQ(board.window.leftTwips(),
                     main.leftTwips() + (main.widthTwips() - board.window.widthTwips()) / 2);
    EXPECT_DOUBLE_EQ(board.window.topTwips(),
                     main.topTwips() + (main.heightTwips() - board.window.heightTwips()) / 2);
    click(5);
    EXPECT_FALSE(board.window.isVisible());
}

TEST_F(ToolButtons, HistoryToggles) {
    click(6);
    EXPECT_TRUE(yx::Hero(c).window.isVisible());
    click(6);
    EXPECT_FALSE(yx::Hero(c).window.isVisible());
}

TEST_F(ToolButtons, MinimiseHidesTheBoards) {
    f.window.show();
    yx::Score(c).window.show();
    yx::Hero(c).window.show();
    click(4);
    EXPECT_TRUE(f.window.minimized());
    EXPECT_FALSE(yx::Score(c).window.isVisible());
    EXPECT_FALSE(yx::Hero(c).window.isVisible());
}

TEST_F(ToolButtons, RulesOpenTheGameCentresPage) {
    QStringList opened;
    h.t.os.openUrl = [&](const QString& url) {
        opened << url;
        return true;
    };
    click(7);
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://www.yunxiu.example/gameinfo/tqkp/index.php")});
}

// Exit and the caption's close button toggle the exit window; its warning shows only while a hand runs
// for a seated player.
TEST_F(ToolButtons, ExitTogglesTheExitWindowWithItsWarning) {
    struct Case {
        bool handRunning, spectator, warning;
    };
    for (const Case k : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << k.handRunning << k.spectator);
        c.flags.HandRunning = k.handRunning;
        c.flags.IsSpectator = k.spectator;
        click(8);
        ASSERT_TRUE(yx::ExitWindowVisible(c));
        EXPECT_EQ(c.conn.frmExit->Label2->visible(), k.warning);
        f.exitAction();
        EXPECT_FALSE(yx::ExitWindowVisible(c));
    }
}

// Each window opened over the table, by the way the player or the server opens it, is transient for the
// table window, so that it stands above the table while it is shown; the exit window stays in front of
// the others.
class SideWindowOwner : public ::testing::TestWithParam<QSize> {};

INSTANTIATE_TEST_SUITE_P(BothScales, SideWindowOwner, ::testing::Values(QSize(1280, 1024), QSize(800, 600)));

TEST_P(SideWindowOwner, EveryWindowOverTheTableBelongsToIt) {
    HandTable h{GetParam(), kOwnSeat};
    yx::Client& c = h.c;
    yx::MainForm& f = c.form();
    ASSERT_EQ(c.flags.ScaleY < 1, GetParam().height() == 600);
    c.conn.Players[1].Nickname = QStringLiteral("阿明");
    const std::vector<std::pair<const char*, std::function<platform::Form&()>>> openers = {
        {"chat log", [&]() -> platform::Form& { f.AnNiu[1].onClick(); return yx::Talk(c).window; }},
        {"sound settings", [&]() -> platform::Form& { f.AnNiu[3].onClick(); return yx::VosSet(c).window; }},
        {"result board", [&]() -> platform::Form& { f.AnNiu[5].onClick(); return yx::Score(c).window; }},
        {"history board", [&]() -> platform::Form& { f.AnNiu[6].onClick(); return yx::Hero(c).window; }},
        {"phrase window", [&]() -> platform::Form& { f.imgword1->onClick(); return yx::huifu(c).window; }},
        {"player card",
         [&]() -> platform::Form& {
             f.Tou[1].onMouseMove(platform::MouseEvent{});
             return yx::Information(c).window;
         }},
        {"exit window", [&]() -> platform::Form& { f.AnNiu[8].onClick(); return c.conn.frmExit->window; }},
        {"game-over notice",
         [&]() -> platform::Form& {
             yx::ShowGameOverNotice(c, QStringLiteral("游戏结束！"));
             return c.conn.frmOtherExit->window;
         }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        platform::Form& w = open();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.owner(), &f.window);
        ASSERT_NE(w.windowHandle(), nullptr);
        EXPECT_EQ(w.windowHandle()->transientParent(), f.window.windowHandle());
        EXPECT_EQ(w.keptInFront(), std::string(name) == "exit window");
    }
    // The reconnection window is loaded but never shown; it belongs to the table all the same.
    yx::StartReconnection(c);
    EXPECT_EQ(c.conn.frmReconnect->window.owner(), &f.window);
}

}  // namespace
