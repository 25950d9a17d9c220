// Tests of the sound path: WAV files, the volume scale, the recording double, and the Qt device with no
// audio server and with a private PulseAudio null sink that plays for real.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "platform/recording_sound_device.h"
#include "platform/sound_device.h"
#include "platform/wav_file.h"
#include "support/private_audio_server.h"
#include "wait_until.h"

namespace platform {
namespace {

using yxtest::waitUntil;

// Writes the low byte first, so le(0xFFFE, 2) gives FE FF. Bits above the requested size are
// dropped, and the shifts never reach 32 because size is at most 4 here.
QByteArray le(std::uint32_t v, int size) {
    QByteArray out;
    for (int i = 0; i < size; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// Exactly four characters of id are copied, so a shorter literal would be read past its end; "fmt
// " needs its trailing space. The size field counts the body without the pad byte: a body of "abc"
// gives a chunk of 12 bytes that says 3.
QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray c = QByteArray(id, 4) + le(static_cast<std::uint32_t>(body.size()), 4) + body;
    if (body.size() % 2) c.append('\0');
    return c;
}

// The 16 bytes that every format chunk begins with. The block is the size of one frame: 2 channels
// of 16 bits make 4 bytes, and at 8000 Hz the byte rate field becomes 32000. With 4 bits and one
// channel it comes out as 0.
QByteArray fmtBody(int tag, int channels, int rate, int bits) {
    const int block = channels * bits / 8;
    return le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2);
}

// The outer size covers the four letters of WAVE and the chunks, but not the RIFF tag and the size
// field itself.
QByteArray riff(const QByteArray& chunks) { return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks; }

// Mono, 16 bits. The sample count is cut to a whole number: 0.01 s at 22050 Hz gives 220 samples,
// or 440 bytes. Going through qint16 and then quint16 keeps the two's complement bits of negative
// samples before le() widens them.
QByteArray sineWav(double seconds, int rate = 22050) {
    QByteArray pcm;
    const int n = static_cast<int>(seconds * rate);
    for (int i = 0; i < n; ++i) pcm += le(static_cast<std::uint16_t>(static_cast<qint16>(8000 * std::sin(i * 0.1))), 2);
    return riff(chunk("fmt ", fmtBody(1, 1, rate, 16)) + chunk("data", pcm));
}

// The last three fields matter only when ok is true; the refused cases leave them at their
// defaults, and the test returns before it looks at them.
struct WavCase {
    const char* name;
    QByteArray bytes;
    bool ok;
    QAudioFormat::SampleFormat format = QAudioFormat::Unknown;
    int channels = 0;
    qsizetype pcmBytes = 0;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// WavCase. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

class ParseWav : public ::testing::TestWithParam<WavCase> {};

TEST_P(ParseWav, ReadsOnlySoundFiles) {
    const WavCase& c = GetParam();
    const auto wav = parseWav(c.bytes);
    // Must be an ASSERT: if a file expected to parse were refused, the lines below would
    // dereference an empty optional.
    ASSERT_EQ(wav.has_value(), c.ok);
    if (!c.ok) return;
    EXPECT_EQ(wav->format.sampleFormat(), c.format);
    EXPECT_EQ(wav->format.channelCount(), c.channels);
    EXPECT_EQ(wav->pcm.size(), c.pcmBytes);
}

// 400 bytes are whole frames both for 16-bit mono (200) and for 16-bit stereo (100), so nothing is
// cut off in the cases that use it.
const QByteArray kPcm16(400, '\x11');
// An extensible format: tag 0xFFFE, then an extension of 22 bytes made of the valid bits (2), the
// channel mask (4) and a 16-byte subformat. The subformat's first two bytes hold the real tag, 1
// for PCM; the other 14 are filler, and the case still expects Int16.
const QByteArray kExtensibleFmt = fmtBody(0xFFFE, 2, 8000, 16) + le(22, 2) + le(16, 2) + le(3, 4) + le(1, 2) +
                                   QByteArray(14, '\x01');

// Expected sizes follow from whole samples and frames. Nine bytes of 24-bit sound are 3 samples,
// widened to 4 bytes each: 12. Ten bytes of 16-bit stereo hold two 4-byte frames: 8. In
// DataClaimingMoreThanThereIs the data chunk also lies outside the size in the RIFF header, so
// neither that size nor the claimed 100000 may decide: the 50 bytes present do. NoSamples has one
// byte where a frame needs two.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseWav,
    ::testing::Values(
        WavCase{"Pcm16Mono", riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("data", kPcm16)), true,
                QAudioFormat::Int16, 1, 400},
        WavCase{"Pcm8Stereo", riff(chunk("fmt ", fmtBody(1, 2, 11025, 8)) + chunk("data", QByteArray(10, 'x'))), true,
                QAudioFormat::UInt8, 2, 10},
        WavCase{"Pcm24IsWidened", riff(chunk("fmt ", fmtBody(1, 1, 8000, 24)) + chunk("data", QByteArray(9, 'x'))),
                true, QAudioFormat::Int32, 1, 12},
        WavCase{"Float32", riff(chunk("fmt ", fmtBody(3, 1, 8000, 32)) + chunk("data", QByteArray(8, 0))), true,
                QAudioFormat::Float, 1, 8},
        WavCase{"Extensible", riff(chunk("fmt ", kExtensibleFmt) + chunk("data", kPcm16)), true, QAudioFormat::Int16, 2,
                400},
        // Chunks before the format, an odd-sized one with its pad byte, a data chunk not on whole frames.
        WavCase{"OtherChunksAndPadding",
                riff(chunk("LIST", "abc") + chunk("fmt ", fmtBody(1, 2, 8000, 16)) + chunk("data", QByteArray(10, 'x'))),
                true, QAudioFormat::Int16, 2, 8},
        WavCase{"DataClaimingMoreThanThereIs",
                riff(chunk("fmt ", fmtBody(1, 1, 8000, 16))) + "data" + le(100000, 4) + QByteArray(50, 'x'), true,
                QAudioFormat::Int16, 1, 50},
        WavCase{"NotRiff", "RIFX" + riff(chunk("fmt ", fmtBody(1, 1, 8000, 16))).mid(4), false},
        WavCase{"TextFile", "hello, this is no sound", false},
        WavCase{"Empty", QByteArray(), false},
        WavCase{"NoData", riff(chunk("fmt ", fmtBody(1, 1, 8000, 16))), false},
        WavCase{"NoFormat", riff(chunk("data", kPcm16)), false},
        WavCase{"NoSamples", riff(chunk("fmt ", fmtBody(1, 1, 8000, 16)) + chunk("data", "x")), false},
        WavCase{"Compressed", riff(chunk("fmt ", fmtBody(2, 1, 8000, 4)) + chunk("data", kPcm16)), false},
        WavCase{"FloatOf16Bits", riff(chunk("fmt ", fmtBody(3, 1, 8000, 16)) + chunk("data", kPcm16)), false},
        WavCase{"NoChannels", riff(chunk("fmt ", fmtBody(1, 0, 8000, 16)) + chunk("data", kPcm16)), false},
        WavCase{"FormatChunkCut", riff(QByteArray("fmt ") + le(16, 4) + QByteArray(6, 'x')), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinearGain, HundredthsOfADecibel) {
    const struct {
        int v;
        double gain;
    } cases[] = {{0, 1.0}, {500, 1.0}, {-2000, 0.1}, {-3000, 0.0316227766}, {-6000, 0.001}, {-10000, 0.0}, {-20000, 0.0}};
    // Below zero the gain is 10^(v/2000), so -3000 gives 10^-1.5, about 0.0316. Positive values
    // are held at 1. At -10000 the formula would still give 0.00001, which the tolerance of 1e-9
    // tells apart from the expected silence.
    for (const auto& c : cases) EXPECT_NEAR(linearGain(c.v), c.gain, 1e-9) << c.v;
}

class RecordingSoundDeviceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir, so it must be declared after it: members are initialised in order of
    // declaration.
    QString wav = dir.filePath("dapai.wav");
    void SetUp() override {
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sineWav(0.01));
    }
};

TEST_F(RecordingSoundDeviceTest, LogsPlaysAndStops) {
    RecordingSoundDevice d;
    d.stop();  // nothing to stop
    EXPECT_TRUE(d.createBuffer(wav));
    d.play(true);
    EXPECT_TRUE(d.playing());
    EXPECT_TRUE(d.looping());
    d.stop();
    EXPECT_FALSE(d.playing());
    d.play(false);
    d.setVolume(-3000);
    // The first stop(), with nothing playing, and setVolume() leave no entry. The log names the
    // file without its folder.
    EXPECT_EQ(d.log, (QStringList{"play dapai.wav loop", "stop", "play dapai.wav once"}));
    EXPECT_EQ(d.volume(), -3000);
    d.release();
    EXPECT_FALSE(d.hasBuffer());
    d.play(false);
    EXPECT_EQ(d.log.size(), 3);
}

TEST_F(RecordingSoundDeviceTest, MissingFileLeavesNoBuffer) {
    RecordingSoundDevice d;
    ASSERT_TRUE(d.createBuffer(wav));
    // A failed load also drops the buffer loaded before it, so the play and stop that follow log
    // nothing.
    EXPECT_FALSE(d.createBuffer(dir.filePath("v2710209.wav")));
    EXPECT_FALSE(d.hasBuffer());
    d.play(false);
    d.stop();
    EXPECT_TRUE(d.log.isEmpty());
    // With the check off a path counts as loaded though no file is there, which lets other tests
    // follow sounds without having the clips.
    d.requireExistingFiles = false;
    EXPECT_TRUE(d.createBuffer("/nowhere/qupai.wav"));
    d.play(false);
    EXPECT_EQ(d.log, QStringList{"play qupai.wav once"});
}

TEST_F(RecordingSoundDeviceTest, UnusableDeviceDoesNothing) {
    RecordingSoundDevice d(false);
    EXPECT_FALSE(d.usable());
    EXPECT_FALSE(d.createBuffer(wav));
    d.play(true);
    EXPECT_FALSE(d.playing());
    EXPECT_TRUE(d.log.isEmpty());
}

// Qt Multimedia picks its audio server once per process: each of the two tests below sets up its
// world before anything asks for a device, and skips when another test of the same run came first.
bool audioBackendStarted = false;

TEST(QtSoundDevice, WithoutAudioOutputEveryCallIsANoOp) {
    if (audioBackendStarted) GTEST_SKIP() << "the audio back end was started by an earlier test";
    QTemporaryDir dir;
    // Has to be set before the first question to QMediaDevices, which starts the back end. The
    // socket named here does not exist, so no PulseAudio server can answer.
    qputenv("PULSE_SERVER", QFile::encodeName("unix:" + dir.filePath("no-server-here")));
    // Set before the query and not after it, so that the next test knows the back end has started
    // even when this one skips on the following line.
    audioBackendStarted = true;
    if (!QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "an audio output exists anyway";
    const QString wav = dir.filePath("x.wav");
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sineWav(0.1));
    // The file is complete and valid on disk, so the failed createBuffer() below comes from the
    // device and not from the file.
    f.close();
    auto d = makeQtSoundDevice();
    EXPECT_FALSE(d->usable());
    EXPECT_FALSE(d->createBuffer(wav));
    EXPECT_FALSE(d->hasBuffer());
    d->play(true);
    EXPECT_FALSE(d->playing());
    d->stop();
    d->release();
}

TEST(QtSoundDevice, PlaysThroughAPulseAudioNullSink) {
    if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) GTEST_SKIP() << "pulseaudio is not installed";
    if (audioBackendStarted) GTEST_SKIP() << "the audio back end was started by an earlier test";
    QTemporaryDir dir;
    testing_support::PrivateAudioServer server;
    ASSERT_TRUE(server.start()) << "the private audio server did not start";
    const QString socket = server.socketPath();
    // Must come before the first use of QMediaDevices in the process, as the back end does not
    // change its server afterwards.
    server.setUpThisProcess();
    audioBackendStarted = true;
    ASSERT_FALSE(QMediaDevices::defaultAudioOutput().isNull());

