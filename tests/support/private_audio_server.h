// A PulseAudio server of the test's own with a null sink, so that real sound output can be tried on a
// machine without sound hardware; it ends with the object. The server keeps its home, configuration,
// state and runtime files and its cookie in a temporary folder of its own, and so does every client
// set up to reach it: a test run leaves nothing in the user's home (no ~/.config/pulse/cookie).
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
        if (pulse.isEmpty() || !dir_.isValid()) return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                                 "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
            env.insert(QString::fromLatin1(name), dir_.path());
        setUpClient(env);
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(pulse, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-level=error",
                              "-L", "module-null-sink", "-L",
                              "module-native-protocol-unix auth-anonymous=1 auth-cookie=" + cookiePath() +
                                  " socket=" + socketPath()});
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
    // A client's environment that reaches this server: its address, and the cookie file that the
    // client reads (and makes where there is none) in the server's folder instead of the home.
    void setUpClient(QProcessEnvironment& env) const {
        env.insert(QStringLiteral("PULSE_SERVER"), QFile::decodeName(address()));
        env.insert(QStringLiteral("PULSE_COOKIE"), cookiePath());
    }
    // The same for this process, as a client of its own.
    void setUpThisProcess() const {
        qputenv("PULSE_SERVER", address());
        qputenv("PULSE_COOKIE", QFile::encodeName(cookiePath()));
    }
    // The value of PULSE_SERVER that reaches it.
    QByteArray address() const { return QFile::encodeName("unix:" + socketPath()); }
    QString socketPath() const { return dir_.filePath(QStringLiteral("native")); }
    QString cookiePath() const { return dir_.filePath(QStringLiteral("cookie")); }

private:
    QTemporaryDir dir_;
    QProcess server_;
};

}  // namespace testing_support
