// WAV files: the RIFF chunks, the format chunk and the samples, checked against the file's real length.
#include "platform/wav_file.h"

#include <cstdint>

#include "platform/plain_files.h"

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Reads a little-endian number from its highest byte down, so 44 AC 00 00 gives 44100. There is no
// bounds check here: callers make sure that at + size stays within b.
std::uint32_t le(const QByteArray& b, qint64 at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// 24-bit samples are carried as 32-bit ones, the three bytes in the top of each.
QByteArray widen24(const QByteArray& in) {
    const qint64 samples = in.size() / 3;
    QByteArray out(samples * 4, '\0');
    for (qint64 i = 0; i < samples; ++i) {
        out[i * 4] = 0;
        // The low byte stays zero and the sample's top byte lands on top, which keeps sign and
        // relative loudness: 0x7FFFFF becomes 0x7FFFFF00.
        out[i * 4 + 1] = in[i * 3];
        out[i * 4 + 2] = in[i * 3 + 1];
        out[i * 4 + 3] = in[i * 3 + 2];
    }
    return out;
}

}  // namespace

double WavSound::seconds() const {
    // Zero for a default-constructed sound, whose format has no frame size. 176400 bytes of 16-bit
    // stereo at 44100 Hz are 44100 frames, one second.
    const int frame = format.bytesPerFrame();
    return frame > 0 && format.sampleRate() > 0 ? double(pcm.size() / frame) / format.sampleRate() : 0.0;
}

std::optional<WavSound> parseWav(const QByteArray& bytes) {
    const qint64 n = bytes.size();
    if (n < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return std::nullopt;
    bool haveFormat = false, haveData = false;
    std::uint16_t tag = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    qint64 dataAt = 0, dataSize = 0;
    for (qint64 pos = 12; pos + 8 <= n;) {
        const QByteArray id = bytes.mid(pos, 4);
        // Held in 64 bits, so that adding a size near 4 GiB to a position cannot overflow.
        const qint64 size = le(bytes, pos + 4, 4);
        const qint64 body = pos + 8;
        if (id == "fmt ") {
            // The fields read below reach up to byte 16 of the chunk, so a shorter or cut-off one
            // is refused before any read.
            if (size < 16 || body + size > n) return std::nullopt;
            tag = static_cast<std::uint16_t>(le(bytes, body, 2));
            channels = static_cast<std::uint16_t>(le(bytes, body + 2, 2));
            rate = le(bytes, body + 4, 4);
            bits = static_cast<std::uint16_t>(le(bytes, body + 14, 2));
            if (tag == kFormatExtensible) {
                if (size < 40) return std::nullopt;
                tag = static_cast<std::uint16_t>(le(bytes, body + 24, 2));  // first bytes of the sub-format
            }
            haveFormat = true;
        } else if (id == "data" && !haveData) {
            dataAt = body;
            // Never negative: the loop condition guarantees that the 8 header bytes fit, so body
            // is at most n.
            dataSize = std::min(size, n - body);
            haveData = true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6. A size past the end
        // simply ends the loop.
        pos = body + size + (size & 1);
    }
    // Checked only after the loop, so the format chunk may also follow the data. The rate limit
    // keeps the later cast to int in range.
    if (!haveFormat || !haveData || channels < 1 || channels > 8 || rate < 1 || rate > 768000) return std::nullopt;

    QAudioFormat::SampleFormat sampleFormat = QAudioFormat::Unknown;
    if (tag == kFormatPcm && bits == 8) sampleFormat = QAudioFormat::UInt8;
    if (tag == kFormatPcm && bits == 16) sampleFormat = QAudioFormat::Int16;
    if (tag == kFormatPcm && (bits == 24 || bits == 32)) sampleFormat = QAudioFormat::Int32;
    if (tag == kFormatFloat && bits == 32) sampleFormat = QAudioFormat::Float;
    if (sampleFormat == QAudioFormat::Unknown) return std::nullopt;

    // Cannot be zero, as channels and bits have been checked by now. With 16-bit stereo it is 4,
    // and 1003 data bytes are cut to 1000.
    const qint64 frame = qint64(channels) * (bits / 8);
    const qint64 usable = dataSize - dataSize % frame;
    if (usable <= 0) return std::nullopt;

    WavSound sound;
    sound.format.setSampleRate(static_cast<int>(rate));
    sound.format.setChannelCount(channels);
    sound.format.setSampleFormat(sampleFormat);
    sound.pcm = bytes.mid(dataAt, usable);
    // The format already says Int32 for 24 bits, so the samples must be widened to match it.
    if (bits == 24) sound.pcm = widen24(sound.pcm);
    return sound;
}

std::optional<WavSound> readWavFile(const QString& path) {
    const std::optional<QByteArray> bytes = readRegularFile(path, kLargestWavFileBytes);
    return bytes ? parseWav(*bytes) : std::nullopt;
}

}  // namespace platform
