// The claimed items of the distribution's tests.
#pragma once

#include "LookupDb.h"

namespace phic_fixture {

// A claimed (slashed: not claimed) item of claim 1001, its category the position ("2" drugs,
// "3" others, "4" O.R.), with its share; numbered after the lines before it, as the rebuilds
// number each line, and billed under that number as it stands (unless billed already).
inline void insertPhicLine(data::Db& db, const char* code, const char* revenue,
                           const char* position, double amount, int slashed = 0, double share = 0) {
    const int lineNo =
        db.scalar("SELECT COUNT(*) FROM Davrelon.Davre_Compensable WHERE IDNum = '1001'").toInt() +
        1;
    testing_support::insertRow(db, "Davrelon.Davre_Compensable",
                               {{"IDNum", "1001"},
                                {"Code", code},
                                {"RevenueID", revenue},
                                {"Description", code},
                                {"Quantity", 1},
                                {"Amount", amount},
                                {"isCompensable", slashed},
                                {"Position", position},
                                {"isDistribute", 0},
                                {"PHICAmount", share},
                                {"LineNo", lineNo}});
    if (db.scalar("SELECT COUNT(*) FROM Billing.tbBillDailyBill WHERE LineNo = ?", {lineNo})
            .toInt() > 0) {
        return;  // billed already
    }
    testing_support::insertRow(db, "Billing.tbBillDailyBill",
                               {{"IDNum", "1001"},
                                {"LineNo", lineNo},
                                {"ItemID", code},
                                {"RevenueID", revenue},
                                {"Description", code},
                                {"Quantity", 1},
                                {"Amount", amount}});
}

// The encoder's work row of a drug bill line of claim 1001, claimed whole (one unit).
inline void insertPhicWorkRow(data::Db& db, int lineNo, const char* code, const char* text,
                              double amount, const QVariant& slip = {}) {
    testing_support::insertRow(db, "Davrelon.Davre_DumpCompensable",
                               {{"IDNum", "1001"},
                                {"UserID", "E100"},
                                {"LineNo", lineNo},
                                {"Code", code},
                                {"Description", text},
                                {"RevenueID", "PH"},
                                {"RefNum", slip},
                                {"LocationID", "30"},
                                {"Position", "2"},
                                {"Quantity", 1},
                                {"Amount", amount},
                                {"isCompensable", 0},
                                {"QtyAllowed", 1},
                                {"AmountAllowed", amount},
                                {"isHMO", 0}});
}

}  // namespace phic_fixture
