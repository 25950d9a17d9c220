// Ini files with the semantics of the classic profile-string calls, text in code page 936.
#pragma once

#include <QString>
#include <optional>

namespace platform {

// Reads key in section of the file. Section and key names compare without regard to case. A missing
// file, section or key gives defaultValue. The result is cut to bufferSize - 1 characters (the
// terminator's place), as a fixed buffer of bufferSize would hold it.
QString getProfileString(const QString& section, const QString& key, const QString& defaultValue,
                         int bufferSize, const QString& file);

// Writes key = value in section, creating the file and the section when missing. No value deletes
// the key; no key deletes the whole section. False on a write error, or when a section, key or value
// holds a line break or a NUL (nothing is written then). The file is replaced atomically and never
// written through a link planted at its name.
bool writeProfileString(const QString& section, const std::optional<QString>& key,
                        const std::optional<QString>& value, const QString& file);

}  // namespace platform
