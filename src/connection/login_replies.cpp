// The server's replies to the login (type 18) and to the re-login after a lost link (type 29).
#include "connection/login_replies.h"

#include <QUrl>

#include "client/client.h"
#include "connection/lobby_window.h"
#include "connection/reconnect_window.h"
#include "connection/scheduler.h"
#include "window/main_form.h"

namespace yx {

namespace {

// Turns the server's verdict on a login or re-login into flags, message lines and, on refusal, the
// end of the program. An accepted login also takes its settings and the page address from the same
// frame, but only when no hand has started. An accepted re-login just marks the link as logged in
// and reconnected.
void showLines(Client& c, const QString& first, const QString& second = {}) {
    MainForm& f = c.form();
    f.Sysmsg[0].clear();
    f.Sysmsg[1].clear();
    f.Sysmsg[0].addItem(first);
    if (!second.isEmpty()) f.Sysmsg[1].addItem(second);
}

// The page address: payload bytes 0-99 up to the first 0, one character per byte.
QString pageAddress(const Client& c) {
    QString url;
    for (int i = kPayloadStart; i < kPayloadStart + 100; ++i) {
        const std::uint8_t b = c.conn.CurFrame[i];
        if (b == 0) break;
        url += QChar(b);
    }
    return url;
}

}  // namespace

bool IsWebPageAddress(const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()) return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

void HandleLoginReply(Client& c, MessageHeader& h) {
    ConnectionState& s = c.conn;
    EnableTimerKeepAlive(c, true);
    s.HandNo = 0;
    s.FirstStart = true;
    // Cleared for a refused login too; while it is set, LobbyWindowProc turns down a leave request
    // with 0x466.
    c.flags.LoginPending = false;

    if (h.Param[3] == 1) {
        c.flags.LoginOk = true;
        showLines(c, QStringLiteral("连接服务器成功！"), QStringLiteral("欢迎进入云岫麻将 ") + GameCentreHost);
        if (s.HandStarted == 0) {
            PostToLobby(c, 0x303);
            // Only the low four bits count, so the range is 0 to 15: a parameter of 42 gives 10.
            // Robot mode has 0.
            c.flags.TurnSecs = c.flags.RobotMode ? 0 : (h.Param[1] & 15);
            s.LoginTurnSecs = c.flags.TurnSecs;
            s.AutoAfter = h.Param[0];
            s.AdPageUrl = pageAddress(c);
            // Only a web address is opened; the page stays hidden otherwise.
            if (!s.AdPageUrl.isEmpty() && IsWebPageAddress(s.AdPageUrl)) {
                MainForm& f = c.form();
                f.Bird->bringToFront();
                if (f.WebBrowser1->navigate(s.AdPageUrl)) f.WebBrowser1->setVisible(true);
            }
        }
        return;
    }

    // Posted first, because RestoreLobbyAndEnd ends the program.
    PostToLobby(c, 0x16);
    showLines(c, h.Param[3] == 2 ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                                 : QStringLiteral("验证错误，请重新登陆游戏！"));
    RestoreLobbyAndEnd(c, EndCause::LoginRefused);
}

void HandleReloginReply(Client& c, MessageHeader&) {
    if (c.conn.CurFrame[15] == 1) {
        showLines(c, QStringLiteral("正在重连服务器，请等待...！"));
        c.flags.LoginOk = true;
        c.conn.Reconnected = true;
        return;
    }
    // The reconnection is over: no attempt of it may start while the box waits for its answer.
    StopReconnecting(c);
    ShowMessageBox(c, QStringLiteral("重连服务器失败，退出后请重新入座！"));
    RestoreLobbyAndEnd(c, EndCause::ReloginRefused);
}

}  // namespace yx
