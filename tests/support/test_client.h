// A fresh client for tests: virtual time, recorded sound, answered message boxes, a recorded lobby and a
// private program folder.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "client/client.h"
#include "platform/message_boxes.h"
#include "platform/qt_socket.h"
#include "platform/recording_sound_device.h"
#include "platform/virtual_clock.h"
#include "support/recording_lobby_link.h"

namespace testing_support {

struct TestClient {
    explicit TestClient(QSize screen = {1280, 1024});
    ~TestClient();

    QTemporaryDir folder;
    platform::VirtualClock clock;
    platform::RecordingSoundDevice sound;
    platform::AnsweringMessageBoxes boxes;
    RecordingLobbyLink lobby;
    std::unique_ptr<platform::Socket> socket;
    platform::Platform os;
    std::unique_ptr<yx::Client> client;

    yx::Client& c() { return *client; }
};

}  // namespace testing_support
