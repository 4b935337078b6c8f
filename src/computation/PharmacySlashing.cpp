/*
 * Serves the pharmacy's slashing window: it lists the medicines, finds one by typed text, and
 * reads or stores the claim's case type. Starting the slashing is the one step that writes, and it
 * does so inside a transaction with the check for another user's slashing ahead of the changes.
 */
#include "computation/PharmacySlashing.h"

#include "computation/LineVersions.h"
#include "computation/SlashingOpen.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Conversions.h"

namespace computation {

data::RecordSet compensableMedicines(data::Db& db) {
    return db.call(QStringLiteral("Davrelon..Davre_ViewCompensableMed"));
}

int compensableMedicineRow(const QStringList& itemIds, const QStringList& descriptions,
                           const QString& text) {
    const bool byId = ui::IsNumeric(text);
    const QStringList& searched = byId ? itemIds : descriptions;
    for (qsizetype i = 0; i < searched.size(); ++i) {
        // Only the beginning is compared: "12" finds the ID "123" but not "0123". The first match
        // in list order wins.
        if (searched[i].left(text.size()) == text) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

QString pharmacyCaseType(data::Db& db, const QString& idNum) {
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon..Davre_GetPatientCaseType"), {idNum});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("CaseType")) : QStringLiteral("O");
}

void startPharmacySlashing(data::Db& db, const QString& idNum, const QString& caseCode,
                           bool refresh, const QString& user) {
    data::Transaction t(db);
    // Every user's pharmacy rows are deleted: not while another user's slashing is open.
    slashingOpen::refuseOtherSlashing(db, idNum, user);
    // The case type is stored on each start, whether or not the work rows are cleared.
    db.call(QStringLiteral("Davrelon..Davre_InsertUpdatePatientCase"), {idNum, caseCode});
    if (refresh) {
        // The delete is handed to rewrite as a callback, so that the rows and their version change
        // within the same transaction.
        lineVersions::rewrite(db, lineVersions::Lines::Work, idNum, user,
                              lineVersions::Change::Cleared, [&] {
                                  db.execute(QStringLiteral("DELETE FROM "
                                                            "Davrelon.Davre_DumpCompensable WHERE "
                                                            "IDNum = ? AND LocationID = '20'"),
                                             {idNum});
                              });
    }
    t.commit();
}

}  // namespace computation
