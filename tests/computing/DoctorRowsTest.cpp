// The doctors' grid of the computation window of every era, in-patient and out-patient, on
// both engines, driven by the clerk's keys: a doctor added, given a role and taken off leaves
// every other doctor's row as it was, on screen and stored; a fee typed that no fee is (too
// large for the cell, negative) is refused with the reason and never cut; a doctor added gets
// the insurer's fee recorded for him by one rule in every window, within what the case rates
// leave; a doctor billed once for two roles is counted once, each role's part set by the clerk,
// and a role added for a doctor on the claim takes none of the insurer's fee; roles above the
// bill line, a role's insurer share above its Actual fee and doctors above the case rates'
// professional fee are refused by the save, nothing stored.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"

namespace {

using namespace window_steps;

// The doctor list's answer: the row of `code` chosen with OK.
std::function<int(QDialog&)> chooseDoctor(const QString& code) {
    return [code](QDialog& d) {
        auto* list = d.findChild<QTableWidget*>("lstItems");
        EXPECT_NE(list, nullptr);
        for (int r = 0; list != nullptr && r < list->rowCount(); ++r) {
            if (list->item(r, 0)->text() == code) {
                list->setCurrentCell(r, 0);
            }
        }
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return d.result();
    };
}

// The doctor of a row taken off as the clerk does it: the code erased and Enter.
void eraseDoctor(outside::EntryGrid& g, int row) {
    clickCell(g, row, 0);
    QTest::keyClick(g.viewport(), Qt::Key_F2);
    auto* editor = g.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Every cell of the rows `first` to `last`, one line a row.
QStringList rowsOf(outside::EntryGrid& g, int first, int last) {
    QStringList out;
    for (int r = first; r <= last; ++r) {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c) {
            cells << g.TextMatrix(r, c);
        }
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

class DoctorRowsEveryEra : public EveryEraTest {
  protected:
    bool caseRates() const { return QString::fromLatin1(era().window).endsWith("ACR"); }
    int roleColumn() const { return caseRates() ? 6 : 4; }
    QString id() const { return QString::fromLatin1(era().idNum); }

    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnAllowSplitCaseRate = true;
        state::hospital().blnAllowUserVerification = false;
        insertDoctorNames(
            db(),
            {{"D1", "Reyes"}, {"D2", "Cruz"}, {"D3", "Lim"}, {"D4", "Santos"}, {"D5", "Tan"}});
        // The physician, the surgeon, and an anesthesiologist whose stored share (750) is below
        // the fee he charged (1,408): a fill of the relative units would give him his charge.
        // Their insurer's fees (1,800) leave 1,200 of the case rate's professional fee (3,000).
        for (const StoredDoctor& s : {StoredDoctor{"D1", "P", 1, 7200, 250, 6950},
                                      StoredDoctor{"D2", "S", 2, 15000, 800, 14200},
                                      StoredDoctor{"D3", "A", 3, 1408, 750, 658}}) {
            insertStoredDoctor(db(), id(), s);
        }
        // The operation's relative units, read as the window opens.
        insert("Davrelon.tbMedHospital", {{"PCF", 1000}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", id()}, {"DiagID", "1"}, {"RVSCode", "10060"}});
        insert("Davrelon.tbMedRVS", {{"Node_Key", "10060"}, {"Unit", 10}});
        // The fees billed for the doctors added.
        bill("D4", 4000);
        bill("D5", 2500);
    }
    void bill(const char* doctor, double amount) {
        if (era().outPatient) {
            insertVisitBill(db(), era().idNum, doctor, "MD", amount);
        } else {
            insertBill(db(), era().idNum, doctor, "MD", amount);
        }
    }
    // The stored fees of the computation's doctors: doctor, role, actual and insurer's fee.
    QStringList storedFees() {
        QStringList out;
        const data::RecordSet rs = db().open(
            "SELECT DoctorID, DocType, ActualPF, DavrelonPF FROM Davrelon.tbMedActualDoctor "
            "WHERE IDNum = ? ORDER BY DoctorID, DocType",
            {id()});
        for (const QVariantList& r : rs.rows()) {
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.value(0).toString(), r.value(1).toString(),
                            QString::number(r.value(2).toDouble(), 'g', 15),
                            QString::number(r.value(3).toDouble(), 'g', 15));
        }
        return out;
    }
    // Saves the computation; the window closes.
    void save(QDialog& d) {
        if (caseRates()) {
            click(d, "cmdsplit");
        }
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }
};

// A doctor added from the doctor list, given a role, taken off and added again by code: every
// other row stays as it was on screen, and the others' stored fees after the save.
TEST_P(DoctorRowsEveryEra, AddingOrRemovingADoctorLeavesEveryOtherDoctor) {
    const QStringList stored = storedFees();
    ASSERT_EQ(stored.size(), 3);
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        ASSERT_EQ(doctors.Rows(), 4);
        era().first(d, messages);
        const QStringList others = rowsOf(doctors, 1, 3);
        click(d, "cmdAdd");
        ASSERT_EQ(doctors.Rows(), 5);
        dialogs.expect("frmDoctorPicker", chooseDoctor("D4"));
        clickCell(doctors, 4, 0);
        QTest::keyClick(doctors.viewport(), Qt::Key_F4);
        EXPECT_FALSE(dialogs.pending());
        ASSERT_EQ(doctors.TextMatrix(4, 0), "D4");
        EXPECT_EQ(rowsOf(doctors, 1, 3), others) << "added from the list";
        chooseRole(d, 4, "mnuPhysician2");
        QCoreApplication::processEvents();  // the window's step after the role menu
        EXPECT_EQ(doctors.TextMatrix(4, roleColumn()), "P2");
        EXPECT_EQ(rowsOf(doctors, 1, 3), others) << "given a role";
        eraseDoctor(doctors, 4);
        EXPECT_EQ(doctors.TextMatrix(4, 1), "");
        EXPECT_EQ(doctors.TextMatrix(4, 2), "");
        EXPECT_EQ(rowsOf(doctors, 1, 3), others) << "taken off";
        typeInCell(doctors, 4, 0, "D4");
        ASSERT_EQ(doctors.TextMatrix(4, 0), "D4");
        EXPECT_EQ(rowsOf(doctors, 1, 3), others) << "added by code";
        save(d);
    }));
    QStringList after = storedFees();
    after.removeIf([](const QString& row) { return row.startsWith("D4 "); });
    EXPECT_EQ(after, stored);
}

