#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> Procedures: the written procedures of the admission's medical record, one row
// per procedure row in sequence order (the window shows the first).
DAVRELON_PROCEDURE(Davre_GetWrittenProcedure) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(WrittenProcedures, '') AS Procedures "
                               "FROM Patient_Data.tbPatientProcedure WHERE IDNum = ? "
                               "AND WrittenProcedures IS NOT NULL ORDER BY SeqNo"),
                {data::args::text(args, 0)});
    return data::RecordSet({QStringLiteral("Procedures")}, rs.rows());
}

// ('IdNum') -> Description: the coded procedures of the admission's medical record whose
// description is not blank, in sequence order.
DAVRELON_PROCEDURE(Davre_GetICDProcedure) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT Description FROM Patient_Data.tbPatientProcedure "
                               "WHERE IDNum = ? AND TRIM(COALESCE(Description, '')) <> '' "
                               "ORDER BY SeqNo"),
                {data::args::text(args, 0)});
    return data::RecordSet({QStringLiteral("Description")}, rs.rows());
}

// ('IdNum') -> AdmDiagnosis, FinalDiagnosis, ICDDiagnosis, ICDDescription, ICDCode: the coded
// diagnoses of the admission's medical record in sequence order, each row carrying the
// admission and written final diagnosis of the record ("" when none; never null).
DAVRELON_PROCEDURE(Davre_GetDiagnosisNew) {
    const QString id = data::args::text(args, 0);
    const data::RecordSet history =
        db.open(QStringLiteral("SELECT COALESCE(AdmDiagnosis, '') AS AdmDiagnosis, "
                               "COALESCE(FinalDiagnosis, '') AS FinalDiagnosis "
                               "FROM Patient_Data.tbPatientHistory WHERE IDNum = ? LIMIT 1"),
                {id});
    const QString adm =
        history.recordCount() > 0 ? history.text(QStringLiteral("AdmDiagnosis")) : QString();
    const QString fin =
        history.recordCount() > 0 ? history.text(QStringLiteral("FinalDiagnosis")) : QString();
    const data::RecordSet coded =
        db.open(QStringLiteral("SELECT COALESCE(ICDDiagnosis, ''), COALESCE(ICDDescription, ''), "
                               "COALESCE(ICDCode, '') FROM Patient_Data.tbPatientDiagnosis "
                               "WHERE IDNum = ? ORDER BY SeqNo"),
                {id});
    data::RecordSet result({QStringLiteral("AdmDiagnosis"), QStringLiteral("FinalDiagnosis"),
                            QStringLiteral("ICDDiagnosis"), QStringLiteral("ICDDescription"),
                            QStringLiteral("ICDCode")});
    for (const QVariantList& r : coded.rows()) {
        result.addRow({adm, fin, r.at(0).toString(), r.at(1).toString(), r.at(2).toString()});
    }
    return result;
}

// ('IdNum') -> AdmDiagnosis: the admission diagnosis of the admission's medical record; "".
DAVRELON_PROCEDURE(funcGetAdmDiagnosis) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(AdmDiagnosis, '') AS AdmDiagnosis "
                               "FROM Patient_Data.tbPatientHistory WHERE IDNum = ? LIMIT 1"),
                {data::args::text(args, 0)});
    return server::proc::oneRow(
        {QStringLiteral("AdmDiagnosis")},
        {rs.recordCount() > 0 ? rs.text(QStringLiteral("AdmDiagnosis")) : QString()});
}

// ('IdNum') -> FinalDx: the final diagnosis saved on the claim (Davre_SaveFinalDx), else the
// written final diagnosis of the admission's medical record, else the findings of the visit's
// record; "" when there is none.
DAVRELON_PROCEDURE(funcGetFinalDiagnosis) {
    const QString id = data::args::text(args, 0);
    const data::RecordSet claim =
        db.open(QStringLiteral("SELECT FinalDx FROM Davrelon.tbMedPatient WHERE IDNum = ?"), {id});
    QString text;
    if (claim.recordCount() > 0 && !claim.isNull(QStringLiteral("FinalDx"))) {
        text = claim.text(QStringLiteral("FinalDx"));
    } else {
        const bool inPatient = server::proc::isInPatient(id);
        const data::RecordSet record = db.open(
            inPatient
                ? QStringLiteral("SELECT FinalDiagnosis AS Dx FROM Patient_Data.tbPatientHistory "
                                 "WHERE IDNum = ? AND FinalDiagnosis IS NOT NULL LIMIT 1")
                : QStringLiteral("SELECT Findings AS Dx FROM Patient_Data.tbOutPatientHistory "
                                 "WHERE IDNum = ? AND Findings IS NOT NULL LIMIT 1"),
            {id});
        if (record.recordCount() > 0) {
            text = record.text(QStringLiteral("Dx"));
        }
    }
    return server::proc::oneRow({QStringLiteral("FinalDx")}, {text});
}

// ('IdNum', 'text', 'version', 'EmployeeCode') -> stores the final diagnosis text of the claim
// with the program version and the user that saved it; a claim without a row gets one.
DAVRELON_PROCEDURE(Davre_SaveFinalDx) {
    const QString id = data::args::text(args, 0);
    const QVariantList values{data::args::text(args, 1), data::args::trimmed(args, 2),
                              data::args::text(args, 3), id};
    if (db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET FinalDx = ?, "
                                  "FinalDxVersion = ?, FinalDxUser = ? WHERE IDNum = ?"),
                   values) == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPatient (FinalDx, FinalDxVersion, "
                                  "FinalDxUser, IDNum) VALUES (?, ?, ?, ?)"),
                   values);
    }
    return {};
}
