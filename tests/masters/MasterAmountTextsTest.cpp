// The fee and amount boxes of the master files (a case rate's fees, the case-rate code editor's
// computation, the hospital's PCF), on both engines: no figure typed or pasted that no amount
// of the box holds (16, 20 and 40 digits), nor an exponent, three decimals or a negative figure,
// is kept or brings the window down. Tab or Enter refuses it in the box's words, the text kept
// and the caret in the box; a save with it stores nothing and says it once; the window's Close
// (or its X) closes it without a word.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>
#include <string>
#include <utility>

#include "AmountTexts.h"
#include "MastersFixture.h"
#include "SaveChecks.h"
#include "data/RecordSet.h"
#include "ui/FlexGrid.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

namespace {

using namespace masters_test;
using testing_support::TextEntry;

// An amount box of a master window: its object name, the words its refusals name it by, its
// largest amount; how its window takes typed keys (letters in capitals, at most so many keys).
struct MasterAmountBox {
    const char* name;
    const char* field;
    const char* largest;
    bool capitals = false;
    int longestTyped = 0;
};

// A master window with amount boxes: its name, the option that opens them for writing ("" none),
// its boxes, its save and close buttons ("" none: its X), the tables its save writes.
struct MasterAmountWindow {
    const char* window;
    const char* writing;
    QList<MasterAmountBox> boxes;
    const char* save;
    const char* close;
    QStringList tables;
};

const char* const kMasterFeeLargest = "99,999,999.99";

const MasterAmountWindow kMasterAmountWindows[] = {
    {"frmBuildCaseRate",
     "",
     {{"txtHospital", "The hospital care institution fee", kMasterFeeLargest},
      {"txtPF", "The professional fee", kMasterFeeLargest}},
     "cmdAdd",
     "",
     {"Davrelon.tbMedPackage", "Davrelon.tbMedLogs"}},
    {"frmBuildICD",
     "optKey(1)",
     {{"txtCR", "The case rate", kMasterFeeLargest, true},
      {"txtHCI", "The hospital care institution fee", kMasterFeeLargest, true},
      {"txtPF", "The professional fee", kMasterFeeLargest, true}},
     "cmdTodo(0)",
     "cmdTodo(2)",
     {"Davrelon.tbMedPackage", "Davrelon.tbMed_MedicalCaseRates", "Davrelon.tbMed_Procedures",
      "Davrelon.tbMedLogs"}},
    {"frmHospInfo",
     "",
     {{"txtHospInfo(5)", "The PCF", "9,999,999.99", false, 10}},
     "cmdSave",
     "cmdClose",
     {"Davrelon.tbMedHospital", "Davrelon.tbMedLogs"}},
};

class MasterAmountTexts : public MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedHospital", {{"HospitalName", "KORVAN GENERAL HOSPITAL"},
                                          {"PCF", 1500},
                                          {"FormsImplementationDate", QDate(2008, 1, 1)},
                                          {"BenefitsImplementationDate", QDate(2009, 1, 1)}});
        insert("Davrelon.tbMedPackage", {{"PackageID", 1},
                                         {"Package", "DENGUE"},
                                         {"Amount", 10000},
                                         {"PF", 3000},
                                         {"MedRoomBoard", 7000},
                                         {"Status", 1}});
    }

    // The box's text replaced by each refused text, typed and pasted, the edit ended by Tab and
    // by Enter: refused in the box's words, the text kept (as the window takes typed keys), the
    // caret in the box, the window open; then the box's own text typed again.
    void expectRefused(QDialog& d, const MasterAmountBox& b) {
        auto* box = child<QLineEdit>(d, b.name);
        const QString own = box->text();
        testing_support::forEachRefusedEntry(
            QLatin1String(b.field), false, {Qt::Key_Tab, Qt::Key_Return},
            [&](const testing_support::RefusedAmountText& t, TextEntry how, Qt::Key end) {
                QString held = QLatin1String(t.text);
                if (how == TextEntry::Typed && b.capitals) {
                    held = held.toUpper();
                }
                // Keys beyond the box's length are not taken; the figure it keeps is still
                // beyond its largest amount.
                const bool cut =
                    how == TextEntry::Typed && b.longestTyped > 0 && held.size() > b.longestTyped;
                held = cut ? held.left(b.longestTyped) : held;
                messages.clear();
                testing_support::replaceText(box, QLatin1String(t.text), how);
                QTest::keyClick(box, end);
                EXPECT_EQ(box->text(), held);
                EXPECT_EQ(
                    messages.texts(),
                    QStringList{cut ? QStringLiteral("%1 cannot be more than %2.")
                                          .arg(QLatin1String(b.field), QLatin1String(b.largest))
                                    : testing_support::refusalOf(t, QLatin1String(b.field),
                                                                 QLatin1String(b.largest), held)});
                EXPECT_TRUE(box->hasFocus());
                EXPECT_TRUE(d.isVisible());
            });
        testing_support::replaceText(box, own, TextEntry::Typed);  // mended
    }
};

