// Tests of the list box and the text box: placement above the images and labels, their contents and keys.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>
#include <memory>

#include "platform/error.h"
#include "platform/list_box.h"
#include "platform/text_box.h"
#include "platform/widget_events.h"

using namespace platform;
using testing_support::sendKey;
using testing_support::solidPicture;

namespace {

// QColor equality compares the colour model along with the components, so the pixel is brought to
// RGB before a test sets it against QColor(r, g, b).
QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y).toRgb(); }

// The image and the label each cover the whole 200 by 100 board and are brought to the front after
// the two controls exist, so creation order and bringToFront both speak against the controls. They
// must still be painted on top.
TEST(WindowedControls, LieAboveImagesAndLabelsBroughtToFront) {
    Container board;
    board.resize(200, 100);
    ListBox list(board);
    list.setBackColor({0, 0, 255});
    list.move(10, 10, 50, 30);
    TextBox box(board);
    box.setBackColor({0, 255, 0});
    box.move(100, 10, 50, 30);
    Image& cover = board.addImage();
    cover.setStretch(true);
    cover.setPicture(solidPicture(Qt::red, 4, 4));
    cover.move(0, 0, 200, 100);
    cover.bringToFront();
    Label& label = board.addLabel();
    label.move(0, 0, 200, 100);
    label.setBackColor({255, 0, 0});
    label.bringToFront();

    // The points are taken from the rectangles above: (30, 25) lies in the list, which spans x 10
    // to 59, (140, 35) in the text box, which spans x 100 to 149, and (80, 25) in the gap between
    // them, where the red covers show.
    const QImage shot = board.renderToImage();
    EXPECT_EQ(at(shot, 30, 25), QColor(0, 0, 255));
    EXPECT_EQ(at(shot, 140, 35), QColor(0, 255, 0));
    EXPECT_EQ(at(shot, 80, 25), QColor(255, 0, 0));

    // With the list hidden, the same point turns from blue to red, which proves that the covers do
    // lie under it.
    list.setVisible(false);
    EXPECT_FALSE(list.visible());
    EXPECT_EQ(at(board.renderToImage(), 30, 25), QColor(255, 0, 0));
}

// A Qt child widget without a cursor of its own shows its parent's. The hand that the board takes
// over the link would therefore spread to both controls unless each sets its own pointer.
TEST(WindowedControls, KeepTheirOwnPointer) {
    Container board;
    board.resize(200, 100);
    Label& link = board.addLabel();
    link.move(0, 0, 50, 50);
    link.setCursorShape(CursorShape::Hand);
    ListBox list(board);
    list.move(50, 0, 50, 50);
    TextBox box(board);
    box.move(100, 0, 50, 50);
    testing_support::moveTo(board, {10, 10});
    // This has to hold first: while the board still has the plain arrow, the check of the list's
    // arrow below would pass without proving anything.
    ASSERT_EQ(board.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(list.widget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(box.widget()->cursor().shape(), Qt::IBeamCursor);
}

TEST(WindowedControls, GeometryInContainerUnits) {
    // The second argument is the number of container units to a pixel, here 15.
    Container form(nullptr, 15.0);
    form.resize(200, 200);
    ListBox list(form);
    list.move(150.5, 300, 750, 450.25);
    EXPECT_EQ(list.left(), 150.5);
    EXPECT_EQ(list.height(), 450.25);
    // The widget gets whole pixels: 150.5 / 15 = 10.03 becomes 10, 300 / 15 = 20, 750 / 15 = 50
    // and 450.25 / 15 = 30.02 becomes 30. The control still reports the unrounded units, so
    // reading a position and setting it again does not make it drift.
    EXPECT_EQ(list.widget()->geometry(), QRect(10, 20, 50, 30));
    TextBox box(form);
    // This is less than one pixel, and the fraction is exact in binary, so the comparison for
    // equality is sound.
    box.setTop(12.15625);
    EXPECT_EQ(box.top(), 12.15625);
    EXPECT_TRUE(box.visible());  // its own visibility, while the form is not shown
}

TEST(WindowedControls, ControlOutlivedByItsContainerIsSafe) {
    auto form = std::make_unique<Container>();
    auto list = std::make_unique<ListBox>(*form);
    form.reset();  // deletes the list widget with its parent
    // The list's destructor now runs with its widget already deleted and must not delete it again.
    // There is nothing to compare here: the test passes by getting through this line.
    list.reset();
}

// ---- list box ----

TEST(ListBoxTest, LinesSelectionAndRange) {
    Container board;
    ListBox list(board);
    EXPECT_EQ(list.listIndex(), -1);
    list.addItem("<b>x</b>");
    list.addItem("第二行");
    list.addItem("three");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0), "<b>x</b>");
    EXPECT_EQ(list.item(1), "第二行");
    // Reading outside the lines gives an empty text, unlike setting an index outside them, which
    // throws.
    EXPECT_EQ(list.item(-1), "");
    EXPECT_EQ(list.item(3), "");
    auto* widget = static_cast<QListWidget*>(list.widget());
    // Asks the Qt item itself, to show that markup is stored as the plain characters that were
    // added.
    EXPECT_EQ(widget->item(0)->data(Qt::DisplayRole).toString(), "<b>x</b>");

    list.setListIndex(2);
    EXPECT_EQ(list.listIndex(), 2);
    list.setListIndex(-1);
    EXPECT_EQ(list.listIndex(), -1);
    // With three lines the accepted values are -1, which clears the selection, and 0 to 2. The
    // value 3 is the first one past the end.
    for (int bad : {-2, 3, 1000}) EXPECT_THROW(list.setListIndex(bad), RuntimeError) << bad;
    EXPECT_THROW(list.setTopIndex(3), RuntimeError);

    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_NO_THROW(list.setTopIndex(0));
}

