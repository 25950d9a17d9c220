// The portraits' player card, the quick-phrase and chat-log openers, and the web page over its frame.
#include "window/player_card_hover.h"

#include <gtest/gtest.h>

#include "platform/web_view.h"
#include "results/chat_log.h"
#include "results/player_card.h"
#include "results/quick_phrases.h"
#include "support/hand_table.h"
#include "window/main_form.h"

using testing_support::HandTable;

namespace {

class Openers : public ::testing::Test {
  protected:
    // Calls the handler directly with a default event, so the tests need neither a real pointer
    // nor a position inside the portrait.
    void hover(int i) { f.Tou[i].onMouseMove(platform::MouseEvent{}); }
    // Fills a seat with values that all differ, so two captions that changed places would show up.
    // The fraction, the negative amount and 70000, which does not fit in 16 bits, would expose a
    // field that is cut or narrowed on its way to the card.
    void seat(int r, const QString& name) {
        yx::PlayerInfo& p = c.conn.Players[r];
        p.Nickname = name;
        p.Gender = 1;
        p.Place = QStringLiteral("杭州");
        p.Points = 1234.5;
        p.Credit = -20;
        p.Logins = 70000;
        p.Drops = 3;
        p.Wins = 41;
        p.Losses = 39;
    }
    // Reads the captions in index order: name, gender, place, points, credit, logins, drops, wins,
    // losses. The expected lists below depend on that order.
    QStringList card() {
        QStringList v;
        for (int k = 0; k < 9; ++k) v << yx::Information(c).Inf[k].caption();
        return v;
    }

    // The screen size selects the full layout, which the fixed twip positions in the first test
    // assume.
    HandTable h{{1280, 1024}};
    yx::Client& c = h.c;
    yx::MainForm& f = c.form();
};

TEST_F(Openers, HoverFillsAndPlacesTheCardOfEachSeat) {
    // The full layout: the board at (120, 300) twips, 15360 x 11520, in a window at (0, 0).
    struct Case {
        int seat;
        double left, top;
    };
    // Seat 0 lands at 300 + 0.42 * 11520 = 5138.4, the others at 300 + 0.11 * 11520 = 1567.2. The
    // steps of 5120 and 10240 to the right are one and two thirds of the board's width.
    const Case cases[] = {{0, 120, 300 + 0.42 * 11520},
                          {1, 120, 300 + 0.11 * 11520},
                          {2, 120 + 5120, 300 + 0.11 * 11520},
                          {3, 120 + 10240, 300 + 0.11 * 11520}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat);
        // A card that is already open is not refilled, so without hiding it seats 1 to 3 would
        // still show the card of seat 0.
        yx::Information(c).window.hide();
        seat(k.seat, QStringLiteral("玩家%1").arg(k.seat));
        // Overrides the gender that seat() has just set, so that both words are covered: 0 shows 女
        // and 1 shows 男.
        c.conn.Players[k.seat].Gender = k.seat == 2 ? 0 : 1;
        hover(k.seat);
        platform::Form& w = yx::Information(c).window;
        ASSERT_TRUE(w.isVisible());
        // The card is placed relative to the main window, so the window's own position is added to
        // the offset on the board.
        EXPECT_DOUBLE_EQ(w.leftTwips(), f.window.leftTwips() + k.left);
        EXPECT_DOUBLE_EQ(w.topTwips(), f.window.topTwips() + k.top);
        EXPECT_EQ(card(), (QStringList{QStringLiteral("玩家%1").arg(k.seat),
                                       k.seat == 2 ? QStringLiteral("女") : QStringLiteral("男"),
                                       QStringLiteral("杭州"), "1234.5", "-20", "70000", "3", "41", "39"}));
    }
}

