// A claim's doctors are written to its two tables (the claim form's Davrelon.tbMedDoctors and the
// computation's Davrelon.tbMedActualDoctor) only by the write path of computation/DoctorTables.h
// and the saves that go through it: a statement that adds, removes or changes a doctor, a role or
// a fee of either table anywhere else is a saver that could leave the other table behind. The
// payment columns of the claim form's rows (Payment, ORNumber, the tax figures) are the payment
// windows' and are left out.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "SourceScan.h"

namespace {

// An INSERT into or a DELETE from either table, or an UPDATE of either that sets a doctor, a
// role or a fee (the text of one statement literal, which may continue over lines).
QRegularExpression doctorTableWrite() {
    return QRegularExpression(
        QStringLiteral(R"re((INSERT INTO|DELETE FROM|UPDATE)\s+Davrelon\.(tbMedDoctors|)re"
                       R"re(tbMedActualDoctor)\b(?:[^;"]|"\s*"|"\s*\n\s*")*?)re"
                       R"re(\b(VALUES|WHERE|DocCode|DocType|DoctorID|ActualPF|DavrelonPF|)re"
                       R"re(PatientPF|FirstCase|SecondCase|OrderNum)\b)re"));
}

// The files of the write path: the two tables' rows (data/ClaimDoctorRows, the role moves of
// data/DoctorRoleOrder), the follow of one table by the other (computation/DoctorTables), the
// computation's fee saves (computation/CaseRateSave and the server's fee procedures) and the
// order of the attending doctors (Davre_UpdateDoctorType).
const QStringList kWritePath = {
    QStringLiteral("src/data/ClaimDoctorRows.cpp"),
    QStringLiteral("src/data/DoctorRoleOrder.cpp"),
    QStringLiteral("src/computation/DoctorTables.cpp"),
    QStringLiteral("src/computation/CaseRateSave.cpp"),
    QStringLiteral("src/server/procedures/CaseRateSaves.cpp"),
    QStringLiteral("src/server/procedures/Davre_UpdateDoctorType.cpp"),
};

TEST(DoctorTablesWriters, ThePatternFindsADoctorWriteAndNotAPaymentOne) {
    const struct {
        const char* text;
        bool write;
    } cases[] = {
        {R"x(QStringLiteral("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType) VALUES (?, ?)"))x",
         true},
        {R"x(QStringLiteral("DELETE FROM Davrelon.tbMedActualDoctor WHERE IdNum = ?"))x", true},
        {"QStringLiteral(\"UPDATE Davrelon.tbMedDoctors SET DocType = ? WHERE IDNum = ? \"\n"
         "               \"AND DocType = ?\")",
         true},
        {"QStringLiteral(\"UPDATE Davrelon.tbMedActualDoctor SET \"\n"
         "               \"ActualPF = ?, UserID = ? WHERE IDNum = ?\")",
         true},
        {R"x(QStringLiteral("UPDATE Davrelon.tbMedDoctors SET ORNumber = ?, Payment = ? )x"
         R"x(WHERE IDNum = ?"))x",
         true},  // found, and told apart by its first word after SET: WHERE
        {R"x(QStringLiteral("SELECT DocType FROM Davrelon.tbMedDoctors WHERE IDNum = ?"))x", false},
    };
    const QRegularExpression pattern = doctorTableWrite();
    for (const auto& c : cases) {
        EXPECT_EQ(pattern.match(QString::fromLatin1(c.text)).hasMatch(), c.write) << c.text;
    }
}

// An UPDATE that sets none of them (the payment windows' receipts and payments) is no doctor
// write.
TEST(DoctorTablesWriters, NoFileOutsideTheWritePathWritesADoctorOrAFee) {
    const QList<testing_support::Found> found = testing_support::scan(
        QStringLiteral("src"), testing_support::codeFiles(), doctorTableWrite());
    QStringList outside;
    QStringList writers;
    for (const testing_support::Found& f : found) {
        writers << f.file;
        const bool setsNone = f.captures.value(0) == QLatin1String("UPDATE") &&
                              f.captures.value(2) == QLatin1String("WHERE");
        if (!setsNone && !kWritePath.contains(f.file)) {
            outside << testing_support::where(f);
        }
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
    for (const QString& file : kWritePath) {
        EXPECT_TRUE(writers.contains(file))
            << "the scan finds the write path's own statements: " << file.toStdString();
    }
}

}  // namespace
