// No text a clerk types or pastes into an amount box or cell of a claim entry window (each era's
// and the direct filer's, on its stored claim of StoredClaimFixture.h, both engines) is kept or
// brings the window down: figures beyond what the field holds (16, 20 and 40 digits), an
// exponent, three decimals and a negative figure are refused in the field's own words when the
// edit ends (Tab or Enter), the window open, no figure of the charges or doctors grids computed
// from them, nothing stored; a save with such a text left in a box says so once and stores
// nothing; Close and the window's X close it after the closing question alone. A text pasted
// into a cell (two spreadsheet cells, two lines, a blank or a letter in a figure) is refused
// whole, never joined into another figure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <iterator>
#include <string>
#include <utility>

#include "AmountTexts.h"
#include "SaveChecks.h"
#include "StoredClaimFixture.h"
#include "data/RecordSet.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/controls/EntryGrid.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

namespace {

using testing_support::TextEntry;

// An amount box or cell of a window, the words its refusals name it by and its largest amount.
struct EntryAmountField {
    const char* field;
    const char* largest;
    bool negativeAllowed;
    // A box: its object name, and the button that shows it ("" none). A cell: its grid (charges
    // or doctors), row and column.
    const char* box;
    const char* showWith;
    bool doctors;
    int row;
    int col;
};

const char* const kEntryClaimLargest = testing_support::kLargestAmount;

// The cells every claim entry window has: a charge line's three amounts and the first
// physician's three fees (the patient's shares may be below 0).
const EntryAmountField kEntryAmountCells[] = {
    {"Actual Charges (b. Drugs & Medicines)", kEntryClaimLargest, false, "", "", false, 2, 1},
    {"Hospital Claim (b. Drugs & Medicines)", kEntryClaimLargest, false, "", "", false, 2, 2},
    {"Patient Claim (b. Drugs & Medicines)", kEntryClaimLargest, true, "", "", false, 2, 3},
    {"Actual fee (Physician 1)", kEntryClaimLargest, false, "", "", true, 1, 3},
    {"Davrelon fee (Physician 1)", kEntryClaimLargest, false, "", "", true, 1, 4},
    {"Patient's fee (Physician 1)", kEntryClaimLargest, true, "", "", true, 1, 5},
};

// The boxes of a window: the case-rate claim's outside purchases, the direct filer's waiver.
QList<EntryAmountField> entryAmountBoxesOf(const QString& window) {
    if (window == QLatin1String("frmEntryACR")) {
        return {{"Drugs bought outside", "99,999,999.99", false, "txtTotalDrugs", "", false, 0, 0},
                {"Laboratory performed outside", "99,999,999.99", false, "txtTotalLab", "", false,
                 0, 0}};
    }
    if (window == QLatin1String("frmDirect")) {
        return {{"The waiver's amount", kEntryClaimLargest, false, "txtAmount", "cmdWaiver", false,
                 0, 0}};
    }
    return {};
}

// Every table a claim entry window writes.
const QStringList kEntryWrittenTables{
    "Davrelon.tbMedPatient",       "Davrelon.tbMedActual",
    "Davrelon.tbMedDiagnosis",     "Davrelon.tbMedDoctors",
    "Davrelon.tbMedActualDoctor",  "Davrelon.tbMedConfinementInfo",
    "Davrelon.tbMedMember",        "Davrelon.tbMedEmployer",
    "Davrelon.tbMedClaim",         "Davrelon.tbMedRelationship",
    "Davrelon.tbMedCounter",       "Davrelon.tbMedLogs",
    "Davrelon.tbQualityObjective", "Davrelon.tbMedClaimProcessor",
    "Patient_Data.tbMaster",       "Patient_Data.tbPatient",
    "Patient_Data.tbOutPatient",   "Patient_Data.tbAdmPatientInfoUpdate"};

class EntryAmountTexts : public testing_support::StoredClaimEntryTest {
  protected:
    // Every figure the charges and doctors grids show.
    static QStringList figures(entry::ClaimEntryWindow& w) {
        QStringList cells;
        for (const outside::EntryGrid* g : {w.chargesTab.geCharges, w.doctorsTab.geDoctors}) {
            for (int r = 0; r < g->Rows(); ++r) {
                for (int c = 0; c < g->Cols(); ++c)
                    cells << g->TextMatrix(r, c);
            }
        }
        return cells;
    }
    // The tab that holds the widget shown, the window active.
    static void showTabOf(entry::ClaimEntryWindow& w, QWidget* widget) {
        for (int tab = 0; tab < w.stMed->count(); ++tab) {
            if (w.stMed->widget(tab)->isAncestorOf(widget))
                w.stMed->setCurrentIndex(tab);
        }
        testing_support::activate(w);
    }
    // The save clicked: the window closes, nothing said.
    void saveCloses(entry::ClaimEntryWindow& w) {
        messages.clear();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    }
    // The claim's first final diagnosis as stored.
    QString storedDiagnosis() {
        return db()
            .scalar(
                "SELECT Diagnosis FROM Davrelon.tbMedDiagnosis WHERE IDNum = ? AND "
                "DiagID = '1'",
                {id()})
            .toString();
    }
    // The text typed or pasted into a cell (F2 edits its text, selected), then `end`.
    static void enterInCell(entry::ClaimEntryWindow& w, const EntryAmountField& f,
                            const QString& text, TextEntry how, Qt::Key end) {
        outside::EntryGrid& g = f.doctors ? *w.doctorsTab.geDoctors : *w.chargesTab.geCharges;
        showTabOf(w, &g);
        g.setRow(f.row);
        g.setCol(f.col);
        g.SetFocus();
        if (how == TextEntry::Typed) {
            for (const QChar c : text)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            testing_support::putText(QApplication::focusWidget(), text, how);
        }
        QTest::keyClick(QApplication::focusWidget(), end);
    }
    // The field's text typed or pasted, the edit ended by `end`: refused in the field's words,
    // the window open, no figure of the grids changed; a box keeps the text and the caret until
    // its text is mended (its own typed again, at the end).
    void expectRefused(entry::ClaimEntryWindow& w, const EntryAmountField& f) {
        const QString own = *f.box != 0 ? child<QLineEdit>(w, f.box)->text() : QString();
        testing_support::forEachRefusedEntry(
            QLatin1String(f.field), f.negativeAllowed, {Qt::Key_Tab, Qt::Key_Return},
            [&](const testing_support::RefusedAmountText& t, TextEntry how, Qt::Key end) {
                const QStringList shown = figures(w);
                messages.clear();
                if (*f.box != 0) {
                    auto* box = child<QLineEdit>(w, f.box);
                    testing_support::replaceText(box, QLatin1String(t.text), how);
                    QTest::keyClick(box, end);
                    EXPECT_EQ(box->text(), QLatin1String(t.text));
                    EXPECT_TRUE(box->hasFocus());
                } else {
                    enterInCell(w, f, QLatin1String(t.text), how, end);
                }
                EXPECT_EQ(messages.texts(),
                          QStringList{testing_support::refusalOf(t, QLatin1String(f.field),
                                                                 QLatin1String(f.largest))});
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(figures(w), shown);
            });
        if (*f.box != 0)
            testing_support::replaceText(child<QLineEdit>(w, f.box), own, TextEntry::Typed);
    }
};

// Every text at every amount cell and box; then, a text a box refuses left in it, the save says
// it once and stores nothing; Close asks its question only ("No" keeps the window), and the
// window's X closes it after it; a text a cell refuses, the save clicked before its edit ends,
// is said once and stores nothing; nothing of the claim stored at any point.
TEST_P(EntryAmountTexts, NoTextTypedOrPastedIsKeptOrBringsTheWindowDown) {
    QStringList before;
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        before = testing_support::tableSnapshot(db(), kEntryWrittenTables);
        for (const EntryAmountField& f : kEntryAmountCells)
            expectRefused(w, f);
        {
            // A text a cell refuses, its edit not ended, the save clicked: said once, the text
            // left in the cell's editor, nothing stored.
            const EntryAmountField& cell = kEntryAmountCells[0];
            outside::EntryGrid& g = *w.chargesTab.geCharges;
            showTabOf(w, &g);
            g.setRow(cell.row);
            g.setCol(cell.col);
            g.SetFocus();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234567890123456"));
            messages.clear();
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("%1 cannot be more than %2.")
                                                        .arg(QLatin1String(cell.field),
                                                             QLatin1String(kEntryClaimLargest))});
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(w.blnSaved);
            if (QWidget* editor = QApplication::focusWidget())
                QTest::keyClick(editor, Qt::Key_Escape);
        }
        const QList<EntryAmountField> boxes = entryAmountBoxesOf(QLatin1String(kase().window));
        for (const EntryAmountField& f : boxes) {
            if (*f.showWith != 0)
                QTest::mouseClick(child<QPushButton>(w, f.showWith), Qt::LeftButton);
            showTabOf(w, child<QLineEdit>(w, f.box));
            expectRefused(w, f);
        }
        if (!boxes.isEmpty()) {
            // A text the last box refuses, the save clicked: said once, the caret in the box.
            const EntryAmountField& last = boxes.last();
            auto* box = child<QLineEdit>(w, last.box);
            testing_support::replaceText(box, QStringLiteral("12345678901234567890"),
                                         TextEntry::Pasted);
            messages.clear();
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            EXPECT_EQ(messages.count(), 1) << messages.texts().join(" / ").toStdString();
            EXPECT_TRUE(messages.last().text.startsWith(QLatin1String(last.field)))
                << messages.last().text.toStdString();
            EXPECT_TRUE(box->hasFocus());
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(w.blnSaved);
        }
        EXPECT_EQ(testing_support::tableSnapshot(db(), kEntryWrittenTables), before);
        messages.clear();
        messages.answer(ui::vbNo);
        QTest::mouseClick(w.commandBar.cmdCancel, Qt::LeftButton);
        const QString window = QLatin1String(kase().window);
        EXPECT_EQ(messages.texts(), QStringList{window == "frmOldEntry" || window == "frmDirect"
                                                    ? "Are you sure to exit?"
                                                    : "Are you sure to close this form?"});
        EXPECT_TRUE(w.isVisible());
        messages.answer(ui::vbYes);
        w.close();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(testing_support::tableSnapshot(db(), kEntryWrittenTables), before);
}

