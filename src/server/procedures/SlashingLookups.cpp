#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// The pharmacy slashing's case type of a claim and the list of compensable medicines.

// ('IdNum') -> at most one row, CaseType: the case type the pharmacy's slashing stored for the
// claim, else its computation's; no row when neither has one.
DAVRELON_PROCEDURE(Davre_GetPatientCaseType) {
    const QString idNum = data::args::text(args, 0);
    const QVariant stored = db.scalar(
        QStringLiteral("SELECT PharmacyCaseType FROM Davrelon.tbMedPatient WHERE IDNum = ? AND "
                       "PharmacyCaseType IS NOT NULL LIMIT 1"),
        {idNum});
    if (stored.isValid() && !stored.isNull()) {
        return server::proc::oneRow({QStringLiteral("CaseType")}, {stored.toString()});
    }
    const QVariant computed = db.scalar(
        QStringLiteral("SELECT CaseType FROM Davrelon.tbMedActual WHERE IDNum = ? AND CaseType "
                       "IS NOT NULL LIMIT 1"),
        {idNum});
    if (computed.isValid() && !computed.isNull()) {
        return server::proc::oneRow({QStringLiteral("CaseType")}, {computed.toString()});
    }
    return data::RecordSet({QStringLiteral("CaseType")});
}

// ('IdNum', 'caseCode') -> nothing: stores the pharmacy slashing's case type of the claim,
// adding the claim's row when it has none (never a computation row).
DAVRELON_PROCEDURE(Davre_InsertUpdatePatientCase) {
    const QString idNum = data::args::text(args, 0);
    const QString code = data::args::trimmed(args, 1);
    if (db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET PharmacyCaseType = ? WHERE "
                                  "IDNum = ?"),
                   {code, idNum}) == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPatient (IDNum, PharmacyCaseType) "
                                  "VALUES (?, ?)"),
                   {idNum, code});
    }
    return {};
}

// () -> #, Item ID, Description, Med Type, Generic Name: the drug items classified as counted
// for the insurer, by description.
DAVRELON_PROCEDURE(Davre_ViewCompensableMed) {
    return db.open(QStringLiteral(
        "SELECT '' AS Num, I.ItemCode AS ItemID, I.Description, I.MedType, I.GenericName FROM "
        "Davrelon.tbMedItemClass C JOIN Build_File.tbCoChargeItem I ON I.RevenueCode = "
        "C.RevenueCode AND I.ItemCode = C.ItemCode WHERE C.Compensable = 'M' AND C.ChargeType = "
        "'2' ORDER BY I.Description, I.ItemCode"));
}
