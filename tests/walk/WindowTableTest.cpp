// Every window the program registers, opened by its name as its callers open it, on the demo
// hospital and the office's smallest screen (1366 x 768, the test programs' screen): at its
// default size its frame fits the screen, each command button it shows is whole (inside the
// window, not cut by a scrolled part of it, its caption not cut) and its title is its own.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "CellEditorCheck.h"
#include "ProgramHeld.h"
#include "Screenshot.h"
#include "WalkFixture.h"
#include "WindowArgsText.h"
#include "data/widgets/PasteRule.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/MainSelection.h"
#include "ui/MenuTree.h"
#include "ui/Windows.h"

namespace {

using walk::Backend;
using walk::DemoDayOf;

// What a window is opened with: nothing, or the admission of one of the demo's claims: a stay
// or a visit of the case-rate era (computed), of the era before it or of the oldest rules, or
// a claim already transmitted.
enum class WindowOpened {
    Plain,
    Stay,
    Visit,
    NewerStay,
    NewerVisit,
    OldestStay,
    OldestVisit,
    Posted
};

// A window, what it is opened with (besides the admission: "Name=value;..." properties, a
// quoted value a text, else a number) and the title it shows.
struct WindowRow {
    const char* window;
    WindowOpened with;
    const char* properties;
    const char* title;
};

// clang-format off
const WindowRow kWindows[] = {
    {"PrintBlankForm", WindowOpened::Plain, "Code=1", "Blank PHIC Form 2 ( Old )"},
    {"frmAdmDiagnosis", WindowOpened::Stay, "", "Admission Diagnosis"},
    {"frmBatchUpdateDeniedClaims", WindowOpened::Plain, "", "Batch Update Claims for Denial"},
    {"frmBenefitList", WindowOpened::Plain, "", "List of Previous Confinements (THE PATIENT IS DEPENDENT)"},
    {"frmBuildCaseRate", WindowOpened::Plain, "", "Build File Case Rates"},
    {"frmBuildFileLogs", WindowOpened::Plain, "", "Build File Logs"},
    {"frmBuildFilePHICDoc", WindowOpened::Plain, "", "Doctor's Philhealth Accreditation Build File"},
    {"frmBuildFiles", WindowOpened::Plain, "", "Davrelon Build File Maintenance"},
    {"frmBuildFilesNew", WindowOpened::Plain, "", "Davrelon Build File Maintenance"},
    {"frmBuildICD", WindowOpened::Plain, "", "BUILD ICD/RVS"},
    {"frmCancellation", WindowOpened::Plain, "", "CANCELLATION OF PHILHEALTH"},
    {"frmCaseRateTypes", WindowOpened::Plain, "", "Case Type"},
    {"frmCaserateTerms", WindowOpened::Plain, "", "Philhealth Case Rate Terms and Conditions"},
    {"frmClaimForm3", WindowOpened::Stay, "", "Claim Form 3"},
    {"frmClaimProcessors", WindowOpened::Stay, "", "Claim Processors"},
    {"frmContinuousPrint", WindowOpened::Plain, "", "Continuous Printing"},
    {"frmDavrelon", WindowOpened::Plain, "", "KORVAN PhilHealth Claims System v.1.0.0"},
    {"frmDeferredClaims", WindowOpened::Posted, "", "Returned to Hopital Claims"},
    {"frmDeleteMember", WindowOpened::Plain, "", "Delete Member"},
    {"frmDenied", WindowOpened::Posted, "", "Denied Claims"},
    {"frmDiagnosis", WindowOpened::Stay, "", "Final Diagnosis from Medical Records"},
    {"frmDirect", WindowOpened::Plain, "", "Davrelon Data Entry"},
    {"frmDoctorListPatient", WindowOpened::Plain, "", "Doctor Payment Entry"},
    {"frmDoctorServices", WindowOpened::Stay, "", "Doctors' Daily Services"},
    {"frmDoctorType", WindowOpened::Stay, "", "Update Doctor Type"},
    {"frmEntry", WindowOpened::NewerStay, "", "Davrelon Data Entry"},
    {"frmEntryACR", WindowOpened::Stay, "", "Davrelon Data Entry"},
    {"frmFiledClaimsPrint", WindowOpened::Plain, "", "Printing of Part 3 and  4  (Filed Claims)"},
    {"frmFinalDiagnosis", WindowOpened::Stay, "", "Final Diagnosis"},
    {"frmForTransmittal", WindowOpened::Plain, "", "List of Patient For Transmittal"},
    {"frmForm1Entry", WindowOpened::Stay, "Modal=1", "Davrelon Form 1 Entry"},
    {"frmGenerateQO", WindowOpened::Plain, "", "Generate Quality Objective"},
    {"frmHospInfo", WindowOpened::Plain, "", "Hospital Info"},
    {"frmListOtherHospital", WindowOpened::Plain, "", "List of Confinement in Other Hospital"},
    {"frmListPatients", WindowOpened::Plain, "", "List of Patients"},
    {"frmLookUp", WindowOpened::Plain, "", "Search"},
    {"frmMandatory", WindowOpened::Plain, "", "MANDATORY REPORT"},
    {"frmManualComputation", WindowOpened::Plain, "", "Manual Computation"},
    {"frmMaternity", WindowOpened::Stay, "", "Maternity Care Package"},
    {"frmMedComputation", WindowOpened::OldestStay, "", "Automatic Computation (In-Patient)"},
    {"frmMedComputationACR", WindowOpened::Stay, "", "Automatic Computation (In-Patient)"},
    {"frmMedComputationNew", WindowOpened::NewerStay, "", "Automatic Computation"},
    {"frmMedComputationOP", WindowOpened::OldestVisit, "", "Automatic Computation (Out-Patient)"},
    {"frmMedComputationOPACR", WindowOpened::Visit, "", "Automatic Computation (Out-Patient)"},
    {"frmMedComputationOPNew", WindowOpened::NewerVisit, "", "Automatic Computation (Out-Patient)"},
    {"frmMedPaymentByPatient", WindowOpened::Plain, "", "Payment Status by Patient"},
    {"frmMedSOAFooter", WindowOpened::Stay, "", "Foot Notes"},
    {"frmMedType", WindowOpened::Plain, "", "Davrelon Type"},
    {"frmMemberAccount", WindowOpened::Plain, "", "Member Account"},
    {"frmMonthlySummary", WindowOpened::Plain, "", "Summary of Activities for the Month"},
    {"frmNearlyElapsedClaims", WindowOpened::Plain, "", "Nearly Elapsed Patient"},
    {"frmNewSlashing", WindowOpened::Stay, "", "SLASHING OF ITEMS"},
    {"frmNoticeAdmittedPHICPx", WindowOpened::Plain, "", "Notice to Philhealth"},
    {"frmOREntry", WindowOpened::Plain, "", "OR Number"},
    {"frmORList", WindowOpened::Plain, "", "O.R. Information"},
    {"frmOldEntry", WindowOpened::OldestStay, "", "Davrelon Data Entry"},
    {"frmOverMedication", WindowOpened::Stay, "", "Updates Over Medication"},
    {"frmOverMedicationNew", WindowOpened::Stay, "", "Update Over Medication"},
    {"frmPDD", WindowOpened::Plain, "", "PhilHealth Dialysis Database"},
    {"frmPHICAmount", WindowOpened::Stay, "", "Distribution of PHIC Amount/Discount"},
    {"frmPHICAmountNew", WindowOpened::Stay, "", "Distribution of PHIC Amount"},
    {"frmPHICReceived", WindowOpened::Posted, "", "PHIC RECEIVED"},
    {"frmPMRF", WindowOpened::Plain, "", "PhilHealth Member Registration Form"},
    {"frmPatientAccount", WindowOpened::Plain, "", "Patient Account"},
    {"frmPatientList", WindowOpened::Plain, "", "Patient List ( IN-PATIENT )"},
    {"frmPayment", WindowOpened::Posted, "", "PhilHealth Payment Entry"},
    {"frmPaymentBatchEntry", WindowOpened::Plain, "", "Davrelon Payment Entry"},
    {"frmPaymentList", WindowOpened::Posted, "", "Payment List"},
    {"frmPaymentListNew", WindowOpened::Posted, "", "Payment List"},
    {"frmPettyCash", WindowOpened::Plain, "", "Petty Cash Voucher"},
    {"frmProcedures", WindowOpened::Stay, "", "Procedures from Medical Records"},
    {"frmPurging", WindowOpened::Plain, "", "Purging"},
    {"frmRTHList", WindowOpened::Plain, "", "Returned To Hospital"},
    {"frmRVS", WindowOpened::Plain, "", "Relative Value Scale New Version"},
    {"frmReason", WindowOpened::Plain, "", "@@@@ REASON FOR UNDERPAYMENT @@@@"},
    {"frmReport", WindowOpened::Plain, "ReportType=6", "Denied Claims"},
    {"frmReportAllYear", WindowOpened::Plain, "ReportType=1", "Aging Report ( All )"},
    {"frmReportByMonth", WindowOpened::Plain, "ReportType=1", "Details of Monthly Transmittal"},
    {"frmReportByYear", WindowOpened::Plain, "ReportType=1", "Aging Report ( by Member Type )"},
    {"frmReportByYearNew", WindowOpened::Plain, "", "Unpaid Claims by Year"},
    {"frmReportCompany", WindowOpened::Plain, "ReportType=2", "PHIC Underpayment"},
    {"frmReportDate", WindowOpened::Plain, "", "Report Date Entry"},
    {"frmReportList", WindowOpened::Plain, "", "Reports And Logbooks"},
    {"frmReportLog", WindowOpened::Plain, "ReportType=1", "Laboratory Logbook"},
    {"frmReportLogNew", WindowOpened::Plain, "ReportType=1", "ADMISSION LOGBOOK"},
    {"frmReportLogOthers", WindowOpened::Plain, "ReportType=2", "Davrelon Logbook"},
    {"frmReportLogQTB", WindowOpened::Plain, "ReportType=2", "Lab LogBook In Patient"},
    {"frmReportMonthMember", WindowOpened::Plain, "", "Monthly Receivable"},
    {"frmReportNew", WindowOpened::Plain, "", "Report"},
    {"frmReportOR", WindowOpened::Plain, "", "Operations"},
    {"frmReportOthers", WindowOpened::Plain, "ReportType=4", "Daily Davrelon Deductions"},
    {"frmReportOthersNew", WindowOpened::Plain, "ReportType=12", "REPORT ON UNCLAIMED REFUNDS"},
    {"frmReportPatientType", WindowOpened::Plain, "", "Davrelon Reports"},
    {"frmReportRangeWithDoc", WindowOpened::Plain, "", "Davrelon "},
    {"frmReportWPatienttype", WindowOpened::Plain, "ReportType=\"4\"", "OverPaid Report"},
    {"frmReportYearRange", WindowOpened::Plain, "ReportType=1", "Philhealth Process Performance Report"},
    {"frmSearch", WindowOpened::Plain, "", "Searching..."},
    {"frmSearchOR", WindowOpened::Plain, "", "OR List"},
    {"frmSearcher", WindowOpened::Plain, "SearchCaption=\"Doctors\"", "Doctors"},
    {"frmSignatory", WindowOpened::Plain, "", "Signatory BuildFile"},
    {"frmSlashing", WindowOpened::Stay, "", "SLASHING OF ITEMS"},
    {"frmSlashingInfo", WindowOpened::Stay, "", "Pharmacy's Slashing "},
    {"frmSlashingNew", WindowOpened::Stay, "", "Slashing of Items"},
    {"frmStatistics", WindowOpened::Plain, "", "Mandatory Report "},
    {"frmStatusofClaims", WindowOpened::Plain, "", "Claim Status"},
    {"frmTransmittalByBatch", WindowOpened::Plain, "", "Transmittal by Batch"},
    {"frmTransmittalReport", WindowOpened::Plain, "", "Transmittal Report"},
    {"frmTransmittalTBDots", WindowOpened::Plain, "", "Transmittal Report for TB-Dots Patient"},
    {"frmUserSetting", WindowOpened::Plain, "", "User Rights"},
    {"frmView", WindowOpened::Plain, "WhatReport=30", "LIST OF HOSPITAL CONSULTANTS"},
    {"frmView2", WindowOpened::Plain, "WhatReport=1", "New Claim Form 1"},
    {"frmView3", WindowOpened::Plain, "WhatReport=2", "Summary of Credit Memo"},
    {"frmViewTransmittal", WindowOpened::Plain, "", "Un/Transmitted Claims"},
    {"frmVwCompenseMed", WindowOpened::Plain, "", "View Compensable Medicine"},
    {"frmXML", WindowOpened::Plain, "DavreType=0;TransDate=\"06/14/2024\";PBEF=3", "XML"},
};
// clang-format on

// The windows are taken in groups, each group on one demo hospital and one login.
constexpr int kGroupSize = 12;

// The group holding the main window's row: the walk of its commands runs there.
constexpr int groupOfTheMainWindow() {
    for (int i = 0; i < static_cast<int>(std::size(kWindows)); ++i) {
        if (std::string_view(kWindows[i].window) == "frmDavrelon") {
            return i / kGroupSize;
        }
    }
    return -1;
}

class WindowTable : public DemoDayOf<std::tuple<Backend, int>> {
  protected:
    // The demo's admission a window is opened on, of the era the row asks for.
    QString admission(WindowOpened with) {
        const state::Settings& g = state::settings();
        const QVariant forms = g.datFormsImplementationDate;
        const QVariant caseRates = g.datACRFormsImplementationDate;
        const QString stays = QStringLiteral(
            "SELECT P.IDNum FROM Patient_Data.tbPatient P WHERE P.DcrDate IS NOT NULL AND "
            "P.AdmDate >= ? AND P.AdmDate < ? ORDER BY P.IDNum");
        const QString visits = QStringLiteral(
            "SELECT O.IDNum FROM Patient_Data.tbOutPatient O WHERE O.AdmDate >= ? AND O.AdmDate "
            "< ? ORDER BY O.IDNum");
        const QVariant first = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        switch (with) {
            case WindowOpened::Stay:
                return text(
                    "SELECT A.IDNum FROM Davrelon.tbMedActual A JOIN Patient_Data.tbPatient P ON "
                    "P.IDNum = A.IDNum JOIN Davrelon.tbMedPatient C ON C.IDNum = A.IDNum WHERE "
                    "P.AdmDate >= ? ORDER BY P.AdmDate DESC, A.IDNum",
                    {caseRates});
            case WindowOpened::Visit:
                return text(
                    "SELECT A.IDNum FROM Davrelon.tbMedActual A JOIN Patient_Data.tbOutPatient O "
                    "ON O.IDNum = A.IDNum WHERE O.AdmDate >= ? ORDER BY O.AdmDate DESC, A.IDNum",
                    {caseRates});
            case WindowOpened::NewerStay:
                return text(stays, {forms, caseRates});
            case WindowOpened::NewerVisit:
                return text(visits, {forms, caseRates});
            case WindowOpened::OldestStay:
                return text(stays, {first, forms});
            case WindowOpened::OldestVisit:
                return text(visits, {first, forms});
            case WindowOpened::Posted:
                return text(
                    "SELECT C.IDNum FROM Davrelon.tbMedPatient C JOIN Patient_Data.tbPatient P ON "
                    "P.IDNum = C.IDNum WHERE C.TransDate IS NOT NULL ORDER BY C.DcrDate DESC, "
                    "C.IDNum",
                    {});
            case WindowOpened::Plain:
                break;
        }
        return QString();
    }
    QString text(const QString& sql, const QVariantList& params) {
        return value(sql, params).toString().trimmed();
    }