// Texts pasted into every amount column of the charges and doctors grids (two spreadsheet cells,
// two lines, a figure with a blank or a letter): each refused whole in the field's words when the
// edit ends (Tab or Enter), the window open, no figure of the grids changed; two cells pasted
// into the drugs' Actual Charges and left there, the save says it once; nothing stored at any
// point (every column of every table the window writes compared). Mended, the save stores the
// figure typed.
TEST_P(EntryAmountTexts, PastedTextsRefusedWholeThenTheMendedFigureSaved) {
    const testing_support::RefusedAmountText& cells = testing_support::kPastedAmountTexts[0];
    const EntryAmountField& drugs = kEntryAmountCells[0];
    QStringList before;
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        before = testing_support::tableSnapshot(db(), kEntryWrittenTables);
        for (const EntryAmountField& f : kEntryAmountCells) {
            testing_support::forEachPastedText(
                QLatin1String(f.field), {Qt::Key_Tab, Qt::Key_Return},
                [&](const testing_support::RefusedAmountText& t, Qt::Key end) {
                    const QStringList shown = figures(w);
                    messages.clear();
                    enterInCell(w, f, QLatin1String(t.text), TextEntry::Pasted, end);
                    EXPECT_EQ(messages.texts().join(" / ").toStdString(),
                              testing_support::refusalOf(t, QLatin1String(f.field)).toStdString());
                    EXPECT_TRUE(w.isVisible());
                    EXPECT_EQ(figures(w).join('|').toStdString(), shown.join('|').toStdString());
                });
        }
        EXPECT_EQ(testing_support::tableSnapshot(db(), kEntryWrittenTables), before);

        outside::EntryGrid& g = *w.chargesTab.geCharges;
        showTabOf(w, &g);
        g.setRow(drugs.row);
        g.setCol(drugs.col);
        g.SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        testing_support::putText(QApplication::focusWidget(), QLatin1String(cells.text),
                                 TextEntry::Pasted);
        messages.clear();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.texts().join(" / ").toStdString(),
                  testing_support::refusalOf(cells, QLatin1String(drugs.field)).toStdString());
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.blnSaved);
        EXPECT_EQ(testing_support::tableSnapshot(db(), kEntryWrittenTables), before);

        // Mended: what the cell keeps is selected, the figure typed replaces it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT ActualDrug FROM Davrelon.tbMedClaim WHERE IDNum = ?", {id()})
            .toDouble(),
        100);
}

