// One sound buffer made from a WAV file: play once or looped, stop, volume in hundredths of a decibel.
#pragma once

#include <QString>
#include <memory>

namespace platform {

inline constexpr int kSilentVolume = -10000;

// The linear gain of a volume in hundredths of a decibel: 10^(v / 2000); 1 at 0 and above, 0 at
// kSilentVolume and below.
double linearGain(int hundredthsOfDb);

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // False on a machine without an audio output; nothing then plays.
    virtual bool usable() const = 0;
    // Makes the one buffer from a WAV file, replacing any earlier buffer. False when the file is
    // missing or not a WAV file (the buffer is then empty).
    virtual bool createBuffer(const QString& wavPath) = 0;
    virtual bool hasBuffer() const = 0;
    virtual void play(bool looping) = 0;
    virtual void stop() = 0;  // also rewinds to the start
    virtual bool playing() const = 0;
    // 0 full volume, -10000 silent; values outside are taken as the nearer end.
    virtual void setVolume(int hundredthsOfDb) = 0;
    virtual int volume() const = 0;
    virtual void release() = 0;
};

// The device over Qt Multimedia (unusable where no audio output exists; every call is then a no-op).
std::unique_ptr<SoundDevice> makeQtSoundDevice();

}  // namespace platform
