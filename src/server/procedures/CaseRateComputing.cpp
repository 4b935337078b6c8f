// The case-rate computation's look-ups: the amounts of the chosen case rates, the saved case
// type, doctors and package split of a claim, the billing and confinement dates, the relative
// value allowances, the tentative working copy and the patient's earlier benefits.
#include <algorithm>
#include <optional>

#include "computation/LineVersions.h"
#include "data/CaseRatePackages.h"
#include "data/Db.h"
#include "data/DoctorRoleShares.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"
#include "server/procedures/CompensableLines.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace {

// A package ID or multiplier as sent: a whole number, empty as 1.
int wholeArg(const QVariantList& args, int i) {
    const QString t = data::args::text(args, i).trimmed();
    return t.isEmpty() ? 1 : ui::CLng(QVariant(t));
}

struct PackageShare {
    double hospital = 0;
    double pf = 0;
};

// The first case rate at its full amount: hospital part Amount less PF, fee part PF.
PackageShare firstShare(data::Db& db, int packageId) {
    if (packageId == 1) {
        return {};
    }
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount, COALESCE(PF, 0) AS PF "
                               "FROM Davrelon.tbMedPackage WHERE PackageID = ? AND isACR = 1"),
                {packageId});
    if (rs.recordCount() == 0) {
        return {};
    }
    const double amount = rs.toDouble(QStringLiteral("Amount"));
    const double pf = rs.toDouble(QStringLiteral("PF"));
    return {amount - pf, pf};
}

// The second case rate at the percentages of its own row (data::packages::secondCaseRateShares).
PackageShare secondShare(data::Db& db, int packageId) {
    if (packageId == 1) {
        return {};
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount, COALESCE(PF, 0) AS PF, "
                       "COALESCE(MedRoomBoard, 0) AS MedRoomBoard, COALESCE(HCIPercentage, 0) "
                       "AS HCIPercentage, COALESCE(PFPercentage, 0) AS PFPercentage FROM "
                       "Davrelon.tbMedPackage WHERE PackageID = ? AND isACR = 1"),
        {packageId});
    if (rs.recordCount() == 0) {
        return {};
    }
    const data::packages::SecondCaseRateShares shares = data::packages::secondCaseRateShares(rs);
    return {shares.hospital, shares.pf};
}

}  // namespace

// ('first package', 'second package', 'first multiplier', 'second multiplier') -> one row:
// the hospital amount of both case rates in MedRoomBoard (the drugs, others and O.R. columns
// 0: a case rate pays the hospital as one amount), PF, and the same by case rate
// (FirstMed..., SecondMed...). Package "1" is none.
DAVRELON_PROCEDURE(Davre_CaseRateComputation) {
    const int m1 = wholeArg(args, 2);
    const int m2 = wholeArg(args, 3);
    const PackageShare first = firstShare(db, wholeArg(args, 0));
    const PackageShare second = secondShare(db, wholeArg(args, 1));
    const double h1 = first.hospital * m1;
    const double h2 = second.hospital * m2;
    return server::proc::oneRow(
        {QStringLiteral("MedRoomBoard"), QStringLiteral("MedDrugs"), QStringLiteral("MedOthers"),
         QStringLiteral("MedOR"), QStringLiteral("PF"), QStringLiteral("FirstMedRoomBoard"),
         QStringLiteral("FirstMedDrugs"), QStringLiteral("FirstMedOthers"),
         QStringLiteral("FirstMedOR"), QStringLiteral("SecondMedRoomBoard"),
         QStringLiteral("SecondMedDrugs"), QStringLiteral("SecondMedOthers"),
         QStringLiteral("SecondMedOR")},
        {h1 + h2, 0.0, 0.0, 0.0, first.pf * m1 + second.pf * m2, h1, 0.0, 0.0, 0.0, h2, 0.0, 0.0,
         0.0});
}

