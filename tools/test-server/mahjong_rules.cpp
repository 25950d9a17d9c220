// The rules the demo table plays by: the 136 tiles, complete hands with wild tiles, and the robots'
// choice of a discard.
#include "mahjong_rules.h"

#include <algorithm>
#include <array>

namespace testserver {

namespace {

// A tile is one number: the suit in the high four bits, the rank, counted from 1, in the low four.
// The test for a complete hand turns these codes into counts per kind, sets the wild tiles aside
// as jokers and searches by backtracking, while the choices of discard and chow work on the codes
// directly. Nothing is kept between calls and codes are not checked, so callers must pass tiles
// that FullTileSet can produce.
constexpr int kSuits[4] = {1, 2, 4, 8};

// Kind index 0-33: honours 0-6, bamboo 7-15, characters 16-24, dots 25-33.
int KindOf(int code) {
    const int suit = code >> 4, rank = code & 15;
    switch (suit) {
        case 1:
            return rank - 1;
        case 2:
            return 7 + rank - 1;
        case 4:
            return 16 + rank - 1;
        default:
            return 25 + rank - 1;
    }
}
bool Numbered(int kind) { return kind >= 7; }
int RankOfKind(int kind) { return kind < 7 ? kind + 1 : (kind - 7) % 9 + 1; }

using Counts = std::array<int, 34>;

// n groups from counts with jokers left over; a pair still to find when pair is false.
bool Groups(Counts& c, int jokers, bool pair) {
    // The lowest kind left must go into a group or the pair, so trying only its uses misses no
    // arrangement. Each trial takes at least one tile of it, which ends the recursion, and puts
    // the counts back before the next trial.
    int k = 0;
    while (k < 34 && c[static_cast<std::size_t>(k)] == 0) ++k;
    // Only jokers remain: they must form whole groups by themselves, after two of them make a pair
    // that is still missing. Five jokers without a pair pass, since (5 - 2) % 3 is 0.
    if (k == 34) return pair ? jokers % 3 == 0 : jokers >= 2 && (jokers - 2) % 3 == 0;
    // Three of a kind, with jokers for what is missing.
    for (int use = 0; use <= 2; ++use) {
        const int own = 3 - use;
        if (c[static_cast<std::size_t>(k)] >= own && jokers >= use) {
            c[static_cast<std::size_t>(k)] -= own;
            const bool ok = Groups(c, jokers - use, pair);
            c[static_cast<std::size_t>(k)] += own;
            if (ok) return true;
        }
    }
    // The pair.
    if (!pair)
        for (int use = 0; use <= 1; ++use) {
            const int own = 2 - use;
            if (c[static_cast<std::size_t>(k)] >= own && jokers >= use) {
                c[static_cast<std::size_t>(k)] -= own;
                const bool ok = Groups(c, jokers - use, true);
                c[static_cast<std::size_t>(k)] += own;
                if (ok) return true;
            }
        }
    // A run through k, k being the lowest tile left: jokers stand in for whatever is missing.
    if (Numbered(k)) {
        const int rank = RankOfKind(k);
        for (int start = rank - 2; start <= rank; ++start) {
            // Keeps the run inside its suit; otherwise base + d could reach the counts of a
            // neighbouring suit or leave the array.
            if (start < 1 || start + 2 > 9) continue;
            // For the 3 of characters (k = 18) and start 1, base is 16. Ranks below k are used up
            // by now, so jokers must fill them.
            const int base = k - (rank - start);
            int need = 0;
            std::array<bool, 3> own{};
            for (int d = 0; d < 3; ++d) {
                own[static_cast<std::size_t>(d)] = c[static_cast<std::size_t>(base + d)] > 0;
                need += own[static_cast<std::size_t>(d)] ? 0 : 1;
            }
            if (need > jokers) continue;
            for (int d = 0; d < 3; ++d)
                if (own[static_cast<std::size_t>(d)]) c[static_cast<std::size_t>(base + d)] -= 1;
            const bool ok = Groups(c, jokers - need, pair);
            for (int d = 0; d < 3; ++d)
                if (own[static_cast<std::size_t>(d)]) c[static_cast<std::size_t>(base + d)] += 1;
            if (ok) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<int> FullTileSet() {
    std::vector<int> out;
    for (int suit : kSuits)
        for (int rank = 1; rank <= (suit == 1 ? 7 : 9); ++rank)
            for (int n = 0; n < 4; ++n) out.push_back((suit << 4) | rank);
    return out;
}

int WildTileFor(int indicator) {
    const int suit = indicator >> 4, rank = indicator & 15;
    if (suit != 1) return (suit << 4) | (rank % 9 + 1);
    if (rank <= 4) return 0x10 | (rank % 4 + 1);
    // The dragons are ranks 5 to 7: rank 7 gives (7 - 5 + 1) % 3 + 5 = 5.
    return 0x10 | ((rank - 5 + 1) % 3 + 5);
}

int CountOf(const std::vector<int>& tiles, int code) {
    return static_cast<int>(std::count(tiles.begin(), tiles.end(), code));
}

bool IsCompleteHand(const std::vector<int>& tiles, int wild) {
    if (tiles.size() % 3 != 2) return false;
    Counts c{};
    int jokers = 0;
    for (int t : tiles) {
        if (t == wild)
            ++jokers;
        else
            c[static_cast<std::size_t>(KindOf(t))] += 1;
    }
    // Seven pairs.
    if (tiles.size() == 14) {
        // An odd count leaves one tile that needs a joker as partner. With 14 tiles, the jokers
        // left after that are even in number and pair among themselves; four equal tiles pass as
        // two pairs.
        int singles = 0;
        for (int k : c) singles += k % 2;
        if (singles <= jokers) return true;
    }
    return Groups(c, jokers, false);
}

int ChooseDiscard(const std::vector<int>& tiles, int wild) {
    int best = -1;
    double bestScore = 1e9;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int t = tiles[i];
        if (t == wild) continue;
        // Lower means less useful: a lone honour scores -0.5, a lone 1 or 9 -0.3, a lone middle
        // tile 0, a pair of honours 3 - 0.5 = 2.5.
        double score = 0;
        const int same = CountOf(tiles, t);
        if (same >= 2) score += 3 * (same - 1);
        if ((t >> 4) != 1) {
            for (int d : {-2, -1, 1, 2}) {
                const int r = (t & 15) + d;
                if (r >= 1 && r <= 9 && CountOf(tiles, (t & 0xF0) | r) > 0)
                    score += (d == -1 || d == 1) ? 1.5 : 0.8;
            }
            if ((t & 15) == 1 || (t & 15) == 9) score -= 0.3;
        } else {
            score -= 0.5;
        }
        // The later of equal tiles goes first (the drawn tile stands last).
        if (score <= bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    // best is still -1 when the hand holds only wild tiles, and then the last one goes. The hand
    // must not be empty.
    return best >= 0 ? tiles[static_cast<std::size_t>(best)] : tiles.back();
}

std::vector<int> ChowPair(const std::vector<int>& tiles, int discard, int wild) {
    if ((discard >> 4) == 1 || discard == wild) return {};
    const int suit = discard & 0xF0, r = discard & 15;
    auto has = [&](int rank) {
        const int code = suit | rank;
        return rank >= 1 && rank <= 9 && code != wild && CountOf(tiles, code) > 0;
    };
    // The lowest run is tried first: a discarded 5 looks for 3 and 4, then 4 and 6, then 6 and 7.
    // The range check in has rejects ranks off either end, such as 10.
    for (const auto& [a, b] : {std::pair{r - 2, r - 1}, std::pair{r - 1, r + 1}, std::pair{r + 1, r + 2}})
        if (has(a) && has(b)) return {suit | a, suit | b};
    return {};
}

}  // namespace testserver