    // The frame, the command buttons and the title of a window as it opened.
    static void expectWindowFits(QWidget& w, const WindowRow& row) {
        QApplication::processEvents();
        const std::string name = row.window;
        testing_support::screenshot(w, row.window);
        const QRect screen = w.screen()->availableGeometry();
        EXPECT_EQ(screen.size(), QSize(1366, 768)) << name;
        if (w.isMaximized()) {
            EXPECT_TRUE(screen.contains(w.frameGeometry())) << name;
        } else {
            // The client area and a title bar of 32 pixels.
            EXPECT_LE(w.height() + 32, screen.height()) << name << " is " << w.height() << " high";
            EXPECT_LE(w.width(), screen.width()) << name << " is " << w.width() << " wide";
        }
        for (QPushButton* button : w.findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(&w) || button->window() != &w) {
                continue;
            }
            // A button of a scrolled body is checked where scrolling brings it.
            for (QWidget* p = button->parentWidget(); p != nullptr && p != &w;
                 p = p->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(p)) {
                    area->ensureWidgetVisible(button, 0, 0);
                    QApplication::processEvents();
                    break;
                }
            }
            const QString caption = ui::MenuTree::plainCaption(button->text());
            const std::string which = name + "." + button->objectName().toStdString() + " \"" +
                                      caption.toStdString() + "\"";
            const QRect at(button->mapTo(&w, QPoint(0, 0)), button->size());
            EXPECT_TRUE(w.rect().contains(at)) << which << " lies outside the window";
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect())
                << which << " is not whole";
            EXPECT_LE(button->fontMetrics().horizontalAdvance(caption), button->width() - 2)
                << which << " has its caption cut";
        }
        const QString title = w.windowTitle().trimmed();
        EXPECT_FALSE(title.isEmpty()) << name << " has no title";
        EXPECT_FALSE(title.startsWith(QLatin1String("frm")) || title == QLatin1String("Form1"))
            << name << " is titled " << title.toStdString();
        if (*row.title != '\0') {
            EXPECT_EQ(w.windowTitle().toStdString(), std::string(row.title)) << name;
        }
    }

    // Opens each window of the test's group by name, as its callers open it, `openings` times
    // in a row (the main window is looked at as it stands): `handlerFor` gives the handler of
    // the window a row's opening shows.
    // `afterOpening`, when given, sees each opening once it is over.
    using Handler = testing_support::ScriptedDialogs::Handler;
    void forEachRowOfTheGroup(
        const std::function<Handler(const WindowRow&, int opening)>& handlerFor, int openings = 1,
        const std::function<void(const WindowRow&, int opening)>& afterOpening = {});
    // The check of the windows only the main window's commands open (CellEditorCheck.h): each
    // command run on each tab, with the tab's first row selected (the discharged list's first
    // confinement too), the windows of the table (checked by it) closed unchecked; the commands
    // that close the window or end the session left out.
    walk::EditorWalk mainCommandsWalk() {
        QStringList commands = mainwin::frmDavrelon::commandNames();
        commands.removeAll(QStringLiteral("mnuExit"));
        commands.removeAll(QStringLiteral("mnuLock"));
        QStringList table;
        for (const WindowRow& row : kWindows) {
            table << QString::fromLatin1(row.window);
        }
        std::vector<std::function<void()>> selections;
        for (int tab = 0; tab < mainwin::frmDavrelon::kTabCount; ++tab) {
            selections.emplace_back([this, tab] {
                main().ssTabMed()->setCurrentIndex(tab);
                QApplication::processEvents();
                if (tab == 1) {
                    // The visits of past days, not only today's.
                    QTest::mouseClick(testing_support::child<QRadioButton>(main(), "optPast"),
                                      Qt::LeftButton, {}, QPoint(8, 8));
                } else if (tab == 3) {
                    // The claims computed any day, not only today's.
                    testing_support::child<QCheckBox>(main(), "chkRecent")->setChecked(false);
                }
                if (main().cmdSearch(tab)->isEnabled()) {
                    QTest::mouseClick(main().cmdSearch(tab), Qt::LeftButton);
                }
                selectFirstRow(*main().flexMSHList(tab));
                if (tab == 2) {
                    selectFirstRow(*main().flexMSHSubList());
                }
            });
        }
        return walk::walkCommands(
            commands, selections, [this](const QString& command) { main().runCommand(command); },
            table);
    }
    static void selectFirstRow(ui::FlexGrid& list) {
        const int row = list.FixedRows();
        if (row >= list.Rows() || list.TextMatrix(row, 1).trimmed().isEmpty()) {
            return;
        }
        QTableWidget* table = list.table();
        table->scrollTo(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, 1)).center());
        QApplication::processEvents();
    }
    // Whether the test's group holds the main window's row.
    bool groupHoldsMainWindow() const { return std::get<1>(GetParam()) == groupOfTheMainWindow(); }

    // What `found` finds in each window of the group as it opened, and in the main window (the
    // names of the boxes it finds): nothing.
    void expectNoneFound(const std::function<std::string(QWidget&)>& found) {
        forEachRowOfTheGroup([&](const WindowRow& row, int) {
            return [&](QDialog& d) {
                EXPECT_EQ(found(d), "") << row.window;
                return int(QDialog::Rejected);
            };
        });
        EXPECT_EQ(found(main()), "") << "frmDavrelon";
    }
};