// One copied spreadsheet cell pasted into every amount column of the charges and doctors grids,
// with each kind of line break that closes a copied cell: each cell takes the figure (plain) as
// the edit ends by Tab or Enter, without a word, and the save stores each as pasted.
TEST_P(EntryAmountTexts, ACopiedCellPastedIsStoredAsItsFigure) {
    const struct {
        const char* pasted;
        const char* shown;
        const char* table;
        const char* column;
    } cells[] = {
        {"2,500.00\r\n", "2500.00", "Davrelon.tbMedClaim", "ActualDrug"},
        {"1500\n", "1500", "Davrelon.tbMedClaim", "ClaimDrug"},
        {"1000\r", "1000", "Davrelon.tbMedClaim", "PatientDrug"},
        {"3200\r\n", "3200", "Davrelon.tbMedDoctors", "ActualPF"},
        {"1,900.50\n", "1900.50", "Davrelon.tbMedDoctors", "DavrelonPF"},
        {"1299.50\r\n", "1299.50", "Davrelon.tbMedDoctors", "PatientPF"},
    };
    static_assert(std::size(cells) == std::size(kEntryAmountCells));
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        for (std::size_t i = 0; i < std::size(cells); ++i) {
            const EntryAmountField& f = kEntryAmountCells[i];
            SCOPED_TRACE(f.field);
            messages.clear();
            enterInCell(w, f, QLatin1String(cells[i].pasted), TextEntry::Pasted,
                        i % 2 == 0 ? Qt::Key_Tab : Qt::Key_Return);
            EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
            const outside::EntryGrid& g =
                f.doctors ? *w.doctorsTab.geDoctors : *w.chargesTab.geCharges;
            EXPECT_EQ(g.TextMatrix(f.row, f.col), QLatin1String(cells[i].shown));
        }
        messages.clear();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    for (const auto& c : cells) {
        const QString where = QLatin1String(c.table) == QLatin1String("Davrelon.tbMedDoctors")
                                  ? QStringLiteral(" AND DocType = 'P'")
                                  : QString();
        EXPECT_EQ(ui::Money::fromVariant(
                      db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?%3")
                                      .arg(QLatin1String(c.column), QLatin1String(c.table), where),
                                  {id()})),
                  ui::Money(ui::Val(QLatin1String(c.shown))))
            << c.column;
    }
}

