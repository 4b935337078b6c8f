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
    if (Replacement.contains(Search, Qt::CaseInsensitive)) {
        // Restarting from the beginning would never end: one pass from left to right.
        qsizetype from = 0;
        while (true) {
            const qsizetype at = Text.indexOf(Search, from, Qt::CaseInsensitive);
            if (at < 0) {
                return;
            }
            Text.replace(at, Search.size(), Replacement);
            from = at + Replacement.size();
        }
    }
    // The search restarts from the beginning after every replacement; the text before the
    // last replacement held no occurrence, so only the last Search.size() - 1 characters before
    // it can begin a new one.
    qsizetype from = 0;
    while (true) {
        const qsizetype at = Text.indexOf(Search, from, Qt::CaseInsensitive);
        if (at < 0) {
            return;
        }
        Text.replace(at, Search.size(), Replacement);
        from = std::max<qsizetype>(0, at - Search.size() + 1);
    }
}

}  // namespace modUtils
