// Fuzz target: the ini reader on files of any content: the hand record file loaded into the result
// board, chat.ini's quick phrases, and reads, writes and deletions of keys and sections, whose result
// must read back as written.
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "connection/seat_list.h"
#include "fuzz_client.h"
#include "platform/ini_file.h"
#include "results/hand_record.h"
#include "results/quick_phrases.h"

namespace {

using Client = fuzzing::FuzzClient<>;

Client& Board() {
    static Client* h = nullptr;
    return fuzzing::KeptClient(h, QStringLiteral("fz$pw$127.0.0.1$5000$fuzz$3$$1080$$$0$$$"));
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::StartApplication(argc, argv);
    return 0;
}

// The first byte chooses the hand to load and the key to write; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    Client& h = Board();
    yx::Client& c = h.c();
    const QByteArray file = fuzzing::Bytes(data + 1, size - 1);
    const QString record = yx::HandRecordPath(c);
    Put(record, file);
    Put(yx::QuickPhrasePath(c), file);
    yx::RunGuarded(c, [&] {
        yx::LoadResultRecord(c, 1 + data[0] % 4);
        yx::huifu(c);  // made (and loaded) on first use
        yx::huifu_Form_Load(c);
    });

    // Writes on top of whatever the file holds read back as written.
    const QString section = QStringLiteral("juNum:%1").arg(data[0] % 4);
    const QString key = QStringLiteral("count( %1 )").arg(data[0] % 8);
    const QString value = QString::fromLatin1(file.left(8).toHex());
    {
        platform::IniDocument doc(record);
        doc.write(section, key, value);
        doc.write(QStringLiteral("Phrase1"), std::nullopt, std::nullopt);
        doc.write(QStringLiteral("Phrase2"), QStringLiteral("count"), std::nullopt);
        if (!doc.save()) return 0;
    }
    if (platform::getProfileString(section, key, QStringLiteral("none"), 1024, record) != value) std::abort();
    return 0;
}