    const QString wav = dir.filePath("zhise.wav");
    {
        // The inner scope closes the file, so all its bytes are on disk before the device reads
        // it.
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sineWav(0.2));
    }
    auto d = makeQtSoundDevice();
    ASSERT_TRUE(d->usable());
    EXPECT_FALSE(d->createBuffer(dir.filePath("missing.wav")));
    EXPECT_FALSE(d->createBuffer(socket));  // not a WAV file
    ASSERT_TRUE(d->createBuffer(wav));
    d->setVolume(-3000);
    EXPECT_EQ(d->volume(), -3000);

    d->play(false);  // once: it ends by itself
    EXPECT_TRUE(d->playing());
    // The end of the clip is noticed through the event loop, which waitUntil keeps running; a
    // plain sleep could leave playing() true.
    EXPECT_TRUE(waitUntil([&] { return !d->playing(); }, 5000));

    d->play(true);  // looped: still playing well past its length, until stopped
    // A condition that is never true makes waitUntil a pause of about 600 ms with events running,
    // three times the 0.2 s clip.
    waitUntil([] { return false; }, 600);
    EXPECT_TRUE(d->playing());
    d->stop();
    EXPECT_FALSE(d->playing());
    d->play(false);
    EXPECT_TRUE(d->playing());
    // Called while the clip still plays: release has to stop the sound as well as drop the buffer.
    d->release();
    EXPECT_FALSE(d->playing());
    EXPECT_FALSE(d->hasBuffer());
    d.reset();
    waitUntil([] { return false; }, 50);  // let the stopped sinks go before the server does
}

}  // namespace
}  // namespace platform
