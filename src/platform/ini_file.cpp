// Ini files read and written with the semantics of the classic profile-string calls, in code page 936.
#include "platform/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "platform/gbk.h"
#include "platform/program_env.h"

namespace platform {

namespace {

// One line of the file as it is on disk (GBK bytes without the line break) and what it is.
struct IniLine {
    enum Kind { kOther, kSection, kKey };
    QByteArray raw;
    Kind kind = kOther;
    QString name;      // section or key name, trimmed
    QByteArray value;  // a key's value bytes, trimmed
};

IniLine classify(const QByteArray& raw) {
    IniLine line;
    line.raw = raw;
    const QByteArray t = raw.trimmed();
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        line.kind = IniLine::kSection;
        line.name = decodeGbk(t.mid(1, close < 0 ? -1 : close - 1).trimmed());
    } else if (!t.startsWith(';')) {
        const qsizetype eq = t.indexOf('=');
        if (eq >= 0) {
            line.kind = IniLine::kKey;
            line.name = decodeGbk(t.left(eq).trimmed());
            line.value = t.mid(eq + 1).trimmed();
        }
    }
    return line;
}

std::vector<IniLine> readLines(const QString& file) {
    std::vector<IniLine> lines;
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) return lines;
    const QByteArray all = f.readAll();
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0) end = all.size();
        QByteArray raw = all.mid(start, end - start);
        if (raw.endsWith('\r')) raw.chop(1);
        lines.push_back(classify(raw));
        start = end + 1;
    }
    return lines;
}

// Names lose the blanks the classic calls drop (ASCII white space only).
QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; };
    while (b < e && blank(s.at(b))) ++b;
    while (e > b && blank(s.at(e - 1))) --e;
    return s.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The first section of that name: its header's index, and the index just past its last line.
bool findSection(const std::vector<IniLine>& lines, const QString& section, size_t& begin, size_t& end) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != IniLine::kSection || !sameName(lines[i].name, section)) continue;
        begin = i;
        end = i + 1;
        while (end < lines.size() && lines[end].kind != IniLine::kSection) ++end;
        return true;
    }
    return false;
}

long findKey(const std::vector<IniLine>& lines, size_t begin, size_t end, const QString& key) {
    for (size_t i = begin + 1; i < end; ++i)
        if (lines[i].kind == IniLine::kKey && sameName(lines[i].name, key)) return static_cast<long>(i);
    return -1;
}

// The text a buffer of bufferSize bytes would hold: at most bufferSize - 1 bytes, and a double-byte
// character cut in half is dropped.
QString cutToBuffer(const QByteArray& bytes, int bufferSize) {
    if (bufferSize <= 1) return {};
    return decodeGbk(bytes.left(bufferSize - 1));
}

bool holdsLineBreakOrNul(const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) || s.contains(QChar(0));
}

// Leading blanks of a value are not written, as the classic call drops them.
QByteArray valueBytes(const QString& value) {
    QByteArray v = encodeGbk(value);
    qsizetype i = 0;
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
    return v.mid(i);
}

}  // namespace

QString getProfileString(const QString& section, const QString& key, const QString& defaultValue,
                         int bufferSize, const QString& file) {
    const std::vector<IniLine> lines = readLines(file);
    const QString s = trimBlanks(section), k = trimBlanks(key);
    size_t begin = 0, end = 0;
    if (findSection(lines, s, begin, end)) {
        const long at = findKey(lines, begin, end, k);
        if (at >= 0) {
            QByteArray v = lines[static_cast<size_t>(at)].value;
            // A value in matching quotes comes back without them.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.mid(1, v.size() - 2);
            return cutToBuffer(v, bufferSize);
        }
    }
    // The default loses its trailing blanks.
    QByteArray d = encodeGbk(defaultValue);
    while (!d.isEmpty() && (d.back() == ' ' || d.back() == '\t')) d.chop(1);
    return cutToBuffer(d, bufferSize);
}

bool writeProfileString(const QString& section, const std::optional<QString>& key,
                        const std::optional<QString>& value, const QString& file) {
    if (file.isEmpty() || holdsLineBreakOrNul(section) || (key && holdsLineBreakOrNul(*key)) ||
        (value && holdsLineBreakOrNul(*value)))
        return false;
    const QString s = trimBlanks(section);
    // A link planted at the file's name is neither read nor followed: the file is made anew.
    std::vector<IniLine> lines;
    if (!QFileInfo(file).isSymLink()) lines = readLines(file);

    size_t begin = 0, end = 0;
    const bool haveSection = findSection(lines, s, begin, end);
    if (!key) {
        if (!haveSection) return true;
        lines.erase(lines.begin() + static_cast<long>(begin), lines.begin() + static_cast<long>(end));
    } else {
        const QString k = trimBlanks(*key);
        const long at = haveSection ? findKey(lines, begin, end, k) : -1;
        if (!value) {
            if (at < 0) return true;
            lines.erase(lines.begin() + at);
        } else if (at >= 0) {
            // The key keeps its spelling in the file; only its value changes.
            IniLine& line = lines[static_cast<size_t>(at)];
            const QByteArray t = line.raw.trimmed();
            line = classify(t.left(t.indexOf('=')).trimmed() + '=' + valueBytes(*value));
        } else {
            const IniLine entry = classify(encodeGbk(k) + '=' + valueBytes(*value));
            if (haveSection) {
                size_t insertAt = end;
                while (insertAt > begin + 1 && lines[insertAt - 1].raw.trimmed().isEmpty()) --insertAt;
                lines.insert(lines.begin() + static_cast<long>(insertAt), entry);
            } else {
                if (!lines.empty() && !lines.back().raw.trimmed().isEmpty()) lines.push_back(IniLine{});
                lines.push_back(classify('[' + encodeGbk(s) + ']'));
                lines.push_back(entry);
            }
        }
    }

    QByteArray out;
    for (const IniLine& line : lines) out += line.raw + "\r\n";
    return writeFileNoFollow(file, out);
}

}  // namespace platform
