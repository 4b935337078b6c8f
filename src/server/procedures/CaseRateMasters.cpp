// The procedures of the case-rate master windows: the terms of a code, a patient's earlier
// confinements and those of the member's other dependents, and the doctors' accreditation.
#include <QDate>
#include <algorithm>

#include "data/Db.h"
#include "data/ProcedureArgs.h"
#include "data/Procedures.h"
#include "server/ConsumedDays.h"
#include "server/ProcedureSupport.h"
#include "server/procedures/DoctorNames.h"
#include "ui/values/Formats.h"

namespace {

// The age condition of a term as the list shows it.
QString termConditionText(int terms) {
    switch (terms) {
        case 1:
            return QStringLiteral("Above");
        case 2:
            return QStringLiteral("Below");
        case 3:
            return QStringLiteral("Only");
        case 4:
            return QStringLiteral("All");
        default:
            return QString();
    }
}

QString confinementDate(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString confinementAmount(const QVariant& v) {
    return ui::Format(v.isNull() ? QVariant(0) : v, ui::AmountDisplayFormat);
}

// The confinement rows of the two benefit lists: the other computed claims of the calendar
// year of the admission: hospital number, admission number, the period, the insurer's room,
// drugs, others and operating-room shares and the days.
const char* const kConfinementSelect =
    "SELECT P.HospNum, P.IDNum, P.AdmDate, P.DcrDate, P.PatientDays, A.MedRoomBoard, "
    "A.MedDrug, A.MedOthers, A.MedOR FROM Davrelon.tbMedPatient P "
    "JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum ";

data::RecordSet confinementRows(data::Db& db, const QString& id, const QString& where,
                                QVariantList params) {
    const int year = server::proc::admissionYear(db, id);
    params << QDate(year, 1, 1) << QDate(year + 1, 1, 1);
    const data::RecordSet rs =
        db.open(QString::fromLatin1(kConfinementSelect) + where +
                    QStringLiteral(
                        " AND P.AdmDate >= ? AND P.AdmDate < ? ORDER BY P.AdmDate DESC, P.IDNum"),
                params);
    data::RecordSet result({QStringLiteral("HospNum"), QStringLiteral("IDNum"),
                            QStringLiteral("Confinement"), QStringLiteral("Room"),
                            QStringLiteral("Drugs"), QStringLiteral("Others"), QStringLiteral("OR"),
                            QStringLiteral("Days")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariant admitted = rs.at(r, QStringLiteral("AdmDate"));
        const QVariant discharged = rs.at(r, QStringLiteral("DcrDate"));
        const QVariant stored = rs.at(r, QStringLiteral("PatientDays"));
        qint64 days = stored.isNull() ? 0 : stored.toLongLong();
        if (stored.isNull() && admitted.toDate().isValid() && discharged.toDate().isValid()) {
            days = std::max<qint64>(1, admitted.toDate().daysTo(discharged.toDate()));
        }
        result.addRow(
            {rs.at(r, QStringLiteral("HospNum")).toString(),
             rs.at(r, QStringLiteral("IDNum")).toString(),
             confinementDate(admitted) + QStringLiteral("-") + confinementDate(discharged),
             confinementAmount(rs.at(r, QStringLiteral("MedRoomBoard"))),
             confinementAmount(rs.at(r, QStringLiteral("MedDrug"))),
             confinementAmount(rs.at(r, QStringLiteral("MedOthers"))),
             confinementAmount(rs.at(r, QStringLiteral("MedOR"))), days});
    }
    return result;
}

// A member number as the claims may hold it: without dashes, and in the insurer's 2-9-1 form.
QVariantList otherDependentsMemberForms(const QString& member) {
    const QString plain = server::proc::withoutDashes(member).trimmed();
    QVariantList forms{plain};
    if (plain.size() == 12) {
        forms << plain.left(2) + QLatin1Char('-') + plain.mid(2, 9) + QLatin1Char('-') +
                     plain.mid(11);
    } else {
        forms << plain;
    }
    return forms;
}

QVariant doctorValidityDate(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate(1900, 1, 1);
}

}  // namespace

// ('CRCode', case type[, 1]) -> No, Age, Terms, Hours, Status: the terms of the code by number,
// the condition and status in words; with a third argument 1, then each term's RowVersion. The
// case type does not select (the table holds none).
DAVRELON_PROCEDURE(Davre_LoadCaseRateTerms) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT TermNum, Age, Terms, Hours, Status, COALESCE(RowVersion, 0) AS "
                       "RowVersion FROM Davrelon.tbmed_CaseRateTerms WHERE CRCode = ? ORDER BY "
                       "TermNum"),
        {data::args::trimmed(args, 0)});
    const bool versions = args.size() > 2 && data::args::number(args, 2) == 1;
    QStringList columns{QStringLiteral("No"), QStringLiteral("Age"), QStringLiteral("Terms"),
                        QStringLiteral("Hours"), QStringLiteral("Status")};
    if (versions) {
        columns << QStringLiteral("RowVersion");
    }
    data::RecordSet result(columns);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariant status = rs.at(r, QStringLiteral("Status"));
        QVariantList row{rs.at(r, QStringLiteral("TermNum")).toLongLong(),
                         rs.at(r, QStringLiteral("Age")).toString(),
                         termConditionText(rs.at(r, QStringLiteral("Terms")).toInt()),
                         rs.at(r, QStringLiteral("Hours")).toString(),
                         !status.isNull() && status.toInt() != 0 ? QStringLiteral("Active")
                                                                 : QStringLiteral("Inactive")};
        if (versions) {
            row << rs.at(r, QStringLiteral("RowVersion")).toLongLong();
        }
        result.addRow(row);
    }
    return result;
}