void WindowTable::forEachRowOfTheGroup(
    const std::function<Handler(const WindowRow&, int opening)>& handlerFor, int openings,
    const std::function<void(const WindowRow&, int opening)>& afterOpening) {
    const int first = std::get<1>(GetParam()) * kGroupSize;
    const int end = std::min(first + kGroupSize, static_cast<int>(std::size(kWindows)));
    bool seen = false;
    for (int i = first; i < end; ++i) {
        const WindowRow& row = kWindows[i];
        SCOPED_TRACE(row.window);
        seen = false;
        messages.clear();
        ui::WindowArgs args = walk::windowArgsOf(row.properties);
        if (row.with != WindowOpened::Plain) {
            const QString id = admission(row.with);
            ASSERT_FALSE(id.isEmpty()) << row.window;
            args.insert(QStringLiteral("IdNum"), id);
        }
        const QString name = QString::fromLatin1(row.window);
        if (name == QLatin1String("frmDavrelon")) {
            expectWindowFits(main(), row);
            continue;
        }
        for (int opening = 0; opening < openings; ++opening) {
            // A window that opened none leaves its handler for the next.
            if (!dialogs.pending()) {
                dialogs.expect([&seen, handler = handlerFor(row, opening)](QDialog& d) {
                    seen = true;
                    return handler(d);
                });
            }
            // A slashing window asks whether to view the items when another user posted the
            // claim's computation (as the demo's clerks did): the supervisor views them.
            const bool mayAsk = name.contains(QLatin1String("Slashing"));
            if (mayAsk) {
                messages.answer(ui::vbYes);
            }
            ui::Windows::open(name, args);
            if (mayAsk) {
                messages.dropAnswers();
            }
            if (afterOpening) {
                afterOpening(row, opening);
            }
        }
        EXPECT_TRUE(seen) << row.window << " opened no window; messages: "
                          << messages.texts().join(" / ").toStdString();
    }
}

