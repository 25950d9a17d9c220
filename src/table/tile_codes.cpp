// Tile codes: the tile's name and the picture index of its face.
#include "table/tile_codes.h"

#include "table/tile_helpers.h"

namespace yx {

// Splits a tile code into suit and rank for the picture index, and spells out tiles in Chinese:
// code 0x23 in view 1 gives 36 + 9 + 3 - 1 = 47.
int TileFaceOf(int view, int code) { return TileFace(view, BitIndex(TileSuitBit(code)), TileRank(code)); }

QString TileName(int rank, int suit) {
    static const char16_t* const kHonours[7] = {u"东风", u"南风", u"西风", u"北风", u"红中", u"发财", u"白板"};
    switch (suit) {
    case kSuitHonours:
        // Ranks count from 1 and the table from 0: rank 5 reads entry 4, 红中.
        return rank >= 1 && rank <= 7 ? QString::fromUtf16(kHonours[rank - 1]) : QString();
    case kSuitBamboo:
        return QString::number(rank) + QStringLiteral("条");
    case kSuitCharacters:
        return QString::number(rank) + QStringLiteral("万");
    case kSuitDots:
        return QString::number(rank) + QStringLiteral("筒");
    default:
        return QString();
    }
}

}  // namespace yx
