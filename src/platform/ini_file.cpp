// Ini files read and written with the semantics of the classic profile-string calls, in code page 936.
#include "platform/ini_file.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/gbk.h"
#include "platform/plain_files.h"

namespace platform {

namespace {

// One line of a section as it is on disk (GBK bytes without the line break) and what it is.
struct IniLine {
    enum Kind { kOther, kSection, kKey };
    QByteArray raw;
    Kind kind = kOther;
    QString name;      // section or key name, trimmed
    QByteArray value;  // a key's value bytes, trimmed
};

// The white space that QByteArray::trimmed drops.
bool isSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }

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

// Names lose the blanks the classic calls drop (ASCII white space only).
QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; };
    while (b < e && blank(s.at(b))) ++b;
    while (e > b && blank(s.at(e - 1))) --e;
    return s.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A name as the lookups compare it: two names are the same name when their folded forms are equal.
QString folded(const QString& name) { return name.toCaseFolded(); }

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

// One section: its header line and the lines up to the next header. A section is split into lines only
// when it is read or changed; until then it stays the bytes it is written back as, every line ended by
// CR LF. A run is no section but bytes of the file that no lookup has taken apart yet (the lines before
// the first header, whole sections): a lookup finds a section inside it by a scan of its header lines
// and takes that section out, so that a file of millions of sections costs little more than its size.
struct Section {
    bool header = false;
    bool run = false;
    QString name;
    QByteArray text;
    bool parsed = false;
    std::vector<IniLine> lines;
    // The first line of each key (by folded name), made at the first lookup and kept while lines are
    // only added at the end; a removed line drops it.
    std::unordered_map<QString, size_t> keyLines;
    bool indexed = false;

    void parse() {
        if (parsed) return;
        qsizetype start = 0;
        while (start < text.size()) {
            const qsizetype end = text.indexOf("\r\n", start);
            lines.push_back(classify(text.mid(start, end - start)));
            start = end + 2;
        }
        text.clear();
        parsed = true;
    }
    bool empty() const { return parsed ? lines.empty() : text.isEmpty(); }
    bool lastLineBlank() const {
        if (parsed) return lines.back().raw.trimmed().isEmpty();
        if (text.size() <= 2) return true;
        const qsizetype from = text.lastIndexOf('\n', text.size() - 3) + 1;
        for (qsizetype i = from; i < text.size() - 2; ++i)
            if (!isSpace(text[i])) return false;
        return true;
    }
    void appendTo(QByteArray& out) const {
        if (!parsed) {
            out += text;
            return;
        }
        for (const IniLine& line : lines) out += line.raw + "\r\n";
    }
    qsizetype size() const {
        if (!parsed) return text.size();
        qsizetype n = 0;
        for (const IniLine& line : lines) n += line.raw.size() + 2;
        return n;
    }
};

// The file's bytes with every line ended by CR LF: a line ends at LF with one CR before it, and a last
// line without LF gets its end too. Bytes whose lines all end so stay as they are.
QByteArray withCrLf(const QByteArray& all) {
    bool asWritten = all.isEmpty() || all.endsWith("\r\n");
    for (qsizetype at = all.indexOf('\n'); asWritten && at >= 0; at = all.indexOf('\n', at + 1))
        if (at == 0 || all[at - 1] != '\r') asWritten = false;
    if (asWritten) return all;
    QByteArray out;
    out.reserve(all.size() + all.size() / 8 + 2);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf('\n', start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0) end = all.size();
        if (end > start && all[end - 1] == '\r') --end;
        out.append(all.constData() + start, end - start);
        out += "\r\n";
        start = next;
    }
    return out;
}

// The file as sections: one run of all its lines, each written back ended by CR LF.
std::vector<Section> splitSections(const QByteArray& all) {
    std::vector<Section> sections(1);
    sections[0].run = true;
    sections[0].text = withCrLf(all);
    return sections;
}

// A line of the file from its first byte up to its LF (or the end), without its surrounding blanks;
// next becomes the offset of the line after it.
QByteArrayView trimmedLine(const QByteArray& all, qsizetype from, qsizetype& next) {
    const char* data = all.constData();
    const void* lf = std::memchr(data + from, '\n', static_cast<size_t>(all.size() - from));
    const qsizetype end = lf ? static_cast<const char*>(lf) - data : all.size();
    next = end + 1;
    return QByteArrayView(data + from, end - from).trimmed();
}

// The name of a header line (trimmed, starting with '['), as splitSections takes it.
QByteArrayView headerName(QByteArrayView t) {
    const qsizetype close = t.indexOf(']');
    return (close < 0 ? t.sliced(1) : t.sliced(1, close - 1)).trimmed();
}

