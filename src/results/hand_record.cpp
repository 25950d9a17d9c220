// The hand record file "info.wl": each finished hand's result board, saved and loaded by hand number.
#include "results/hand_record.h"

#include <QStringList>
#include <cmath>

#include "client/client.h"
#include "connection/seat_list.h"
#include "results/class_ini_file.h"
#include "results/history_window.h"
#include "results/result_window.h"

namespace yx {

namespace {

// More entries than any board holds: a count beyond it is no count the client wrote.
constexpr double kMostEntries = 10000;

QString CountKey(int i) { return QStringLiteral("count( %1 )").arg(i); }
QString EntryKey(int i, int j) { return CountKey(i) + QStringLiteral("( %1 )").arg(j); }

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

}  // namespace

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
    ini.WriteIniKeys(section, keys);
}

void LoadResultRecord(Client& c, int n) {
    if (n == 0) return;
    const QString section = RecordSection(n);
    const classIniFile ini = RecordFile(c);
    ScoreForm& board = Score(c);
    for (int i = 0; i < 8; ++i) {
        const QString stored = ini.GetIniKey(section, CountKey(i));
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
