// Plain files the client reads and writes: reads that never block, writes that never follow a link.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The whole content of the regular file at path (a link to one counts), read without blocking: nothing
// when there is no such file, when it is anything else (a FIFO, a device, a folder, a socket), when it
// cannot be opened or read, or when it holds more than maxBytes. A FIFO or a device is never read, and
// nothing past maxBytes is ever taken into memory.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

// Deletes a file (a link itself, not what it points to) if it exists; true when it is gone afterwards.
bool deleteFile(const QString& path);
// Whether anything (a file, a folder, a link) has that name.
bool fileExists(const QString& path);
// Writes bytes to path, replacing it atomically (a new file renamed over the old one), without
// following a link planted at that name: the link itself is replaced. Where the folder takes no new
// file, an existing regular file is rewritten in place, and only once room for the new content has
// been set aside, so that a full disk leaves the old content whole. On failure errno tells why.
bool writeFileNoFollow(const QString& path, const QByteArray& bytes);

}  // namespace platform