// The name of a key line (trimmed) and its value, as classify takes them; false for a line that is no key.
bool splitKeyLine(QByteArrayView t, QByteArrayView& name, QByteArrayView& value) {
    if (t.isEmpty() || t.front() == ';' || t.front() == '[') return false;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) return false;
    name = t.first(eq).trimmed();
    value = t.sliced(eq + 1).trimmed();
    return true;
}

// Bytes that decode to themselves: ASCII without NUL, whose folded form is its lower case.
bool plainAscii(QByteArrayView b) {
    for (const char ch : b)
        if (ch <= 0) return false;
    return true;
}
char lowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// A name looked for in the file's bytes, in its folded form.
struct WantedName {
    explicit WantedName(const QString& name) : folded(platform::folded(name)) {}
    QString folded;
};

// FNV-1a over the UTF-16 units of a folded name; plain ASCII bytes hash as their lower case.
quint32 nameHash(QStringView folded) {
    quint32 h = 2166136261u;
    for (const QChar ch : folded) h = (h ^ ch.unicode()) * 16777619u;
    return h;
}
quint32 nameHash(QByteArrayView bytes) {
    if (!plainAscii(bytes)) return nameHash(folded(decodeGbk(bytes.data(), bytes.size())));
    quint32 h = 2166136261u;
    for (const char ch : bytes) h = (h ^ static_cast<unsigned char>(lowerAscii(ch))) * 16777619u;
    return h;
}

// Sorts index entries by their hash (the upper 32 bits), keeping entries of one hash in their order:
// three stable passes of 11, 11 and 10 bits, linear in the entries where a comparison sort of millions
// of them would hold the window up.
void sortByHash(std::vector<quint64>& entries) {
    std::vector<quint64> other(entries.size());
    for (const int shift : {32, 43, 54}) {
        std::vector<size_t> start((1u << 11) + 1);
        for (const quint64 e : entries) ++start[((e >> shift) & 0x7ff) + 1];
        for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (const quint64 e : entries) other[start[(e >> shift) & 0x7ff]++] = e;
        entries.swap(other);
    }
}

// Whether the bytes of a name in the file fold to the wanted name.
bool foldsTo(QByteArrayView bytes, const WantedName& wanted) {
    // Plain ASCII bytes are their own folded form but for the case of their letters.
    if (plainAscii(bytes)) {
        if (bytes.size() != wanted.folded.size()) return false;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (lowerAscii(bytes[i]) != wanted.folded.at(i).unicode()) return false;
        return true;
    }
    return folded(decodeGbk(bytes.data(), bytes.size())) == wanted.folded;
}

// Where the first section of the name lies in text: the start of its header line, of the line after it,
// and its end (the next header line, or the end of the text); header is -1 when there is none.
struct SectionSpan {
    qsizetype header = -1, body = -1, end = -1;
};
SectionSpan findSection(const QByteArray& text, const WantedName& wanted) {
    SectionSpan span;
    for (qsizetype at = 0, next = 0; at < text.size(); at = next) {
        const QByteArrayView t = trimmedLine(text, at, next);
        if (!t.startsWith('[')) continue;
        if (span.header >= 0) {
            span.end = at;
            return span;
        }
        if (foldsTo(headerName(t), wanted)) {
            span.header = at;
            span.body = std::min(next, text.size());
        }
    }
    if (span.header >= 0) span.end = text.size();
    return span;
}

}  // namespace

struct IniDocument::Lines {
    std::vector<Section> sections;
    QString lastName;  // the section the last lookup found, and where
    long lastIndex = -1;

