// Ini files with the semantics of the classic profile-string calls, text in code page 936.
#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace platform {

// The largest ini file that is read; a larger one, and anything but a regular file (a FIFO, a device, a
// folder), reads as a missing file.
inline constexpr qint64 kLargestIniFileBytes = 32 * 1024 * 1024;

// Reads key in section of the file. Section and key names compare without regard to case and without
// their surrounding blanks; the first section and the first key of a name count. A missing file,
// section or key gives defaultValue less its trailing blanks. A value comes back without its
// surrounding blanks and without one pair of matching quotes around it. The result is cut to
// bufferSize - 1 bytes of its GBK text (the terminator's place), as a fixed buffer of bufferSize would
// hold it; a double-byte character cut in half is dropped.
QString getProfileString(const QString& section, const QString& key, const QString& defaultValue,
                         int bufferSize, const QString& file);

// Writes key = value in section, creating the file and the section when missing (a new key goes at
// the end of its section, an existing one keeps its place and spelling). The value's leading blanks
// are not written. No value deletes the key; no key deletes the whole section; deleting what is not
// there changes nothing and succeeds. False on a write error, or when a section, key or value holds a
// line break or a NUL (nothing is written then). The file is replaced atomically and never written
// through a link planted at its name: such a link is replaced by a new file, its target left alone.
bool writeProfileString(const QString& section, const std::optional<QString>& key,
                        const std::optional<QString>& value, const QString& file);

// One ini file read once into memory, read and changed by any number of calls with the semantics of
// getProfileString and writeProfileString, and written back in one atomic replace. Only the sections
// that are read or changed are taken apart into lines. For writing it starts from what a write would
// start from: the file's lines, or nothing when a link is planted at its name. One made for reading
// keeps the file's bytes and an index of the keys of each section it read, until it is written to.
class IniDocument {
public:
    enum class Purpose { Reading, Writing };
    explicit IniDocument(const QString& file, Purpose purpose = Purpose::Writing);
    ~IniDocument();
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // As getProfileString.
    QString read(const QString& section, const QString& key, const QString& defaultValue, int bufferSize);
    // As writeProfileString, in memory: false (and nothing changed) for a line break or NUL in a name or
    // the value, or for a document without a file name.
    bool write(const QString& section, const std::optional<QString>& key, const std::optional<QString>& value);
    // Writes the file when a write changed it; false on a write error.
    bool save();
    // Whether the file was there to be read (a regular file within the bound); false for a document
    // made for writing over a link.
    bool wasRead() const { return read_; }

private:
    struct Lines;
    struct Scan;
    QString file_;
    std::unique_ptr<Lines> lines_;  // the file taken apart for writing
    std::unique_ptr<Scan> scan_;    // or, until a write, the file as read for reading
    bool changed_ = false;
    bool read_ = false;
};

}  // namespace platform
