// The tables of picture resource ids and the rule by which a picture resource is put on a control.
#include "window/picture_tables.h"

#include "client/client.h"
#include "platform/controls.h"
#include "platform/picture.h"
#include "platform/program_env.h"
#include "platform/resources.h"

namespace yx {

namespace {

// Fills the tables with resource numbers as text and loads a picture from such an entry.
// LoadTablePicture runs the path in two halves: the GIF resource is written to a scratch file,
// then read back into a Picture and the file deleted. Both halves use the same fixed path, so one
// load must be finished before another begins.
template <std::size_t N>
void Fill(platform::CheckedArray<QString, N>& table, int (*id)(int)) {
    for (int i = 0; i < static_cast<int>(N); ++i) table[i] = QString::number(id(i));
}

}  // namespace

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
                // The 180 faces run in order of view, suit and rank: view 2, suit 1, rank 5 gives
                // 72 + 9 + 4 = 85, id 286. The last id is 380, just below the small button set.
                const int face = 36 * view + 9 * suit + rank - 1;
                w.PicTile[face] = QString::number(201 + face);
            }
    Fill(w.PicOp, [](int i) { return 141 + i; });
    Fill(w.PicDice, [](int i) { return 161 + i; });
    Fill(w.PicClaimWord, [](int i) { return 183 + i; });
    Fill(w.PicBubble, [](int i) { return 411 + i; });
    // Entries 0 to 9 give 191 to 200; entry 10 jumps to 401, because 201 to 380 are the tile
    // faces.
    Fill(w.PicAvatar, [](int i) { return i < 10 ? 191 + i : 391 + i; });
    Fill(w.PicDialog, [](int i) { return 130 + i; });
    Fill(w.PicCompass, [](int i) { return 126 + i; });
}

bool ExtractGifResource(Client&, int id, const QString& type, const QString& path) {
    if (type != QStringLiteral("GIF")) return false;
    const std::optional<QByteArray> bytes = platform::readGifResource(id);
    if (!bytes) return false;
    return platform::writeFileNoFollow(path, *bytes);
}

QString ScratchPicturePath(const Client& c) { return c.os.programFolder + QStringLiteral("/tmp.GIF"); }

int PictureId(const QString& entry) {
    bool ok = false;
    const int id = entry.toInt(&ok);
    // An empty or non-numeric entry fails here, and so does 32768, one above the 16-bit range.
    if (!ok || id < -32768 || id > 32767) platform::fail("picture entry \"" + entry.toStdString() + "\" is no id");
    return id;
}

bool ExtractTablePicture(Client& c, const QString& entry) {
    return ExtractGifResource(c, PictureId(entry), QStringLiteral("GIF"), ScratchPicturePath(c));
}

platform::Picture TakeScratchPicture(Client& c) {
    const QString path = ScratchPicturePath(c);
    platform::Picture picture;
    try {
        picture = platform::Picture::fromFile(path);
    } catch (const platform::RuntimeError&) {
        platform::deleteFile(path);
        throw;
    }
    platform::deleteFile(path);
    return picture;
}

bool LoadTablePicture(Client& c, platform::Image& target, const QString& entry) {
    if (!ExtractTablePicture(c, entry)) return false;
    // TakeScratchPicture has to return before setPicture is called, so an unreadable file also
    // leaves the control's old picture in place.
    target.setPicture(TakeScratchPicture(c));
    return true;
}

}  // namespace yx
