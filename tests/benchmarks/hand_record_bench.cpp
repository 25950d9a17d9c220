// Saving a hand's record: the time on the UI thread to write the result board of hand 1 into a fresh
// record file and of hand 800 into a file that already holds 799 hands (about 1.3 MB), once with the
// hand's keys written in one go and once key by key as separate profile-string writes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include "client/client.h"
#include "connection/seat_list.h"
#include "results/class_ini_file.h"
#include "results/hand_record.h"
#include "results/result_window.h"
#include "support/test_client.h"

namespace {

struct Board {
    Board() : client(table.client) {
        // A board as a won hand fills it: four seat columns of patterns and four final-score lines.
        yx::ScoreForm& score = yx::Score(*client);
        for (int i = 0; i < 4; ++i) {
            score.State[i].clear();
            for (const char* line : {"玩家名字一二", " 杠开   ×2", " 清一色 ×4", " 自摸   ×2", " 七对   ×4",
                                     " 边张   ×1", " 卡张   ×1", " 单吊   ×1", " 飘     ×2", "合计  ×128"})
                score.State[i].addItem(QString::fromUtf8(line));
        }
        for (int i = 4; i < 8; ++i) {
            score.State[i].clear();
            for (const char* line : {"最终分：  -1280金币", "税：10金币", "余额：123456金币", "    ", "第几局",
                                     "赢家：某某某", "胡牌：红中", "番数：128"})
                score.State[i].addItem(QString::fromUtf8(line));
        }
    }
    QString path() const { return yx::HandRecordPath(*client); }
    // A record file holding hands 1 .. n, made once and put back before every timed save.
    void fillHands(int n) {
        if (n != filled) {
            QFile::remove(path());
            for (int h = 1; h <= n; ++h) yx::SaveResultRecord(*client, h);
            QFile f(path());
            contents = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            filled = n;
        }
        QFile::remove(path());
        if (n == 0) return;
        QFile f(path());
        if (f.open(QIODevice::WriteOnly)) f.write(contents);
    }
    int filled = -1;
    QByteArray contents;
    // The same keys, each one its own read and write of the file.
    void saveKeyByKey(int n) {
        yx::classIniFile ini;
        ini.INIFileName(yx::HandRecordPath(*client));
        const QString section = yx::RecordSection(n);
        yx::ScoreForm& score = yx::Score(*client);
        for (int i = 0; i < 8; ++i) {
            const QString count = QStringLiteral("count( %1 )").arg(i);
            ini.WriteIniKey(section, count, QString::number(score.State[i].count()));
            for (int j = 0; j < score.State[i].count(); ++j)
                ini.WriteIniKey(section, count + QStringLiteral("( %1 )").arg(j), score.State[i].item(j));
        }
    }
    testing_support::TestClient table;
    std::unique_ptr<yx::Client>& client;
};

// The record of hand N written into a file holding hands 1 .. N-1, by the given way of saving.
template <void (*save)(Board&, int)>
void Save(benchmark::State& state) {
    const int hand = static_cast<int>(state.range(0));
    Board b;
    for (auto _ : state) {
        state.PauseTiming();
        b.fillHands(hand - 1);
        state.ResumeTiming();
        save(b, hand);
    }
    state.counters["file_bytes_before"] = static_cast<double>(b.contents.size());
}

void inOneGo(Board& b, int hand) { yx::SaveResultRecord(*b.client, hand); }
void keyByKey(Board& b, int hand) { b.saveKeyByKey(hand); }

BENCHMARK(Save<inOneGo>)->Name("SaveHand")->Arg(1)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(10);
// Every key its own profile-string write, as the record was once written.
BENCHMARK(Save<keyByKey>)->Name("SaveHandKeyByKey")->Arg(1)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
