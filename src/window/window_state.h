// State of the table window that is not a control: picture tables, tool-button flags, caption-button flag.
#pragma once

#include <QString>
#include <memory>

#include "platform/clock.h"
#include "platform/error.h"

namespace yx {

struct WindowState {
    // The picture tables: each entry the decimal text of a GIF resource id, filled once at start-up.
    platform::CheckedArray<QString, 20> PicButton;     // tool buttons, normal and hover picture of each
    platform::CheckedArray<QString, 3> PicLogo;        // logo and the two level signs
    platform::CheckedArray<QString, 180> PicTile;      // tile faces and backs, by TileFace
    platform::CheckedArray<QString, 18> PicOp;         // claim buttons, three pictures each
    platform::CheckedArray<QString, 16> PicDice;       // six die faces, ten tumbling frames
    platform::CheckedArray<QString, 8> PicClaimWord;   // announcement words
    platform::CheckedArray<QString, 20> PicAvatar;     // portraits: 0-9 men, 10-19 women
    platform::CheckedArray<QString, 8> PicDialog;      // dialog buttons
    platform::CheckedArray<QString, 4> PicCompass;     // compass per own absolute seat index
    platform::CheckedArray<QString, 6> PicBubble;      // speech bubbles

    // One flag per tool button: used for the coming hand (entry 2: start/continue already given).
    platform::CheckedArray<bool, 9> ButtonOff;
    // One flag per tool button: its hover picture is shown.
    platform::CheckedArray<bool, 9> ButtonHover;

    // True while both caption buttons show their normal pictures.
    bool CaptionNormal = true;

    bool AwayMode = false;  // away mode (the boss key): the player has hidden the table
    // The hot-key pair Alt then C: (0) Alt seen, (1) C seen, each 1 or 0; the chat log's keys share it.
    platform::CheckedArray<int, 2> KeySeq;

    // The embedded web page failed to load once; its later loads no longer show it.
    bool WebFailed = false;

    // The chat line (window/chat_line.h): the send gate and its 0.8 s one-shot timer, the whisper prefix
    // "你对" & target & "说: " ("" for none), its target's SeatBit, the box text kept when it was set, and
    // the text before a Backspace that removes the prefix at the next change.
    bool ChatGateOpen = true;
    std::shared_ptr<platform::Timer> TimerChat;
    QString WhisperPrefix;
    int WhisperSeat = 0;
    QString WhisperSaved;
    QString ChatAtBackspace;
    bool PrefixCutPending = false;
};

}  // namespace yx
