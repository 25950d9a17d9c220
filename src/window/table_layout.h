// The start-up layout of the board's controls, at the scale of the screen.
#pragma once

namespace yx {

class Client;
class MainForm;

// The wild-tile frame, the portraits, the tool buttons, the seat labels (LayoutPlayerInfo) and the ready
// signs; resets the tool-button flags, AwaitInfos and ResultPending.
void InitTableLayout(Client& c);
// The twelve seat labels, the room label, the room strip and its two click areas.
void LayoutPlayerInfo(Client& c);
// The compass, the clock, the claim buttons, the tile images, the dice store, the message lists, the
// chat box, the logo and the web page.
void InitTableLayout2(Client& c);

// The dealer's wind character on the dealer sign: at the left it has, raised or lowered so that its
// character is centred on the sign's height, as the design's 宋体 sets it from the sign's top. A stand-in
// font whose line is taller would otherwise set the character below the sign.
void SetWindCharacterOnSign(MainForm& f);

}  // namespace yx
