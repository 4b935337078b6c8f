/*
 * Matches receipt numbers that were stored in several spellings: with or without a leading "OR",
 * and with or without a trailing "N". receiptForms lists the spellings a number may have, and the
 * SQL conditions and sameReceipt compare against that list. Searches by a typed start combine
 * receiptStarts with receiptWholeForms, while receiptKey folds the spellings into one key for
 * grouping.
 */
#include "data/ReceiptForms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace data {

namespace {

// A number without its "OR", upper-cased and trimmed.
QString receiptBare(const QString& number) {
    const QString upper = number.trimmed().toUpper();
    return upper.startsWith(QLatin1String("OR")) ? upper.mid(2) : upper;
}

}  // namespace

QStringList receiptForms(const QString& number) {
    const QString bare = receiptBare(number);
    // "or123n" gives "OR123N", "123N", "123" and "OR123"; "123" gives only "123" and "OR123", as
    // an "N" is never added.
    QStringList forms{number.trimmed().toUpper()};
    auto add = [&forms](const QString& form) {
        if (!form.isEmpty() && !forms.contains(form)) {
            forms << form;
        }
    };
    add(bare);
    add(QStringLiteral("OR") + bare);
    // A receipt that carries the trailing "N" was also stored without it.
    if (bare.endsWith(QLatin1Char('N'))) {
        const QString plain = bare.chopped(1);
        add(plain);
        add(QStringLiteral("OR") + plain);
    }
    return forms;
}

QString receiptMatch(const QString& column, const QString& number, QVariantList& params) {
    QStringList marks;
    for (const QString& form : receiptForms(number)) {
        marks << QStringLiteral("?");
        // One value per mark, in the same order, so the caller must place this condition where its
        // parameters fall in the statement.
        params << form;
    }
    return QStringLiteral("UPPER(%1) IN (").arg(column) + marks.join(QStringLiteral(", ")) +
           QStringLiteral(")");
}

QString receiptsMatch(bool postgres, const QString& column, const QStringList& numbers,
                      QVariantList& params) {
    QSet<QString> seen;
    QJsonArray forms;
    for (const QString& number : numbers) {
        for (const QString& form : receiptForms(number)) {
            if (!seen.contains(form)) {
                seen.insert(form);
                forms.append(form);
            }
        }
    }
    // All forms travel as one JSON parameter, so the statement keeps a single mark however many
    // numbers are asked for; an empty list matches no row.
    params << QString::fromUtf8(QJsonDocument(forms).toJson(QJsonDocument::Compact));
    return QStringLiteral("UPPER(%1) IN (SELECT value FROM %2)")
        .arg(column, postgres ? QStringLiteral("json_array_elements_text(CAST(? AS json))")
                              : QStringLiteral("json_each(?)"));
}

bool sameReceipt(const QString& number, const QString& stored) {
    // The arguments are not interchangeable: "123N" accepts a stored "123", but "123" does not
    // accept a stored "123N".
    return receiptForms(number).contains(stored.trimmed().toUpper());
}

QStringList receiptStarts(const QString& start) {
    const QString typed = start.trimmed().toUpper();
    // "", "O" and "OR" may still be the beginning of the prefix itself, so they are searched as
    // typed; "O" taken as a bare number would look for "ORO".
    if (QStringLiteral("OR").startsWith(typed)) {
        return {typed};
    }
    const QString bare = receiptBare(typed);
    return {QStringLiteral("OR") + bare, bare};
}

QStringList receiptWholeForms(const QString& start) {
    const QStringList starts = receiptStarts(start);
    QStringList whole;
    for (const QString& form : receiptForms(start)) {
        if (std::none_of(starts.cbegin(), starts.cend(),
                         [&form](const QString& begin) { return form.startsWith(begin); })) {
            // For "OR12N" the starts are "OR12N" and "12N", which leaves "12" and "OR12" to be
            // compared whole; as starts they would also find "123".
            whole << form;
        }
    }
    return whole;
}

QString receiptKey(const QString& stored) {
    QString bare = receiptBare(stored);
    // "123", "OR123" and "123n" all become "OR123".
    if (bare.endsWith(QLatin1Char('N'))) {
        bare.chop(1);
    }
    return QStringLiteral("OR") + bare;
}

QString receiptShownNumber(const QStringList& stored) {
    QStringList distinct;
    for (const QString& form : stored) {
        if (!distinct.contains(form.trimmed())) {
            distinct << form.trimmed();
        }
    }
    if (distinct.size() <= 1) {
        // A single spelling is shown as stored, apart from outer blanks; an empty list gives an
        // empty text.
        return distinct.value(0);
    }
    for (const QString& form : distinct) {
        if (receiptBare(form).endsWith(QLatin1Char('N'))) {
            // One spelling with "N" is enough to show it: "123" and "OR123N" give "OR123N".
            return receiptKey(form) + QLatin1Char('N');
        }
    }
    return receiptKey(distinct.first());
}

}  // namespace data
