// The program: builds the table client on the Qt platform, runs its start-up and the event loop.
#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <vector>

#include "client/client.h"
#include "connection/command_line.h"
#include "connection/program_start.h"
#include "platform/free_memory.h"
#include "platform/message_boxes.h"
#include "platform/platform.h"
#include "platform/program_env.h"
#include "platform/qt_clock.h"
#include "platform/qt_socket.h"
#include "platform/user_folders.h"
#include "platform/quit_signals.h"
#include "platform/web_view.h"
#include "results/sound_player.h"
#include "window/main_form.h"

namespace {

// A fault leaves one line on standard error naming its cause; the exit status says whether it was one.
int endStatus(const yx::Client& client) {
    const int status = yx::ExitStatus(client.endCause());
    if (status != 0)
        std::fprintf(stderr, "yunxiu-mahjong: %s\n", yx::EndMessage(client.endCause(), client.endDetail()).c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    platform::keepLargeBlocksOffTheHeap();
    platform::prepareWebEngine();
    // The arguments as the process got them (Qt may take its own options out of argc and argv).
    std::vector<char*> arguments(argv, argv + argc);
    const int argumentCount = argc;
    QApplication app(argc, argv);

    platform::QtClock clock;
    platform::QtSocket socket;
    const auto lobby = platform::makeSocketLobbyLink();
    const auto sound = platform::makeQtSoundDevice();
    // The boxes belong to the table window once it exists.
    QPointer<QWidget> tableWindow;
    const auto boxes =
        platform::makeQtMessageBoxes(QStringLiteral("tqkp"), [&tableWindow] { return tableWindow.data(); });
    platform::Platform os;
    os.clock = &clock;
    os.socket = &socket;
    os.lobby = lobby.get();
    os.sound = sound.get();
    os.messageBoxes = boxes.get();
    os.programFolder = platform::programFolder();
    os.userFolder = platform::userStateFolder(os.programFolder);
    os.screen = platform::screenSize();

    yx::Client client(os);
    tableWindow = &client.form().window;
    // The end leaves every event loop, the nested ones of a message box or a yielding wait included, and
    // any loop begun afterwards returns at once; each handler under them then goes no further.
    client.onEnd = [] { QCoreApplication::exit(0); };
    // SIGTERM and SIGINT end the client as the window's unload does.
    platform::onQuitSignals(&app, [&client] { yx::RunGuarded(client, [&client] { yx::Form_Unload(client); }); });
    // Within a second in every state: a program that cannot get back to its event loop in time (stuck in
    // a call that does not return) ends without its own way out.
    platform::endStuckAfterQuitSignal(
        700, "yunxiu-mahjong: a quit signal came while the program was stuck; it ended without its own way out\n");

    // The lobby passes the whole command line as one argument. It carries the verification text, which
    // the login frame keeps from here on, and the proxy password: other users see the process's
    // arguments, so they keep only the fields that are not secret.
    QString commandLine = platform::joinCommandLine(app.arguments());
    platform::overwriteArguments(argumentCount, arguments.data(),
                                 yx::PublicCommandLine(platform::argumentBytes(argumentCount, arguments.data())));
    yx::RunGuarded(client, [&] { yx::Form_Load(client, commandLine); });
    commandLine.fill(QChar(u'\0'));
    commandLine.clear();
    if (client.ended()) return endStatus(client);

    const int rc = app.exec();
    if (client.flags.SoundOn) yx::StopSound(client);
    return client.ended() ? endStatus(client) : rc;
}
