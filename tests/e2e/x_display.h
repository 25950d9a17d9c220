// An X display of the test's own: Xvfb on a free display number, with openbox managing its windows or with
// no window manager at all, and the X tools (xdotool, xprop, xwininfo) run on it.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "program_process.h"

namespace e2e {

class XDisplay {
  public:
    static bool installed(const char* tool) {
        return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
    }

    // Starts the X server with one screen of this size and, when asked, openbox on it; true once the
    // display takes clients (and the window manager has named its check window on the root window).
    bool start(QSize screen, bool windowManager) {
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb_.waitForStarted(5000)) return false;
        // Xvfb writes the number of the display it took once it takes clients.
        QByteArray out;
        if (!waitUntil(
                [&] {
                    out += xvfb_.readAllStandardOutput();
                    return out.contains('\n') || xvfb_.state() == QProcess::NotRunning;
                },
                10000) ||
            !out.contains('\n'))
            return false;
        name_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
        if (!windowManager) return true;
        // openbox keeps its log and session files under the home folder: a temporary one of its own.
        QProcessEnvironment env = environment();
        for (const char* v : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            env.insert(QLatin1String(v), wmHome_.path());
        wm_.setProcessEnvironment(env);
        wm_.start(QStringLiteral("openbox"), {});
        return wm_.waitForStarted(5000) && waitUntil([&] {
                   return run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"})
                       .contains(QStringLiteral("window id"));
               });
    }

    ~XDisplay() {
        for (QProcess* p : {&wm_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished(5000);
        }
    }

    // ":N", the display's name.
    const QString& name() const { return name_; }
    // This process's environment with the display set.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name_);
        return env;
    }
    // Runs an X tool on the display (the command's first word is the tool): what it wrote.
    QString run(const QStringList& command) const {
        QProcess q;
        q.setProcessEnvironment(environment());
        q.start(command.first(), command.mid(1));
        if (!q.waitForFinished(10000)) {
            q.kill();
            q.waitForFinished(1000);
        }
        return QString::fromUtf8(q.readAllStandardOutput());
    }
    // The first shown window with exactly this title, as xdotool names it; "" when none is shown.
    QString window(const QString& title) const {
        return run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"})
            .section('\n', 0, 0)
            .trimmed();
    }

  private:
    QProcess xvfb_, wm_;
    QTemporaryDir wmHome_;
    QString name_;
};

}  // namespace e2e
