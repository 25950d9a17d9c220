// The recording sound device: keeps the buffer's file name and logs every play and stop.
#include "platform/recording_sound_device.h"

#include <QFileInfo>

namespace platform {

bool RecordingSoundDevice::createBuffer(const QString& wavPath) {
    if (!usable_) return false;
    playing_ = false;
    buffer_.clear();
    if (wavPath.isEmpty() || (requireExistingFiles && !QFileInfo(wavPath).isFile())) return false;
    buffer_ = wavPath;
    return true;
}

void RecordingSoundDevice::play(bool looping) {
    if (!usable_ || buffer_.isEmpty()) return;
    playing_ = true;
    looping_ = looping;
    log << QStringLiteral("play %1 %2").arg(QFileInfo(buffer_).fileName(), looping ? "loop" : "once");
}

void RecordingSoundDevice::stop() {
    if (!usable_ || buffer_.isEmpty()) return;
    playing_ = false;
    log << QStringLiteral("stop");
}

void RecordingSoundDevice::release() {
    playing_ = false;
    buffer_.clear();
}

}  // namespace platform