TEST_P(WindowTable, OpenWithinTheSmallScreenWithTheirCommandsAndTheirOwnTitles) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    forEachRowOfTheGroup([](const WindowRow& row, int) {
        return [&row](QDialog& d) {
            expectWindowFits(d, row);
            return int(QDialog::Rejected);
        };
    });
}

// A window opened again is a new window: nothing of the earlier opening (a mode, a number, a
// text, a size) is on it, and nothing an opening built outlives it: the program's widgets without
// a parent are as many at the third opening as at the second.
TEST_P(WindowTable, EachOpeningIsANewWindow) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    const char* const mark = "davrelonTestEarlierOpening";
    std::map<std::string, qsizetype> parentless;
    forEachRowOfTheGroup(
        [mark, &parentless](const WindowRow& row, int opening) {
            return [mark, opening, &parentless, name = std::string(row.window)](QDialog& d) {
                if (opening == 0) {
                    d.setProperty(mark, true);
                } else {
                    EXPECT_FALSE(d.property(mark).isValid()) << name << " kept its earlier opening";
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    const qsizetype count = QApplication::topLevelWidgets().size();
                    if (opening == 1) {
                        parentless[name] = count;
                    } else {
                        EXPECT_EQ(count, parentless[name])
                            << name << " left widgets of its earlier opening";
                    }
                }
                return int(QDialog::Rejected);
            };
        },
        3);
}

