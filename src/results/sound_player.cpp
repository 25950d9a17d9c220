// The sound player: the paths of the numbered sounds and voices, and the one sound buffer.
#include "results/sound_player.h"

#include "client/client.h"

namespace yx {

// Plays one WAV file at a time through the device c.os.sound. Start-up builds the paths, checks
// the device and only then starts the music. DSBuffer records whether a buffer is held:
// PlaySoundFile replaces that buffer, while StopSound and SetSoundVolume do nothing without one,
// so a volume is set after the play call.
void BuildSoundPaths(Client& c) {
    static const char* const kFiles[7] = {nullptr,     "majiang.wav", "dapai.wav", "qupai.wav",
                                          "xipai.wav", "zhise.wav",   "tishi.wav"};
    const QString music = c.os.programFolder + QStringLiteral("/../common/music/");
    for (int k = 1; k <= 6; ++k) c.results.SoundFile[k] = music + QLatin1String(kFiles[k]);
    c.results.VoiceDir = c.os.programFolder + QStringLiteral("/../common/pnqx/");
}

void InitSound(Client& c) {
    c.results.DSound = c.os.sound != nullptr && c.os.sound->usable();
    if (!c.results.DSound) c.flags.SoundOn = false;
}

void PlaySoundFile(Client& c, const QString& path, int loop, int) {
    ResultsState& r = c.results;
    if (r.DSBuffer) {
        c.os.sound->stop();
        c.os.sound->release();
        r.DSBuffer = false;
    }
    // DSBuffer is already false here, so a failed load leaves nothing to stop or set. DSound is
    // tested first because the device may be null.
    if (!r.DSound || !c.os.sound->createBuffer(path)) return;
    r.DSBuffer = true;
    c.os.sound->play(loop != 0);
}

void StopSound(Client& c) {
    if (c.results.DSBuffer) c.os.sound->stop();
}

void SetSoundVolume(Client& c, long v) {
    if (v < 0 || v > 3000 || !c.results.DSBuffer) return;
    // 3000 gives 0, no attenuation; 0 gives -3000, 30 decibels down.
    c.os.sound->setVolume(static_cast<int>(v - 3000));
}

void StartUpSound(Client& c) {
    c.results.MusicOn = true;
    c.results.SystemSoundOn = true;
    c.flags.SoundOn = true;
    BuildSoundPaths(c);
    InitSound(c);
    StopSound(c);
    PlaySoundFile(c, c.results.SoundFile[1], 1);
    SetSoundVolume(c, 3000);
}

QString VoiceFile(const Client& c, int seat, const QString& code) {
    const PlayerInfo& p = c.conn.Players[seat];
    return c.results.VoiceDir + QStringLiteral("v") + p.VoiceSet + p.VoiceId + QString::number(p.Gender) +
           QString::number(p.VoiceSex) + code + QStringLiteral(".wav");
}

QString TileVoiceCode(int tile) {
    // Suits 4 and 8 change places: tile 67 is suit 4, rank 3, and gives "83".
    int suit = (tile / 16) % 16;
    if (suit == 4)
        suit = 8;
    else if (suit == 8)
        suit = 4;
    return QString::number(suit) + QString::number(tile % 16);
}

}  // namespace yx
