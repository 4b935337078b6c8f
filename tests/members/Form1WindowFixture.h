/*
 * Seeds a small claims database for each test, opens the frmForm1Entry window on it and drives
 * that window with real mouse and key events. The rows written in SetUp and by insert go into the
 * same database that db() and value() read, so a test can compare the window with what is stored.
 * Answers to pick lists are queued with pick before the click that brings the list up. TearDown
 * unloads the windows first and only then drops the database.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "LookupDb.h"
#include "Scripted.h"
#include "members/frmForm1Entry.h"
#include "state/Hospital.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace form1_test {

using testing_support::child;

// Claim Form 1 opened as the main window's item opens it, on a database made from the schema
// (SQLite unless the test says otherwise): the membership types, a clerk, a patient with an
// admission and an out-patient visit, doctors with and without an accreditation period.
class Form1WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetUp runs on the fully constructed fixture, so this virtual call reaches a derived
        // class's backend(); from a constructor of this class it would not.
        db_ = std::make_unique<testing_support::LookupDb>(backend());
        if (!db_->available()) {
            // GTEST_SKIP returns from SetUp, so nothing is inserted and the test body does not
            // run. TearDown still runs and releases db_.
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        const QList<std::pair<int, QString>> types{
            {1, "SSS"}, {2, "GSIS"}, {3, "OWWA"}, {4, "INDIGENT"}};
        for (const auto& [code, name] : types) {
            insert("Davrelon.tbMedType", {{"code", code}, {"Name", name}});
        }
        insert("Password.tbPasswordMain",
               {{"EmployeeID", "E100"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}});
        // No city or province is given here: ZipCode 1100 leads to them through the tbcoZipCode
        // row below, and the member 12-345 shares that code.
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", "JUAN"},
                                         {"BirthDate", QDate(1980, 7, 1)},
                                         {"Sex", "M"},
                                         {"HouseStreet", "12 RIZAL ST"},
                                         {"Barangay", "SAN ROQUE"},
                                         {"ZipCode", "1100"},
                                         {"Own_PHICMemberNumber", "5551"}});
        // The admission is dated today at 8:00, so an expected date must be worked out from the
        // current date too, not written as a fixed day.
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", QDateTime(QDate::currentDate(), QTime(8, 0))},
                                          {"RoomID", "301"}});
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}});
        insert("Build_File.tbcoZipCode",
               {{"ZipCode", "1100"}, {"CityName", "QUEZON CITY"}, {"Province", "NCR"}});
        // The period of 77 runs from 2000 to the end of 2099, so today falls inside it. Doctor 88
        // below has neither date nor a PhilHealthNum.
        insert("Build_File.tbcoDoctor", {{"DoctorID", "77"},
                                         {"LastName", "REYES"},
                                         {"FirstName", "JOSE"},
                                         {"PhilHealthNum", "1-77"},
                                         {"PHICValidFrom", QDate(2000, 1, 1)},
                                         {"PHICExpireDate", QDate(2099, 12, 31)}});
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "88"}, {"LastName", "LIM"}, {"FirstName", "ROSA"}});
        insert("Davrelon.tbMedEmployer",
               {{"EmployerNum", "EMP1"}, {"EmployerName", "ACME"}, {"EmployerAddress", "MAKATI"}});
        // MemberType 2 is the GSIS row of the types above, and EMP1 ties the member to the
        // employer just inserted.
        insert("Davrelon.tbMedMember", {{"MemberNumber", "12-345"},
                                        {"MemberType", "2"},
                                        {"LastName", "DELA CRUZ"},
                                        {"FirstName", "MARIA"},
                                        {"HouseStreet", "5 LUNA"},
                                        {"Barangay", "BAGO"},
                                        {"ZipCode", "1100"},
                                        {"BirthDate", QDate(1979, 2, 3)},
                                        {"EmployerNum", "EMP1"},
                                        {"Sex", "F"}});
        // The flag is held by state::hospital(), outside the fixture, so it is set before each
        // test body and does not depend on an earlier test.
        state::hospital().blnUserValidated = true;
    }
    // The engine of the test's database; a test run on both overrides it.
    virtual testing_support::Backend backend() const { return testing_support::Backend::SQLite; }
    void TearDown() override {
        ui::Instances::unloadAll();
        db_.reset();
    }
    void insert(const QString& table, testing_support::Row row) { db_->insert(table, row); }
    // The reference belongs to the object db_ owns and must not be used after TearDown.
    data::Db& db() { return db_->db(); }
    QVariant value(const QString& sql) { return db().scalar(sql); }

    // The main window's item: the window without waiting, on the patient and admission given.
    members::frmForm1Entry& openFor(const QString& id) {
        // The one id serves as both PatientKey and IdNum. The window is then fetched from
        // ui::Instances, which TearDown uses to unload it.
        ui::Windows::open(QStringLiteral("frmForm1Entry"),
                          {{QStringLiteral("PatientKey"), id}, {QStringLiteral("IdNum"), id}});
        members::frmForm1Entry* w = ui::Instances::existing<members::frmForm1Entry>();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        return *w;
    }
    template <class T>
    static T& the(QWidget& w, const QString& name) {
        return *child<T>(w, name);
    }
    static QLineEdit& box(QWidget& w, const QString& name) { return the<QLineEdit>(w, name); }
    // Asking for QAbstractButton lets the same helper press push buttons, radio buttons and check
    // boxes.
    static void click(QWidget& w, const QString& name) {
        QTest::mouseClick(&the<QAbstractButton>(w, name), Qt::LeftButton);
    }
    static void enter(QWidget& w, const QString& name, const QString& text) {
        QLineEdit& b = box(w, name);
        // Typed keys are added to what the box holds: without the clear, 88 typed after an old 77
        // would read 7788.
        b.clear();
        QTest::keyClicks(&b, text);
        QTest::keyClick(&b, Qt::Key_Return);
    }
    // A pick list answered with the row of the code, or cancelled.
    void pick(const char* picker, const QString& code) {
        dialogs.expect(QString::fromLatin1(picker), [code](QDialog& d) {
            auto* list = child<QTableWidget>(d, QStringLiteral("lstItems"));
            if (code.isEmpty()) {
                QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdCancel")),
                                  Qt::LeftButton);
                return d.result();
            }
            // Cell text is trimmed, so a padded code still matches, but the code passed in is not.
            // An empty cell can have no item, hence the null check. The loop does not stop at a
            // match, so the last matching row ends up current.
            for (int r = 0; r < list->rowCount(); ++r) {
                if (list->item(r, 0) && list->item(r, 0)->text().trimmed() == code) {
                    list->setCurrentCell(r, 0);
                }
            }
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdOK")), Qt::LeftButton);
            return d.result();
        });
    }
    // A stored Claim Form 1 of the admission under the member 12-345.
    void storedForm(const char* doctor = "77") {
        insert("Davrelon.tbMedForm1", {{"IDNum", "1001"},
                                       {"MemberNumber", "12-345"},
                                       {"DoctorID", doctor},
                                       {"Form1User", "E100"},
                                       {"Form1Date", QDate(2024, 5, 6)},
                                       {"ExpStartDate", QDate(2024, 1, 1)},
                                       {"ExpEndDate", QDate(2024, 12, 31)}});
        insert("Davrelon.tbMedRelationship",
               {{"IDNum", "1001"}, {"Membernumber", "12-345"}, {"Relationship", "S"}});
    }

    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;

  private:
    // Null until SetUp and again after TearDown; derived fixtures reach it through insert, db and
    // value.
    std::unique_ptr<testing_support::LookupDb> db_;
};

}  // namespace form1_test
