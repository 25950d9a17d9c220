// The tables of picture resource ids and the rule by which a picture resource is put on a control.
#pragma once

#include <QString>
#include <optional>

#include "platform/picture.h"

namespace platform {
class Image;
}

namespace yx {

class Client;

// Fills the ten picture tables of the window state; runs once, after the scale factors are set.
void LoadPictureTables(Client& c);

// Writes the bytes of the resource of this type and id unchanged to path; false on any failure (no such
// resource, a folder that cannot be written), without a message.
bool ExtractGifResource(Client& c, int id, const QString& type, const QString& path);

// The scratch file of every picture load: "tmp.GIF" in the program folder.
QString ScratchPicturePath(const Client& c);

// The resource id of a picture-table entry (its decimal text, a 16-bit number).
int PictureId(const QString& entry);

// The picture of a table entry, by the load rule: the resource is extracted to the scratch file, the
// file is loaded and deleted. Where the scratch file cannot be written or read back (a folder that
// cannot be written, a full disk), the picture comes from the resource's own bytes. Nothing when there
// is no such resource (no scratch file is made then). A scratch file that is no picture is a run-time
// error (the file is deleted all the same).
std::optional<platform::Picture> TablePicture(Client& c, const QString& entry);

// Puts the picture of a table entry on a control (TablePicture). False when there is no such resource;
// the control then keeps its picture.
bool LoadTablePicture(Client& c, platform::Image& target, const QString& entry);

}  // namespace yx
