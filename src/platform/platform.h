// Everything the client asks of the platform, in one object that tests can fill with doubles.
#pragma once

#include <QString>
#include <QSize>
#include <functional>

#include "platform/clock.h"
#include "platform/lobby_link.h"
#include "platform/message_boxes.h"
#include "platform/program_env.h"
#include "platform/random_source.h"
#include "platform/socket.h"
#include "platform/sound_device.h"

namespace platform {

struct Platform {
    Clock* clock = nullptr;
    Socket* socket = nullptr;
    LobbyLink* lobby = nullptr;
    SoundDevice* sound = nullptr;
    MessageBoxes* messageBoxes = nullptr;
    RandomSource random;
    QString programFolder;  // where info.wl and chat.ini live; sounds are under its ../common
    // This user's own folder for what the program folder refuses to hold (the hand record, the one-copy
    // lock): the state folder for the program folder on this machine, made when first needed; empty for
    // none.
    QString userFolder;
    QSize screen{1280, 1024};
    // Opens an address in the default browser; tests put a recorder here.
    std::function<bool(const QString&)> openUrl = [](const QString& url) { return platform::openUrl(url); };
    // Says a line on standard error; tests put a recorder here.
    std::function<void(const QString&)> sayOnStderr = [](const QString& line) { platform::sayOnStandardError(line); };
};

}  // namespace platform
