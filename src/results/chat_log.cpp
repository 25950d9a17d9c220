// The chat log window Talk: the table's chat lines, its hide strip, its keys and its placement.
#include "results/chat_log.h"

#include "client/client.h"
#include "results/side_windows.h"
#include "window/chat_line.h"
#include "window/design_pictures.h"
#include "window/hot_keys.h"
#include "window/main_form.h"

namespace yx {

namespace {
// Keeps a borderless window with the table's chat text and places it over the lower board.
// Received lines enter through AddChatLogLine, which empties an overfull list, appends the wrapped
// text and scrolls to the end. Talk() creates the window on demand, so the handlers and helpers
// here go through it and need no earlier set-up call. ToggleChatLog shows or hides the window, and
// places it anew whenever it shows it.
constexpr double T = platform::kTwipsPerPixel;
}  // namespace

TalkForm::TalkForm(Client& c) {
    window.setBorderless(true);
    window.setCaption(QStringLiteral("聊天"));
    SetDesignBackground(window, QStringLiteral("Talk.png"));
    window.placeTwips(0, 0, 319 * T, 181 * T);
    Label1 = &window.addLabel();
    Label1->setTransparent(true);
    Label1->move(8 * T, 0, 305 * T, 17 * T);
    Label1->onClick = ClickHandler(c, [&c] { Talk_Label1_Click(c); });
    Text1 = std::make_unique<platform::ListBox>(window);
    Text1->move(8 * T, 16 * T, 305 * T, 158 * T);
    Text1->onKeyDown = Guarded(c, std::function<void(int, int)>(
                                      [&c](int k, int s) { Talk_Text1_KeyDown(c, k, s); }));
}

TalkForm& Talk(Client& c) {
    SideWindows& w = SideWindowsOf(c);
    if (!w.Talk) {
        // Stored before the load handler runs, because Talk_Form_Load reads this pointer directly;
        // going through Talk() there would not be needed and a null pointer would be dereferenced
        // if the order were turned round.
        w.Talk = std::make_unique<TalkForm>(c);
        Talk_Form_Load(c);
    }
    return *w.Talk;
}

void Talk_Form_Load(Client& c) {
    TalkForm& t = *SideWindowsOf(c).Talk;
    SetUpSideWindow(c, t.window, false);
    const platform::Form& table = c.form().window;
    // The size stays as designed; only the position depends on the table. A table 15000 twips wide
    // gives a left edge of 4500.
    t.window.placeTwips(0.3 * table.widthTwips(), 0.66 * table.heightTwips(), t.window.widthTwips(),
                        t.window.heightTwips());
}

void Talk_Label1_Click(Client& c) { Talk(c).window.hide(); }

void Talk_Text1_KeyDown(Client& c, int keyCode, int) {
    // Keys are handed on one at a time, and the window hides at the one that completes the pair.
    if (TakeAltThenC(c, keyCode)) Talk(c).window.hide();
}

void ScrollChatLogToEnd(Client& c) {
    platform::ListBox& list = *Talk(c).Text1;
    if (list.count() > 0) list.setTopIndex(list.count() - 1);
}

void ClearChatLogWhenFull(platform::ListBox& log) {
    // Exactly 100 entries are still kept. If a line then wraps into 3, the log holds 103 until the
    // next line clears it.
    if (log.count() > 100) log.clear();
}

void AddChatLogLine(Client& c, const QString& line) {
    platform::ListBox& log = *Talk(c).Text1;
    ClearChatLogWhenFull(log);
    AddWrappedText(log, line, 46);
    ScrollChatLogToEnd(c);
}

void ShowOnLowerBoard(Client& c, platform::Form& window) { ShowOnLowerBoard(c, window, c.flags.ScaleY < 1); }

void ShowOnLowerBoard(Client& c, platform::Form& window, bool smallLayout) {
    MainForm& f = c.form();
    const platform::Form& table = f.window;
    window.show();
    window.setTopmost(true);
    // The board's place and size inside the table window, in twips.
    const QRectF board = f.Pic1->placement();
    const double boardLeft = board.left(), boardTop = board.top(), boardHeight = board.height();
    const double boardWidth = board.width();
    double top, left;
    if (smallLayout) {
        // Here the fractions are of the whole table window, in the other branch of the board
        // alone. With the board 600 twips down, a table 9000 high gives 600 + 5400 = 6000 below
        // the table's top; in the other branch a board 6000 high gives 600 + 3960 = 4560.
        top = table.topTwips() + boardTop + 0.6 * table.heightTwips();
        left = table.leftTwips() + boardLeft + 0.27 * table.widthTwips();
    } else {
        top = table.topTwips() + boardTop + 0.66 * boardHeight;
        left = table.leftTwips() + boardLeft + 0.3 * boardWidth;
    }
    window.placeTwips(left, top, window.widthTwips(), window.heightTwips());
}

void ToggleChatLog(Client& c) {
    platform::Form& w = Talk(c).window;
    if (w.isVisible()) {
        w.hide();
        return;
    }
    ShowOnLowerBoard(c, w);
}

}  // namespace yx
