// The quick-phrase window huifu: text and voice phrases read once from "chat.ini", sent on a double click.
#include "results/quick_phrases.h"

#include <QFont>
#include <cmath>

#include "client/client.h"
#include "connection/frame_rings.h"
#include "platform/text_box.h"
#include "results/class_ini_file.h"
#include "results/side_windows.h"
#include "results/sound_player.h"
#include "window/chat_line.h"
#include "window/design_pictures.h"
#include "window/main_form.h"

namespace yx {

namespace {

// Offers ready-made phrases and sends the chosen one as a chat line. The window is built on first
// use, then its load handler fills both lists from the phrase file, with PhraseCount deciding how
// many keys are read. A double click passes the selected text to SendPhrase, which makes it a
// whisper or a public line, and HideAndFocusChat then returns the player to the chat box. Loading
// and sending are split into Skipping steps, so a step that fails with a RuntimeError does not
// stop the ones after it.
constexpr double T = platform::kTwipsPerPixel;

// A step whose failure is skipped: the handler goes on with its next step.
template <class F>
void Skipping(F&& step) {
    // Only platform::RuntimeError is swallowed, and the rest of the failing step is lost with it;
    // other exceptions still leave the handler.
    try {
        step();
    } catch (const platform::RuntimeError&) {
    }
}

// Keys count from 1: a num of 3 reads "1", "2" and "3". A zero or negative count adds nothing, and
// a count out of range throws before the first item is added.
void ReadPhrases(const classIniFile& ini, const QString& section, platform::ListBox& list) {
    const int num = PhraseCount(ini.GetIniKey(section, QStringLiteral("num")));
    for (int i = 1; i <= num; ++i) list.addItem(ini.GetIniKey(section, QString::number(i)));
}

// The selected item of a list ("" for none).
QString Selected(const platform::ListBox& list) { return list.item(list.listIndex()); }

// Sends phrase as a chat line with header h: a whisper while the chat box holds the prefix (the typed
// text is dropped), otherwise a public line; the box is emptied and the prefix dropped.
void SendPhrase(Client& c, MessageHeader h, const QString& phrase) {
    if (c.flags.IsSpectator) return;  // a spectator sends no phrase
    // The whisper test depends on what the chat box holds, so it must run before the box is
    // emptied below.
    if (ChatIsWhisper(c)) {
        h.Param[1] = c.win.WhisperSeat;
        c.conn.ChatOut = WhisperChatLine(c, phrase);
    } else {
        c.conn.ChatOut = PublicChatLine(c, phrase);
    }
    c.form().Chat->setText(QString());
    c.win.WhisperPrefix.clear();
    QueueMessage(c, h);
}

// Two separate steps, so the chat box still gets the focus when hiding fails.
void HideAndFocusChat(Client& c) {
    Skipping([&] { huifu(c).window.hide(); });
    Skipping([&] { c.form().Chat->setFocus(); });
}

}  // namespace

HuifuForm::HuifuForm(Client& c) {
    QFont::insertSubstitution(QStringLiteral("华文新魏"), QStringLiteral("Noto Serif CJK SC"));
    window.setBorderless(true);
    SetDesignBackground(window, QStringLiteral("huifu.png"));
    window.placeTwips(0, 0, 319 * T, 180 * T);
    Label1 = &window.addLabel();
    Label1->setTransparent(true);
    Label1->move(8 * T, 0, 305 * T, 17 * T);
    Label1->onClick = ClickHandler(c, [&c] { huifu_Label1_Click(c); });
    for (auto* list : {&List1, &List2}) {
        *list = std::make_unique<platform::ListBox>(window);
        (*list)->move(8 * T, 18 * T, 305 * T, 154 * T);
        (*list)->setFont(platform::Font{QStringLiteral("华文新魏"), 12, false});
    }
    List2->widget()->setToolTip(QStringLiteral("双击后发送你想说的话"));
    // Both lists cover the same rectangle, so one of them has to start hidden.
    List2->setVisible(false);
    List1->onDblClick = ClickHandler(c, [&c] { huifu_List1_DblClick(c); });
    List2->onDblClick = ClickHandler(c, [&c] { huifu_List2_DblClick(c); });
}

HuifuForm& huifu(Client& c) {
    SideWindows& w = SideWindowsOf(c);
    if (!w.huifu) {
        // Stored before the load handler runs, because the handler takes the window straight from
        // SideWindowsOf.
        w.huifu = std::make_unique<HuifuForm>(c);
        huifu_Form_Load(c);
    }
    return *w.huifu;
}

QString QuickPhrasePath(const Client& c) { return c.os.programFolder + QStringLiteral("/chat.ini"); }

// Text after the leading number is ignored: " 12abc" gives 12. "2.5" gives 2 and "3.5" gives 4,
// while a value without digits gives 0.
int PhraseCount(const QString& value) {
    // The leading number: spaces, a sign, digits with one decimal point, an exponent.
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n && (value[i] == u' ' || value[i] == u'\t')) ++i;
    const qsizetype from = i;
    if (i < n && (value[i] == u'+' || value[i] == u'-')) ++i;
    bool digits = false;
    while (i < n && value[i].isDigit() && value[i].unicode() < 128) ++i, digits = true;
    if (i < n && value[i] == u'.') {
        ++i;
        while (i < n && value[i].isDigit() && value[i].unicode() < 128) ++i, digits = true;
    }
    if (!digits) return 0;
    qsizetype end = i;
    if (i < n && (value[i] == u'e' || value[i] == u'E' || value[i] == u'd' || value[i] == u'D')) {
        qsizetype j = i + 1;
        if (j < n && (value[j] == u'+' || value[j] == u'-')) ++j;
        const qsizetype expDigits = j;
        while (j < n && value[j].unicode() >= '0' && value[j].unicode() <= '9') ++j;
        // The exponent counts only when it has a digit; "5e+" keeps end before the "e" and gives
        // 5.
        if (j > expDigits) end = j;
    }
    QString number = value.mid(from, end - from);
    for (QChar& ch : number)
        if (ch == u'd' || ch == u'D') ch = u'e';
    const double v = std::nearbyint(number.toDouble());  // the default rounding: half to even
    // v is already whole here, so -32768 to 32767 pass; "32767.5" rounds to 32768 and throws.
    if (!(v >= -32768.5 && v <= 32767)) platform::fail("the phrase count is out of range");
    return static_cast<int>(v);
}

