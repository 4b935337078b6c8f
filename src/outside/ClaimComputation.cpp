/*
 * Has the database work out an admission's actual charges and adds up the results here.
 * GatherCharges comes first, since ComputeActualCharges totals the work rows it prepared for the
 * same admission and user. The totals stay in the object until the next computation or clear().
 */
#include "outside/ClaimComputation.h"

#include "data/Db.h"
#include "data/Session.h"
#include "outside/ClaimStorage.h"
#include "outside/OutsideError.h"

namespace outside {

using namespace claim;

void ClaimComputation::GatherCharges(const QString& idNum, const QString& userId) {
    data::connection().call(QStringLiteral("Davre_CreateTempTable"), {idNum, userId});
}

bool ClaimComputation::ComputeActualCharges(const QString& idNum, const QString& userId,
                                            int patientKind, bool* found) {
    // Tested before clear(), so a refused patient kind leaves the earlier totals untouched.
    if (patientKind != 1 && patientKind != 2) {
        throw OutsideError(QStringLiteral("Patient kind %1 is neither 1 (in-patient) nor 2 "
                                          "(out-patient).")
                               .arg(patientKind));
    }
    clear();
    data::Db& d = data::connection();
    d.call(patientKind == 1 ? QStringLiteral("Davre_AutoComputeCharges")
                            : QStringLiteral("Davre_AutoComputeChargesOP"),
           {idNum, userId});
    const QString idKey = key(idNum);
    const QString user = key(userId);
    // Looks for prepared lines, not for totals: an admission with lines but no total rows is
    // reported as found, with amounts of 0.
    const bool ok = d.open(QStringLiteral("SELECT 1 FROM Davrelon.davre_dumptable "
                                          "WHERE idnum = ? AND UserID = ? LIMIT 1"),
                           {idKey, user})
                        .recordCount() > 0;
    if (ok) {
        data::RecordSet rs = d.open(QStringLiteral("SELECT Position, Actual FROM "
                                                   "Davrelon.tbMedRepClaimParts "
                                                   "WHERE IDNum = ? AND UserID = ?"),
                                    {idKey, user});
        // Amounts are added, not assigned, so two rows at position "2" with 100 and 50 give drugs
        // of 150. Rows at a position other than "1" to "4" are passed over.
        for (; !rs.eof(); rs.moveNext()) {
            const QString position = key(rs.text(QStringLiteral("Position")));
            const ui::Money amount = readMoney(rs, QStringLiteral("Actual"));
            if (position == QLatin1String("1")) {
                roomBoard_ += amount;
            } else if (position == QLatin1String("2")) {
                drugs_ += amount;
            } else if (position == QLatin1String("3")) {
                others_ += amount;
            } else if (position == QLatin1String("4")) {
                or_ += amount;
            }
        }
    }
    if (found != nullptr) {
        *found = ok;
    }
    return ok;
}

void ClaimComputation::clear() {
    roomBoard_ = ui::Money();
    drugs_ = ui::Money();
    others_ = ui::Money();
    or_ = ui::Money();
}

}  // namespace outside
