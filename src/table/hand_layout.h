// Where the tiles of each seat's hand stand: hand tile sizes, the place of each slot and the gap that
// sets a drawn tile apart.
#pragma once

#include <QPointF>

namespace yx {

class Client;

// TileW/TileH of all four seats := the hand sizes 48 x 78, 35 x 66, 36 x 50, 35 x 66, scaled.
void SetHandTileSizes(Client& c);
// TileW(0)/TileH(0) := the own hand size, 48 x 78 scaled.
void SetOwnHandTileSize(Client& c);

// The width of seat r's hand tiles, scaled: 48, 35, 36 or 35 design pixels.
int HandTileWidth(const Client& c, int r);

// The Left and Top of slot s of seat r's hand (with the current TileW of the seat, or with tiles w wide).
QPointF HandSlotPosition(const Client& c, int r, int s);
QPointF HandSlotPositionAt(const Client& c, int r, int s, double w);
// The same place moved by the seat's draw gap: right by half a tile (seat 0), down (seat 1), left
// (seat 2) or up (seat 3) by 10 scaled pixels.
QPointF HandSlotPositionWithGap(const Client& c, int r, int s);

// Lays MJ_Image(image) into slot s of seat r at the seat's hand size, with or without the draw gap.
void LayHandTile(Client& c, int r, int s, int image, bool gap);

}  // namespace yx