// ('CRCode', case type, term number) -> Age, hours, Terms, StatusTerms, No, RowVersion: one
// term, the condition as its number, the status as a flag and the term's version.
DAVRELON_PROCEDURE(Davre_LoadCaseRateTermInfo) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT Age, Hours, Terms, Status, TermNum, COALESCE(RowVersion, 0) AS "
                       "RowVersion FROM Davrelon.tbmed_CaseRateTerms WHERE CRCode = ? AND "
                       "TermNum = ?"),
        {data::args::trimmed(args, 0), data::args::trimmed(args, 2).toLongLong()});
    data::RecordSet result({QStringLiteral("Age"), QStringLiteral("hours"), QStringLiteral("Terms"),
                            QStringLiteral("StatusTerms"), QStringLiteral("No"),
                            QStringLiteral("RowVersion")});
    if (rs.recordCount() > 0) {
        const QVariant status = rs.at(0, QStringLiteral("Status"));
        result.addRow({rs.at(0, QStringLiteral("Age")).toString(),
                       rs.at(0, QStringLiteral("Hours")).toString(),
                       rs.at(0, QStringLiteral("Terms")).toInt(),
                       !status.isNull() && status.toInt() != 0,
                       rs.at(0, QStringLiteral("TermNum")).toLongLong(),
                       rs.at(0, QStringLiteral("RowVersion")).toLongLong()});
    }
    return result;
}

// ('HospNum', 'IdNum', is-member 'True'/'False', 'MemberNum') -> HospNum, IDNum, Confinement
// ("mm/dd/yyyy-mm/dd/yyyy"), Room, Drugs, Others, OR, Days: the patient's other computed
// confinements of the admission's calendar year, newest first. Inferred: the patient is found by
// the hospital number whether member or dependent.
DAVRELON_PROCEDURE(Davre_GetBenefitsListNew) {
    const QString id = data::args::trimmed(args, 1);
    return confinementRows(db, id, QStringLiteral("WHERE P.HospNum = ? AND P.IDNum <> ?"),
                           {data::args::trimmed(args, 0), id});
}

