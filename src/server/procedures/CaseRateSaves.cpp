// The writes of a case-rate computation's save: the log, the package copy, the open balance
// check, the case and member types, the credit memo, the insurer's statement of account, the
// compensable items and the doctors' fees.
#include <QSet>

#include "computation/BillReversals.h"
#include "computation/StatementParts.h"
#include "data/BillCodes.h"
#include "data/BillShares.h"
#include "data/ClaimDoctorRows.h"
#include "data/Db.h"
#include "data/Procedures.h"
#include "data/SameOrder.h"
#include "server/HospitalBalance.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"
#include "server/procedures/CompensableLines.h"
#include "ui/values/Cents.h"
#include "ui/values/Conversions.h"

namespace {

QString id0(const QVariantList& args) {
    return data::args::text(args, 0).trimmed();
}

// A cell text as the save sends it ("1,250.50", " 0.00", "" as 0): the full reading.
double cellAmount(const QVariantList& args, int i) {
    const QString t = data::args::text(args, i).trimmed();
    return t.isEmpty() ? 0.0 : ui::CDbl(QVariant(t));
}

void expectCount(const QVariantList& args, int n, const char* name) {
    if (args.size() != n) {
        throw data::DbError(QStringLiteral("%1 expects %2 values, not %3.")
                                .arg(QString::fromLatin1(name))
                                .arg(n)
                                .arg(args.size()));
    }
}

}  // namespace

// ('IdNum', 'userCode', 'text'): one row of the computation log, at the server's time.
DAVRELON_PROCEDURE(Davre_SaveComputedLog) {
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedComputedLog (IDNum, UserID, Remarks, "
                              "LogDate) VALUES (?, ?, ?, ?)"),
               {id0(args), data::args::text(args, 1).trimmed(), data::args::text(args, 2),
                db.serverNow()});
    return {};
}

// (IDNumber, HospitalNumber, "Actual HB" 1-4, "1st Case" 1-4, "2nd Case" 1-4, "Patient" 1-4,
// userCode, submissionCode, 1): inserts or updates the claim's package copy; the package IDs,
// multipliers and case-rate codes and amounts of an existing copy stay.
DAVRELON_PROCEDURE(Davre_SaveActualComputation_New_Package) {
    expectCount(args, 21, "Davre_SaveActualComputation_New_Package");
    const QString id = id0(args);
    QVariantList amounts;
    for (int i = 2; i < 18; ++i) {
        amounts << cellAmount(args, i);
    }
    const QString user = data::args::text(args, 18).trimmed();
    const int submission = ui::CInt(QVariant(data::args::text(args, 19).trimmed()));
    const QString columns = QStringLiteral(
        "ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, FirstMedRoomBoard, FirstMedDrug, "
        "FirstMedOthers, FirstMedOR, SecondMedRoomBoard, SecondMedDrug, SecondMedOthers, "
        "SecondMedOR, PatRoomBoard, PatDrug, PatOthers, PatOR");
    const bool exists =
        db.scalar(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedActual_Package WHERE IDNum = ?"),
                  {id})
            .isValid();
    if (exists) {
        QStringList sets;
        for (const QString& c : columns.split(QStringLiteral(", "))) {
            sets << c + QStringLiteral(" = ?");
        }
        QVariantList values = amounts;
        values << user << submission << id;
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual_Package SET %1, UserID = ?, "
                                  "SubmissionCode = ? WHERE IDNum = ?")
                       .arg(sets.join(QStringLiteral(", "))),
                   values);
    } else {
        QVariantList values{id};
        values << amounts << user << submission;
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActual_Package (IDNum, %1, UserID, "
                                  "SubmissionCode) VALUES (?%2, ?, ?)")
                       .arg(columns, QStringLiteral(", ?").repeated(16)),
                   values);
    }
    return {};
}

