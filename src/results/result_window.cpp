// The result board Score (战绩板): each seat's result lines, final-score line, portrait and name.
#include "results/result_window.h"

#include "client/client.h"
#include "results/hand_record.h"
#include "results/side_window_look.h"
#include "results/side_windows.h"
#include "window/design_pictures.h"

namespace yx {

namespace {

// Builds the result board and decides how its four names are coloured. Score makes the window on
// first use and keeps it; closing only hides it, so its contents and position last. A win
// announcement goes through ColourWinnerNames, which also remembers the winner in c.results.
// ColourNamesForHand later compares that memory with the history row being shown, and
// ShowRecordedHand uses it after loading the row's lines.
constexpr double T = platform::kTwipsPerPixel;

struct Place {
    double x, y, w, h;
};

constexpr Place kColumn[4] = {
    {6, 84, 151, 328}, {162, 84, 155, 328}, {322, 84, 155, 328}, {484, 84, 149, 328}};
constexpr Place kFinal[4] = {
    {8, 422, 147, 50}, {164, 422, 151, 50}, {326, 422, 149, 50}, {486, 422, 147, 50}};
constexpr double kPortraitX[4] = {8, 168, 328, 488};
constexpr double kNameX[4] = {56, 216, 376, 536};

// The winner's name, and the others' beside it.
const platform::Rgb kWinnerRed = FromBgr(0xFF);
const platform::Rgb kOthersGreen = FromBgr(0xFF00);

// A winner outside 0 to 3 matches no seat and turns all four names green.
void ShowWinColours(ScoreForm& board, int winner) {
    for (int i = 0; i < 4; ++i) board.ID[i].setForeColor(i == winner ? kWinnerRed : kOthersGreen);
}

}  // namespace

ScoreForm::ScoreForm(Client& c) {
    window.setBorderless(true);
    // The settlement opens the board while the player may be typing in the chat line: a window manager
    // would give it the keyboard, and the Enter meant for the line would fall on the board. It shows
    // without taking the keyboard; a click on it still does.
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setCaption(QStringLiteral("战绩板"));
    window.setBackColor(kSidePanelGreen);
    SetDesignBackground(window, QStringLiteral("Score.png"));
    window.placeTwips(0, 0, 640 * T, 480 * T);

    for (int i = 0; i < 8; ++i) {
        // Entries 4 to 7 are the final-score lines of seats 0 to 3: i = 5 takes kFinal[1], just
        // under column 1, which ends at 84 + 328 = 412.
        const Place& p = i < 4 ? kColumn[i] : kFinal[i - 4];
        auto list = std::make_unique<platform::ListBox>(window);
        list->move(p.x * T, p.y * T, p.w * T, p.h * T);
        list->setFont(BoardListFont(9));
        list->setBackColor(FromBgr(0x0080C0FF));
        list->setForeColor(i < 4 ? platform::Rgb{0, 0, 0} : FromBgr(0x000000FF));
        // Added before the move below, which leaves list empty; lists_ then owns the list box for
        // the life of the form.
        State.add(*list);
        lists_.push_back(std::move(list));
    }
    for (int i = 0; i < 4; ++i) {
        platform::Image& tou = window.addImage();
        tou.setStretch(true);
        tou.move(kPortraitX[i] * T, 32 * T, 45 * T, 41 * T);
        Tou.add(tou);
        ID.add(AddNameLabel(window, kNameX[i] * T, 40 * T, 96 * T, QStringLiteral("玩家%1").arg(i)));
    }
    const QString icons[2] = {QStringLiteral("Score_close0.png"), QStringLiteral("Score_close1.png")};
    const double iconX[2] = {598, 618};
    for (int i = 0; i < 2; ++i) {
        platform::Image& im = window.addImage();
        im.setStretch(false);
        im.setPicture(DesignPicture(icons[i]));
        im.move(iconX[i] * T, 8 * T);
        im.setCursorShape(platform::CursorShape::Hand);
        Image1.add(im);
        im.onClick = ClickHandler(c, [&c, i] { Score_Image1_Click(c, i); });
    }
    window.onMouseDown = MouseHandler(c, [&c] { Score_Form_MouseDown(c); });
}

ScoreForm::~ScoreForm() = default;

ScoreForm& Score(Client& c) {
    SideWindows& w = SideWindowsOf(c);
    if (!w.Score) {
        w.Score = std::make_unique<ScoreForm>(c);
        Score_Form_Load(c);
    }
    return *w.Score;
}

// Reads the stored window directly, so Score must have stored it first. Centring uses the size set
// by the constructor.
void Score_Form_Load(Client& c) { SetUpSideWindow(c, SideWindowsOf(c).Score->window, true); }

void Score_Form_MouseDown(Client& c) { DragSideWindow(Score(c).window); }

// The index is ignored: both icons hide the board.
void Score_Image1_Click(Client& c, int) { Score(c).window.hide(); }

void ColourWinnerNames(Client& c, int winner) {
    ShowWinColours(Score(c), winner);
    c.results.WinColourSeat = winner;
    // 0 stands for a hand without a history row yet, so no recorded hand matches until a row
    // number is stored here.
    c.results.WinColourHand = 0;
}

void ColourNamesForHand(Client& c, int n) {
    // Has to come before the comparison below, where 0 would equal a WinColourHand still at 0.
    if (n == 0) return;
    ScoreForm& board = Score(c);
    const ResultsState& r = c.results;
    // With WinColourHand 5 and WinColourSeat 2, row 5 shows seat 2 red and the others green, while
    // row 4 falls through to the plain colour.
    if (n == r.WinColourHand && r.WinColourSeat >= 0) {
        ShowWinColours(board, r.WinColourSeat);
        return;
    }
    for (int i = 0; i < 4; ++i) board.ID[i].setForeColor(kNamePlain);
}

// Lines and colours are set before the window is shown, so the board does not appear with the
// previous hand's contents.
void ShowRecordedHand(Client& c, int n) {
    LoadResultRecord(c, n);
    ColourNamesForHand(c, n);
    Score(c).window.show();
    c.results.BoardFromSettlement = false;
}

}  // namespace yx
