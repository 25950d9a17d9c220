// The pictures compiled into the program, read by resource id.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The bytes of the GIF resource with this id; nothing when there is none.
std::optional<QByteArray> readGifResource(int id);
// The compiled-in path of a GIF resource (":/gif/<id>.gif").
QString gifResourcePath(int id);
// A window-design picture by file name (":/design/<name>").
QString designResourcePath(const QString& name);

}  // namespace platform
