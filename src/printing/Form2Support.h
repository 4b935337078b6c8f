#pragma once

#include <QDate>
#include <QString>

#include "claims/Era.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

// Small rules every Claim Form 2 step shares.
namespace printing::form2 {

// Whether the server date has reached the forms implementation date: a claim made today is on
// the newer forms.
inline bool newServerDate() {
    return claims::eraOf(state::hospital().datServerDate.date(),
                         claims::eraSettingsOf(state::settings()))
        .onNewerForms;
}

// Whether an admission is on or after the forms implementation date.
inline bool onOrAfterForms(const QDate& admission) {
    return claims::eraOf(admission, claims::eraSettingsOf(state::settings())).onNewerForms;
}

// The admission date of a claim (the admission look-up's text as a date); invalid when none.
QDate admissionDate(const QString& idNum);

// An amount as the form prints it: "##,###,##0.00".
inline QString amountText(ui::Money value) {
    return ui::Format(value, QStringLiteral("##,###,##0.00"));
}
inline QString amountText(double value) {
    return ui::Format(value, QStringLiteral("##,###,##0.00"));
}

}  // namespace printing::form2
