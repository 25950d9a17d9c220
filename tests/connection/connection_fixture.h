// A started client on a fake socket under virtual time, and the steps the connection tests take with it.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "client/client.h"
#include "connection/connection_state.h"
#include "connection/message_frame.h"
#include "connection/program_start.h"
#include "platform/clock.h"
#include "fake_socket.h"
#include "server_frames.h"
#include "support/test_client.h"
#include "window/main_form.h"

namespace conntest {

// A direct-mode player line with all 13 fields.
inline const QString kPlayerLine = QStringLiteral("player1$secret$127.0.0.1$5000$一号桌$0$$1080$$$0$$$");

class ConnectionTest : public ::testing::Test {
protected:
    explicit ConnectionTest(QSize screen = {1024, 768}) : t(screen) { t.os.socket = &sock; }

    yx::Client& c() { return t.c(); }
    yx::ConnectionState& conn() { return t.c().conn; }

    // Runs the start-up with a command line.
    void start(const QString& line = kPlayerLine) {
        yx::RunGuarded(c(), [&] { yx::Form_Load(c(), line); });
    }
    // Starts, connects and lets the login block write the login frame.
    void startLoggedIn(const QString& line = kPlayerLine) {
        start(line);
        sock.connectNow();
        ticks(4);
        sock.sent.clear();
    }
    // n ticks of the scheduler (50 ms each).
    void ticks(int n) { t.clock.advance(0.05 * n + 1e-9); }
    void seconds(double s) { t.clock.advance(s); }
    // One frame from the server.
    void serverSends(const yx::MessageFrame& f) { sock.deliver(yx::FrameBytes(f)); }
    // Runs a lobby message through the client's window procedure.
    std::uint32_t lobbySends(std::uint32_t msg) { return t.lobby.deliver(msg); }
    // Runs f once, delay seconds of virtual time from now: also inside a wait that the client yields in.
    void at(double delay, std::function<void()> f) {
        auto timer = t.clock.createTimer();
        platform::Timer* raw = timer.get();
        raw->setInterval(static_cast<int>(delay * 1000 + 0.5));
        raw->onTimer = [raw, f = std::move(f)] {
            raw->setEnabled(false);
            f();
        };
        raw->setEnabled(true);
        timers_.push_back(std::move(timer));
    }
    // The line of a system-message list ("" when empty).
    QString sysmsg(int i) { return c().form().Sysmsg[i].item(0); }

    testing_support::TestClient t;
    FakeSocket sock;

private:
    std::vector<std::unique_ptr<platform::Timer>> timers_;
};

}  // namespace conntest
