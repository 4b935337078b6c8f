/*
 * Checks the payment status reports by patient type, first the function that chooses the stored
 * procedure and then the dialogs frmReportWPatienttype and frmReportNew. paymentStatusStatement is
 * tested without a dialog, as a table over type, updated and all. The dialog tests read procedure
 * calls and viewer texts from seen in the order they happen. For type "8" a question follows the
 * viewer, and Yes opens frmMedPaymentByPatient, which the fixture replaces with a recorder that
 * writes to the same list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>

#include "ReportDialogFixture.h"
#include "reports/frmReportWPatienttype.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

QString patientStatusViewer(printing::frmView& v) {
    // The fields carry different things by kind. Kind 54 puts names in Title and DavreType and
    // leaves Agency empty; kind 53 puts codes in Title and DavreType and the name in Agency.
    return QStringLiteral("WhatReport=%1;ReportType=%2;%3-%4;Title=%5;DavreType=%6;Agency=%7")
        .arg(v.WhatReport())
        .arg(v.ReportType())
        .arg(v.StartDate(), v.EndDate(), v.Title(), v.DavreType(), v.Agency());
}

QString paymentStatusText(const reports::Statement& s) {
    QStringList values;
    for (const QVariant& v : s.args) {
        values << v.toString();
    }
    // The space is added even when there is nothing to join, so a statement without procedure and
    // values gives " ", the result expected for type 14.
    return s.procedure + QLatin1Char(' ') + values.join(QLatin1Char('|'));
}

// The statement of each type and form, with its procedure and the order of its values.
TEST(PaymentStatusStatement, EachTypeAndForm) {
    // For type 2 updated wins over all: the name ends in Updated, without All. For type 13 updated
    // leaves the name as it is. Types 5, 8 and 13 take a fifth value after the user when all is
    // off; with all on, types 7 and 8 stop at four.
    const struct {
        int type;
        bool updated, all;
        const char* expected;
    } statementCases[] = {
        {1, false, false, "DavreRep_GetUnPaid S|E|3|E100"},
        {1, false, true, "DavreRep_GetUnPaidAll S|E|3|E100"},
        {3, false, true, "DavreRep_GetFullyPaidAll S|E|3|E100"},
        {2, true, true, "DavreRep_GetUnderPaidUpdated S|E|3|E100"},
        {4, true, false, "DavreRep_GetOverPaidUpdated S|E|3|E100"},
        {5, false, false, "DavreRep_GetPaymentUnderPaid S|E|3|E100|3"},
        {7, false, true, "DavreRep_GetPaymentFullyPaidAll S|E|3|E100"},
        {8, false, false, "DavreRep_GetPaymentUnderPaidByIndividual S|E|3|E100|3"},
        {8, false, true, "DavreRep_GetPaymentUnderPaidAllByIndividual S|E|3|E100"},
        {13, true, false, "DavreRep_GetPaymentFullyPaidByCompany S|E|3|E100|3"},
        {14, false, false, " "},
    };
    for (const auto& c : statementCases) {
        // Third membership entry, OUTPATIENT (code "3").
        EXPECT_EQ(paymentStatusText(reports::paymentStatusStatement(c.type, c.updated, c.all, "S",
                                                                    "E", "3", "3", "E100")),
                  c.expected)
            << c.type;
    }
}

class ReportWPatienttypeTest : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        ReportDialogFixture::SetUp();
        for (const char* procedure :
             {"DavreRep_GetPaymentUnderPaidByIndividual",
              "DavreRep_GetPaymentUnderPaidAllByIndividual", "DavreRep_GetUnPaid"}) {
            logProcedure(QString::fromLatin1(procedure));
        }
        // From here on, opening frmMedPaymentByPatient runs the lambda instead of the real window,
        // and its arguments join the procedures and viewer texts in seen, so their order can be
        // compared too.
        payments_ = std::make_unique<ui::Windows::StandIn>(ui::Windows::standIn(
            "frmMedPaymentByPatient", ui::WindowEntry{[this](const ui::WindowArgs& args) {
                                                          seen << "payments " + argsText(args);
                                                          return QVariant();
                                                      },
                                                      {}}));
    }
    void TearDown() override {
        // The lambda captures this fixture and writes to seen, so the replacement is removed
        // before the base class tears down.
        payments_.reset();
        ReportDialogFixture::TearDown();
    }
    // Held by pointer so that SetUp can create it and TearDown can end it at a chosen moment; the
    // replacement lasts as long as this object.
    std::unique_ptr<ui::Windows::StandIn> payments_;
};

// Type "8", third entry, OUTPATIENT: the user's rows by individual account, kind 54 with the
// description and the patient type's name; then the question; No keeps the dialog open, Yes
// lists the single payments and closes it. Ticked "View All": the all-types procedure.
TEST_F(ReportWPatienttypeTest, ThePaymentsByIndividualAccountOfferTheSinglePayments) {
    const QString viewer =
        "frmView WhatReport=54;ReportType=8;01/01/2024-01/31/2024;Title=OUTPATIENT;"
        "DavreType=%1;Agency=";
    open("frmReportWPatienttype", {{"ReportType", "8"}, {"isUpdated", false}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Payment Status by Patient Type");
        EXPECT_EQ(child<QComboBox>(d, "cmbPatientType")->currentText(), "BOTH");
        // Index 2 means OWWA in this list and OUTPATIENT in the next. Both have code 3, which is
        // why the procedure's values contain 3 twice.
        child<QComboBox>(d, "cmbType")->setCurrentIndex(2);
        child<QComboBox>(d, "cmbPatientType")->setCurrentIndex(2);
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 1, 31));
        // The answer to the question that follows the viewer.
        const auto viewerThenAnswer = [this](int answer) {
            // The answer is captured by value because this callback runs during the later click,
            // when viewerThenAnswer has already returned. It is queued while the viewer is up,
            // ahead of the question that uses it.
            expectViewer([this, answer](printing::frmView& v) {
                messages.answer(answer);
                return patientStatusViewer(v);
            });
        };
        viewerThenAnswer(ui::vbNo);
        click(d, "cmdGenerate");
        EXPECT_TRUE(d.isVisible());
        child<QCheckBox>(d, "chkViewAll")->setChecked(true);
        EXPECT_FALSE(child<QGroupBox>(d, "Frame1")->isEnabled());
        viewerThenAnswer(ui::vbYes);
        click(d, "cmdGenerate");
        EXPECT_FALSE(d.isVisible());
    });
    // The payments window gets positions counted from 0, so the entries with code 3 go over as
    // MedType=2 and PatientType=2. The dialog's type 8 arrives there as ReportType=4. The run
    // answered with No leaves no payments entry.
    EXPECT_EQ(seen, QStringList(
                        {"DavreRep_GetPaymentUnderPaidByIndividual "
                         "01/01/2024|01/31/2024|3|E100|3",
                         viewer.arg("OWWA"),
                         "DavreRep_GetPaymentUnderPaidAllByIndividual 01/01/2024|01/31/2024|3|E100",
                         viewer.arg("ALL"),
                         "payments EndDate=2024-01-31;FromReport=true;MedType=2;PatientType=2;"
                         "ReportType=4;StartDate=2024-01-01;ViewAll=true"}));
    // One question for each run; the size is asserted first so that last() has an entry to read.
    ASSERT_EQ(dialogMessages().size(), 2);
    EXPECT_EQ(dialogMessages().last().text,
              "Do you want to print Individual Davrelon Payment on this category?");
    EXPECT_EQ(dialogMessages().last().style, ui::vbYesNo);
}

// Types "1" to "4" ask nothing and keep the rows; the captions by type; heights.
TEST_F(ReportWPatienttypeTest, TheClaimStatusTypesAskNothing) {
    open("frmReportWPatienttype", {{"ReportType", "1"}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "UnPaid Report");
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 1, 31));
        expectViewer(patientStatusViewer);
        click(d, "cmdGenerate");
        EXPECT_TRUE(d.isVisible());
    });
    // Both lists are left at their first entries, SSS and BOTH, with code 1. isUpdated is not
    // passed, and the plain DavreRep_GetUnPaid is the result.
    EXPECT_EQ(seen, QStringList({"DavreRep_GetUnPaid 01/01/2024|01/31/2024|1|E100",
                                 "frmView WhatReport=54;ReportType=1;01/01/2024-01/31/2024;"
                                 "Title=BOTH;DavreType=SSS;Agency="}));
    EXPECT_EQ(dialogMessages().size(), 0);
    // At 15 twips to the pixel, 6945 and 4695 are 463 and 313 pixels, and 6855 and 4665 are 457
    // and 311. An empty type still gives frmReportNew a caption.
    const struct {
        const char* dialog;
        const char* type;
        const char* caption;
        int tall, shorter;
    } captionCases[] = {
        {"frmReportWPatienttype", "4", "OverPaid Report", 6945, 4695},
        {"frmReportWPatienttype", "5", "UnderPaid Report", 6945, 4695},
        {"frmReportWPatienttype", "10", "Payment Status by Patient Type", 6945, 4695},
        {"frmReportNew", "", "Report", 6855, 4665},
        {"frmReportNew", "6", "Aging Report", 6855, 4665}};
    for (const auto& c : captionCases) {
        for (bool show : {true, false}) {
            state::hospital().blnShowReportDescription = show;
            open(c.dialog, {{"ReportType", c.type}}, [&](QDialog& d) {
                EXPECT_EQ(d.windowTitle(), c.caption) << c.dialog << c.type;
                EXPECT_GE(d.height(), ui::twipsToPixels(show ? c.tall : c.shorter));
            });
        }
    }
}

// The unpaid claims with a possible benefit: no preparation; "ALL" and the chosen entry's code
// with "View All Member Type"; the patient-type code of the option table.
TEST_F(ReportWPatienttypeTest, TheUnpaidClaimsWithAPossibleBenefit) {
    // Opened without a ReportType, the dialog hands over 0.
    open("frmReportNew", {}, [&](QDialog& d) {
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 1, 31));
        child<QComboBox>(d, "cmbType")->setCurrentIndex(1);
        child<QComboBox>(d, "cmbPatientType")->setCurrentIndex(3);
        expectViewer(patientStatusViewer);
        click(d, "cmdGenerate");
        child<QCheckBox>(d, "chkViewAll")->setChecked(true);
        expectViewer(patientStatusViewer);
        click(d, "cmdGenerate");
    });
    // The patient type stays at index 3 in both runs, yet Title is 3 in the first and 4 once "View
    // All" is ticked. The member type at index 1 goes over as code 2 and GSIS, then as ALL in both
    // fields.
    EXPECT_EQ(seen, QStringList({"frmView WhatReport=53;ReportType=0;01/01/2024-01/31/2024;"
                                 "Title=3;DavreType=2;Agency=GSIS",
                                 "frmView WhatReport=53;ReportType=0;01/01/2024-01/31/2024;"
                                 "Title=4;DavreType=ALL;Agency=ALL"}));
}

}  // namespace
