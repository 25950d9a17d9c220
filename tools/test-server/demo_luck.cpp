// The demo table's help for the player: stacked deals and a wall that brings the tiles for them.
#include "demo_luck.h"

#include <algorithm>

#include "mahjong_rules.h"

namespace testserver {

namespace {

constexpr int kRedDragon = 0x15;
constexpr int kNumberedSuits[3] = {0x20, 0x40, 0x80};

bool Chance(std::mt19937& rng, int in) { return std::uniform_int_distribution<int>(1, in)(rng) == 1; }
int Pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Takes tiles out of pool; false (and pool unchanged) when one is missing.
bool TakeAll(std::vector<int>& pool, const std::vector<int>& tiles) {
    std::vector<int> left = pool;
    for (int t : tiles) {
        const auto it = std::find(left.begin(), left.end(), t);
        if (it == left.end()) return false;
        left.erase(it);
    }
    pool = std::move(left);
    return true;
}

// A random tile kind of the game other than the wild tile (and, when plain, the red dragon).
int RandomKind(std::mt19937& rng, int wild, bool plain) {
    for (;;) {
        const int suit = Pick(rng, 0, 3);
        const int code = suit == 0 ? 0x10 | Pick(rng, 1, 7) : kNumberedSuits[suit - 1] | Pick(rng, 1, 9);
        if (code != wild && !(plain && code == kRedDragon)) return code;
    }
}

// A group of three of a kind or a run, of tiles the pool holds, taken out of it and added to hand.
void TakeGroup(std::vector<int>& pool, std::vector<int>& hand, int wild, std::mt19937& rng) {
    for (int tries = 0; tries < 200; ++tries) {
        std::vector<int> group;
        if (Chance(rng, 2)) {
            const int suit = kNumberedSuits[Pick(rng, 0, 2)], r = Pick(rng, 1, 7);
            group = {suit | r, suit | (r + 1), suit | (r + 2)};
            if (std::count(group.begin(), group.end(), wild) > 0) continue;
        } else {
            const int t = RandomKind(rng, wild, true);
            group = {t, t, t};
        }
        if (TakeAll(pool, group)) {
            hand.insert(hand.end(), group.begin(), group.end());
            return;
        }
    }
}

}  // namespace

std::vector<int> CompletingTiles(const std::vector<int>& hand, int wild) {
    std::vector<int> out;
    const std::vector<int> all = FullTileSet();  // four of each kind in a row
    for (std::size_t i = 0; i < all.size(); i += 4) {
        const int t = all[i];
        std::vector<int> with = hand;
        with.push_back(t);
        if (IsCompleteHand(with, wild)) out.push_back(t);
    }
    return out;
}

void DemoLuck::plan(std::mt19937& rng) {
    clear();
    win_ = Chance(rng, 2);
    winOnDiscard_ = Chance(rng, 3);
    winFromDraw_ = Pick(rng, 2, 3);
    if (Chance(rng, 2)) {
        several_ = Chance(rng, 2);
        exposedKong_ = !several_ && Chance(rng, 3);
        kongTiles_ = {0};  // the kind is chosen with the deal
    }
}

std::vector<int> DemoLuck::stackHand(std::vector<int>& pool, int wild, std::mt19937& rng, std::vector<int>& reserved) {
    std::vector<int> hand;
    const bool kong = !kongTiles_.empty();
    kongTiles_.clear();
    if (kong) {
        // A triple whose fourth tile is reserved for the wall; with several kongs, also a whole kong and
        // a red dragon (a single-tile kong), so that the first turn already offers a choice.
        for (int k = 0; k < (several_ ? 2 : 1); ++k)
            for (int tries = 0; tries < 200; ++tries) {
                const int t = RandomKind(rng, wild, true);
                if (!TakeAll(pool, {t, t, t, t})) continue;
                hand.insert(hand.end(), {t, t, t});
                if (k == 0) {
                    reserved.push_back(t);
                    kongTiles_.push_back(t);
                } else {
                    hand.push_back(t);
                }
                break;
            }
        if (several_ && wild != kRedDragon && TakeAll(pool, {kRedDragon})) hand.push_back(kRedDragon);
    }
    if (win_) {
        // Groups and a pair, and two tiles of a run that waits at both ends (or one tile that waits
        // for its pair).
        while (hand.size() + 5 <= 13) TakeGroup(pool, hand, wild, rng);
        for (int tries = 0; tries < 200 && hand.size() + 2 <= 13; ++tries) {
            const int t = RandomKind(rng, wild, true);
            if (TakeAll(pool, {t, t})) hand.insert(hand.end(), {t, t});
        }
        for (int tries = 0; tries < 200 && hand.size() < 13; ++tries) {
            const int suit = kNumberedSuits[Pick(rng, 0, 2)], r = Pick(rng, 2, 7);
            std::vector<int> two = {suit | r, suit | (r + 1)};
            if (hand.size() == 12) two.resize(1);
            if (std::count(two.begin(), two.end(), wild) == 0 && TakeAll(pool, two))
                hand.insert(hand.end(), two.begin(), two.end());
        }
    }
    // The rest at random.
    std::shuffle(pool.begin(), pool.end(), rng);
    while (hand.size() < 13 && !pool.empty()) {
        const auto it = std::find_if(pool.begin(), pool.end(), [&](int t) { return t != wild; });
        hand.push_back(*it);
        pool.erase(it);
    }
    if (kongTiles_.empty()) exposedKong_ = false;
    return hand;
}

std::vector<int> DemoLuck::wantedDraw(bool player, bool robotBeforePlayer, const std::vector<int>& playerHand,
                                      int wild) {
    if (player) {
        if (!kongTiles_.empty() && !exposedKong_) return {kongTiles_.front()};
        if (win_ && !winOnDiscard_ && playerDraws_ + 1 >= winFromDraw_) return CompletingTiles(playerHand, wild);
        return {};
    }
    if (!robotBeforePlayer) return {};
    if (!kongTiles_.empty() && exposedKong_) return {kongTiles_.front()};
    if (win_ && winOnDiscard_ && playerDraws_ + 1 >= winFromDraw_) {
        std::vector<int> tiles = CompletingTiles(playerHand, wild);
        // Only plain tiles: a robot never lets the wild tile go.
        std::erase(tiles, wild);
        return tiles;
    }
    return {};
}

void DemoLuck::drew(bool player, int tile, bool steered) {
    if (player) ++playerDraws_;
    const auto kong = std::find(kongTiles_.begin(), kongTiles_.end(), tile);
    if (kong != kongTiles_.end() && (steered || player)) {
        kongTiles_.erase(kong);
        return;
    }
    // The completing tile has come, or is on its way to the player as a robot's discard.
    if (steered) win_ = false;
}

}  // namespace testserver
