// The lobby stand-in: listens at a window title's endpoint, logs what arrives, answers sent messages, and
// posts or sends messages to other windows as told on its command line and its standard input.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <optional>

#include <unistd.h>

#include "platform/lobby_link.h"
#include "platform/quit_signals.h"

namespace {

// Printed to standard output with exit code 0 for --help, and to standard error with exit code 2
// for an argument that cannot be read.
const char kUsage[] =
    "usage: lobby-standin [--title T] [--log FILE] [--answer N] [--post TITLE MSG]... [--demo]\n"
    "  Listens at the endpoint of window title T (default 闻洛山庄) and prints every message received,\n"
    "  e.g. \"recv 0x0016 0 0 posted\" or \"recv 0x0112 0xf120 0 sent\"; sent messages are answered with N\n"
    "  (default 0). Each --post posts MSG to TITLE once at start. --demo: the demo's lobby, which ends\n"
    "  the client when it leaves: after the client has restored this window it gets the status query\n"
    "  0x465, and the client that answers 0x400 (no hand running) is sent SIGTERM (\"ended client PID\").\n"
    "  Lines on standard input:\n"
    "    post TITLE MSG [W [L]]   posts a message          -> \"posted TITLE 0x0303\" or \"not found TITLE\"\n"
    "    send TITLE MSG [W [L]]   sends and waits          -> \"answer 0x400\" or \"no answer\"\n"
    "    find TITLE               looks the window up      -> \"found TITLE\" or \"not found TITLE\"\n"
    "    quit                     ends the stand-in\n"
    "  Numbers are decimal or 0x hexadecimal; a title with blanks goes in double quotes.\n";

// The caption of the client's window that the demo's lobby asks after a leave.
const QString kClientTitle = QStringLiteral("tqkp");
// 0x400 is awaited as a message of its own from the client, not as the return value of the query,
// which is posted.
constexpr std::uint32_t kStatusQuery = 0x465, kNoHandRunning = 0x400;

// Gives nothing for text that is not a number or does not fit 32 bits. The prefix picks the base:
// "0x465" is read as 1125, "465" as 465.
std::optional<std::uint32_t> parseNumber(const QString& text) {
    bool ok = false;
    const qulonglong v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toULongLong(&ok, 16)
                                                                                 : text.toULongLong(&ok, 10);
    if (!ok || v > 0xFFFFFFFFULL) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// The two formats of a "recv" line: parameters are unpadded and zero is a bare 0, while message
// numbers are padded to four digits, so 0x16 becomes 0x0016.
QString hexOrZero(std::uint32_t v) { return v == 0 ? QStringLiteral("0") : QStringLiteral("0x%1").arg(v, 0, 16); }
QString messageHex(std::uint32_t v) { return QStringLiteral("0x%1").arg(v, 4, 16, QLatin1Char('0')); }

// Joins the link, the output and the demo's state. The listener and the timer hold a pointer to
// this object, so it must stay in place while the event loop runs.
class StandIn {
public:
    StandIn(std::uint32_t answer, const QString& logPath, bool demo)
        : answer_(answer), demo_(demo), link_(platform::makeSocketLobbyLink()) {
        if (!logPath.isEmpty()) {
            log_.setFileName(logPath);
            if (!log_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
                std::fprintf(stderr, "lobby-standin: cannot open log %s\n", qPrintable(logPath));
        }
    }

    bool listen(const QString& title) {
        // Runs for each message received. The line is printed and logged before the demo step, so
        // "recv" comes before the "ended client" it leads to.
        return link_->listen(title, [this](const platform::WindowMessage& m) {
            const QString line = QStringLiteral("recv %1 %2 %3 %4")
                                     .arg(messageHex(m.message), hexOrZero(m.wParam), hexOrZero(m.lParam),
                                          m.kind == 1 ? QStringLiteral("sent") : QStringLiteral("posted"));
            say(line);
            log(line);
            if (demo_) endClientAfterLeave(m);
            return answer_;
        });
    }

    void post(const QString& title, std::uint32_t msg, std::uint32_t w = 0, std::uint32_t l = 0) {
        say(link_->post(title, msg, w, l) ? QStringLiteral("posted %1 %2").arg(title, messageHex(msg))
                                          : QStringLiteral("not found %1").arg(title));
    }

    // One command line from standard input; false for "quit".
    bool command(const QString& line) {
        // splitCommand keeps a double-quoted title as one word and gives no words for a blank
        // line, which is skipped.
        const QStringList words = QProcess::splitCommand(line);
        if (words.isEmpty()) return true;
        const QString verb = words[0].toLower();
        if (verb == QLatin1String("quit")) return false;
        if (verb == QLatin1String("find") && words.size() == 2) {
            say(QStringLiteral("%1 %2").arg(link_->find(words[1]) ? "found" : "not found", words[1]));
            return true;
        }
        // Three to five words: the verb, the title, the message and up to two parameters. Any
        // other count falls through to bad().
        if ((verb == QLatin1String("post") || verb == QLatin1String("send")) && words.size() >= 3 &&
            words.size() <= 5) {
            // Parameters left out stay 0: "send tqkp 0x465 1" gives 0x465, 1, 0. A word that is no
            // number ends the command before anything is sent.
            std::uint32_t v[3] = {0, 0, 0};
            for (int i = 2; i < words.size(); ++i) {
                const auto n = parseNumber(words[i]);
                if (!n) return bad(line);
                v[i - 2] = *n;
            }
            if (verb == QLatin1String("post")) {
                post(words[1], v[0], v[1], v[2]);
            } else {
                const auto answer = link_->send(words[1], v[0], v[1], v[2]);
                // Tests whether an answer came, not its value, so an answer of zero prints "answer
                // 0".
                say(answer ? QStringLiteral("answer %1").arg(hexOrZero(*answer)) : QStringLiteral("no answer"));
            }
            return true;
        }
        return bad(line);
    }

private:
    // The demo's end: a restore of this window is the client leaving the table; once the status query
    // then finds no hand running, the client that answered is ended.
    void endClientAfterLeave(const platform::WindowMessage& m) {
        if (m.message == platform::kWmSysCommand && m.wParam == platform::kScRestore) {
            left_ = true;
            // Posted from the event loop, after this handler has returned, so the client's restore
            // is answered before the query goes out.
            QTimer::singleShot(0, [this] { post(kClientTitle, kStatusQuery); });
            return;
        }
        // Without a restore before it, 0x400 is just printed and logged like other messages.
        if (m.message != kNoHandRunning || !left_) return;
        const qint64 pid = link_->senderProcess();
        if (pid <= 1 || pid == QCoreApplication::applicationPid()) return;
        // One restore ends at most one client; the next needs a restore of its own.
        left_ = false;
        say(QStringLiteral("ended client %1").arg(pid));
        log(QStringLiteral("ended client %1").arg(pid));
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    }

    // Returns true so that command() can pass it on: a bad line is reported and reading continues.
    bool bad(const QString& line) {
        std::fprintf(stderr, "lobby-standin: cannot read \"%s\"\n", qPrintable(line));
        return true;
    }
    void say(const QString& line) {
        std::fputs(line.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
        // Output to a pipe is buffered in blocks; flushing lets a program that reads it see each
        // line at once.
        std::fflush(stdout);
    }
    void log(const QString& line) {
        // Does nothing when no log was given or it could not be opened.
        if (log_.isOpen()) {
            log_.write(line.toUtf8() + '\n');
            log_.flush();
        }
    }

    std::uint32_t answer_;
    bool demo_;
    bool left_ = false;  // the client has restored this window since it was last ended
    std::unique_ptr<platform::LobbyLink> link_;
    QFile log_;
};

}  // namespace

// The order matters: arguments first, then the endpoint, then the --post messages, and last
// standard input and the event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString title = QStringLiteral("闻洛山庄"), logPath;
    std::uint32_t answer = 0;
    QList<std::pair<QString, std::uint32_t>> posts;
    bool demo = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option whose value is missing matches no branch and ends in the usage text.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--title") && hasValue) {
            title = args[++i];
        } else if (a == QLatin1String("--log") && hasValue) {
            logPath = args[++i];
        } else if (a == QLatin1String("--answer") && hasValue && parseNumber(args[i + 1])) {
            // The condition has already parsed this word, so there is a value to take.
            answer = *parseNumber(args[++i]);
        } else if (a == QLatin1String("--demo")) {
            demo = true;
        } else if (a == QLatin1String("--post") && i + 2 < args.size() && parseNumber(args[i + 2])) {
            posts.append({args[i + 1], *parseNumber(args[i + 2])});
            // Skips both the title and the message number.
            i += 2;
        } else {
            std::fputs(kUsage, a == QLatin1String("--help") ? stdout : stderr);
            return a == QLatin1String("--help") ? 0 : 2;
        }
    }

