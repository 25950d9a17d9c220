// Who sits at the table: the player records (type 20), a player leaving (type 21) and a player ready
// (type 23), with the displays of the four positions and the voices drawn for a new table.
#include "connection/player_messages.h"

#include <cmath>

#include "client/client.h"
#include "connection/lobby_window.h"
#include "connection/player_info.h"
#include "connection/scheduler.h"
#include "results/history_window.h"
#include "results/result_window.h"
#include "spectator/table_setup.h"
#include "table/game_reset.h"
#include "table/relative_seat.h"
#include "table/tile_helpers.h"
#include "window/hand_animations.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/table_reset.h"

namespace yx {

namespace {

constexpr int P = kPayloadStart;
constexpr int kOwnRecord = 15;

// An account name: one character per byte up to the first 0 byte, at most 16 bytes.
QString AccountAt(const MessageFrame& f, int from) {
    QString s;
    FrameReader r(f, from, from + 16);
    while (!r.atEnd()) {
        const std::uint8_t b = r.take();
        if (b == 0) break;
        s += QChar(b);
    }
    return s;
}

bool OthersAllReady(Client& c) {
    const MainForm& f = c.form();
    return c.conn.HandStarted > 0 && f.OK[1].visible() && f.OK[2].visible() && f.OK[3].visible();
}

// The three resets that clear the table for the next hand.
void ClearTable(Client& c) {
    ClearTableForNewHand(c);
    ResetTableView(c);
    ResetGameState(c);
    c.conn.TableCleared = true;
}

// The other three are ready after a hand: the continue picture, and the table cleared.
void AllReadyReset(Client& c) {
    LoadTablePicture(c, c.form().AnNiu[2], c.win.PicButton[6]);
    ClearTable(c);
}

void ShowReadySign(Client& c, int r) {
    platform::Image& ok = c.form().OK[r];
    ok.setVisible(true);
    ok.bringToFront();
}

bool PositionFilled(Client& c, int r) { return !c.form().Nid[r].caption().isEmpty(); }

// The number of other players shown: filled positions 1-3, counting position `also` as filled.
int FilledOthers(Client& c, int also = -1) {
    int n = 0;
    for (int j = 1; j <= 3; ++j)
        if (j == also || PositionFilled(c, j)) ++n;
    return n;
}

// The position of a newcomer (seat value 0): the first free position 1-3, or -1 when the record is
// ignored (its player is already shown, or no position is free).
int PlaceNewcomer(Client& c, const QString& account) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    int r = -1;
    for (int j = 1; j <= 3; ++j)
        if (c.table.Seats[j].Name == account && PositionFilled(c, j)) return -1;
    for (int j = 1; j <= 3 && r < 0; ++j)
        if (!PositionFilled(c, j)) r = j;
    if (r < 0) return -1;
    s.OthersSeated = FilledOthers(c, r);
    if (s.OthersSeated == 3) {
        f.window.restore();
        MinimizeLobbyWindow(c);
    }
    return r;
}

// The position a record's seat value names, -1 when the record is ignored, -2 for the local seat's bit.
int PositionOf(Client& c, int seat, const QString& account) {
    const int own = c.table.Seats[0].SeatBit;
    if (seat == kOwnRecord) {
        c.win.ButtonOff[2] = false;
        return 0;
    }
    if (seat == 0) return PlaceNewcomer(c, account);
    if (!IsSingleSeatBit(seat)) return -1;
    if (seat == own) return -2;
    const int r = static_cast<int>(platform::floorMod(BitIndex(own) - BitIndex(seat), 4));
    // With the own seat not yet known a seat bit could name position 0, the local player's own.
    return r == 0 ? -1 : r;
}

// The series of four records after a seat list is complete.
void EndRecordSeries(Client& c) {
    ConnectionState& s = c.conn;
    s.AwaitInfos = false;
    s.SeriesCount = 5;
    AnimateSeatWindDraw(c, BitIndex(c.table.Seats[0].SeatBit));
    ShowCompass(c);
    c.win.ButtonOff[5] = false;
    c.win.ButtonOff[6] = false;
    DrawPlayerVoices(c);
}

}  // namespace

void ShowPlayerLabels(Client& c, int r) {
    MainForm& f = c.form();
    const PlayerInfo& p = c.conn.Players[r];
    const QString& portrait = c.win.PicAvatar[PortraitNumber(p.Avatar)];
    LoadTablePicture(c, f.Tou[r], portrait);
    f.Nid[r].setCaption(QStringLiteral("[") + p.Title + QStringLiteral("] ") + p.Nickname);
    f.Cash[r].setCaption(QString::number(p.Coins, 'f', 0) + QStringLiteral("金币"));
    f.Level[r].setCaption(p.LevelText);
    ScoreForm& score = Score(c);
    HeroForm& hero = Hero(c);
    score.ID[r].setCaption(p.Nickname);
    hero.ID[r].setCaption(p.Nickname);
    LoadTablePicture(c, score.Tou[r], portrait);
    LoadTablePicture(c, hero.Tou[r], portrait);
}

int PortraitNumber(const QString& avatar) {
    auto digit = [](QChar ch) {
        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9') ? ch.unicode() - '0' : -1;
    };
    int n = 0;
    if (avatar.size() == 2) {
        const int d = digit(avatar[1]);
        if (d < 0) return 0;
        n = d - 1;
    } else if (avatar.size() == 3) {
        const int d1 = digit(avatar[1]), d2 = digit(avatar[2]);
        if (d1 < 0 || d2 < 0) return 0;
        n = 10 * d1 + d2 - 1;
    } else {
        return 0;
    }
    if (n >= 10) n = 0;
    if (avatar[0] == QLatin1Char('w')) n += 10;
    return n < 0 ? 0 : n;
}