// ('IdNum') -> Amount (the admission's open balance: the lines of its bill that are the
// hospital's (server::isHospitalBalanceLine: not the insurer's lines, nor the doctors' fees and
// their discounts), less what the cashier received, to the cent: a bill settled to the cent is 0
// on every engine, whatever its float sums left behind) and AccountNum.
DAVRELON_PROCEDURE(Davre_ComputeAccounts) {
    const QString id = id0(args);
    const QString account = db.scalar(QStringLiteral("SELECT AccountNum FROM %1 WHERE IDNum = ?")
                                          .arg(server::proc::registrationTable(id)),
                                      {id})
                                .toString();
    QVariantList values{id};
    const QString hospitalLines = server::hospitalBalanceLines(values);
    const double charged = ui::CDbl(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM %1 WHERE IDNum = ? AND ")
                          .arg(server::proc::billTable(id)) +
                      hospitalLines,
                  values));
    const double paid = ui::CDbl(db.scalar(
        QStringLiteral(
            "SELECT COALESCE(SUM(Amount), 0) FROM Billing.tbCashORMaster WHERE IDNum = ?"),
        {id}));
    return server::proc::oneRow(
        {QStringLiteral("Amount"), QStringLiteral("AccountNum")},
        {static_cast<double>(ui::centsOf(charged - paid)) / 100.0, account});
}

// ('IdNum', 'case code' O/I/C/D or ''): the saved computation's case type.
DAVRELON_PROCEDURE(Davre_UpdateCaseType) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET CaseType = ? WHERE IDNum = ?"),
               {data::args::text(args, 1).trimmed(), id0(args)});
    return {};
}

// ('IdNum', 'member type' = list position + 1): the claim's member type; '0' leaves it.
DAVRELON_PROCEDURE(Davre_UpdateMemberType) {
    const QString type = data::args::text(args, 1).trimmed();
    if (type.isEmpty() || type == QLatin1String("0")) {
        return {};
    }
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET MemberType = ? WHERE IDNum = ?"),
               {type, id0(args)});
    return {};
}

// ('IdNum', room and board, drugs, others, O.R., 'CMNumber', 'userCode'): the claim's credit
// memo, inserted or replaced.
DAVRELON_PROCEDURE(Davre_SaveCM) {
    expectCount(args, 7, "Davre_SaveCM");
    const QString id = id0(args);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedCM WHERE IdNum = ?"), {id});
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedCM (IdNum, CMRoomBoard, CMDrugs, "
                       "CMOthers, CMOR, CMNumber, UserID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {id, cellAmount(args, 1), cellAmount(args, 2), cellAmount(args, 3), cellAmount(args, 4),
         data::args::text(args, 5).trimmed(), data::args::text(args, 6).trimmed()});
    return {};
}

