// A sound device for tests that records what it was asked to do.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/sound_device.h"

namespace platform {

class RecordingSoundDevice : public SoundDevice {
public:
    explicit RecordingSoundDevice(bool usable = true) : usable_(usable) {}
    bool usable() const override { return usable_; }
    bool createBuffer(const QString& wavPath) override;
    bool hasBuffer() const override { return !buffer_.isEmpty(); }
    void play(bool looping) override;
    void stop() override;
    bool playing() const override { return playing_; }
    void setVolume(int v) override { volume_ = v; }
    int volume() const override { return volume_; }
    void release() override;

    // "play <file> loop" / "play <file> once" / "stop", file by name only; like the real device it
    // does nothing (and logs nothing) without a buffer or when unusable.
    QStringList log;
    QString buffer() const { return buffer_; }
    bool looping() const { return looping_; }
    bool requireExistingFiles = true;  // createBuffer fails for a path that is not a file

private:
    bool usable_;
    QString buffer_;
    bool playing_ = false, looping_ = false;
    int volume_ = 0;
};

}  // namespace platform
