#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>
#include <tuple>

#include "../common/AmountTexts.h"
#include "../common/SaveChecks.h"
#include "DoctorsFixture.h"
#include "SecondWorkstation.h"
#include "computation/DoctorTables.h"
#include "data/DoctorRoleOrder.h"
#include "data/RowVersions.h"
#include "doctors/frmDoctorType.h"
#include "state/Hospital.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;
using testing_support::clickCell;
using testing_support::typeInto;

namespace {

class DoctorTypeTest : public testing_support::DoctorsTest {
  protected:
    void SetUp() override {
        DoctorsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        patient("1001", "H1", at(2024, 3, 1, 8, 30), at(2024, 3, 5, 10));
        doctor("D1", "Reyes", "Ana");
        doctor("D2", "Cruz", "Ben");
        doctor("D3", "Lim", "Carlo");
        // Each doctor holds a role in both tables (the claim form's and the computation's), as
        // every save of the claim's doctors leaves them: D1 the anesthesiologist, D2 the
        // physician, D3 the surgeon.
        for (const auto& [code, role] : {std::pair{"D1", "A"}, {"D2", "P"}, {"D3", "S"}}) {
            doctorRows("1001", code, role, 1500.5, 1000);
        }
    }
    void doctorRows(const char* id, const char* code, const char* role, double actual,
                    double insurer) {
        insert("Davrelon.tbMedActualDoctor", {{"IDNum", id},
                                              {"DoctorID", code},
                                              {"DocType", role},
                                              {"ActualPF", actual},
                                              {"DavrelonPF", insurer}});
        insert("Davrelon.tbMedDoctors", {{"IDNum", id},
                                         {"DocType", role},
                                         {"DocCode", code},
                                         {"ActualPF", actual},
                                         {"DavrelonPF", insurer}});
    }
    doctors::frmDoctorType& window() { return ui::Instances::get<doctors::frmDoctorType>(); }
    ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "grdOrder"); }
    QLineEdit& editor(QDialog& d) { return *child<QLineEdit>(d, "txtEntry"); }
    // Opens the window by name and drives it with the handler.
    void open(const QString& id, std::function<int(QDialog&)> handler) {
        dialogs.expect("frmDoctorType", std::move(handler));
        ui::Windows::open("frmDoctorType", {{"IdNum", id}});
    }
    // Types the order of a grid row into the Order column.
    void typeOrder(QDialog& d, int row, const QString& order) {
        clickCell(grid(d), row, 5);
        EXPECT_TRUE(editor(d).isVisible());
        typeInto(editor(d), order);
    }
    QMap<QString, QPair<QString, int>> stored() {
        QMap<QString, QPair<QString, int>> roles;
        const data::RecordSet rs = db().open(
            "SELECT DoctorID, DocType, OrderNum FROM Davrelon.tbMedActualDoctor WHERE IDNum = "
            "'1001'");
        for (int r = 0; r < rs.recordCount(); ++r) {
            roles[rs.at(r, "DoctorID").toString()] = {rs.at(r, "DocType").toString(),
                                                      rs.at(r, "OrderNum").toInt()};
        }
        return roles;
    }
};

TEST(DoctorTypeRoles, TheTwelveOrders) {
    const QStringList roles{"P", "S", "A", "P2", "S2", "A2", "P3", "S3", "A3", "P4", "S4", "A4"};
    for (int order = 1; order <= 12; ++order) {
        EXPECT_EQ(doctors::frmDoctorType::roleOfOrder(QString::number(order)), roles[order - 1]);
    }
    for (const char* other : {"", "0", "13", " 2", "02", "x", "1.0"}) {
        EXPECT_EQ(doctors::frmDoctorType::roleOfOrder(other), "") << other;
    }
}

