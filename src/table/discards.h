// Discards in the player's view: another seat's discard shown face down in the board centre, and the
// last discard filed into its owner's pile when the next tile is drawn.
#pragma once

namespace yx {

class Client;

// The server's discard (type 2) in player mode: remembers the tile and its discarder; another seat's
// discard is the image of its last concealed tile, shown face down in the centre. The local seat's own
// discard was laid by its click. A seat without a concealed tile ends the program (restoring the lobby
// window first), as any run-time error here does.
void ShowDiscard(Client& c, int seatBit, int tile);

// The first step of every deal and draw: files the last discard into its discarder's pile, unless a
// kong took it or there is none. A single draw first blocks for 0.4 s. The local player's discard is
// filed only when the right-hand seat draws. The filed tile blinks three times.
void FileLastDiscard(Client& c, int drawerSeatBit, int count);

// Puts a discarded tile image in the board centre at w x h: its top-left corner at half the difference
// between the board's size and the image's size before the move.
void PlaceInBoardCentre(Client& c, int image, int w, int h);

}  // namespace yx