// A doctor's code typed into a new row and Enter, then a role from the menu, in every era's
// window: the rows fill with the doctors' names and fees and the clerk sees no message at all
// (no error box on a good row). Stored as shown.
TEST_P(DoctorRowsEveryEra, ADoctorsCodeEnteredFillsTheRowWithoutAMessage) {
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        era().first(d, messages);
        messages.clear();
        click(d, "cmdAdd");
        typeInCell(doctors, 4, 0, "D4");
        EXPECT_EQ(doctors.TextMatrix(4, 0), "D4");
        EXPECT_FALSE(doctors.TextMatrix(4, 1).trimmed().isEmpty());
        EXPECT_EQ(doctors.TextMatrix(4, 2), "4000.00");
        chooseRole(d, 4, "mnuPhysician2");
        QCoreApplication::processEvents();  // the window's step after the role menu
        EXPECT_EQ(doctors.TextMatrix(4, roleColumn()), "P2");
        click(d, "cmdAdd");
        typeInCell(doctors, 5, 0, "D5");
        EXPECT_EQ(doctors.TextMatrix(5, 2), "2500.00");
        chooseRole(d, 5, "mnuSurgeon2");
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
        save(d);
    }));
    const QStringList stored = storedFees();
    EXPECT_EQ(stored.filter(QRegularExpression("^D4 P2 4000 ")).size(), 1)
        << stored.join(" / ").toStdString();
    EXPECT_EQ(stored.filter(QRegularExpression("^D5 S2 2500 ")).size(), 1)
        << stored.join(" / ").toStdString();
}

