// The display order of a seat's concealed tiles: sorting, gathering the wild tiles, redrawing.
#pragma once

namespace yx {

class Client;

// Sorts the first n tiles of the seat's concealed run (suit bit descending, rank ascending, code 0
// last), gathers the wild tiles at its front and counts them in WildCount, and shows each tile's face
// (the large faces for seat 0). Once the wild tile is known only the changed tiles of seat 0 are redrawn.
// Only the codes move between slots; every image keeps its place.
void SortAndShowHand(Client& c, int seat, int n);
// The same without gathering the wild tiles; WildCount is left as it is.
void SortAndShowHandPlain(Client& c, int seat, int n);

}  // namespace yx
