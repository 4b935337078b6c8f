// The server side of the mandatory monthly hospital report: the six computed sections, the
// stored lines of a period and their store, and the lines as the printed back part reads them.
//
// One definition serves every section: the period's patients are the admissions discharged
// from the first day of the period up to, not including, the day after its last day; NHIP
// patients are those with a claim (a Davrelon.tbMedPatient row), NON-NHIP all others. Lines
// come from the medical records' final diagnoses (Patient_Data.tbPatientDiagnosis) and
// procedures (Patient_Data.tbPatientProcedure); a patient counts once per line.
#include <QDateTime>
#include <QHash>
#include <QSet>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/ProcedureArgs.h"
#include "data/Procedures.h"
#include "server/procedures/MandatoryCounts.h"

namespace {

using mandatory_counts::CountedLine;
using mandatory_counts::Occurrence;

struct MandatoryPeriod {
    QDate start;
    QDate end;
    bool valid() const { return start.isValid() && end.isValid() && start <= end; }
};

MandatoryPeriod mandatoryPeriodOf(const QVariantList& args) {
    return {data::args::date(args, 0), data::args::date(args, 1)};
}

// What one of the period's patients has in the medical records.
struct MandatoryRecord {
    QString idNum;
    bool nhip = false;
    QString code;         // ICD-10 or RVS code
    QString description;  // the line it names
};

enum class MandatoryRecords { Diagnoses, Procedures };

// The diagnoses or the procedures of the period's patients; with deathsOnly, only of those
// who died (condition "E").
QList<MandatoryRecord> mandatoryRecords(data::Db& db, const MandatoryPeriod& period,
                                        MandatoryRecords kind, bool deathsOnly = false) {
    const bool diagnoses = kind == MandatoryRecords::Diagnoses;
    QString sql = diagnoses ? QStringLiteral(
                                  "SELECT p.IDNum, c.IDNum AS ClaimID, d.ICDCode AS Code, "
                                  "d.ICDDescription AS Named, d.ICDDiagnosis AS Written "
                                  "FROM Patient_Data.tbPatient p "
                                  "JOIN Patient_Data.tbPatientDiagnosis d ON d.IDNum = p.IDNum ")
                            : QStringLiteral(
                                  "SELECT p.IDNum, c.IDNum AS ClaimID, d.RVSCode AS Code, "
                                  "d.Description AS Named, d.WrittenProcedures AS Written "
                                  "FROM Patient_Data.tbPatient p "
                                  "JOIN Patient_Data.tbPatientProcedure d ON d.IDNum = p.IDNum ");
    sql += QStringLiteral(
        "LEFT JOIN Davrelon.tbMedPatient c ON c.IDNum = p.IDNum "
        "WHERE p.DcrDate >= ? AND p.DcrDate < ?");
    QVariantList params{QDateTime(period.start, QTime(0, 0)),
                        QDateTime(period.end.addDays(1), QTime(0, 0))};
    if (deathsOnly) {
        sql += QStringLiteral(" AND p.Condition = ?");
        params << QStringLiteral("E");
    }
    sql += QStringLiteral(" ORDER BY p.IDNum, d.SeqNo");
    data::RecordSet rs = db.open(sql, params);
    QList<MandatoryRecord> records;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QString description = rs.text(QStringLiteral("Named")).trimmed();
        if (description.isEmpty()) {
            description = rs.text(QStringLiteral("Written")).trimmed();
        }
        records.append({rs.text(QStringLiteral("IDNum")), !rs.isNull(QStringLiteral("ClaimID")),
                        rs.text(QStringLiteral("Code")).trimmed().toUpper(), description});
    }
    return records;
}

QList<Occurrence> mandatoryByDescription(const QList<MandatoryRecord>& records) {
    QList<Occurrence> occurrences;
    for (const MandatoryRecord& r : records) {
        occurrences.append({r.idNum, r.description, r.nhip});
    }
    return occurrences;
}

data::RecordSet mandatoryResult(const QString& descriptionColumn, const QList<CountedLine>& lines) {
    data::RecordSet result({descriptionColumn, QStringLiteral("PHIC"), QStringLiteral("NONPHIC")});
    for (const CountedLine& line : lines) {
        result.addRow({line.line, line.nhip, line.nonNhip});
    }
    return result;
}

// One counted line of a section's code list (Davrelon.tbMedMandatoryCodes).
struct MandatoryCodeLine {
    int lineNo = 0;
    QString description;
    QSet<QString> icd;
    QSet<QString> rvs;
};

