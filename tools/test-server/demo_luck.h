// The demo table's help for the player: some hands are dealt so that the player can soon kong or win,
// and the wall, whose order nobody sees, brings the tiles for it. Without it a player who can neither
// pong nor chow (this client claims kongs and wins only) against three robots that do hardly ever gets
// to a complete hand.
#pragma once

#include <random>
#include <vector>

namespace testserver {

class DemoLuck {
  public:
    // A new plan for the next hand: about every second hand the player is dealt one tile from a complete
    // hand, about every second hand a triple whose fourth tile comes (half of those with a second
    // kong at once, so that the player has a choice of kongs).
    void plan(std::mt19937& rng);
    void clear() { *this = DemoLuck(); }
    bool active() const { return win_ || !kongTiles_.empty(); }
    bool winPlanned() const { return win_; }
    bool severalKongs() const { return several_; }

    // The player's 13 tiles for the plan, taken out of pool (never the wild tile); the fourth tiles of
    // its kongs are taken out too and added to reserved, to be put into the wall.
    std::vector<int> stackHand(std::vector<int>& pool, int wild, std::mt19937& rng, std::vector<int>& reserved);

    // The tiles the next draw should bring, the most wanted first (empty: any tile). For the player
    // (hand: its tiles before the draw) the fourth tile of a planned concealed kong, then, from its
    // second draw on, a tile that completes its hand. For the robot that discards just before the
    // player's turn, a tile that it discards at once: the fourth tile of a planned exposed kong, or a
    // tile that completes the player's hand.
    std::vector<int> wantedDraw(bool player, bool robotBeforePlayer, const std::vector<int>& playerHand, int wild);
    // A seat drew tile, steered there (a wanted tile) or not: the plan goes on to its next step.
    void drew(bool player, int tile, bool steered);

  private:
    bool win_ = false;
    bool winOnDiscard_ = false;
    bool exposedKong_ = false;
    bool several_ = false;
    std::vector<int> kongTiles_;  // the fourth tiles still to come
    int playerDraws_ = 0;
    int winFromDraw_ = 2;
};

// The tiles (one of each kind) that complete a hand of 3n + 1 tiles.
std::vector<int> CompletingTiles(const std::vector<int>& hand, int wild);

}  // namespace testserver