// Every one-line box of every window takes the program's one rule of pastes (ui::setPasted), the
// boxes the window hides until they are wanted (a grid's cell editors) too: no window, however
// new, has a box a paste joins two words in or takes a copied spreadsheet cell whole in. The
// editors of spin and date boxes read their own figures and are left to them.
TEST_P(WindowTable, EveryBoxTakesTheRuleOfPastes) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    const auto boxesWithoutTheRule = [](QWidget& w) {
        QStringList without;
        for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
            if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()) == nullptr &&
                !ui::takesPasteRule(*box)) {
                without << box->objectName();
            }
        }
        return without.join(' ').toStdString();
    };
    expectNoneFound(boxesWithoutTheRule);
}

// The window table on each engine.
class WindowTableOnEachEngine : public WindowTable {};

// What a window of the table is given before its grid editors are checked: a text typed into a
// box (none: nothing typed), then its commands clicked in turn (names between blanks); the window
// the last opens (none: they fill the window's own list) and the command clicked in that window
// before its check (none: none).
struct WindowFirst {
    const char* window;
    const char* box;
    const char* typed;
    const char* commands;
    const char* opens;
    const char* commandInOpened;
};

// The windows a registered window opens from its commands, and the lists a search fills: the
// RVS search, the employee search, the batch prints' lists, the doctors' payments of a claim (a
// payment added) and the over-medication of a slashing activated (windows opened from a grid, a
// double click or a key are found by the check itself).
// clang-format off
const WindowFirst kWindowsFirst[] = {
    {"frmRVS", "txtSearch", "ECTOMY", "cmdSearch", "frmRVSSearch", nullptr},
    {"frmClaimProcessors", nullptr, nullptr, "cmdcf1", "frmSearchEmployee", nullptr},
    {"frmContinuousPrint", nullptr, nullptr, "cmdSearch", nullptr, nullptr},
    {"frmFiledClaimsPrint", nullptr, nullptr, "cmdSearch", nullptr, nullptr},
    {"frmPayment", nullptr, nullptr, "cmdDoctorsPayment", "frmDoctorListPatient", "cmdAddPayment"},
    {"frmNewSlashing", nullptr, nullptr, "cmdActivate cmdUpdate", "frmOverMedicationNew", nullptr},
};
// clang-format on

