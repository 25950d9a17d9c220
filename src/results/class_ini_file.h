// The program's one way into ini files: a small object over the platform's profile-string calls.
#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class IniDocument;
}

namespace yx {

// Each user makes its own instance, names the file with INIFileName and drops the instance when done.
class classIniFile {
  public:
    // Writes key = value in section, creating the file and the section when needed; failures are ignored.
    void WriteIniKey(const QString& strSection, const QString& strKey, const QString& strValue) const;
    // Writes keys of one section in their order with one reading and one writing of the file; the file
    // ends as the same WriteIniKey calls one after another would leave it. False when the file could not
    // be written (errno tells why); nothing else reports it.
    bool WriteIniKeys(const QString& strSection, const std::vector<std::pair<QString, QString>>& keys) const;
    // The value of key in section without its surrounding spaces, read through a buffer of 1024
    // characters; "" for a missing file, section or key. The file is read once, at the instance's first
    // read; the instance's own writes and a new file name make the next read read it again.
    QString GetIniKey(const QString& strSection, const QString& strKey) const;
    // Whether the file is there to be read: a regular file within the bound that ini files are read up
    // to. Anything else reads as a missing file.
    bool FileReadable() const;
    // The file all operations use ("" when not set).
    QString INIFileName() const { return INIFileName_; }
    void INIFileName(const QString& New_IniPath) {
        INIFileName_ = New_IniPath;
        read_.reset();
    }
    // Deletes one key, or a whole section.
    void DelIniKey(const QString& SectionName, const QString& KeyWord) const;
    void DelIniSec(const QString& SectionName) const;

  private:
    platform::IniDocument& ReadDocument() const;
    QString INIFileName_;
    mutable std::shared_ptr<platform::IniDocument> read_;  // the file as the reads see it
};

}  // namespace yx
