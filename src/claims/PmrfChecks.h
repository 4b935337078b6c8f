#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "claims/PmrfDependents.h"
#include "claims/PmrfRecord.h"

// What a member registration may hold: the choices the form needs, and each text and date of
// the form and of a dependent checked for what can be stored. One list of the texts serves the
// check and the window (its boxes take no more than the field holds).
namespace claims::pmrf {

// One text of the form: the window's box, the clerk's name of the field, the text, and the
// longest text the field holds.
struct FieldText {
    QString control;
    QString label;
    QString text;
    int maxLength = 0;
};

// The texts of the form, the PIN first.
QList<FieldText> formTexts(const QString& pinAsTyped, const PmrfRecord& form);
// The texts of one dependent, named for the clerk as `who` ("Dependent's", "Dependent 2's").
QList<FieldText> dependentTexts(const Dependent& d, const QString& who);

// The first reason the form cannot be saved, as the clerk is told ("" when it can): the
// purpose, sex, civil status, member type (memberTypeChosen: one of the 24 categories is
// chosen), the PIN and the citizenship, in that order with the form's own messages; then a text
// with a control character or longer than its field; then a birth date that is not a real date,
// is before 01/01/1900 or after today (01/01/1900 is the form's "no date").
QString formRefusal(const QString& pinAsTyped, const PmrfRecord& form, bool memberTypeChosen,
                    const QDate& today);
// Why the registration's PIN cannot be kept, as the form says it ("" when it can): "Invalid PIN"
// for a PIN not typed (empty, or the box's prompt), then a control character or a PIN
// longer than its field.
QString pinRefusal(const QString& pinAsTyped);
// The first reason a dependent cannot be kept: an empty last or first name (a mononym needs
// one of the two), a text with a control character or longer than its field, a birth date as
// for the form.
QString dependentRefusal(const Dependent& d, const QDate& today, const QString& who);

// The bounds of a birth date on the form: from the form's "no date" to today.
inline QDate earliestBirthDate() {
    return noDate();
}

}  // namespace claims::pmrf