// Every box the clerk types in over a grid's cells (a floating cell editor: held by the grid, or
// by the window and laid over the cells, or made when a cell is entered; each cell of each row
// shown entered by a click, the keys that start an edit and a double click to find it) takes the
// end of its edit by the program's one rule (ui::commitsWhenEditEnds), and the rule keeps what is
// typed: whatever ends the edit (Enter, Tab, a click elsewhere, another tab page, the window's
// save), what the clerk typed is kept or refused in words, never dropped; no window, however new,
// has a grid editor outside it, nor has a window it opens, from a grid or from a command
// (kWindowsFirst), nor a window only the main window's commands open (its menu items, toolbar
// and notice buttons: the exam results) (CellEditorCheck.h). The entry grid takes its own cells'
// edits (EditAccepted), and the editors of spin, date and list boxes read their own texts: they are
// left to them.
TEST_P(WindowTableOnEachEngine, EveryGridCellEditorTakesTheRuleOfEditEnds) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    forEachRowOfTheGroup([this](const WindowRow& row, int) {
        return [this, &row](QDialog& d) {
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d)) << row.window;
            const auto first = std::find_if(
                std::begin(kWindowsFirst), std::end(kWindowsFirst),
                [&row](const WindowFirst& f) { return qstrcmp(f.window, row.window) == 0; });
            const bool given = first != std::end(kWindowsFirst);
            const walk::EditorWalk found = walk::walkEditors(
                d,
                [&] {
                    if (!given) {
                        return;
                    }
                    if (first->box != nullptr) {
                        auto* box =
                            testing_support::child<QLineEdit>(d, QString::fromLatin1(first->box));
                        ASSERT_NE(box, nullptr);
                        box->setFocus();
                        QTest::keyClicks(box, QString::fromLatin1(first->typed));
                    }
                    for (const QString& name : QString::fromLatin1(first->commands).split(' ')) {
                        auto* command = testing_support::child<QPushButton>(d, name);
                        ASSERT_NE(command, nullptr);
                        QTest::mouseClick(command, Qt::LeftButton);
                    }
                },
                [&](QWidget& opened) {
                    if (!given || first->commandInOpened == nullptr ||
                        opened.objectName() != QLatin1String(first->opens)) {
                        return;
                    }
                    auto* command = testing_support::child<QPushButton>(
                        opened, QString::fromLatin1(first->commandInOpened));
                    if (command != nullptr) {
                        QTest::mouseClick(command, Qt::LeftButton);
                    }
                });
            EXPECT_EQ(found.faults.join('\n').toStdString(), "") << row.window;
            if (given && first->opens != nullptr) {
                EXPECT_TRUE(found.opened.contains(QLatin1String(first->opens)))
                    << row.window << " opened " << found.opened.join(' ').toStdString();
            }
            messages.clear();
            return int(QDialog::Rejected);
        };
    });
    EXPECT_EQ(walk::cellEditorFaults(main()).join('\n').toStdString(), "");
    if (groupHoldsMainWindow()) {
        const walk::EditorWalk found = mainCommandsWalk();
        EXPECT_EQ(found.faults.join('\n').toStdString(), "");
        // The exam results of the selected admission: a window no other reaches.
        EXPECT_TRUE(found.opened.contains(QLatin1String("frmResults")))
            << "the main window's commands opened " << found.opened.join(' ').toStdString();
    }
}

