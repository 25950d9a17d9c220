// The board as it is drawn offscreen: wall tiles where the layout puts them, the cloth where none lies.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include "platform/resources.h"
#include "support/screenshots.h"
#include "support/test_client.h"
#include "table/game_reset.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "window/table_reset.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

struct Screen {
    QSize size;
    const char* name;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The colour a picture shows at a point of a control of the given size that stretches it.
QRgb Stretched(const QImage& picture, QSizeF size, QPointF at) {
    const QImage scaled = picture.scaled(qRound(size.width()), qRound(size.height()), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    return scaled.pixel(static_cast<int>(at.x()), static_cast<int>(at.y()));
}

class BoardRender : public ::testing::TestWithParam<Screen> {
protected:
    BoardRender() : t(GetParam().size) {
        testing_support::StartTableWindow(c);
        yx::ClearTableForNewHand(c);
        yx::ResetTableView(c);
        yx::ResetGameState(c);
        testing_support::ShowStandingWalls(c);
    }
    QImage Board() { return f.Pic1->renderToImage().convertToFormat(QImage::Format_ARGB32); }
    // What the cloth alone shows at a point: the board's background picture (or, on a small screen,
    // the small board painted into it).
    QRgb Cloth(QPoint p) {
        const QImage cloth = (f.Pic1->backgroundPicture().isNull() ? f.Pic2->backgroundPicture()
                                                                   : f.Pic1->backgroundPicture())
                                 .image()
                                 .convertToFormat(QImage::Format_ARGB32);
        return cloth.pixel(p);
    }
    QImage Back(int side) {
        return platform::Picture::fromResource(platform::gifResourcePath(201 + 36 * side + 8))
            .image()
            .convertToFormat(QImage::Format_ARGB32);
    }
    void Save(const QImage& image, const QString& name) {
        EXPECT_TRUE(testing_support::SaveScreenshot(image, name + "_" + GetParam().name + ".png"));
    }

    TestClient t;
    yx::Client& c = t.c();
    yx::MainForm& f = c.form();
};

INSTANTIATE_TEST_SUITE_P(BothScales, BoardRender,
                         ::testing::Values(Screen{{1280, 1024}, "1.0"}, Screen{{800, 600}, "0.78125"}));

TEST_P(BoardRender, WallTilesShowTheirBacksAndTheCentreShowsTheCloth) {
    const QImage board = Board();
    Save(f.window.renderToImage(), "table");
    // The middle of a tile of each wall shows that side's lying back.
    for (int image : {16, 50, 84, 118}) {
        const platform::Image& tile = f.MJ_Image[image];
        const QPointF mid(tile.width() / 2, tile.height() / 4);
        const QPoint at(static_cast<int>(tile.left() + mid.x()), static_cast<int>(tile.top() + mid.y()));
        const QRgb want = Stretched(Back(image / 34), QSizeF(tile.width(), tile.height()), mid);
        EXPECT_LE(Distance(board.pixel(at), want), 48) << "image " << image;
        EXPECT_GT(Distance(board.pixel(at), Cloth(at)), 24) << "image " << image;
    }
    // No tile and no control in the middle of the board: only the cloth.
    const QPoint centre(board.width() / 2, board.height() / 2);
    EXPECT_LE(Distance(board.pixel(centre), Cloth(centre)), 2);

    // A hidden tile leaves the cloth; where two walls meet, the front tile covers the one behind.
    const platform::Image& corner = f.MJ_Image[66];
    const QPoint overlap(static_cast<int>(f.MJ_Image[69].left() + 2), static_cast<int>(corner.top() + 2));
    ASSERT_TRUE(corner.rect().contains(overlap) && f.MJ_Image[69].rect().contains(overlap));
    const QRgb front = Stretched(Back(1), QSizeF(corner.width(), corner.height()),
                                 QPointF(overlap.x() - corner.left(), overlap.y() - corner.top()));
    EXPECT_LE(Distance(board.pixel(overlap), front), 48);

    platform::Image& tile = f.MJ_Image[16];
    const QPoint inside(static_cast<int>(tile.left() + tile.width() / 2), static_cast<int>(tile.top() + 4));
    tile.setVisible(false);
    EXPECT_LE(Distance(Board().pixel(inside), Cloth(inside)), 2);
}

// Every control of the layout shown at once, with sample texts, to see that each lands on the part of
// the board drawn for it.
TEST_P(BoardRender, EveryControlOnItsPlace) {
    for (int i = 0; i < 4; ++i) {
        f.Nid[i].setCaption(QStringLiteral("玩家%1").arg(i + 1));
        f.Cash[i].setCaption(QStringLiteral("12345 金币"));
        f.Level[i].setCaption(QStringLiteral("雀圣"));
        f.OK[i].setVisible(true);
        f.Tou[i].setPicture(platform::Picture::fromResource(platform::gifResourcePath(i < 2 ? 191 + i : 401 + i)));
    }
    f.Location->setCaption(QStringLiteral("云岫一号桌"));
    f.Time_Img->setVisible(true);
    f.Number->setVisible(true);
    f.ZhiNan->setVisible(true);
    f.Host->setVisible(true);
    f.Zhuang->setCaption(QStringLiteral("东"));
    f.Zhuang->setVisible(true);
    f.WL_Image->setVisible(true);
    for (int i = 0; i < 6; ++i) f.Operation[i].setVisible(i != 3);
    f.Sysmsg[0].addItem(QStringLiteral("正在连接服务器..."));
    f.Sysmsg[1].addItem(QStringLiteral("欢迎来到云岫麻将"));
    f.Chat->setText(QStringLiteral("大家好"));
    QCoreApplication::processEvents();  // the lists lay their lines out from the event loop
    const QImage shot = f.window.renderToImage();
    Save(shot, "controls");
    // The countdown digits lie on the clock sign's field, the portraits inside their frames.
    EXPECT_TRUE(f.Time_Img->rect().contains(f.Number->rect()));
    EXPECT_TRUE(f.Wenlo->rect().contains(f.WL_Image->rect()));
    if (c.flags.ScaleY == 1.0f) {
        EXPECT_TRUE(f.imgLocation->rect().contains(f.Location->rect()));
    }

    // The dealer's wind character, as the board shows it, lies on the dealer sign.
    const QImage withWind = Board();
    f.Zhuang->setVisible(false);
    const QImage without = Board();
    QRect ink;
    for (int y = 0; y < withWind.height(); ++y)
        for (int x = 0; x < withWind.width(); ++x)
            if (Distance(withWind.pixel(x, y), without.pixel(x, y)) > 40) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(f.Host->rect().contains(QRectF(ink)))
        << "the character's ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}

}  // namespace
