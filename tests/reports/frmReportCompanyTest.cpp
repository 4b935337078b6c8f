/*
 * Runs the company report dialog in its two modes, refundable patients (type 1) and underpayment
 * summary (type 2), against a small set of rows that SetUp stores. The tests work the dialog's
 * controls as a clerk would, and companyViewer turns what the report viewer receives into one line
 * in `seen`. Several clicks are made in one opened dialog, so choices carry over from one run to
 * the next and the list is compared after it closes. Clicks that must be refused arm no viewer and
 * are checked by the message they leave.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "ReportDialogFixture.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

// The names and dates are filled in by one call, so a percent sign in a company name is not read
// as a placeholder. "By" holds the preparer and then the checker.
QString companyViewer(printing::frmView& v) {
    return QStringLiteral("WhatReport=%1;ReportType=%2;Company=%3;CompanyID=%4;By=%5/%6;%7-%8")
        .arg(v.WhatReport())
        .arg(v.ReportType())
        .arg(v.Company(), v.CompanyID(), v.PrepareBy(), v.CheckedBy(), v.StartDate(), v.EndDate());
}

class ReportCompanyTest : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        ReportDialogFixture::SetUp();
        // Departments 8 and 00 are the ones whose staff must appear in the list of preparers.
        db_->insert("Password.tbPasswordMain", {{"EmployeeID", "E1"},
                                                {"DepartmentID", "8"},
                                                {"FirstName", "ANA"},
                                                {"LastName", "CRUZ"}});
        db_->insert("Password.tbPasswordMain", {{"EmployeeID", "E2"},
                                                {"DepartmentID", "00"},
                                                {"FirstName", "BEN"},
                                                {"LastName", "DIAZ"}});
        // Department 5 is there to be left out: the list is expected to hold ANA CRUZ and BEN DIAZ
        // only.
        db_->insert("Password.tbPasswordMain",
                    {{"EmployeeID", "E3"}, {"DepartmentID", "5"}, {"FirstName", "NOT"}});
        db_->insert("Patient_Data.tbCompany", {{"AccountNum", "AC1"}, {"CompanyName", "ACME"}});
        // ZEBRA is the company of the stay stored below and ACME has none, so loading the period's
        // companies must give one entry out of two.
        db_->insert("Patient_Data.tbCompany", {{"AccountNum", "ZB22"}, {"CompanyName", "ZEBRA"}});
        // Serves the search by hospital number. The stay below carries no HospNum, so the two rows
        // are not tied together.
        db_->insert(
            "Patient_Data.tbMaster",
            {{"HospNum", "H1"}, {"LastName", "REYES"}, {"FirstName", "ANA"}, {"MiddleName", "B"}});
        // Discharged on 9 January 2024, inside the month that period() sets.
        db_->insert(
            "Patient_Data.tbPatient",
            {{"IDNum", "I1"}, {"Company", "ZB22"}, {"DcrDate", testing_support::at(2024, 1, 9)}});
        db_->insert("Davrelon.tbMedPatient", {{"IDNum", "I1"}});
    }
    void period(QDialog& d) {
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 1, 31));
    }
    // Keeps the order of the list, so comparing the result also checks how the entries are sorted.
    static QStringList items(QDialog& d, const char* list) {
        QStringList texts;
        auto* box = child<QComboBox>(d, list);
        for (int i = 0; i < box->count(); ++i) {
            texts << box->itemText(i);
        }
        return texts;
    }
};

// The refundable patients: per company from the list (name and code from the entry), or of one
// patient found by hospital number; "&Refunded" picks the refunded template.
TEST_F(ReportCompanyTest, TheRefundablePatientsPerCompanyOrPatient) {
    open("frmReportCompany", {{"ReportType", 1}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "ReportCompany");
        EXPECT_EQ(items(d, "cboPrepared"), QStringList({"ANA CRUZ", "BEN DIAZ"}));
        EXPECT_EQ(items(d, "cboCompany").size(), 2);
        // An entry is the name padded to 100 characters, seven blanks and the account number:
        // after ACME come 96 blanks of padding, and AC1 starts at index 107.
        EXPECT_EQ(items(d, "cboCompany").first(),
                  QString("ACME").leftJustified(100) + "       AC1");
        EXPECT_TRUE(child<QCheckBox>(d, "chkAll")->isHidden());
        EXPECT_EQ(child<QLineEdit>(d, "txtNumber")->text(), "1");
        period(d);
        // Only the checker is changed. The preparer stays at the first entry, hence By=ANA
        // CRUZ/BEN DIAZ.
        child<QComboBox>(d, "cboChecked")->setCurrentIndex(1);
        child<QComboBox>(d, "cboCompany")->setCurrentIndex(1);
        expectViewer(companyViewer);
        click(d, "cmdGenerate(0)");
        // Aimed near the left edge, at the tick mark: a check box reacts only on its mark and
        // label, and the middle of a wide one may miss both.
        QTest::mouseClick(child<QCheckBox>(d, "chkPersonal"), Qt::LeftButton, {},
                          QPoint(6, child<QCheckBox>(d, "chkPersonal")->height() / 2));
        EXPECT_FALSE(child<QComboBox>(d, "cboCompany")->isEnabled());
        QTest::keyClicks(child<QLineEdit>(d, "txtHospNum"), "H9");
        click(d, "cmdGenerate(1)");  // no such patient
        // The leading blank does not keep the patient from being found, yet CompanyID carries the
        // number as typed, " H1".
        child<QLineEdit>(d, "txtHospNum")->setText(" H1");
        child<QCheckBox>(d, "chkRefunded")->setChecked(true);
        expectViewer(companyViewer);
        click(d, "cmdGenerate(1)");
    });
    EXPECT_EQ(seen, QStringList({"frmView WhatReport=17;ReportType=1;Company=ZEBRA;CompanyID=ZB22;"
                                 "By=ANA CRUZ/BEN DIAZ;01/01/2024-01/31/2024",
                                 "frmView WhatReport=18;ReportType=2;Company=REYES, ANA B;"
                                 "CompanyID= H1;By=ANA CRUZ/BEN DIAZ;01/01/2024-01/31/2024"}));
    // Of the three clicks on generate only the one with H9 leaves a message.
    ASSERT_EQ(dialogMessages().size(), 1);
    EXPECT_EQ(dialogMessages().last().text, "Patient not found! Pls enter valid hospital number.");
}

// The underpayment summary: opens with "All" ticked and the list closed; the period's companies
// on "Load"; a personal number of blanks is refused.
TEST_F(ReportCompanyTest, TheUnderpaymentSummary) {
    open("frmReportCompany", {{"ReportType", 2}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "PHIC Underpayment");
        EXPECT_TRUE(child<QCheckBox>(d, "chkAll")->isChecked());
        EXPECT_FALSE(child<QComboBox>(d, "cboCompany")->isEnabled());
        EXPECT_TRUE(child<QCheckBox>(d, "chkRefunded")->isHidden());
        EXPECT_EQ(items(d, "cboCompany"), QStringList());
        // The period must be set before loading, since it decides which companies are listed.
        period(d);
        click(d, "cmdLoad");
        EXPECT_EQ(items(d, "cboCompany").size(), 1);
        // With "All" ticked the company's name and code go over empty.
        expectViewer(companyViewer);
        click(d, "cmdGenerate(0)");
        QTest::mouseClick(child<QCheckBox>(d, "chkAll"), Qt::LeftButton, {},
                          QPoint(6, child<QCheckBox>(d, "chkAll")->height() / 2));
        EXPECT_TRUE(child<QComboBox>(d, "cboCompany")->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(d, "chkPersonal")->isHidden());
        // No entry is picked here, yet ZEBRA goes over, being the only one loaded and so the
        // current one.
        expectViewer(companyViewer);
        click(d, "cmdGenerate(0)");
        child<QCheckBox>(d, "chkPersonal")->click();
        // Blanks alone count as no number, so a message comes and no third viewer line.
        child<QLineEdit>(d, "txtHospNum")->setText("   ");
        click(d, "cmdGenerate(0)");
    });
    EXPECT_EQ(seen, QStringList({"frmView WhatReport=22;ReportType=0;Company=;CompanyID=;"
                                 "By=ANA CRUZ/ANA CRUZ;01/01/2024-01/31/2024",
                                 "frmView WhatReport=22;ReportType=0;Company=ZEBRA;"
                                 "CompanyID=ZB22;By=ANA CRUZ/ANA CRUZ;01/01/2024-01/31/2024"}));
    ASSERT_EQ(dialogMessages().size(), 1);
    EXPECT_EQ(dialogMessages().last().text, "Pls type hospital number.");
    EXPECT_EQ(dialogMessages().last().title, "Message");
}

}  // namespace
