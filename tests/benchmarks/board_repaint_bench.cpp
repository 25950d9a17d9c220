// Repainting the board: a full offscreen paint of the laid-out table, and the area one moved tile repaints.
#include "bench_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>

#include "client/client.h"
#include "platform/message_boxes.h"
#include "platform/qt_socket.h"
#include "platform/recording_sound_device.h"
#include "platform/virtual_clock.h"
#include "support/recording_lobby_link.h"
#include "table/game_reset.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "window/table_reset.h"
#include "support/table_window.h"

namespace {

// A client at a table with the four walls standing and every seat label filled, on a 1280 x 1024 screen.
struct Table {
    // The platform record is filled before the client is built from it. The walls are reset after
    // the window has started, because clearing and placing them uses the tile images made during
    // the start-up layout. ResetTableView leaves those images hidden, so they are shown last.
    Table() {
        os.clock = &clock;
        os.socket = &socket;
        os.lobby = &lobby;
        os.sound = &sound;
        os.messageBoxes = &boxes;
        os.programFolder = folder.path();
        os.screen = QSize(1280, 1024);
        client = std::make_unique<yx::Client>(os);
        yx::Client& c = *client;
        testing_support::StartTableWindow(c);
        yx::ClearTableForNewHand(c);
        yx::ResetTableView(c);
        yx::ResetGameState(c);
        testing_support::ShowStandingWalls(c);
        for (int i = 0; i < 4; ++i) {
            c.form().Nid[i].setCaption(QStringLiteral("玩家%1").arg(i + 1));
            c.form().Cash[i].setCaption(QStringLiteral("12345 金币"));
            c.form().Level[i].setCaption(QStringLiteral("雀圣"));
        }
        c.form().Location->setCaption(QStringLiteral("云岫一号桌"));
        QCoreApplication::processEvents();  // the window is shown and painted once
        c.form().FlushPaint();
    }
    QTemporaryDir folder;
    platform::VirtualClock clock;
    platform::QtSocket socket;
    testing_support::RecordingLobbyLink lobby;
    platform::RecordingSoundDevice sound;
    platform::AnsweringMessageBoxes boxes;
    platform::Platform os;
    // Declared last and so destroyed first, while the clock, socket, lobby, sound device, boxes
    // and folder that os points to still exist.
    std::unique_ptr<yx::Client> client;
};

void FullRepaint(benchmark::State& state) {
    Table table;
    platform::Container& board = *table.client->form().Pic1;
    // Allocated once at the board's size, so the loop times painting and not the allocation.
    QImage target(board.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        board.render(&painter);
        // Ends painting before the pixel pointer is taken; DoNotOptimize then keeps the result
        // from counting as unused.
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void MoveOneTile(benchmark::State& state) {
    Table table;
    yx::MainForm& f = table.client->form();
    platform::Container& board = *f.Pic1;
    // Index 34 * 0 + 2 * 8 + 0 = 16: the upper tile of stack 8 in side 0's wall.
    platform::Image& tile = f.MJ_Image[16];
    const QRectF home = tile.rect();
    // The fractional offset makes toPixels deal with edges that fall between whole pixels.
    const QRectF away = home.translated(40.5, -90.25);
    bool there = false;
    for (auto _ : state) {
        const QRectF from = there ? away : home, to = there ? home : away;
        const QRegion before = board.pendingRepaint();  // what stays pending under the windowed controls
        tile.move(to.left(), to.top());
        there = !there;
        // The tile's old and new areas together. Subtracting what was already pending from both
        // sides leaves only this move's share, and the two must match exactly.
        const QRegion expected = QRegion(board.toPixels(from)) + QRegion(board.toPixels(to));
        if (board.pendingRepaint() - before != expected - before) {
            state.SkipWithError("a moved tile repaints more than the areas it left and entered");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        // Timed together with the move and the region check.
        board.flushPaint();
    }
}
BENCHMARK(MoveOneTile)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

// No beforeExit is needed: each Table is local to its benchmark, so its widgets are gone before
// the application is.
int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
