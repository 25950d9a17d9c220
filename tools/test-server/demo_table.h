// The demo table: a whole hand played by the test server against the client, with three robot seats
// that draw, discard, claim and win with tiles they really hold, claim offers for the client where its
// hand allows a kong or a win, and a wall that runs out.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <random>
#include <vector>

#include "client_wall.h"
#include "connection/message_frame.h"
#include "demo_chat.h"
#include "demo_luck.h"

namespace testserver {

class SpectatorFeed;
class TestServer;

class DemoTable : public QObject {
  public:
    struct Options {
        unsigned seed = 1;
        int paceMs = 700;         // between two robot moves (0: at once)
        int startDelayMs = 3000;  // from the seat list to the first hand
        bool rigged = false;      // the scripted opening of the end-to-end test (see demo_table.cpp)
        int dropAfterDiscards = 0;  // the link drops at the first draw after this many discards of a
                                    // hand (0: never); the client logs in again and gets a snapshot
        bool robotsWin = true;    // false: the robots never win, so a hand that the client does not win
                                  // runs until the wall is empty
        bool luck = true;         // some hands are dealt for the player to kong or win soon (demo_luck.h)
        bool noPlayer = false;    // every seat a robot, for spectators only: the first hand starts when a
                                  // spectator logs in, each next one nextHandMs after the results
        int nextHandMs = 8000;
    };

    // Takes over the server: the others sit down before the seat list, and every frame the client sends
    // moves the game on (after the server's own frame hook).
    DemoTable(TestServer& server, Options options);
    ~DemoTable() override;

    // Spectators of the table are sent the hand through feed (which must outlive the table).
    void watchWith(SpectatorFeed& feed);

    // The link drops at the next draw, as the option does after its discards; and SIGUSR1 asks for it
    // (for a person trying the reconnection).
    void dropLinkSoon();
    void watchDropSignal();

    // What happened, for tests and the console: "hand 1", "win 2", "drawn", ...
    std::function<void(const QString&)> onEvent;

    // State for tests.
    int handsPlayed() const { return hands_; }
    bool handRunning() const { return running_; }
    int wildTile() const { return wild_; }
    const std::vector<int>& hand(int seat) const { return seats_[static_cast<std::size_t>(seat)].concealed; }
    int frontLeft() const { return frontLeft_; }

  private:
    struct Seat {
        std::vector<int> concealed;
        std::vector<int> pongs;  // tiles of the seat's exposed pongs
        int melds = 0;
        bool robot = true;
        std::vector<int> forcedDiscards;  // rigged: discarded first, in this order
        std::vector<int> exposed;  // its melds' tiles and the red dragons and wild tiles laid aside
        int piled = 0;             // its discards still in its pile
        int concealedKongs = 0;    // this hand's, each paid for at the end of a won hand
    };
    enum class Wait { Nothing, OwnTurn, Claim, Ready };

    void onFrame(const yx::MessageFrame& f);
    void later(std::function<void()> step, int ms);
    void event(const QString& what);

    void startHand();
    void deal();
    void send(int type, int seat, std::array<int, 4> params, const QByteArray& payload = {});
    // A deal (four tiles) or draw (one) for an absolute seat: the player is told only his own tiles.
    void sendTiles(int seat, const std::vector<int>& tiles);
    void announce(int seat, int op, int t0, int t1, int t2);
    int bit(int seat) const { return 1 << seat; }
    int next(int seat) const { return (seat + 1) % 4; }

    void beginTurn(int seat, bool drew);
    void robotTurn(int seat);
    void clientTurnRequest(const yx::MessageFrame& f);
    void clientDiscard(int tile);
    void discarded(int seat, int tile);
    void resolveClaims();
    void drawFor(int seat, bool replacement);
    void endHand(int winner, bool selfDrawn, int winTile);
    int ownTurnOffer(int seat) const;
    int claimOffer(int seat, int tile) const;
    void removeTiles(int seat, int tile, int n);
    int takeFront();
    int takeBack();
    // The dropped link (demo_reconnect.cpp).
    void noteMeld(int seat, int op, int t0, int t1, int t2);
    bool dropBeforeTurn(int seat);
    void sendSnapshot();
    void dealForLuck(std::vector<int>& pool, std::array<std::vector<int>, 4>& dealt, int& indicator);
    bool bringToNextDraw(int tile, bool replacement);

    TestServer& server_;
    SpectatorFeed* feed_ = nullptr;
    DemoChat chat_{server_};
    DemoLuck luck_;
    std::function<void(const yx::MessageFrame&)> previous_;  // the server's own frame hook
    Options opt_;
    std::mt19937 rng_;
    std::mt19937 chatRng_;  // the robots' chat, apart from the deals
    std::array<Seat, 4> seats_;
    int own_ = 0;
    int dealer_ = 0;
    int hands_ = 0;
    bool running_ = false;
    bool started_ = false;
    std::deque<int> wall_;
    int frontLeft_ = 0, backLeft_ = 0;
    int wild_ = 0, indicator_ = 0;
    int turn_ = 0;
    int turns_ = 0;  // turns begun this hand
    Wait wait_ = Wait::Nothing;
    // The discard on offer and the claims collected for it.
    int lastDiscard_ = 0, discarder_ = -1;
    int clientClaim_ = 0;  // the client's answer: 1 pass, 16 kong, 128 win; 0 none yet
    bool clientOffered_ = false;
    unsigned long long generation_ = 0;  // a new hand drops the steps of the old one
    // The dropped link: the client's wall pointers, the hand's dice, its discards so far, and the turn
    // the drop interrupted.
    ClientWall clientWall_;
    std::array<int, 4> dice_{};
    int discards_ = 0;
    bool dropSoon_ = false, droppedThisHand_ = false, away_ = false;
    int resumeSeat_ = 0;
};

}  // namespace testserver