TEST_F(DoctorTypeTest, OrdersTypedGiveTheRolesAndShowAgain) {
    open("1001", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Update Doctor Type");
        EXPECT_EQ(child<QLineEdit>(d, "txtIDNum")->text(), " 1001");
        EXPECT_EQ(child<QLineEdit>(d, "txtPatientName")->text(), " Dela Peña, Maria O'Hara");
        EXPECT_EQ(child<QLineEdit>(d, "txtAdmDate")->text(), " 3/1/2024 8:30:00 AM");
        EXPECT_EQ(child<QLineEdit>(d, "txtDcrDate")->text().left(1), " ");
        ui::FlexGrid& g = grid(d);
        EXPECT_TRUE(g.isEnabled());
        EXPECT_EQ(g.Rows(), 4);
        EXPECT_EQ(g.TextMatrix(1, 0), "1");
        EXPECT_EQ(g.TextMatrix(1, 1), "D1");
        EXPECT_EQ(g.TextMatrix(1, 2), "Reyes, Ana");
        EXPECT_EQ(g.TextMatrix(1, 3), "1,500.50");
        // A locked column opens no editor.
        clickCell(g, 2, 2);
        EXPECT_FALSE(editor(d).isVisible());
        typeOrder(d, 1, "2");
        EXPECT_EQ(g.TextMatrix(1, 5), "2");
        EXPECT_EQ(g.Col(), 6);   // Enter moves to the next editable column
        typeOrder(d, 2, " 1 ");  // trimmed, as it is sent
        typeOrder(d, 3, "12");
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    const auto roles = stored();
    EXPECT_EQ(roles["D1"], qMakePair(QString("S"), 2));
    EXPECT_EQ(roles["D2"], qMakePair(QString("P"), 1));
    EXPECT_EQ(roles["D3"], qMakePair(QString("A4"), 12));
    EXPECT_EQ(messages.count(), 0);

    ui::Instances::unload<doctors::frmDoctorType>();
    open("1001", [&](QDialog& d) {
        ui::FlexGrid& g = grid(d);
        EXPECT_EQ(g.TextMatrix(1, 1), "D2");  // in their order
        EXPECT_EQ(g.TextMatrix(1, 5), "1");
        EXPECT_EQ(g.TextMatrix(3, 5), "12");
        return QDialog::Rejected;
    });
}

TEST_F(DoctorTypeTest, AnOrderOutsideTheTwelveRefusesTheUpdate) {
    open("1001", [&](QDialog& d) {
        typeOrder(d, 1, "1");
        typeOrder(d, 2, "13");
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.texts(),
                  QStringList({"The order of Doctor D2 Cruz, Ben must be a number from 1 to 12."}));
        return QDialog::Rejected;
    });
    EXPECT_EQ(stored()["D1"], qMakePair(QString("A"), 0));  // nothing written
}

