// The history board Hero (英雄榜): each finished hand's scores, the running totals, reopening a hand.
#include "results/history_window.h"

#include "client/client.h"
#include "results/result_window.h"
#include "results/side_window_look.h"
#include "results/side_windows.h"
#include "window/design_pictures.h"

namespace yx {

namespace {

// Shows finished hands as rows across five parallel lists, one for the hand numbers and one for
// each seat's scores. The row index is the shared key: a click in one list selects that row in the
// others, and a double click reopens the record numbered row + 1 on the result board. The lists
// must therefore be filled and cleared together. Hero() builds the window on first use, and the
// handlers reach it through that function. ClearHandHistory empties the rows along with the
// running totals.
constexpr double T = platform::kTwipsPerPixel;

constexpr double kGradeX[4] = {134, 262, 394, 526};
constexpr double kGradeW[4] = {123, 125, 127, 123};
constexpr double kGradeH[4] = {314, 315, 314, 314};
constexpr double kSumX[4] = {144, 272, 400, 536};
constexpr double kPortraitX[4] = {136, 264, 392, 528};
constexpr double kPortraitSide = 41;
// A name starts clear of its portrait's frame, as on the result board: the design's name labels begin
// a pixel inside the portrait, and the stand-in font's ideographs ink their first column.
constexpr double kNameGap = 5;
constexpr double kNameWidth = 70;  // ending where the design's names may end
// The totals' light ground keeps inside the dark strip at the foot of the board: the design's labels,
// transparent there, are 113 pixels wide and the last one would reach past the strip's rim. Each keeps
// its centre, so its text stands where the design puts it.
constexpr double kTotalInset = 6;

const platform::Rgb kRed = FromBgr(0x000000FF);

std::function<void(const platform::MouseEvent&)> Drag(Client& c) {
    return MouseHandler(c, [&c] { Hero_Form_MouseDown(c); });
}

// The total row's red labels stand on the light colour of the columns above them, not on the dark
// strip of the board's picture, so that they read at a glance.
const platform::Rgb kTotalRowBack{255, 200, 140};

platform::Label& AddRedLabel(platform::Form& w, double x, double y, double width, const QString& caption) {
    platform::Label& lb = w.addLabel();
    lb.setTransparent(false);
    lb.setBackColor(kTotalRowBack);
    lb.setFont(SongTiBold(12));
    lb.setForeColor(kRed);
    lb.setWordWrap(false);
    lb.setCaption(caption);
    lb.move(x * T, y * T, width * T, 25 * T);
    return lb;
}

// Selects row r in a list of the board, as far as the list reaches.
void SelectRow(platform::ListBox& list, int r) {
    // The value -1 is passed on as it is; a row past the end leaves that list's selection
    // unchanged.
    if (r >= -1 && r < list.count()) list.setListIndex(r);
}

void Reopen(Client& c, int row) {
    ShowRecordedHand(c, row + 1);
    Score(c).window.raise();
}

}  // namespace

HeroForm::HeroForm(Client& c) {
    window.setBorderless(true);
    window.setCaption(QStringLiteral("英雄榜"));
    window.setBackColor(kSidePanelGreen);
    SetDesignBackground(window, QStringLiteral("Hero.png"));
    window.placeTwips(0, 0, 655 * T, 454 * T);

    auto addList = [&](double x, double y, double w, double h) -> platform::ListBox& {
        auto list = std::make_unique<platform::ListBox>(window);
        list->move(x * T, y * T, w * T, h * T);
        list->setFont(BoardListFont(10.5));
        list->setBackColor(FromBgr(0x0080C0FF));
        list->setForeColor(platform::Rgb{0, 0, 0});
        lists_.push_back(std::move(list));
        return *lists_.back();
    };
    Num = &addList(8, 74, 121, 316);
    Num->onClick = ClickHandler(c, [&c] { Hero_Num_MouseDown(c); });
    Num->onDblClick = ClickHandler(c, [&c] { Hero_Num_DblClick(c); });
    for (int i = 0; i < 4; ++i) {
        platform::ListBox& g = addList(kGradeX[i], 74, kGradeW[i], kGradeH[i]);
        g.onClick = ClickHandler(c, [&c, i] { Hero_Grade_MouseDown(c, i); });
        g.onDblClick = ClickHandler(c, [&c, i] { Hero_Grade_DblClick(c, i); });
        Grade.add(g);
    }
    for (int i = 0; i < 4; ++i) {
        platform::Label& sum =
            AddRedLabel(window, kSumX[i] + kTotalInset, 408, 113 - 2 * kTotalInset, QString());
        sum.setAlignment(platform::Alignment::Center);
        sumScore.add(sum);
    }
    Label2 = &AddRedLabel(window, 32, 408, 97, QStringLiteral("输赢总分："));
    for (int i = 0; i < 4; ++i) {
        platform::Image& tou = window.addImage();
        tou.setStretch(true);
        tou.move(kPortraitX[i] * T, 24 * T, kPortraitSide * T, kPortraitSide * T);
        tou.onMouseDown = Drag(c);
        Tou.add(tou);
        platform::Label& id = AddNameLabel(window, (kPortraitX[i] + kPortraitSide + kNameGap) * T, 32 * T,
                                           kNameWidth * T, QStringLiteral("玩家%1").arg(i));
        id.onMouseDown = Drag(c);
        ID.add(id);
    }
    Label1 = &AddNameLabel(window, 16 * T, 32 * T, 104 * T, QStringLiteral("点击查看明细"));
    Label1->onMouseDown = Drag(c);
    const double areaX[2] = {608, 628};
    const double areaW[2] = {17, 21};
    for (int i = 0; i < 2; ++i) {
        platform::Image& im = window.addImage();
        im.setStretch(true);
        im.move(areaX[i] * T, 8 * T, areaW[i] * T, 17 * T);
        im.setCursorShape(platform::CursorShape::Hand);
        im.onClick = ClickHandler(c, [&c, i] { Hero_Image1_Click(c, i); });
        Image1.add(im);
    }
    window.onMouseDown = Drag(c);
}

HeroForm::~HeroForm() = default;

HeroForm& Hero(Client& c) {
    SideWindows& w = SideWindowsOf(c);
    if (!w.Hero) {
        // Stored before the load handler, which reads this pointer directly.
        w.Hero = std::make_unique<HeroForm>(c);
        Hero_Form_Load(c);
    }
    return *w.Hero;
}

void Hero_Form_Load(Client& c) {
    HeroForm& h = *SideWindowsOf(c).Hero;
    SetUpSideWindow(c, h.window, true);
    h.window.setWindowState(Qt::WindowNoState);
    // An empty list is skipped, as its last index would be -1.
    for (int i = 0; i < 4; ++i)
        if (h.Grade[i].count() > 0) h.Grade[i].setTopIndex(h.Grade[i].count() - 1);
}

void Hero_Form_MouseDown(Client& c) { DragSideWindow(Hero(c).window); }

void Hero_Image1_Click(Client& c, int) { Hero(c).window.hide(); }

void Hero_Grade_MouseDown(Client& c, int index) {
    HeroForm& h = Hero(c);
    // The clicked list has already taken its new selection, and the other columns and the number
    // list follow it.
    const int r = h.Grade[index].listIndex();
    for (int i = 0; i < 4; ++i)
        if (i != index) SelectRow(h.Grade[i], r);
    SelectRow(*h.Num, r);
}

void Hero_Num_MouseDown(Client& c) {
    HeroForm& h = Hero(c);
    const int r = h.Num->listIndex();
    for (int i = 0; i < 4; ++i) SelectRow(h.Grade[i], r);
}

void Hero_Grade_DblClick(Client& c, int index) { Reopen(c, Hero(c).Grade[index].listIndex()); }

void Hero_Num_DblClick(Client& c) { Reopen(c, Hero(c).Num->listIndex()); }

void ClearHandHistory(Client& c) {
    HeroForm& h = Hero(c);
    h.Num->clear();
    for (int i = 0; i < 4; ++i) {
        h.Grade[i].clear();
        c.results.RunningTotal[i] = 0;
    }
    c.results.WinColourHand = 0;  // the rows count again from 1
}

}  // namespace yx
