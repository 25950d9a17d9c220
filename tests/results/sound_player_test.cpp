// The sound player: the paths, the one buffer, the volume rule, the voice-file rule and a missing device.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>

#include "platform/sound_device.h"
#include "results/sound_player.h"
#include "support/test_client.h"

using testing_support::TestClient;

namespace {

// A tenth of a second of a quiet tone as a 16-bit mono WAV file.
void WriteWav(const QString& path) {
    // 800 samples of two bytes each make 1600 data bytes, so the whole file is 1644 bytes with its
    // 44-byte header.
    const int rate = 8000, samples = 800;
    QByteArray data;
    QDataStream pcm(&data, QIODevice::WriteOnly);
    pcm.setByteOrder(QDataStream::LittleEndian);
    // Eight samples up and eight down repeat every 16 samples, a 500 Hz square wave at this rate.
    for (int i = 0; i < samples; ++i) pcm << static_cast<qint16>((i % 16 < 8) ? 1000 : -1000);
    QFile f(path);
    // A fatal assertion returns only from this helper, which must therefore be void. The caller
    // carries on, but the test is marked as failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 8 + 16 for the format chunk and
    // 8 for the data chunk's header make the 36.
    out << static_cast<quint32>(36 + data.size());
    out.writeRawData("WAVEfmt ", 8);
    // In order: chunk length, PCM format, one channel, sample rate, bytes per second, bytes per
    // sample frame and bits per sample. The explicit widths matter, because the stream writes each
    // value at the size of its type.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << static_cast<quint32>(data.size());
    out.writeRawData(data.constData(), static_cast<int>(data.size()));
}

// A program folder beside a common folder holding the six sounds and one voice clip.
class SoundPlayer : public ::testing::Test {
protected:
    // Only the files and the program folder are set up here. Each test has to call BuildSoundPaths
    // or StartUpSound itself before it uses a path from c.results.
    SoundPlayer() {
        QDir root(t.folder.path());
        root.mkpath("prog");
        root.mkpath("common/music");
        root.mkpath("common/pnqx");
        for (const char* name : {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"})
            WriteWav(root.filePath(QStringLiteral("common/music/%1.wav").arg(name)));
        WriteWav(root.filePath("common/pnqx/v27201302.wav"));
        t.os.programFolder = root.filePath("prog");
    }
    // Declared first because c and dev refer into it and members are initialised in declaration
    // order.
    TestClient t;
    yx::Client& c = t.c();
    platform::RecordingSoundDevice& dev = t.sound;
};

TEST_F(SoundPlayer, PathsLieInTheCommonFolderBesideTheProgram) {
    yx::BuildSoundPaths(c);
    const QString music = t.os.programFolder + "/../common/music/";
    // In slot order: sound k is names[k - 1], so slot 2 is dapai.wav. Slots 0 and 7 stay empty.
    const char* names[] = {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(c.results.SoundFile[k], music + names[k - 1] + ".wav") << k;
    EXPECT_TRUE(c.results.SoundFile[0].isEmpty());
    EXPECT_TRUE(c.results.SoundFile[7].isEmpty());
    EXPECT_EQ(c.results.VoiceDir, t.os.programFolder + "/../common/pnqx/");
    EXPECT_TRUE(QFile::exists(c.results.SoundFile[6]));
}

TEST_F(SoundPlayer, MusicLoopsUntilTheFirstEffectTakesTheOneBuffer) {
    // Both switches are cleared first, so the check below proves that StartUpSound turns them on.
    c.flags.SoundOn = false;
    c.results.MusicOn = false;
    yx::StartUpSound(c);
    EXPECT_TRUE(c.flags.SoundOn && c.results.MusicOn && c.results.SystemSoundOn);
    EXPECT_EQ(dev.log, QStringList{"play majiang.wav loop"});
    EXPECT_TRUE(dev.playing());
    EXPECT_EQ(dev.volume(), 0);  // 3000 is full volume

    yx::PlaySoundFile(c, c.results.SoundFile[2], 0);
    // The running music is stopped before the effect is loaded, since both share the buffer.
    EXPECT_EQ(dev.log, (QStringList{"play majiang.wav loop", "stop", "play dapai.wav once"}));
    EXPECT_TRUE(dev.buffer().endsWith("dapai.wav"));
    EXPECT_FALSE(dev.looping());
    // A voice stops the effect the same way.
    c.conn.Players[1].VoiceSet = "27";
    c.conn.Players[1].VoiceId = "20";
    c.conn.Players[1].Gender = 1;
    c.conn.Players[1].VoiceSex = 3;
    // The name is "v", then set 27, id 20, gender 1, voice sex 3 and the code 02, which gives
    // v27201302.wav, the one clip the fixture writes.
    yx::PlaySoundFile(c, yx::VoiceFile(c, 1, "02"), 0);
    EXPECT_EQ(dev.log.last(), "play v27201302.wav once");
    // Three plays with a stop between each pair: play, stop, play, stop, play.
    EXPECT_EQ(dev.log.size(), 5);
}

TEST_F(SoundPlayer, AMissingFileLeavesNoBufferAndLaterCallsDoNothing) {
    yx::StartUpSound(c);
    // The fixture writes no v0001.wav, so this load fails while the music still holds the buffer,
    // and the music's buffer goes too.
    yx::PlaySoundFile(c, c.results.VoiceDir + "v0001.wav", 0);
    EXPECT_FALSE(dev.hasBuffer());
    EXPECT_FALSE(c.results.DSBuffer);
    EXPECT_TRUE(c.flags.SoundOn);  // a missing file switches nothing off
    // Counted after the failed load, so that any entry from the two calls below would show.
    const int logged = static_cast<int>(dev.log.size());
    yx::StopSound(c);
    yx::SetSoundVolume(c, 1500);
    EXPECT_EQ(dev.log.size(), logged);
    EXPECT_EQ(dev.volume(), 0);
}

TEST_F(SoundPlayer, VolumeOnlyFromZeroTo3000) {
    yx::StartUpSound(c);
    // A value in range sets the device to value - 3000, so 1234 gives -1766. The rows after it are
    // out of range and must leave that -1766 alone, so the row order matters.
    const long cases[][2] = {{3000, 0}, {0, -3000}, {1234, -1766}, {-1, -1766}, {3001, -1766}, {-100000, -1766}};
    for (const auto& k : cases) {
        yx::SetSoundVolume(c, k[0]);
        EXPECT_EQ(dev.volume(), k[1]) << k[0];
    }
}

TEST_F(SoundPlayer, StopRewindsTheBufferButKeepsIt) {
    yx::StartUpSound(c);
    yx::StopSound(c);
    EXPECT_FALSE(dev.playing());
    EXPECT_TRUE(dev.hasBuffer());
    EXPECT_EQ(dev.log.last(), "stop");
}

TEST_F(SoundPlayer, VoiceFileRule) {
    yx::BuildSoundPaths(c);
    struct Case {
        const char* set;
        const char* id;
        int gender, voiceSex;
        const char* code;
        const char* file;
    } cases[] = {
        {"27", "20", 1, 3, "02", "v27201302.wav"},  // a man with voice 20 announcing a pong
        {"27", "10", 0, 2, "09", "v27100209.wav"},  // a woman with voice 10 winning
        {"27", "40", 7, 3, "a3", "v274073a3.wav"},
        {"", "", 0, 0, "01", "v0001.wav"},          // a seat without a record: no such file
    };
    for (const Case& k : cases) {
        yx::PlayerInfo& p = c.conn.Players[2];
        p.VoiceSet = k.set;
        p.VoiceId = k.id;
        p.Gender = static_cast<std::uint8_t>(k.gender);
        p.VoiceSex = static_cast<std::uint8_t>(k.voiceSex);
        EXPECT_EQ(yx::VoiceFile(c, 2, k.code), c.results.VoiceDir + k.file) << k.file;
    }
    // Seats run from 0 to 3, so seat 4 must throw instead of yielding a file name.
    EXPECT_THROW(yx::VoiceFile(c, 4, "01"), platform::RuntimeError);

    // The first hex digits 4 and 8 trade places, so 0x41 becomes 81 and 0x89 becomes 49. The tiles
    // starting with 1 or 2 keep their digits.
    const std::pair<int, const char*> tiles[] = {{0x41, "81"}, {0x89, "49"}, {0x15, "15"}, {0x11, "11"}, {0x27, "27"}};
    for (const auto& [tile, code] : tiles) EXPECT_EQ(yx::TileVoiceCode(tile), code) << tile;
}

TEST_F(SoundPlayer, WithoutAnAudioDeviceTheClientRunsSilently) {
    platform::RecordingSoundDevice none(false);
    t.os.sound = &none;
    yx::StartUpSound(c);
    EXPECT_FALSE(c.flags.SoundOn);
    EXPECT_FALSE(c.results.DSound);
    // Only the function-sound switch goes off. The music switch keeps its start-up value although
    // nothing can play.
    EXPECT_TRUE(c.results.MusicOn);
    yx::PlaySoundFile(c, c.results.SoundFile[2], 0);
    yx::StopSound(c);
    yx::SetSoundVolume(c, 3000);
    EXPECT_TRUE(none.log.isEmpty());
    EXPECT_FALSE(c.results.DSBuffer);

    // No device object at all must end the same way as one that fails to open.
    t.os.sound = nullptr;
    yx::StartUpSound(c);
    EXPECT_FALSE(c.flags.SoundOn);
}

// The real device: where the machine has no audio output the switch goes off; where it has one, the
// music loops and an effect replaces it in the one buffer.
TEST_F(SoundPlayer, OnTheRealDevice) {
    // The local pointer owns the device and t.os.sound only borrows it, so it must stay alive for
    // all the calls below.
    const auto real = platform::makeQtSoundDevice();
    t.os.sound = real.get();
    yx::StartUpSound(c);
    if (!real->usable()) {
        EXPECT_FALSE(c.flags.SoundOn);
        return;
    }
    EXPECT_TRUE(c.flags.SoundOn);
    EXPECT_TRUE(real->hasBuffer());
    EXPECT_TRUE(real->playing());
    yx::PlaySoundFile(c, c.results.SoundFile[6], 0);
    EXPECT_TRUE(real->hasBuffer());
    yx::StopSound(c);
    EXPECT_FALSE(real->playing());
}

}  // namespace
