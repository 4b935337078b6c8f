/*
 * Gives window tests short helpers that write master rows straight into the tables, read results
 * back through SQL, and drive buttons and text boxes with real input events. A test stores its
 * rows first, works the window, and then checks the tables with count, value or remarks. The row
 * helpers do not check one another, so a code can name a package that was never stored. The free
 * functions at the end take all they need as arguments and also work without the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../entry/PickerFixture.h"
#include "Screenshot.h"
#include "state/Settings.h"
#include "ui/Windows.h"

namespace testing_support {

// A case-rate master window test: a fresh database with a logged-in session "E100", scripted
// messages and modal windows, and helpers that store packages, codes and terms.
class CaseRateTest : public PickerTest {
  protected:
    // The setting is changed after the base SetUp, so the terms are allowed whatever the base has
    // put there.
    void SetUp() override {
        PickerTest::SetUp();
        state::settings().blnAllowCaseRateTerms = true;
    }
    // The table name is joined into the statement because SQL cannot bind a name as a parameter.
    // Pass only fixed names.
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // Returns a single value, so the query should select one column of one row. Values for its
    // placeholders go in params.
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params);
    }
    // The defaults describe an active package with a full case rate split 60 to 40 between HCI and
    // PF. The amounts are stored as given: nothing here checks that pf and hci add up to amount or
    // fit the percentages.
    void package(int id, const char* name, double amount, double pf, double hci,
                 const char* caseType = "1", int secondCR = 1, int canMultiple = 0, int status = 1,
                 double crPct = 100, double hciPct = 60, double pfPct = 40) {
        insert("Davrelon.tbMedPackage", {{"PackageID", id},
                                         {"Package", name},
                                         {"Amount", amount},
                                         {"PF", pf},
                                         {"MedRoomBoard", hci},
                                         {"CaseRatePercentage", crPct},
                                         {"HCIPercentage", hciPct},
                                         {"PFPercentage", pfPct},
                                         {"isAllowSecondCR", secondCR},
                                         {"canMultiple", canMultiple},
                                         {"isACR", 1},
                                         {"IsAllowSlashing", 0},
                                         {"Status", status},
                                         {"CaseType", caseType}});
    }
    // The package ID is a QVariant so that a test can also store a code without a package, by
    // passing a null value.
    void icd(const char* code, const char* description, const char* caseType,
             const QVariant& packageId, int status = 1) {
        insert("Davrelon.tbMed_MedicalCaseRates", {{"ICDCode", code},
                                                   {"Description", description},
                                                   {"CaseType", caseType},
                                                   {"PackageID", packageId},
                                                   {"Status", status}});
    }
    void rvs(const char* code, const char* description, const QVariant& packageId, int status = 1) {
        insert("Davrelon.tbMed_Procedures", {{"RVSCode", code},
                                             {"Description", description},
                                             {"PackageID", packageId},
                                             {"Status", status}});
    }
    // Age and hours are stored as text, number and terms as integers. Status has no default, so
    // each call states it.
    void term(const char* code, int number, const char* age, int terms, const char* hours,
              int status) {
        insert("Davrelon.tbmed_CaseRateTerms", {{"CRCode", code},
                                                {"TermNum", number},
                                                {"Age", age},
                                                {"Terms", terms},
                                                {"Hours", hours},
                                                {"Status", status}});
    }
    // The audit remarks written, in order.
    QStringList remarks(const QString& table = QStringLiteral("Davrelon.tbMedLogs")) {
        QStringList out;
        const data::RecordSet rs = db().open(QStringLiteral("SELECT Remarks FROM ") + table);
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << rs.at(r, 0).toString();
        }
        return out;
    }
};

// A doctor of the doctor master, "Ana" in the surgery, with the accreditation number
// 1234-5678-9012 and the validity given (an invalid QVariant for none).
inline void insertDoctor(data::Db& db, const char* id, const char* last, const QVariant& from,
                         const QVariant& to) {
    insertRow(db, "Build_File.tbcoDoctor",
              {{"DoctorID", id},
               {"LastName", last},
               {"FirstName", "Ana"},
               {"MiddleName", ""},
               {"Specialization", "SURGERY"},
               {"PhilHealthNum", "1234-5678-9012"},
               {"PHICValidFrom", from},
               {"PHICExpireDate", to}});
}

// The fatal check returns from this helper only, so the calling test goes on after a null button.
inline void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    // Clicks near the top left corner instead of the centre, because the centre of a wide check
    // box or radio button can lie outside the area that reacts.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4));
}

// Types at the cursor and does not clear the box first, so text already there stays unless it is
// selected.
inline void typeText(QLineEdit* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, text);
}

}  // namespace testing_support