QList<MandatoryCodeLine> mandatoryCodeLines(data::Db& db, const QString& transType) {
    data::RecordSet rs =
        db.open(QStringLiteral(
                    "SELECT LineNo, Description, CodeKind, Code FROM Davrelon.tbMedMandatoryCodes "
                    "WHERE TransType = ? ORDER BY LineNo"),
                {transType});
    QList<MandatoryCodeLine> lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int lineNo = rs.toInt(QStringLiteral("LineNo"));
        if (lines.isEmpty() || lines.last().lineNo != lineNo) {
            lines.append({lineNo, rs.text(QStringLiteral("Description")).trimmed(), {}, {}});
        }
        const QString code = rs.text(QStringLiteral("Code")).trimmed().toUpper();
        if (rs.text(QStringLiteral("CodeKind")).trimmed().toUpper() == QLatin1String("RVS")) {
            lines.last().rvs.insert(code);
        } else {
            lines.last().icd.insert(code);
        }
    }
    return lines;
}

// The patients counted on each line of a code list: a final diagnosis or a procedure of the
// patient carries one of the line's codes.
QList<Occurrence> mandatoryByCodes(const QList<MandatoryCodeLine>& lines,
                                   const QList<MandatoryRecord>& diagnoses,
                                   const QList<MandatoryRecord>& procedures) {
    QList<Occurrence> occurrences;
    for (const MandatoryCodeLine& line : lines) {
        for (const MandatoryRecord& d : diagnoses) {
            if (line.icd.contains(d.code)) {
                occurrences.append({d.idNum, line.description, d.nhip});
            }
        }
        for (const MandatoryRecord& p : procedures) {
            if (line.rvs.contains(p.code)) {
                occurrences.append({p.idNum, line.description, p.nhip});
            }
        }
    }
    return occurrences;
}

// A section counted by its code list: every line of the list in its order, even without a
// patient; no row when the list is empty.
data::RecordSet mandatoryCodedSection(data::Db& db, const QVariantList& args,
                                      const QString& transType) {
    const MandatoryPeriod period = mandatoryPeriodOf(args);
    const QList<MandatoryCodeLine> lines = mandatoryCodeLines(db, transType);
    if (!period.valid() || lines.isEmpty()) {
        return mandatoryResult(QStringLiteral("Description"), {});
    }
    QStringList captions;
    for (const MandatoryCodeLine& line : lines) {
        captions << line.description;
    }
    const QList<Occurrence> occurrences =
        mandatoryByCodes(lines, mandatoryRecords(db, period, MandatoryRecords::Diagnoses),
                         mandatoryRecords(db, period, MandatoryRecords::Procedures));
    return mandatoryResult(QStringLiteral("Description"),
                           mandatory_counts::fixedLines(occurrences, captions));
}

// A section of the lines with the most patients: the period's diagnoses or procedures by
// their description (with deathsOnly, of those who died), at most `limit` lines.
data::RecordSet mandatoryTopSection(data::Db& db, const QVariantList& args, const QString& column,
                                    MandatoryRecords kind, int limit, bool deathsOnly) {
    const MandatoryPeriod period = mandatoryPeriodOf(args);
    if (!period.valid()) {
        return mandatoryResult(column, {});
    }
    return mandatoryResult(
        column, mandatory_counts::topLines(
                    mandatoryByDescription(mandatoryRecords(db, period, kind, deathsOnly)), limit));
}

}  // namespace

// ('start', 'end') -> ICDDiagnosis, PHIC, NONPHIC: the ten final diagnoses with the most
// patients discharged in the period.
DAVRELON_PROCEDURE(Davre_GetCausesOfConfinement) {
    return mandatoryTopSection(db, args, QStringLiteral("ICDDiagnosis"),
                               MandatoryRecords::Diagnoses, 10, false);
}

// ('start', 'end') -> SurgicalDesc, PHIC, NONPHIC: the ten procedures done on the most
// patients discharged in the period.
DAVRELON_PROCEDURE(Davre_GetSurgicalOutput) {
    return mandatoryTopSection(db, args, QStringLiteral("SurgicalDesc"),
                               MandatoryRecords::Procedures, 10, false);
}

// ('start', 'end') -> ICDDiagnosis, PHIC, NONPHIC: the five final diagnoses with the most
// patients who died (condition "E") among those discharged in the period.
DAVRELON_PROCEDURE(Davre_GetMortalityCensus) {
    return mandatoryTopSection(db, args, QStringLiteral("ICDDiagnosis"),
                               MandatoryRecords::Diagnoses, 5, true);
}

// ('start', 'end') -> Description, PHIC, NONPHIC: the sterilization lines (code list "H":
// bilateral tubal ligation, vasectomy) in their order.
DAVRELON_PROCEDURE(Davre_GetSurgicalSterilization) {
    return mandatoryCodedSection(db, args, QStringLiteral("H"));
}

// ('start', 'end') -> Description, PHIC, NONPHIC: the obstetrical lines (code list "I": the
// deliveries, then the caesarean cases) in their order.
DAVRELON_PROCEDURE(Davre_GetObstetricalProcedures) {
    return mandatoryCodedSection(db, args, QStringLiteral("I"));
}

