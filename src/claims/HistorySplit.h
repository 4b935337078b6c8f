#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace claims {

// One final diagnosis taken from the written history: its text, and its ICD-10 code when the
// split found one (nothing: the code cell keeps what it holds).
struct HistoryItem {
    QString diagnosis;
    std::optional<QString> code;
};

// The written final diagnosis of an admission split into diagnosis rows, item k into row k.
struct HistorySplit {
    QList<HistoryItem> items;
    // Whether the codes came with the text (then the coded diagnoses are not fetched).
    bool codesFromHistory = false;
    // The grid needs at least this many rows (the header row included): one per item plus
    // the header, never fewer than 6. The grid only grows to it, it never loses rows.
    int rowCount = 6;
};

// Splits a text of diagnoses separated by ";", each possibly ending in its ICD-10 code in
// parentheses ("PNEUMONIA (J18.9); HYPERTENSION (I10)"). `codesFromHistory` is the window's
// flag before the split. An item that is not the last and has no closing parenthesis keeps the
// whole text and gives its code from after the "(" (the flag then becomes False); the last item
// gets a missing ")" appended, and its text keeps the blank before its "(".
HistorySplit splitBracketedDiagnosis(QString text, bool codesFromHistory);

// The plain split: each item's trimmed text, no codes.
HistorySplit splitDiagnosis(const QString& text, bool codesFromHistory);

}  // namespace claims
