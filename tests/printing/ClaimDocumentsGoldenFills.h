// How the kinds of one admission's or one member's documents fill their templates for the
// golden pages: the member registration form of tests/printing/PmrfFormFixture.h (front and
// back), its instruction sheet, and Parts III and IV of a newborn package claim (claim 1001 of
// the claim fixture, its saved computation with the actual charges and the patient's share, on
// a database of its own so that the other templates' pages keep theirs); fixed print dates.
#pragma once

#include <map>
#include <memory>

#include "ClaimFixture.h"
#include "MoneyGoldenFills.h"
#include "PmrfFormFixture.h"
#include "TestDb.h"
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
    static std::map<bool, std::unique_ptr<testing_support::TestDb>> own;
    std::unique_ptr<testing_support::TestDb>& slot = own[given.isPostgres()];
    if (!slot) {
        slot = std::make_unique<testing_support::TestDb>(given.isPostgres()
                                                             ? testing_support::Backend::PostgreSQL
                                                             : testing_support::Backend::SQLite);
        printing_test::fillClaim(slot->db());
        slot->db().execute(
            QStringLiteral("UPDATE Davrelon.tbMedActual SET ActualRoomBoard = 3000, "
                           "PatRoomBoard = 1800, ActualDrug = 4250.75, PatDrug = 850.25, "
                           "ActualOthers = 1234.56, PatOthers = 434.56, ActualOR = 0, PatOR = 0 "
                           "WHERE IDNum = ?"),
            {QStringLiteral("1001")});
    }
    report.setConnection(&slot->db());
    money_golden::fillMoney(report, {{QStringLiteral("IDNUM"), QStringLiteral("1001")},
                                     {QStringLiteral("PATIENTNAME"),
                                      QStringLiteral("DELA CRUZ, BABY BOY O'NEIL & <Ñ>")}});
}

}  // namespace claim_documents_golden