TEST_F(DoctorTypeTest, ARefusedSupervisorUpdatesNothingAndAnEmptyOrderIsLeftOut) {
    open("1001", [&](QDialog& d) {
        typeOrder(d, 1, "4");
        refuseSupervisor();
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(stored()["D1"], qMakePair(QString("A"), 0));
        // Validated this time: only the ordered doctor changes.
        state::hospital().blnAllowUserVerification = false;
        state::hospital().blnUserValidated = true;
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(stored()["D1"], qMakePair(QString("P2"), 4));
    EXPECT_EQ(stored()["D2"], qMakePair(QString("P"), 0));
}

// A doctor who is the physician and the surgeon of a claim has a row for each role, stored
// surgeon first: the orders move each row with its own fees, the two roles may be traded, and
// orders that would give the doctor one role twice are refused before anything is written.
class DoctorInTwoRolesTest : public DoctorTypeTest {
  protected:
    void SetUp() override {
        DoctorTypeTest::SetUp();
        patient("1002", "H3", at(2024, 5, 1, 9), at(2024, 5, 6, 10));
        for (const auto& [code, role, actual] :
             std::initializer_list<std::tuple<const char*, const char*, double>>{
                 {"D1", "S", 12480}, {"D1", "P", 2600}, {"D2", "A", 3000}}) {
            doctorRows("1002", code, role, actual, actual / 2);
        }
    }
    // "code role actual order" of the claim's rows, sorted.
    QStringList rowsOf1002() {
        QStringList rows;
        const data::RecordSet rs = db().open(
            "SELECT DoctorID, DocType, ActualPF, OrderNum FROM Davrelon.tbMedActualDoctor WHERE "
            "IDNum = '1002'");
        for (int r = 0; r < rs.recordCount(); ++r) {
            rows << QString("%1 %2 %3 %4")
                        .arg(rs.at(r, "DoctorID").toString(), rs.at(r, "DocType").toString())
                        .arg(rs.at(r, "ActualPF").toDouble(), 0, 'f', 2)
                        .arg(rs.at(r, "OrderNum").toInt());
        }
        rows.sort();
        return rows;
    }
};

TEST_F(DoctorInTwoRolesTest, EachRoleRowKeepsItsFeesAndTheRolesMayBeTraded) {
    open("1002", [&](QDialog& d) {
        ui::FlexGrid& g = grid(d);
        // Listed by role: the anaesthesiologist, then the doctor's physician and surgeon rows.
        EXPECT_EQ(QStringList({g.TextMatrix(1, 1), g.TextMatrix(2, 1), g.TextMatrix(3, 1)}),
                  QStringList({"D2", "D1", "D1"}));
        EXPECT_EQ(g.TextMatrix(2, 3), "2,600.00");
        EXPECT_EQ(g.TextMatrix(3, 3), "12,480.00");
        typeOrder(d, 2, "2");  // the physician's row becomes the surgeon
        typeOrder(d, 3, "1");  // and the surgeon's the physician
        typeOrder(d, 1, "3");
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(rowsOf1002(), QStringList({"D1 P 12480.00 1", "D1 S 2600.00 2", "D2 A 3000.00 3"}));

    // Reopened: in their order, each with its fee; one row moved, the other left as it is.
    ui::Instances::unload<doctors::frmDoctorType>();
    open("1002", [&](QDialog& d) {
        ui::FlexGrid& g = grid(d);
        EXPECT_EQ(g.TextMatrix(1, 3), "12,480.00");
        EXPECT_EQ(g.TextMatrix(2, 3), "2,600.00");
        typeOrder(d, 2, "6");
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        return QDialog::Accepted;
    });
    EXPECT_EQ(rowsOf1002(), QStringList({"D1 A2 2600.00 6", "D1 P 12480.00 1", "D2 A 3000.00 3"}));
}

TEST_F(DoctorInTwoRolesTest, OrdersGivingTheDoctorOneRoleTwiceAreRefused) {
    const QStringList stored = rowsOf1002();
    open("1002", [&](QDialog& d) {
        typeOrder(d, 2, "2");  // the physician's row to the surgeon's role, the surgeon's kept
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        typeOrder(d, 3, "2");  // both rows given the one order
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        return QDialog::Rejected;
    });
    const QString refused =
        "Doctor D1 Reyes, Ana would hold the role S twice: give each of the "
        "doctor's rows its own order.";
    EXPECT_EQ(messages.texts(), QStringList({refused, refused}));
    EXPECT_EQ(rowsOf1002(), stored);
}

// The window's test on each engine.
class DoctorTypeEngineTest : public DoctorTypeTest,
                             public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    testing_support::Backend backend() const override { return GetParam(); }
};

// The claim form of admission 1003 keeps a row per role beside the computation's: the
// physician D1 (paid 500 under OR-1, in the register too), the surgeon D2 (paid under OR-2 in
// the register) and the anesthesiologist D3 of the computation, and a second physician D4 whom
// claim entry added alone. The roles the orders give move the claim form's rows with their
// fees and payments, on both engines.
class ClaimFormRolesTest : public DoctorTypeEngineTest {
  protected:
    void SetUp() override {
        DoctorTypeTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        patient("1003", "H4", at(2024, 6, 1, 9), at(2024, 6, 4, 10));
        insert("Davrelon.tbMedPatient", {{"IDNum", "1003"}, {"HospNum", "H4"}});
        doctor("D4", "Tan", "Dee");
        struct Row {
            const char* code;
            const char* role;
            double actual, insurer;
            QVariant payment, orNumber;
        };
        for (const Row& r :
             {Row{"D1", "P", 2600, 1300, 500, "OR-1"}, Row{"D2", "S", 12480, 6000, {}, {}},
              Row{"D3", "A", 3000, 1500, {}, {}}}) {
            insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1003"},
                                                  {"DoctorID", r.code},
                                                  {"DocType", r.role},
                                                  {"ActualPF", r.actual},
                                                  {"DavrelonPF", r.insurer}});
            insert("Davrelon.tbMedDoctors", {{"IDNum", "1003"},
                                             {"DocType", r.role},
                                             {"DocCode", r.code},
                                             {"DoctorName", QString(r.code) + " NAME"},
                                             {"ActualPF", r.actual},
                                             {"DavrelonPF", r.insurer},
                                             {"PatientPF", r.actual - r.insurer},
                                             {"Payment", r.payment},
                                             {"ORNumber", r.orNumber}});
        }
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1003"},
                                         {"DocType", "P2"},
                                         {"DocCode", "D4"},
                                         {"DoctorName", "D4 NAME"},
                                         {"ActualPF", 800}});
        insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1003"},
                                               {"DocCode", "D1"},
                                               {"ORNumber", "OR-1"},
                                               {"Amount", 500},
                                               {"DocType", "P"}});
        insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1003"},
                                               {"DocCode", "D2"},
                                               {"ORNumber", "OR-2"},
                                               {"Amount", 900},
                                               {"DocType", "S"}});
    }
    // "role doctor ..." of each table of admission 1003, sorted.
    QStringList roles() {
        QStringList out;
        const auto text = [](const QVariant& v) {
            return v.isNull() ? QStringLiteral("-") : v.toString().trimmed();
        };
        const auto money = [](const QVariant& v) {
            return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble());
        };
        const data::RecordSet computed = db().open(
            "SELECT DocType, DoctorID, ActualPF FROM Davrelon.tbMedActualDoctor WHERE "
            "IDNum = '1003'");
        for (const QVariantList& r : computed.rows()) {
            out << QStringList{"computation", text(r[0]), text(r[1]), money(r[2])}.join(' ');
        }
        const data::RecordSet form = db().open(
            "SELECT DocType, DocCode, ActualPF, Payment, ORNumber FROM "
            "Davrelon.tbMedDoctors WHERE IDNum = '1003'");
        for (const QVariantList& r : form.rows()) {
            out << QStringList{"form", text(r[0]), text(r[1]), money(r[2]), money(r[3]), text(r[4])}
                       .join(' ');
        }
        const data::RecordSet paid = db().open(
            "SELECT DocType, DocCode, ORNumber FROM Davrelon.tbMedDoctorPayment WHERE "
            "IDNum = '1003'");
        for (const QVariantList& r : paid.rows()) {
            out << QStringList{"paid", text(r[0]), text(r[1]), text(r[2])}.join(' ');
        }
        out.sort();
        return out;
    }
    QStringList snapshot() {
        return testing_support::tableSnapshot(
            db(), {"Davrelon.tbMedActualDoctor", "Davrelon.tbMedDoctors",
                   "Davrelon.tbMedDoctorPayment", "Davrelon.tbMedPatient"});
    }
    // The rows as the window lists them, by doctor: the grid row of each.
    int rowOf(QDialog& d, const char* code) {
        for (int r = 1; r < grid(d).Rows(); ++r) {
            if (grid(d).TextMatrix(r, 1) == QLatin1String(code)) {
                return r;
            }
        }
        ADD_FAILURE() << code;
        return 1;
    }
    void typeOrders(QDialog& d, std::initializer_list<std::pair<const char*, const char*>> orders) {
        for (const auto& [code, order] : orders) {
            typeOrder(d, rowOf(d, code), order);
        }
    }
};

