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

// The picture of the GIF resource with this id, decoded from the resource's bytes in memory (nothing is
// written anywhere); nothing when there is no such resource. Bytes that are no picture are a run-time
// error.
std::optional<platform::Picture> ExtractGifResource(int id);

// The resource id of a picture-table entry (its decimal text, a 16-bit number).
int PictureId(const QString& entry);

// The picture of a table entry (ExtractGifResource of its id).
std::optional<platform::Picture> TablePicture(Client& c, const QString& entry);

// Puts the picture of a table entry on a control (TablePicture). False when there is no such resource;
// the control then keeps its picture. Giving a control the picture it already shows changes nothing and
// repaints nothing.
bool LoadTablePicture(Client& c, platform::Image& target, const QString& entry);

}  // namespace yx
