// The payment registers' lists of receipts and vouchers: the numbers paid last are found by
// walking the payments from the latest day paid back, and only their payments are summed. A sum
// over every payment of the history took 16 s to open the window at 500,000 admissions.
#include <gtest/gtest.h>

#include "PlanCheck.h"
#include "data/Db.h"

namespace {

using queries_testing::QueryPlans;

TEST_F(QueryPlans, PaymentRegisterListsReadOnlyTheNumbersTheyShow) {
    struct RegisterListPlanCase {
        const char* procedure;
        QVariantList args;
    };
    const RegisterListPlanCase cases[] = {
        {"Davre_ORListAll", {""}},
        {"Davre_ORList", {"1", ""}},
        {"Davre_ORListAllByDateRange", {"", "01/01/2024", "12/31/2024"}},
        {"Davre_APVListAll", {""}},
        {"Davre_APVList", {"2", "A"}},
    };
    for (const RegisterListPlanCase& c : cases) {
        expectNoFullRead(c.procedure,
                         [&] { demo_.db().call(QString::fromLatin1(c.procedure), c.args); });
    }
}

}  // namespace
