// The client's wall pointers as the client moves them for the frames the demo table sends: the front
// and back pointers that a snapshot's wall counts are added to.
#pragma once

#include <array>

namespace testserver {

struct ClientWall {
    int front = 0, back = 0, indicator = -1;
    bool wildKnown = false, pastIndicator = false, backReachedIndicator = false;

    // A hand start with the dealer at this RelativeSeat of the client and the four dice.
    void start(int dealerRelative, const std::array<int, 4>& dice);
    // The wild tile is announced: the indicator's place by the wild dice.
    void wild(int w0, int w1);
    // One tile from the front, or a replacement tile after a kong.
    void frontDraw();
    void backDraw();
    // A snapshot's counts: the pointers they give the client, which then walks without the indicator.
    void restore(int frontCount, int backCount);
    // The back count that brings the back pointer to target by the snapshot's arithmetic.
    int backCountFor(int target) const;
};

}  // namespace testserver
