// The result board's scoring lines: patterns and multiplier, opened hands, flags, discard or self-draw.
#pragma once

#include <QString>

namespace yx {

class Client;

// A multiplier as the board shows it: 2 to the power n; a power beyond 64-bit numbers shows as the
// largest of them. 1 for n <= 0.
long long ShownPower(int n);

// Appends the scoring lines to the four seat columns State(0) to State(3) of the result board.
void FillResultPatternLines(Client& c);

}  // namespace yx
