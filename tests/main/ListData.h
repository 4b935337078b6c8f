/*
 * Inserts the rows that the list tests start from: patients, their admissions or visits, saved
 * claims and saved computations. Each helper writes one row to one table and checks nothing, so
 * the caller joins the rows by passing the same hospital number and IDNum. Leaving a row out is a
 * case of its own, such as a claim without an admission.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "data/Db.h"

// Rows of the patient lists' tables, for the list tests.
namespace testing_support::lists {

inline void person(data::Db& db, const QString& hospNum, const QString& last, const QString& first,
                   const QString& sex = QStringLiteral("M")) {
    db.execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
        "BirthDate) VALUES (?, ?, ?, ?, ?, ?)",
        {hospNum, last, first, QString(), sex, QDate(1970, 5, 1)});
}

// Leaving out discharged passes a null DcrDate, which means still admitted.
inline void inPatient(data::Db& db, const QString& id, const QString& hospNum,
                      const QDateTime& admitted, const QVariant& discharged = QVariant(),
                      const QString& account = QStringLiteral("ACC"), int chemo = 0) {
    db.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, "
        "IsChemo) VALUES (?, ?, ?, ?, ?, ?)",
        {id, hospNum, admitted, discharged, account, chemo});
}

// The visit date serves as both admission and discharge. An empty erNum goes in as null, not as an
// empty string.
inline void outPatient(data::Db& db, const QString& id, const QString& hospNum,
                       const QDateTime& visited, const QString& erNum = QString()) {
    db.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, "
        "ERNum) VALUES (?, ?, ?, ?, ?, ?)",
        {id, hospNum, visited, visited, QStringLiteral("OPACC"),
         erNum.isEmpty() ? QVariant() : QVariant(erNum)});
}

// A claim header (the claim form saved).
inline void claim(data::Db& db, const QString& id, const QString& hospNum, const QString& last,
                  const QString& first, const QString& memberType, const QDateTime& admitted,
                  const QVariant& discharged) {
    // The member number is built from the id, so claim 100 gets PIN-100, which the tests can
    // expect without passing it.
    db.execute(
        "INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, FirstName, MemberType, "
        "MemberNumber, AdmDate, DcrDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {id, hospNum, last, first, memberType, QStringLiteral("PIN-") + id, admitted, discharged});
}

// A saved computation.
inline void computed(data::Db& db, const QString& id, const QString& hospNum, const QDateTime& when,
                     const QVariant& isPTB = QVariant(),
                     const QString& user = QStringLiteral("EMP1")) {
    // The default user EMP1 shows up as a name only if the test also adds that employee to
    // Password.tbPasswordMain.
    db.execute(
        "INSERT INTO Davrelon.tbMedActual (IDNum, HospNum, UserID, DateComputed, isPTB, "
        "MedRoomBoard) VALUES (?, ?, ?, ?, ?, ?)",
        {id, hospNum, user, when, isPTB, 1000});
}

}  // namespace testing_support::lists
