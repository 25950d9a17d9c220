// Chat at the demo table: lines relayed as the game server relays them, and the robots' quick phrases.
#pragma once

#include <random>

#include "connection/message_frame.h"

namespace testserver {

class TestServer;

class DemoChat {
  public:
    explicit DemoChat(TestServer& server) : server_(server) {}

    // A chat frame (type 19) from the client: a public line goes to all four seats, a whisper (its target
    // seat bit in parameter 1) to its target and its sender, a quick phrase with its voice code. Of
    // those seats only the client's is connected, so the client gets its own line back.
    void relay(const yx::MessageFrame& f) const;

    // Now and then (about one call in chance) a robot seat says one of the quick phrases, with its voice.
    void maybeRobotPhrase(int seat, std::mt19937& rng, int chance) const;

  private:
    void deliver(int fromSeat, int recipients, std::array<int, 4> params, const QByteArray& text) const;

    TestServer& server_;
};

}  // namespace testserver
