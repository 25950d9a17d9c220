// The word filter of received chat lines: a fixed list of words deleted from the text.
#include "results/chat_filter.h"

namespace yx {

const QStringList& ChatFilterWords() {
    // Four leaders' names, a banned organisation, three forms of one curse, a four-character insult
    // followed by its own two-character beginning (so the whole word goes first), three sexual words
    // and two English obscenities.
    static const QStringList kWords = {
        QStringLiteral("毛泽东"), QStringLiteral("列宁"),   QStringLiteral("斯大林"), QStringLiteral("江泽民"),
        QStringLiteral("法轮功"), QStringLiteral("操你妈"), QStringLiteral("草你妈"), QStringLiteral("日你妈"),
        QStringLiteral("王八羔子"), QStringLiteral("王八"), QStringLiteral("屄"),     QStringLiteral("做爱"),
        QStringLiteral("鸡巴"),   QStringLiteral("fuck"),   QStringLiteral("shit"),
    };
    return kWords;
}

QString FilterChatText(const QString& text) {
    QString out = text;
    for (const QString& w : ChatFilterWords()) out.remove(w, Qt::CaseSensitive);
    return out;
}

}  // namespace yx
