// Automatic play's judgement of the own concealed hand: tile counts, suit scores, discard, kong acceptance.
#include "table/hand_evaluation.h"

#include <cstdlib>
#include <string>

#include "client/client.h"
#include "connection/lobby_window.h"
#include "table/tile_codes.h"
#include "table/tile_helpers.h"

namespace yx {

namespace {

using Counts = platform::CheckedArray<int, 10>;

// The scores are 16-bit numbers; a result beyond them is an overflow error.
int Checked16(long long v) {
    if (v < -32768 || v > 32767) platform::fail("overflow: score " + std::to_string(v));
    return static_cast<int>(v);
}

int SuitIndexOf(int code) { return BitIndex(TileSuitBit(code)); }

// The score, before its error exit.
int Evaluate(Client& c, int mode, int code) {
    // C, G and W refer to the shared table, so the extraction below uses up the counts themselves.
    // Suit 0 holds the honours, where only triplets form groups.
    const int s = SuitIndexOf(code);
    Counts& C = c.table.SuitCount[s];
    Counts& G = c.table.GroupedCount[s];
    Counts& W = c.table.RankWeight[s];
    const bool numbered = s > 0;
    int n = 0;

    // The tile goes before groups are sought, so a group that needed it no longer forms and its
    // reward is lost.
    if (mode == EvaluateWithoutTile) C[TileRank(code)] = Checked16(C[TileRank(code)] - 1);

    // Extraction: each pass takes out the group around the rank with the smallest positive weight.
    for (int pass = 0; pass < 5; ++pass) {
        for (int r = 1; r <= 9; ++r) W[r] = 0;
        int best = 20000;
        int chosen = -1;
        int chosenBits = 0;
        for (int r = 1; r <= 9; ++r) {
            if (C[r] < 1) continue;
            // A rank weighs 3 for each copy, 2 for each tile one rank away and 1 for each tile two
            // away. With 3 3 3 4 5 the weights are 12 for the 3, 11 for the 4 and 8 for the 5, so
            // the 5 is chosen first: it takes out 3 4 5 and leaves the pair of 3s.
            long long w = 3LL * C[r];
            int bits = 0;
            if (numbered) {
                if (r > 2) w += C[r - 2];
                if (r > 1) w += 2LL * C[r - 1];
                if (r < 9) w += 2LL * C[r + 1];
                if (r < 8) w += C[r + 2];
                if (r > 2 && C[r - 1] > 0 && C[r - 2] > 0) bits |= 1;
                if (r > 1 && r < 9 && C[r - 1] > 0 && C[r + 1] > 0) bits |= 2;
                if (r < 8 && C[r + 1] > 0 && C[r + 2] > 0) bits |= 4;
            }
            if (C[r] > 2) bits |= 8;
            // A rank that completes no group weighs 0 and cannot be chosen, which is how the
            // passes end early.
            W[r] = bits == 0 ? 0 : Checked16(w);
            if (W[r] > 0 && W[r] < best) {
                best = W[r];
                chosen = r;
                chosenBits = bits;
            }
        }
        if (chosen <= 0) break;

        // The group of the chosen rank: the cheapest of its groups, the earlier one on a tie.
        const int r = chosen;
        long long cost = 20000;
        int g0 = 0, g1 = 0, g2 = 0;
        auto consider = [&](int bit, long long groupCost, int a, int b, int d) {
            if ((chosenBits & bit) && groupCost < cost) {
                cost = groupCost;
                g0 = a;
                g1 = b;
                g2 = d;
            }
        };
        // A triplet costs twice its rank's weight, a run the weights of its two other ranks. With
        // 3 3 3 4 4 4 5 5 5 the 3 is chosen at weight 18: its triplet costs 36, its run 21 + 18 =
        // 39, so the triplet is taken.
        consider(8, 2LL * W[r], r, r, r);
        if (r < 8) consider(4, 0LL + W[r + 1] + W[r + 2], r, r + 1, r + 2);
        if (r > 1 && r < 9) consider(2, 0LL + W[r - 1] + W[r + 1], r - 1, r, r + 1);
        if (r > 2) consider(1, 0LL + W[r - 2] + W[r - 1], r - 2, r - 1, r);
        for (int rank : {g0, g1, g2}) {
            C[rank] = Checked16(C[rank] - 1);
            G[rank] = Checked16(G[rank] + 1);
        }
        if (mode >= 0 && mode <= 3) n = Checked16(n + 1000);
    }

    const Counts& seen = c.table.SeenCount[s];
    if (!numbered) {
        // Leftover honours: a single one costs more than a pair.
        for (int r = 1; r <= 7; ++r) {
            if (C[r] <= 0) continue;
            // A fourth honour left beside its own triplet loses 100 here but gains 3 x 50 below,
            // so it adds 50, less 2 for each one seen.
            n = Checked16(n - (C[r] == 1 ? 100 : 30));
            n = Checked16(n - 2LL * seen[r]);
            n = Checked16(n + 50LL * G[r]);
        }
    } else {
        // Leftover numbered tiles: isolation, tiles already seen, the 2-5-8 pairs, and how well each
        // connects to its neighbours and to the groups taken out.
        for (int r = 1; r <= 9; ++r) {
            if (C[r] <= 0) continue;
            // The running score is carried through f. With nothing seen and no other tile left or
            // grouped, a lone 5 adds -60 + 10 + 8 + 4 + 15 = -23, a lone 1 adds -60 + 4 - 4 + 15 =
            // -45, and each 5 of a pair adds -60 + 54 + 4 + 30 = 28.
            long long f = 0LL + n - 60 - 2LL * seen[r];
            f = Checked16(f);
            if (r == 2 || r == 5 || r == 8) {
                f += (C[2] >= 2 || C[5] >= 2 || C[8] >= 2) ? 54 : 10;
                f = Checked16(f);
                if (0LL + C[2] + C[5] + C[8] < 2) f = Checked16(f + 8);
            }
            f = Checked16(f + 4);
            n = Checked16(f - std::abs(r - 5));
            // r2 also passes over r itself, so a tile's own copies count at distance 0 for 15
            // points each. One neighbour adds 27 / 2 = 13, one tile two ranks away 4, one three or
            // four away 2; each term is cut to a whole number by itself.
            for (int r2 = 1; r2 <= 9; ++r2) {
                const int d = std::abs(r - r2);
                if (C[r2] > 0) {
                    if (d <= 1)
                        n = Checked16(n + (3LL * C[r2] * (10 - d)) / 2);
                    else if (d == 2)
                        n = Checked16(n + (1LL * C[r2] * (10 - d)) / 2);
                    else if (d <= 4)
                        n = Checked16(n + (1LL * C[r2] * (10 - d)) / 3);
                }
                if (G[r2] > 0 && d < 3) n = Checked16(n + (1LL * G[r2] * (10 - d)) / 2);
            }
        }
    }

    // Only the removed tile returns; the groups taken out stay out of SuitCount.
    if (mode == EvaluateWithoutTile) C[TileRank(code)] = Checked16(C[TileRank(code)] + 1);
    return n;
}

}  // namespace

void CountHandTiles(Client& c) {
    for (int s = 0; s < 4; ++s) {
        c.table.SuitCount[s].fill(0);
        c.table.GroupedCount[s].fill(0);
    }
    SeatRecord& own = c.table.Seats[0];
    for (int k = own.FirstConcealed; k <= own.FirstConcealed + own.ConcealedCount - 1; ++k) {
        TileSlot& slot = own.Slot[k];
        slot.Tile &= 0xFF;
        const int code = slot.Tile;
        if (code == c.table.WildTile && !c.table.HandOpened) continue;
        const int s = SuitIndexOf(code);
        const int r = TileRank(code);
        if (s >= 0 && s <= 3 && r >= 1 && r <= 9) c.table.SuitCount[s][r] += 1;
    }
}

int EvaluateSuit(Client& c, int mode, int code) {
    try {
        return Evaluate(c, mode, code);
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

int ChooseDiscardTile(Client& c) {
    try {
        SeatRecord& own = c.table.Seats[0];
        const int first = own.FirstConcealed;
        const int last = first + own.ConcealedCount - 1;
        int best = -20000;
        int chosen = last;
        for (int k = first; k <= last; ++k) {
            const int code = own.Slot[k].Tile;
            // Wild tiles are passed over even in an opened hand, where CountHandTiles counts them
            // like other tiles.
            if (code == c.table.WildTile) continue;
            const int suit = SuitIndexOf(code);
            long long total = 0;
            for (int t = 0; t < 4; ++t) {
                if (t == suit) continue;
                CountHandTiles(c);
                // PowerOfTwo(t) * 16 + 1 names rank 1 of suit t, for t = 2 the code 65; in this
                // mode only its suit matters.
                total = Checked16(total + EvaluateSuit(c, EvaluateAsCounted, PowerOfTwo(t) * 16 + 1));
            }
            CountHandTiles(c);
            total = Checked16(total + EvaluateSuit(c, EvaluateWithoutTile, code));
            if (total > best) {
                best = static_cast<int>(total);
                chosen = k;
            }
        }
        return own.Slot[chosen].Tile;
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

bool IsHandAcceptable(Client& c) {
    long long sum = 0;
    for (int t = 0; t < 4; ++t) {
        CountHandTiles(c);
        sum = Checked16(sum + EvaluateSuit(c, EvaluateNoGroupReward, PowerOfTwo(t) * 16 + 1));
    }
    // A suit without tiles adds 0, so a hand whose only leftover is a single unseen honour scores
    // -100 and just fails, while a lone unseen pair of honours passes.
    return sum >= -99;
}

}  // namespace yx
