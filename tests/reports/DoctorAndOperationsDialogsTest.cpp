/*
 * Works the doctor report and operations report dialogs through their widgets and checks what they
 * hand to the viewer. Answers for windows that will open, the doctor list or the viewer, are
 * queued first; the key press or click that opens the window comes after. Each viewer adds a line
 * to seen, compared in order at the end of a test. For the doctor report the viewer itself holds
 * the values, while for operations the date and section are read back from the dialog.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

#include "ReportDialogFixture.h"
#include "reports/frmReportOR.h"

using testing_support::child;

namespace {

// The last arg call fills %2 to %5 in one pass, so a percent sign inside a value is not taken for
// a marker.
QString doctorOrViewer(printing::frmView& v) {
    return QStringLiteral("WhatReport=%1;CompanyID=%2;DoctorID=%3;Start=%4;End=%5")
        .arg(v.WhatReport())
        .arg(v.CompanyID(), v.DoctorID(), v.StartDate(), v.EndDate());
}

class DoctorAndOperationsDialogsTest : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        // The base SetUp has to run first, since the rows go into its db_. D1 has a middle name
        // and D22 has none, which gives both forms of the name shown: REYES, ANA BAUTISTA and
        // SANTOS, JOSE.
        ReportDialogFixture::SetUp();
        db_->insert("Build_File.tbcoDoctor", {{"DoctorID", "D1"},
                                              {"FirstName", "ANA"},
                                              {"MiddleName", "BAUTISTA"},
                                              {"LastName", "REYES"}});
        db_->insert("Build_File.tbcoDoctor",
                    {{"DoctorID", "D22"}, {"FirstName", "JOSE"}, {"LastName", "SANTOS"}});
    }
    // The doctor list's answer: the code chosen.
    void pickDoctor(const QString& code) {
        // Only queues the answer, so it must be called before the list opens; code is captured by
        // value because the lambda runs after this method has returned. A code not in the list
        // leaves the current row as it was.
        dialogs.expect("frmDoctorPicker", [code](QDialog& d) {
            auto* list = child<QTableWidget>(d, "lstItems");
            for (int r = 0; r < list->rowCount(); ++r) {
                if (list->item(r, 0)->text() == code) {
                    list->setCurrentCell(r, 0);
                }
            }
            QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
            return d.result();
        });
    }
};

// A known code fills the name at once; an unknown one opens the doctor list; closing the list
// without a choice leaves both boxes as they were; the report goes over with the code in the box.
TEST_F(DoctorAndOperationsDialogsTest, TheDoctorIsFoundByCodeOrPicked) {
    open("frmReportRangeWithDoc", {{"ReportType", 1}, {"DescriptionType", 100}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Doctors Report");
        auto* code = child<QLineEdit>(d, "txtDoctorID");
        auto* name = child<QLineEdit>(d, "txtDoctor");
        click(d, "cmdGenerate(1)");  // no code: nothing happens
        // The spaces typed after the code are dropped by the lookup.
        QTest::keyClicks(code, "D1  ");
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(code->text(), "D1");
        EXPECT_EQ(name->text(), "REYES, ANA BAUTISTA");
        code->setText("X9");
        pickDoctor("D22");
        click(d, "cmdDoctor");
        EXPECT_EQ(code->text(), "D22");
        EXPECT_EQ(name->text(), "SANTOS, JOSE");
        // A code no doctor has: the list closed without a choice (its Cancel, Esc, the title
        // bar's X) leaves both boxes as they were.
        code->clear();
        QTest::keyClicks(code, "X9");
        const std::function<void(QDialog&)> leavings[] = {
            [](QDialog& p) {
                QTest::mouseClick(child<QPushButton>(p, "cmdCancel"), Qt::LeftButton);
            },
            [](QDialog& p) { QTest::keyClick(&p, Qt::Key_Escape); },
            [](QDialog& p) { p.close(); },
        };
        for (const auto& leave : leavings) {
            // leave may be captured by reference, as the list opens and closes within the key
            // press of the same turn.
            dialogs.expect("frmDoctorPicker", [&leave](QDialog& p) {
                leave(p);
                return p.result();
            });
            QTest::keyClick(code, Qt::Key_Return);
            // Shows that the list did open; otherwise unchanged boxes would prove nothing.
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(code->text(), "X9");
            EXPECT_EQ(name->text(), "SANTOS, JOSE");
        }
        // The report must take the code now in the box, not D22, the last one picked.
        code->setText("D1");
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 1, 31));
        expectViewer(doctorOrViewer);
        click(d, "cmdGenerate(1)");
    });
    open("frmReportRangeWithDoc", {{"ReportType", 2}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Davrelon ");
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 1, 31));
        expectViewer(doctorOrViewer);
        click(d, "cmdGenerate(1)");  // an empty code goes over, no earlier report's doctor
    });
    // The doctor's code travels as CompanyID and DoctorID stays empty. The first click, without a
    // code, left no line here.
    EXPECT_EQ(seen, QStringList({"frmView WhatReport=31;CompanyID=D1;DoctorID=;Start=01/01/2024;"
                                 "End=01/31/2024",
                                 "frmView WhatReport=88;CompanyID=;DoctorID=;Start=01/01/2024;"
                                 "End=01/31/2024"}));
    EXPECT_FALSE(dialogs.pending());
}

// The operations report: the sections of the operating room, the ID before " - " whatever its
// length, any date; the viewer finds date and section on the dialog.
TEST_F(DoctorAndOperationsDialogsTest, TheOperationsReportTakesTheSectionAndDate) {
    // IDs of one, two and three digits check that the cut falls at " - " and not at a fixed width;
    // section 9 belongs to LB and must not be listed.
    for (const auto& [id, name, revenue] :
         {std::tuple{"4", "MINOR OR", "OR"}, std::tuple{"12", "MAJOR OR", "OR"},
          std::tuple{"123", "DELIVERY", "OR"}, std::tuple{"9", "LABORATORY", "LB"}}) {
        db_->insert("Build_File.tbCoSection",
                    {{"SectionID", id}, {"SectionName", name}, {"RevenueID", revenue}});
    }
    const QDate future = QDate::currentDate().addDays(10);
    QStringList sections;
    open("frmReportOR", {{"ReportType", 1}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Operations");
        auto* list = child<QComboBox>(d, "cmbOption");
        for (int i = 0; i < list->count(); ++i) {
            sections << list->itemText(i);
        }
        EXPECT_EQ(list->currentIndex(), 0);
        child<QDateEdit>(d, "dtDate")->setDate(future);
        for (int i = 0; i < list->count(); ++i) {
            list->setCurrentIndex(i);
            dialogs.expect("frmView", [this](QDialog& v) {
                auto& dialog = ui::Instances::get<reports::frmReportOR>();
                seen << QStringLiteral("%1 %2 %3")
                            .arg(static_cast<printing::frmView&>(v).WhatReport())
                            .arg(dialog.ReportDate(), dialog.SectionID());
                return QDialog::Rejected;
            });
            click(d, "cmdGenerate(1)");
        }
    });
    // Sorted by ID as text, so 12 and 123 come before 4.
    EXPECT_EQ(sections, QStringList({"12 - MAJOR OR", "123 - DELIVERY", "4 - MINOR OR"}));
    const QString day = future.toString("MM/dd/yyyy");
    EXPECT_EQ(seen, QStringList({"65 " + day + " 12", "65 " + day + " 123", "65 " + day + " 4"}));
}

}  // namespace
