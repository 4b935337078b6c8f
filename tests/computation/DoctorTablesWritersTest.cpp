// A claim's doctors are written to its two tables (the claim form's Davrelon.tbMedDoctors and the
// computation's Davrelon.tbMedActualDoctor) only by the write path of computation/DoctorTables.h
// and the saves that go through it: a statement that adds, removes or changes a doctor, a role or
// a fee of either table anywhere else, however it is spelled, or a call of a function or
// procedure of the write path that writes them, is a saver that could leave the other table
// behind. The payment columns of the claim form's rows (Payment, ORNumber, the tax figures) are
// the payment windows' and are left out.
#include <gtest/gtest.h>

#include <QStringList>

#include "DoctorTablesGuard.h"

namespace {

namespace guard = doctor_tables_guard;

// The files of the write path, each with its header: the two tables' rows (data/ClaimDoctorRows,
// the role moves of data/DoctorRoleOrder), the follow of one table by the other
// (computation/DoctorTables), the computation's fee saves (computation/CaseRateSave and the
// server's fee procedures), the claim form's slots saved through the server (physicians 3 and 4,
// the cardiologists) and the order of the attending doctors (Davre_UpdateDoctorType).
const QStringList kWritePath = {
    QStringLiteral("src/data/ClaimDoctorRows.cpp"),
    QStringLiteral("src/data/DoctorRoleOrder.cpp"),
    QStringLiteral("src/computation/DoctorTables.cpp"),
    QStringLiteral("src/computation/CaseRateSave.cpp"),
    QStringLiteral("src/server/procedures/CaseRateSaves.cpp"),
    QStringLiteral("src/server/procedures/DoctorSlotSave.cpp"),
    QStringLiteral("src/server/procedures/Davre_UpdateDoctorType.cpp"),
};

// The saves that go through the write path, calling its writers: claim entry's and the direct
// filer's (claims/ClaimSave, claims/DirectFiler, their doctors' slots of claims/DoctorFeeCheck
// and the claim record's doctor rows of outside/ClaimDoctors), the computation windows'
// (computing/ComputationWindow) and the order of the attending doctors' window.
const QStringList kSavesThroughIt = {
    QStringLiteral("src/claims/ClaimSave.cpp"),
    QStringLiteral("src/claims/DirectFiler.cpp"),
    QStringLiteral("src/claims/DoctorFeeCheck.cpp"),
    QStringLiteral("src/outside/ClaimDoctors.cpp"),
    QStringLiteral("src/computing/ComputationWindow.cpp"),
    QStringLiteral("src/doctors/frmDoctorType.cpp"),
};

// The writers of a claim's rows of every table at once, both doctor tables alike: the removal of
// a whole claim (server/ClaimRows) and the demonstration's claims (server/DemoLoader.h).
const QStringList kWholeClaims = {
    QStringLiteral("src/server/ClaimRows.cpp"),
    QStringLiteral("src/server/DemoLoader.h"),
};

// Files that name a table alone to read it: the claim record's probe of its tables, the
// transmittal letters' copy of the claims' rows.
const QStringList kNamesToRead = {
    QStringLiteral("src/outside/ClaimRecord.cpp"),
    QStringLiteral("src/data/TransmittalStore.cpp"),
};

bool onWritePath(const QString& file) {
    return kWritePath.contains(file) ||
           (file.endsWith(QLatin1String(".h")) &&
            kWritePath.contains(file.chopped(2) + QStringLiteral(".cpp")));
}

// The writers of the tree's write path.
QSet<QString> treeWriters(const QList<testing_support::SourceText>& files) {
    QList<testing_support::SourceText> path;
    for (const testing_support::SourceText& f : files) {
        if (kWritePath.contains(f.file)) {
            path.append(f);
        }
    }
    return guard::writerNames(path);
}

// What a file outside the write path does that the guard refuses.
QStringList refused(const QString& file, const QString& text, const QSet<QString>& writers) {
    if (onWritePath(file) || kWholeClaims.contains(file)) {
        return {};
    }
    QStringList found;
    for (const QString& w : guard::tableWrites(text)) {
        if (!(kNamesToRead.contains(file) && w.startsWith(QLatin1String("names: ")))) {
            found << w;
        }
    }
    if (!kSavesThroughIt.contains(file)) {
        found += guard::writerCalls(text, writers);
    }
    return found;
}

class DoctorTablesWriters : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        files_ = new QList<testing_support::SourceText>(
            testing_support::sourceTexts(QStringLiteral("src"), testing_support::codeFiles()));
        writers_ = new QSet<QString>(treeWriters(*files_));
    }
    static void TearDownTestSuite() {
        delete files_;
        delete writers_;
        files_ = nullptr;
        writers_ = nullptr;
    }
    static QList<testing_support::SourceText>* files_;
    static QSet<QString>* writers_;
};

QList<testing_support::SourceText>* DoctorTablesWriters::files_ = nullptr;
QSet<QString>* DoctorTablesWriters::writers_ = nullptr;

