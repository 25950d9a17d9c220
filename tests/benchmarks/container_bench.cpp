// Benchmark of the board's painting: a full repaint of a 1024 x 768 board with its 136 tiles and other
// controls, and the repaint after one tile moves.
#include "bench_support.h"

#include <QApplication>
#include <QPainter>
#include <memory>

#include "platform/container.h"

using namespace platform;

namespace {

Picture tileFace(int n) {
    QImage image(36, 56, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 200, 230));
    QPainter p(&image);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 35, 55);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(n));
    return Picture(image);
}

Picture boardPicture() {
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 1024, 768);
    g.setColorAt(0, QColor(0, 90, 40));
    g.setColorAt(1, QColor(0, 140, 70));
    p.fillRect(image.rect(), g);
    return Picture(image);
}

// The table as it stands in the middle of a hand: the wall, four hands, discards, buttons, seat labels.
struct Table {
    Container board;
    std::vector<Image*> tiles;

    Table() {
        board.resize(1024, 768);
        board.setBackgroundPicture(boardPicture());
        std::vector<Picture> faces;
        for (int n = 0; n < 42; ++n) faces.push_back(tileFace(n));
        Image& tile0 = board.addImage();
        tile0.setStretch(true);
        tile0.setVisible(false);
        tiles.push_back(&tile0);
        for (int i = 1; i < 136; ++i) tiles.push_back(&board.copyImage(tile0));
        for (int i = 0; i < 136; ++i) {
            Image& t = *tiles[i];
            t.setPicture(faces[i % faces.size()]);
            if (i < 14)  // the own hand, big faces
                t.move(150 + i * 48.0, 670, 48, 78);
            else if (i < 56)  // the other hands, standing
                t.move(120 + (i % 14) * 36.0, 110 + ((i - 14) / 14) * 70.0, 36, 56);
            else  // wall and discards, lying, at the small scale's fractional places
                t.move(180 + ((i - 56) % 20) * 28.125, 300 + ((i - 56) / 20) * 43.75, 28.125, 43.75);
            t.setVisible(true);
        }
        for (int i = 0; i < 30; ++i) {  // buttons, portraits, signs
            Image& b = board.addImage();
            b.setPicture(tileFace(100 + i));
            b.move(600 + (i % 6) * 70.0, 20 + (i / 6) * 40.0);
        }
        for (int i = 0; i < 30; ++i) {  // names, money, levels, clock
            Label& l = board.addLabel();
            l.setTransparent(i % 3 != 0);
            l.setForeColor({128, 255, 255});
            l.setFont({QString(), i % 2 ? 10.5 : 9.0, false});
            l.move(20 + (i % 3) * 180.0, 15 + (i / 3) * 24.0, 161, 25);
            l.setCaption(i % 2 ? QString("玩家%1").arg(i) : QString::number(123456 + i * 7));
        }
        board.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        board.flushPaint();
    }
};

// Made at the first benchmark and deleted before the application ends (a widget must not outlive it).
std::unique_ptr<Table> theTable;
Table& table() {
    if (!theTable) theTable = std::make_unique<Table>();
    return *theTable;
}

void BM_FullRepaint(benchmark::State& state) {
    Table& t = table();
    for (auto _ : state) {
        t.board.repaint();  // paints all of it now, as a full update would
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_RenderToImage(benchmark::State& state) {
    Table& t = table();
    for (auto _ : state) {
        QImage shot = t.board.renderToImage();
        benchmark::DoNotOptimize(shot.constBits());
    }
}
BENCHMARK(BM_RenderToImage)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// One tile moves from the wall into a hand and back: only its old and new areas are repainted.
void BM_MoveOneTile(benchmark::State& state) {
    Table& t = table();
    Image& tile = *t.tiles[100];
    const QRectF home = tile.rect();
    const QRectF away(150 + 14 * 48.0, 670, home.width(), home.height());
    bool there = false;
    qint64 repainted = 0;
    for (auto _ : state) {
        const QRectF to = there ? home : away;
        tile.move(to.left(), to.top());
        repainted = 0;
        for (const QRect& r : t.board.pendingRepaint()) repainted += qint64(r.width()) * r.height();
        t.board.flushPaint();
        there = !there;
    }
    tile.move(home.left(), home.top());
    t.board.flushPaint();
    // Only the two areas the tile left and entered are repainted.
    const QRect a = t.board.toPixels(home), b = t.board.toPixels(away);
    if (repainted != qint64(a.width()) * a.height() + qint64(b.width()) * b.height())
        state.SkipWithError("a moved tile repaints more than the areas it left and entered");
    state.counters["repainted_px"] = double(repainted);
}
BENCHMARK(BM_MoveOneTile)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, [] { theTable.reset(); });
}