// ('MemberNum', 'HospNum', 0, 'IdNum') -> the columns above: the computed confinements of the
// year under the member number of every other person (the member's other dependents, or the
// member), newest first; none without a member number.
DAVRELON_PROCEDURE(Davre_GetOtherBenefitsList) {
    const QString member = data::args::trimmed(args, 0);
    const QString id = data::args::trimmed(args, 3);
    if (server::proc::withoutDashes(member).trimmed().isEmpty()) {
        return confinementRows(db, id, QStringLiteral("WHERE 1 = 0"), {});
    }
    QVariantList params = otherDependentsMemberForms(member);
    params << data::args::trimmed(args, 1) << id;
    return confinementRows(db, id,
                           QStringLiteral("WHERE P.MemberNumber IN (?, ?) AND "
                                          "COALESCE(P.HospNum, '') <> ? AND P.IDNum <> ?"),
                           params);
}

// ('search text', 'Code' or 'Name') -> Code, DoctorName, Specialization, PHICNum, Validity:
// the doctors whose code ("Code") or last name (otherwise, an empty column too) starts with the
// text, letter case ignored (the text's % and _ count as themselves), by name.
DAVRELON_PROCEDURE(Davre_LoadDoctors) {
    const QString text = data::args::trimmed(args, 0).toUpper();
    const bool byCode =
        data::args::trimmed(args, 1).compare(QStringLiteral("Code"), Qt::CaseInsensitive) == 0;
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    pattern += QLatin1Char('%');
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName, Specialization, "
                       "PhilHealthNum, PHICValidFrom, PHICExpireDate FROM Build_File.tbcoDoctor "
                       "WHERE UPPER(%1) LIKE ? ESCAPE '\\' ORDER BY LastName, FirstName, DoctorID")
            .arg(byCode ? QStringLiteral("DoctorID") : QStringLiteral("LastName")),
        {pattern});
    data::RecordSet result({QStringLiteral("Code"), QStringLiteral("DoctorName"),
                            QStringLiteral("Specialization"), QStringLiteral("PHICNum"),
                            QStringLiteral("Validity")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString from = confinementDate(rs.at(r, QStringLiteral("PHICValidFrom")));
        const QString to = confinementDate(rs.at(r, QStringLiteral("PHICExpireDate")));
        result.addRow(
            {rs.at(r, QStringLiteral("DoctorID")).toString(),
             server::proc::doctorName(rs.at(r, QStringLiteral("LastName")).toString(),
                                      rs.at(r, QStringLiteral("FirstName")).toString(),
                                      rs.at(r, QStringLiteral("MiddleName")).toString()),
             rs.at(r, QStringLiteral("Specialization")).toString(),
             rs.at(r, QStringLiteral("PhilHealthNum")).toString(),
             from.isEmpty() && to.isEmpty() ? QString() : from + QStringLiteral(" - ") + to});
    }
    return result;
}

// ('doctor code') -> PHICNum, PHICValidFrom, PHICValidTo, DocName, Specialization, code,
// RowVersion: one doctor, with the version of the row; a validity date not set reads
// 01/01/1900.
DAVRELON_PROCEDURE(Davre_LoadDoctorsInfo) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName, Specialization, "
                       "PhilHealthNum, PHICValidFrom, PHICExpireDate, COALESCE(RowVersion, 0) AS "
                       "RowVersion FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
        {data::args::trimmed(args, 0)});
    data::RecordSet result({QStringLiteral("PHICNum"), QStringLiteral("PHICValidFrom"),
                            QStringLiteral("PHICValidTo"), QStringLiteral("DocName"),
                            QStringLiteral("Specialization"), QStringLiteral("code"),
                            QStringLiteral("RowVersion")});
    if (rs.recordCount() > 0) {
        result.addRow({rs.at(0, QStringLiteral("PhilHealthNum")).toString(),
                       doctorValidityDate(rs.at(0, QStringLiteral("PHICValidFrom"))),
                       doctorValidityDate(rs.at(0, QStringLiteral("PHICExpireDate"))),
                       server::proc::doctorName(rs.at(0, QStringLiteral("LastName")).toString(),
                                                rs.at(0, QStringLiteral("FirstName")).toString(),
                                                rs.at(0, QStringLiteral("MiddleName")).toString()),
                       rs.at(0, QStringLiteral("Specialization")).toString(),
                       rs.at(0, QStringLiteral("DoctorID")).toString(),
                       rs.at(0, QStringLiteral("RowVersion")).toLongLong()});
    }
    return result;
}
