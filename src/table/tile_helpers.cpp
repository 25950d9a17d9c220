// Small helpers of every table procedure: bit index, powers of two, left padding, the two waits.
#include "table/tile_helpers.h"

#include <cmath>

#include "client/client.h"

namespace yx {

int BitIndex(int b) {
    if (b < 0 || b > 255) platform::fail("overflow: " + std::to_string(b) + " is no byte");
    int n = 0;
    while (b > 1) {
        b /= 2;
        ++n;
    }
    return n;
}

int PowerOfTwo(int n) {
    if (n >= 15) platform::fail("overflow: 2 to the power " + std::to_string(n));
    int v = 1;
    for (int i = 0; i < n; ++i) v *= 2;
    return v;
}

QString PadLeft(const QString& text, int width) {
    if (text.size() >= width) return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

void SleepSeconds(Client& c, double seconds) {
    const double ms = std::nearbyint(seconds * 1000.0);  // halves to even
    c.os.clock->sleepSeconds(ms > 0 ? ms / 1000.0 : 0.0);
    LeaveIfEnded(c);
}

void WaitSeconds(Client& c, double seconds) {
    c.os.clock->waitSeconds(seconds);
    LeaveIfEnded(c);
}

}  // namespace yx