// Every text at every box of each window; a save with the last one left refused says it once
// and stores nothing; the window closes without a word.
TEST_P(MasterAmountTexts, NoTextTypedOrPastedIsKeptOrBringsTheWindowDown) {
    for (const MasterAmountWindow& m : kMasterAmountWindows) {
        SCOPED_TRACE(m.window);
        const QStringList before = testing_support::tableSnapshot(db(), m.tables);
        open(m.window, [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            if (*m.writing != 0) {
                QTest::mouseClick(child<QRadioButton>(d, m.writing), Qt::LeftButton);
            }
            for (const MasterAmountBox& b : m.boxes) {
                expectRefused(d, b);
            }
            // A text the last box refuses, the save clicked: said once, the caret in the box.
            testing_support::replaceText(child<QLineEdit>(d, m.boxes.last().name),
                                         QStringLiteral("12345678901234567890"), TextEntry::Pasted);
            messages.clear();
            QTest::mouseClick(child<QPushButton>(d, m.save), Qt::LeftButton);
            EXPECT_EQ(messages.count(), 1) << messages.texts().join(" / ").toStdString();
            EXPECT_TRUE(messages.last().text.startsWith(QLatin1String(m.boxes.last().field)));
            EXPECT_TRUE(child<QLineEdit>(d, m.boxes.last().name)->hasFocus());
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(testing_support::tableSnapshot(db(), m.tables), before);
            messages.clear();
            if (*m.close != 0) {
                QTest::mouseClick(child<QPushButton>(d, m.close), Qt::LeftButton);
            } else {
                d.close();
            }
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
        });
        EXPECT_EQ(testing_support::tableSnapshot(db(), m.tables), before);
    }
}

// A figure typed key by key into a box: over the zero the window wrote there (the caret at its
// end), or into the box the clerk emptied; the box holds it as typed, without a word.
void typeSmallFigure(QLineEdit* box, const char* typed, bool overWrittenZero,
                     const ScriptedMessages& messages) {
    SCOPED_TRACE(box->objectName().toStdString() + " " + typed);
    if (overWrittenZero) {
        EXPECT_TRUE(testing_support::isWrittenZero(box->text())) << box->text().toStdString();
        box->setFocus(Qt::MouseFocusReason);
        box->end(false);
        QTest::keyClicks(box, QLatin1String(typed));
    } else {
        testing_support::replaceText(box, QLatin1String(typed), TextEntry::Typed);
    }
    EXPECT_EQ(box->text(), QLatin1String(typed));
    const int said = messages.count();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(messages.count(), said) << messages.texts().join(" / ").toStdString();
}

// A stored figure as the program writes money ("0.05").
QString storedFigure(const QVariant& v) {
    return ui::Format(ui::Money::fromVariant(v), QStringLiteral("0.00"));
}

