#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace data {
class Db;
}

namespace computation {

// Does the patient have a discharged admission whose saved computation gives the insurer more
// than 0, admitted in the calendar year of `admitted` or at most 90 days before it (or after
// it)? The admission being computed counts itself once computed and discharged.
bool hasOtherComputedConfinement(data::Db& db, const QString& hospNum, const QDate& admitted);

// The late-submission rule: a bill closed before the server's date makes the claim late. The
// message to show then ("Patient's bill was closed last <date>. Please make sure that LATE
// SUBMISSION option is checked."), empty when the claim is not late or the bill is open.
QString lateBillMessage(const QVariant& billingDate, const QDateTime& serverDate);

}  // namespace computation

namespace computation {

// The report kind that prints Parts 3 and 4 of a computed claim, and its sub-kind (1 the
// new-born variant, else 0): kind 2 unless the hospital distributes the slashed amounts; then
// at site PRUV a distributed claim prints kind 61 (kind 2 new-born for package 4), and
// otherwise the package box gives kind 72 and site PRUV with package 4 the new-born kind 2.
struct ReportChoice {
    int kind = 2;
    int reportType = 0;
    friend bool operator==(const ReportChoice&, const ReportChoice&) = default;
};
ReportChoice choosePart34Report(bool allowDistributeSlashing, bool distributed,
                                const QString& siteCode, bool packageTicked,
                                const QString& firstPackageId);

}  // namespace computation
