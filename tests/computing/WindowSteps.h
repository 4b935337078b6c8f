// What the tests of the computation windows do to them: grids and cells by name, buttons
// clicked with the mouse, the case-rate picker's hand-over, the role menu of the doctors' grid,
// the report viewer and the distribution window stood in for.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "../common/LookupDb.h"
#include "../common/SaveChecks.h"
#include "../common/ScreenTexts.h"
#include "../common/Scripted.h"
#include "../common/StoredRows.h"
#include "computation/SlashingHandBack.h"
#include "computing/ComputationWindow.h"
#include "computing/frmMedComputationACR.h"
#include "computing/frmMedComputationOPACR.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "data/RecordSet.h"
#include "data/StatementHook.h"
#include "outside/controls/EntryGrid.h"
#include "printing/frmView.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Globals.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace window_steps {

// The settings both windows' tests start from: the supervisor's pass given, benefits from 2010,
// the server's date 20 March 2024 and the patient's share computed by the program.
inline void computationSettings(const char* siteCode) {
    state::Globals& g = state::globals();
    g.blnUserValidated = true;
    g.strSiteCode = siteCode;
    g.datBenefitsImplementationDate = QDateTime(QDate(2010, 1, 1), QTime());
    g.datServerDate = QDateTime(QDate(2024, 3, 20), QTime());
    g.blnAllowPatientAutomaticCompute = true;
    g.blnAllowDirectAutomaticCompute = true;
}

// The patient H1 with a name of awkward characters, and the case rates 7 (10,000, fee 3,000)
// and 8 (6,000, fee 2,000, half of each for a second case rate).
inline void insertPatientAndCaseRates(data::Db& db) {
    using testing_support::insertRow;
    insertRow(db, "Patient_Data.tbMaster",
              {{"HospNum", "H1"},
               {"LastName", "Dela Peña"},
               {"FirstName", "Ma. O'Hara"},
               {"MiddleName", "<Ñ> & Co"}});
    insertRow(db, "Davrelon.tbMedPackage",
              {{"PackageID", 7},
               {"Package", "Dengue Fever"},
               {"Amount", 10000},
               {"PF", 3000},
               {"isACR", 1},
               {"Status", 1}});
    insertRow(db, "Davrelon.tbMedPackage",
              {{"PackageID", 8},
               {"Package", "Typhoid"},
               {"Amount", 6000},
               {"PF", 2000},
               {"HCIPercentage", 50},
               {"PFPercentage", 50},
               {"isACR", 1},
               {"Status", 1},
               {"isallowsecondcr", 1}});
}