void ClearSeatPosition(Client& c, int r) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    s.TableCleared = false;
    f.OK[r].setVisible(false);
    f.Tou[r].clearPicture();
    f.Nid[r].setCaption(QString());
    s.OthersSeated = FilledOthers(c);
    f.Cash[r].setCaption(QString());
    f.Level[r].setCaption(QString());
    c.table.Seats[r].Name.clear();
    PlayerInfo& p = s.Players[r];
    p.Nickname.clear();
    p.Avatar.clear();
    p.Place.clear();
    p.LevelText.clear();
    p.Gender = 0;
    p.Points = 0;
    p.Credit = 0;
    p.Coins = 0;
    p.Logins = 0;
    p.Drops = 0;
    p.Wins = 0;
    p.Losses = 0;
}

void DrawPlayerVoices(Client& c) {
    static const char* const kVoiceId[6] = {"10", "20", "30", "40", "10", "20"};
    platform::CheckedArray<bool, 6> maleUsed, femaleUsed;
    c.os.random.seed(c.os.clock->timeOfDay());
    for (int i = 0; i < 4; ++i) {
        PlayerInfo& p = c.conn.Players[i];
        if (p.Gender == 0 || p.Gender == 1) {
            const int choices = p.Gender == 0 ? 6 : 5;
            platform::CheckedArray<bool, 6>& used = p.Gender == 0 ? femaleUsed : maleUsed;
            int k = static_cast<int>(std::floor(c.os.random.unit() * choices));
            if (used[k])
                for (int j = 0; j < choices; ++j)
                    if (!used[j]) {
                        k = j;
                        break;
                    }
            used[k] = true;
            p.VoiceSet = QStringLiteral("27");
            p.VoiceId = QString::fromLatin1(kVoiceId[k]);
        }
        c.results.SavedVoiceId[i] = p.VoiceId;
        p.VoiceSex = p.Gender == 0 ? 2 : 3;
    }
}

namespace {

// A player record as the table takes it: the position its seat names, the record, the labels, and the
// end of a record series.
void TakePlayerRecord(Client& c, const MessageHeader& header) {
    ConnectionState& s = c.conn;
    const QString account = AccountAt(s.CurFrame, P + 152);
    if (s.AwaitInfos) s.SeriesCount += 1;

    // A record that fills no position (ignored, or the local seat's bit) still counts for the series.
    const int r = PositionOf(c, header.Seat, account);
    if (r >= 0) {
        MainForm& f = c.form();
        c.table.Seats[r].Name = account;
        if (s.CurFrame[P + 192] == 1) ShowReadySign(c, r);
        ParsePlayerInfo(s.Players[r], s.CurFrame);
        if (OthersAllReady(c)) AllReadyReset(c);
        ShowPlayerLabels(c, r);
        if (s.OthersSeated == 3 && !s.TableCleared) {
            ClearTable(c);
            f.Sysmsg[0].clear();
            f.Sysmsg[0].addItem(QStringLiteral("游戏将在15秒内开始"));
        }
    }

    // A reset in this message has set the count back to 0: then the series does not end here.
    if (s.AwaitInfos && s.SeriesCount == 4) EndRecordSeries(c);
}

}  // namespace

void HandlePlayerInfo(Client& c, MessageHeader& header) {
    ConnectionState& s = c.conn;
    s.GameClosed = false;
    if (!c.flags.IsSpectator) {
        TakePlayerRecord(c, header);
        return;
    }

    // Spectating: the records of the watched table are kept until all four are in.
    int column = -1;
    for (int k = 0; k < 4 && column < 0; ++k)
        if (s.WatchFrames[k][3] == 0) column = k;
    // A fifth record finds no free column: a run-time error.
    s.WatchFrames[column] = s.CurFrame;
    if (column < 3) return;
    SetupSpectatorTable(c);
    // A record the set-up skipped is not placed here either.
    if (IsSingleSeatBit(header.Seat)) TakePlayerRecord(c, header);
    // The watched players speak: their voices are drawn once the records are read.
    DrawPlayerVoices(c);
}

void HandlePlayerLeft(Client& c, MessageHeader&) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    const QString account = AccountAt(s.CurFrame, P);
    if (account == c.table.Seats[0].Name) EndProgram(c, EndCause::OwnSeatRemoved);
    StopBlock(c, BlockReadyCountdown);
    for (int i = 1; i <= 3; ++i) {
        if (account.isEmpty() || c.table.Seats[i].Name != account) continue;
        const int t = static_cast<int>(c.os.clock->timeOfDay());
        const QString when = QStringLiteral("%1:%2:%3").arg(t / 3600).arg(t / 60 % 60).arg(t % 60);
        f.Sysmsg[0].clear();
        f.Sysmsg[0].addItem(s.Players[i].Nickname + QStringLiteral("退出了游戏 ") + when);
        ClearSeatPosition(c, i);
    }
    if (c.flags.IsSpectator) {
        ShowMessageBox(c, QStringLiteral("有用户退出，旁观结束！"));
        EndProgram(c, EndCause::SpectatingEnded);
    }
}

void HandlePlayerReady(Client& c, MessageHeader& header) {
    const QString account = AccountAt(c.conn.CurFrame, P);
    if (header.Param[3] == 1)
        for (int i = 0; i < 4; ++i)
            if (c.table.Seats[i].Name == account && !c.form().Nid[i].caption().isEmpty()) ShowReadySign(c, i);
    if (OthersAllReady(c)) AllReadyReset(c);
}

}  // namespace yx
