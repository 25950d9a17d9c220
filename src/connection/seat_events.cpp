// The seat events (type 16: a seat left, the dealer's wind, seats short of coins) and the closing of a
// game by the server (type 22), each ending in the game-over notice.
#include "connection/seat_events.h"

#include "client/client.h"
#include "connection/chat_reader.h"
#include "connection/game_over_window.h"
#include "connection/player_messages.h"
#include "connection/program_start.h"
#include "connection/scheduler.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/socket.h"
#include "results/history_window.h"
#include "results/result_window.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"

namespace yx {

namespace {

// Turns seat sets sent by the server into table changes and notices. A set is a four-bit mask, bit
// 1 << a for absolute seat a, while windows, names and avatars are indexed by position relative to
// the local seat, so handlers convert first. A departure or shortage clears HandRunning and stops
// the ready countdown before it pauses and shows the notice; the dealer's wind only updates the
// table.
constexpr int kAllSeats = 15;
constexpr int kSeatLeft = 1;
constexpr int kDealerWind = 2;

// The position of absolute seat a (0-3) as seen from the local seat.
int PositionOfSeat(const Client& c, int a) { return (BitIndex(c.table.Seats[0].SeatBit) + 4 - a) % 4; }

// The spectator's table ends with every departure and shortage, once the notice is shown.
void EndWatchingIfSpectator(Client& c) {
    if (!c.flags.IsSpectator) return;
    ShowMessageBox(c, QStringLiteral("有用户退出，旁观结束！"));
    EndProgram(c, EndCause::SpectatingEnded);
}

void SeatLeft(Client& c, int remaining) {
    if (remaining == kAllSeats) return;
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    // The set names those who stay, so the difference is the bit of the one who left: 15 - 13 = 2,
    // index 1.
    const int r = PositionOfSeat(c, BitIndex(kAllSeats - remaining));
    StopBlock(c, BlockReadyCountdown);
    c.flags.HandRunning = false;
    if (r == 0) {
        c.os.socket->close();
        Form_Unload(c);
    }
    // Held as a separate string because the notice still needs the name after the position is
    // cleared.
    const QString nickname = s.Players[r].Nickname;
    const int t = static_cast<int>(c.os.clock->timeOfDay());
    f.Sysmsg[0].clear();
    // Only the time pattern goes through arg, so a percent sign in a nickname stays literal.
    // Numbers are not padded: 3725 seconds reads 1:2:5.
    f.Sysmsg[0].addItem(nickname + QStringLiteral("退出了游戏！ ") +
                        QStringLiteral("%1:%2:%3").arg(t / 3600).arg(t / 60 % 60).arg(t % 60));
    ClearSeatPosition(c, r);
    Hero(c).window.show();
    SleepSeconds(c, 2);
    ShowGameOverNotice(c, QStringLiteral("玩家") + nickname + QStringLiteral("退出了游戏！游戏结束！"));
    EndWatchingIfSpectator(c);
}

void DealerWind(Client& c, int dealerBit) {
    const QString winds = QStringLiteral("北西南东北西南");
    // The bit's index picks the character: bit 4 has index 2 and shows 南.
    c.form().Zhuang->setCaption(winds.mid(BitIndex(dealerBit), 1));
    for (int i = 0; i < 4; ++i) {
        if (c.table.Seats[i].SeatBit != dealerBit) continue;
        c.table.Seats[i].Dealer = -1;
        break;
    }
}

void SeatsShortOfCoins(Client& c, int enough) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    s.HandNo = 0;
    c.flags.HandRunning = false;
    // Within 0-15 the subtraction is the complement: enough = 11 leaves 4, so absolute seat 2 is
    // short.
    const int m = kAllSeats - enough;
    const int own = c.table.Seats[0].SeatBit;

    QString others;
    for (int a = 0; a < 4; ++a) {
        const int bit = 1 << a;
        // The local seat is left out here because both texts word it separately.
        if ((m & bit) == 0 || bit == own) continue;
        others += s.Players[PositionOfSeat(c, a)].Nickname + QStringLiteral("，");
    }
    if (!others.isEmpty()) others.chop(1);
    const QString named = others.isEmpty() ? QString() : QStringLiteral("玩家") + others;
    const bool ownShort = (m & own) != 0;
    const QString ownName = ownShort ? QStringLiteral("，") + c.table.Seats[0].Name : QString();

    f.Sysmsg[0].clear();
    f.Sysmsg[0].addItem(QStringLiteral("玩家") + others + ownName + QStringLiteral("金币不够，退出游戏！"));
    StopBlock(c, BlockReadyCountdown);
    for (int i = 1; i <= 3; ++i)
        if ((c.table.Seats[i].SeatBit & m) != 0) ClearSeatPosition(c, i);
    if (!f.window.minimized()) Score(c).window.show();
    // Must precede the close, since the link check treats a closed socket as a lost link.
    StopBlock(c, BlockLinkCheck);
    c.os.socket->close();
    SleepSeconds(c, 2);

    QString notice;
    if (ownShort && named.isEmpty())
        notice = QStringLiteral("您的金币不够，退出游戏！游戏结束！");
    else if (ownShort)
        notice = named + QStringLiteral("以及您的金币不够，退出游戏！游戏结束！");
    else
        notice = named + QStringLiteral("的金币不够，退出游戏！游戏结束！");
    ShowGameOverNotice(c, notice);
    EndWatchingIfSpectator(c);
}

}  // namespace

void HandleSeatStatus(Client& c, MessageHeader& header) {
    const int seat = header.Seat;
    // The handlers subtract this value from 15, which yields a valid seat set only within this
    // range.
    if (seat < 0 || seat > kAllSeats) platform::fail("seat event: seat set " + std::to_string(seat));
    switch (header.Param[3]) {
        case 0:
            return;
        case kSeatLeft:
            SeatLeft(c, seat);
            return;
        case kDealerWind:
            DealerWind(c, seat);
            return;
        default:
            SeatsShortOfCoins(c, seat);
            return;
    }
}

void HandleGameClosed(Client& c, MessageHeader&) {
    StopBlock(c, BlockLinkCheck);
    StopBlock(c, BlockReadyCountdown);
    c.flags.HandRunning = false;
    SleepSeconds(c, 2);
    const QString text = ChatFrameText(c);
    MainForm& f = c.form();
    for (int i = 0; i < 4; ++i)
        if (f.Tou.contains(i)) f.Tou[i].clearPicture();
    ShowGameOverNotice(c, text);
}

}  // namespace yx