// The texts a clerk may type into the Actual and the insurer's fee cells: what is no fee (no
// amount, more than two decimals, below 0, above the one limit of 999,999,999.99) is refused in a
// box naming the cell, the rows as they were; a fee is taken whole, in its plain form, and stored
// as the cell shows it.
TEST_P(DoctorRowsEveryEra, ATypedFeeIsTakenWholeOrRefusedNeverCut) {
    state::settings().blnAllowUpdateDoctorPF = true;  // the Actual column open to typing
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        era().first(d, messages);
        const QString field[] = {"Actual fee", "Davrelon fee"};
        const std::pair<const char*, const char*> refused[] = {
            {"1e3", "is not an amount: \"1e3\"."},
            {"1e12", "is not an amount: \"1e12\"."},
            {"12.345", "has more than two decimals."},
            {"-1", "cannot be negative."},
            {"1000000000.00", "cannot be more than 999,999,999.99."},
            {"1000000000000", "cannot be more than 999,999,999.99."},
        };
        for (const int col : {2, 3}) {
            for (const auto& [typed, reason] : refused) {
                SCOPED_TRACE(std::to_string(col) + " " + typed);
                const QStringList before = rowsOf(doctors, 1, 3);
                const int shown = messages.count();
                typeInCell(doctors, 1, col, QLatin1String(typed));
                ASSERT_EQ(messages.count(), shown + 1);
                EXPECT_EQ(messages.last().text,
                          field[col - 2] + " (doctor row 1) " + QLatin1String(reason));
                EXPECT_EQ(rowsOf(doctors, 1, 3), before);
                EXPECT_FALSE(doctors.IsEditing());
            }
        }
        // The charges grid's amount cells refuse what is no amount alike, in the save's words.
        auto& charges = grid(d, "geCompute");
        const QStringList charged = rowsOf(charges, 1, charges.Rows() - 1);
        const int shown = messages.count();
        typeInCell(charges, 1, 2, "1e3");
        ASSERT_EQ(messages.count(), shown + 1);
        EXPECT_EQ(messages.last().text,
                  "Davrelon (" + charges.TextMatrix(1, 0) + ") is not an amount: \"1e3\".");
        EXPECT_EQ(rowsOf(charges, 1, charges.Rows() - 1), charged);
        // Taken whole: eleven and twelve characters, and a fee with its thousands separator.
        typeInCell(doctors, 2, 2, "10000000.50");
        EXPECT_EQ(doctors.TextMatrix(2, 2), "10000000.50");
        typeInCell(doctors, 2, 2, "123456789.00");
        EXPECT_EQ(doctors.TextMatrix(2, 2), "123456789.00");
        typeInCell(doctors, 1, 2, "1,234.50");
        EXPECT_EQ(doctors.TextMatrix(1, 2), "1234.50");
        save(d);
    }));
    EXPECT_EQ(storedFees(),
              (QStringList{"D1 P 1234.5 250", "D2 S 123456789 800", "D3 A 1408 750"}));
}

// The doctor added gets the insurer's fee recorded for him on the admission, whether typed by
// code or taken from the list, and keeps it as the rows are gone through: the claim form's share
// of a doctor on it, nothing for a doctor new to the claim. His actual fee is his bill's.
TEST_P(DoctorRowsEveryEra, TheAddedDoctorsInsurerFeeIsTheOneRecordedForHim) {
    insert("Davrelon.tbMedDoctors", {{"IDNum", id()},
                                     {"DocType", "C"},
                                     {"DocCode", "D4"},
                                     {"ActualPF", 4000},
                                     {"DavrelonPF", 1200},
                                     {"PatientPF", 2800}});
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        era().first(d, messages);
        click(d, "cmdAdd");
        typeInCell(doctors, 4, 0, "D4");
        click(d, "cmdAdd");
        dialogs.expect("frmDoctorPicker", chooseDoctor("D5"));
        clickCell(doctors, 5, 0);
        QTest::keyClick(doctors.viewport(), Qt::Key_F4);
        ASSERT_EQ(doctors.TextMatrix(5, 0), "D5");
        // Through the rows and back.
        clickCell(doctors, 1, 0);
        clickCell(doctors, 4, 0);
        clickCell(doctors, 5, 0);
        clickCell(doctors, 1, 0);
        EXPECT_EQ(doctors.TextMatrix(4, 2), "4000.00");
        EXPECT_EQ(doctors.TextMatrix(4, 3), "1200.00");
        EXPECT_EQ(doctors.TextMatrix(5, 2), "2500.00");
        EXPECT_EQ(doctors.TextMatrix(5, 3), "0.00");
        if (caseRates()) {
            EXPECT_EQ(doctors.TextMatrix(4, 4), "1200.00");
            EXPECT_EQ(doctors.TextMatrix(4, 5), "0.00");
        }
        save(d);
    }));
    EXPECT_EQ(storedFees(), (QStringList{"D1 P 7200 250", "D2 S 15000 800", "D3 A 1408 750",
                                         "D4  4000 1200", "D5  2500 0"}));
}

