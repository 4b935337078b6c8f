#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include "state/SiteProfile.h"

namespace data {
class Db;
}

namespace computation {

// Which earlier confinements the notices count: a discharged admission whose saved computation
// gives the insurer more than 0, admitted in the calendar year of `admitted` or at most 90 days
// before it (or after it), the admission being computed counting itself once computed and
// discharged; or, under the oldest rules, any other admission of the patient in the same
// calendar year (two admissions in that year, this one included).
enum class ConfinementSpan { ComputedSameYearOr90Days, OtherAdmissionSameYear };
bool hasOtherComputedConfinement(data::Db& db, const QString& hospNum, const QDate& admitted,
                                 ConfinementSpan span = ConfinementSpan::ComputedSameYearOr90Days);

// Where the in-patient window's notices stand after its opening: layout A the other-hospital
// notice (an earlier computed confinement more than 90 days before), B both notices and the
// benefits list, C the 90-day notice and the benefits list, D the other-hospital notice alone;
// None keeps the designed layout. `daysDiffer` the days since the earlier confinement (asked
// only with `otherConfinement`), `within90Days` asked only when neither of the others holds.
enum class InPatientLayout { None, A, B, C, D };
struct InPatientNotices {
    InPatientLayout layout = InPatientLayout::None;
    bool within90Notice = false;
    bool otherHospitalNotice = false;
    bool benefitsList = false;  // loaded and shown
    int windowHeight = 0;       // twips; 0 for the designed height
};
InPatientNotices inPatientNotices(bool otherHospital, bool otherConfinement, int daysDiffer,
                                  bool within90Days);
// "A" to "D", "" for None.
QString layoutName(InPatientLayout layout);

// The late-submission rule: a bill closed before the server's date makes the claim late. The
// message to show then ("Patient's bill was closed last <MM/dd/yyyy>. Please make sure that LATE
// SUBMISSION option is checked."), empty when the claim is not late or the bill is open.
QString lateBillMessage(const QVariant& billingDate, const QDateTime& serverDate);

}  // namespace computation

namespace computation {

// The report kind that prints Parts 3 and 4 of a computed claim, and its sub-kind (1 the
// new-born variant, else 0): kind 2 unless the hospital distributes the slashed amounts; then
// where Parts 3 and 4 follow the newborn package and the distribution
// (part34ByNewbornAndDistribution) a distributed claim prints kind 61 (kind 2 new-born for package
// 4), and otherwise the package box gives kind 72 and such a hospital with package 4 the new-born
// kind 2.
struct ReportChoice {
    int kind = 2;
    int reportType = 0;
    friend bool operator==(const ReportChoice&, const ReportChoice&) = default;
};
ReportChoice choosePart34Report(bool allowDistributeSlashing, bool distributed,
                                const state::SiteProfile& site, bool packageTicked,
                                const QString& firstPackageId);

}  // namespace computation