    // The first section of that name, or -1.
    long find(const QString& name) {
        if (lastIndex >= 0 && name == lastName) return lastIndex;
        std::optional<WantedName> wanted;
        for (size_t i = 0; i < sections.size(); ++i) {
            if (sections[i].run) {
                if (!wanted) wanted.emplace(name);
                const SectionSpan span = findSection(sections[i].text, *wanted);
                if (span.header < 0) continue;
                i = takeOut(i, span);
            } else if (!sections[i].header || !sameName(sections[i].name, name)) {
                continue;
            }
            lastName = name;
            lastIndex = static_cast<long>(i);
            return lastIndex;
        }
        return -1;
    }
    // Takes the section at span out of the run at i; the run's bytes before and after it stay runs. The
    // section's index.
    size_t takeOut(size_t i, const SectionSpan& span) {
        const QByteArray run = std::move(sections[i].text);
        const auto piece = [](QByteArray text) {
            Section s;
            s.run = true;
            s.text = std::move(text);
            return s;
        };
        std::vector<Section> pieces;
        if (span.header > 0) pieces.push_back(piece(run.left(span.header)));
        Section found;
        found.header = true;
        qsizetype next = 0;
        const QByteArrayView name = headerName(trimmedLine(run, span.header, next));
        found.name = decodeGbk(name.data(), name.size());
        found.text = run.mid(span.header, span.end - span.header);
        pieces.push_back(std::move(found));
        if (span.end < run.size()) pieces.push_back(piece(run.mid(span.end)));
        sections.erase(sections.begin() + static_cast<long>(i));
        sections.insert(sections.begin() + static_cast<long>(i), std::make_move_iterator(pieces.begin()),
                        std::make_move_iterator(pieces.end()));
        lastIndex = -1;
        return i + (span.header > 0 ? 1 : 0);
    }
    // The line of key in the section (after its header), or -1.
    long findKey(Section& s, const QString& key) {
        s.parse();
        if (!s.indexed) {
            s.keyLines.clear();
            for (size_t i = 1; i < s.lines.size(); ++i)
                if (s.lines[i].kind == IniLine::kKey) s.keyLines.emplace(folded(s.lines[i].name), i);
            s.indexed = true;
        }
        const auto it = s.keyLines.find(folded(key));
        return it == s.keyLines.end() ? -1 : static_cast<long>(it->second);
    }
};

// The file as read, for reading only: its bytes stay as they are, a section is found by a scan that
// looks at header lines alone, and each section looked up gets an index of its keys of eight bytes a
// key, so that a damaged file of millions of tiny lines costs little more memory than its size.
struct IniDocument::Scan {
    static_assert(kLargestIniFileBytes < (qint64(1) << 32), "a line's offset fits in the low half of an index entry");
    QByteArray all;
    struct Found {
        QString name;          // as looked up
        qsizetype begin = -1;  // the lines after its header, up to the next header; -1: no such section
        qsizetype end = -1;
        std::vector<quint64> keys;  // each key line: its name's hash above its offset, in that order
    };
    std::vector<Found> found;

    const Found& section(const QString& name) {
        for (const Found& f : found)
            if (f.name == name) return f;
        Found f;
        f.name = name;
        const SectionSpan span = findSection(all, WantedName(name));
        if (span.header >= 0) {
            f.begin = span.body;
            f.end = span.end;
            for (qsizetype at = f.begin, next = 0; at < f.end; at = next) {
                QByteArrayView key, value;
                if (splitKeyLine(trimmedLine(all, at, next), key, value))
                    f.keys.push_back(quint64(nameHash(key)) << 32 | quint64(at));
            }
            sortByHash(f.keys);
        }
        found.push_back(std::move(f));
        return found.back();
    }

    // The value of the first key of that name in the section.
    std::optional<QByteArrayView> value(const Found& s, const QString& key) const {
        const WantedName wanted(key);
        const quint64 hash = quint64(nameHash(QStringView(wanted.folded))) << 32;
        for (auto it = std::lower_bound(s.keys.begin(), s.keys.end(), hash); it != s.keys.end() && (*it >> 32) == hash >> 32;
             ++it) {
            qsizetype next = 0;
            QByteArrayView name, v;
            if (splitKeyLine(trimmedLine(all, static_cast<qsizetype>(*it & 0xffffffffu), next), name, v) &&
                foldsTo(name, wanted))
                return v;
        }
        return std::nullopt;
    }
};

IniDocument::IniDocument(const QString& file, Purpose purpose) : file_(file) {
    // For writing, a link planted at the file's name is neither read nor followed: the file is made anew.
    // What is not a regular file within the bound reads as a missing file.
    const bool read = !file.isEmpty() && (purpose == Purpose::Reading || !QFileInfo(file).isSymLink());
    std::optional<QByteArray> bytes = read ? readRegularFile(file, kLargestIniFileBytes) : std::nullopt;
    read_ = bytes.has_value();
    if (purpose == Purpose::Reading) {
        scan_ = std::make_unique<Scan>();
        scan_->all = std::move(bytes).value_or(QByteArray());
    } else {
        lines_ = std::make_unique<Lines>();
        lines_->sections = splitSections(bytes.value_or(QByteArray()));
    }
}

IniDocument::~IniDocument() = default;

