// The real program run as a process from a folder of its own, for the tests that watch it from outside.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "e2e_fixture.h"

namespace e2e {

// The program copied into a folder of its own, so that its single-instance lock and its files are the
// test's alone. It runs on the test's own platform (offscreen unless the test was started with
// QT_QPA_PLATFORM set, say to xcb on a real X display). A second copy from the same folder is twin.
class Program {
public:
    Program() {
        QString dir = qEnvironmentVariable("YX_BINARY_DIR");
        if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
        path_ = folder_.filePath(QStringLiteral("yunxiu-mahjong"));
        copied_ = QFile::copy(dir + QStringLiteral("/yunxiu-mahjong"), path_);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        for (QProcess* p : {&process, &twin}) {
            p->setProcessEnvironment(env);
            p->setProgram(path_);
        }
    }
    ~Program() {
        for (QProcess* p : {&process, &twin}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(5000);
        }
    }
    bool copied() const { return copied_; }
    QString folder() const { return folder_.path(); }
    QByteArray cmdline() const { return procFile("cmdline"); }

    // Whether the process has its own handler for SIGTERM (its signal set in /proc says so).
    static bool catchesSigterm(const QProcess& p) {
        for (const QByteArray& line : procFile(p, "status").split('\n'))
            if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
        return false;
    }

    // Sends SIGTERM and runs the test's event loop until the process has ended: the milliseconds that
    // took (-1: still running after five seconds).
    static qint64 msToEndOnSigterm(QProcess& p) {
        QElapsedTimer since;
        since.start();
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        while (p.state() != QProcess::NotRunning) {
            if (since.elapsed() > 5000) return -1;
            breathe();
        }
        return since.elapsed();
    }

    QProcess process;
    QProcess twin;

private:
    QByteArray procFile(const char* name) const { return procFile(process, name); }
    static QByteArray procFile(const QProcess& p, const char* name) {
        QFile f(QStringLiteral("/proc/%1/%2").arg(p.processId()).arg(QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    PrivateRuntimeDir runtime_;
    QTemporaryDir folder_;
    QString path_;
    bool copied_ = false;
};

// Runs the test's event loop until done() holds (false after realMs).
inline bool waitUntil(const std::function<bool()>& done, int realMs = 20000) {
    QElapsedTimer since;
    since.start();
    while (!done()) {
        if (since.elapsed() > realMs) return false;
        breathe();
    }
    return true;
}

}  // namespace e2e
