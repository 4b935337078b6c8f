#pragma once

#include <QString>

namespace data {
class Db;
}

namespace printing_test {

// The stored member registration forms the form's pages print (calling this again replaces
// them):
//   pmrfFullPin "01-025678901-3": updating/amendment; member "DE LA PEÑA-O'NEIL & <SONS>, MA.
//        JOSÉ" Jr., born 02/29/1984 in "SAN JOSÉ, BATANGAS"; mother "ÑAÑEZ"; spouse "REYES &
//        <CO>, LUZ"; female, married, dual citizen; the mailing address not the home's; self-
//        earning in the group "KAANIB & <FARMERS>" with income 25,000.50; the name (from, to)
//        and civil status rows ticked, the birth date row ticked with a null old value; a
//        guardian; for the insurer's use "FI"; three dependents: "REYES & <CO>, LUZ" (spouse),
//        "DE LA PEÑA, NIÑO" (child, no middle name, disabled), "O'NEIL" (parent, mononym);
//   pmrfOtherPin "19-000000002-0": registration; "SANTOS, PEDRO" single, Filipino, employed
//        private, one dependent "BAUTISTA, ROSA" (child); birth date and guardian's date not given
//        (01/01/1900).
inline const QString pmrfFullPin = QStringLiteral("01-025678901-3");
inline const QString pmrfOtherPin = QStringLiteral("19-000000002-0");

void fillPmrfForms(data::Db& db);

}  // namespace printing_test
