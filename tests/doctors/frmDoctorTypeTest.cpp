#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>
#include <tuple>

#include "DoctorsFixture.h"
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
        patient("1001", "H1", at(2024, 3, 1, 8, 30), at(2024, 3, 5, 10));
        doctor("D1", "Reyes", "Ana");
        doctor("D2", "Cruz", "Ben");
        doctor("D3", "Lim", "Carlo");
        for (const char* code : {"D1", "D2", "D3"}) {
            insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1001"},
                                                  {"DoctorID", code},
                                                  {"DocType", "P"},
                                                  {"ActualPF", 1500.5},
                                                  {"DavrelonPF", 1000}});
        }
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
    EXPECT_EQ(stored()["D1"], qMakePair(QString("P"), 0));  // nothing written
}

TEST_F(DoctorTypeTest, ARefusedSupervisorUpdatesNothingAndAnEmptyOrderIsLeftOut) {
    open("1001", [&](QDialog& d) {
        typeOrder(d, 1, "3");
        refuseSupervisor();
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(stored()["D1"], qMakePair(QString("P"), 0));
        // Validated this time: only the ordered doctor changes.
        state::hospital().blnAllowUserVerification = false;
        state::hospital().blnUserValidated = true;
        QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(stored()["D1"], qMakePair(QString("A"), 3));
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
            insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1002"},
                                                  {"DoctorID", code},
                                                  {"DocType", role},
                                                  {"ActualPF", actual},
                                                  {"DavrelonPF", actual / 2}});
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
