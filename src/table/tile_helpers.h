// Small helpers of every table procedure: bit index, powers of two, left padding, the two waits.
#pragma once

#include <QString>

namespace yx {

class Client;

// The index of the highest set bit of a byte (1 -> 0, 2 -> 1, 4 -> 2, 8 -> 3; 0 -> 0; 3 -> 1). A value
// outside 0-255 is an overflow error.
int BitIndex(int b);
// 2 to the power n as a 16-bit number: 1 for n <= 0; n >= 15 is an overflow error.
int PowerOfTwo(int n);
// text with spaces put in front until it is width characters long.
QString PadLeft(const QString& text, int width);
// Blocks for the seconds, rounded to whole milliseconds, handling no event; what has changed on
// screen is painted first. A program that ended meanwhile leaves the handler (see LeaveIfEnded).
void SleepSeconds(Client& c, double seconds);
// Returns once more than the seconds have passed, handling events meanwhile; a handler that ran in the
// wait may have ended the program: then this one goes no further.
void WaitSeconds(Client& c, double seconds);

}  // namespace yx
