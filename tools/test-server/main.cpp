// The test server as a program: listens on loopback, answers logins, seats the client and prints what
// the client sends (headers only: a login frame carries the verification text).
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "demo_table.h"
#include "spectator_feed.h"
#include "test_server.h"

namespace {

// The numbers quoted in this text are typed by hand: the port repeats the initial value in main,
// the pace repeats Options::paceMs, and the 1100 ms repeats the floor that main sets for
// spectators. A change to one of them needs the same change here.
const char kUsage[] =
    "usage: yx-test-server [--port N] [--login-answer N] [--turn N] [--seat N] [--no-seats]\n"
    "                      [--demo [--seed N] [--pace MS] [--rig] [--no-robot-wins] [--drop-after N]\n"
    "                              [--spectator-port N [--watch SEAT] [--no-player]]]\n"
    "  Listens on 127.0.0.1:N (default 27100), answers a login with N in parameter 3 (1 accepts),\n"
    "  then sends the seat list (the client at absolute seat --seat) and the player records.\n"
    "  Prints \"listening PORT\" and one line per frame received.\n"
    "  --demo plays whole hands against the client with three robot seats (shuffled by --seed, a\n"
    "  robot move every --pace milliseconds, default 700; --rig: the scripted opening of the tests;\n"
    "  --no-robot-wins: the robots never win, so hands run to an empty wall),\n"
    "  printing \"event ...\" lines; the next hand starts when the client is ready.\n"
    "  --spectator-port N also takes spectators on 127.0.0.1:N, watching the player at absolute seat\n"
    "  --watch (default: the robot after the client's seat; the spectator's command line names the\n"
    "  player id 1000 + SEAT), with a robot move at least every 1100 ms so that a spectator keeps up;\n"
    "  prints \"spectators PORT\". --no-player: all four seats are robots, the first hand starts when\n"
    "  a spectator logs in.\n"
    "  --drop-after N drops the link at the first draw after N discards of each hand, and SIGUSR1\n"
    "  drops it at the next draw; the table is sent again when the client has logged in anew.\n";

// Accepts a whole decimal number from lo to hi, both included. out is written only on success, so
// a refused value leaves the default in place: "70000" for --port (0 to 65535) returns false and
// port stays 27100.
bool number(const QString& text, int lo, int hi, int& out) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

// Runs in a fixed order: read all options, open the client port, open the spectator port, build
// the table, then enter the event loop. Exit status is 0 for --help, 2 for a bad command line and
// 1 for a port that cannot be opened.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testserver::TestServer server;
    // It prints what it receives and keeps none of it: a demo evening would otherwise grow without end.
    server.keepReceived = false;
    int port = 27100;
    bool demo = false;
    testserver::DemoTable::Options demoOptions;
    // -1 marks an option that was not given, since 0 is a valid port and a valid seat.
    int spectatorPort = -1;
    int watchSeat = -1;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage text.
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--port") && hasValue) {
            ok = number(args[++i], 0, 65535, port);
        } else if (a == QLatin1String("--login-answer") && hasValue) {
            ok = number(args[++i], 0, 255, server.loginAnswer);
        } else if (a == QLatin1String("--turn") && hasValue) {
            ok = number(args[++i], 0, 255, server.turnParam);
        } else if (a == QLatin1String("--seat") && hasValue) {
            ok = number(args[++i], 0, 3, server.ownSeat);
        } else if (a == QLatin1String("--no-seats")) {
            server.seatOnLogin = false;
        } else if (a == QLatin1String("--demo")) {
            demo = true;
        } else if (a == QLatin1String("--seed") && hasValue) {
            int seed = 0;
            ok = number(args[++i], 0, 1 << 30, seed);
            // The range check keeps seed between 0 and 2^30, so the cast cannot change its value.
            demoOptions.seed = static_cast<unsigned>(seed);
        } else if (a == QLatin1String("--pace") && hasValue) {
            ok = number(args[++i], 0, 60000, demoOptions.paceMs);
        } else if (a == QLatin1String("--rig")) {
            demoOptions.rigged = true;
        } else if (a == QLatin1String("--drop-after") && hasValue) {
            ok = number(args[++i], 1, 200, demoOptions.dropAfterDiscards);
        } else if (a == QLatin1String("--no-robot-wins")) {
            demoOptions.robotsWin = false;
        } else if (a == QLatin1String("--spectator-port") && hasValue) {
            ok = number(args[++i], 0, 65535, spectatorPort);
        } else if (a == QLatin1String("--watch") && hasValue) {
            ok = number(args[++i], 0, 3, watchSeat);
        } else if (a == QLatin1String("--no-player")) {
            demoOptions.noPlayer = true;
        } else {
            // --help has no branch of its own and lands here too; the test below then tells it
            // from a real mistake.
            ok = false;
        }
        if (!ok) {
            // a still refers to the option's name even where ++i has moved on to its value.
            std::fputs(kUsage, a == QLatin1String("--help") ? stdout : stderr);
            return a == QLatin1String("--help") ? 0 : 2;
        }
    }
    // A port taken by another program: the demo's launcher can put the table on another one.
    const auto cannotListen = [demo](int p) {
        std::fprintf(stderr, "yx-test-server: cannot listen on port %d\n", p);
        if (demo)
            std::fprintf(stderr, "yx-test-server: to put the demo table on another port: "
                                 "YX_DEMO_PORT=N scripts/run-demo.sh (spectators take N + 1)\n");
        return 1;
    };
    if (!server.listen(static_cast<quint16>(port))) return cannotListen(port);
    // Must be set before the table is built: the table takes over this hook and keeps the earlier
    // one to run first. Set afterwards, it would replace the table's hook and client frames would
    // no longer move the game.
    server.onFrame = [](const yx::MessageFrame& f) {
        std::ostringstream line;
        yx::PrintTo(f, &line);
        std::printf("recv %s\n", line.str().c_str());
        // Output to a pipe is buffered in blocks, so without the flush a script reading it would
        // see the line late.
        std::fflush(stdout);
    };
    // Declared before table so that it is destroyed after it, as watchWith requires.
    std::unique_ptr<testserver::SpectatorFeed> feed;
    if (demo && spectatorPort >= 0) {
        // Worked out only now because --seat may follow --watch on the command line. With the
        // client at seat 3 the default is (3 + 1) % 4 = 0.
        feed = std::make_unique<testserver::SpectatorFeed>(server, watchSeat >= 0 ? watchSeat : (server.ownSeat + 1) % 4);
        if (!feed->listen(static_cast<quint16>(spectatorPort))) return cannotListen(spectatorPort);
        // Raises 700 to 1100 and leaves 2000 alone. It has to happen before the table receives its
        // copy of the options.
        demoOptions.paceMs = std::max(demoOptions.paceMs, 1100);
    }
    std::unique_ptr<testserver::DemoTable> table;
    if (demo) {
        table = std::make_unique<testserver::DemoTable>(server, demoOptions);
        table->watchDropSignal();
        table->onEvent = [](const QString& what) {
            std::printf("event %s\n", what.toUtf8().constData());
            std::fflush(stdout);
        };
        if (feed) {
            table->watchWith(*feed);
            std::printf("spectators %d\n", feed->port());
        }
    }
    // Shows the port really in use, which differs from the requested one when that was 0. It comes
    // after the table is set up, so a launcher waiting for this line finds the spectator port open
    // as well.
    std::printf("listening %d\n", server.port());
    std::fflush(stdout);
    return app.exec();
}