TEST(ListBoxTest, ScrollsSelectionIntoViewAndToATopLine) {
    Container board;
    board.resize(200, 200);
    ListBox list(board);
    list.setFont({QString(), 9, false});
    // At 60 pixels high the list shows just a few of the 50 lines, so each step below has to
    // scroll.
    list.move(0, 0, 150, 60);
    board.show();
    for (int i = 0; i < 50; ++i) list.addItem(QString("line %1").arg(i));
    EXPECT_EQ(list.topIndex(), 0);
    list.setTopIndex(20);
    EXPECT_EQ(list.topIndex(), 20);
    list.setListIndex(49);
    // Selecting a line below the view scrolls it into sight. The exact top line depends on the
    // height of the font, hence a bound in place of a number.
    EXPECT_GT(list.topIndex(), 40);
    list.setListIndex(3);
    // A selected line above the view becomes the top line itself, so here the number is exact.
    EXPECT_EQ(list.topIndex(), 3);
}

// A list on screen scrolls to a top line set while lines arrive when it next lays them out: what it
// paints, and where its scroll bar stands, are what scrolling at once would have given.
TEST(ListBoxTest, AShownListPaintsTheTopLineSetBeforeThePaint) {
    auto chatty = [](bool readEachTime, bool runEvents) {
        auto board = std::make_unique<Container>();
        board->resize(200, 100);
        auto list = std::make_unique<ListBox>(*board);
        list->setFont({QString(), 9, false});
        list->move(0, 0, 150, 60);
        board->show();
        for (int i = 0; i < 40; ++i) {
            list->addItem(QString("line %1").arg(i));
            list->setTopIndex(i);
            if (readEachTime) list->topIndex();
            if (runEvents && i % 7 == 0) QCoreApplication::processEvents();
        }
        // The picture is taken before the scroll bar is read, because a delayed scroll is carried
        // out by the layout that painting brings about.
        const QImage shot = board->renderToImage();
        const int bar = static_cast<QListWidget*>(list->widget())->verticalScrollBar()->value();
        return std::make_pair(shot, bar);
    };
    const auto atOnce = chatty(true, false);
    // Makes sure the reference run really scrolled. Two lists that both stayed at the top would
    // also be equal.
    EXPECT_GT(atOnce.second, 30);
    for (bool runEvents : {false, true}) {
        const auto deferred = chatty(false, runEvents);
        EXPECT_EQ(deferred.second, atOnce.second) << runEvents;
        EXPECT_TRUE(deferred.first == atOnce.first) << runEvents;
    }
}

