#include "data/modUtils.h"

#include <QStringList>
#include <algorithm>

namespace modUtils {

QString SplitNameSuffix(QString& Name) {
    Name = Name.trimmed();
    static const QStringList suffixes{QStringLiteral("JR"), QStringLiteral("SR"),
                                      QStringLiteral("III"), QStringLiteral("II")};
    for (const QString& suffix : suffixes) {
        const qsizetype at = Name.indexOf(QStringLiteral(" ") + suffix, 0, Qt::CaseSensitive);
        if (at >= 0) {
            Name.truncate(at);
            return suffix;
        }
    }
    return QStringLiteral("");
}

void ReplaceAllNoCase(QString& Text, const QString& Search, const QString& Replacement) {
    if (Search.isEmpty()) {
        return;
    }
    // The search restarts from the beginning after every replacement; the text before the
    // last replacement held no occurrence, so only its last Search.size() - 1 characters can
    // begin a new one. A replacement that holds the search text would never end that way: it is
    // applied in one pass from left to right instead.
    const bool onePass = Replacement.contains(Search, Qt::CaseInsensitive);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = Text.indexOf(Search, from, Qt::CaseInsensitive);
        if (at < 0) {
            return;
        }
        Text.replace(at, Search.size(), Replacement);
        from = onePass ? at + Replacement.size() : std::max<qsizetype>(0, at - Search.size() + 1);
    }
}

}  // namespace modUtils
