// The word filter of received chat lines: a fixed list of words deleted from the text.
#pragma once

#include <QString>
#include <QStringList>

namespace yx {

// The filter words in the order they are applied.
const QStringList& ChatFilterWords();

// The text with every occurrence of every filter word deleted, word after word in list order, each on
// the result of the ones before; exact, case-sensitive comparison.
QString FilterChatText(const QString& text);

}  // namespace yx