QString IniDocument::read(const QString& section, const QString& key, const QString& defaultValue,
                          int bufferSize) {
    std::optional<QByteArrayView> found;
    if (scan_) {
        found = scan_->value(scan_->section(trimBlanks(section)), trimBlanks(key));
    } else if (const long at = lines_->find(trimBlanks(section)); at >= 0) {
        Section& s = lines_->sections[static_cast<size_t>(at)];
        const long line = lines_->findKey(s, trimBlanks(key));
        if (line >= 0) found = QByteArrayView(s.lines[static_cast<size_t>(line)].value);
    }
    if (found) {
        QByteArrayView v = *found;
        // A value in matching quotes comes back without them.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.sliced(1, v.size() - 2);
        return cutToBuffer(v.toByteArray(), bufferSize);
    }
    // The default loses its trailing blanks.
    QByteArray d = encodeGbk(defaultValue);
    while (!d.isEmpty() && (d.back() == ' ' || d.back() == '\t')) d.chop(1);
    return cutToBuffer(d, bufferSize);
}

bool IniDocument::write(const QString& section, const std::optional<QString>& key,
                        const std::optional<QString>& value) {
    if (file_.isEmpty() || holdsLineBreakOrNul(section) || (key && holdsLineBreakOrNul(*key)) ||
        (value && holdsLineBreakOrNul(*value)))
        return false;
    if (!lines_) {
        // A document read for reading is taken apart once it is written to.
        lines_ = std::make_unique<Lines>();
        lines_->sections = splitSections(scan_->all);
        scan_.reset();
    }
    Lines& d = *lines_;
    std::vector<Section>& sections = d.sections;
    const QString name = trimBlanks(section);
    const long at = d.find(name);
    if (!key) {
        if (at < 0) return true;
        sections.erase(sections.begin() + at);
        d.lastIndex = -1;
    } else {
        const QString k = trimBlanks(*key);
        const long line = at >= 0 ? d.findKey(sections[static_cast<size_t>(at)], k) : -1;
        if (!value) {
            if (line < 0) return true;
            Section& from = sections[static_cast<size_t>(at)];
            from.lines.erase(from.lines.begin() + line);
            from.indexed = false;
        } else if (line >= 0) {
            // The key keeps its spelling in the file; only its value changes.
            IniLine& l = sections[static_cast<size_t>(at)].lines[static_cast<size_t>(line)];
            const QByteArray t = l.raw.trimmed();
            l = classify(t.left(t.indexOf('=')).trimmed() + '=' + valueBytes(*value));
        } else {
            IniLine entry = classify(encodeGbk(k) + '=' + valueBytes(*value));
            if (at >= 0) {
                // A new key goes after the section's last line that is not blank.
                // Only blank lines follow it, so no key's line moves.
                Section& into = sections[static_cast<size_t>(at)];
                std::vector<IniLine>& lines = into.lines;
                size_t insertAt = lines.size();
                while (insertAt > 1 && lines[insertAt - 1].raw.trimmed().isEmpty()) --insertAt;
                if (entry.kind == IniLine::kKey) into.keyLines.emplace(folded(entry.name), insertAt);
                lines.insert(lines.begin() + static_cast<long>(insertAt), std::move(entry));
            } else {
                // A new section goes at the end, after a blank line (a document whose every section
                // was deleted holds none).
                if (!sections.empty()) {
                    Section& last = sections.back();
                    if (!last.empty() && !last.lastLineBlank()) {
                        if (last.parsed) {
                            last.lines.push_back(IniLine{});
                        } else {
                            last.text += "\r\n";
                        }
                    }
                }
                Section s;
                s.header = true;
                s.name = name;
                s.parsed = true;
                s.lines.push_back(classify('[' + encodeGbk(name) + ']'));
                s.lines.push_back(std::move(entry));
                sections.push_back(std::move(s));
                // The next lookup of the name finds it at once, without scanning the runs before it.
                d.lastName = name;
                d.lastIndex = static_cast<long>(sections.size() - 1);
            }
        }
    }
    changed_ = true;
    return true;
}

bool IniDocument::save() {
    if (!changed_) return true;
    qsizetype size = 0;
    for (const Section& s : lines_->sections) size += s.size();
    QByteArray out;
    out.reserve(size);
    for (const Section& s : lines_->sections) s.appendTo(out);
    if (!writeFileNoFollow(file_, out)) return false;
    changed_ = false;
    return true;
}

QString getProfileString(const QString& section, const QString& key, const QString& defaultValue,
                         int bufferSize, const QString& file) {
    return IniDocument(file, IniDocument::Purpose::Reading).read(section, key, defaultValue, bufferSize);
}

bool writeProfileString(const QString& section, const std::optional<QString>& key,
                        const std::optional<QString>& value, const QString& file) {
    if (file.isEmpty()) return false;
    IniDocument doc(file);
    return doc.write(section, key, value) && doc.save();
}

}  // namespace platform
