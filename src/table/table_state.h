// State of the table model: the seat records, the wall and its pointers, the wild tile, the claim state.
#pragma once

#include "platform/error.h"
#include "table/seat_record.h"
#include "table/snapshot_state.h"

namespace yx {

inline constexpr int kWallSize = 136;  // tile images, one per wall position

struct TableState {
    platform::CheckedArray<SeatRecord, 4> Seats;  // by RelativeSeat

    // The wall: the next tile from the front and the next replacement tile from the back (wall
    // positions, each also the index of the MJ_Image lying there), the wild tile and its indicator.
    int FrontDrawPos = 0;
    int BackDrawPos = 0;
    bool DrawFromFront = true;  // false after an announced kong: the next single tile comes from the back
    int WildTile = -1;          // TileCode of the hand's wild tile; -1 until announced
    int IndicatorTile = 0;      // TileCode of the wild-indicator tile
    int IndicatorPos = -1;      // its wall position; -1 until the wild tile of this hand is placed
    bool WildKnown = false;             // the wild tile is known
    bool PastIndicator = false;         // the front pointer has passed the indicator
    bool BackReachedIndicator = false;  // a replacement draw has reached the indicator's stack

    // Tiles of seats 1 to 3 shown at the end of a hand (row 0 unused), 0 = empty.
    platform::CheckedArray<platform::CheckedArray<int, 18>, 4> RevealTiles;
    // The right-hand seat's discard pile in filing order, kept to repair its overlap order.
    platform::CheckedArray<int, 24> RightPileImage;
    int RightPileCount = 0;
    // Per RelativeSeat, the images of the tiles laid aside as single-tile kongs: 0-3 red dragons,
    // 4-7 wild tiles.
    platform::CheckedArray<platform::CheckedArray<int, 8>, 4> SideTileImage;

    // The kong log of the hand: kind (1 on a discard, 2 single-tile, 3 concealed) in the column of the
    // kong's RelativeSeat, its tile, and the number of entries.
    platform::CheckedArray<platform::CheckedArray<int, 4>, 16> KongLogKind;
    platform::CheckedArray<int, 16> KongLogTile;
    int KongLogCount = 0;

    bool HandOpened = false;  // the local player has an exposed chow, pong or kong in this hand
    // Tile counts by suit index (0 honours, 1 bamboo, 2 characters, 3 dots) and rank 1-9 (0 unused):
    // the unassigned own concealed tiles, those grouped by the evaluation, its scratch weights, and the
    // tiles seen on the table this hand.
    platform::CheckedArray<platform::CheckedArray<int, 10>, 4> SuitCount;
    platform::CheckedArray<platform::CheckedArray<int, 10>, 4> GroupedCount;
    platform::CheckedArray<platform::CheckedArray<int, 10>, 4> RankWeight;
    platform::CheckedArray<platform::CheckedArray<int, 10>, 4> SeenCount;

    // The wild dice of the hand (hand-start payload bytes 0 and 1).
    platform::CheckedArray<int, 2> WildDice;
    // The wall tiles shown after the hand (first reveal message), the wall positions that show them, and
    // their number.
    platform::CheckedArray<int, 5> WallPeekTile;
    platform::CheckedArray<int, 5> WallPeekImage;
    int WallPeekCount = 0;
    // Set by an announced kong, cleared by every deal: the next draw files no discard.
    bool DiscardTaken = false;
    // The claim offer: per claim button 2 when the last offer named it, else 0; the offer bits of the
    // last offer that named a kong.
    platform::CheckedArray<int, 6> OpState;
    int KongKinds = 0;
    // Concealed kongs announced for other seats this hand: top tile image, tile code, RelativeSeat.
    platform::CheckedArray<int, 16> HiddenKongImage;
    platform::CheckedArray<int, 16> HiddenKongTile;
    platform::CheckedArray<int, 16> HiddenKongSeat;
    int HiddenKongCount = 0;

    // Where the newest filed pile tile lies (the filing seat's pile position before it moved on).
    int PrevPileX = 0;
    int PrevPileY = 0;
    // The local player's claim choices: the hand slot of each kong candidate's first tile, in the order
    // of the Gang pictures (entry 0: the one sent), and up to three chow options as pairs of hand slots
    // (entries 0 and 1: the one sent).
    platform::CheckedArray<int, 10> KongChoice;
    platform::CheckedArray<int, 6> ChowChoice;

    // Per tile image, the picture index that ShowTileFace put on it last and the identity of that
    // picture: an image whose picture was replaced or cleared another way no longer counts as showing it.
    platform::CheckedArray<int, kWallSize> ShownFace;
    platform::CheckedArray<long long, kWallSize> ShownPictureKey;

    // The table snapshot after a re-login or when watching starts.
    SnapshotState Snapshot;
};

}  // namespace yx