// A doctor billed once (4,000) on two rows, a role on the first: the second gets what the first
// leaves, the clerk sets a row's part in its Actual cell (open although the hospital keeps the
// Actual column shut) and the other row takes the rest; a part above his fee is refused; a row
// taken off gives its part back. Stored, the parts add up to the bill line.
TEST_P(DoctorRowsEveryEra, ADoctorBilledOnceForTwoRolesIsCountedOnce) {
    bill("D1", 7200);  // the physician's fee set by his bill line: his Actual cell stays shut
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        era().first(d, messages);
        click(d, "cmdAdd");
        typeInCell(doctors, 4, 0, "D4");
        EXPECT_EQ(doctors.TextMatrix(4, 2), "4000.00");
        chooseRole(d, 4, "mnuPhysician2");
        QCoreApplication::processEvents();
        ASSERT_EQ(doctors.TextMatrix(4, roleColumn()), "P2");
        click(d, "cmdAdd");
        typeInCell(doctors, 5, 0, "D4");
        EXPECT_EQ(doctors.TextMatrix(5, 2), "0.00");
        EXPECT_EQ(doctors.TextMatrix(4, 2), "4000.00");
        EXPECT_TRUE(doctors.CellEditable(4, 2));
        EXPECT_TRUE(doctors.CellEditable(5, 2));
        EXPECT_FALSE(doctors.CellEditable(1, 2));
        typeInCell(doctors, 5, 2, "1500");
        EXPECT_EQ(doctors.TextMatrix(5, 2), "1500.00");
        EXPECT_EQ(doctors.TextMatrix(4, 2), "2500.00");
        typeInCell(doctors, 4, 2, "5000");
        EXPECT_TRUE(messages.last().text.startsWith("The roles of Dr. "));
        EXPECT_TRUE(messages.last().text.endsWith(
            " share his billed fee of 4,000.00: the part of one role cannot be more."));
        EXPECT_EQ(doctors.TextMatrix(4, 2), "2500.00");
        // The second row taken off and added again.
        eraseDoctor(doctors, 5);
        EXPECT_EQ(doctors.TextMatrix(4, 2), "4000.00");
        EXPECT_FALSE(doctors.CellEditable(4, 2));
        typeInCell(doctors, 5, 0, "D4");
        typeInCell(doctors, 5, 2, "1000");
        EXPECT_EQ(doctors.TextMatrix(4, 2), "3000.00");
        save(d);
    }));
    const QStringList stored = storedFees();
    EXPECT_TRUE(stored.contains("D4  1000 0")) << stored.join(" / ").toStdString();
    EXPECT_TRUE(stored.contains("D4 P2 3000 0")) << stored.join(" / ").toStdString();
}

// The physician (7,200 of his 9,000 bill line, the insurer's 250) added again in a second role:
// an empty row, F2, his code, Return, "Surgeon 2" from the role menu, Save. The role takes what
// the bill line leaves (1,800) and none of the insurer's fee, which his first role keeps; no fee
// rule of the window gives it one.
TEST_P(DoctorRowsEveryEra, ASecondRoleForADoctorOnTheClaimTakesNoInsurersFee) {
    bill("D1", 9000);
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        era().first(d, messages);
        click(d, "cmdAdd");
        typeInCell(doctors, 4, 0, "D1");
        EXPECT_EQ(doctors.TextMatrix(4, 2), "1800.00");
        EXPECT_EQ(doctors.TextMatrix(4, 3), "0.00");
        chooseRole(d, 4, "mnuSurgeon2");
        QCoreApplication::processEvents();  // the window's step after the role menu
        ASSERT_EQ(doctors.TextMatrix(4, roleColumn()), "S2");
        clickCell(doctors, 1, 0);
        clickCell(doctors, 4, 0);
        EXPECT_EQ(doctors.TextMatrix(4, 2), "1800.00");
        EXPECT_EQ(doctors.TextMatrix(4, 3), "0.00");
        if (caseRates()) {
            EXPECT_EQ(doctors.TextMatrix(4, 4), "0.00");
            EXPECT_EQ(doctors.TextMatrix(4, 5), "0.00");
        }
        // The first role keeps his fee and the insurer's.
        EXPECT_EQ(doctors.TextMatrix(1, 2).toDouble(), 7200);
        EXPECT_EQ(doctors.TextMatrix(1, 3).toDouble(), 250);
        save(d);
    }));
    EXPECT_EQ(storedFees(),
              (QStringList{"D1 P 7200 250", "D1 S2 1800 0", "D2 S 15000 800", "D3 A 1408 750"}));
}