inline outside::EntryGrid& grid(QDialog& d, const char* name = "geCompute") {
    return *d.findChild<outside::EntryGrid*>(name);
}
inline QString cell(QDialog& d, int row, int col, const char* name = "geCompute") {
    return grid(d, name).TextMatrix(row, col);
}
inline QPushButton& buttonOf(QDialog& d, const char* name) {
    return *d.findChild<QPushButton*>(name);
}
inline void click(QDialog& d, const char* name) {
    QTest::mouseClick(&buttonOf(d, name), Qt::LeftButton);
}
// A left click on the control `name` of the window, scrolled into view first where it lies in
// the window's scrolled part; an option is clicked on its circle and caption, wherever its box
// ends.
inline void clickInView(QDialog& d, const char* name) {
    auto* w = d.findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name;
    for (QWidget* p = w->parentWidget(); p != nullptr && p != &d; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            area->ensureWidgetVisible(w, 0, 0);
            break;
        }
    }
    QPoint at = w->rect().center();
    if (auto* option = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        at = option->style()
                 ->subElementRect(QStyle::SE_RadioButtonClickRect, &style, option)
                 .center();
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

// A case rate whose hospital part is above the test bills: "Appendectomy", package 9, 30,000.00
// of which 5,000.00 the doctors' (25,000.00 the hospital's).
inline void insertAppendectomyCaseRate(data::Db& db) {
    testing_support::insertRow(db, QStringLiteral("Davrelon.tbMedPackage"),
                               {{"PackageID", 9},
                                {"Package", "Appendectomy"},
                                {"Amount", 30000},
                                {"PF", 5000},
                                {"isACR", 1},
                                {"Status", 1}});
}

// What the case-rate picker's pick does first to the case-rate window of a patient type:
// multiplier, caption, package (ID less one).
inline void pick(const char* patType, int index, int packageId, const char* caption) {
    computing::CaseRateWindow* window =
        QLatin1String(patType) == QLatin1String("INPATIENT")
            ? static_cast<computing::CaseRateWindow*>(
                  ui::Instances::existing<computing::frmMedComputationACR>())
            : ui::Instances::existing<computing::frmMedComputationOPACR>();
    ASSERT_NE(window, nullptr);
    window->setProcMultiplier(index, 1);
    window->setCaseRateCaption(index, caption);
    window->ComputePackage(index, QString::number(packageId - 1));
}

// The supervisor prompt answered with Esc: its reason frame's caption and its remark are noted
// in `asked`.
inline std::function<int(QDialog&)> refuseSupervisor(QStringList& asked) {
    return [&asked](QDialog& p) {
        auto& prompt = static_cast<rights::frmTransaction_UserValidation&>(p);
        asked << prompt.fraRemarks()->title() << prompt.Remarks();
        QTest::keyClick(&prompt, Qt::Key_Escape);
        return static_cast<int>(QDialog::Rejected);
    };
}

// The supervisor prompt answered with Esc.
inline void refuseSupervisorWithEsc(testing_support::ScriptedDialogs& dialogs) {
    dialogs.expect("frmTransaction_UserValidation", [](QDialog& prompt) {
        QTest::keyClick(&prompt, Qt::Key_Escape);
        return QDialog::Rejected;
    });
}

// The message of a save refused because the account was endorsed; the window stays open.
inline void expectEndorsedRefusal(QDialog& d, const testing_support::ScriptedMessages& messages) {
    EXPECT_EQ(messages.last().text,
              "You cannot make any adjustments in this account because its already been "
              "endorsed. Kindly asked permission from QOLT to Adjust the Account.");
    EXPECT_EQ(messages.last().title, "MESSAGE");
    EXPECT_TRUE(d.isVisible());
}

// Two saves: the first, of an endorsed account, is refused before anyone is asked; the account
// then made adjustable (`makeAdjustable`), the second asks the supervisor, who refuses (the
// prompt noted in `asked`), and the window stays open.
inline void saveEndorsedThenAskSupervisor(QDialog& d, testing_support::ScriptedDialogs& dialogs,
                                          const testing_support::ScriptedMessages& messages,
                                          QStringList& asked,
                                          const std::function<void()>& makeAdjustable) {
    click(d, "cmdSave");  // an unexpected prompt fails the test
    EXPECT_TRUE(messages.last().text.startsWith("You cannot make any adjustments"));
    makeAdjustable();
    dialogs.expect("frmTransaction_UserValidation", refuseSupervisor(asked));
    click(d, "cmdSave");
    EXPECT_TRUE(d.isVisible());
}

// A left click on a cell of a grid, as the clerk moves there.
inline void clickCell(outside::EntryGrid& g, int row, int col) {
    const QRect rect = g.cellRect(row, col);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 5, rect.center().y()));
}