    // Made after app and so destroyed before it, as its link and timers depend on the application
    // object.
    StandIn standIn(answer, logPath, demo);
    if (!standIn.listen(title)) {
        std::fprintf(stderr, "lobby-standin: cannot listen as \"%s\" (%s)\n", qPrintable(title),
                     qPrintable(platform::lobbyLinkDirectory().isEmpty() ? QStringLiteral("no safe link directory")
                                                                        : QStringLiteral("endpoint in use")));
        return 1;
    }
    // Printed once the endpoint exists, so a script can wait for this line before it sends
    // anything.
    std::printf("listening %s\n", title.toUtf8().constData());
    std::fflush(stdout);
    for (const auto& [to, msg] : posts) standIn.post(to, msg);

    // Ends cleanly on SIGINT and SIGTERM, so the endpoint file goes with it.
    platform::onQuitSignals(&app, [] { QCoreApplication::quit(); });

    // Standard input, line by line; at its end the stand-in goes on listening.
    QByteArray pending;
    // Lets the event loop wait for standard input, so typed commands and incoming messages are
    // handled side by side.
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(input, &QSocketNotifier::activated, &app, [&pending, &standIn, input] {
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        // At end of input the descriptor stays readable, and the notifier would fire without end
        // if it were left on.
        if (n <= 0) {
            input->setEnabled(false);
            return;
        }
        // A read may end in the middle of a line or of a UTF-8 character. The bytes are kept and
        // decoded only as whole lines, so a title split between two reads stays intact.
        pending.append(buf, n);
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(nl)).trimmed();
            pending.remove(0, nl + 1);
            // After "quit" the lines still in the buffer are not run.
            if (!standIn.command(line)) {
                QCoreApplication::quit();
                return;
            }
        }
    });
    // quit() makes exec() return 0, so "quit", SIGINT and SIGTERM all end with exit code 0.
    return app.exec();
}
