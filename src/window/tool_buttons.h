// The nine tool buttons AnNiu: their hover pictures and tooltips, and what a click on each does.
#pragma once

#include <QString>

namespace yx {

class Client;

// The buttons: 0 send chat, 1 chat log, 2 start / continue, 3 sound settings, 4 minimise, 5 current
// result, 6 history, 7 rules page, 8 exit.
inline constexpr int kToolButtons = 9;

// The tooltip of button i (0..8).
QString ToolButtonTip(int i);
// The PicButton entries of button i's normal and hover pictures. Button 2 shows start while no hand
// has been played at this table and start has not been pressed, continue afterwards.
int ToolButtonNormalPicture(const Client& c, int i);
int ToolButtonHoverPicture(const Client& c, int i);

// The pointer over button i: its hover picture (once, until restored) and, every time, its tooltip.
void AnNiu_MouseMove(Client& c, int index);
// Gives every button that shows its hover picture its normal picture again; run by the board's own
// mouse-move handler.
void RestoreToolButtons(Client& c);

// A click on button i. The caption's close button clicks button 8.
void AnNiu_Click(Client& c, int index);

// The address of the rules page on the game centre's web host.
QString RulesPageUrl();

// Connects the handlers above to the nine buttons and the close button (after the start-up layout has
// made the buttons).
void ConnectToolButtons(Client& c);

}  // namespace yx
