// The program's one way into ini files: a small object over the platform's profile-string calls.
#include "results/class_ini_file.h"

#include "platform/ini_file.h"

namespace yx {

namespace {
constexpr int kBufferSize = 1024;
}  // namespace

void classIniFile::WriteIniKey(const QString& strSection, const QString& strKey,
                               const QString& strValue) const {
    // The cached reading goes before the write is tried, so even after a failed write the next
    // read looks at the file again.
    read_.reset();
    platform::writeProfileString(strSection, strKey, strValue, INIFileName_);
}

bool classIniFile::WriteIniKeys(const QString& strSection,
                                const std::vector<std::pair<QString, QString>>& keys) const {
    read_.reset();
    // Without a file name there is nothing to load or save, so the batch fails before a document
    // is made; the cached reading is already gone by then.
    if (INIFileName_.isEmpty()) return false;
    platform::IniDocument doc(INIFileName_);
    for (const auto& [key, value] : keys) doc.write(strSection, key, value);  // a refused key is skipped
    return doc.save();
}

// The document is made on demand inside a const method, which is why read_ is mutable. Copies of
// an instance share one reading until either resets its own pointer.
platform::IniDocument& classIniFile::ReadDocument() const {
    if (!read_) read_ = std::make_shared<platform::IniDocument>(INIFileName_, platform::IniDocument::Purpose::Reading);
    return *read_;
}

bool classIniFile::FileReadable() const { return ReadDocument().wasRead(); }

QString classIniFile::GetIniKey(const QString& strSection, const QString& strKey) const {
    QString v = ReadDocument().read(strSection, strKey, QString(), kBufferSize);
    // Spaces around the value go, then any NUL character.
    qsizetype from = 0, to = v.size();
    while (from < to && v[from] == QLatin1Char(' ')) ++from;
    while (to > from && v[to - 1] == QLatin1Char(' ')) --to;
    // For "  a b " from stops at 2 and to at 5, which leaves "a b"; a value of spaces only ends
    // with from equal to to and gives "".
    v = v.mid(from, to - from);
    v.remove(QChar(u'\0'));
    return v;
}

void classIniFile::DelIniKey(const QString& SectionName, const QString& KeyWord) const {
    read_.reset();
    // The absent value is what asks for deletion of the key; DelIniSec leaves out the key as well.
    platform::writeProfileString(SectionName, KeyWord, std::nullopt, INIFileName_);
}

void classIniFile::DelIniSec(const QString& SectionName) const {
    read_.reset();
    platform::writeProfileString(SectionName, std::nullopt, std::nullopt, INIFileName_);
}

}  // namespace yx