// A save the doctors' fee rule refuses: the clerk's sentence naming the doctor and the figures,
// the window open, nothing stored.
class DoctorFeeRuleEveryEra : public DoctorRowsEveryEra {
  protected:
    void expectRefused(QDialog& d, const QString& refusal) {
        const QStringList stored = storedFees();
        const int version =
            db().scalar("SELECT COALESCE(RowVersion, 0) FROM Davrelon.tbMedActual WHERE IDNum = ?",
                        {id()})
                .toInt();
        if (caseRates()) {
            click(d, "cmdsplit");
        }
        click(d, "cmdSave");
        ASSERT_GT(messages.count(), 0);
        EXPECT_EQ(messages.last().text, refusal);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(storedFees(), stored);
        EXPECT_EQ(
            db().scalar("SELECT COALESCE(RowVersion, 0) FROM Davrelon.tbMedActual WHERE IDNum = ?",
                        {id()})
                .toInt(),
            version);
    }
};

// The physician's roles stored above his bill line (7,200 and 3,000 on 9,000, as billing lowers a
// line after the claim was computed): the window shows the second role within what the line
// leaves (1,800), tells the clerk, and a save stores the roles so.
TEST_P(DoctorFeeRuleEveryEra, RolesAboveTheBillLineAreKeptWithinIt) {
    bill("D1", 9000);
    insertStoredDoctor(db(), id(), {"D1", "S2", 4, 3000, 0, 3000});
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        ASSERT_EQ(doctors.TextMatrix(4, 0), "D1");
        EXPECT_EQ(doctors.TextMatrix(4, 2), "1800.00");
        const QString told = messages.texts().join(" / ");
        EXPECT_TRUE(told.contains("(Surgeon 2), fee line ") &&
                    told.contains("billing 9,000.00 now: Actual fee 3,000.00 before, 1,800.00 now"))
            << told.toStdString();
        era().first(d, messages);
        save(d);
    }));
    EXPECT_EQ(storedFees(),
              (QStringList{"D1 P 7200 250", "D1 S2 1800 0", "D2 S 15000 800", "D3 A 1408 750"}));
}

// The anesthesiologist's insurer share typed above his Actual fee of 1,408.
TEST_P(DoctorFeeRuleEveryEra, ARolesInsurerShareAboveItsActualFeeIsRefused) {
    ASSERT_FALSE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        era().first(d, messages);
        typeInCell(doctors, 3, 3, "1500");
        ASSERT_EQ(doctors.TextMatrix(3, 3).toDouble(), 1500);
        expectRefused(d, QStringLiteral("The insurer's share of Dr. %1 in doctor row 3 "
                                        "(1,500.00) is more than the Actual fee of that role "
                                        "(1,408.00): a role's insurer share is never more than "
                                        "its own Actual fee.")
                             .arg(doctors.TextMatrix(3, 1).trimmed()));
    }));
}

// A doctor added whose recorded insurer's fee is 2,000 starts with the 1,200 the case rate's
// professional fee of 3,000 leaves after the others (the whole 2,000 where there is no case
// rate); raised to 1,500 by hand, the doctors ask 3,300 of the case rate's 3,000 and the save is
// refused. Without a case rate nothing bounds the doctors together, and the save goes through.
TEST_P(DoctorFeeRuleEveryEra, ACaseRateClaimsDoctorsAboveItsProfessionalFeeAreRefused) {
    insert("Davrelon.tbMedDoctors", {{"IDNum", id()},
                                     {"DocType", "C"},
                                     {"DocCode", "D4"},
                                     {"ActualPF", 4000},
                                     {"DavrelonPF", 2000},
                                     {"PatientPF", 2000}});
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        era().first(d, messages);
        click(d, "cmdAdd");
        typeInCell(doctors, 4, 0, "D4");
        EXPECT_EQ(doctors.TextMatrix(4, 3), caseRates() ? "1200.00" : "2000.00");
        typeInCell(doctors, 4, 3, "1500");
        if (!caseRates()) {
            save(d);
            return;
        }
        expectRefused(
            d, QStringLiteral("The doctors' insurer fees add up to 3,300.00, more "
                              "than the professional fee of the case rates "
                              "(3,000.00): Dr. %1 in doctor row 1 (250.00), Dr. %2 in "
                              "doctor row 2 (800.00), Dr. %3 in doctor row 3 (750.00) "
                              "and Dr. %4 in doctor row 4 (1,500.00). Lower them by "
                              "300.00 in all.")
                   .arg(doctors.TextMatrix(1, 1).trimmed(), doctors.TextMatrix(2, 1).trimmed(),
                        doctors.TextMatrix(3, 1).trimmed(), doctors.TextMatrix(4, 1).trimmed()));
    });
    EXPECT_EQ(saved, !caseRates());
    EXPECT_EQ(storedFees().contains("D4  4000 1500"), !caseRates());
}