TEST(ListBoxTest, KeysReachOnKeyDown) {
    Container board;
    ListBox list(board);
    QList<int> codes;
    list.onKeyDown = [&](int code, int) { codes << code; };
    sendKey(*list.widget(), Qt::Key_F1);
    sendKey(*list.widget(), Qt::Key_C, Qt::NoModifier, "c");
    // The handler gets Windows virtual key codes, not Qt's key values: F1 is 112, and the C key is
    // 67 although the text typed is a small c, whose character code would be 99.
    EXPECT_EQ(codes, (QList<int>{112, 67}));
}

// ---- text box ----

TEST(TextBoxTest, TypedTextStopsAtTheMaximumLength) {
    Container board;
    TextBox box(board);
    // Sends one key press per character. The key is Key_A throughout, since the box inserts the
    // event's text and not the key.
    auto type = [&](const QString& s) {
        for (QChar c : s) sendKey(*box.widget(), Qt::Key_A, Qt::NoModifier, QString(c));
    };
    // The last case shows that the limit counts characters and not encoded bytes: three of the
    // four Chinese characters stay.
    struct Case {
        int maxLength;
        QString typed, kept;
    } cases[] = {
        {5, "abcdefg", "abcde"},
        {100, QString(120, 'x'), QString(100, 'x')},
        {0, QString(300, 'y'), QString(300, 'y')},  // 0: no limit
        {3, "你好世界", "你好世"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLength);
        // Empties the box first, so that the text kept from the case before does not use up the
        // new limit.
        box.setText("");
        box.setMaxLength(c.maxLength);
        EXPECT_EQ(box.maxLength(), c.maxLength);
        type(c.typed);
        EXPECT_EQ(box.text(), c.kept);
    }
    EXPECT_THROW(box.setMaxLength(-1), RuntimeError);
}

TEST(TextBoxTest, KeyHandlersRunBeforeTheBoxActs) {
    Container board;
    TextBox box(board);
    box.setText("ab");
    QStringList log;
    // Each handler logs the text of the box at that moment, which shows whether it ran before or
    // after the edit.
    box.onKeyDown = [&](int code, int shift) {
        log << QString("down %1 %2 [%3]").arg(code).arg(shift).arg(box.text());
    };
    box.onKeyPress = [&](int ascii) { log << QString("press %1 [%2]").arg(ascii).arg(box.text()); };
    box.onChange = [&] { log << QString("change [%1]").arg(box.text()); };
    QWidget& w = *box.widget();
    sendKey(w, Qt::Key_C, Qt::ShiftModifier, "C");
    sendKey(w, Qt::Key_Backspace, Qt::NoModifier, "\b");
    sendKey(w, Qt::Key_Return, Qt::NoModifier, "\r");
    sendKey(w, Qt::Key_F1);
    // For Shift+C, down and press still see "ab" and change sees "abC". Return gives down and
    // press but no change, and F1, which carries no text, gives down alone.
    EXPECT_EQ(log, QStringList({"down 67 1 [ab]", "press 67 [ab]", "change [abC]", "down 8 0 [abC]",
                                "press 8 [abC]", "change [ab]", "down 13 0 [ab]", "press 13 [ab]",
                                "down 112 0 [ab]"}));
    // Setting the text from code also raises change, once and without key events.
    log.clear();
    box.setText("<i>set</i>");
    EXPECT_EQ(log, QStringList({"change [<i>set</i>]"}));
}

TEST(TextBoxTest, CaretAndFocus) {
    Container board;
    board.resize(200, 100);
    TextBox box(board);
    box.move(0, 0, 100, 30);
    box.setText("你对某人说: hi");
    box.setSelStart(3);
    EXPECT_EQ(box.selStart(), 3);
    box.setSelStart(1000);
    // A caret position past the end is moved to the end of the text and does not throw.
    EXPECT_EQ(box.selStart(), box.text().size());
    EXPECT_THROW(box.setFocus(), RuntimeError);  // the window is not shown
    board.show();
    EXPECT_NO_THROW(box.setFocus());
    box.setEnabled(false);
    EXPECT_THROW(box.setFocus(), RuntimeError);
}

}  // namespace
