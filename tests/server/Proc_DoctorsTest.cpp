/*
 * Exercises the procedures behind doctors' names, out-patient service dates, the order and role of
 * a computation's doctors, and the fee list with its receipts. Doctors are entered into the master
 * table by doctor(), the other rows directly, and results are read back either from the procedure
 * or from the table it changed. The update of order and role gets the most attention, because one
 * doctor may hold several rows and a call must change the right one or be refused. Names come from
 * the master where the claim's own row lacks them.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/DbError.h"

namespace {

// The procedures of the doctors' windows: names, service dates, order and role, fee lists.
class DoctorsProcTest : public testing_support::BackendTest {
  protected:
    void doctor(const char* code, const char* last, const char* first, const char* middle) {
        insert(
            "Build_File.tbcoDoctor",
            {{"DoctorID", code}, {"LastName", last}, {"FirstName", first}, {"MiddleName", middle}});
    }
    // Expects one row even for a code the master does not hold; the name is then empty, as D9
    // shows.
    QString name(const QString& code) {
        const data::RecordSet rs = db().call("Patient_Data.dbo.fn_GetDrName", {code});
        EXPECT_EQ(rs.recordCount(), 1);
        return rs.text("DoctorName");
    }
};

TEST_P(DoctorsProcTest, DoctorNamesFromTheMaster) {
    // The blanks around the last name must be trimmed. The second doctor has a quote in the name
    // and no middle name, which must leave no blank at the end.
    doctor("D1", " Dela Cruz ", "Juan", "Santos");
    doctor("D2", "O'Neil", "Ana", "");
    EXPECT_EQ(name("D1"), "Dela Cruz, Juan Santos");
    EXPECT_EQ(name("D2 "), "O'Neil, Ana");
    EXPECT_EQ(name("D9"), "");
}

TEST_P(DoctorsProcTest, ServiceDatesReplaceTheirPlace) {
    db().call("Davrelon..Davre_SaveOPServices", {"5B", "03/01/2024", "1", "D1", "1"});
    // The third argument is the place, stored as OrderNum, and the fifth the group. The next call
    // names place 2 again, so 9 March and group 2 replace 8 March and group 1 instead of adding a
    // row.
    db().call("Davrelon..Davre_SaveOPServices", {"5B", "03/08/2024", "2", "D1", "1"});
    db().call("Davrelon..Davre_SaveOPServices", {"5B", "03/09/2024", "2", "D1", "2"});
    // An empty date keeps the place, with a null date.
    db().call("Davrelon..Davre_SaveOPServices", {"5B", "", "3", "D1", "2"});
    // A date that cannot be read is refused with an error, and place 4 must not appear: three rows
    // are expected below.
    EXPECT_THROW(db().call("Davrelon..Davre_SaveOPServices", {"5B", "03/x/2024", "4", "D1", "2"}),
                 data::DbError);
    const data::RecordSet rs = db().open(
        "SELECT OrderNum, DateDischarges, GroupNum FROM Davrelon.tbDavreOutDischarges "
        "WHERE IDNum = '5B' ORDER BY OrderNum");
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.at(1, "DateDischarges").toDate(), QDate(2024, 3, 9));
    EXPECT_EQ(rs.at(1, "GroupNum").toInt(), 2);
    EXPECT_TRUE(rs.at(2, "DateDischarges").isNull());
}

TEST_P(DoctorsProcTest, OrderAndRoleOfTheComputationDoctors) {
    doctor("D1", "Reyes", "Ana", "B");
    insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1001"},
                                          {"DoctorID", "D1"},
                                          {"DocType", "P"},
                                          {"ActualPF", 1500.5},
                                          {"DavrelonPF", 1200}});
    // D2 is stored second but has an order number, and D1 has none; the list must put D2 first.
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "D2"}, {"DocType", "S"}, {"OrderNum", 1}});
    data::RecordSet rs = db().call("Davrelon..Davre_GetDoctorType", {"1001"});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.columns(),
              QStringList({"DoctorID", "DoctorName", "Amount", "Davrelon", "OrderNum", "DocType"}));
    EXPECT_EQ(rs.at(0, "DoctorID").toString(), "D2");  // ordered doctors first
    EXPECT_EQ(rs.at(1, "DoctorName").toString(), "Reyes, Ana B");
    EXPECT_DOUBLE_EQ(rs.at(1, "Amount").toDouble(), 1500.5);
    // A missing order number arrives as empty text, not as 0.
    EXPECT_EQ(rs.at(1, "OrderNum").toString(), "");

    // Four arguments name no current role, which is enough while D1 has a single row. The blank
    // after the code is ignored.
    db().call("Davrelon..Davre_UpdateDoctorType", {"1001", "D1 ", "A2", "6"});
    db().call("Davrelon..Davre_UpdateDoctorType", {"1001", "D3", "S", "2"});
    rs = db().call("Davrelon..Davre_GetDoctorType", {"1001"});
    ASSERT_EQ(rs.recordCount(), 3);
    // The orders are now 1 for D2, 2 for D3 and 6 for D1, so D1 moves to the end.
    EXPECT_EQ(rs.at(2, "DoctorID").toString(), "D1");
    EXPECT_EQ(rs.at(2, "OrderNum").toString(), "6");
    EXPECT_EQ(rs.at(2, "DocType").toString(), "A2");
    EXPECT_EQ(rs.at(1, "DoctorID").toString(), "D3");  // added by the update
}

// The order window names each row of a doctor by the role it holds: a doctor in two roles keeps
// both, each with its fees; a row moved into a role the doctor already holds trades roles with
// that row.
TEST_P(DoctorsProcTest, RolesOfADoctorInTwoRolesAreUpdatedByRow) {
    // The cases start from D1 as S with 12480, D1 as P with 2600 and D2 as A with 3000. In the
    // trade, the first call turns the 2600 row into S with order 2, and the 12480 row becomes P.
    // The second call must therefore name P as the current role to give the 12480 row its order 1;
    // naming S would reach the wrong row.
    const struct {
        const char* what;
        // The fifth value picks the row to change. It may be left out when the doctor has one row,
        // or be empty when the doctor is to be added.
        std::vector<QVariantList> calls;  // IdNum, code, role, order, current role
        // A dash in the last place stands for no order number. The added doctor D3 has no fee and
        // reads 0.00.
        QStringList stored;               // "code role actual order", sorted; empty: refused
    } cases[] = {
        {"the physician's row moved: the surgeon's row stays",
         {{"1001", "D1", "A2", "6", "P"}},
         {"D1 A2 2600.00 6", "D1 S 12480.00 -", "D2 A 3000.00 -"}},
        {"the two roles traded, each call naming the row as it stands",
         {{"1001", "D1", "S", "2", "P"}, {"1001", "D1", "P", "1", "P"}},
         {"D1 P 12480.00 1", "D1 S 2600.00 2", "D2 A 3000.00 -"}},
        {"a role given again, with an order; an empty order stores none",
         {{"1001", "D1 ", "S", "2", "S "}, {"1001", "D2", "A", "", "A"}},
         {"D1 P 2600.00 -", "D1 S 12480.00 2", "D2 A 3000.00 -"}},
        {"a doctor of one row named without its role",
         {{"1001", "D2", "P2", "4"}},
         {"D1 P 2600.00 -", "D1 S 12480.00 -", "D2 P2 3000.00 4"}},
        {"a doctor the computation does not hold is added",
         {{"1001", "D3", "S2", "5", ""}},
         {"D1 P 2600.00 -", "D1 S 12480.00 -", "D2 A 3000.00 -", "D3 S2 0.00 5"}},
        {"a doctor of two rows named without a role", {{"1001", "D1", "A", "3"}}, {}},
        {"a role the doctor holds no row of", {{"1001", "D1", "A", "3", "A2"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, so each one must begin with the same three rows.
        db().execute("DELETE FROM Davrelon.tbMedActualDoctor");
        // Stored surgeon first.
        const struct {
            const char* code;
            const char* role;
            double actual;
        } computed[] = {{"D1", "S", 12480}, {"D1", "P", 2600}, {"D2", "A", 3000}};
        // The amounts differ from row to row, so they tell which row took a role: fees must travel
        // with their row when roles change.
        for (const auto& row : computed) {
            insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1001"},
                                                  {"DoctorID", row.code},
                                                  {"DocType", row.role},
                                                  {"ActualPF", row.actual},
                                                  {"DavrelonPF", row.actual / 2}});
        }
        // The query gives no order, so the lines are sorted as text before comparing. Two fixed
        // decimals and the dash for null keep them comparable, as in "D1 P 2600.00 -".
        const auto storedRows = [&] {
            QStringList rows;
            const data::RecordSet rs = db().open(
                "SELECT DoctorID, DocType, ActualPF, OrderNum FROM Davrelon.tbMedActualDoctor");
            for (int r = 0; r < rs.recordCount(); ++r) {
                rows << QString("%1 %2 %3 %4")
                            .arg(rs.at(r, "DoctorID").toString(), rs.at(r, "DocType").toString())
                            .arg(rs.at(r, "ActualPF").toDouble(), 0, 'f', 2)
                            .arg(rs.at(r, "OrderNum").isNull() ? QString("-")
                                                               : rs.at(r, "OrderNum").toString());
            }
            rows.sort();
            return rows;
        };
        // Taken before the calls, so that a refused update can be shown to have changed nothing.
        const QStringList stored = storedRows();
        // An empty list marks a refusal: the call must raise an error, because the role given
        // leaves no single row to change.
        if (c.stored.isEmpty()) {
            EXPECT_THROW(
                {
                    for (const QVariantList& call : c.calls) {
                        db().call("Davrelon..Davre_UpdateDoctorType", call);
                    }
                },
                data::DbError);
            EXPECT_EQ(storedRows(), stored);
            continue;
        }
        // The calls run in sequence on the same rows; a later one sees the roles an earlier one
        // left.
        for (const QVariantList& call : c.calls) {
            db().call("Davrelon..Davre_UpdateDoctorType", call);
        }
        EXPECT_EQ(storedRows(), c.stored);
    }
}

TEST_P(DoctorsProcTest, FeeListWithThePaymentsOfAReceipt) {
    doctor("D2", "Santos", "Ben", "");
    const auto slot = [&](const char* type, const char* code, const char* name, double pf) {
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                         {"DocType", type},
                                         {"DocCode", code},
                                         {"DoctorName", name},
                                         {"DavrelonPF", pf}});
    };
    // Entered as A, P, S but expected as P, S, A, so the list must follow the roles and not the
    // order of entry.
    slot("A", "D3", "ANES, ONE", 800);
    slot("P", "D1", "PHYS, ONE", 1200.5);
    // No name is stored here, so the list has to take "Santos, Ben" from the master.
    slot("S", "D2", "", 2000);
    // D1's payment is stored on the fee row itself: 1000 taxable and 120 VAT make 1120, less 100
    // tax leaves 1020.
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ORNumber = 'OR7', Payment = 1120, VAT = 120, "
        "TaxablePF = 1000, TaxRate = 10, WTax = 100, Net = 1020, WithDeduction = 1 "
        "WHERE DocCode = 'D1'");
    // D2's payment under the same receipt is kept in the separate payment table, so the list has
    // to draw on both places.
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"},
                                           {"DocCode", "D2"},
                                           {"ORNumber", "OR7"},
                                           {"Amount", 500},
                                           {"TaxablePF", 500},
                                           {"Net", 500}});
    data::RecordSet rs =
        db().call("Davrelon.dbo.Davre_DoctorList_Patient", {"1001", "1", "", "", "New"});
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.fieldCount(), 13);
    EXPECT_EQ(rs.at(0, "DoctorID").toString(), "D1");
    EXPECT_EQ(rs.at(0, "DocType").toString(), "P");
    EXPECT_EQ(rs.at(0, "Role").toString(), "Physician");
    EXPECT_EQ(rs.at(1, "Doctor").toString(), "Santos, Ben");
    EXPECT_EQ(rs.at(2, "DoctorID").toString(), "D3");
    EXPECT_DOUBLE_EQ(rs.at(0, "Amount").toDouble(), 1200.5);
    // A new receipt starts from zero: D1's stored payment of 1120 belongs to OR7 and must not be
    // shown, nor its deduction mark.
    EXPECT_DOUBLE_EQ(rs.at(0, "Payment").toDouble(), 0);
    EXPECT_EQ(rs.at(0, "W/Deduction_val").toString(), "0");

    // With the receipt number given, the payments made under it appear beside the fees: 1120 from
    // the fee row, 500 from the payment table, and 0 for D3, who has none.
    rs = db().call("Davrelon.dbo.Davre_DoctorList_Patient", {"1001", "1", "", "OR7", "Edit"});
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_DOUBLE_EQ(rs.at(0, "Payment").toDouble(), 1120);
    EXPECT_DOUBLE_EQ(rs.at(0, "VAT").toDouble(), 120);
    EXPECT_DOUBLE_EQ(rs.at(0, "NET").toDouble(), 1020);
    EXPECT_EQ(rs.at(0, "W/Deduction_val").toString(), "1");
    EXPECT_DOUBLE_EQ(rs.at(1, "Payment").toDouble(), 500);
    EXPECT_DOUBLE_EQ(rs.at(2, "Payment").toDouble(), 0);

    // The third argument filters by name, ignoring case. "san" finds D2 only through the master's
    // name, as its own row has an empty one.
    rs = db().call("Davrelon.dbo.Davre_DoctorList_Patient", {"1001", "1", "san", "", ""});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.at(0, "DoctorID").toString(), "D2");
}

// Runs the tests above once for each backend.
INSTANTIATE_BACKENDS(DoctorsProcTest);

}  // namespace
