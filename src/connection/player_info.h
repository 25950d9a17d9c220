// A player's record as the server describes it in a player-information frame, and its decoder.
#pragma once

#include <QString>
#include <cstdint>
#include <ostream>

#include "connection/message_frame.h"

namespace yx {

struct PlayerInfo {
    QString Nickname;        // display name
    QString Avatar;          // portrait code, "m" or "w" and a number; "m1" when none is given
    std::uint8_t Gender = 0; // non-zero a man, 0 a woman
    QString Place;           // location (player card)
    double Points = 0;
    double Credit = 0;
    double Coins = 0;
    QString LevelText;
    std::int32_t Logins = 0;
    std::int32_t Drops = 0;
    std::int32_t Wins = 0;
    std::int32_t Losses = 0;
    QString Account;         // account name; seats are matched by it
    QString Title;           // shown as "[" & title & "] " before the nickname
    QString VoiceSet;        // voice file name parts, the client's own once the seat list is complete
    QString VoiceId;
    std::uint8_t VoiceSex = 0;  // 3 a man, 2 a woman
    int ShowHand = 0;           // the watched hand is shown (never set)
    double PlayerId = 0;
    bool operator==(const PlayerInfo&) const = default;
};

void PrintTo(const PlayerInfo& p, std::ostream* os);

// Fills record from the payload of a type-20 frame. Text fields are replaced, numbers decoded
// little-endian; VoiceSex and ShowHand are left as they are.
void ParsePlayerInfo(PlayerInfo& record, const MessageFrame& frame);

}  // namespace yx
