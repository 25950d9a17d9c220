// Text in code page 936 (GBK): a byte of 0x80 or more starts a two-byte character.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Decodes bytes up to the first 0 byte (or the end). A byte of 0x80 or more and the byte after it are
// one character ('?' when the pair is not GBK). A lead byte whose trail byte would lie past the end is
// dropped, never read past.
QString decodeGbk(const char* data, qsizetype length);
inline QString decodeGbk(const QByteArray& bytes) { return decodeGbk(bytes.constData(), bytes.size()); }

// Encodes text as GBK; a character GBK cannot hold as ASCII or as a double-byte pair becomes '?'.
QByteArray encodeGbk(const QString& text);

// How many bytes (1 or 2) a character takes in GBK; one GBK cannot hold takes one, as its '?' does.
// Cheap: each character of the basic plane is encoded once and its answer kept.
int gbkWidth(char32_t codePoint);

// The GBK bytes of the first maxCharacters characters of text (a character is one code point).
QByteArray encodeGbkPrefix(const QString& text, int maxCharacters);

// Number of characters in the sense of the original byte strings: a byte below 0x80 is one character,
// a lead byte with its trail byte is one, and a lead byte that ends the bytes is one as well.
int gbkCharacterCount(const QByteArray& bytes);

}  // namespace platform
