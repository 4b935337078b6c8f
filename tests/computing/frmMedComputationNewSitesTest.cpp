// The in-patient computation window before case rates where hospitals differ: the emergency-room
// visit computed as a confinement, the credit-memo row under the patient frame, the doctors' fees
// after the role menu where fees are ruled by days, and the window's height by its notices.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "../common/SaveChecks.h"
#include "../entry/PickerFixture.h"
#include "ComputationFixtures.h"
#include "Screenshot.h"
#include "WindowSteps.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "data/StatementHook.h"
#include "outside/controls/EntryGrid.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace {

using namespace window_steps;

// A confinement of June 2010 (admission 2001) and an emergency-room visit of the same patient
// (0009B, ER number ER-1) on the same day: drugs 6,000 and laboratory 2,000. The schedule of
// Ordinary cases of 2009 gives 300 a day, drugs 2,700 and others 1,600; the one of 2020 drugs
// 3,500 and others 2,500. On both engines.
class ComputationNewSitesTest : public testing_support::EnginePickerTest {
  protected:
    void fill() override {
        computationSettings("ZOPH");
        insertConfinement(db(), "2001", QDateTime(QDate(2010, 6, 1), QTime()),
                          QDateTime(QDate(2010, 6, 5), QTime()));
        insertOutPatientVisit(db(), "0009B", "5002", "ER-1");
        insertBeforeCaseRatePackages(db());
        rate(QDate(2009, 4, 5), 2700, 1600);
        rate(QDate(2020, 1, 1), 3500, 2500);
        insertBill(db(), "2001", "PAR", "PH", 6000);
        insertBill(db(), "2001", "CBC", "LB", 2000);
        insertVisitBill(db(), "0009B", "PAR", "PH", 6000);
        insertVisitBill(db(), "0009B", "CBC", "LB", 2000);
    }
    void rate(const QDate& applied, double drugs, double others) {
        insertScheduleRate(db(), "O", applied, 300, drugs, others);
    }
    bool open(const char* id, std::function<void(QDialog&)> steps) {
        return openComputation(dialogs, "frmMedComputationNew", id, std::move(steps));
    }
    QVariant value(const QString& sql) { return db().scalar(sql); }
    static QString label(QDialog& d, const char* name) {
        return d.findChild<QLabel*>(name)->text();
    }
    static QRect placeOf(QDialog& d, const char* name) {
        auto* w = d.findChild<QWidget*>(name);
        return QRect(w->mapTo(&d, QPoint(0, 0)), w->size());
    }
};

// At a hospital that computes emergency-room visits as confinements, the visit opens under its
// own title with its own record, its charges computed as patient kind 2 and rated on the schedule
// in force today; the save writes it under the visit as patient kind 2. The hospital's
// confinements open as any other.
TEST_P(ComputationNewSitesTest, EmergencyRoomVisitComputedAndSavedAsPatientKindTwo) {
    const bool saved = open("0009B", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Automatic Computation (ER-Patient)");
        EXPECT_EQ(label(d, "lblPatInfo(0)"), " Dela Peña, Ma. O'Hara <Ñ> & Co");
        EXPECT_EQ(label(d, "lblPatInfo(3)"), " 0009B");
        EXPECT_EQ(label(d, "lblPatInfo(4)"), "");  // the visit has no account label
        EXPECT_EQ(d.findChild<QLineEdit*>("txtDays")->text(), "0");
        EXPECT_EQ(chargesColumn(d, 1),
                  (QStringList{"0.00", "6000.00", "2000.00", "0.00", "8000.00"}));
        // Today's schedule (2020), not the visit's (2009).
        EXPECT_EQ(cell(d, 2, 2), "3500.00");
        EXPECT_EQ(cell(d, 3, 2), "2000.00");
        EXPECT_EQ(cell(d, 1, 2), "0.00");
        testing_support::screenshot(d, "frmMedComputationNew-ER");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedActual").toInt(), 1);
    EXPECT_EQ(value("SELECT IDNum FROM Davrelon.tbMedActual").toString(), "0009B");
    EXPECT_EQ(value("SELECT HospNum FROM Davrelon.tbMedActual").toString(), "H1");
    EXPECT_EQ(value("SELECT PatientKind FROM Davrelon.tbMedActual").toInt(), 2);
    EXPECT_DOUBLE_EQ(value("SELECT MedDrug FROM Davrelon.tbMedActual").toDouble(), 3500);

    // A confinement of the same hospital: its own title, record and the schedule of its date.
    open("2001", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Automatic Computation");
        EXPECT_EQ(label(d, "lblPatInfo(3)"), " 2001");
        EXPECT_EQ(label(d, "lblPatInfo(4)"), " 5001");
        EXPECT_EQ(cell(d, 2, 2), "2700.00");
        click(d, "cmdSave");
    });
    EXPECT_EQ(value("SELECT PatientKind FROM Davrelon.tbMedActual WHERE IDNum = '2001'").toInt(),
              1);
}

