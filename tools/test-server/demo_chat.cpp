// Chat at the demo table: the relay of the client's lines and the robots' quick phrases.
#include "demo_chat.h"

#include "connection/message_types.h"
#include "platform/gbk.h"
#include "server_frames.h"
#include "test_server.h"

namespace testserver {

namespace {

constexpr int kTextLimit = 200;  // payload bytes of a chat line

// The quick voice phrases of the demo's voice clips a1 to a10, in their order.
const char* const kVoicePhrases[] = {
    "大家好，很高兴见到各位！", "快点吧，我等得花儿都谢了。", "不要走，决战到天亮！",
    "你的牌打得也太好了！",     "和你合作真是太愉快了。",     "我们交个朋友吧。",
    "今天的手气真不错。",       "又断线了，网络怎么这么差！", "不好意思，我要先走了。",
    "再见了，我会想念大家的。"};

}  // namespace

void DemoChat::deliver(int fromSeat, int recipients, std::array<int, 4> params, const QByteArray& text) const {
    // Every seat in recipients gets the line from the sender's seat; the robots' seats have no link.
    if ((recipients & (1 << server_.ownSeat)) == 0) return;
    server_.sendFrame(Frame(yx::MsgChat, 1 << fromSeat, params, text.left(kTextLimit)));
}

void DemoChat::relay(const yx::MessageFrame& f) const {
    QByteArray text;
    for (int i = yx::kPayloadStart; i < yx::kPayloadStart + kTextLimit && f[i] != 0; ++i)
        text += static_cast<char>(f[i]);
    if (text.isEmpty()) return;
    std::array<int, 4> params{};
    for (int k = 0; k < 4; ++k) params[static_cast<std::size_t>(k)] = yx::FrameParam(f, k) & 0xFF;
    const int sender = server_.ownSeat;
    const int whisperTo = params[1] & 0x0F;
    const int recipients = whisperTo ? whisperTo | (1 << sender) : 0x0F;
    deliver(sender, recipients, params, text);
}

void DemoChat::maybeRobotPhrase(int seat, std::mt19937& rng, int chance) const {
    if (seat == server_.ownSeat || chance < 1 || std::uniform_int_distribution<int>(1, chance)(rng) != 1) return;
    constexpr int count = static_cast<int>(std::size(kVoicePhrases));
    const int n = std::uniform_int_distribution<int>(1, count)(rng);
    const QString line = QString::fromLatin1(server_.accountAt(seat)) + QStringLiteral("说道: ") +
                         QString::fromUtf8(kVoicePhrases[n - 1]);
    deliver(seat, 0x0F, {1, 0, 'a', n}, platform::encodeGbk(line));
}

}  // namespace testserver