// A doctor without a bill line (D6) added by code: no bill sets his Actual fee, so in the
// case-rate windows his Actual cell opens to the clerk (the hospital keeping the Actual column
// shut) and the insurer's share he is given stands within the Actual fee typed and within what
// the case rates leave (1,200 of 3,000 after the others' 1,800); above either the save is
// refused naming him and his row. The windows without case rates keep the column shut.
TEST_P(DoctorFeeRuleEveryEra, AnUnbilledDoctorsFeeIsClaimedWithinHisActualFee) {
    insertDoctorNames(db(), {{"D6", "Uy"}});
    bill("D1", 7200);  // the physician's Actual fee is his bill line's
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        era().first(d, messages);
        click(d, "cmdAdd");
        typeInCell(doctors, 4, 0, "D6");
        ASSERT_EQ(doctors.TextMatrix(4, 0), "D6");
        EXPECT_EQ(doctors.TextMatrix(4, 2), "0.00");
        EXPECT_FALSE(doctors.CellEditable(1, 2)) << "a billed doctor's Actual stays shut";
        EXPECT_EQ(doctors.CellEditable(2, 2), caseRates()) << "the stored surgeon has no bill";
        EXPECT_EQ(doctors.CellEditable(4, 2), caseRates());
        if (!caseRates()) {
            return;
        }
        const QString name = doctors.TextMatrix(4, 1).trimmed();
        typeInCell(doctors, 4, 2, "400");
        EXPECT_EQ(doctors.TextMatrix(4, 2), "400");
        typeInCell(doctors, 4, 3, "500");
        expectRefused(d, QStringLiteral("The insurer's share of Dr. %1 in doctor row 4 (500.00) "
                                        "is more than the Actual fee of that role (400.00): a "
                                        "role's insurer share is never more than its own Actual "
                                        "fee.")
                             .arg(name));
        typeInCell(doctors, 4, 2, "3000");
        typeInCell(doctors, 4, 3, "1300");
        expectRefused(
            d, QStringLiteral("The doctors' insurer fees add up to 3,100.00, more "
                              "than the professional fee of the case rates "
                              "(3,000.00): Dr. %1 in doctor row 1 (250.00), Dr. %2 in "
                              "doctor row 2 (800.00), Dr. %3 in doctor row 3 (750.00) "
                              "and Dr. %4 in doctor row 4 (1,300.00). Lower them by "
                              "100.00 in all.")
                   .arg(doctors.TextMatrix(1, 1).trimmed(), doctors.TextMatrix(2, 1).trimmed(),
                        doctors.TextMatrix(3, 1).trimmed(), name));
        typeInCell(doctors, 4, 3, "1200");
        save(d);
    });
    EXPECT_EQ(saved, caseRates());
    if (caseRates()) {
        EXPECT_TRUE(storedFees().contains("D6  3000 1200"))
            << storedFees().join(" / ").toStdString();
        // Opened again, his Actual cell is open and shows the fee stored.
        ui::Instances::unloadAll();
        openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            auto& doctors = grid(d, "geDoctor");
            ASSERT_EQ(doctors.TextMatrix(4, 0).trimmed(), "D6");
            EXPECT_EQ(doctors.TextMatrix(4, 2), "3000.00");
            EXPECT_EQ(doctors.TextMatrix(4, 3).toDouble(), 1200);
            EXPECT_TRUE(doctors.CellEditable(4, 2));
            EXPECT_FALSE(doctors.CellEditable(1, 2));
        });
    }
}

DAVRELON_EVERY_ERA(DoctorFeeRuleEveryEra);

DAVRELON_EVERY_ERA(DoctorRowsEveryEra);

}  // namespace
