// Whether a number is a tile code of the game, and the check that refuses one that is not.
#pragma once

#include <string>

#include "platform/error.h"
#include "table/tile_codes.h"

namespace yx {

// A tile of the game: suit bit 1, 2, 4 or 8; rank 1-9, or 1-7 for the honours.
inline constexpr bool IsTileCode(int code) {
    if (code < 0 || code > 0xFF) return false;
    const int suit = TileSuitBit(code), rank = TileRank(code);
    if (suit != kSuitHonours && suit != kSuitBamboo && suit != kSuitCharacters && suit != kSuitDots)
        return false;
    return rank >= 1 && rank <= (suit == kSuitHonours ? 7 : 9);
}

// A code that is no tile, where it would index a table, is a run-time error.
inline void RequireTileCode(int code) {
    if (!IsTileCode(code)) platform::fail("tile code " + std::to_string(code) + " is no tile");
}

}  // namespace yx
