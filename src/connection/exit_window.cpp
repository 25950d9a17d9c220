// The exit window frmExit: the player's confirmation before leaving the table.
#include "connection/exit_window.h"

#include "client/client.h"
#include "connection/leaving.h"
#include "connection/lobby_window.h"
#include "connection/scheduler.h"
#include "platform/program_env.h"
#include "table/game_reset.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/table_reset.h"

namespace yx {

namespace {

// Layout numbers below are in pixels; multiplying by this gives the twips that the platform calls
// take.
constexpr double kTw = platform::kTwipsPerPixel;

// Takes x, y and width in pixels and fixes the height at 20. Text is centred within the label, so
// it sits mid-window only when both margins match: in the 260-wide window, x 20 with width 220
// leaves 20 on each side.
platform::Label& newLabel(platform::Form& w, double x, double y, double width, const QString& text,
                          platform::Rgb colour) {
    platform::Label& l = w.addLabel();
    l.setTransparent(true);
    l.setFont(platform::Font{QStringLiteral("宋体"), 10.5, false});
    l.setForeColor(colour);
    l.setAlignment(platform::Alignment::Center);
    l.setCaption(text);
    l.move(x * kTw, y * kTw, width * kTw, 20 * kTw);
    return l;
}

}  // namespace

ExitWindow::ExitWindow(Client& c) {
    // Over the table, and once shown above every side window that opens after it: the question is
    // answered before anything else.
    window.setOwner(&c.form().window);
    window.setKeptInFront(true);
    window.setCaption(QStringLiteral("退出"));
    window.setBackColor(platform::Rgb{236, 233, 216});
    window.placeTwips(0, 0, 260 * kTw, 140 * kTw);
    Label1 = &newLabel(window, 20, 26, 220, QStringLiteral("您真的要退出吗？"), platform::Rgb{0, 0, 0});
    Label2 = &newLabel(window, 10, 56, 240, QStringLiteral("游戏正在进行，逃跑会扣分！"), platform::Rgb{255, 0, 0});
    pbCloseMe = &window.addImage();
    pbCancel = &window.addImage();
    pbCloseMe->move(50 * kTw, 92 * kTw, 65 * kTw, 30 * kTw);
    pbCancel->move(145 * kTw, 92 * kTw, 65 * kTw, 30 * kTw);
    pbCloseMe->setCursorShape(platform::CursorShape::Hand);
    pbCancel->setCursorShape(platform::CursorShape::Hand);
    // The handlers capture c by reference, so the Client has to outlive this window.
    pbCloseMe->onClick = [&c] { RunGuarded(c, [&c] { frmExit_pbCloseMe_Click(c); }); };
    pbCancel->onClick = [&c] { RunGuarded(c, [&c] { frmExit_pbCancel_Click(c); }); };
}

// The object is built once and then reused; the load step runs again only after an unload has
// cleared the loaded flag.
ExitWindow& LoadExitWindow(Client& c) {
    if (!c.conn.frmExit) c.conn.frmExit = std::make_unique<ExitWindow>(c);
    if (!c.conn.frmExit->loaded) frmExit_Form_Load(c);
    return *c.conn.frmExit;
}

bool ExitWindowVisible(const Client& c) {
    return c.conn.frmExit && c.conn.frmExit->loaded && c.conn.frmExit->window.isVisible();
}

void ShowExitWindow(Client& c) {
    ExitWindow& w = LoadExitWindow(c);
    const platform::Form& main = c.form().window;
    // Half the difference in size is added to the main window's corner: left 3000, width 12000 and
    // a dialog 3900 wide give 3000 + 4050 = 7050. The dialog's own size is passed back unchanged.
    w.window.placeTwips(main.leftTwips() + (main.widthTwips() - w.window.widthTwips()) / 2,
                        main.topTwips() + (main.heightTwips() - w.window.heightTwips()) / 2,
                        w.window.widthTwips(), w.window.heightTwips());
    // Set on every show, because a window hidden by the toggle is still loaded and skips the load
    // step, while the hand may have started or ended since.
    w.Label2->setVisible(c.flags.HandRunning && !c.flags.IsSpectator);
    w.window.setTopmost(true);
    w.window.show();
    w.window.raise();
    w.window.activateWindow();
}

// Hiding here leaves the window loaded, so a leave under way keeps its leaving flag even if the
// window is toggled away and back.
void ToggleExitWindow(Client& c) {
    if (ExitWindowVisible(c))
        c.conn.frmExit->window.hide();
    else
        ShowExitWindow(c);
}

void UnloadExitWindow(Client& c) {
    if (!c.conn.frmExit) return;
    // The window is only hidden: a wait inside one of its handlers may still return into it.
    c.conn.frmExit->window.hide();
    c.conn.frmExit->loaded = false;
}

void frmExit_Form_Load(Client& c) {
    ExitWindow& w = *c.conn.frmExit;
    w.loaded = true;
    // The object outlives each unload, so the flag left by a completed leave must be cleared here
    // or both buttons would stay dead.
    w.leaving = false;
    for (platform::Image* b : {w.pbCloseMe, w.pbCancel}) {
        b->setStretch(true);
        b->setWidth(65 * kTw);
        b->setHeight(30 * kTw);
    }
    LoadTablePicture(c, *w.pbCloseMe, c.win.PicDialog[0]);
    LoadTablePicture(c, *w.pbCancel, c.win.PicDialog[2]);
    w.Label2->setVisible(c.flags.HandRunning && !c.flags.IsSpectator);
}

// Ignored while OK is being handled: unloading then would let the next load clear the leaving flag
// in mid-leave.
void frmExit_pbCancel_Click(Client& c) {
    if (c.conn.frmExit && c.conn.frmExit->leaving) return;
    UnloadExitWindow(c);
}

void frmExit_pbCloseMe_Click(Client& c) {
    ExitWindow& w = LoadExitWindow(c);
    if (w.leaving) return;
    // Set before any call that may wait, so that a click arriving during the wait returns at the
    // test above.
    w.leaving = true;
    if (MayTellServerOfLeave(c)) {
        // The link check is stopped and its counter zeroed before the quit message goes out, so it
        // is not left armed during the leave.
        StopBlock(c, BlockLinkCheck);
        c.conn.TickCount[BlockLinkCheck] = 0;
        SendQuitTable(c);
    }
    c.conn.TableCleared = false;
    LeaveTable(c);
    ResetGameState(c);
    ResetTableView(c);
    // Unloaded only after the table has been left and reset, which keeps the leaving guard in
    // force through those steps.
    UnloadExitWindow(c);
    c.conn.LobbyWnd = FindLobbyWindow(c);
    if (!c.conn.LobbyWnd) EndProgram(c, EndCause::LobbyGone);
    c.form().window.minimize();
    RestoreLobbyWindow(c);
}

}  // namespace yx