// Figures under a tenth typed key by key into every amount box of the master files: the
// hospital's PCF over the zero the window shows for a PCF of none and into the box emptied, a
// case rate's fees and a case-rate code's computation into the boxes of a new entry; and a
// copied spreadsheet cell pasted (Ctrl+V) into each percentage box of the case-rate code: each
// box holds the figure as typed or its copied cell's figure, without a word, and the save stores
// each so, never a figure a hundred times it.
TEST_P(MasterAmountTexts, FiguresUnderATenthAndCopiedCellsAreStoredAsTheirFigures) {
    const auto& figures = testing_support::kSmallFigures;
    for (int i = 0; i < static_cast<int>(std::size(figures)); ++i) {
        const bool overWrittenZero = i % 2 == 0;
        if (overWrittenZero) {
            db().execute("UPDATE Davrelon.tbMedHospital SET PCF = 0");
        }
        open("frmHospInfo", [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            typeSmallFigure(child<QLineEdit>(d, "txtHospInfo(5)"), figures[i].typed,
                            overWrittenZero, messages);
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        });
        EXPECT_EQ(storedFigure(value("SELECT PCF FROM Davrelon.tbMedHospital")),
                  QLatin1String(figures[i].amount));
    }

    open("frmBuildCaseRate", [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClicks(child<QLineEdit>(d, "txtCaseRate"), "CATARACT");
        typeSmallFigure(child<QLineEdit>(d, "txtHospital"), figures[0].typed, false, messages);
        typeSmallFigure(child<QLineEdit>(d, "txtPF"), figures[3].typed, false, messages);
        for (const char* o : {"optActive(0)", "optSurgical(0)", "optAllowSlashing(0)",
                              "optZBenefit(0)", "optAllowSecondCR(0)"}) {
            QTest::mouseClick(child<QRadioButton>(d, o), Qt::LeftButton, {}, QPoint(4, 4));
        }
        QTest::mouseClick(child<QPushButton>(d, "cmdAdd"), Qt::LeftButton);
        EXPECT_EQ(child<QLabel>(d, "lblMessage")->text(), "CATARACT has been added.");
        d.close();
    });
    // The package's amount is its two fees together.
    EXPECT_EQ(
        storedFigure(value("SELECT Amount FROM Davrelon.tbMedPackage WHERE Package = 'CATARACT'")),
        "0.10");
    EXPECT_EQ(
        storedFigure(value("SELECT PF FROM Davrelon.tbMedPackage WHERE Package = 'CATARACT'")),
        QLatin1String(figures[3].amount));

    open("frmBuildICD", [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(child<QRadioButton>(d, "optKey(1)"), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClicks(child<QLineEdit>(d, "txtCode"), "A90");
        QTest::keyClicks(child<QLineEdit>(d, "txtDescription"), "DENGUE FEVER");
        QTest::mouseClick(child<QCheckBox>(d, "chkNewCaseType"), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClicks(child<QLineEdit>(d, "txtCaseType"), "MEASLES");
        typeSmallFigure(child<QLineEdit>(d, "txtCR"), figures[1].typed, false, messages);
        typeSmallFigure(child<QLineEdit>(d, "txtHCI"), figures[2].typed, false, messages);
        typeSmallFigure(child<QLineEdit>(d, "txtPF"), figures[3].typed, false, messages);
        for (const auto& [name, pasted] :
             {std::pair{"txtCRPercentage", "100\r\n"}, std::pair{"txtHCIPercentage", "70\n"},
              std::pair{"txtPFPercentage", "30\r"}}) {
            auto* box = child<QLineEdit>(d, name);
            testing_support::replaceText(box, QLatin1String(pasted), TextEntry::Pasted);
            EXPECT_EQ(box->text(), QString::fromLatin1(pasted).trimmed()) << name;
        }
        QTest::mouseClick(child<QRadioButton>(d, "optAllowSecondCR(0)"), Qt::LeftButton, {},
                          QPoint(4, 4));
        QTest::mouseClick(child<QRadioButton>(d, "optActive(0)"), Qt::LeftButton, {}, QPoint(4, 4));
        messages.clear();
        QTest::mouseClick(child<QPushButton>(d, "cmdTodo(0)"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(),
                  QStringList({"ICDCode :A90 has been successfully inserted..."}));
        d.close();
    });
    const data::RecordSet p = db().open(
        "SELECT Amount, MedRoomBoard, PF, CaseRatePercentage, HCIPercentage, PFPercentage FROM "
        "Davrelon.tbMedPackage WHERE Package = 'MEASLES'");
    ASSERT_EQ(p.recordCount(), 1);
    QStringList stored;
    for (int c = 0; c < 6; ++c) {
        stored << storedFigure(p.at(0, c));
    }
    EXPECT_EQ(stored.join('|'),
              QStringLiteral("%1|%2|%3|100.00|70.00|30.00")
                  .arg(QLatin1String(figures[1].amount), QLatin1String(figures[2].amount),
                       QLatin1String(figures[3].amount)));
}

INSTANTIATE_BACKENDS(MasterAmountTexts);

}  // namespace
