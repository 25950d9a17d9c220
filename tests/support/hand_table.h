// A client at a laid-out table for the tests of hand play: seats known, walls standing, and the deals,
// draws, discards and announcements of a hand fed to the table model as the dispatcher would.
#pragma once

#include <QImage>
#include <ostream>
#include <vector>

#include "platform/controls.h"
#include "support/test_client.h"

namespace testing_support {

// A frame the client queued, reduced to its type and parameters.
struct Sent {
    int type;
    int p0, p1, p2, p3;
    bool operator==(const Sent&) const = default;
};
void PrintTo(const Sent& s, std::ostream* os);
inline Sent PassFrame() { return {7, 1, 0, 0, 0}; }
inline Sent DiscardFrame(int code) { return {2, 0, 0, 0, 0x4000 | code}; }

class HandTable {
  public:
    // The local player at absolute seat ownSeat; logged in, start pressed, the walls standing.
    explicit HandTable(QSize screen = {1280, 1024}, int ownSeat = 0);
    virtual ~HandTable() = default;

    TestClient t;
    yx::Client& c;

    // The SeatBit of RelativeSeat r.
    int bit(int r) const;
    // A new hand with the dealer at RelativeSeat dealer: table cleared, walls shown, pointers set.
    void startHand(int dealer, int d0 = 3, int d1 = 4, int d2 = 2, int d3 = 5, int w0 = 2, int w1 = 3);
    // The deal of the hand as the server sends it: three rounds of four tiles, then one tile each and the
    // dealer's fourteenth. own holds the local player's 13 tiles (14 when the local player deals).
    void dealAll(int dealer, const std::vector<int>& own);
    // The server's messages of a hand.
    virtual void deal(int r, const std::vector<int>& four);
    virtual void draw(int r, int tile = 0);
    void discard(int r, int tile);
    void announce(int r, int op, int t0, int t1, int t2);
    void wildTile(int wild, int indicator);
    // The wild tile known and its indicator on the wall, the hands as they lie.
    void placeWildTile(int wild, int indicator);
    // A claim offer for the local seat, as the offer message leaves it.
    void offer(int bits);

    // The frames queued since the last call.
    std::vector<Sent> takeQueued();
    // The picture index (0-179) an image shows, -1 for none, -2 for a picture that is no tile picture.
    int face(int image) const;
    // Whether an image shows picture face (some pictures look alike: the left and right lying backs).
    bool shows(int image, int face) const;
    // The concealed codes of seat 0, in slot order.
    std::vector<int> ownCodes() const;
    platform::Image& im(int image) const;

  private:
    std::vector<QImage> faces_;
};

// The face index of a tile code in a view (36 x view + 9 x suit index + rank - 1).
int FaceOf(int view, int code);

}  // namespace testing_support