// A cell of a grid clicked, its text edited (F2, what it held selected), `text` typed and Enter.
inline void typeInCell(outside::EntryGrid& g, int row, int col, const QString& text) {
    clickCell(g, row, col);
    QTest::keyClick(g.viewport(), Qt::Key_F2);
    auto* editor = g.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(g.IsEditing()) << row << "," << col;
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// A right click on a doctor's row and the role menu's item.
inline void chooseRole(QDialog& d, int row, const char* item) {
    auto& doctors = grid(d, "geDoctor");
    doctors.setRow(row);
    doctors.setCol(1);
    QTest::mouseClick(doctors.viewport(), Qt::RightButton, {}, doctors.cellRect(row, 1).center());
    auto* menu = d.findChild<QMenu*>("mnuDoctors");
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>(item)->trigger();
    menu->hide();
}

// What the report viewer was shown with: kind, sub-kind, the two totals, hospital number,
// room and patient.
inline QList<QVariant> viewed(QDialog& v) {
    auto& view = static_cast<printing::frmView&>(v);
    return {view.WhatReport(), view.ReportType(), view.TotalDeduction(), view.TotalPF(),
            view.HospNum(),    view.RoomID(),     view.PatientName()};
}

// The prints of Part 3 and 4, tentative (by its button) and final (`printPart34`), each shown by
// the report viewer, noted in `printed`; then `save`, which keeps the window open after a print,
// and the window closes without the exit question.
inline void printBothThenSave(QDialog& d, testing_support::ScriptedDialogs& dialogs,
                              QList<QList<QVariant>>& printed,
                              const std::function<void()>& printPart34,
                              const std::function<void()>& save) {
    const auto viewer = [&printed](QDialog& v) {
        printed.append(viewed(v));
        return QDialog::Accepted;
    };
    dialogs.expect("frmView", viewer);
    click(d, "cmdTentative");
    dialogs.expect("frmView", viewer);
    printPart34();
    // A save after a print keeps the window open.
    save();
    EXPECT_TRUE(d.isVisible());
    click(d, "cmdCancel");  // saved: no exit question
}

// The two prints of printBothThenSave for the tests' patient in `room`: the tentative report
// (44), then Part 3 and 4 (2), with the doctors' fees of 1,500.
inline void expectBothPrints(const QList<QList<QVariant>>& printed, const char* room) {
    ASSERT_EQ(printed.size(), 2);
    const QString name = " Dela Peña, Ma. O'Hara <Ñ> & Co";
    EXPECT_EQ(printed[0], (QList<QVariant>{44, 0, "", "1,500.00", "H1", room, name}));
    EXPECT_EQ(printed[1], (QList<QVariant>{2, 0, "", "1,500.00", "H1", room, name}));
}

// The statements one save of the window writes (Save clicked), counted in a transaction rolled
// back afterwards.
inline int countSaveStatements(QDialog& d, data::Db& db) {
    int statements = 0;
    db.beginTransaction();
    data::setStatementHook([&](const QString&) { ++statements; });
    click(d, "cmdSave");
    data::setStatementHook({});
    db.rollback();
    return statements;
}

// A save (Save clicked) with a failure injected at its statement number `failAt`; answers that
// statement.
inline QString saveFailingAt(QDialog& d, int failAt) {
    int seen = 0;
    QString failed;
    data::setStatementHook([&](const QString& what) {
        if (++seen == failAt) {
            failed = what;
            throw data::DbError("injected at " + what);
        }
    });
    click(d, "cmdSave");
    data::setStatementHook({});
    return failed;
}

// A save that failed on an injected error says why and keeps the window open.
inline void expectFailedSaveShown(QDialog& d, const testing_support::ScriptedMessages& messages) {
    EXPECT_TRUE(messages.last().text.startsWith("Unable to save. Please check injected"))
        << messages.last().text.toStdString();
    EXPECT_TRUE(d.isVisible());
}

// The stored computation of a claim and every row its save writes beside it (the log, the
// statement of account, the doctors' fees, the claimed lines, the account's adjustment mark):
// what a step that stores nothing leaves as it was.
inline QStringList computationTables() {
    return {"Davrelon.tbMedActual",       "Davrelon.tbMedActual_Package",
            "Davrelon.tbMedActualDoctor", "Davrelon.tbMedDoctors",
            "Davrelon.tbMedSOA",          "Davrelon.tbMedCM",
            "Davrelon.tbMedComputedLog",  "Davrelon.tbMedPatient",
            "Davrelon.Davre_Compensable", "Davrelon.Davre_DumpCompensable",
            "Patient_Data.tbPatient",     "Patient_Data.tbOutPatient"};
}

// Every column the computation's save writes of the claim `id` (the tables of
// computationTables but its log, a row of each save) but who saved it and when (and the columns
// `alsoLeftOut`): what a save with nothing changed leaves as it was.
inline QList<QStringList> storedComputationRows(data::Db& db, const QString& id,
                                                const QStringList& alsoLeftOut = {}) {
    QStringList stamps{"UserID",
                       "DateComputed",
                       "RowVersion",
                       "RowVersionUser",
                       "RowVersionAt",
                       "RowVersionChange",
                       "isAdjust",
                       "EncoderID",
                       "DoctorsRowVersion",
                       "DoctorsRowVersionUser",
                       "DoctorsRowVersionAt"};
    stamps += alsoLeftOut;
    QList<QStringList> rows;
    for (const QString& table : computationTables()) {
        if (table == QLatin1String("Davrelon.tbMedComputedLog")) {
            continue;
        }
        rows += testing_support::storedRows(
            db, QStringLiteral("SELECT * FROM %1 WHERE IDNum = ?").arg(table), {id}, stamps);
    }
    return rows;
}

// The distribution window, counted and its admission checked.
[[nodiscard]] inline ui::Windows::StandIn countDistributions(int& count, const QString& idNum) {
    return ui::Windows::standIn(
        "frmPHICAmountNew", ui::WindowEntry{[&count, idNum](const ui::WindowArgs& args) {
                                                EXPECT_EQ(args.value("IdNum").toString(), idNum);
                                                ++count;
                                                return QVariant();
                                            },
                                            [] { return static_cast<QWidget*>(nullptr); }});
}

// The slashing window of slashing form "1" (frmSlashing), counted: ACTIVATE, then Close.
[[nodiscard]] inline ui::Windows::StandIn countSlashings(int& count) {
    return ui::Windows::standIn("frmSlashing",
                                ui::WindowEntry{[&count](const ui::WindowArgs&) {
                                                    ++count;
                                                    return QVariant();
                                                },
                                                [] { return static_cast<QWidget*>(nullptr); }});
}

// The claim-form printing's totals of the insurer's shares, stood in for.
[[nodiscard]] inline data::Procedures::StandIn standInTotals(double deduction, double pf) {
    return data::Procedures::standIn(
        "Davre_GetDeductionAndPF", [deduction, pf](data::Db&, const QVariantList&) {
            return data::RecordSet({"TotalDavrelon", "TotalPF"}, {{deduction, pf}});
        });
}

// Distribute twice more after a refusal: a save failing at the statement that names
// `failingPart` stops it; a save that goes through opens the distribution and leaves the window
// open, and it closes without the exit question.
inline void distributeFailedThenSaved(QDialog& d, const int& distributions,
                                      const testing_support::ScriptedMessages& messages,
                                      const QString& failingPart) {
    const int before = distributions;
    data::setStatementHook([failingPart](const QString& what) {
        if (what.contains(failingPart)) {
            throw data::DbError("server gone");
        }
    });
    click(d, "cmdDistribute");
    data::setStatementHook({});
    EXPECT_EQ(messages.last().text, "Unable to save. Please check server gone");
    EXPECT_EQ(distributions, before);
    click(d, "cmdDistribute");
    EXPECT_EQ(distributions, before + 1);
    EXPECT_TRUE(d.isVisible());
    click(d, "cmdCancel");
}

// A confinement of the in-patient windows' tests: the admission `idNum` of the patient H1
// (account 5001), the patient and case rates of insertPatientAndCaseRates, and the claim with
// member type 1.
inline void insertConfinement(data::Db& db, const char* idNum, const QDateTime& admitted,
                              const QDateTime& discharged) {
    using testing_support::insertRow;
    insertRow(db, "Patient_Data.tbPatient",
              {{"IDNum", idNum},
               {"HospNum", "H1"},
               {"AccountNum", "5001"},
               {"AdmDate", admitted},
               {"DcrDate", discharged}});
    insertPatientAndCaseRates(db);
    insertRow(db, "Davrelon.tbMedPatient",
              {{"IDNum", idNum}, {"HospNum", "H1"}, {"MemberType", "1"}});
}

// A billing line of an in-patient admission; the pharmacy's lines (location "20") are drugs.
inline void insertBill(data::Db& db, const char* idNum, const char* item, const char* revenue,
                       double amount) {
    testing_support::insertRow(db, "Billing.tbBillDailyBill",
                               {{"IDNum", idNum},
                                {"ItemID", item},
                                {"RevenueID", revenue},
                                {"Amount", amount},
                                {"LocationID", QString(revenue) == "PH" ? "20" : ""}});
}

// A rate of the benefit schedule of member type 1 for the case type `caseType` ("O", "I", "C",
// "D") in force from `applied`: room and board a day, drugs and others.
inline void insertScheduleRate(data::Db& db, const char* caseType, const QDate& applied,
                               double room, double drugs, double others) {
    testing_support::insertRow(db, "Davrelon.tbMedNewRates",
                               {{"Type", "1"},
                                {"Category", caseType},
                                {"AppliedDate", applied},
                                {"RoomAndBoard", room},
                                {"Drugs", drugs},
                                {"Others", others}});
}

// The package list of the windows before case rates: the no-package entry (1) and the package
// 3 (5,000, fee 1,000, no slashing) with a name of awkward characters.
inline void insertBeforeCaseRatePackages(data::Db& db) {
    using testing_support::insertRow;
    insertRow(db, "Davrelon.tbMedPackage",
              {{"PackageID", 1},
               {"Package", "NONE"},
               {"Amount", 0},
               {"PF", 0},
               {"isACR", 0},
               {"Status", 1}});
    insertRow(db, "Davrelon.tbMedPackage",
              {{"PackageID", 3},
               {"Package", "NSD O'Brien & <Ñ>"},
               {"Amount", 5000},
               {"PF", 1000},
               {"isACR", 0},
               {"IsAllowSlashing", 0},
               {"Status", 1}});
}

// An out-patient visit `idNum` of the patient H1 on 1 June 2010 (account `account`) with member
// type 1; `erNum` its emergency-room number when it came through the emergency room.
inline void insertOutPatientVisit(data::Db& db, const char* idNum, const char* account,
                                  const char* erNum = nullptr) {
    using testing_support::insertRow;
    insertRow(db, "Patient_Data.tbOutPatient",
              {{"IDNum", idNum},
               {"HospNum", "H1"},
               {"AccountNum", account},
               {"AdmDate", QDateTime(QDate(2010, 6, 1), QTime())},
               {"DcrDate", QDateTime(QDate(2010, 6, 1), QTime())}});
    if (erNum != nullptr) {
        db.execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ERNum = ? WHERE IDNum = ?"),
                   {QString::fromUtf8(erNum), QString::fromUtf8(idNum)});
    }
    insertRow(db, "Davrelon.tbMedPatient",
              {{"IDNum", idNum}, {"HospNum", "H1"}, {"MemberType", "1"}});
}