// A text copied from a spreadsheet (two lines, two cells, the line break closing the last) pasted
// into the final diagnosis cell: each tab and line break a blank, no two words joined; the save
// stores it so.
TEST_P(EntryAmountTexts, APastedTextKeepsItsWordsApart) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        outside::EntryGrid& g = *w.diagnosisTab.geDx;
        showTabOf(w, &g);
        g.setRow(1);
        g.setCol(1);
        g.SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        testing_support::putText(QApplication::focusWidget(),
                                 QStringLiteral("PNEUMONIA T12\nSEPSIS\tA41.9\r\n"),
                                 TextEntry::Pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(1, 1), "PNEUMONIA T12 SEPSIS A41.9");
        saveCloses(w);
    });
    EXPECT_EQ(storedDiagnosis(), "PNEUMONIA T12 SEPSIS A41.9");
}

// A text copied from a word processor (its manual line break a vertical tab, a page break, a
// next line U+0085, a tab and the closing line break) pasted into the final diagnosis cell and
// into the physician's Services Performed cell, in the middle of what the cell holds: each
// break a blank, no two words joined; the save stores them so.
TEST_P(EntryAmountTexts, APastedTextKeepsItsWordsApartAcrossPageBreaks) {
    const struct {
        bool doctors;
        int row;
        int col;
        const char* held;
        const char* pasted;
        const char* shown;
    } cells[] = {
        {false, 1, 1, "PNEUMONIA T12", "\vSEPSIS\fSHOCK\u0085A41.9\tR57\r\n",
         "PNEUMONIA T12 SEPSIS SHOCK A41.9 R57"},
        {true, 1, 6, "CONSULTATION", "ADMISSION\vDAILY\u0085VISITS\r\n",
         "ADMISSION DAILY VISITS CONSULTATION"},
    };
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        for (const auto& c : cells) {
            SCOPED_TRACE(c.shown);
            outside::EntryGrid& g = c.doctors ? *w.doctorsTab.geDoctors : *w.diagnosisTab.geDx;
            showTabOf(w, &g);
            g.setRow(c.row);
            g.setCol(c.col);
            g.SetFocus();
            // The cell's text typed, then the paste before it (Home) or after it.
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.held));
            QTest::keyClick(QApplication::focusWidget(), c.doctors ? Qt::Key_Home : Qt::Key_End);
            testing_support::putText(QApplication::focusWidget(), QString::fromUtf8(c.pasted),
                                     TextEntry::Pasted);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(g.TextMatrix(c.row, c.col), QString::fromUtf8(c.shown));
        }
        saveCloses(w);
    });
    EXPECT_EQ(storedDiagnosis(), QString::fromUtf8(cells[0].shown));
    EXPECT_EQ(db().scalar("SELECT ServicePerformed FROM Davrelon.tbMedDoctors WHERE IDNum = ? "
                          "AND DocType = 'P'",
                          {id()})
                  .toString(),
              QString::fromUtf8(cells[1].shown));
}

