// The tables of picture resource ids and the rule by which a picture resource is put on a control.
#pragma once

#include <QString>

namespace platform {
class Image;
class Picture;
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

// The first step of a load: extracts the entry's resource to the scratch file; false when that failed.
bool ExtractTablePicture(Client& c, const QString& entry);
// The second step: the picture in the scratch file, which is deleted. A file that is no picture is a
// run-time error (the file is deleted all the same).
platform::Picture TakeScratchPicture(Client& c);

// Puts the picture of a table entry on a control: extracts it to the scratch file, and only when that
// succeeded loads the file into the control and deletes it. False when the extraction failed; the
// control then keeps its picture. A scratch file that is no picture is a run-time error.
bool LoadTablePicture(Client& c, platform::Image& target, const QString& entry);

}  // namespace yx
