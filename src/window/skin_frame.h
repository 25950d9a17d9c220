// The skinned frame of the borderless main window: painting it, the caption buttons and the drag strip.
#pragma once

#include "platform/controls.h"

namespace yx {

class Client;
class MainForm;

// Paints the frame from the skin bitmap onto the window's background at its current size and places the
// icon, the close and minimise buttons, the drag strip and the title.
void DrawSkinFrame(Client& c);

// Mouse handlers of the caption buttons (index 0 of each), the drag strip and the frame.
void ImgClose_Click(Client& c);
void ImgClose_MouseDown(Client& c, const platform::MouseEvent& e);
void ImgClose_MouseMove(Client& c, const platform::MouseEvent& e);
void ImgClose_MouseUp(Client& c, const platform::MouseEvent& e);
void ImgMin_Click(Client& c);
void ImgMin_MouseDown(Client& c, const platform::MouseEvent& e);
void ImgMin_MouseMove(Client& c, const platform::MouseEvent& e);
void ImgMin_MouseUp(Client& c, const platform::MouseEvent& e);
void LbMove_MouseDown(Client& c, const platform::MouseEvent& e);
void LbMove_MouseMove(Client& c, const platform::MouseEvent& e);
void Form_MouseMove(Client& c, const platform::MouseEvent& e);

// Connects the handlers above to the controls of a main window being built.
void WireSkinFrame(Client& c, MainForm& f);

}  // namespace yx
