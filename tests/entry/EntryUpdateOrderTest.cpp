// "Update Order" of each era's claim entry window, on both engines, on the stored claim of
// StoredClaimFixture.h given a surgeon and an anesthesiologist beside its physician, each with
// his services, his date and his fees in both doctor tables. The order window closed without an
// update (its close box, or after refusing an order) changes nothing: the grid keeps what it
// showed and what the clerk typed, and a save stores the doctors as they were. An update changes
// the roles only: each doctor's row goes to his new role whole (the stored services and date, his
// fees, what the clerk typed in it), and the save stores that.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "../doctors/DoctorsFixture.h"
#include "StoredClaimFixture.h"
#include "StoredRows.h"
#include "claims/DoctorRules.h"
#include "claims/Era.h"
#include "data/Db.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/controls/EntryGrid.h"
#include "ui/FlexGrid.h"

namespace {

using testing_support::child;

// The stored claims of the windows with "Update Order" (the direct filer's has none).
std::vector<testing_support::StoredClaimCase> orderedClaimCases() {
    std::vector<testing_support::StoredClaimCase> cases;
    for (const testing_support::StoredClaimCase& c : testing_support::kStoredClaimCases) {
        if (QLatin1String(c.window) != QLatin1String("frmDirect"))
            cases.push_back(c);
    }
    return cases;
}

class EntryUpdateOrder : public testing_support::StoredClaimEntryTest {
  protected:
    void SetUp() override {
        StoredClaimEntryTest::SetUp();
        if (IsSkipped())
            return;
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D2"}, {"LastName", "CRUZ"}, {"FirstName", "BEN"}});
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D3"}, {"LastName", "LIM"}, {"FirstName", "CHO"}});
        db().execute(
            "UPDATE Davrelon.tbMedDoctors SET ServicePerformed = 'ATTENDING PHYSICIAN' WHERE "
            "IDNum = ?",
            {id()});
        const QDate operated = kase().admitted.date().addDays(visit() ? 0 : 1);
        struct Doctor {
            const char* role;
            const char* code;
            const char* name;
            const char* services;
            double actual, insurer;
            int order;
        };
        for (const Doctor& d :
             {Doctor{"S", "D2", "CRUZ, BEN", "NORMAL SPONTANEOUS DELIVERY", 12000, 6000, 2},
              Doctor{"A", "D3", "LIM, CHO", "ANESTHESIA", 4000, 2000, 3}}) {
            insert("Davrelon.tbMedDoctors", {{"IDNum", id()},
                                             {"DocType", d.role},
                                             {"DocCode", d.code},
                                             {"DoctorName", d.name},
                                             {"ServicePerformed", d.services},
                                             {"TinNumber", ""},
                                             {"PHICNumber", ""},
                                             {"DatePerformed", operated},
                                             {"ActualPF", d.actual},
                                             {"DavrelonPF", d.insurer},
                                             {"PatientPF", d.actual - d.insurer}});
        }
        for (const Doctor& d :
             {Doctor{"P", "D1", "", "", 3000, 1800, 1}, Doctor{"S", "D2", "", "", 12000, 6000, 2},
              Doctor{"A", "D3", "", "", 4000, 2000, 3}}) {
            insert("Davrelon.tbMedActualDoctor", {{"IDNum", id()},
                                                  {"DoctorID", d.code},
                                                  {"DocType", d.role},
                                                  {"ActualPF", d.actual},
                                                  {"DavrelonPF", d.insurer},
                                                  {"FirstCase", d.insurer},
                                                  {"SecondCase", 0},
                                                  {"OrderNum", d.order}});
        }
    }

    // Every column of the claim's doctor rows and of its computation's.
    QList<QStringList> storedDoctors() {
        QList<QStringList> rows;
        for (const char* sql : {"SELECT * FROM Davrelon.tbMedDoctors WHERE IDNum = ?",
                                "SELECT * FROM Davrelon.tbMedActualDoctor WHERE IDNum = ?"})
            rows += testing_support::storedRows(db(), sql, {id()});
        return rows;
    }
    // The claim form's doctors: "role doctor services date actual insurer patient".
    QStringList claimFormDoctors() {
        QStringList out;
        const data::RecordSet rs = db().open(
            "SELECT DocType, DocCode, ServicePerformed, DatePerformed, ActualPF, DavrelonPF, "
            "PatientPF FROM Davrelon.tbMedDoctors WHERE IDNum = ? ORDER BY DocType",
            {id()});
        for (const QVariantList& r : rs.rows())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                            r.value(3).toDate().toString("MM/dd/yyyy"))
                       .arg(r.value(4).toDouble())
                       .arg(r.value(5).toDouble())
                       .arg(r.value(6).toDouble());
        return out;
    }

