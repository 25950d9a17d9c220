// Frames as the game server builds them, for the test server and the tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

#include "connection/message_frame.h"

namespace testserver {

using yx::MessageFrame;

// A frame from the server: type in bytes 2-3, the seat in byte 6, the four parameters big-endian, the
// payload from byte 16 (at most 244 bytes).
MessageFrame Frame(int type, int seat = 0, std::array<int, 4> params = {}, const QByteArray& payload = {});

// Login reply (type 18): answer in parameter 3 (1 accepted, 2 start failed, other: verification
// failed), the turn time in parameter 1, the time-outs before away mode in parameter 0, the page address.
MessageFrame LoginReply(int answer, int turnParam = 8, int autoAfter = 0, const QByteArray& pageUrl = {});
// Re-login reply (type 29): the answer in byte 15.
MessageFrame ReloginReply(int answer);
// Seat name (type 3) of the seat with this bit.
MessageFrame SeatName(int seatBit, const QByteArray& account);
// Chat line (type 19) from the seat with this bit; params[0] = 1 with a letter and a number for a phrase.
MessageFrame Chat(int seatBit, const QString& text, std::array<int, 4> params = {});

// A player's record as type 20 carries it.
struct Player {
    QByteArray account;
    QString nickname;
    QByteArray avatar = "m1";
    int gender = 1;
    QString place;
    double points = 0, credit = 0, coins = 0;
    QString level;
    qint32 logins = 0, drops = 0, wins = 0, losses = 0;
    QString title;
    bool ready = false;
    QByteArray voiceSet, voiceId;
    double playerId = 0;
};
// Player information (type 20); seat value 15 for the receiver's own record, else a seat bit (0 for a
// newcomer).
MessageFrame PlayerInfoFrame(int seatValue, const Player& player);

// The account name in a login frame (bytes 16-31 up to the first 0).
QByteArray LoginAccount(const MessageFrame& login);

}  // namespace testserver
