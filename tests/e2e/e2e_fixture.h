// The whole client as the lobby starts it: real loopback TCP to the scripted test server, the lobby
// stand-in as a separate program on the real window-message link, and virtual time.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "client/client.h"
#include "connection/program_start.h"
#include "platform/lobby_link.h"
#include "platform/message_boxes.h"
#include "platform/qt_socket.h"
#include "platform/recording_sound_device.h"
#include "platform/virtual_clock.h"
#include "test_server.h"
#include "window/main_form.h"

namespace e2e {

// A private runtime directory for this test, so that the link endpoints of parallel tests never meet.
class PrivateRuntimeDir {
public:
    PrivateRuntimeDir() {
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit());
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Lets the event loop run for about a millisecond of real time.
inline void breathe() {
    QEventLoop loop;
    QTimer::singleShot(1, &loop, &QEventLoop::quit);
    loop.exec();
}

// The lobby stand-in program listening as "闻洛山庄": what it receives comes as lines on its output.
class LobbyStandIn {
public:
    // It listens in this process's runtime directory, or in the one given.
    bool start(const QString& runtimeDir = QString()) {
        // The build folder holds the programs; the test programs lie in its tests folder.
        QString dir = qEnvironmentVariable("YX_BINARY_DIR");
        if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
        const QString program = dir + QStringLiteral("/lobby-standin");
        process_.setProgram(program);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        if (!runtimeDir.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
            process_.setProcessEnvironment(env);
        }
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
            buffer_ += process_.readAllStandardOutput();
            qsizetype nl;
            while ((nl = buffer_.indexOf('\n')) >= 0) {
                lines << QString::fromUtf8(buffer_.left(nl));
                buffer_.remove(0, nl + 1);
            }
        });
        process_.start();
        if (!process_.waitForStarted(5000)) return false;
        QElapsedTimer since;
        since.start();
        while (!lines.contains(QStringLiteral("listening 闻洛山庄")) && since.elapsed() < 5000) breathe();
        return lines.contains(QStringLiteral("listening 闻洛山庄"));
    }
    ~LobbyStandIn() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.write("quit\n");
        if (!process_.waitForFinished(2000)) process_.kill();
        process_.waitForFinished(2000);
    }
    // Posts a message to the client's window ("tqkp").
    void post(std::uint32_t msg) {
        process_.write(QStringLiteral("post tqkp 0x%1\n").arg(msg, 0, 16).toUtf8());
    }
    // The messages received, as "0x0016 posted" or "0x0112 0xf120 sent".
    QStringList received() const {
        QStringList out;
        for (const QString& l : lines)
            if (l.startsWith(QStringLiteral("recv "))) out << l.mid(5).replace(QStringLiteral(" 0 0 "), QStringLiteral(" ")).replace(QStringLiteral(" 0 "), QStringLiteral(" "));
        return out;
    }

    QStringList lines;

private:
    QProcess process_;
    QByteArray buffer_;
};

inline const QString kPosted0x16 = QStringLiteral("0x0016 posted");
inline const QString kPosted0x303 = QStringLiteral("0x0303 posted");
inline const QString kPosted0x400 = QStringLiteral("0x0400 posted");
inline const QString kRestore = QStringLiteral("0x0112 0xf120 sent");

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(lobby.start()) << "the lobby stand-in did not start";
        os.clock = &clock;
        os.socket = &socket;
        os.lobby = link.get();
        os.sound = &sound;
        os.messageBoxes = &boxes;
        os.programFolder = folder.path();
        os.screen = {1280, 1024};
        client = std::make_unique<yx::Client>(os);
    }
    void TearDown() override {
        client.reset();
    }

    yx::Client& c() { return *client; }

    // The direct-mode command line the lobby would pass for this server.
    QString commandLine(const QString& account = QStringLiteral("player1")) const {
        return account + QStringLiteral("$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$0$$$").arg(server.port());
    }
    void launch(const QString& line) {
        yx::RunGuarded(c(), [&] { yx::Form_Load(c(), line); });
    }

    // Lets virtual time pass in small steps, with real time for the sockets and the stand-in, until
    // done() holds (false after ten real seconds).
    bool runUntil(const std::function<bool()>& done, int realMs = 10000) {
        QElapsedTimer since;
        since.start();
        while (!done()) {
            if (since.elapsed() > realMs) return false;
            clock.advance(0.01);
            breathe();
        }
        return true;
    }
    bool lobbyGot(const QString& message, int count = 1) {
        return runUntil([&] { return lobby.received().count(message) >= count; });
    }
    QString sysmsg(int i) { return c().form().Sysmsg[i].item(0); }

    PrivateRuntimeDir runtime;
    testserver::TestServer server;
    LobbyStandIn lobby;
    QTemporaryDir folder;
    platform::VirtualClock clock;
    platform::QtSocket socket;
    std::unique_ptr<platform::LobbyLink> link = platform::makeSocketLobbyLink();
    platform::RecordingSoundDevice sound;
    platform::AnsweringMessageBoxes boxes;
    platform::Platform os;
    std::unique_ptr<yx::Client> client;
};

}  // namespace e2e
