// The announcement of another seat's claim: the speech bubble with the claim word, the discard sound
// and the voice clip in that player's voice.
#include "table/claim_announcement.h"

#include <string>

#include "client/client.h"
#include "connection/scheduler.h"
#include "results/sound_player.h"
#include "table/tile_codes.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/scaling.h"

namespace yx {

namespace {

constexpr int kSoundDiscard = 2;

}  // namespace

ClaimCaption ClaimCaptionFor(const Client& c, int op, int tile) {
    switch (op) {
        case 4:
            return {0, QStringLiteral("01")};
        case 8:
            return {1, QStringLiteral("02")};
        case 16:
            return {2, QStringLiteral("03")};
        case 32:
            return {3, QStringLiteral("03")};
        case 64:
            // The red dragon and the wild tile laid aside get their own words and clips.
            if ((tile / 16) % 16 == kSuitHonours && tile % 16 == 5) return {4, QStringLiteral("04")};
            if (tile == c.table.WildTile) return {5, QStringLiteral("05")};
            return {6, QStringLiteral("03")};
        case 128:
            return {7, QStringLiteral("09")};
        default:
            return {-1, QString()};
    }
}

void PlaceClaimBubble(Client& c, int r) {
    MainForm& f = c.form();
    platform::Image& bubble = f.Speak[r - 1];
    if (r == 2) {
        const platform::Image& avatar = f.Tou[2];
        bubble.setTop(avatar.top() + 0.8 * avatar.height());
        bubble.setLeft(avatar.left() + 0.8 * avatar.width());
    } else {
        bubble.setTop(SY(c, 280));
        bubble.setLeft(SX(c, r == 1 ? 8 : 936));
    }
    f.Words->setTop(bubble.top() + 0.24 * bubble.height());
    f.Words->setLeft(bubble.left() + 0.17 * bubble.width());
    bubble.setVisible(true);
    f.Words->setVisible(true);
    bubble.bringToFront();
    f.Words->bringToFront();
}

void ShowClaimAnnouncement(Client& c, int op, int r, int tile) {
    MainForm& f = c.form();
    if (r < 1 || r > 3) platform::fail("no announcement bubble for seat " + std::to_string(r));

    // 1. The bubble beside the seat, the claim word on it.
    if (op > 1) PlaceClaimBubble(c, r);

    // 2. The discard sound.
    if (c.flags.SoundOn) PlaySoundFile(c, c.results.SoundFile[kSoundDiscard], 0);

    // 3, 4. The claim word and the voice; without a clip the discard sound is only stopped.
    const ClaimCaption caption = ClaimCaptionFor(c, op, tile);
    if (caption.word >= 0) LoadTablePicture(c, *f.Words, c.win.PicClaimWord[caption.word]);
    if (c.flags.SoundOn) {
        const QString voice = caption.clip.isEmpty() ? QString() : VoiceFile(c, r, caption.clip);
        PlaySoundFile(c, voice, 0);
        SetSoundVolume(c, 3000);
    }

    // 5. The bubble's two seconds start again; the other side seats' bubbles go.
    ArmBlock(c, BlockBubble);
    c.conn.BubbleSeat = r - 1;
    for (int k = 1; k <= 3; ++k)
        if (k != r) f.Speak[k - 1].setVisible(false);
}

}  // namespace yx