TEST_F(Openers, SmallLayoutPutsTheOwnCardHigher) {
    HandTable small{{800, 600}};
    yx::Client& s = small.c;
    // Stops the test if the client did not take the small layout, since the share of 0.3 checked
    // below applies only there.
    ASSERT_LT(s.flags.ScaleX, 1);
    s.conn.Players[0].Nickname = QStringLiteral("阿明");
    s.form().Tou[0].onMouseMove(platform::MouseEvent{});
    // The board is read from the control because its size follows the scale; the expected place is
    // then a share of it, 0.3 of the height instead of the 0.42 of the full layout.
    const QRectF board = s.form().Pic1->placement();
    const platform::Form& w = yx::Information(s).window;
    ASSERT_TRUE(w.isVisible());
    EXPECT_DOUBLE_EQ(w.topTwips(), s.form().window.topTwips() + board.top() + 0.3 * board.height());
    EXPECT_DOUBLE_EQ(w.leftTwips(), s.form().window.leftTwips() + board.left());
}

TEST_F(Openers, EmptySeatShowsNothingAndAShownCardIsNotRefilled) {
    seat(1, QStringLiteral("Bob"));
    hover(2);  // nobody sits there
    EXPECT_FALSE(yx::Information(c).window.isVisible());
    hover(1);
    ASSERT_TRUE(yx::Information(c).window.isVisible());
    // Seat 3 would move the card 10240 twips to the right of seat 1, so an unchanged left edge
    // shows that the second hover did not place it again.
    const double left = yx::Information(c).window.leftTwips();
    seat(3, QStringLiteral("小红"));
    hover(3);
    EXPECT_EQ(card()[0], "Bob");
    EXPECT_DOUBLE_EQ(yx::Information(c).window.leftTwips(), left);
}

TEST_F(Openers, PhraseButtonsSwitchAndCloseAndHideTheChatLog) {
    // One window holds both phrase lists. Its state is whether it is open and which list shows,
    // and each click below starts from the state the previous one left.
    yx::HuifuForm& p = yx::huifu(c);
    platform::Form& log = yx::Talk(c).window;
    f.Lbchat->onClick();
    ASSERT_TRUE(log.isVisible());

    f.imgword2->onClick();  // opens on the voice list and closes the chat log
    EXPECT_FALSE(log.isVisible());
    ASSERT_TRUE(p.window.isVisible());
    EXPECT_TRUE(p.window.topmost());
    EXPECT_TRUE(p.List2->visible());
    EXPECT_FALSE(p.List1->visible());

    f.imgword1->onClick();  // switches to the text list
    EXPECT_TRUE(p.window.isVisible());
    EXPECT_TRUE(p.List1->visible());
    EXPECT_FALSE(p.List2->visible());

    f.Lbchat->onClick();  // the chat log opens beside it
    EXPECT_TRUE(log.isVisible());
    EXPECT_TRUE(p.window.isVisible());

    f.imgword1->onClick();  // the same list again closes it
    EXPECT_FALSE(p.window.isVisible());
    EXPECT_FALSE(log.isVisible());

    // The log was closed by the step before, so the first click opens it and the second closes it.
    f.Lbchat->onClick();
    f.Lbchat->onClick();
    EXPECT_FALSE(log.isVisible());
}

TEST_F(Openers, LoadsPlaceThePageOverItsFrameUntilTheFirstError) {
    // Moves the page away from its place but keeps its size, so the position checked after the
    // load can only come from the handler.
    f.WebBrowser1->move(0, 0, f.WebBrowser1->width(), f.WebBrowser1->height());
    f.WebBrowser1->onLoaded();
    EXPECT_TRUE(f.WebBrowser1->visible());
    EXPECT_TRUE(f.Bird->visible());
    EXPECT_DOUBLE_EQ(f.WebBrowser1->left(), f.Bird->left() + 2);
    EXPECT_DOUBLE_EQ(f.WebBrowser1->top(), f.Bird->top() + 2);

    f.WebBrowser1->onNavigationError();
    EXPECT_FALSE(f.WebBrowser1->visible());
    // The flag outlives the failed page: a later load that succeeds still leaves the page hidden.
    EXPECT_TRUE(c.win.WebFailed);

    // Back to the corner once more: if the load after the error still placed the page, left would
    // no longer be 0.
    f.WebBrowser1->move(0, 0, f.WebBrowser1->width(), f.WebBrowser1->height());
    f.WebBrowser1->onLoaded();
    EXPECT_FALSE(f.WebBrowser1->visible());
    EXPECT_DOUBLE_EQ(f.WebBrowser1->left(), 0);
}

}  // namespace
