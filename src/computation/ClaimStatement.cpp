/*
 * Decides from the stored claim whether its statement is removed, written from the shares on its
 * lines, or spread by category, and runs the matching procedure. The removal test comes first, so
 * distribution marks left on the lines cannot produce a statement for a claim that should have
 * none.
 */
#include "computation/ClaimStatement.h"

#include "computation/CaseRateSave.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Cents.h"

namespace computation {

namespace {

// The stored computation has the hospital claim (Hosp Claim "Yes") and an insurer amount.
bool hospitalClaimsAmount(data::Db& db, const QString& id) {
    // NULL amounts count as 0 and a NULL isPTB as "Y"; a claim without a stored computation
    // answers false.
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(isPTB, 'Y') AS isPTB, COALESCE(MedRoomBoard, 0) + "
                       "COALESCE(MedDrug, 0) + COALESCE(MedOthers, 0) + COALESCE(MedOR, 0) AS "
                       "Insurer FROM Davrelon.tbMedActual WHERE IDNum = ?"),
        {id});
    return rs.recordCount() > 0 &&
           rs.text(QStringLiteral("isPTB")).trimmed().toUpper() == QLatin1String("Y") &&
           ui::centsOf(rs.toDouble(QStringLiteral("Insurer"))) != 0;
}

}  // namespace

void writeStatement(data::Db& db, const QString& idNum, const QString& user,
                    const StatementSettings& settings) {
    const QString id = idNum.trimmed();
    // For an id ending in 'B' the stored computation is not consulted, so its statement is written
    // even with no insurer amount.
    if (!id.endsWith(QLatin1Char('B')) && !hospitalClaimsAmount(db, id)) {
        db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedSOA WHERE IDNum = ?"), {id});
    } else if (settings.slashingForm != QLatin1String("3") && isDistributed(db, id)) {
        db.call(QStringLiteral("Davre_SavePHICSOANew"), {id, user});
    } else {
        db.call(QStringLiteral("Davre_SavePHICSOA"), {id, user});
        if (settings.splitCaseRates) {
            db.call(QStringLiteral("Davre_SavePHICSOA_Package"), {id, user});
        }
    }
}

}  // namespace computation