// A billing line of an out-patient visit; the pharmacy's lines (location "20") are drugs.
inline void insertVisitBill(data::Db& db, const char* idNum, const char* item, const char* revenue,
                            double amount) {
    testing_support::insertRow(db, "Billing.tbBillOPDailyOut",
                               {{"IDNum", idNum},
                                {"ItemID", item},
                                {"RevenueID", revenue},
                                {"Description", item},
                                {"Amount", amount},
                                {"LocationID", QString(revenue) == "PH" ? "20" : "1"}});
}

// Opens the computation window `window` on `idNum` and runs `steps` in it; answers whether it
// was saved.
inline bool openComputation(testing_support::ScriptedDialogs& dialogs, const char* window,
                            const char* idNum, std::function<void(QDialog&)> steps) {
    dialogs.expect(window, [steps](QDialog& d) {
        steps(d);
        return d.isVisible() ? QDialog::Rejected : d.result();
    });
    return ui::Windows::open(window, {{"IdNum", idNum}}).toBool();
}

// The four cells of a column of the out-patient charges grid (three categories and the total).
inline QStringList visitColumn(QDialog& d, int col) {
    QStringList out;
    for (int r = 1; r <= 4; ++r) {
        out << cell(d, r, col);
    }
    return out;
}

// A slashing window's answer with its hand-back (and its ViewingOnly, where given).
inline QVariantMap slashingAnswer(const computation::SlashingHandBack& back,
                                  const QVariant& viewingOnly = {}) {
    QVariantMap map{{"HandBack", QVariant::fromValue(back)}};
    if (viewingOnly.isValid()) {
        map.insert("ViewingOnly", viewingOnly);
    }
    return map;
}

