// The client at the demo table: the end-to-end fixture with a demo table on the scripted server, and the
// player's hand on the board.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QStringList>
#include <memory>
#include <vector>

#include "demo_table.h"
#include "e2e_fixture.h"
#include "window/main_form.h"

namespace e2e {

class AtDemoTable : public EndToEnd {
  protected:
    // Seats the table's robots (the client at ownSeat), with the events it reports gathered in events.
    void openTable(testserver::DemoTable::Options o, int ownSeat) {
        sound.requireExistingFiles = false;
        server.ownSeat = ownSeat;
        o.paceMs = 0;
        o.startDelayMs = 100;
        table = std::make_unique<testserver::DemoTable>(server, o);
        table->onEvent = [this](const QString& e) { events << e; };
    }
    void TearDown() override {
        table.reset();
        EndToEnd::TearDown();
    }

    yx::MainForm& f() { return c().form(); }
    const yx::SeatRecord& own() { return c().table.Seats[0]; }

    // A press and release of a mouse button at the middle of a control, through the board's own mouse
    // routing (a move first, as the pointer gets there).
    void click(const platform::Control& control, Qt::MouseButton button = Qt::LeftButton) {
        const QPointF at = control.rect().center();
        QWidget* board = f().Pic1;
        QMouseEvent move(QEvent::MouseMove, at, board->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(board, &move);
        QMouseEvent press(QEvent::MouseButtonPress, at, board->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(board, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, board->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(board, &release);
    }

    // The tiles of the own concealed run, and a click on the first of them with this code (false: none).
    std::vector<int> ownTiles() {
        std::vector<int> codes;
        for (int i = own().FirstConcealed; i < own().FirstConcealed + own().ConcealedCount; ++i)
            codes.push_back(own().Slot[i].Tile);
        return codes;
    }
    bool clickOwnTile(int tile) {
        for (int i = own().FirstConcealed; i < own().FirstConcealed + own().ConcealedCount; ++i)
            if (own().Slot[i].Tile == tile) {
                click(f().MJ_Image[own().Slot[i].ImageNo]);
                return true;
            }
        return false;
    }

    std::unique_ptr<testserver::DemoTable> table;
    QStringList events;
};

}  // namespace e2e
