// The end of a hand on screen: settlement of a won hand, the drawn-hand display, the continue countdown.
#pragma once

#include <QString>

namespace yx {

class Client;

// After the fourth score-detail message: each seat's final score, the running totals, the players'
// money, points, win and loss counts and level texts, the result and history boards, the system
// messages, in player mode the 15-second continue countdown, and last the hand's record.
void ShowHandSettlement(Client& c);

// After the fourth coin result of a hand in which every seat's result is 0: the drawn-hand board and
// history row, the record, the system messages and, in player mode, the continue countdown.
void ShowDrawnHand(Client& c);

// The result board goes if the last settlement showed it; a board opened by hand since then stays. A
// spectator's next hand starts with this, as a player's continue countdown ends by taking the board away.
void CloseSettlementBoard(Client& c);

// A number as the boards print it: plain decimal digits with a leading minus sign, no decimals when
// whole.
QString DecimalText(long long v);
QString DecimalText(double v);

}  // namespace yx
