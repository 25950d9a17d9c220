// A PulseAudio server of the test's own with a null sink, so that real sound output can be tried on a
// machine without sound hardware; it ends with the object.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace testing_support {

class PrivateAudioServer {
public:
    // False when pulseaudio is not installed or did not come up within ten seconds.
    bool start() {
        const QString pulse = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulse.isEmpty()) return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir_.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(pulse, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-level=error",
                              "-L", "module-null-sink", "-L",
                              "module-native-protocol-unix auth-anonymous=1 socket=" + socketPath()});
        if (!server_.waitForStarted()) return false;
        QElapsedTimer since;
        since.start();
        while (!QFile::exists(socketPath())) {
            if (since.elapsed() > 10000 || server_.state() == QProcess::NotRunning) return false;
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }
    ~PrivateAudioServer() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
        server_.waitForFinished();
    }
    // The value of PULSE_SERVER that reaches it.
    QByteArray address() const { return QFile::encodeName("unix:" + socketPath()); }
    QString socketPath() const { return dir_.filePath(QStringLiteral("native")); }

private:
    QTemporaryDir dir_;
    QProcess server_;
};

}  // namespace testing_support