namespace {

const QString CategoryColumns[4] = {QStringLiteral("MedRoomBoard"), QStringLiteral("MedDrug"),
                                    QStringLiteral("MedOthers"), QStringLiteral("MedOR")};

// The claimed lines of the claim by category: the compensable items when the claim has them,
// else its charge lines, each of the category every reader of a bill line gives it
// (server::proc::billingCategory; an item not counted for the insurer has none of the four, so
// no share): not the insurer's own lines ('SS',
// 'MF'), the doctors' fees and their discounts ('MD', 'FD': a doctor's senior citizen's or PWD
// discount is the doctor's, no hospital charge) nor the hospital's discounts ('CF'). Each line
// carries its bill line's number (LineNo), which the statement's line keeps; the lines are read
// in that number's order, the one order of the lines on every save and either engine (the last
// line of a category takes what the spread's rounding leaves).
struct Line {
    QVariant lineNo;  // none on a line stored without its number
    QString code, description, revenue, position;
    double amount = 0;
};

// The one order of a claim's lines: by their bill line's number (`prefix` the table's alias).
QString lineOrder(const data::Db& db, const QString& prefix) {
    return data::SameOrder(db).value(prefix + QStringLiteral("LineNo")).sql();
}

Line lineOf(const data::RecordSet& rs) {
    return {rs.value(QStringLiteral("LineNo")),     rs.text(QStringLiteral("Code")),
            rs.text(QStringLiteral("Description")), rs.text(QStringLiteral("RevenueID")),
            rs.text(QStringLiteral("Position")),    rs.toDouble(QStringLiteral("Amount"))};
}

// The bill's lines net of the reversals posted as lines of their own, as every list of the
// charges shows them (computation::billLinesListed).
QList<Line> billedLinesListed(data::RecordSet& rs) {
    QList<Line> lines;
    std::vector<computation::BillLineFigures> figures;
    for (; !rs.eof(); rs.moveNext()) {
        lines.append(lineOf(rs));
        figures.push_back({rs.value(QStringLiteral("LineNo")).toInt(), lines.back().code,
                           rs.toDouble(QStringLiteral("Quantity")), lines.back().amount});
    }
    const std::map<int, computation::BillLineFigures> listed =
        computation::billLinesListed(figures);
    QList<Line> out;
    for (Line l : lines) {
        const auto net = listed.find(l.lineNo.toInt());
        if (net != listed.end()) {
            l.amount = net->second.amount;
            out.append(l);
        }
    }
    return out;
}

QList<Line> claimLines(data::Db& db, const QString& id) {
    QList<Line> lines;
    data::RecordSet rs =
        db.open(QStringLiteral("SELECT LineNo, Code, Description, RevenueID, Position, "
                               "COALESCE(Amount, 0) AS Amount FROM Davrelon.Davre_Compensable "
                               "WHERE IDNum = ? AND COALESCE(isCompensable, 0) = 0 ORDER BY %1")
                    .arg(lineOrder(db, QString())),
                {id});
    if (rs.recordCount() == 0) {
        QVariantList values{id};
        const QString charges = data::billCodes::ofKindsSql(
            "RevenueID", {data::billCodes::Kind::HospitalCharge}, values);
        rs = db.open(QStringLiteral("SELECT B.LineNo, B.ItemID AS Code, B.Description, "
                                    "B.RevenueID, %3 AS Position, COALESCE(B.Amount, 0) AS Amount, "
                                    "COALESCE(B.Quantity, 0) AS Quantity "
                                    "FROM %1 B LEFT JOIN Davrelon.tbMedItemClass C ON "
                                    "C.RevenueCode = B.RevenueID AND C.ItemCode = B.ItemID WHERE "
                                    "B.IDNum = ? AND %2 ORDER BY %4")
                         .arg(server::proc::billTable(id), charges,
                              server::proc::billingCategorySql("B.RevenueID", "B.LocationID",
                                                               "C.ChargeType", "C.Compensable"),
                              lineOrder(db, QStringLiteral("B."))),
                     values);
        return billedLinesListed(rs);
    }
    for (; !rs.eof(); rs.moveNext()) {
        lines.append(lineOf(rs));
    }
    return lines;
}

void insertSoaLine(data::Db& db, const QString& id, const QString& user, const Line& line,
                   double phic, bool package) {
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedSOA (IDNum, UserID, PHICAmount, Code, "
                              "Description, RevenueID, Position, LineNo, Amount, PatientAmount, "
                              "IsPackage) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {id, user, phic, line.code, line.description, line.revenue, line.position,
                line.lineNo, line.amount,
                data::billShares::dueOf(ui::Money(line.amount), ui::Money(phic), {}).toDouble(),
                package ? 1 : 0});
}

// One line per claimed item, each category's insurer amount spread over its items in
// proportion to their charges (the last item of a category takes the rounding remainder).
void writeSoa(data::Db& db, const QString& id, const QString& user, const QString& table,
              const QString& prefix, bool package) {
    const data::RecordSet saved = db.open(
        QStringLiteral("SELECT %1RoomBoard AS C1, %1Drug AS C2, %1Others AS C3, %1OR AS C4 FROM %2 "
                       "WHERE IDNum = ?")
            .arg(prefix, table),
        {id});
    if (saved.recordCount() == 0) {
        return;
    }
    const QList<Line> lines = claimLines(db, id);
    for (int c = 1; c <= 4; ++c) {
        const double insurer = saved.toDouble(QStringLiteral("C%1").arg(c));
        QList<const Line*> items;
        std::vector<double> charges;
        for (const Line& l : lines) {
            if (l.position == QString::number(c)) {
                items.append(&l);
                charges.push_back(l.amount);
            }
        }
        const std::vector<double> parts = computation::statementParts(insurer, charges);
        for (qsizetype i = 0; i < items.size(); ++i) {
            insertSoaLine(db, id, user, *items[i], parts[static_cast<size_t>(i)], package);
        }
    }
}

}  // namespace