// ('IdNum', untrimmed) -> CaseType, CMNumber, OperationType of the saved computation; no row
// when the claim has none.
DAVRELON_PROCEDURE(Davre_GetMemberCaseType) {
    return db.open(
        QStringLiteral("SELECT COALESCE(A.CaseType, '') AS CaseType, COALESCE(C.CMNumber, '') "
                       "AS CMNumber, COALESCE(A.OperationType, '') AS OperationType FROM "
                       "Davrelon.tbMedActual A LEFT JOIN Davrelon.tbMedCM C ON C.IdNum = A.IDNum "
                       "WHERE A.IDNum = ?"),
        {data::args::text(args, 0).trimmed()});
}

// ('IdNum') -> CaseType as the screen letter A to D: the claim form's case type, else the
// saved computation's; no row when neither holds one.
DAVRELON_PROCEDURE(Davre_GetCaseType) {
    const QString id = data::args::text(args, 0).trimmed();
    QString code = db.scalar(QStringLiteral("SELECT CaseType FROM Davrelon.tbMedPatient WHERE "
                                            "IDNum = ?"),
                             {id})
                       .toString()
                       .trimmed()
                       .toUpper();
    if (code.isEmpty()) {
        code =
            db.scalar(QStringLiteral("SELECT CaseType FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                      {id})
                .toString()
                .trimmed()
                .toUpper();
    }
    static const QString codes = QStringLiteral("OICD");
    const qsizetype at = code.size() == 1 ? codes.indexOf(code) : -1;
    if (at < 0) {
        return data::RecordSet({QStringLiteral("CaseType")});
    }
    return server::proc::oneRow({QStringLiteral("CaseType")},
                                {QString(QLatin1Char(static_cast<char>('A' + at)))});
}

// ('IdNum') -> the doctors of the saved computation in grid order: DoctorID, DoctorName,
// Amount (actual fee), Davrelon (insurer's fee), FirstCase, SecondCase, DocType. A row saved
// without its case parts has its whole insurer's fee as the first case's part, so that the
// grid's fee of the parts is the fee stored. A claim whose computation holds no doctor yet
// gives the doctors of its claim form, each in its role with its fees, in the one role order
// (data::doctorRoles::roleOrderKey: physicians, surgeons, anesthesiologists, cardiologists): the
// computation starts from the claim's doctors, and its save keeps the two tables alike.
DAVRELON_PROCEDURE(Davre_GetDoctorPF) {
    const QString id = data::args::text(args, 0).trimmed();
    data::RecordSet rs = db.open(
        QStringLiteral(
            "SELECT A.DoctorID, D.LastName, D.FirstName, D.MiddleName, COALESCE(A.ActualPF, 0) "
            "AS Amount, COALESCE(A.DavrelonPF, 0) AS Davrelon, CASE WHEN A.FirstCase IS NULL AND "
            "A.SecondCase IS NULL THEN COALESCE(A.DavrelonPF, 0) ELSE COALESCE(A.FirstCase, 0) "
            "END AS FirstCase, COALESCE(A.SecondCase, 0) AS SecondCase, COALESCE(A.DocType, '') AS "
            "DocType FROM Davrelon.tbMedActualDoctor A LEFT JOIN Build_File.tbcoDoctor D ON "
            "D.DoctorID = A.DoctorID WHERE A.IDNum = ? ORDER BY COALESCE(A.OrderNum, 0), "
            "A.DocType, A.DoctorID"),
        {id});
    if (rs.recordCount() == 0) {
        rs =
            db.open(QStringLiteral(
                        "SELECT F.DocCode AS DoctorID, D.LastName, D.FirstName, D.MiddleName, "
                        "COALESCE(F.ActualPF, 0) AS Amount, COALESCE(F.DavrelonPF, 0) AS Davrelon, "
                        "COALESCE(F.DavrelonPF, 0) AS FirstCase, 0 AS SecondCase, F.DocType FROM "
                        "Davrelon.tbMedDoctors F LEFT JOIN Build_File.tbcoDoctor D ON D.DoctorID = "
                        "F.DocCode WHERE F.IDNum = ? AND COALESCE(F.DocCode, '') <> '' ORDER BY %1")
                        .arg(data::doctorRoles::roleOrderKeySql(QStringLiteral("F.DocType"))),
                    {id});
    }
    QList<QVariantList> rows;
    for (data::RecordSet row = rs; !row.eof(); row.moveNext()) {
        rows.append(
            {row.text(QStringLiteral("DoctorID")),
             server::proc::personName(row.text(QStringLiteral("LastName")),
                                      row.text(QStringLiteral("FirstName")),
                                      row.text(QStringLiteral("MiddleName"))),
             row.toDouble(QStringLiteral("Amount")), row.toDouble(QStringLiteral("Davrelon")),
             row.toDouble(QStringLiteral("FirstCase")), row.toDouble(QStringLiteral("SecondCase")),
             row.text(QStringLiteral("DocType"))});
    }
    return data::RecordSet(
        {QStringLiteral("DoctorID"), QStringLiteral("DoctorName"), QStringLiteral("Amount"),
         QStringLiteral("Davrelon"), QStringLiteral("FirstCase"), QStringLiteral("SecondCase"),
         QStringLiteral("DocType")},
        rows);
}

// ('IdNum') -> the saved split of the claim: FirstMed..., SecondMed..., Pat... by category
// (nulls as 0); no row when none was saved.
DAVRELON_PROCEDURE(Davre_ChargesInfo_Package) {
    return db.open(
        QStringLiteral(
            "SELECT COALESCE(FirstMedRoomBoard, 0) AS FirstMedRoomBoard, COALESCE(FirstMedDrug, "
            "0) AS FirstMedDrug, COALESCE(FirstMedOthers, 0) AS FirstMedOthers, "
            "COALESCE(FirstMedOR, 0) AS FirstMedOR, COALESCE(SecondMedRoomBoard, 0) AS "
            "SecondMedRoomBoard, COALESCE(SecondMedDrug, 0) AS SecondMedDrug, "
            "COALESCE(SecondMedOthers, 0) AS SecondMedOthers, COALESCE(SecondMedOR, 0) AS "
            "SecondMedOR, COALESCE(PatRoomBoard, 0) AS PatRoomBoard, COALESCE(PatDrug, 0) AS "
            "PatDrug, COALESCE(PatOthers, 0) AS PatOthers, COALESCE(PatOR, 0) AS PatOR FROM "
            "Davrelon.tbMedActual_Package WHERE IDNum = ?"),
        {data::args::text(args, 0).trimmed()});
}

// ('IdNum') -> BillingDate (null while the bill is open) and ServerDate (now).
DAVRELON_PROCEDURE(Davre_GetBillingDateAndSysDate) {
    const QVariant billing =
        db.scalar(QStringLiteral("SELECT BillingDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                  {data::args::text(args, 0).trimmed()});
    return server::proc::oneRow({QStringLiteral("BillingDate"), QStringLiteral("ServerDate")},
                                {billing.isValid() ? billing : QVariant(), db.serverNow()});
}

namespace {
QDateTime admissionDate(data::Db& db, const QString& id) {
    return db
        .open(QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {id})
        .toDateTime(QStringLiteral("AdmDate"));
}
const QStringList BenefitColumns = {QStringLiteral("IDNum"),  QStringLiteral("Confinement"),
                                    QStringLiteral("Room"),   QStringLiteral("Drugs"),
                                    QStringLiteral("Others"), QStringLiteral("OR"),
                                    QStringLiteral("Days")};

// The patient's other computed confinements of the admission's calendar year: the query's
// FROM and WHERE (P the registration, A the computation, M the claim) and its values, from the
// arguments ('HospNum', 'IdNum'); nothing when the admission is unknown.
const QString OthersOfTheYear = QStringLiteral(
    " FROM Patient_Data.tbPatient P JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum LEFT JOIN "
    "Davrelon.tbMedPatient M ON M.IDNum = P.IDNum WHERE P.HospNum = ? AND P.IDNum <> ? AND "
    "P.AdmDate >= ? AND P.AdmDate < ?");
struct YearOfAdmission {
    QString id;
    QDateTime admitted;
    QVariantList values;  // of OthersOfTheYear
};
std::optional<YearOfAdmission> yearOfAdmission(data::Db& db, const QVariantList& args) {
    const QString hospNum = data::args::text(args, 0).trimmed();
    const QString id = data::args::text(args, 1).trimmed();
    const QDateTime admitted = admissionDate(db, id);
    if (!admitted.isValid()) {
        return std::nullopt;
    }
    const QDate year(admitted.date().year(), 1, 1);
    return YearOfAdmission{
        id,
        admitted,
        {hospNum, id, QDateTime(year, QTime()), QDateTime(year.addYears(1), QTime())}};
}
}  // namespace

// ('HospNum', 'IdNum') -> DaysDiffer: the days between the patient's previous discharge and
// this admission (0 when there is no earlier confinement).
DAVRELON_PROCEDURE(Davre_GetConfinedDaysDiffer) {
    const QString hospNum = data::args::text(args, 0).trimmed();
    const QString id = data::args::text(args, 1).trimmed();
    const QDateTime admitted = admissionDate(db, id);
    if (!admitted.isValid()) {
        return server::proc::oneRow({QStringLiteral("DaysDiffer")}, {0});
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE HospNum = ? AND IDNum "
                       "<> ? AND DcrDate IS NOT NULL AND AdmDate < ? ORDER BY DcrDate DESC "
                       "LIMIT 1"),
        {hospNum, id, admitted});
    const qint64 days =
        rs.recordCount() == 0
            ? 0
            : rs.toDateTime(QStringLiteral("DcrDate")).date().daysTo(admitted.date());
    return server::proc::oneRow({QStringLiteral("DaysDiffer")}, {static_cast<int>(days)});
}

namespace {
// Relative value units times the hospital's amount per unit.
data::RecordSet ruvAllowance(data::Db& db, const QVariantList& args) {
    const double points = ui::Val(data::args::text(args, 0).trimmed());
    const double pcf = ui::CDbl(
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(PCF), 0) FROM Davrelon.tbMedHospital")));
    return server::proc::oneRow({QStringLiteral("Amount")}, {points * pcf});
}
}  // namespace

// (' points') -> Amount: the surgeon's allowance for the relative value units.
DAVRELON_PROCEDURE(Davre_GetNewRVUPts) {
    return ruvAllowance(db, args);
}
// (' points') -> Amount: the same allowance, of the oldest rules' screens.
DAVRELON_PROCEDURE(Davre_GetRVUPts) {
    return ruvAllowance(db, args);
}

// ('IdNum', 'HospNum', twelve amounts (actual, insurer, patient by category), 'userCode',
// 'caseLetter', 'RVS', RUV), or fifteen values without the room-and-board amounts: rewrites
// the claim's working copy for the tentative print.
DAVRELON_PROCEDURE(Davre_InsertDumpActual) {
    const bool full = args.size() >= 18;
    const int n = full ? 4 : 3;
    if (args.size() != (full ? 18 : 15)) {
        throw data::DbError(QStringLiteral("Davre_InsertDumpActual: wrong number of values"));
    }
    QVariantList amounts;
    for (int group = 0; group < 3; ++group) {
        if (!full) {
            amounts << 0.0;
        }
        for (int i = 0; i < n; ++i) {
            amounts << data::args::number(args, 2 + group * n + i);
        }
    }
    const int after = 2 + 3 * n;
    const QString id = data::args::text(args, 0).trimmed();
    const QString user = data::args::text(args, after).trimmed();
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.Davre_DumpActual WHERE IDNum = ? AND UserID = ?"),
        {id, user});
    QVariantList values{id, data::args::text(args, 1).trimmed(), user,
                        data::args::text(args, after + 1).trimmed(),
                        data::args::text(args, after + 2).trimmed()};
    values << amounts << data::args::number(args, after + 3);
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.Davre_DumpActual (IDNum, HospNum, UserID, CaseType, "
                       "RVS, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, MedRoomBoard, "
                       "MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, RUV) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values);
    return {};
}

// ('HospNum', 'IdNum') -> the patient's other computed confinements of the same calendar year:
// IDNum, Confinement ("mm/dd/yyyy-mm/dd/yyyy"), Room, Drugs, Others, OR, Days.
DAVRELON_PROCEDURE(Davre_GetBenefitsList) {
    const auto year = yearOfAdmission(db, args);
    if (!year) {
        return data::RecordSet(BenefitColumns);
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT P.IDNum, P.AdmDate, P.DcrDate, COALESCE(A.MedRoomBoard, 0) AS Room, "
                       "COALESCE(A.MedDrug, 0) AS Drugs, COALESCE(A.MedOthers, 0) AS Others, "
                       "COALESCE(A.MedOR, 0) AS OperatingRoom, COALESCE(M.PatientDays, 0) AS "
                       "Days") +
            OthersOfTheYear + QStringLiteral(" ORDER BY P.AdmDate LIMIT 200"),
        year->values);
    QList<QVariantList> rows;
    for (data::RecordSet r = rs; !r.eof(); r.moveNext()) {
        const QString from = ui::Format(r.value(QStringLiteral("AdmDate")), ui::ClaimDateFormat);
        const QString to = ui::Format(r.value(QStringLiteral("DcrDate")), ui::ClaimDateFormat);
        rows.append({r.text(QStringLiteral("IDNum")), from + QLatin1Char('-') + to,
                     r.toDouble(QStringLiteral("Room")), r.toDouble(QStringLiteral("Drugs")),
                     r.toDouble(QStringLiteral("Others")),
                     r.toDouble(QStringLiteral("OperatingRoom")),
                     r.value(QStringLiteral("Days")).toInt()});
    }
    return data::RecordSet(BenefitColumns, rows);
}

// ('HospNum', 'IdNum') -> Days Allowed, Drugs Allowed, XLO Allowed: what the patient may still
// claim in the admission's calendar year. The year allows 45 days; drugs and X-ray/laboratory/
// others allow the ordinary case's rates of the admission's member type in force at admission.
// Each is less what the patient's other computed confinements of the year took (never below 0).
DAVRELON_PROCEDURE(Davre_GetBenefitsAllowed) {
    const QStringList columns{QStringLiteral("Days Allowed"), QStringLiteral("Drugs Allowed"),
                              QStringLiteral("XLO Allowed")};
    const auto year = yearOfAdmission(db, args);
    if (!year) {
        return data::RecordSet(columns);
    }
    const data::RecordSet used =
        db.open(QStringLiteral("SELECT COALESCE(SUM(COALESCE(M.PatientDays, 0)), 0) AS Days, "
                               "COALESCE(SUM(COALESCE(A.MedDrug, 0)), 0) AS Drugs, "
                               "COALESCE(SUM(COALESCE(A.MedOthers, 0)), 0) AS Others") +
                    OthersOfTheYear,
                year->values);
    QString memberType =
        db.scalar(QStringLiteral("SELECT MemberType FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                  {year->id})
            .toString()
            .trimmed();
    if (memberType.isEmpty()) {
        memberType = QStringLiteral("1");
    }
    const data::RecordSet rates = db.open(
        QStringLiteral("SELECT COALESCE(Drugs, 0) AS Drugs, COALESCE(Others, 0) AS Others FROM "
                       "Davrelon.tbMedNewRates WHERE Type = ? AND Category = 'O' AND "
                       "AppliedDate <= ? ORDER BY AppliedDate DESC LIMIT 1"),
        {memberType, year->admitted.date()});
    const auto rate = [&rates](const char* column) {
        return rates.recordCount() > 0 ? rates.toDouble(QString::fromLatin1(column)) : 0.0;
    };
    const int days = std::max(0, 45 - used.value(QStringLiteral("Days")).toInt());
    const double drugs = std::max(0.0, rate("Drugs") - used.toDouble(QStringLiteral("Drugs")));
    const double others = std::max(0.0, rate("Others") - used.toDouble(QStringLiteral("Others")));
    return server::proc::oneRow(columns, {days, drugs, others});
}

// ('IdNum') -> code (RVS code) and Unit (relative value units) of the admission's first
// procedure (else of the claim's first diagnosis); no row when neither has a code.
DAVRELON_PROCEDURE(Davre_GetAutomaticRUVPoint) {
    const QString id = data::args::text(args, 0).trimmed();
    const data::RecordSet procedure =
        db.open(QStringLiteral("SELECT RVSCode FROM Patient_Data.tbPatientProcedure WHERE IDNum = "
                               "? AND COALESCE(RVSCode, '') <> '' ORDER BY SeqNo LIMIT 1"),
                {id});
    QString code = procedure.recordCount() > 0 ? procedure.text(QStringLiteral("RVSCode")).trimmed()
                                               : QString();
    if (code.isEmpty()) {
        code = db.scalar(QStringLiteral("SELECT RVSCode FROM Davrelon.tbMedDiagnosis WHERE IDNum = "
                                        "? AND DiagID = '1'"),
                         {id})
                   .toString()
                   .trimmed();
    }
    if (code.isEmpty()) {
        return data::RecordSet({QStringLiteral("code"), QStringLiteral("Unit")});
    }
    const QVariant unit = db.scalar(
        QStringLiteral("SELECT COALESCE(NewUnit, Unit) FROM Davrelon.tbMedRVS WHERE Node_Key = ?"),
        {code});
    return server::proc::oneRow({QStringLiteral("code"), QStringLiteral("Unit")},
                                {code, unit.isValid() ? unit : QVariant()});
}

// ('IdNum', 'userCode', 'revenueID', 'PackageID') -> the items of one revenue centre of the
// admission for the manual allocation: Code, Description, PHICAmount (allocated so far),
// LocationID, Amount (charged), InitialPHICAmount, Position, isSenior, DiscountInBilling.
DAVRELON_PROCEDURE(Davre_GetLoadRev) {
    const QString id = data::args::text(args, 0).trimmed();
    const QString revenue = data::args::text(args, 2).trimmed();
    const data::RecordSet rs = db.open(
        QStringLiteral(
            "SELECT B.ItemID AS Code, B.Description, COALESCE(B.LocationID, '') AS LocationID, "
            "COALESCE(SUM(B.Amount), 0) AS Amount, (SELECT COALESCE(SUM(D.Amount), 0) FROM "
            "Davrelon.Davre_DumpCompensable D WHERE D.IDNum = B.IDNum AND D.Code = B.ItemID AND "
            "D.RevenueID = B.RevenueID AND D.isCompensable IS NULL) AS PHICAmount, (SELECT "
            "MAX(C.ChargeType) FROM Davrelon.tbMedItemClass C WHERE C.RevenueCode = B.RevenueID "
            "AND C.ItemCode = B.ItemID) AS ChargeType FROM %1 B WHERE "
            "B.IDNum = ? AND B.RevenueID = ? GROUP BY B.IDNum, B.RevenueID, B.ItemID, "
            "B.Description, B.LocationID ORDER BY B.Description, B.ItemID LIMIT 1000")
            .arg(server::proc::billTable(id)),
        {id, revenue});
    QList<QVariantList> rows;
    for (data::RecordSet r = rs; !r.eof(); r.moveNext()) {
        const double phic = r.toDouble(QStringLiteral("PHICAmount"));
        // the item's category as every reader of a bill line has it; an item not counted for
        // the insurer is allocated under it too
        const QString position = server::proc::billingCategory(
            revenue, r.text(QStringLiteral("LocationID")), r.text(QStringLiteral("ChargeType")));
        rows.append({r.text(QStringLiteral("Code")), r.text(QStringLiteral("Description")), phic,
                     r.text(QStringLiteral("LocationID")), r.toDouble(QStringLiteral("Amount")),
                     phic, position, QStringLiteral("False"), false});
    }
    return data::RecordSet(
        {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("PHICAmount"),
         QStringLiteral("LocationID"), QStringLiteral("Amount"),
         QStringLiteral("InitialPHICAmount"), QStringLiteral("Position"),
         QStringLiteral("isSenior"), QStringLiteral("DiscountInBilling")},
        rows);
}

// ('IdNum'[, 'EmployeeCode']): rebuilds the claim's compensable items from its slashing work
// rows (of any user): a line for each bill line with its compensable mark, its billed quantity
// and amount, not distributed; the lines' version moves on in the name of the user.
DAVRELON_PROCEDURE(Davre_ReSlashing) {
    namespace lv = computation::lineVersions;
    const QString id = data::args::text(args, 0).trimmed();
    lv::Rewrite lines(db, lv::Lines::Compensable, id);
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = ?"), {id});
    server::compensable::rebuild(db, id, QVariant(), server::compensable::Amounts::Billed);
    lines.done(data::args::text(args, 1).trimmed(), lv::Change::Recompute);
    return {};
}
