// State of a table snapshot: the series of seat frames under way, the wall counts, the images taken.
#pragma once

#include "platform/error.h"

namespace yx {

struct SnapshotState {
    // A type-41 message opens a series; its four seat frames (type 40) are counted here, and a seat frame
    // outside an open series is ignored.
    bool SeriesOpen = false;
    int SeatsLaid = 0;
    int ResumeFrontUsed = 0;  // the largest front count of the series
    int ResumeBackUsed = 0;   // the smallest back count of the series
    int ResumeTaken = 0;      // images taken from the snapshot pool in this series
    platform::CheckedArray<int, 4> ResumeDiscards;  // discard count per RelativeSeat
    int ResumeDealer = 0;     // the dealer's SeatBit of the last type-41 message
    platform::CheckedArray<int, 2> ResumeDice;      // its two dice
    bool SnapshotLaid = false;  // a snapshot has been completed in this run
    // The wall redrawn by the completion: from RedrawnFrom to RedrawnTo (wrapping past 135), and the
    // end stack shown behind it (-1 none); no pool image is taken there. -1 before the completion.
    int RedrawnFrom = -1;
    int RedrawnTo = -1;
    int RedrawnEndStack = -1;
    // The send, chat-log and start buttons were turned off by a snapshot; the settlement gives them back.
    bool ButtonsOff = false;
};

}  // namespace yx
