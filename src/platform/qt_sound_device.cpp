// The sound device over Qt Multimedia: one WAV buffer played once or looped through a QAudioSink.
#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/sound_device.h"
#include "platform/wav_file.h"

namespace platform {

double linearGain(int hundredthsOfDb) {
    if (hundredthsOfDb <= kSilentVolume) return 0.0;
    if (hundredthsOfDb >= 0) return 1.0;
    return std::pow(10.0, hundredthsOfDb / 2000.0);
}

namespace {

// The samples of the buffer as a stream for the sink: once to the end, or round and round.
class PcmSource : public QIODevice {
public:
    PcmSource(const QByteArray& pcm, bool looping) : pcm_(pcm), looping_(looping) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return (looping_ ? pcm_.size() : pcm_.size() - pos_) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 done = 0;
        while (done < maxSize) {
            if (pos_ >= pcm_.size()) {
                if (!looping_) break;
                pos_ = 0;
            }
            const qint64 n = std::min(maxSize - done, pcm_.size() - pos_);
            std::memcpy(data + done, pcm_.constData() + pos_, static_cast<size_t>(n));
            pos_ += n;
            done += n;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray pcm_;
    bool looping_;
    qint64 pos_ = 0;
};

class QtSoundDevice : public SoundDevice {
public:
    QtSoundDevice() : usable_(!QMediaDevices::defaultAudioOutput().isNull()) {}
    ~QtSoundDevice() override { stopSink(); }

    bool usable() const override { return usable_; }

    bool createBuffer(const QString& wavPath) override {
        if (!usable_) return false;
        stopSink();
        sound_ = readWavFile(wavPath);
        return sound_.has_value();
    }
    bool hasBuffer() const override { return sound_.has_value(); }

    void play(bool looping) override {
        if (!usable_ || !sound_) return;
        stopSink();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        source_ = std::make_unique<PcmSource>(sound_->pcm, looping);
        sink_ = std::make_unique<QAudioSink>(device, sound_->format);
        sink_->setVolume(linearGain(volume_));
        QAudioSink* sink = sink_.get();
        // A sound played once ends when the sink has drained it; the sink is stopped from the event
        // loop, not inside its own signal, so that it holds no stream open while idle.
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [this, sink, looping](QAudio::State s) {
            if (sink != sink_.get() || (s != QAudio::IdleState && s != QAudio::StoppedState)) return;
            if (s == QAudio::IdleState && looping) return;
            playing_ = false;
            if (s == QAudio::IdleState) QTimer::singleShot(0, sink, [sink] { sink->stop(); });
        });
        sink->start(source_.get());
        playing_ = sink->error() == QAudio::NoError && sink->state() != QAudio::StoppedState;
    }

    void stop() override {
        if (!usable_) return;
        stopSink();  // the next play starts from the beginning again
    }
    bool playing() const override { return playing_; }

    void setVolume(int hundredthsOfDb) override {
        volume_ = std::clamp(hundredthsOfDb, kSilentVolume, 0);
        if (usable_ && sink_) sink_->setVolume(linearGain(volume_));
    }
    int volume() const override { return volume_; }

    void release() override {
        if (!usable_) return;
        stopSink();
        sound_.reset();
    }

private:
    void stopSink() {
        playing_ = false;
        if (sink_) {
            QObject::disconnect(sink_.get(), nullptr, nullptr, nullptr);
            sink_->stop();
            sink_.release()->deleteLater();  // it may be the sender of the signal being handled
        }
        source_.reset();
    }

    bool usable_;
    std::optional<WavSound> sound_;
    std::unique_ptr<PcmSource> source_;
    std::unique_ptr<QAudioSink> sink_;
    bool playing_ = false;
    int volume_ = 0;
};

}  // namespace

std::unique_ptr<SoundDevice> makeQtSoundDevice() { return std::make_unique<QtSoundDevice>(); }

}  // namespace platform
