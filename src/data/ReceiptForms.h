#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The numbers one official receipt of the insurer is stored under. The payment windows store a
// receipt's payments under the cashier's form of its number ("OR123", "OR123N" where the
// hospital's receipts carry the "N"); an older version stored the number as the clerk typed it,
// so its payments may also be stored under the bare number ("123", "123N"), and in either letter
// case. Every statement that finds a receipt's payments by a number, every search by the start
// of a number and every comparison of a number with a stored one goes by these rules, so that a
// receipt is one receipt wherever its payments are stored.
namespace data {

// The stored forms a receipt number matches, upper-cased: the number as given, with "OR" in
// front and without it, and, for a number ending in "N", both without the "N" ("or123" matches
// "OR123" and "123"; "OR123N" also "123N", "123" and "OR123"). Compare them with the stored
// number upper-cased.
QStringList receiptForms(const QString& number);

// "UPPER(column) IN (?, ...)" for the forms of a receipt number, their values appended to
// params: the index of the upper-cased number serves it.
QString receiptMatch(const QString& column, const QString& number, QVariantList& params);
// The same for the forms of any of several receipt numbers (the thousand a payment register
// lists), bound as one list (a JSON array) read as rows: SQLite searches the index for each
// form, where a list of a thousand values written into the condition made it read every
// payment, and a thousand rows of VALUES cost more to prepare than the search itself.
QString receiptsMatch(bool postgres, const QString& column, const QStringList& numbers,
                      QVariantList& params);

// Whether a stored number is one of the forms of a receipt number.
bool sameReceipt(const QString& number, const QString& stored);

// The upper-cased starts a stored number begins with when the receipt it names begins with a
// typed start: the start with "OR" in front and without it ("59" and "or59" are "OR59" and
// "59"). Nothing, "O" and "OR", typed on the way to a number, are only themselves.
QStringList receiptStarts(const QString& start);
// The upper-cased numbers a stored number may also be, whole, when the receipt it names begins
// with a typed start: a start ending in the hospital's "N" ends the number, whose receipt was also
// stored without the "N" ("OR59N" is also "OR59" and "59", not "OR591"). Nothing for a start
// without the "N", whose receiptStarts find every form.
QStringList receiptWholeForms(const QString& start);

// The one name of the receipt a stored number is a form of, for telling receipts apart: "OR" in
// front, without the "N" behind, upper-cased ("123N", "or123" and "OR123" are all "OR123").
QString receiptKey(const QString& stored);

// The number a receipt is shown and looked up by when its payments are stored under these forms
// (each with the same receiptKey): the form itself when there is only one, else the cashier's
// form, with the "N" when any form carries it. Its receiptForms hold every one of the forms.
QString receiptShownNumber(const QStringList& stored);

}  // namespace data
