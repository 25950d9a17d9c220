// The pictures of the window designs (board, frame, signs), compiled into the program by file name.
#pragma once

#include <QString>

#include "platform/container.h"
#include "platform/picture.h"

namespace yx {

// A design picture by file name; a null picture when the program does not carry it.
platform::Picture DesignPicture(const QString& file);
// Gives a side window its design background, read only while the window shows.
void SetDesignBackground(platform::Container& window, const QString& file);

namespace design {
inline const QString kBoard = QStringLiteral("Pic1.png");             // the board, 1024 x 768
inline const QString kBoardSmall = QStringLiteral("Pic2.png");        // the board of small screens, 800 x 600
inline const QString kWenlo = QStringLiteral("Wenlo.png");            // the wild-tile frame
inline const QString kReady = QStringLiteral("OK.png");               // the ready sign
inline const QString kRoomStrip = QStringLiteral("imgLocation.png");  // the room strip
inline const QString kClock = QStringLiteral("Time_Img.png");         // the clock sign
inline const QString kDealer = QStringLiteral("Host.png");            // the dealer sign
inline const QString kBubble = QStringLiteral("Speak.png");           // the announcement bubble
inline const QString kLogo = QStringLiteral("Bird.png");              // the game-centre logo
inline const QString kSkin = QStringLiteral("Skin.png");              // the frame bitmap
inline const QString kTileCursor = QStringLiteral("cursor_hand.png"); // the pointer over own tiles
// The caption buttons: normal, hover and pressed picture of each.
inline const QString kCloseButton[3] = {QStringLiteral("ImgClose1.png"), QStringLiteral("ImgClose2.png"),
                                        QStringLiteral("ImgClose3.png")};
inline const QString kMinButton[3] = {QStringLiteral("ImgMin1.png"), QStringLiteral("ImgMin2.png"),
                                      QStringLiteral("ImgMin3.png")};
}  // namespace design

}  // namespace yx
