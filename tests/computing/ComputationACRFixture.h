#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "../entry/PickerFixture.h"
#include "computation/CaseRateTarget.h"
#include "outside/EntryGrid.h"
#include "state/Globals.h"
#include "ui/Windows.h"

namespace testing_support {

// The in-patient case-rate computation window on a small confinement: room and board 4,000,
// drugs 6,000, laboratory 2,000 (12,000 in all) and a case rate of 10,000 of which 3,000 is
// the doctors' fee.
class ComputationACRTest : public PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::Globals& g = state::globals();
        g.blnUserValidated = true;
        g.strSiteCode = "XWF";
        g.datBenefitsImplementationDate = QDateTime(QDate(2010, 1, 1), QTime());
        g.datServerDate = QDateTime(QDate(2024, 3, 20), QTime());
        g.blnAllowPatientAutomaticCompute = true;
        g.blnAllowDirectAutomaticCompute = true;
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AccountNum", "5001"},
                                          {"AdmDate", QDateTime(QDate(2024, 3, 10), QTime())},
                                          {"DcrDate", QDateTime(QDate(2024, 3, 14), QTime())}});
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                         {"LastName", "Dela Peña"},
                                         {"FirstName", "Ma. O'Hara"},
                                         {"MiddleName", "<Ñ> & Co"}});
        insert("Davrelon.tbMedPatient",
               {{"IDNum", "1001"}, {"HospNum", "H1"}, {"MemberType", "1"}});
        bill("RM", "RA", 4000);
        bill("PAR", "PH", 6000);
        bill("CBC", "LB", 2000);
        insert("Davrelon.tbMedPackage", {{"PackageID", 7},
                                         {"Package", "Dengue Fever"},
                                         {"Amount", 10000},
                                         {"PF", 3000},
                                         {"isACR", 1},
                                         {"Status", 1}});
        insert("Davrelon.tbMedPackage", {{"PackageID", 8},
                                         {"Package", "Typhoid"},
                                         {"Amount", 6000},
                                         {"PF", 2000},
                                         {"HCIPercentage", 50},
                                         {"PFPercentage", 50},
                                         {"isACR", 1},
                                         {"Status", 1}});
    }
    // A billing line; the pharmacy's lines (location "20") are drugs.
    void bill(const char* item, const char* revenue, double amount) {
        insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                           {"ItemID", item},
                                           {"RevenueID", revenue},
                                           {"Amount", amount},
                                           {"LocationID", QString(revenue) == "PH" ? "20" : ""}});
    }

    // Opens the window and runs `steps` in it; answers whether it was saved.
    bool open(std::function<void(QDialog&)> steps) {
        dialogs.expect("frmMedComputationACR", [steps](QDialog& d) {
            steps(d);
            return d.isVisible() ? QDialog::Rejected : d.result();
        });
        return ui::Windows::open("frmMedComputationACR", {{"IdNum", "1001"}}).toBool();
    }
    static outside::EntryGrid& grid(QDialog& d, const char* name) {
        return *d.findChild<outside::EntryGrid*>(name);
    }
    static QString cell(QDialog& d, int row, int col, const char* name = "geCompute") {
        return grid(d, name).TextMatrix(row, col);
    }
    static QPushButton& buttonOf(QDialog& d, const char* name) {
        return *d.findChild<QPushButton*>(name);
    }
    static void click(QDialog& d, const char* name) {
        QTest::mouseClick(&buttonOf(d, name), Qt::LeftButton);
    }
    // The case-rate picker's hand-over: multiplier, caption, package (ID less one).
    static void pick(int index, int packageId, const char* caption) {
        computation::CaseRateTarget* target = computation::CaseRateTargets::find("INPATIENT");
        ASSERT_NE(target, nullptr);
        target->setProcMultiplier(index, 1);
        target->setCaseRateCaption(index, caption);
        target->ComputePackage(index, QString::number(packageId - 1));
    }
    int count(const char* table) {
        return db().scalar(QString("SELECT COUNT(*) FROM ") + table).toInt();
    }
};

}  // namespace testing_support