// An editor outside the rule of edit ends in a window that only a command of the main window
// opens, and only on a selected row (as the exam results), is named by the check of the main
// window's commands.
class MainWindowCommandPlanted : public WindowTable {};

TEST_P(MainWindowCommandPlanted, IsNamed) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    const auto planted = ui::Commands::standIn(
        QStringLiteral("frmDavrelon"), QStringLiteral("mnuViewResults"), [](QWidget& host) {
            ui::MainSelection* selection = ui::MainSelection::of(host);
            if (selection == nullptr || selection->GetIDNUM().trimmed().isEmpty()) {
                return;
            }
            QDialog results;
            results.setObjectName(QStringLiteral("frmPlantedResults"));
            auto* grid = new ui::FlexGrid(&results);
            grid->setObjectName(QStringLiteral("grdPlanted"));
            grid->setRows(3);
            grid->setCols(3);
            (new QVBoxLayout(&results))->addWidget(grid);
            auto* editor = new QLineEdit(grid->table()->viewport());
            editor->setObjectName(QStringLiteral("txtPlanted"));
            editor->hide();
            ui::Dialogs::exec(results);
        });
    const walk::EditorWalk found = mainCommandsWalk();
    EXPECT_TRUE(found.faults.contains(
        QStringLiteral("frmPlantedResults: txtPlanted over grdPlanted: its edits are not taken by "
                       "the rule of edit ends")))
        << found.faults.join('\n').toStdString() << "\nopened "
        << found.opened.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    OnTheGroupOfTheMainWindow, MainWindowCommandPlanted,
    ::testing::Values(std::tuple<Backend, int>(Backend::SQLite, groupOfTheMainWindow())),
    [](const auto& p) { return testing_support::backendName(std::get<0>(p.param)); });

