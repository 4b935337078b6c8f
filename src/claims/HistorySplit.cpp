/*
 * Cuts a diagnosis text at its semicolons into rows for a grid, in two ways. One also takes a code
 * out of the brackets in each item, the other keeps the item whole and leaves the code unset. Both
 * work out how many rows the grid needs.
 */
#include "claims/HistorySplit.h"

#include <QStringList>
#include <algorithm>

namespace claims {

namespace {

int itemCount(const QString& text) {
    QStringList parts = text.split(QLatin1Char(';'));
    // A closing semicolon starts no item: "a;b;" splits into three parts and counts as 2.
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    return text.isEmpty() ? 0 : static_cast<int>(parts.size());
}

}  // namespace

HistorySplit splitBracketedDiagnosis(QString text, bool codesFromHistory) {
    HistorySplit split;
    // Counted before the loop, which uses up the text.
    const int n = itemCount(text);
    split.codesFromHistory = codesFromHistory;
    if (text.contains(QLatin1Char('(')) && text.contains(QLatin1Char(')')))
        split.codesFromHistory = true;
    while (!text.isEmpty()) {
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
        if (semicolon >= 0) {
            const QString item = text.left(semicolon).trimmed();
            const qsizetype openAt = item.indexOf(QLatin1Char('('));
            // The search starts at the opening bracket, so a closing one in front of it is
            // ignored.
            const qsizetype closeAt = item.indexOf(QLatin1Char(')'), openAt < 0 ? 0 : openAt);
            const qsizetype codeStart = openAt < 0 ? 0 : openAt + 1;
            HistoryItem row;
            if (closeAt >= 0) {
                row.code = item.mid(codeStart, closeAt - codeStart).trimmed();
                split.codesFromHistory = true;
            } else {
                row.code = openAt < 0 ? QString() : item.mid(codeStart).trimmed();
                split.codesFromHistory = false;
            }
            row.diagnosis = split.codesFromHistory
                                ? (openAt < 0 ? QString() : item.left(openAt).trimmed())
                                : item;
            split.items.append(row);
            // Each pass drops at least the semicolon, so the loop comes to an end.
            text = text.mid(semicolon + 1).trimmed();
        } else {
            QString item = text.trimmed();
            // A last item cut off before its bracket closes still gives its code: "Cough (B02" is
            // read as "Cough (B02)", code "B02".
            if (item.contains(QLatin1Char('(')) && !item.contains(QLatin1Char(')')))
                item += QLatin1Char(')');
            const qsizetype openAt = item.indexOf(QLatin1Char('('));
            HistoryItem row;
            if (openAt >= 0) {
                const qsizetype closeAt = item.indexOf(QLatin1Char(')'), openAt);
                row.code = item.mid(openAt + 1, closeAt - openAt - 1).trimmed();
                split.codesFromHistory = true;
                row.diagnosis = item.left(openAt);
            } else {
                row.diagnosis = item;
            }
            split.items.append(row);
            text.clear();
        }
    }
    // One spare row behind the items and at least six in all: 3 items give 6 rows, 7 give 8.
    split.rowCount = std::max(n + 1, 6);
    return split;
}

HistorySplit splitDiagnosis(const QString& text, bool codesFromHistory) {
    HistorySplit split;
    split.codesFromHistory = codesFromHistory;
    QStringList parts = text.split(QLatin1Char(';'));
    // Splitting an empty text still gives one empty part, which is dropped here, so it yields no
    // items. Empty parts in the middle stay as rows: "a;;b" gives three.
    if (!parts.isEmpty() && parts.last().trimmed().isEmpty())
        parts.removeLast();
    for (const QString& part : parts)
        split.items.append(HistoryItem{part.trimmed(), std::nullopt});
    split.rowCount = std::max(static_cast<int>(split.items.size()) + 1, 6);
    return split;
}

}  // namespace claims
