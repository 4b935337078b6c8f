#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "../entry/PickerFixture.h"
#include "state/Hospital.h"

namespace testing_support {

// A doctors' window test: a picker test (fresh SQLite database, logged-in session "E100",
// scripted messages and modal windows) with user verification off and validated, as at
// start-up.
class DoctorsTest : public PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        state::hospital().blnUserValidated = true;
    }
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    // A patient and the doctor master.
    void patient(const char* id, const char* hospNum, const QDateTime& admitted,
                 const QVariant& discharged, bool inPatient = true) {
        insert(
            inPatient ? "Patient_Data.tbPatient" : "Patient_Data.tbOutPatient",
            {{"IDNum", id}, {"HospNum", hospNum}, {"AdmDate", admitted}, {"DcrDate", discharged}});
        insert("Patient_Data.tbMaster", {{"HospNum", hospNum},
                                         {"LastName", "Dela Peña"},
                                         {"FirstName", "Maria"},
                                         {"MiddleName", "O'Hara"}});
    }
    void doctor(const char* code, const char* last, const char* first, QVariant vat = 0,
                QVariant tax = 0) {
        insert("Build_File.tbcoDoctor", {{"DoctorID", code},
                                         {"LastName", last},
                                         {"FirstName", first},
                                         {"MiddleName", ""},
                                         {"vat", vat},
                                         {"taxwithheld", tax}});
    }

    // With user verification on, the next supervisor prompt is left with Esc (refused).
    void refuseSupervisor() {
        state::hospital().blnAllowUserVerification = true;
        dialogs.expect("frmTransaction_UserValidation", [](QDialog& d) {
            QTest::keyClick(&d, Qt::Key_Escape);
            return QDialog::Rejected;
        });
    }
};

inline void clickCell(ui::FlexGrid& grid, int row, int col) {
    grid.table()->scrollTo(grid.table()->model()->index(row, col));
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

// Types into an editor box (its text selected first) and presses a key.
inline void typeInto(QLineEdit& box, const QString& text, Qt::Key key = Qt::Key_Return) {
    box.selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, key);
}

}  // namespace testing_support
