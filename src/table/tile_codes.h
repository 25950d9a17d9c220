// Tile codes: suit bit and rank of a code, the tile's name, and the picture index of its face.
#pragma once

#include <QString>

namespace yx {

// A TileCode is (suit bit << 4) | rank: suit bit 1 honours (1-4 the winds East, South, West, North;
// 5-7 the red, green and white dragon), 2 bamboo, 4 characters, 8 dots, ranks 1-9. 0 is no tile.
inline constexpr int kSuitHonours = 1;
inline constexpr int kSuitBamboo = 2;
inline constexpr int kSuitCharacters = 4;
inline constexpr int kSuitDots = 8;
inline constexpr int kRedDragon = 0x15;

inline constexpr int TileSuitBit(int code) { return (code / 16) % 16; }
inline constexpr int TileRank(int code) { return code % 16; }

// The picture index of a face: 36 x view + 9 x suit index + rank - 1, the view being the RelativeSeat
// of the side on which the tile lies (0-3) or 4 for the large faces of the own hand.
inline constexpr int TileFace(int view, int suitIndex, int rank) { return 36 * view + 9 * suitIndex + rank - 1; }
// Within each view's block of 36, the standing and the lying back.
inline constexpr int kStandingBack = 7;
inline constexpr int kLyingBack = 8;
inline constexpr int kLargeFaces = 144;  // the own hand's block
inline constexpr int BackFace(int view, int back) { return 36 * view + back; }

// The picture index of a tile code's face in a view (its suit index being BitIndex of the suit bit).
int TileFaceOf(int view, int code);

// The Chinese name of a tile ("红中", "9筒"); "" for anything that is no tile.
QString TileName(int rank, int suit);

}  // namespace yx
