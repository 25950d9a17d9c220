// Every GIF resource the client loads is compiled in, is a GIF, and has the size its use needs.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <vector>

#include "platform/resources.h"

namespace {

// Decodes each listed resource and compares its picture with a size worked out from the id alone.
// allIds leaves gaps between its ranges, and the second test probes those gaps and the ids outside
// the set. expectedSize takes only ids from allIds: whatever no earlier rule catches is treated as
// a tile from 201 to 380, so a new id needs its own rule there and a new count in the first test.
std::vector<int> allIds() {
    std::vector<int> ids;
    auto range = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.push_back(i);
    };
    range(101, 120);
    range(123, 137);
    range(141, 158);
    range(161, 176);
    range(183, 398);
    range(401, 416);
    return ids;
}

// The size a resource must have; for the tumbling dice only a range applies (both sides 44..58).
QSize expectedSize(int id) {
    if (id == 101 || id == 102) return {48, 30};
    if (id >= 103 && id <= 120) return {55, 31};
    if (id >= 381 && id <= 398) return {43, 24};
    if (id >= 123 && id <= 125) return {82, 80};
    if (id >= 126 && id <= 129) return {77, 77};
    if (id >= 130 && id <= 133) return {70, 29};
    if (id >= 134 && id <= 137) return {64, 26};
    if (id >= 141 && id <= 158) return {50, 71};
    if (id >= 161 && id <= 166) return {50, 56};
    // An empty size means that no fixed size applies; the test then checks the range instead.
    if (id >= 167 && id <= 176) return {};
    // These single ids must come before the ranges below, which would give 192, 413 and 416
    // another size.
    switch (id) {
        case 183: case 184: return {56, 56};
        case 185: return {58, 58};
        case 186: case 189: return {78, 38};
        case 187: return {84, 27};
        case 188: return {83, 27};
        case 190: return {43, 32};
        case 192: return {87, 92};
        case 413: case 416: return {129, 100};
        default: break;
    }
    if ((id >= 191 && id <= 200) || (id >= 401 && id <= 410)) return {85, 90};
    if (id >= 411 && id <= 416) return {131, 102};
    // Tiles 201..380: five views of 36 pictures; 7 is the standing back, 8 the lying back.
    const int view = (id - 201) / 36, entry = (id - 201) % 36;
    // Example: id 244 is 43 past 201, so view 1 and entry 7, a standing back of 33 x 66.
    static const QSize faces[5] = {{50, 58}, {59, 46}, {34, 37}, {59, 46}, {50, 77}};
    static const QSize standing[5] = {{50, 77}, {33, 66}, {34, 50}, {34, 66}, {50, 77}};
    static const QSize lying[5] = {{38, 56}, {50, 44}, {33, 37}, {50, 44}, {38, 56}};
    if (entry == 7) return standing[view];
    if (entry == 8) return lying[view];
    return faces[view];
}

TEST(GifResources, EveryIdIsAGifOfItsSize) {
    const auto ids = allIds();
    // The ranges add up as 20 + 15 + 18 + 16 + 216 + 16.
    ASSERT_EQ(ids.size(), 301u);
    for (int id : ids) {
        SCOPED_TRACE(id);
        auto bytes = platform::readGifResource(id);
        ASSERT_TRUE(bytes.has_value());
        ASSERT_TRUE(bytes->startsWith("GIF87a") || bytes->startsWith("GIF89a"));
        // The buffer reads bytes in place, so bytes must outlive the reader.
        QBuffer buffer(&*bytes);
        QImageReader reader(&buffer, "gif");
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull());
        const QSize want = expectedSize(id);
        if (want.isEmpty()) {
            EXPECT_GE(image.width(), 44);
            EXPECT_LE(image.width(), 58);
            EXPECT_GE(image.height(), 44);
            EXPECT_LE(image.height(), 58);
        } else {
            EXPECT_EQ(image.size(), want);
        }
    }
}

TEST(GifResources, IdsOutsideTheSetAreMissing) {
    // Holds both ends of every gap in allIds, the neighbours 100 and 417, and some ids far off.
    for (int id : {0, 100, 121, 122, 138, 140, 159, 160, 177, 182, 399, 400, 417, 30001, -1})
        EXPECT_FALSE(platform::readGifResource(id).has_value()) << id;
}

}  // namespace
