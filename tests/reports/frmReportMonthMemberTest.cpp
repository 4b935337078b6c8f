#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ReportDialogFixture.h"
#include "reports/frmReportList.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

class ReportMonthMemberTest : public testing_support::ReportDialogFixture {};

// The claims register summary: the months of the period (the days dropped), the chosen entry's
// code and description; both buttons show the same report; the dialog stays open.
TEST_F(ReportMonthMemberTest, GenerateHandsTheMonthsAndTheMembershipToTheSecondViewer) {
    const QDate start(QDate::currentDate().year() - 1, 3, 15);
    const QDate end(QDate::currentDate().year() - 1, 5, 2);
    const QString months = "EndDate=" + end.toString("MM/yyyy") +
                           ";StartDate=" + start.toString("MM/yyyy") + ";WhatReport=16";
    open("frmReportMonthMember", {}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Monthly Receivable");
        EXPECT_EQ(child<QComboBox>(d, "cmbType")->currentText(), "SSS");
        EXPECT_EQ(child<QLineEdit>(d, "txtNumber")->text(), "1");
        EXPECT_FALSE(child<QLabel>(d, "Animation1")->pixmap().isNull());
        child<QDateEdit>(d, "dpStart")->setDate(start);
        child<QDateEdit>(d, "dpEnd")->setDate(end);
        child<QComboBox>(d, "cmbType")->setCurrentIndex(2);
        // The starting number takes digits only and is not handed over.
        QTest::keyClicks(child<QLineEdit>(d, "txtNumber"), "x7");
        EXPECT_EQ(child<QLineEdit>(d, "txtNumber")->text(), "17");
        click(d, "cmdGenerate(0)");
        click(d, "cmdGenerate(1)");
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(child<QComboBox>(d, "cmbType"), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    const QString report = "frmView2 Agency=OWWA;DavreType=3;Direct=false;" + months;
    EXPECT_EQ(seen, QStringList({report, report}));
    EXPECT_EQ(dialogMessages().size(), 0);
}

// Opened from the report list with no property set; the description panel shows the text for
// report 0 ("0" without a row); the pickers stop at today.
TEST_F(ReportMonthMemberTest, OpensFromTheReportListAtItsHeights) {
    const struct {
        bool show;
        int twips;
    } heightCases[] = {{true, 4755}, {false, 3315}};
    for (const auto& c : heightCases) {
        state::hospital().blnShowReportDescription = c.show;
        dialogs.expect("frmReportMonthMember", [&](QDialog& d) {
            auto* panel = child<QGroupBox>(d, "frmDescription");
            EXPECT_EQ(panel->isVisible(), c.show);
            EXPECT_GE(d.height(), ui::twipsToPixels(c.twips));
            if (c.show) {
                EXPECT_EQ(panel->title(), "0");
            }
            auto* end = child<QDateEdit>(d, "dpEnd");
            end->setDate(QDate::currentDate().addDays(3));
            EXPECT_EQ(end->date(), QDate::currentDate());
            click(d, "cmdClose");
            EXPECT_FALSE(d.isVisible());
            return QDialog::Rejected;
        });
        auto& list = static_cast<reports::frmReportList&>(ui::Windows::instance("frmReportList"));
        list.runCommand("mnuClaimsRegisterSummary");
        EXPECT_EQ(list.statusText(), QString());
        EXPECT_FALSE(dialogs.pending());
    }
    EXPECT_EQ(seen, QStringList());
}

}  // namespace
