// The hand record file "info.wl": each finished hand's result board, saved and loaded by hand number.
#include "results/hand_record.h"

#include <QStringList>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "client/client.h"
#include "platform/ini_file.h"
#include "platform/plain_files.h"
#include "platform/user_folders.h"
#include "results/class_ini_file.h"
#include "results/history_window.h"
#include "results/result_window.h"

namespace yx {

namespace {

// More entries than any board holds: a count beyond it is no count the client wrote.
constexpr double kMostEntries = 10000;

QString CountKey(int i) { return QStringLiteral("count( %1 )").arg(i); }
QString EntryKey(int i, int j) { return CountKey(i) + QStringLiteral("( %1 )").arg(j); }

const QString kRecordName = QStringLiteral("/info.wl");

classIniFile RecordFile(const Client& c) {
    classIniFile ini;
    ini.INIFileName(HandRecordPath(c));
    return ini;
}

// The count as the record holds it, or -1 when it holds none that can be used.
int ParseCount(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0 || v > kMostEntries) return -1;
    return static_cast<int>(std::floor(v));
}

// The record moves to the user's own folder, with what this table recorded so far in the program
// folder; false (and the record stays where it was) when there is no such folder to be had or the
// hands so far cannot be put there.
bool MoveRecordToUserFolder(Client& c) {
    ResultsState& r = c.results;
    if (r.RecordInUserFolder || c.os.userFolder.isEmpty() || !platform::makeUserStateFolder(c.os.userFolder))
        return false;
    const QString from = HandRecordPath(c);
    r.RecordInUserFolder = true;
    const QString to = HandRecordPath(c);
    const std::optional<QByteArray> before =
        r.RecordWritten ? platform::readRegularFile(from, platform::kLargestIniFileBytes) : std::nullopt;
    if (!(before ? platform::writeFileNoFollow(to, *before) : platform::deleteFile(to))) {
        r.RecordInUserFolder = false;  // what the program folder holds stays the record
        return false;
    }
    platform::deleteFile(from);
    return true;
}

}  // namespace

QString HandRecordPath(const Client& c) {
    return (c.results.RecordInUserFolder ? c.os.userFolder : c.os.programFolder) + kRecordName;
}

void DeleteHandRecord(Client& c) {
    ResultsState& r = c.results;
    platform::deleteFile(c.os.programFolder + kRecordName);
    if (!c.os.userFolder.isEmpty()) platform::deleteFile(c.os.userFolder + kRecordName);
    r.RecordInUserFolder = false;
    r.RecordWritten = false;
}

QString RecordSection(int n) { return QStringLiteral("juNum:") + QString::number(n); }

void SaveResultRecord(Client& c, int n) {
    const QString section = RecordSection(n);
    const classIniFile ini = RecordFile(c);
    ScoreForm& board = Score(c);
    // Every key of the hand in one writing of the file.
    std::vector<std::pair<QString, QString>> keys;
    for (int i = 0; i < 8; ++i) {
        platform::ListBox& list = board.State[i];
        const int count = list.count();
        keys.emplace_back(CountKey(i), QString::number(count));
        for (int j = 0; j < count; ++j) keys.emplace_back(EntryKey(i, j), list.item(j));
    }
    ResultsState& r = c.results;
    bool written = ini.WriteIniKeys(section, keys);
    if (!written && MoveRecordToUserFolder(c)) written = RecordFile(c).WriteIniKeys(section, keys);
    const int why = errno;
    if (written) {
        r.RecordWritten = true;
    } else if (!r.RecordFailureSaid) {
        r.RecordFailureSaid = true;
        c.os.sayOnStderr(QStringLiteral("the hand record cannot be written (%1): hands are not recorded while it "
                                        "cannot be written (said once)")
                             .arg(QString::fromLocal8Bit(std::strerror(why))));
    }
}

void LoadResultRecord(Client& c, int n) {
    if (n == 0) return;
    const QString section = RecordSection(n);
    const classIniFile ini = RecordFile(c);
    ScoreForm& board = Score(c);
    for (int i = 0; i < 8; ++i) {
        const QString stored = ini.GetIniKey(section, CountKey(i));
        // No record of the hand at all: no other hand's lines stay on its board.
        if (stored.isEmpty() && i == 0) {
            for (int k = 0; k < 8; ++k) board.State[k].clear();
            return;
        }
        if (stored.isEmpty()) return;
        const int count = ParseCount(stored);
        if (count < 0) return;
        // The list gets exactly count entries, each the stored text or " " for an empty one.
        QStringList lines;
        for (int j = 0; j < count; ++j) {
            const QString v = ini.GetIniKey(section, EntryKey(i, j));
            lines << (v.isEmpty() ? QStringLiteral(" ") : v);
        }
        platform::ListBox& list = board.State[i];
        list.clear();
        for (const QString& line : lines) list.addItem(line);
    }
}

int LastRecordedHand(Client& c) { return Hero(c).Num->count(); }

}  // namespace yx