// ('IdNum', 'EmployeeCode'): rebuilds the insurer's statement of account from the saved
// category shares.
DAVRELON_PROCEDURE(Davre_SavePHICSOA) {
    const QString id = id0(args);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedSOA WHERE IDNum = ?"), {id});
    writeSoa(db, id, data::args::text(args, 1).trimmed(), QStringLiteral("Davrelon.tbMedActual"),
             QStringLiteral("Med"), false);
    return {};
}

// ('IdNum', 'EmployeeCode'): the statement of account from the item shares the distribution
// saved (Davre_Compensable.PHICAmount), each on its own bill line.
DAVRELON_PROCEDURE(Davre_SavePHICSOANew) {
    const QString id = id0(args);
    const QString user = data::args::text(args, 1).trimmed();
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedSOA WHERE IDNum = ?"), {id});
    data::RecordSet rs = db.open(
        QStringLiteral("SELECT LineNo, Code, Description, RevenueID, Position, COALESCE(Amount, "
                       "0) AS Amount, COALESCE(PHICAmount, 0) AS PHICAmount FROM "
                       "Davrelon.Davre_Compensable WHERE IDNum = ? AND COALESCE(isCompensable, 0) "
                       "= 0 ORDER BY %1")
            .arg(lineOrder(db, QString())),
        {id});
    for (; !rs.eof(); rs.moveNext()) {
        insertSoaLine(db, id, user, lineOf(rs), rs.toDouble(QStringLiteral("PHICAmount")), false);
    }
    return {};
}

// ('IdNum', 'EmployeeCode'): the package lines of the statement (the first case rate's split
// of each category), beside the plain ones.
DAVRELON_PROCEDURE(Davre_SavePHICSOA_Package) {
    const QString id = id0(args);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedSOA WHERE IDNum = ? AND IsPackage = 1"),
               {id});
    writeSoa(db, id, data::args::text(args, 1).trimmed(),
             QStringLiteral("Davrelon.tbMedActual_Package"), QStringLiteral("FirstMed"), true);
    return {};
}

namespace {
// The slashed lines of the claim's work rows back into the compensable items, marked
// non-compensable, each under its bill line's number; a line the compensable items hold already
// is left as it is.
void copySlashed(data::Db& db, const QString& id, const QString* user) {
    QSet<int> held;
    const data::RecordSet stored = db.open(
        QStringLiteral("SELECT LineNo FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND LineNo "
                       "IS NOT NULL"),
        {id});
    for (int r = 0; r < stored.recordCount(); ++r) {
        held.insert(stored.at(r, 0).toInt());
    }
    for (const server::compensable::Line& line :
         server::compensable::workLines(db, id, user != nullptr ? QVariant(*user) : QVariant(),
                                        server::compensable::Amounts::Allowed)) {
        if (line.slashed && !held.contains(line.lineNo)) {
            server::compensable::insert(db, id, line);
        }
    }
}
}  // namespace

// ('IdNum', 'userCode'): the user's slashed lines become the claim's non-compensable items.
DAVRELON_PROCEDURE(Davre_AutoComputeNonCompensable) {
    const QString user = data::args::text(args, 1).trimmed();
    copySlashed(db, id0(args), &user);
    return {};
}

// ('IdNum'): the same with every user's slashed lines.
DAVRELON_PROCEDURE(Davre_AutoComputeNonCompensableNew) {
    copySlashed(db, id0(args), nullptr);
    return {};
}

// ('IdNum'): removes the claim's doctor rows that carry no payment, so that the fee saves
// write them again.
DAVRELON_PROCEDURE(Davre_DeleteDoctor) {
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedDoctors WHERE IDNum = ? AND "
                              "COALESCE(Payment, 0) = 0"),
               {id0(args)});
    return {};
}

