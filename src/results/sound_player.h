// The sound player: the paths of the numbered sounds and voices, and the one sound buffer.
#pragma once

#include <QString>

namespace yx {

class Client;

// Fills SoundFile(1) to SoundFile(6) and VoiceDir from the program folder.
void BuildSoundPaths(Client& c);
// Opens the sound device for the main window; without one, SoundOn becomes false.
void InitSound(Client& c);
// Stops and drops the current sound, then plays the WAV file at path through a new buffer, looping
// while loop is non-zero. A file that cannot be loaded plays nothing and reports nothing. The third
// argument of the callers is not used.
void PlaySoundFile(Client& c, const QString& path, int loop, int unused = 0);
// Stops the current sound and rewinds it; nothing when there is none.
void StopSound(Client& c);
// For 0 <= v <= 3000 sets the current sound's volume to v - 3000 hundredths of a decibel.
void SetSoundVolume(Client& c, long v);

// The start-up of the sound: every switch on, the paths, the device, and the looping background music.
void StartUpSound(Client& c);

// The voice file of a clip spoken in the voice of the player at RelativeSeat seat.
QString VoiceFile(const Client& c, int seat, const QString& code);
// The voice code of a discarded tile: its suit digit (honours 1, bamboo 2, characters 8, dots 4) and rank.
QString TileVoiceCode(int tile);

}  // namespace yx
