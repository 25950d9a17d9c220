// State of the results, sound and side-window subsystem.
#pragma once

#include <QString>
#include <memory>

#include "platform/error.h"

namespace yx {

struct SideWindows;

struct ResultsState {
    // Sound: the paths of the numbered sounds (1-6 filled), the voice folder ending in a separator,
    // the switches, and whether the device and the one current buffer exist.
    platform::CheckedArray<QString, 101> SoundFile;
    QString VoiceDir;
    bool MusicOn = true;
    bool SystemSoundOn = true;
    bool DSound = false;    // the sound device was opened
    bool DSBuffer = false;  // a current sound buffer exists

    // Each seat's final score of the hand.
    platform::CheckedArray<long long, 4> HandScore;
    platform::CheckedArray<long long, 4> RunningTotal;  // sum of HandScore per seat since the seat list
    std::shared_ptr<SideWindows> Windows;  // the result, history and player-card windows, made on first use
    // The result board's names as the last win announcement coloured them: the winner (-1 before any
    // win) and the history row of the hand it was announced in (0 while that hand has no row yet).
    int WinColourSeat = -1;
    int WinColourHand = 0;
    platform::CheckedArray<QString, 4> SavedVoiceId;  // each position's VoiceId as drawn for the table
    // The result board was last shown by a hand's settlement, not opened by hand (战绩, the history board).
    bool BoardFromSettlement = false;

    // The hand record of the table: in the user's own folder once the program folder refused it (until
    // the record is deleted), whether this table's record was written to where it is, and whether a
    // record that could not be written has been said on standard error this run.
    bool RecordInUserFolder = false;
    bool RecordWritten = false;
    bool RecordFailureSaid = false;
};

}  // namespace yx
