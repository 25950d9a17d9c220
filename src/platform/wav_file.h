// Reading a WAV file into one block of PCM samples and the format that describes them.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

struct WavSound {
    QAudioFormat format;  // sample rate, channel count and one of Qt's sample formats
    QByteArray pcm;       // whole frames only, in that format
    double seconds() const;
};

// Parses the bytes of a RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits (24 bits are widened to
// 32) or 32-bit float, plain or in the extensible wrapper, 1 to 8 channels. Nothing when the bytes are
// not such a file, hold no samples, or their chunks run past the end (a data chunk that claims more
// than the file holds is cut to what is there).
std::optional<WavSound> parseWav(const QByteArray& bytes);

// The largest sound file that is read (several minutes of CD-quality sound).
inline constexpr qint64 kLargestWavFileBytes = 64 * 1024 * 1024;

// Reads and parses a file; nothing when it cannot be read or is not a WAV file. Only a regular file
// within the bound is read, without blocking: anything else (a FIFO, a device) is no sound.
std::optional<WavSound> readWavFile(const QString& path);

}  // namespace platform