// The closing of a slashing window opened for a patient of the rules since April 2009.
inline computation::SlashingHandBack closedSlashing(computation::SlashingVariant variant,
                                                    const char* patientType, bool viewing,
                                                    const char* department = "") {
    computation::SlashingHandBack back;
    back.close.variant = variant;
    back.close.patientType = patientType;
    back.close.newCircularPatient = true;
    back.close.department = department;
    back.close.viewingOnly = viewing;
    return back;
}

// What the computation window `d` takes of a slashing window's answer.
inline void takeSlashingHandBack(QDialog& d, const QVariant& answer) {
    static_cast<computing::ComputationWindow&>(d).takeSlashingHandBack(answer);
}

// The five cells of a column of the charges grid (the four categories and the total).
inline QStringList chargesColumn(QDialog& d, int col) {
    QStringList out;
    for (int r = 1; r <= 5; ++r) {
        out << cell(d, r, col);
    }
    return out;
}

// A hospital of the credit-memo tests, and whether its computation windows show the credit memo.
struct MemoSite {
    const char* code;
    bool shown;
};

// Slashing of the computation window `d` (the first slashing window): the items put into the
// work rows (ACTIVATE), the item `code` tagged as not claimed (Space on its row), Exit.
inline void slashItem(testing_support::ScriptedDialogs& dialogs, QDialog& d, const char* code) {
    dialogs.expect("frmSlashing", [code](QDialog& s) {
        auto* activate = s.findChild<QPushButton*>("cmdActivate");
        if (activate->isVisible() && activate->isEnabled()) {
            QTest::mouseClick(activate, Qt::LeftButton);
        }
        auto& items = *s.findChild<ui::FlexGrid*>("grdCompensable");
        for (int r = 1; r < items.Rows(); ++r) {
            if (items.TextMatrix(r, 1) == QLatin1String(code)) {
                items.setRow(r);
            }
        }
        QTest::keyClick(items.table(), Qt::Key_Space);
        QTest::mouseClick(s.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    click(d, "cmdSlashing");
    EXPECT_FALSE(dialogs.pending());
}

// The tables of the claim `idNum`'s lines (work rows of every user, compensable lines, computed
// rows, statement lines) that hold its bill line `lineNo`.
inline QStringList tablesHoldingLine(data::Db& db, const QString& idNum, int lineNo) {
    QStringList holding;
    for (const char* table : {"Davrelon.Davre_DumpCompensable", "Davrelon.Davre_Compensable",
                              "Davrelon.Davre_DumpCharges", "Davrelon.tbMedSOA"}) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ? AND LineNo = ?")
                          .arg(QLatin1String(table)),
                      {idNum, lineNo})
                .toInt() > 0) {
            holding << QLatin1String(table);
        }
    }
    return holding;
}

