// Raw end-of-hand frames as the server sends them, and a seated client that receives them.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <ostream>

#include "client/client.h"
#include "connection/dispatcher.h"
#include "connection/message_frame.h"
#include "platform/gbk.h"
#include "support/test_client.h"

// Failed comparisons show the text, not its bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace resulttest {

using yx::MessageFrame;

// The local player sits at absolute seat 1 (seat bit 2); RelativeSeat r is absolute seat (1 - r) mod 4.
inline constexpr int kOwnSeatIndex = 1;
inline int BitOfRelative(int r) { return 1 << static_cast<int>(platform::floorMod(kOwnSeatIndex - r, 4)); }

inline MessageFrame Header(int type, int seatBit, std::array<int, 4> params) {
    MessageFrame f;
    yx::MessageHeader h;
    h.MsgType = type;
    h.Seat = static_cast<std::uint8_t>(seatBit);
    for (int k = 0; k < 4; ++k) h.Param[k] = params[k];
    yx::WriteHeader(f, h);
    return f;
}

// Type 9 with eight raw payload bytes and the sign parameter.
inline MessageFrame CoinResultBytes(int seatBit, int sign, std::array<std::uint8_t, 8> bytes) {
    MessageFrame f = Header(9, seatBit, {0, sign, 0, 0});
    for (int i = 0; i < 8; ++i) f[yx::kPayloadStart + i] = bytes[static_cast<std::size_t>(i)];
    return f;
}

// Type 9 carrying an amount as the server writes it: two's complement, sign parameter 1.
inline MessageFrame CoinResult(int seatBit, long long amount) {
    std::array<std::uint8_t, 8> b{};
    auto v = static_cast<unsigned long long>(amount);
    for (auto& x : b) {
        x = static_cast<std::uint8_t>(v & 0xFF);
        v >>= 8;
    }
    return CoinResultBytes(seatBit, 1, b);
}

// One seat's score details.
struct Detail {
    int stake = 5;               // parameter 1: the room stake
    int currency = 1;            // parameter 3: 1 coins, else gold bars
    int taxParam = 0;            // parameter 2: low four bits 1 leave out the tax line
    long long score = 0;         // the final score (entries 22-30)
    QString level;               // the level text (entries 31-46)
    std::map<int, int> entries;  // further entries by column (2-47)
};

inline MessageFrame ScoreDetail(int seatBit, const Detail& d) {
    MessageFrame f = Header(17, seatBit, {0, d.stake, d.taxParam, d.currency});
    auto put = [&](int column, int value) {
        f[yx::kPayloadStart + column - 2] = static_cast<std::uint8_t>(value);
    };
    unsigned long long magnitude = d.score < 0 ? 0ULL - static_cast<unsigned long long>(d.score)
                                               : static_cast<unsigned long long>(d.score);
    for (int j = 22; j <= 29; ++j, magnitude >>= 8) put(j, static_cast<int>(magnitude & 0xFF));
    put(30, d.score < 0 ? 2 : 0);
    const QByteArray level = platform::encodeGbk(d.level);
    for (int i = 0; i < level.size() && 31 + i <= 46; ++i) put(31 + i, static_cast<std::uint8_t>(level[i]));
    for (const auto& [column, value] : d.entries) put(column, value);
    return f;
}

// How often the lobby window was asked to restore itself (the error exit's first step).
inline int LobbyRestores(const testing_support::RecordingLobbyLink& lobby) {
    int n = 0;
    for (const auto& r : lobby.received)
        if (r.message.kind == 1 && r.message.message == 0x112 && r.message.wParam == 0xF120) ++n;
    return n;
}

// A fresh client seated at absolute seat 1 with the seat bits of a complete seat list.
struct SeatedClient {
    SeatedClient() {
        for (int r = 0; r < 4; ++r) c().table.Seats[r].SeatBit = BitOfRelative(r);
    }
    yx::Client& c() { return t.c(); }
    // One frame through the dispatcher, as the scheduler hands it over.
    void receive(const MessageFrame& f) {
        c().conn.CurFrame = f;
        c().conn.RecvHeader = yx::ReadHeader(f);
        yx::RunGuarded(c(), [&] { yx::DispatchServerMessage(c(), c().conn.RecvHeader); });
    }
    testing_support::TestClient t;
};

}  // namespace resulttest
