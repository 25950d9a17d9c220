// The nine tool buttons AnNiu: their hover pictures and tooltips, and what a click on each does.
#include "window/tool_buttons.h"

#include <string>

#include "client/client.h"
#include "connection/connection_state.h"
#include "connection/exit_window.h"
#include "connection/frame_rings.h"
#include "connection/leaving.h"
#include "connection/lobby_window.h"
#include "connection/message_types.h"
#include "connection/ready_message.h"
#include "connection/scheduler.h"
#include "results/chat_log.h"
#include "results/hand_record.h"
#include "results/history_window.h"
#include "results/result_window.h"
#include "results/sound_settings.h"
#include "table/game_reset.h"
#include "window/chat_line.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/table_reset.h"

namespace yx {

namespace {

enum ToolButton {
    SendChat = 0,
    ChatLog = 1,
    StartContinue = 2,
    Settings = 3,
    Minimise = 4,
    CurrentResult = 5,
    History = 6,
    Rules = 7,
    Exit = 8,
};

constexpr int kStartPicture = 4;
constexpr int kContinuePicture = 6;

// Button 2 still offers to start: no hand at this table yet, and start not pressed.
bool OffersStart(const Client& c) { return c.conn.HandNo < 1 && c.conn.FirstStart; }

void CheckButton(int i) {
    if (i < 0 || i >= kToolButtons) platform::fail("tool button " + std::to_string(i) + " outside 0..8");
}

void HideWindow(platform::Form& w) {
    if (w.isVisible()) w.hide();
}

// The game is over and the player stayed to look: the button takes the player back to the lobby.
void LeaveClosedTable(Client& c) {
    ConnectionState& s = c.conn;
    s.TableCleared = false;
    LeaveTable(c);
    ResetGameState(c);
    ResetTableView(c);
    s.LobbyWnd = FindLobbyWindow(c);
    if (!s.LobbyWnd) EndProgram(c, EndCause::LobbyGone);
    c.form().window.minimize();
    RestoreLobbyWindow(c);
}

void StartOrContinue(Client& c) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    HideWindow(Hero(c).window);
    HideWindow(Score(c).window);
    if (s.GameClosed) {
        LeaveClosedTable(c);
        return;
    }
    // Given once per hand: the settlement, a new login or the own player record allow it again. A
    // spectator is never ready: the hand is the watched player's.
    if (c.win.ButtonOff[StartContinue] || c.flags.IsSpectator) return;
    s.FirstStart = false;
    LoadTablePicture(c, f.AnNiu[StartContinue], c.win.PicButton[kContinuePicture]);
    f.OK[0].setVisible(true);
    f.OK[0].bringToFront();
    StopBlock(c, BlockReadyCountdown);
    f.Time_Img->setVisible(false);
    f.Number->setVisible(false);
    c.win.ButtonOff[StartContinue] = true;
    ClearTableForComingHand(c);
    QueueReadyMessage(c);
}

// The result board, topmost over the middle of the table window; shown with the hand that is over
// (while the next one has not reached its results, the one before it).
void ToggleCurrentResult(Client& c) {
    ScoreForm& board = Score(c);
    platform::Form& w = board.window;
    const platform::Form& main = c.form().window;
    w.setTopmost(true);
    w.placeTwips(main.leftTwips() + (main.widthTwips() - w.widthTwips()) / 2,
                 main.topTwips() + (main.heightTwips() - w.heightTwips()) / 2, w.widthTwips(),
                 w.heightTwips());
    if (w.isVisible()) {
        w.hide();
        return;
    }
    // The hand just finished: the section its settlement wrote, which is its history row. The hand
    // number is no guide, as it starts again at a later login without a new seat list.
    ShowRecordedHand(c, LastRecordedHand(c));
}

}  // namespace

QString ToolButtonTip(int i) {
    CheckButton(i);
    static const char16_t* const kTips[kToolButtons] = {
        u"发送信息，快捷键为回车键",
        u"点击打开聊天窗口",
        u"点击开始新一局游戏",
        u"游戏的基本设置",
        u"最小化窗口，快捷键为F1",
        u"可以查看当前牌局详细结果",
        u"可以查看本次游戏的所有牌局详细结果",
        u"点击这里了解游戏规则",
        u"退出游戏",
    };
    return QString::fromUtf16(kTips[i]);
}

int ToolButtonNormalPicture(const Client& c, int i) {
    CheckButton(i);
    if (i < StartContinue) return 2 * i;
    if (i == StartContinue) return OffersStart(c) ? kStartPicture : kContinuePicture;
    return 2 * i + 2;
}

int ToolButtonHoverPicture(const Client& c, int i) { return ToolButtonNormalPicture(c, i) + 1; }

void AnNiu_MouseMove(Client& c, int index) {
    platform::Image& button = c.form().AnNiu[index];
    if (!c.win.ButtonHover[index]) {
        c.win.ButtonHover[index] = true;
        LoadTablePicture(c, button, c.win.PicButton[ToolButtonHoverPicture(c, index)]);
    }
    button.setToolTip(ToolButtonTip(index));
}

namespace {

// Button i back to its normal picture when it shows its hover picture.
void RestoreToolButton(Client& c, int i) {
    if (!c.win.ButtonHover[i]) return;
    c.win.ButtonHover[i] = false;
    LoadTablePicture(c, c.form().AnNiu[i], c.win.PicButton[ToolButtonNormalPicture(c, i)]);
}

}  // namespace

void RestoreToolButtons(Client& c) {
    for (int i = 0; i < kToolButtons; ++i) RestoreToolButton(c, i);
}

QString RulesPageUrl() {
    return QStringLiteral("http://") + GameCentreHost + QStringLiteral("/gameinfo/tqkp/index.php");
}

void AnNiu_Click(Client& c, int index) {
    CheckButton(index);
    MainForm& f = c.form();
    switch (index) {
        case SendChat:
            SendChatButton(c);
            break;
        case ChatLog:
            ToggleChatLog(c);
            break;
        case Settings:
            ToggleSoundSettings(c);
            break;
        case StartContinue:
            StartOrContinue(c);
            break;
        case Minimise:
            f.window.minimize();
            HideWindow(Hero(c).window);
            HideWindow(Score(c).window);
            HideWindow(Talk(c).window);
            HideWindow(VosSet(c).window);
            break;
        case CurrentResult:
            ToggleCurrentResult(c);
            break;
        case History: {
            platform::Form& w = Hero(c).window;
            w.setVisible(!w.isVisible());
            break;
        }
        case Rules:
            if (c.os.openUrl) c.os.openUrl(RulesPageUrl());
            break;
        case Exit:
            ToggleExitWindow(c);
            break;
    }
}

void ConnectToolButtons(Client& c) {
    MainForm& f = c.form();
    for (int i = 0; i < f.AnNiu.count() && i < kToolButtons; ++i) {
        platform::Image& b = f.AnNiu[i];
        b.onMouseMove = Guarded(c, std::function<void(const platform::MouseEvent&)>(
                                       [&c, i](const platform::MouseEvent&) { AnNiu_MouseMove(c, i); }));
        b.onClick = Guarded(c, std::function<void()>([&c, i] { AnNiu_Click(c, i); }));
        // A button the mouse leaves for another control, a side window or outside the window shows its
        // normal picture again, as a move over the board makes it do.
        b.onMouseLeave = Guarded(c, std::function<void()>([&c, i] { RestoreToolButton(c, i); }));
    }
    // The caption's close button runs inside its own guarded handler.
    f.exitAction = [&c] { AnNiu_Click(c, Exit); };
}

}  // namespace yx