    static int roleRow(entry::ClaimEntryWindow& w, const char* role) {
        return claims::rowOfRoleCode(QLatin1String(role), claims::rulesOf(w.era()).doctorGrid);
    }
    // What a slot of the grid shows past its label, cell by cell ("D1 | REYES, ANA | ...").
    static std::string slot(entry::ClaimEntryWindow& w, const char* role) {
        QStringList cells;
        for (int c = 1; c <= 7; ++c)
            cells << w.doctorsTab.geDoctors->TextMatrix(roleRow(w, role), c);
        return cells.join(QStringLiteral(" | ")).toStdString();
    }
    // The first two slots of each role, a line each.
    static std::string slotTexts(entry::ClaimEntryWindow& w) {
        std::string all;
        for (const char* role : {"P", "S", "A", "P2", "S2", "A2"})
            all += std::string(role) + ": " + slot(w, role) + "\n";
        return all;
    }
    // Text typed into a cell of the doctors grid, Enter ending it.
    static void typeIntoSlot(entry::ClaimEntryWindow& w, const char* role, int col,
                             const QString& text) {
        startAtDoctor(w, roleRow(w, role), col);
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The order typed for a doctor in the order window.
    static void typeOrder(QDialog& d, const char* code, const char* order) {
        auto& grid = *child<ui::FlexGrid>(d, "grdOrder");
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, 1).trimmed() == QLatin1String(code)) {
                testing_support::clickCell(grid, r, 5);
                testing_support::typeInto(*child<QLineEdit>(d, "txtEntry"), order);
                return;
            }
        }
        ADD_FAILURE() << "no doctor " << code << " in the order window";
    }
};

// Closed by its close box, or closed after refusing an order beyond 12: the grid shows what it
// showed (the anesthesiologist's services the clerk typed too), and the save stores the doctors
// as they were but for what the clerk typed.
TEST_P(EntryUpdateOrder, ClosedWithoutAnUpdateChangesNothing) {
    const QList<QStringList> before = storedDoctors();
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        EXPECT_EQ(slot(w, "S").substr(0, 5), "D2 | ");
        typeIntoSlot(w, "A", 6, "SPINAL");
        const std::string shown = slotTexts(w);
        dialogs.expect("frmDoctorType", [](QDialog& d) {
            d.reject();
            return d.result();
        });
        QTest::mouseClick(w.doctorsTab.cmdOrder, Qt::LeftButton);
        EXPECT_EQ(slotTexts(w), shown);
        dialogs.expect("frmDoctorType", [&](QDialog& d) {
            testing_support::activate(d);
            typeOrder(d, "D1", "13");
            QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            d.reject();
            return d.result();
        });
        QTest::mouseClick(w.doctorsTab.cmdOrder, Qt::LeftButton);
        EXPECT_EQ(messages.texts(),
                  QStringList{"The order of Doctor D1 REYES, ANA must be a number from 1 to 12."});
        EXPECT_EQ(slotTexts(w), shown);
        messages.clear();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    QList<QStringList> typed = before;
    for (QStringList& row : typed) {
        for (QString& cell : row) {
            if (cell.compare(QLatin1String("ServicePerformed=ANESTHESIA"), Qt::CaseInsensitive) ==
                0)
                cell = cell.section(QLatin1Char('='), 0, 0) + QStringLiteral("=SPINAL");
        }
    }
    EXPECT_EQ(testing_support::storedRowChanges(typed, storedDoctors()).toStdString(), "");
}

// The physician and the surgeon trade roles: each one's row goes whole to his new role (the
// services, the date and the fees stored, and what the clerk typed before the update), the
// anesthesiologist stays; the save stores that, each doctor's row as it was but for its role.
TEST_P(EntryUpdateOrder, AnUpdateChangesTheRolesOnly) {
    const QString operated = kase().admitted.date().addDays(visit() ? 0 : 1).toString("MM/dd/yyyy");
    const QString admitted = kase().admitted.date().toString("MM/dd/yyyy");
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        typeIntoSlot(w, "S", 6, "CESAREAN");
        const std::string physician = slot(w, "P");
        const std::string surgeon = slot(w, "S");
        const std::string anesthesiologist = slot(w, "A");
        EXPECT_EQ(surgeon.substr(0, 5), "D2 | ");
        dialogs.expect("frmDoctorType", [](QDialog& d) {
            testing_support::activate(d);
            typeOrder(d, "D1", "2");
            typeOrder(d, "D2", "1");
            typeOrder(d, "D3", "3");
            QTest::mouseClick(child<QPushButton>(d, "cmdUpdate"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        QTest::mouseClick(w.doctorsTab.cmdOrder, Qt::LeftButton);
        EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(slot(w, "P"), surgeon);
        EXPECT_EQ(slot(w, "S"), physician);
        EXPECT_EQ(slot(w, "A"), anesthesiologist);
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_EQ(claimFormDoctors().join('\n').toStdString(),
              QStringList({"A D3 ANESTHESIA " + operated + " 4000 2000 2000",
                           "P D2 CESAREAN " + operated + " 12000 6000 6000",
                           "S D1 ATTENDING PHYSICIAN " + admitted + " 3000 1800 1200"})
                  .join('\n')
                  .toStdString());
}

DAVRELON_STORED_CLAIMS_OF(Windows, EntryUpdateOrder, orderedClaimCases());

}  // namespace
