// The tables of picture resource ids and the rule by which a picture resource is put on a control.
#include "window/picture_tables.h"

#include "client/client.h"
#include "platform/controls.h"
#include "platform/picture.h"
#include "platform/resources.h"

namespace yx {

namespace {

// The table's length sets the range, so no entry is left unfilled. Ids are kept as decimal text,
// which PictureId turns back into numbers.
template <std::size_t N>
void Fill(platform::CheckedArray<QString, N>& table, int (*id)(int)) {
    for (int i = 0; i < static_cast<int>(N); ++i) table[i] = QString::number(id(i));
}

}  // namespace

// At any scale other than 1, button entries 0 and 1 stay 101 and 102, while entry 2 becomes 381
// instead of 103.
void LoadPictureTables(Client& c) {
    WindowState& w = c.win;
    // The small button set (381 on) stands in for 103 to 120 unless the scale is exactly 1.
    if (c.flags.ScaleX == 1.0f)
        Fill(w.PicButton, [](int i) { return 101 + i; });
    else
        Fill(w.PicButton, [](int i) { return i < 2 ? 101 + i : 379 + i; });
    Fill(w.PicLogo, [](int i) { return 123 + i; });
    for (int view = 0; view <= 4; ++view)
        for (int suit = 0; suit <= 3; ++suit)
            for (int rank = 1; rank <= 9; ++rank) {
                // View 1, suit 2, rank 3 gives 36 + 18 + 2 = 56, resource 257. The last face, 179,
                // is resource 380, just below the small button set.
                const int face = 36 * view + 9 * suit + rank - 1;
                w.PicTile[face] = QString::number(201 + face);
            }
    Fill(w.PicOp, [](int i) { return 141 + i; });
    Fill(w.PicDice, [](int i) { return 161 + i; });
    Fill(w.PicClaimWord, [](int i) { return 183 + i; });
    Fill(w.PicBubble, [](int i) { return 411 + i; });
    // The ids come in two runs: entry 9 is 200 and entry 10 is 401, since the tiles begin at 201.
    Fill(w.PicAvatar, [](int i) { return i < 10 ? 191 + i : 391 + i; });
    Fill(w.PicDialog, [](int i) { return 130 + i; });
    Fill(w.PicCompass, [](int i) { return 126 + i; });
}

std::optional<platform::Picture> ExtractGifResource(int id) {
    const std::optional<QByteArray> bytes = platform::readGifResource(id);
    if (!bytes) return std::nullopt;
    platform::Picture picture = platform::Picture::fromBytes(*bytes);
    if (picture.isNull()) platform::fail("resource " + std::to_string(id) + " is no picture");
    return picture;
}

int PictureId(const QString& entry) {
    bool ok = false;
    const int id = entry.toInt(&ok);
    // Text that is a number can still be refused: "40000" parses but lies outside the 16-bit
    // range.
    if (!ok || id < -32768 || id > 32767) platform::fail("picture entry \"" + entry.toStdString() + "\" is no id");
    return id;
}

std::optional<platform::Picture> TablePicture(Client&, const QString& entry) {
    return ExtractGifResource(PictureId(entry));
}

bool LoadTablePicture(Client& c, platform::Image& target, const QString& entry) {
    std::optional<platform::Picture> picture = TablePicture(c, entry);
    // False covers only a missing resource. A malformed entry or undecodable bytes raise an error
    // instead, also before the control is touched.
    if (!picture) return false;
    target.setPicture(std::move(*picture));
    return true;
}

}  // namespace yx
