// Code page 936 (GBK) text: decoding by the lead-byte rule, encoding with '?' for what GBK cannot hold.
#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace platform {

namespace {

// One double-byte character, or '?' when the pair means nothing in GBK. Decoding pair by pair keeps the
// lead-byte rule even where the converter would give back an invalid trail byte as a character of its own.
// A converter that has met an error stays in error, so a new one takes its place.
QChar decodePair(QStringDecoder& decoder, char lead, char trail) {
    const char pair[2] = {lead, trail};
    const QString s = decoder.decode(QByteArrayView(pair, 2));
    if (!decoder.hasError() && s.size() == 1 && s.at(0) != QChar::ReplacementCharacter) return s.at(0);
    decoder = QStringDecoder("GBK", QStringDecoder::Flag::Stateless);
    return QLatin1Char('?');
}

// The GBK form of a code point of 0x80 or more: the pair, lead byte first, or '?' when GBK has none. The
// converter's answer for a character of the basic plane is kept (0 in the table: not asked yet).
quint16 gbkForm(QStringEncoder& encoder, char32_t cp) {
    thread_local std::array<quint16, 0x10000> known{};
    quint16* kept = cp <= 0xFFFF ? &known[cp] : nullptr;
    if (kept && *kept != 0) return *kept;
    const QString one = QString::fromUcs4(&cp, 1);
    const QByteArray bytes = encoder.encode(one);
    const bool failed = encoder.hasError();
    if (failed) encoder = QStringEncoder("GBK", QStringEncoder::Flag::Stateless);  // errors stick otherwise
    const bool pair = !failed && bytes.size() == 2 && static_cast<unsigned char>(bytes[0]) >= 0x81;
    const quint16 form = pair ? static_cast<quint16>(static_cast<unsigned char>(bytes[0]) << 8 |
                                                     static_cast<unsigned char>(bytes[1]))
                              : quint16('?');
    if (kept) *kept = form;
    return form;
}

// Appends the GBK bytes of one code point; '?' for one that GBK has no double-byte or plain-ASCII form
// of (a single byte of 0x80 or more would break the lead-byte rule for whoever reads it back).
void appendCodePoint(QStringEncoder& encoder, char32_t cp, QByteArray& out) {
    if (cp < 0x80) {
        out.append(static_cast<char>(cp));
        return;
    }
    const quint16 form = gbkForm(encoder, cp);
    if (form == '?')
        out.append('?');
    else
        out.append(static_cast<char>(form >> 8)).append(static_cast<char>(form & 0xFF));
}

// One converter each way for the thread, made once: opening a converter by name costs more than
// converting a whole chat line. Both are stateless; one that met an error is replaced above.
QStringDecoder& gbkDecoder() {
    thread_local QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder;
}
QStringEncoder& gbkEncoder() {
    thread_local QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    return encoder;
}

template <class F>
void forEachCodePoint(const QString& text, F&& f) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            if (!f(QChar::surrogateToUcs4(c, text.at(i + 1)))) return;
            ++i;
        } else {
            if (!f(static_cast<char32_t>(c.unicode()))) return;
        }
    }
}

}  // namespace

QString decodeGbk(const char* data, qsizetype length) {
    QString out;
    if (!data || length <= 0) return out;
    qsizetype end = 0;
    while (end < length && data[end] != 0) ++end;
    out.reserve(end);
    QStringDecoder& decoder = gbkDecoder();
    for (qsizetype i = 0; i < end;) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        if (b < 0x80) {
            out.append(QLatin1Char(static_cast<char>(b)));
            ++i;
        } else if (i + 1 < end) {
            // Each pair is decoded once and its character kept (0: not decoded yet).
            thread_local std::array<char16_t, 0x8000> decoded{};
            char16_t& kept = decoded[((b & 0x7F) << 8) | static_cast<unsigned char>(data[i + 1])];
            if (kept == 0) kept = decodePair(decoder, data[i], data[i + 1]).unicode();
            out.append(QChar(kept));
            i += 2;
        } else {
            break;  // a lead byte without its trail byte inside the field
        }
    }
    return out;
}

QByteArray encodeGbk(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    QStringEncoder& encoder = gbkEncoder();
    forEachCodePoint(text, [&](char32_t cp) {
        appendCodePoint(encoder, cp, out);
        return true;
    });
    return out;
}

int gbkWidth(char32_t codePoint) {
    if (codePoint < 0x80) return 1;
    return gbkForm(gbkEncoder(), codePoint) == '?' ? 1 : 2;
}

QByteArray encodeGbkPrefix(const QString& text, int maxCharacters) {
    QByteArray out;
    if (maxCharacters <= 0) return out;
    QStringEncoder& encoder = gbkEncoder();
    int taken = 0;
    forEachCodePoint(text, [&](char32_t cp) {
        appendCodePoint(encoder, cp, out);
        return ++taken < maxCharacters;
    });
    return out;
}

int gbkCharacterCount(const QByteArray& bytes) {
    int count = 0;
    for (qsizetype i = 0; i < bytes.size(); ++count) i += static_cast<unsigned char>(bytes[i]) < 0x80 ? 1 : 2;
    return count;
}

}  // namespace platform
