// How the kinds of one admission's or one member's documents fill their templates for the
// golden pages: the member registration form of tests/printing/PmrfFormFixture.h (front and
// back), its instruction sheet, and Parts III and IV of a newborn package claim (claim 1001 of
// the claim fixture, its saved computation with the actual charges and the patient's share, on
// a database of its own so that the other templates' pages keep theirs); fixed print dates.
#pragma once

#include "ClaimFixture.h"
#include "MoneyGoldenFills.h"
#include "OwnGoldenDb.h"
#include "PmrfFormFixture.h"
#include "data/Db.h"
#include "printing/engine/Report.h"

namespace claim_documents_golden {

inline void memberForm(data::Db& db, engine::Report& report) {
    printing_test::fillPmrfForms(db);
    money_golden::fillMoney(report, {{QStringLiteral("@PIN"), printing_test::pmrfFullPin}});
}

inline void instructions(data::Db&, engine::Report& report) {
    money_golden::fillMoney(report, {});
}

inline void newbornParts(data::Db& given, engine::Report& report) {
    printing_test::ownGoldenDb(report, given, QStringLiteral("newborn parts"), [](data::Db& db) {
        printing_test::fillClaim(db);
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET ActualRoomBoard = 3000, "
                                  "PatRoomBoard = 1800, ActualDrug = 4250.75, PatDrug = 850.25, "
                                  "ActualOthers = 1234.56, PatOthers = 434.56, ActualOR = 0, "
                                  "PatOR = 0 WHERE IDNum = ?"),
                   {QStringLiteral("1001")});
    });
    money_golden::fillMoney(report, {{QStringLiteral("IDNUM"), QStringLiteral("1001")},
                                     {QStringLiteral("PATIENTNAME"),
                                      QStringLiteral("DELA CRUZ, BABY BOY O'NEIL & <Ñ>")}});
}

}  // namespace claim_documents_golden
