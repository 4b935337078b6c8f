// The fee and amount boxes of the master files (a case rate's fees, the case-rate code editor's
// computation, the hospital's PCF), on both engines: no figure typed or pasted that no amount
// of the box holds (16, 20 and 40 digits), nor an exponent, three decimals or a negative figure,
// is kept or brings the window down. Tab or Enter refuses it in the box's words, the text kept
// and the caret in the box; a save with it stores nothing and says it once; the window's Close
// (or its X) closes it without a word.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "AmountTexts.h"
#include "MastersFixture.h"
#include "SaveChecks.h"
#include "ui/FlexGrid.h"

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

INSTANTIATE_BACKENDS(MasterAmountTexts);

}  // namespace
