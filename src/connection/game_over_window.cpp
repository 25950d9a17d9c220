// The game-over notice frmOtherExit: a closed game's text, with a way back to the lobby or a stay.
#include "connection/game_over_window.h"

#include "client/client.h"
#include "connection/leaving.h"
#include "connection/lobby_window.h"
#include "connection/scheduler.h"
#include "platform/lobby_link.h"
#include "table/game_reset.h"
#include "window/design_pictures.h"
#include "window/main_form.h"
#include "window/table_reset.h"

namespace yx {

namespace {

// Pixel sizes below are multiplied by this to get twips.
constexpr double kTw = platform::kTwipsPerPixel;

const QString kBackground = QStringLiteral("frmOtherExit.png");
const QString kBackButton = QStringLiteral("frmOtherExit_ok.png");    // 返回大厅
const QString kStayButton = QStringLiteral("frmOtherExit_stay.png");  // 留下观看

}  // namespace

GameOverWindow::GameOverWindow(Client& c) {
    window.setOwner(&c.form().window);
    window.setCaption(QStringLiteral("退出"));
    window.placeTwips(0, 0, 319 * kTw, 180 * kTw);
    SetDesignBackground(window, kBackground);
    Label1 = &window.addLabel();
    Label1->setTransparent(true);
    Label1->setWordWrap(true);
    Label1->setFont(platform::Font{QStringLiteral("宋体"), 14.25, false});
    // The label is 44 pixels high and wraps, so a longer notice runs on to another line within its
    // 257-pixel width.
    Label1->move(32 * kTw, 40 * kTw, 257 * kTw, 44 * kTw);
    imgOK = &window.addImage();
    imgCancel = &window.addImage();
    imgOK->move(66 * kTw, 120 * kTw, 70 * kTw, 29 * kTw);
    imgCancel->move(184 * kTw, 120 * kTw, 70 * kTw, 29 * kTw);
    imgOK->setStretch(true);
    imgCancel->setStretch(true);
    imgOK->setPicture(DesignPicture(kBackButton));
    imgCancel->setPicture(DesignPicture(kStayButton));
    imgOK->setCursorShape(platform::CursorShape::Hand);
    imgCancel->setCursorShape(platform::CursorShape::Hand);
    imgOK->onClick = [&c] { RunGuarded(c, [&c] { frmOtherExit_imgOK_Click(c); }); };
    imgCancel->onClick = [&c] { RunGuarded(c, [&c] { frmOtherExit_imgCancel_Click(c); }); };
}

// Creates the notice on first use and runs its load step whenever it is not loaded; callers can
// use the returned reference without a null test.
GameOverWindow& LoadGameOverWindow(Client& c) {
    if (!c.conn.frmOtherExit) c.conn.frmOtherExit = std::make_unique<GameOverWindow>(c);
    if (!c.conn.frmOtherExit->loaded) frmOtherExit_Form_Load(c);
    return *c.conn.frmOtherExit;
}

// Calling this while the notice is already loaded replaces the text and leaves the leaving flag as
// it is.
void ShowGameOverNotice(Client& c, const QString& text) {
    GameOverWindow& w = LoadGameOverWindow(c);
    // The text has to be set after loading, since the load step blanks the caption.
    w.Label1->setCaption(text);
    w.window.setTopmost(true);
    const platform::Form& main = c.form().window;
    // Centred as the exit window is: main top 1500, height 9000 and a notice 2700 high give 1500 +
    // 3150 = 4650.
    w.window.placeTwips(main.leftTwips() + (main.widthTwips() - w.window.widthTwips()) / 2,
                        main.topTwips() + (main.heightTwips() - w.window.heightTwips()) / 2,
                        w.window.widthTwips(), w.window.heightTwips());
    w.window.show();
}

void UnloadGameOverWindow(Client& c) {
    if (!c.conn.frmOtherExit) return;
    // The window is only hidden: a wait inside one of its handlers may still return into it.
    c.conn.frmOtherExit->window.hide();
    // Makes the next load run the load step again, which blanks the old text and makes the buttons
    // answer once more.
    c.conn.frmOtherExit->loaded = false;
}

// Expects the notice object to exist already; LoadGameOverWindow creates it before calling here.
void frmOtherExit_Form_Load(Client& c) {
    // The translucent window of some older desktops is not made: the notice is opaque everywhere.
    GameOverWindow& w = *c.conn.frmOtherExit;
    w.loaded = true;
    // Both button handlers return early while this is set, so a reused notice must start with it
    // cleared.
    w.leaving = false;
    w.Label1->setCaption(QString());
    w.imgOK->setWidth(70 * kTw);
    w.imgOK->setHeight(30 * kTw);
    w.imgCancel->setWidth(70 * kTw);
    w.imgCancel->setHeight(30 * kTw);
}

// Follows the same steps as the exit window's OK, except that this handler does not itself send a
// quit message or stop the link check.
void frmOtherExit_imgOK_Click(Client& c) {
    GameOverWindow& w = LoadGameOverWindow(c);
    if (w.leaving) return;
    w.leaving = true;
    c.conn.TableCleared = false;
    LeaveTable(c);
    ResetGameState(c);
    ResetTableView(c);
    // Comes after the resets, so that a second click during them still finds the leaving flag set.
    UnloadGameOverWindow(c);
    // The lookup result is kept in the connection state and decides between ending the program and
    // handing over to the lobby.
    c.conn.LobbyWnd = FindLobbyWindow(c);
    if (!c.conn.LobbyWnd) EndProgram(c, EndCause::LobbyGone);
    c.form().window.minimize();
    RestoreLobbyWindow(c);
}

// Does not leave or reset the table, so what it shows stays in view. Clearing HandRunning also
// keeps the exit window's penalty warning hidden from now on; the next hand start sets it again
// and clears GameClosed.
void frmOtherExit_imgCancel_Click(Client& c) {
    // Once the way back to the lobby has been chosen, staying is no longer possible.
    if (c.conn.frmOtherExit && c.conn.frmOtherExit->leaving) return;
    c.conn.GameClosed = true;
    c.flags.HandRunning = false;
    StopBlock(c, BlockLinkCheck);
    UnloadGameOverWindow(c);
}

}  // namespace yx
