// A Claim Form 1 as a clerk at another workstation saves it: the admission of hospital number
// H1 under the member 12-345, the last name the clerk typed.
#pragma once

#include <QDate>
#include <QString>

#include "claims/Form1Save.h"

namespace members_test {

inline claims::form1::Form1Input form1SavedBy(const QString& clerk, const QString& idNum,
                                              const QString& lastName, qint64 opened) {
    claims::form1::Form1Input in;
    in.idNum = idNum;
    in.hospNum = "H1";
    in.memberNumber = "12-345";
    in.memberType = "2";
    in.lastName = lastName;
    in.firstName = "MARIA";
    in.birthDate = QDate(1979, 2, 3);
    in.sex = "F";
    in.relationship = "S";
    in.receivedDate = QDate(2024, 6, 5);
    in.employeeCode = clerk;
    in.userName = clerk;
    in.version = "1.0.0";
    in.openedVersion = opened;
    return in;
}

}  // namespace members_test
