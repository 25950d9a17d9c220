// A fresh client for tests.
#include "support/test_client.h"

namespace testing_support {

// Points the platform record at the sibling members, then builds the client from it; client is
// declared last, so it is destroyed first.
TestClient::TestClient(QSize screen) {
    socket = std::make_unique<platform::QtSocket>();
    os.clock = &clock;
    os.socket = socket.get();
    os.lobby = &lobby;
    os.sound = &sound;
    os.messageBoxes = &boxes;
    os.programFolder = folder.path();
    os.screen = screen;
    client = std::make_unique<yx::Client>(os);
}

TestClient::~TestClient() = default;

}  // namespace testing_support
