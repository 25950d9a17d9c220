// The table's invariants, checked from outside: every one of the 136 tile images lies in exactly one
// place, and every seat record keeps its slot bookkeeping.
#pragma once

#include <string>
#include <vector>

namespace yx {
class Client;
}

namespace testing_support {

// The places an image can be in.
enum class Place { Wall, Hand, Pile, Centre, SidePile, OnMeld, WinningTile };

// Checks the table as it stands between two messages of a hand and returns what is wrong (empty when
// nothing is):
// - each tile image is in exactly one place: in the wall at its own wall place (or the wild indicator),
//   in a hand slot (concealed run or laid meld), in a discard pile cell at pile size, in the board
//   centre (the last discard), on a side pile, on top of a meld (a kong's fourth tile), or beside the
//   winner's hand;
// - each pile has exactly one image in each cell it has filled, in row order from its anchor;
// - every seat: FirstConcealed = 4 + 3 x melds, MeldEnd = FirstConcealed - 1 (local) or FirstConcealed,
//   the run within the 18 slots, each run slot concealed and showing an image, side piles of at most four;
//   once the wild tile is known and until the reveal, each hand holds 3n + 1 or 3n + 2 tiles, and the
//   local run starts with its WildCount wild tiles;
// - until the reveal, every local run tile shows its own large face, every other hand tile its standing
//   back and every pile tile its lying back.
std::vector<std::string> CheckTableInvariants(const yx::Client& c);

// The number of tiles in RelativeSeat r's discard pile, counted along its rows up to its next place.
int PileLength(const yx::Client& c, int r);

// All of it in one line each, for a failure message.
std::string Describe(const std::vector<std::string>& problems);

// Runs the check once after every message a hand reads: call step() as often as the test likes.
class InvariantWatch {
public:
    explicit InvariantWatch(const yx::Client& c);
    void step();
    int checked = 0;                    // messages checked
    std::vector<std::string> problems;  // the first 20 found

private:
    const yx::Client& c_;
    int lastRead_;
};

}  // namespace testing_support