TEST_P(ClaimFormRolesTest, TheRolesMoveInBothTablesWithTheFeesAndPayments) {
    open("1003", [&](QDialog& d) {
        // The physician and the surgeon trade roles; the anesthesiologist keeps his.
        typeOrders(d, {{"D1", "2"}, {"D2", "1"}, {"D3", "3"}});
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join('|').toStdString();
    EXPECT_EQ(
        roles(),
        QStringList({"computation A D3 3000", "computation P D2 12480", "computation S D1 2600",
                     "form A D3 3000 - -", "form P D2 12480 - -", "form P2 D4 800 - -",
                     "form S D1 2600 500 OR-1", "paid P D2 OR-2", "paid S D1 OR-1"}));
    const data::rowVersions::Version v =
        data::rowVersions::read(db(), data::rowVersions::Table::Doctors, "1003");
    EXPECT_EQ(v.number, 1);
    EXPECT_EQ(v.user, "E100");
}

TEST_P(ClaimFormRolesTest, ARoleTheClaimFormHoldsForAnotherDoctorRefusesTheUpdate) {
    const QStringList before = snapshot();
    open("1003", [&](QDialog& d) {
        typeOrders(d, {{"D1", "4"}});  // the second physician's role, which D4 holds
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        return QDialog::Rejected;
    });
    EXPECT_EQ(messages.texts(),
              QStringList({"Doctor D1 D1 NAME and Doctor D4 D4 NAME would both hold the role P2 "
                           "on the claim form: give each doctor a role of its own."}));
    EXPECT_EQ(snapshot(), before);
}

// The update ends like every save of the claim's doctors: a doctor the computation holds
// without a role has no claim-form row to follow him, so the role an order gives him would
// stand in the computation alone; the update is refused naming the role, nothing written, the
// window open.
TEST_P(ClaimFormRolesTest, AnUpdateLeavingTheTwoTablesApartIsRefused) {
    insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1003"},
                                          {"DoctorID", "D4"},
                                          {"DocType", ""},
                                          {"ActualPF", 700},
                                          {"DavrelonPF", 0}});
    const QStringList before = snapshot();
    open("1003", [&](QDialog& d) {
        typeOrders(d, {{"D4", "11"}});  // the fourth surgeon
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        return QDialog::Rejected;
    });
    EXPECT_EQ(messages.texts(),
              QStringList({"Unable to save: the claim form and the computation would keep "
                           "different doctors or fees (S4: claim form none, computation D4 "
                           "700/0). Nothing was saved; please tell the system administrator."}));
    EXPECT_EQ(snapshot(), before);
}