// Each window given something first is a window of the table.
TEST(WindowTableRows, GiveFirstToWindowsOfTheTable) {
    for (const WindowFirst& f : kWindowsFirst) {
        EXPECT_TRUE(std::any_of(std::begin(kWindows), std::end(kWindows), [&f](const WindowRow& r) {
            return qstrcmp(r.window, f.window) == 0;
        })) << f.window;
    }
}

// The openings that fill what the program keeps for all of them, the stretches of openings
// measured after them, and what the memory held may grow by over a stretch.
constexpr int kTableFirstOpenings = 4;
constexpr int kTableStretchOpenings = 10;
constexpr int kTableStretches = 2;
constexpr long long kTableHeldGrowthAllowed = 10 * 1024;
// A window that leaves 2,000 bytes an opening fails: the readings tell bytes left to less than
// 1,000 (as the computing tests' readings of a plain window show).
static_assert(kTableStretchOpenings * 2000 > kTableHeldGrowthAllowed);

// Nothing an opening built or drew outlives it: once the first openings have filled what the
// program keeps for all of them (look-ups, fonts, the style's drawings), further openings leave as
// many of the program's objects alive, and the memory it holds grows by no more than a container
// now and then (far less than a window's or a viewer's pictures drawn anew at each opening would
// keep). What the program holds is read between openings, each window closed, over two stretches
// of openings: what openings leave grows in both, what the program fills once only in one.
TEST_P(WindowTable, EachOpeningLeavesNothingBehind) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    const testing_support::LiveObjects live;
    std::map<std::string, std::vector<testing_support::ProgramHeld>> held;
    forEachRowOfTheGroup(
        [this](const WindowRow&, int) {
            return [this](QDialog&) {
                messages.clear();
                return int(QDialog::Rejected);
            };
        },
        kTableFirstOpenings + kTableStretches * kTableStretchOpenings,
        [&live, &held](const WindowRow& row, int opening) {
            const int done = opening + 1 - kTableFirstOpenings;
            if (done < 0 || done % kTableStretchOpenings != 0) {
                return;
            }
            std::vector<testing_support::ProgramHeld>& readings = held[row.window];
            readings.push_back(testing_support::programHeld(live));
            if (done / kTableStretchOpenings < kTableStretches) {
                return;
            }
            const testing_support::LastingGrowth more =
                testing_support::lastingGrowth(readings, live);
            EXPECT_LE(more.objects, 0)
                << row.window << " left objects at each stretch of " << kTableStretchOpenings
                << " openings: " << more.madeAlive.toStdString();
            EXPECT_LE(more.bytes, kTableHeldGrowthAllowed)
                << row.window << " holds more bytes after each stretch of " << kTableStretchOpenings
                << " openings";
        });
}

// The table holds every window the program registers.
TEST(WindowTableRows, NameEveryRegisteredWindow) {
    QStringList inTable;
    for (const WindowRow& row : kWindows) {
        inTable << QString::fromLatin1(row.window);
    }
    QStringList missing;
    for (const QString& name : ui::Windows::names()) {
        if (!inTable.contains(name)) {
            missing << name;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Groups, WindowTable,
    ::testing::Combine(
        ::testing::Values(Backend::SQLite),
        ::testing::Range(0, (static_cast<int>(std::size(kWindows)) + kGroupSize - 1) / kGroupSize)),
    [](const auto& p) {
        return "From_" + std::string(kWindows[std::get<1>(p.param) * kGroupSize].window);
    });

INSTANTIATE_TEST_SUITE_P(
    Groups, WindowTableOnEachEngine,
    ::testing::Combine(
        ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
        ::testing::Range(0, (static_cast<int>(std::size(kWindows)) + kGroupSize - 1) / kGroupSize)),
    [](const auto& p) {
        return testing_support::backendName(std::get<0>(p.param)) + "_From_" +
               std::string(kWindows[std::get<1>(p.param) * kGroupSize].window);
    });

}  // namespace