// Slashing with nothing changed in the slashing window `window`: the items activated where it
// asks it (a stored row kept), Exit.
inline void slashNothing(testing_support::ScriptedDialogs& dialogs, QDialog& d,
                         const char* window = "frmSlashing") {
    dialogs.expect(window, [](QDialog& s) {
        auto* activate = s.findChild<QPushButton*>("cmdActivate");
        if (activate->isVisible() && activate->isEnabled()) {
            QTest::mouseClick(activate, Qt::LeftButton);
        }
        QTest::mouseClick(s.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    click(d, "cmdSlashing");
    EXPECT_FALSE(dialogs.pending());
}

// The case-rate picker of a case rate ("..." of the case rate `index`): the row of `code`
// chosen.
inline void pickCode(testing_support::ScriptedDialogs& dialogs, QDialog& d, int index,
                     const char* code) {
    dialogs.expect("frmLookUp", [code](QDialog& p) {
        auto& list = *p.findChild<ui::FlexGrid*>("flxPackage");
        for (int r = 1; r < list.Rows(); ++r) {
            if (list.TextMatrix(r, 1) == code) {
                list.setRow(r);
            }
        }
        QTest::mouseClick(p.findChild<QPushButton*>("cmdOptions(1)"), Qt::LeftButton);
        return p.result();
    });
    click(d, index == 0 ? "cmdLookPackage(0)" : "cmdLookPackage(1)");
    EXPECT_FALSE(dialogs.pending());
}

// How the clerk leaves the case-rate picker without a pick.
enum class LeftWithout { CloseButton, Esc, TitleBarX };
inline const char* leftWithoutName(LeftWithout how) {
    return how == LeftWithout::CloseButton ? "Close" : how == LeftWithout::Esc ? "Esc" : "X";
}

// The case-rate picker of a case rate ("..." of the case rate `index`) left without a pick.
inline void leaveCaseRatePicker(testing_support::ScriptedDialogs& dialogs, QDialog& d, int index,
                                LeftWithout how) {
    dialogs.expect("frmLookUp", [how](QDialog& p) {
        if (how == LeftWithout::CloseButton) {
            QTest::mouseClick(p.findChild<QPushButton*>("cmdOptions(0)"), Qt::LeftButton);
        } else if (how == LeftWithout::Esc) {
            QTest::keyClick(&p, Qt::Key_Escape);
        } else {
            p.close();  // the title bar's X
        }
        return p.result();
    });
    click(d, index == 0 ? "cmdLookPackage(0)" : "cmdLookPackage(1)");
    EXPECT_FALSE(dialogs.pending());
}

// What a case-rate window shows (every text of its controls, its hidden holders too), the
// buttons its case rates decide, and the codes it will save.
inline QStringList caseRatesShown(QDialog& d) {
    QStringList out = testing_support::screenTexts(d, testing_support::Controls::HiddenToo);
    for (const char* name : {"cmdManual", "cmdLookPackage(1)"}) {
        out << QStringLiteral("%1=%2").arg(QLatin1String(name),
                                           d.findChild<QPushButton*>(name)->isEnabled()
                                               ? QStringLiteral("enabled")
                                               : QStringLiteral("disabled"));
    }
    out << QStringLiteral("FirstICDRVS=") + d.property("FirstICDRVS").toString()
        << QStringLiteral("SecondICDRVS=") + d.property("SecondICDRVS").toString();
    return out;
}

// The packages and case-rate codes of the saved computation: first and second package, first
// and second code.
inline std::string storedCaseRateCodes(data::Db& db) {
    const data::RecordSet rs = db.open(
        "SELECT PackageID, PackageIDSecondary, FirstICDRVS, SecondICDRVS FROM "
        "Davrelon.tbMedActual");
    return QStringList{rs.text("PackageID"), rs.text("PackageIDSecondary"),
                       rs.text("FirstICDRVS").trimmed(), rs.text("SecondICDRVS").trimmed()}
        .join(' ')
        .toStdString();
}

// The case-rate window's Save clicked: the window closes with its computation stored.
inline void saveClosing(testing_support::ScriptedMessages& messages, QDialog& d) {
    click(d, "cmdSave");
    EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
}

// Two case rates in the list, "A91" (DENGUE, package 7) and "A01.0" (TYPHOID, package 8), both
// picked in the case-rate window that `open` opens, and its computation saved.
inline void saveWithBothCaseRates(testing_support::ScriptedDialogs& dialogs,
                                  testing_support::ScriptedMessages& messages, data::Db& db,
                                  const std::function<bool(std::function<void(QDialog&)>)>& open) {
    testing_support::insertRow(
        db, "Davrelon.tbMed_MedicalCaseRates",
        {{"ICDCode", "A91"}, {"Description", "DENGUE"}, {"PackageID", 7}, {"Status", 1}});
    testing_support::insertRow(
        db, "Davrelon.tbMed_MedicalCaseRates",
        {{"ICDCode", "A01.0"}, {"Description", "TYPHOID"}, {"PackageID", 8}, {"Status", 1}});
    open([&](QDialog& d) {
        pickCode(dialogs, d, 0, "A91");
        pickCode(dialogs, d, 1, "A01.0");
        saveClosing(messages, d);
    });
}

// A computation of the claim `idNum` saved with two case rates through the case-rate window that
// `open` opens, opened again: a case rate picked again as it was, then its picker left without
// a pick (Close, Esc, the title bar's X), changes nothing on the screen, and the save stores
// every column as the same save without the second look does, the codes of both case rates and
// the claim's eClaims data included. The same for either case rate.
inline void expectPickersLeftWithoutAPickKeepBothCaseRates(
    testing_support::ScriptedDialogs& dialogs, testing_support::ScriptedMessages& messages,
    data::Db& db, const QString& idNum,
    const std::function<bool(std::function<void(QDialog&)>)>& open) {
    const auto save = [&messages](QDialog& d) { saveClosing(messages, d); };
    saveWithBothCaseRates(dialogs, messages, db, open);
    ASSERT_EQ(storedCaseRateCodes(db), "7 8 A91 A01.0");
    const QStringList stamps{"UserID",
                             "DateComputed",
                             "RowVersion",
                             "RowVersionUser",
                             "RowVersionAt",
                             "DoctorsRowVersion",
                             "DoctorsRowVersionUser",
                             "DoctorsRowVersionAt"};
    const auto stored = [&] {
        QList<QStringList> rows;
        for (const QString& table : computationTables()) {
            if (table != QLatin1String("Davrelon.tbMedComputedLog")) {
                rows += testing_support::storedRows(
                    db, QStringLiteral("SELECT * FROM %1 WHERE IDNum = ?").arg(table), {idNum},
                    stamps);
            }
        }
        const data::RecordSet eClaims =
            db.call(QStringLiteral("DavreRep_PatientXML_Multiple"), {idNum, QStringLiteral("4")});
        for (int r = 0; r < eClaims.recordCount(); ++r) {
            rows << testing_support::storedRowText(eClaims, r);
        }
        return rows;
    };
    const char* codes[2] = {"A91", "A01.0"};
    for (const int index : {0, 1}) {
        // What the save stores after the case rate is picked again as it was.
        open([&](QDialog& d) {
            pickCode(dialogs, d, index, codes[index]);
            save(d);
        });
        const QList<QStringList> before = stored();
        for (const LeftWithout how :
             {LeftWithout::CloseButton, LeftWithout::Esc, LeftWithout::TitleBarX}) {
            SCOPED_TRACE(testing::Message()
                         << "case rate " << index + 1 << ", " << leftWithoutName(how));
            open([&](QDialog& d) {
                pickCode(dialogs, d, index, codes[index]);
                const QStringList shown = caseRatesShown(d);
                leaveCaseRatePicker(dialogs, d, index, how);
                EXPECT_EQ(testing_support::screenChanges(shown, caseRatesShown(d)).toStdString(),
                          "");
                save(d);
            });
            EXPECT_EQ(storedCaseRateCodes(db), "7 8 A91 A01.0");
            EXPECT_EQ(testing_support::storedRowChanges(before, stored()).toStdString(), "");
        }
    }
}

// A credit memo "CM-7" stored for the claim `idNum` (room and board 2,310, drugs 3,500, others
// 1,190).
inline void insertCreditMemo(data::Db& db, const char* idNum) {
    testing_support::insertRow(db, "Davrelon.tbMedCM",
                               {{"IdNum", idNum},
                                {"CMNumber", "CM-7"},
                                {"CMRoomBoard", 2310},
                                {"CMDrugs", 3500},
                                {"CMOthers", 1190},
                                {"CMOR", 0},
                                {"UserID", "E1"}});
}

// The credit memo "CM-7" of a saved computation as the window `d` opens with it: its box shown
// and ticked with the number where `shown`, else neither shown, ticked nor filled.
inline void expectStoredCreditMemoShown(QDialog& d, bool shown) {
    auto* box = d.findChild<QCheckBox*>("chkCM");
    EXPECT_EQ(box->isVisibleTo(&d), shown);
    EXPECT_EQ(box->isChecked(), shown);
    EXPECT_EQ(d.findChild<QLineEdit*>("txtCM")->text(), shown ? "CM-7" : "");
}

// The late-submission mark of the claim (0 when none).
inline int lateSubmissionMark(data::Db& db) {
    return db.scalar("SELECT COALESCE(LateSubmission, 0) FROM Davrelon.tbMedPatient").toInt();
}

// The stored credit memos, one line each: the number and the four amounts.
inline std::string storedCreditMemos(data::Db& db) {
    const data::RecordSet rs =
        db.open("SELECT CMNumber, CMRoomBoard, CMDrugs, CMOthers, CMOR FROM Davrelon.tbMedCM");
    QStringList rows;
    for (const QVariantList& row : rs.rows()) {
        QStringList cells{row.value(0).toString()};
        for (int c = 1; c < row.size(); ++c) {
            cells << QString::number(row.value(c).toDouble(), 'f', 2);
        }
        rows << cells.join(' ');
    }
    return rows.join('\n').toStdString();
}

// The case type's frame and Slashing, as the window shows them: "locked" or "open".
inline std::string caseTypeAndSlashing(QDialog& d) {
    const auto state = [](const QWidget* w) { return w->isEnabled() ? "open" : "locked"; };
    return std::string("case type ") + state(d.findChild<QGroupBox*>("fraCompute(0)")) +
           ", Slashing " + state(d.findChild<QPushButton*>("cmdSlashing"));
}

// The list `name` of the window opened (with F4 where `withF4`, else with the mouse, for a
// list that takes no key) and in the open list the entry at `row` (from the first, Home and the
// arrow down) or, where `row` is negative, the entry it shows chosen with Enter.
inline void chooseInList(QDialog& d, const char* name, bool withF4, int row = -1) {
    auto* box = d.findChild<QComboBox*>(name);
    ASSERT_NE(box, nullptr) << name;
    QAbstractItemView* list = box->view();
    if (withF4) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F4);
    } else {
        clickInView(d, name);
    }
    ASSERT_TRUE(list->isVisible());
    if (row >= 0) {
        QTest::keyClick(list, Qt::Key_Home);
        for (int r = 0; r < row; ++r) {
            QTest::keyClick(list, Qt::Key_Down);
        }
    }
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
}

// The confinement's days typed anew ("9") and moved with the arrows, down and up again.
inline void changeTheDays(QDialog& d) {
    auto* days = d.findChild<QLineEdit*>("txtDays");
    ASSERT_NE(days, nullptr);
    days->setFocus();
    QTest::keyClick(days, Qt::Key_End);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(days, Qt::Key_Backspace);
    }
    QTest::keyClicks(days, "9");
    clickInView(d, "UpDown(down)");
    clickInView(d, "UpDown(up)");
    EXPECT_EQ(days->text(), "9");
}

}  // namespace window_steps
