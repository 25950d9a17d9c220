// The demo table's spectators: clients that log in on a port of their own and are sent what the game
// server sends a spectator of the table: the four player records with their seats, every seat's deals,
// draws (the watched seat's tiles named), discards and claims, the reveal and the results. A spectator
// that logs in while a hand runs is sent the hand as it stands: the snapshot's table message before the
// player records, then one seat message per seat; one that logs in between hands gets the records with
// the next hand start.
#pragma once

#include <QByteArray>
#include <QObject>
#include <array>
#include <functional>
#include <vector>

#include "connection/message_frame.h"

class QTcpServer;
class QTcpSocket;

namespace testserver {

class TestServer;

class SpectatorFeed : public QObject {
public:
    // watchedSeat: the absolute seat (0-3) whose player the spectators watch.
    SpectatorFeed(const TestServer& table, int watchedSeat);
    ~SpectatorFeed() override;

    bool listen(quint16 port = 0);
    quint16 port() const;
    int watchedSeat() const { return watched_; }
    // The id of the watched player, as the spectator's command line names it.
    static double playerId(int seat) { return 1000 + seat; }

    // From the table, as it happens: a frame of the hand (claim offers and reveals are the player's own
    // and are not passed on), a deal or draw with every tile named, and the hidden hands at the end.
    void tableFrame(int type, int seatBit, std::array<int, 4> params, const QByteArray& payload = {});
    void tiles(int type, int seat, std::array<int, 4> named);
    void reveal(const std::array<std::vector<int>, 4>& hidden, const QByteArray& peek);

    // Spectators logged in and following the hand.
    int watching() const;
    // Called when a spectator has logged in (the first login can start an empty table's hands).
    std::function<void()> onLogin;
    // Whether the table is in a hand now (a spectator joining then waits for the next one).
    std::function<bool()> handRunning;
    // Every frame a spectator sends, for the console.
    std::function<void(const yx::MessageFrame&)> onFrame;

private:
    struct Watcher {
        QTcpSocket* socket = nullptr;
        QByteArray pending;
        bool loggedIn = false;
        bool following = false;  // receives the hand's frames
    };
    void accept();
    void read(Watcher& w);
    void sendTo(Watcher& w, yx::MessageFrame f);
    void sendSnapshot(Watcher& w);
    void sendRecords(Watcher& w);
    void follow(const yx::MessageFrame& f);
    void broadcast(const yx::MessageFrame& f);
    void drop(QTcpSocket* socket);

    const TestServer& table_;
    int watched_;
    // The hand as the spectators have been told it, for the snapshot of one who comes in during it.
    struct HandSoFar {
        int dealerBit = 0;
        std::array<int, 4> dice{};
        int wild = 0, indicator = 0;
        int wildDice = 0;  // the two wild dice's total
        int front = 0, back = 0;  // tiles taken from the front and from the back of the wall
        bool kongBefore = false;  // the next single tile comes from the back
        int lastDiscarder = -1;
        std::array<std::vector<int>, 4> hidden, exposed;
        std::array<int, 4> pile{};
    } hand_;
    QTcpServer* server_;
    std::vector<Watcher> watchers_;
};

}  // namespace testserver