// Writers planted in a file of claim entry (src/entry), each spelled another way, are each found;
// a read, a payment's update and a write of another table are not.
TEST_F(DoctorTablesWriters, APlantedWriterIsFoundHoweverItIsSpelled) {
    const struct {
        const char* what;
        const char* code;
        bool refused;
    } cases[] = {
        {"as the write path spells it",
         R"x(db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType) VALUES (?, ?)"), v);)x",
         true},
        {"in lower case",
         R"x(db.execute(QStringLiteral("delete from davrelon.tbmedactualdoctor where idnum = ?"), {id});)x",
         true},
        {"without the Davrelon. prefix",
         R"x(db.execute(QStringLiteral("UPDATE tbMedActualDoctor SET DavrelonPF = ? WHERE IDNum = ?"), v);)x",
         true},
        {"the table put in with .arg()",
         R"x(db.execute(QStringLiteral("DELETE FROM Davrelon.%1 WHERE IDNum = ?")
                       .arg(QStringLiteral("tbMedActualDoctor")), {id});)x",
         true},
        {"the table put in with +",
         R"x(const QString table = QStringLiteral("tbMedDoctors");
             db.execute(QStringLiteral("UPDATE Davrelon.") + table +
                        QStringLiteral(" SET DocCode = ? WHERE IDNum = ?"), v);)x",
         true},
        {"the verb in a literal of its own",
         R"x(db.execute(QStringLiteral("DELETE") + QStringLiteral(" FROM Davrelon.tbMedDoctors WHERE IDNum = ?"), {id});)x",
         true},
        {"the server's deleting procedure",
         R"x(db.call(QStringLiteral("Davrelon..Davre_DeleteDoctor"), {id});)x", true},
        {"the claim form's row writer",
         R"x(data::saveClaimDoctorRow(db, id, QStringLiteral("S"), values);)x", true},
        {"the role mover", R"x(data::doctorRoles::moveClaimFormRows(db, id, moves);)x", true},
        {"an UPDATE over lines setting a role beside a receipt",
         "db.execute(QStringLiteral(\"UPDATE Davrelon.tbMedDoctors SET ORNumber = ?, \"\n"
         "                          \"DocType = ? WHERE IDNum = ?\"), v);",
         true},
        {"a bracketed name",
         R"x(db.execute(QStringLiteral("DELETE [Davrelon].[tbMedDoctors] WHERE IDNum = ?"), {id});)x",
         true},
        {"a read",
         R"x(db.open(QStringLiteral("SELECT DocType FROM Davrelon.tbMedDoctors WHERE IDNum = ?"), {id});)x",
         false},
        {"a read of another table joined with it",
         R"x(db.open(QStringLiteral("SELECT P.Amount FROM Davrelon.tbMedDoctorPayment P JOIN "
                           "davrelon.tbmeddoctors D ON D.IDNum = P.IDNum"), {});)x",
         false},
        {"a payment's receipt and amount",
         R"x(db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctors SET ORNumber = ?, Payment = ? WHERE IDNum = ?"), v);)x",
         false},
        {"the payment register",
         R"x(db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctorPayment SET DocType = ? WHERE IDNum = ?"), v);)x",
         false},
        {"a comment",
         R"x(// data::saveClaimDoctorRow writes DELETE FROM Davrelon.tbMedDoctors
             int x = 0;)x",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList found =
            refused(QStringLiteral("src/entry/Planted.cpp"), QString::fromUtf8(c.code), *writers_);
        EXPECT_EQ(!found.isEmpty(), c.refused) << found.join(QLatin1Char('\n')).toStdString();
    }
}

// The write path's writers as the guard derives them: its row writers, its procedures that write
// (directly, through a helper of their file or through a row writer) and its saves.
TEST_F(DoctorTablesWriters, TheWritersOfTheWritePathAreFound) {
    for (const char* name :
         {"saveClaimDoctorRow", "removeClaimDoctorRow", "moveClaimFormRows",
          "computationFollowsClaimForm", "claimFormFollowsEntry", "claimFormFollowsComputation",
          "saveRoleOrder", "Davre_DeleteDoctor", "Davre_SaveDoctorPF", "Davre_SaveActualDoctorPF",
          "Davre_UpdateDoctorType", "Davre_SavePhysicianInfo", "Davre_SaveCardiologistInfo"}) {
        EXPECT_TRUE(writers_->contains(QLatin1String(name))) << name;
    }
    for (const char* name : {"claimFormPaidRoleRefusal", "doctorTablesDifference", "paidRoles",
                             "doctorFileEntry", "Davre_SaveComputedLog"}) {
        EXPECT_FALSE(writers_->contains(QLatin1String(name))) << name << " only reads";
    }
}

// No file outside the write path writes either table or calls a writer of the write path; each
// file the lists name still does what it is listed for.
TEST_F(DoctorTablesWriters, NoFileOutsideTheWritePathWritesADoctorOrAFee) {
    QStringList outside;
    QStringList writing;
    QStringList calling;
    QStringList naming;
    for (const auto& [file, text] : *files_) {
        for (const QString& w : refused(file, text, *writers_)) {
            outside << w + QStringLiteral(" (") + file + QLatin1Char(')');
        }
        if (!guard::tableWrites(text).isEmpty()) {
            writing << file;
        }
        if (!guard::writerCalls(text, *writers_).isEmpty()) {
            calling << file;
        }
        if (text.contains(QLatin1String("tbMedDoctors")) ||
            text.contains(QLatin1String("tbMedActualDoctor"))) {
            naming << file;
        }
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
    for (const QString& file : kWritePath) {
        EXPECT_TRUE(writing.contains(file) || calling.contains(file))
            << "the write path's file writes: " << file.toStdString();
    }
    for (const QString& file : kSavesThroughIt) {
        EXPECT_TRUE(calling.contains(file)) << "the save calls a writer: " << file.toStdString();
    }
    for (const QString& file : kWholeClaims + kNamesToRead) {
        EXPECT_TRUE(naming.contains(file)) << "the file names a table: " << file.toStdString();
    }
}

}  // namespace
