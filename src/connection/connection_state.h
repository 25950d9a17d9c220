// State of the connection subsystem: link, rings, scheduler, command line, player records, lobby link.
#pragma once

#include <QString>

namespace yx {

struct ConnectionState {
    // The exact title by which the lobby window is found ("闻洛山庄" unless robot mode names another).
    QString LobbyTitle = QStringLiteral("闻洛山庄");
};

}  // namespace yx