// Another workstation changed the doctors since the window opened: the update is refused with
// who and when, nothing of it written; opened again, the window updates.
TEST_P(ClaimFormRolesTest, ADoctorsSaveElsewhereSinceOpeningRefusesTheUpdate) {
    testing_support::SecondWorkstation other(db().location(), "E200");
    QStringList stored;
    open("1003", [&](QDialog& d) {
        other.run([&] {
            computation::saveRoleOrder(other.db(), {"1003", {{"D3", "A", "A2"}}, {"6"}, 0, "E200"});
        });
        stored = snapshot();
        typeOrders(d, {{"D1", "2"}, {"D2", "1"}});
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        return QDialog::Rejected;
    });
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("This claim's doctor list was changed by E200 at "))
        << messages.last().text.toStdString();
    EXPECT_EQ(snapshot(), stored);
    EXPECT_TRUE(roles().contains("form A2 D3 3000 - -"));

    ui::Instances::unload<doctors::frmDoctorType>();
    messages.clear();
    open("1003", [&](QDialog& d) {
        typeOrders(d, {{"D1", "2"}, {"D2", "1"}});
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(roles().contains("form S D1 2600 500 OR-1"));
    EXPECT_EQ(data::rowVersions::read(db(), data::rowVersions::Table::Doctors, "1003").number, 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, ClaimFormRolesTest,
                         ::testing::Values(testing_support::Backend::SQLite,
                                           testing_support::Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// Admission 1004 with one doctor, D1, the physician in both tables: an order typed or pasted
// into its Order cell is kept however the edit ends, on both engines.
class DoctorTypeOrderEndsTest : public DoctorTypeEngineTest {
  protected:
    void SetUp() override {
        DoctorTypeTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        patient("1004", "H5", at(2024, 7, 1, 9), at(2024, 7, 3, 10));
        doctorRows("1004", "D1", "P", 2600, 1300);
    }
    // "computation role order / form role" of D1 on admission 1004.
    QString storedRole() {
        const data::RecordSet computed = db().open(
            "SELECT DocType, OrderNum FROM Davrelon.tbMedActualDoctor WHERE IDNum = '1004'");
        const data::RecordSet form =
            db().open("SELECT DocType FROM Davrelon.tbMedDoctors WHERE IDNum = '1004'");
        if (computed.recordCount() != 1 || form.recordCount() != 1) {
            return QStringLiteral("%1 and %2 rows")
                .arg(computed.recordCount())
                .arg(form.recordCount());
        }
        return QStringLiteral("%1 %2 / %3")
            .arg(computed.at(0, 0).toString().trimmed())
            .arg(computed.at(0, 1).toInt())
            .arg(form.at(0, 0).toString().trimmed());
    }
};

// The order's edit ended by Tab, by a click on another cell, by Enter, by an arrow or by the
// click on UPDATE itself, the order typed and pasted: UPDATE gives the doctor the role of the order
// in both tables, without a word, and closes the window. Each sitting moves the doctor between the
// anaesthesiologist's role and the physician's, so that each update is a stored change.
TEST_P(DoctorTypeOrderEndsTest, AnOrderIsKeptWhateverEndsItsEdit) {
    const struct {
        const char* how;
        std::function<void(QDialog&, QLineEdit&)> end;  // none: UPDATE ends it
    } endings[] = {
        {"Tab", [](QDialog&, QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Tab); }},
        {"a click on another cell", [this](QDialog& d, QLineEdit&) { clickCell(grid(d), 1, 2); }},
        {"Enter", [](QDialog&, QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Return); }},
        {"the right arrow", [](QDialog&, QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Right); }},
        {"the click on UPDATE", {}},
    };
    EXPECT_EQ(storedRole(), "P 0 / P");
    int sitting = 0;
    for (const auto& ending : endings) {
        for (const testing_support::TextEntry how : testing_support::kTextEntries) {
            SCOPED_TRACE(std::string(ending.how) + ", " + testing_support::entryName(how));
            const bool anaesthesiologist = sitting++ % 2 == 0;
            messages.clear();
            open("1004", [&](QDialog& d) {
                testing_support::activate(d);
                clickCell(grid(d), 1, 5);
                QLineEdit& typed = editor(d);
                EXPECT_TRUE(typed.isVisible() && typed.hasFocus());
                typed.selectAll();
                testing_support::putText(&typed, anaesthesiologist ? "3" : "1", how);
                if (ending.end) {
                    ending.end(d, typed);
                }
                QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
                EXPECT_FALSE(d.isVisible());
                return QDialog::Accepted;
            });
            EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
            EXPECT_EQ(storedRole(), anaesthesiologist ? "A 3 / A" : "P 1 / P");
            ui::Instances::unload<doctors::frmDoctorType>();
        }
    }
}

INSTANTIATE_BACKENDS(DoctorTypeOrderEndsTest);

TEST_F(DoctorTypeTest, AnOutPatientVisitShowsTheVisitDateTwice) {
    patient("77B", "H2", at(2024, 4, 2), QVariant(), false);
    open("77B", [&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "txtIDNum")->text(), "77B");
        EXPECT_EQ(child<QLineEdit>(d, "txtAdmDate")->text(), "4/2/2024");
        EXPECT_EQ(child<QLineEdit>(d, "txtDcrDate")->text(), "4/2/2024");
        EXPECT_FALSE(grid(d).isEnabled());  // no doctors
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(count("Davrelon.tbMedActualDoctor"), 3);
}

}  // namespace