// ('start', 'end') -> Description, PHIC, NONPHIC: the five final diagnoses most often given
// with a caesarean section (the patients on line 2 of code list "I"), the delivery codes
// themselves left out.
DAVRELON_PROCEDURE(Davre_GetCesarianCasesIndications) {
    const MandatoryPeriod period = mandatoryPeriodOf(args);
    const QList<MandatoryCodeLine> lines = mandatoryCodeLines(db, QStringLiteral("I"));
    if (!period.valid() || lines.size() < 2) {
        return mandatoryResult(QStringLiteral("Description"), {});
    }
    const QList<MandatoryRecord> diagnoses =
        mandatoryRecords(db, period, MandatoryRecords::Diagnoses);
    const QList<Occurrence> caesarean = mandatoryByCodes(
        {lines.at(1)}, diagnoses, mandatoryRecords(db, period, MandatoryRecords::Procedures));
    QSet<QString> patients;
    for (const Occurrence& o : caesarean) {
        patients.insert(o.idNum);
    }
    QSet<QString> deliveryCodes;
    for (const MandatoryCodeLine& line : lines) {
        deliveryCodes.unite(line.icd);
    }
    QList<Occurrence> indications;
    for (const MandatoryRecord& d : diagnoses) {
        if (patients.contains(d.idNum) && !deliveryCodes.contains(d.code)) {
            indications.append({d.idNum, d.description, d.nhip});
        }
    }
    return mandatoryResult(QStringLiteral("Description"),
                           mandatory_counts::topLines(indications, 5));
}

// ('start', 'end') -> TransType, Description, NHIP, NONNHIP, LineNo: the lines stored for
// exactly that period, by section and line, descriptions as stored.
DAVRELON_PROCEDURE(Davre_GetMandatoryReportData) {
    const MandatoryPeriod period = mandatoryPeriodOf(args);
    if (!period.start.isValid() || !period.end.isValid()) {
        return data::RecordSet({QStringLiteral("TransType"), QStringLiteral("Description"),
                                QStringLiteral("NHIP"), QStringLiteral("NONNHIP"),
                                QStringLiteral("LineNo")});
    }
    return db.open(
        QStringLiteral("SELECT TransType, Description, NHIP, NONNHIP, LineNo "
                       "FROM Davrelon.tbMedStatisticsReport WHERE StartDate = ? AND EndDate = ? "
                       "ORDER BY TransType, LineNo"),
        {period.start, period.end});
}

// ('start', 'end', 'code', 'description', NHIP, NONNHIP, line number): stores one line of the
// period (the caller has removed the period's earlier lines). The figures are whole numbers.
DAVRELON_PROCEDURE(Davre_SaveMandatoryData) {
    const MandatoryPeriod period = mandatoryPeriodOf(args);
    if (!period.start.isValid() || !period.end.isValid()) {
        throw data::DbError(QStringLiteral("The report period is not a date."));
    }
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedStatisticsReport "
                       "(StartDate, EndDate, TransType, Description, NHIP, NONNHIP, LineNo) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {period.start, period.end, data::args::text(args, 2), data::args::value(args, 3).toString(),
         static_cast<int>(data::args::number(args, 4)),
         static_cast<int>(data::args::number(args, 5)),
         static_cast<int>(data::args::number(args, 6))});
    return data::RecordSet();
}

// ('start', 'end', 'code') -> LineNo, Description, NHIP, NONNHIP: one section's stored lines
// of the period as the printed back part shows them (a backtick stored for an apostrophe
// printed as the apostrophe again).
DAVRELON_PROCEDURE(DavreRep_MandatoryReportLines) {
    data::RecordSet result({QStringLiteral("LineNo"), QStringLiteral("Description"),
                            QStringLiteral("NHIP"), QStringLiteral("NONNHIP")});
    const MandatoryPeriod period = mandatoryPeriodOf(args);
    if (!period.start.isValid() || !period.end.isValid()) {
        return result;
    }
    data::RecordSet rs = db.open(
        QStringLiteral("SELECT LineNo, Description, NHIP, NONNHIP "
                       "FROM Davrelon.tbMedStatisticsReport "
                       "WHERE StartDate = ? AND EndDate = ? AND TransType = ? ORDER BY LineNo"),
        {period.start, period.end, data::args::text(args, 2)});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QString description = rs.text(QStringLiteral("Description"));
        description.replace(QChar(0x60), QChar(0x27));
        result.addRow({rs.toInt(QStringLiteral("LineNo")), description,
                       rs.toInt(QStringLiteral("NHIP")), rs.toInt(QStringLiteral("NONNHIP"))});
    }
    return result;
}
