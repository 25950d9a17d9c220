// The sound settings window VosSet: the music, system-sound and function-sound switches and the voice choice.
#include "results/sound_settings.h"

#include <string>

#include "client/client.h"
#include "results/side_windows.h"
#include "results/sound_player.h"
#include "window/design_pictures.h"
#include "window/main_form.h"
#include "window/picture_tables.h"

namespace yx {

namespace {

constexpr double T = platform::kTwipsPerPixel;

// Pictures of the dialog-button table.
constexpr int kOkPicture = 0;
constexpr int kCancelPicture = 2;
constexpr int kOnPicture = 4;        // a switch that is on: its caption offers to turn it off
constexpr int kOffPicture = 5;       // a switch that is off: its caption offers to turn it on
constexpr int kStandardSpeech = 6;   // the voice choice while the voice set is not "00"
constexpr int kLocalDialect = 7;     // the voice choice of voice set "00"

enum Switch { Music = 0, SystemSounds = 1, FunctionSounds = 2, VoiceChoice = 3 };

void ShowPicture(Client& c, platform::Image& button, int picture) {
    LoadTablePicture(c, button, c.win.PicDialog[picture]);
}

void ShowSwitch(Client& c, int index, bool on) {
    ShowPicture(c, *VosSet(c).Command2[index], on ? kOnPicture : kOffPicture);
}

// What sound switch index holds now.
bool SwitchOn(const Client& c, int index) {
    if (index == Music) return c.results.MusicOn;
    if (index == FunctionSounds) return c.flags.SoundOn;
    return c.results.SystemSoundOn;
}

// Flips one of the three sound switches with what goes with it: the music starts looped or stops.
void FlipSwitch(Client& c, int index) {
    ResultsState& s = c.results;
    switch (index) {
        case Music:
            if (s.MusicOn) {
                s.MusicOn = false;
                StopSound(c);
            } else {
                s.MusicOn = true;
                PlaySoundFile(c, s.SoundFile[1], 1);
                SetSoundVolume(c, 3000);
            }
            ShowSwitch(c, index, s.MusicOn);
            break;
        case SystemSounds:
            s.SystemSoundOn = !s.SystemSoundOn;
            ShowSwitch(c, index, s.SystemSoundOn);
            break;
        case FunctionSounds:
            c.flags.SoundOn = !c.flags.SoundOn;
            ShowSwitch(c, index, c.flags.SoundOn);
            break;
    }
}

// The voice choice sets the voices to what they already are: set 27, the men's drawn ids, the voice folder.
void ChooseVoice(Client& c) {
    for (int i = 0; i < 4; ++i) c.conn.Players[i].VoiceSet = QStringLiteral("27");
    ShowPicture(c, *VosSet(c).Command2[VoiceChoice], kStandardSpeech);
    for (int i = 0; i < 4; ++i)
        if (c.conn.Players[i].Gender == 1) c.conn.Players[i].VoiceId = c.results.SavedVoiceId[i];
    c.results.VoiceDir = c.os.programFolder + QStringLiteral("/../common/pnqx/");
}

}  // namespace

VosSetForm::VosSetForm(Client& c) {
    window.setCaption(QStringLiteral("音效设置"));
    SetDesignBackground(window, QStringLiteral("VosSet.png"));
    window.placeTwips(0, 0, 221 * T, 331 * T);
    for (int i = 0; i < 4; ++i) {
        platform::Image& caption = window.addImage();
        caption.setPicture(DesignPicture(QStringLiteral("VosSet_caption%1.png").arg(i)));
        caption.setStretch(true);
        caption.move(16 * T, (40 + 56 * i) * T, 91 * T, 35 * T);
        Image1[i] = &caption;
    }
    for (int i = 0; i < 4; ++i) {
        Command2[i] = &window.addImage();
        Command2[i]->setCursorShape(platform::CursorShape::Hand);
        Command2[i]->onClick = ClickHandler(c, [&c, i] { VosSet_Command2_Click(c, i); });
    }
    for (int i = 0; i < 2; ++i) {
        Command1[i] = &window.addImage();
        Command1[i]->setCursorShape(platform::CursorShape::Hand);
        Command1[i]->onClick = ClickHandler(c, [&c, i] { VosSet_Command1_Click(c, i); });
    }
}

VosSetForm& VosSet(Client& c) {
    SideWindows& w = SideWindowsOf(c);
    if (!w.VosSet) {
        w.VosSet = std::make_unique<VosSetForm>(c);
        VosSet_Form_Load(c);
    }
    return *w.VosSet;
}

void VosSet_Form_Load(Client& c) {
    VosSetForm& v = *SideWindowsOf(c).VosSet;
    SetUpSideWindow(c, v.window, false);
    platform::Image& ok = *v.Command1[0];
    platform::Image& cancel = *v.Command1[1];
    for (platform::Image* b : {&ok, &cancel}) b->setStretch(true);
    ok.move(28 * T, 264 * T, 65 * T, 30 * T);
    cancel.move(ok.left() + 1.4 * ok.width(), ok.top(), 65 * T, 30 * T);
    ShowPicture(c, ok, kOkPicture);
    ShowPicture(c, cancel, kCancelPicture);
    for (int i = 0; i < 4; ++i) {
        v.PendingToggle[i] = false;
        platform::Image& caption = *v.Image1[i];
        platform::Image& b = *v.Command2[i];
        b.setStretch(true);
        b.move(caption.left() + caption.width() + 20 * T, caption.top() + 3 * T, 65 * T, 30 * T);
        b.setVisible(true);
        // Each switch shows what it holds: a sound device that failed has switched sounds off.
        if (i < VoiceChoice)
            ShowPicture(c, b, SwitchOn(c, i) ? kOnPicture : kOffPicture);
        else
            ShowPicture(c, b, c.conn.Players[0].VoiceSet != QStringLiteral("00") ? kStandardSpeech
                                                                                  : kLocalDialect);
    }
}

void VosSet_Command2_Click(Client& c, int index) {
    VosSetForm& v = VosSet(c);
    v.PendingToggle[index] = !v.PendingToggle[index];
    if (index == VoiceChoice)
        ChooseVoice(c);
    else
        FlipSwitch(c, index);
}

void VosSet_Command1_Click(Client& c, int index) {
    if (index < 0 || index > 1) platform::fail("settings button " + std::to_string(index) + " outside 0..1");
    VosSetForm& v = VosSet(c);
    v.window.hide();
    if (index == 1)
        for (int j = Music; j <= FunctionSounds; ++j)
            if (v.PendingToggle[j]) FlipSwitch(c, j);
    for (int j = 0; j < 4; ++j) v.PendingToggle[j] = false;
}

void ToggleSoundSettings(Client& c) {
    platform::Form& w = VosSet(c).window;
    if (w.isVisible()) {
        w.hide();
        return;
    }
    const MainForm& f = c.form();
    const QRectF board = f.Pic1->placement();
    const double top = f.window.topTwips() + board.top() + board.height() - 1.35 * w.heightTwips();
    const double left = f.window.leftTwips() + board.left() + board.width() - 1.1 * w.widthTwips();
    w.placeTwips(left, top, w.widthTwips(), w.heightTwips());
    w.show();
}

}  // namespace yx
