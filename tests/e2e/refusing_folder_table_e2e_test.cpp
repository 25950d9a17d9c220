// End to end at the demo table with a program folder that takes no file at all (a regular file stands
// where the folder would be, so not even root can write there): every picture of the table shows, the
// hands settle, and the history board and the result button reopen each hand's own result from the
// record in the user's own folder.
#include <QRegularExpression>
#include <map>

#include "connection/scheduler.h"
#include "demo_fixture.h"
#include "platform/plain_files.h"
#include "results/hand_record.h"
#include "results/history_window.h"
#include "results/result_window.h"

namespace e2e {
namespace {

class RefusingFolderAtTheTable : public AtDemoTable {
  protected:
    void SetUp() override {
        AtDemoTable::SetUp();
        QFile blocker(place.filePath(QStringLiteral("program")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        os.programFolder = blocker.fileName() + QStringLiteral("/folder");
        os.userFolder = place.filePath(QStringLiteral("state/yunxiu-mahjong/key"));
        os.sayOnStderr = [this](const QString& line) { said << line; };
    }

    // The result board as a reopened record gives it back: each line without its surrounding blanks,
    // an empty one as one space; one text line a list.
    using Board = std::vector<std::string>;
    Board board() {
        Board out;
        yx::ScoreForm& s = yx::Score(c());
        for (int i = 0; i < 8; ++i) {
            QStringList l;
            for (int j = 0; j < s.State[i].count(); ++j) {
                const QString v = s.State[i].item(j).trimmed();
                l << (v.isEmpty() ? QStringLiteral(" ") : v);
            }
            out.push_back(l.join(QStringLiteral(" | ")).toStdString());
        }
        return out;
    }
    // The controls of the table that show a picture from the resources, where they show.
    std::vector<std::string> blankPictures() {
        std::vector<std::string> blank;
        auto check = [&](const platform::Image& image, const std::string& name) {
            if (image.visible() && image.picture().isNull()) blank.push_back(name);
        };
        for (int i = 0; i < f().MJ_Image.count(); ++i) check(f().MJ_Image[i], "MJ_Image " + std::to_string(i));
        for (int i = 0; i < f().AnNiu.count(); ++i) check(f().AnNiu[i], "AnNiu " + std::to_string(i));
        for (int i = 0; i < f().Operation.count(); ++i) check(f().Operation[i], "Operation " + std::to_string(i));
        for (int i = 0; i < f().Tou.count(); ++i) check(f().Tou[i], "Tou " + std::to_string(i));
        check(*f().WL_Image, "WL_Image");
        return blank;
    }

    QTemporaryDir place;
    QStringList said;
};

TEST_F(RefusingFolderAtTheTable, EveryPictureShowsAndEachHandReopensItsOwnResult) {
    testserver::DemoTable::Options o;
    o.seed = 3;
    openTable(o, 0);
    launch(QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$").arg(server.port()));
    ASSERT_TRUE(lobbyGot(kPosted0x303));

    // Three hands in robot mode; each hand's board as its settlement showed it, and the table's pictures
    // in the middle of each hand.
    std::map<int, Board> shown;
    std::vector<std::string> blank;
    int checkedInHand = 0;
    QElapsedTimer since;
    since.start();
    while (shown.size() < 3 && !c().ended() && since.elapsed() < 30000) {
        const bool waitingForReady = !c().flags.HandRunning && c().conn.TickFlag[yx::BlockReadyCountdown];
        clock.advance(waitingForReady ? 1.0 : 0.05);
        breathe();
        const int hands = yx::LastRecordedHand(c());
        if (hands > 0 && !shown.count(hands)) shown[hands] = board();
        if (c().flags.HandRunning && c().flags.MayDiscard && checkedInHand != c().conn.HandNo) {
            checkedInHand = c().conn.HandNo;
            for (const std::string& b : blankPictures()) blank.push_back("hand " + std::to_string(checkedInHand) + ": " + b);
        }
    }
    ASSERT_EQ(shown.size(), 3u) << "events: " << events.join(QStringLiteral("; ")).toStdString();
    ASSERT_FALSE(c().ended());
    EXPECT_GE(checkedInHand, 2);
    EXPECT_TRUE(blank.empty()) << blank.size() << " blank, the first: " << blank.front();
    for (int i = 0; i < f().AnNiu.count(); ++i) EXPECT_FALSE(f().AnNiu[i].picture().isNull()) << "tool button " << i;

    // The record is the user's folder's; the program folder has none, and nothing was said.
    EXPECT_EQ(yx::HandRecordPath(c()), place.filePath(QStringLiteral("state/yunxiu-mahjong/key/info.wl")));
    EXPECT_TRUE(platform::fileExists(yx::HandRecordPath(c())));
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();

    // The history board reopens each hand's own result, by its number and by each seat's score column;
    // the result button the last hand's.
    EXPECT_NE(shown[1], shown[2]);
    yx::HeroForm& history = yx::Hero(c());
    for (int hand : {2, 1, 3}) {
        history.Num->setListIndex(hand - 1);
        history.Num->onDblClick();
        EXPECT_EQ(board(), shown[hand]) << "hand " << hand << " by its number";
        for (int seat = 0; seat < 4; ++seat) {
            history.Grade[seat].setListIndex(hand - 1);
            history.Grade[seat].onDblClick();
            EXPECT_EQ(board(), shown[hand]) << "hand " << hand << " by seat " << seat;
        }
    }
    history.Num->setListIndex(0);
    history.Num->onDblClick();
    yx::Score(c()).window.hide();  // the button hides a board that shows
    click(f().AnNiu[5]);
    ASSERT_TRUE(yx::Score(c()).window.isVisible());
    EXPECT_EQ(board(), shown[3]);
}

}  // namespace
}  // namespace e2e
