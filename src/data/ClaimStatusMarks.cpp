/*
 * Reads and sets the status marks of one claim, found by its admission number. Most are columns of
 * the claim's own row in tbMedPatient; the admission notice is a row of its own in tbmed_PBEF and
 * the print count lies on the computation in tbMedActual. The return tag and the notice row set
 * here are what the filters in ClaimNotices.cpp test, so these calls also decide which claims
 * those notices show.
 */
#include "data/ClaimStatusMarks.h"

#include <QDateTime>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace data::claimstatus {

// A claim without a row comes back with the defaults; found tells it from a claim whose receipt
// isn't recorded yet.
Receipt receiptOf(Db& db, const QString& idNum) {
    RecordSet row = db.open(QStringLiteral("SELECT TagRefiled, PHICReceived "
                                           "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                            {idNum});
    Receipt receipt;
    if (row.recordCount() == 0) {
        return receipt;
    }
    row.moveFirst();
    receipt.found = true;
    receipt.refiled = row.toInt(QStringLiteral("TagRefiled")) == 1;
    receipt.received = row.toDate(QStringLiteral("PHICReceived"));
    return receipt;
}

void setReceived(Db& db, const QString& idNum, const QDate& date) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET PHICReceived = ? WHERE IDNum = ?"),
               {QDateTime(date, QTime(0, 0)), idNum});
}

// Writes a column of its own, so the first receipt date stays. TagRefiled isn't checked here: the
// caller chooses between this and setReceived, for which receiptOf gives refiled.
void setRefiledReceived(Db& db, const QString& idNum, const QDate& date) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET PHICRefiledReceived = ? "
                              "WHERE IDNum = ?"),
               {date, idNum});
}

// The tag is part of the WHERE, so an untagged claim and an unknown one both give tagged = false,
// and a date or remark on an untagged row isn't reported.
Return returnOf(Db& db, const QString& idNum) {
    RecordSet tag = db.open(QStringLiteral("SELECT RTHDate, RTHRemarks FROM Davrelon.tbMedPatient "
                                           "WHERE IDNum = ? AND isTagRTH = 1"),
                            {idNum});
    Return returned;
    if (tag.recordCount() == 0) {
        return returned;
    }
    tag.moveFirst();
    returned.tagged = true;
    returned.date = tag.toDate(QStringLiteral("RTHDate"));
    returned.remarks = tag.text(QStringLiteral("RTHRemarks"));
    return returned;
}

// Tagging a claim again overwrites the date and remarks of its earlier return; no history is kept
// on the row.
void tagReturned(Db& db, const QString& idNum, const QDate& date, const QString& remarks) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET isTagRTH = 1, RTHDate = ?, "
                              "RTHRemarks = ? WHERE IDNum = ?"),
               {date, remarks, idNum});
}

void untagReturned(Db& db, const QString& idNum) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET isTagRTH = 0, RTHDate = NULL, "
                              "RTHRemarks = NULL WHERE IDNum = ?"),
               {idNum});
}

void markDenialLetterPrinted(Db& db, const QString& idNum, bool returnedToHospital) {
    db.execute(returnedToHospital ? QStringLiteral("UPDATE Davrelon.tbMedPatient SET "
                                                   "isLetterPrintedRTH = 1 WHERE IDNum = ?")
                                  : QStringLiteral("UPDATE Davrelon.tbMedPatient SET "
                                                   "isLetterPrinted = 1 WHERE IDNum = ?"),
               {idNum});
}

// The row's existence is the mark: admittedMembersAwaitingNotice leaves out an admission as soon
// as it has one. This is a plain insert that doesn't look for an earlier row.
void markAdmissionNoticePrinted(Db& db, const QString& idNum, const QString& employee) {
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbmed_PBEF (idnum, printeddate, userid) "
                              "VALUES (?, ?, ?)"),
               {idNum, db.serverNow(), employee});
}

void markPartsPrinted(Db& db, const QString& idNum) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?"),
               {idNum});
}

}  // namespace data::claimstatus