// A save of the emergency-room visit failing at any statement leaves every table as it was and
// says why; the window stays open.
TEST_P(ComputationNewSitesTest, EmergencyRoomSaveFailingAtEachStatementLeavesTablesUnchanged) {
    const QStringList tables = {"Davrelon.tbMedActual",       "Davrelon.tbMedCM",
                                "Davrelon.tbMedActualDoctor", "Davrelon.tbMedPatient",
                                "Davrelon.tbMedComputedLog",  "Patient_Data.tbOutPatient"};
    int statements = 0;
    open("0009B", [&](QDialog& d) { statements = countSaveStatements(d, db()); });
    ASSERT_GT(statements, 6);
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    open("0009B", [&](QDialog& d) {
        for (int failAt = 1; failAt <= statements; ++failAt) {
            SCOPED_TRACE(failAt);
            saveFailingAt(d, failAt);
            expectFailedSaveShown(d, messages);
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(db().transactionDepth(), 0);
            ASSERT_EQ(testing_support::tableSnapshot(db(), tables), before);
        }
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// Where the window shows the credit memo, the three top buttons stand in its row under the
// patient frame; elsewhere above the frame, the credit memo, processing and operation hidden. The
// in-patient and the out-patient windows alike.
TEST_P(ComputationNewSitesTest, TopButtonsBySite) {
    struct Window {
        const char* name;
        const char* idNum;
        std::vector<const char*> shownWithTheMemo;
    };
    const Window windows[] = {
        {"frmMedComputationNew", "2001", {"chkCM", "fraCM", "Frame5", "fraOperation"}},
        {"frmMedComputationOPNew", "0009B", {"chkCM", "fraCM", "Frame6"}},
    };
    struct Case {
        const char* site;
        bool creditMemo;
    };
    for (const Window& w : windows) {
        for (const Case c : {Case{"ZOPH", true}, Case{"KVW", false}}) {
            SCOPED_TRACE(std::string(w.name) + " at " + c.site);
            computationSettings(c.site);
            openComputation(dialogs, w.name, w.idNum, [&](QDialog& d) {
                const QRect frame = placeOf(d, "Frame1");
                for (const char* name : {"cmdMedItems", "cmdDx", "cmdOP"}) {
                    const QRect button = placeOf(d, name);
                    if (c.creditMemo) {
                        EXPECT_GE(button.top(), frame.bottom()) << name;
                        EXPECT_LT(button.top(), placeOf(d, "fraCompute(0)").top()) << name;
                        EXPECT_EQ(button.top() + button.height() / 2,
                                  placeOf(d, "fraCM").center().y())
                            << name;
                    } else {
                        EXPECT_LE(button.bottom(), frame.top()) << name;
                    }
                }
                for (const char* name : w.shownWithTheMemo) {
                    EXPECT_EQ(d.findChild<QWidget*>(name)->isVisible(), c.creditMemo) << name;
                }
                if (c.creditMemo) {
                    testing_support::screenshot(
                        d, (QString(w.name) + "-creditMemoRow").toLatin1().constData());
                }
                messages.answer(ui::vbYes);
                click(d, "cmdCancel");
            });
        }
    }
}

// After the role menu closes (a role chosen or not): the fees by relative value, then a row
// without an actual fee takes its insurer's fee; where fees are ruled by days a charged row shows
// its insurer's fee plus the doctor's own (as loaded, else as filled in), kept in column 5.
TEST_P(ComputationNewSitesTest, ActualFeeAfterTheRoleMenuBySite) {
    const auto loaded =
        data::Procedures::standIn("Davre_GetDoctorPF", [](data::Db&, const QVariantList&) {
            return data::RecordSet(
                {"DoctorID", "DoctorName", "Amount", "Davrelon", "DocType"},
                {{"D1", "Dr. O'Neil & <Ñ>", 1500, 1000, ""}, {"D2", "Dr. Two", 0, 800, ""}});
        });
    struct Step {
        int row;
        const char* item;  // "" dismisses the menu
    };
    struct Case {
        const char* site;
        std::vector<Step> steps;
        QStringList actual;  // rows 1 and 2
        QStringList own;     // column 5 of rows 1 and 2
    };
    const std::vector<Case> cases = {
        {"VEQUTZ", {{1, "mnuCardio"}}, {"2500.0", "0.00"}, {"1500", ""}},
        {"VEQUTZ", {{2, "mnuCardio"}}, {"1500.00", "800.00"}, {"", "0.00"}},
        // The filled-in fee counts as the doctor's own at the next menu.
        {"VEQUTZ", {{2, "mnuCardio"}, {2, ""}}, {"1500.00", "1600.0"}, {"", "800"}},
        {"KVW", {{1, "mnuCardio"}}, {"1500.00", "0.00"}, {"", ""}},
        {"KVW", {{2, ""}}, {"1500.00", "800.00"}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + std::to_string(c.steps.size()) + " steps, row " +
                     std::to_string(c.steps.front().row));
        computationSettings(c.site);
        open("2001", [&](QDialog& d) {
            auto& doctors = grid(d, "geDoctor");
            ASSERT_EQ(doctors.TextMatrix(1, 2), "1500.00");
            for (const Step& s : c.steps) {
                doctors.setRow(s.row);
                doctors.setCol(1);
                QTest::mouseClick(doctors.viewport(), Qt::RightButton, {},
                                  doctors.cellRect(s.row, 1).center());
                auto* menu = d.findChild<QMenu*>("mnuDoctors");
                ASSERT_NE(menu, nullptr);
                if (*s.item != '\0') {
                    menu->findChild<QAction*>(s.item)->trigger();
                }
                menu->hide();
                QCoreApplication::processEvents();
            }
            EXPECT_EQ((QStringList{doctors.TextMatrix(1, 2), doctors.TextMatrix(2, 2)}), c.actual);
            EXPECT_EQ((QStringList{doctors.TextMatrix(1, 5), doctors.TextMatrix(2, 5)}), c.own);
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
    }
}

// The window's height by the notices of earlier confinements: 9060, 9720 or 10020 twips with
// the title bar and borders (765 twips of the designed 9060), the notices shown between the
// patient frame and the computation frame.
TEST_P(ComputationNewSitesTest, WindowHeightByTheNotices) {
    computationSettings("KVW");
    // An earlier computed confinement of the same patient in the same year.
    insert("Patient_Data.tbPatient", {{"IDNum", "1990"},
                                      {"HospNum", "H1"},
                                      {"AccountNum", "4999"},
                                      {"AdmDate", QDateTime(QDate(2010, 3, 1), QTime())},
                                      {"DcrDate", QDateTime(QDate(2010, 3, 4), QTime())}});
    int daysDiffer = 0;
    bool otherHospital = false;
    bool earlier = false;
    const auto differ = data::Procedures::standIn(
        "Davre_GetConfinedDaysDiffer", [&](data::Db&, const QVariantList&) {
            return data::RecordSet({"DaysDiffer"}, {{daysDiffer}});
        });
    const auto elsewhere = data::Procedures::standIn(
        "Davre_ConfinementinOtherHospital", [&](data::Db&, const QVariantList&) {
            return otherHospital ? data::RecordSet({"IDNum"}, {{"X"}})
                                 : data::RecordSet({"IDNum"}, {});
        });
    struct Case {
        bool earlier;
        int daysDiffer;
        bool otherHospital;
        int heightTwips;
        bool nearNotice;
        bool otherHospitalNotice;
    };
    const Case cases[] = {
        {false, 0, false, 9060, false, false}, {true, 91, false, 9060, false, false},
        {true, 90, false, 9720, true, false},  {false, 0, true, 9720, false, true},
        {true, 91, true, 9720, false, true},   {true, 30, true, 10020, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("earlier %1, %2 days, other hospital %3")
                         .arg(c.earlier)
                         .arg(c.daysDiffer)
                         .arg(c.otherHospital)
                         .toStdString());
        if (c.earlier != earlier) {
            if (c.earlier) {
                insert("Davrelon.tbMedActual",
                       {{"IDNum", "1990"}, {"HospNum", "H1"}, {"MedDrug", 500}});
            } else {
                db().execute("DELETE FROM Davrelon.tbMedActual WHERE IDNum = '1990'");
            }
            earlier = c.earlier;
        }
        daysDiffer = c.daysDiffer;
        otherHospital = c.otherHospital;
        open("2001", [&](QDialog& d) {
            EXPECT_EQ(d.height(), ui::twipsToPixels(c.heightTwips - 765));
            EXPECT_EQ(d.findChild<QWidget*>("Picture1")->isVisible(), c.nearNotice);
            EXPECT_EQ(d.findChild<QWidget*>("Picture2")->isVisible(), c.otherHospitalNotice);
            if (c.heightTwips == 10020) {
                testing_support::screenshot(d, "frmMedComputationNew-bothNotices");
            }
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
    }
}

INSTANTIATE_BACKENDS(ComputationNewSitesTest);

}  // namespace