// Figures under a tenth typed key by key into the case-rate window's boxes of purchases made
// outside, over the zeros the window wrote and into the boxes the clerk emptied: each box holds
// the figure as typed, without a word, and the save stores each as typed, never a hundred times
// it.
TEST_P(EntryAmountTexts, FiguresUnderATenthTypedKeyByKeyAreStoredAsTyped) {
    if (!caseRate())
        GTEST_SKIP() << "only the case-rate window has amount boxes it stores";
    db().execute("UPDATE Davrelon.tbMedActual SET DrugsOutside = 0, LabOutside = 0 WHERE IDNum = ?",
                 {id()});
    const auto& figures = testing_support::kSmallFigures;
    for (int round = 0; round < 2; ++round) {
        const testing_support::SmallFigure& drugs = figures[2 * round];
        const testing_support::SmallFigure& lab = figures[2 * round + 1];
        SCOPED_TRACE(std::string(drugs.typed) + " and " + lab.typed);
        openClaim(id(), [&](entry::ClaimEntryWindow& w) {
            int i = 0;
            for (const auto& [name, typed] :
                 {std::pair{"txtTotalDrugs", drugs.typed}, std::pair{"txtTotalLab", lab.typed}}) {
                auto* box = child<QLineEdit>(w, name);
                showTabOf(w, box);
                // Over the zero the window wrote in the first box, into the emptied second.
                if (i++ == 0) {
                    EXPECT_TRUE(testing_support::isWrittenZero(box->text()))
                        << name << " " << box->text().toStdString();
                    box->setFocus(Qt::MouseFocusReason);
                    box->end(false);
                    QTest::keyClicks(box, QLatin1String(typed));
                } else {
                    testing_support::replaceText(box, QLatin1String(typed), TextEntry::Typed);
                }
                EXPECT_EQ(box->text(), QLatin1String(typed)) << name;
                QTest::keyClick(box, Qt::Key_Tab);
            }
            saveCloses(w);
        });
        const data::RecordSet rs = db().open(
            "SELECT DrugsOutside, LabOutside FROM Davrelon.tbMedActual WHERE IDNum = ?", {id()});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(ui::Format(ui::Money::fromVariant(rs.at(0, 0)), QStringLiteral("0.00")),
                  QLatin1String(drugs.amount));
        EXPECT_EQ(ui::Format(ui::Money::fromVariant(rs.at(0, 1)), QStringLiteral("0.00")),
                  QLatin1String(lab.amount));
        db().execute(
            "UPDATE Davrelon.tbMedActual SET DrugsOutside = 0, LabOutside = 0 WHERE IDNum = ?",
            {id()});
    }
}

// Confinement days typed beyond any figure (the box takes 20 digits), then a surgeon's Actual fee
// entered: the case type's rule gives his share, its ceiling never more than the fee, without a
// word (the days times the daily rate hold no amount). The direct filer gives no share as the
// Actual fee is typed.
TEST_P(EntryAmountTexts, DaysBeyondAnyFigureLeaveTheShareRuleItsCeiling) {
    if (direct())
        GTEST_SKIP() << "no share as the Actual fee is typed";
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D2"}, {"LastName", "CRUZ"}, {"FirstName", "BEN"}});
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        showTabOf(w, w.patientPanel.txtDays);
        testing_support::replaceText(w.patientPanel.txtDays, QStringLiteral("12345678901234567890"),
                                     TextEntry::Typed);
        EXPECT_EQ(w.patientPanel.txtDays->text(), "12345678901234567890");
        messages.clear();
        for (const auto& [col, text] : {std::pair{1, "D2"}, std::pair{3, "1000"}}) {
            const EntryAmountField cell{"", "", false, "", "", true, 2, col};
            enterInCell(w, cell, QLatin1String(text), TextEntry::Typed, Qt::Key_Return);
        }
        EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
        const outside::EntryGrid& g = *w.doctorsTab.geDoctors;
        EXPECT_EQ((QStringList{g.TextMatrix(2, 1), g.TextMatrix(2, 3), g.TextMatrix(2, 4),
                               g.TextMatrix(2, 5)}),
                  (QStringList{"D2", "1000", "1000.00", "0.00"}));
        EXPECT_TRUE(w.isVisible());
        messages.answer(ui::vbYes);
        w.close();
    });
}

// One claim of each window: the oldest format's, before case rates, case rates, the direct
// filer's own.
INSTANTIATE_TEST_SUITE_P(
    EachWindow, EntryAmountTexts,
    ::testing::Combine(::testing::Values(testing_support::Backend::SQLite,
                                         testing_support::Backend::PostgreSQL),
                       ::testing::Values(testing_support::kStoredClaimCases[0],
                                         testing_support::kStoredClaimCases[2],
                                         testing_support::kStoredClaimCases[4],
                                         testing_support::kStoredClaimCases[6])),
    testing_support::storedClaimTestName);

}  // namespace
