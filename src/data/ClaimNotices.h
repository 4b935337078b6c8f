#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

namespace data {
class Db;

// The claims behind the main window's notices. Each rule is written once: the notices'
// procedures list its rows, and the main window only asks whether there is any, which reads
// one row however many lie behind it.
namespace notices {

// The FROM and WHERE of a notice (tables aliased `p`, and `m` where joined), with the
// values its placeholders take, in order.
struct Filter {
    QString fromWhere;
    QVariantList params;
};

// Untransmitted claims discharged 45 to 59 days before `today` (a claim must be filed within 60
// days of discharge); `memberType` "0" or empty for every membership type.
Filter nearlyElapsedClaims(const QDate& today, const QString& memberType);

// Claims the insurer returned to the hospital (tagged isTagRTH = 1).
Filter returnedClaims();

// Admitted insurer members not yet discharged and without a printed notice to the insurer,
// admitted on or after the hospital's start date of the notice (none: every admission). Joins
// the patient master as `m`.
Filter admittedMembersAwaitingNotice(Db& db);

// The columns the claim notices list: admission number, name parts, member number, admission
// and discharge dates and the hospital's claim as Claims (data::claimMoney).
QString claimColumns();

// True when the notice has at least one row.
bool any(Db& db, const Filter& filter);

}  // namespace notices
}  // namespace data