void huifu_Form_Load(Client& c) {
    HuifuForm& f = *SideWindowsOf(c).huifu;
    Skipping([&] { SetUpSideWindow(c, f.window, false); });
    const QString path = QuickPhrasePath(c);
    classIniFile ini;
    ini.INIFileName(path);
    // An unreadable file leaves both lists empty, and since loading runs once per window, later
    // changes to the file are not picked up.
    if (!ini.FileReadable()) return;
    Skipping([&] { ReadPhrases(ini, QStringLiteral("Phrase1"), *f.List1); });
    Skipping([&] { ReadPhrases(ini, QStringLiteral("Phrase2"), *f.List2); });
}

void huifu_Label1_Click(Client& c) { huifu(c).window.hide(); }

void huifu_List1_DblClick(Client& c) {
    HuifuForm& f = huifu(c);
    Skipping([&] { SendPhrase(c, ChatHeader(c), Selected(*f.List1)); });
    HideAndFocusChat(c);
}

void huifu_List2_DblClick(Client& c) {
    HuifuForm& f = huifu(c);
    if (f.List2->count() == 0) return;
    // List rows start at 0 and clips at 1, so the first row sends and plays clip "a1".
    const int n = f.List2->listIndex() + 1;
    Skipping([&] {
        MessageHeader h = ChatHeader(c);
        h.Param[0] = 1;
        h.Param[2] = 97;
        h.Param[3] = n;
        SendPhrase(c, h, Selected(*f.List2));
    });
    Skipping([&] { StopSound(c); });
    Skipping([&] { PlaySoundFile(c, VoiceFile(c, 0, QStringLiteral("a") + QString::number(n)), 0, 0); });
    // Must follow PlaySoundFile, which makes a new buffer. 3000 means 3000 - 3000 = 0 hundredths
    // of a decibel.
    Skipping([&] { SetSoundVolume(c, 3000); });
    HideAndFocusChat(c);
}

}  // namespace yx