namespace {

// A doctor's fee row is the admission's, the doctor's and the role's: a doctor in two roles
// (physician and surgeon) keeps one row of each in both fee tables. The computation's row is
// written with the whole insurer's fee as its first case part (the package save writes the
// parts of a split); the claim form's row of the role takes the fees, or is added when the
// role's slot is free.
void saveDoctorFee(data::Db& db, const QString& id, const QString& code, double phic,
                   const QString& user, const QString& docType, double actual) {
    const int changed = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedActualDoctor SET DavrelonPF = ?, ActualPF = ?, "
                       "FirstCase = ?, SecondCase = 0, UserID = ? WHERE IDNum = ? AND "
                       "DoctorID = ? AND COALESCE(DocType, '') = ?"),
        {phic, actual, phic, user, id, code, docType});
    if (changed == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActualDoctor (IDNum, DoctorID, "
                                  "DocType, DavrelonPF, ActualPF, FirstCase, SecondCase, UserID) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 0, ?)"),
                   {id, code, docType, phic, actual, phic, user});
    }
    if (docType.isEmpty()) {
        return;  // no role, no slot of the claim form
    }
    const int updatedSlots = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedDoctors SET DavrelonPF = ?, ActualPF = ? WHERE "
                       "IDNum = ? AND DocCode = ? AND DocType = ?"),
        {phic, actual, id, code, docType});
    if (updatedSlots == 0) {
        const bool taken = db.scalar(QStringLiteral("SELECT DocType FROM Davrelon.tbMedDoctors "
                                                    "WHERE IDNum = ? AND DocType = ?"),
                                     {id, docType})
                               .isValid();
        if (!taken) {
            // The doctor added stands on the claim form with his name and numbers.
            const data::DoctorFileEntry doctor = data::doctorFileEntry(db, code);
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, "
                                      "DavrelonPF, ActualPF, DoctorName, TinNumber, PHICNumber) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {id, docType, code, phic, actual, doctor.name, doctor.tinNumber,
                        doctor.phicNumber});
        }
    }
}

}  // namespace

// ('IdNum', 'Code', 'PhilHealth', 'userCode', 'Spec', 'Actual').
DAVRELON_PROCEDURE(Davre_SaveDoctorPF) {
    expectCount(args, 6, "Davre_SaveDoctorPF");
    saveDoctorFee(db, id0(args), data::args::text(args, 1).trimmed(), cellAmount(args, 2),
                  data::args::text(args, 3).trimmed(), data::args::text(args, 4).trimmed(),
                  cellAmount(args, 5));
    return {};
}

// ('IdNum', 'Code', 'Actual', 'userCode'[, 'Spec']): the doctor's actual fee, on the row of the
// role when one is given (the program's saves give it), else on the doctor's only row: a
// doctor in two roles has two actual fees and no role says which one is meant.
DAVRELON_PROCEDURE(Davre_SaveActualDoctorPF) {
    if (args.size() != 4) {
        expectCount(args, 5, "Davre_SaveActualDoctorPF");
    }
    const QString id = id0(args);
    const QString code = data::args::text(args, 1).trimmed();
    QString sql = QStringLiteral(
        "UPDATE Davrelon.tbMedActualDoctor SET ActualPF = ?, UserID = ? WHERE IDNum = ? AND "
        "DoctorID = ?");
    QVariantList values{cellAmount(args, 2), data::args::text(args, 3).trimmed(), id, code};
    if (args.size() == 5) {
        sql += QStringLiteral(" AND COALESCE(DocType, '') = ?");
        values << data::args::text(args, 4).trimmed();
    } else if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbMedActualDoctor WHERE "
                                        "IDNum = ? AND DoctorID = ?"),
                         {id, code})
                   .toInt() > 1) {
        return {};
    }
    db.execute(sql, values);
    return {};
}

// ('IdNum', 'Code', 'PhilHealth', 'userCode', 'Spec', 'Actual', 'total PF', 'first PF',
// 'second PF', '1st Case', '2nd Case'): the fee with its split between the case rates.
DAVRELON_PROCEDURE(Davre_SaveDoctorPF_Package) {
    expectCount(args, 11, "Davre_SaveDoctorPF_Package");
    const QString id = id0(args);
    const QString code = data::args::text(args, 1).trimmed();
    const QString role = data::args::text(args, 4).trimmed();
    saveDoctorFee(db, id, code, cellAmount(args, 2), data::args::text(args, 3).trimmed(), role,
                  cellAmount(args, 5));
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActualDoctor SET FirstCase = ?, SecondCase = "
                              "? WHERE IDNum = ? AND DoctorID = ? AND COALESCE(DocType, '') = ?"),
               {cellAmount(args, 9), cellAmount(args, 10), id, code, role});
    return {};
}
