// The lists of transmitted claims: the transmittal lists of a date, the claims of a batch, the
// TB-DOTS list of a date, and the transmitted, untransmitted and received claims of a period.
#include <QDate>
#include <QDateTime>

#include "data/CaseKinds.h"
#include "data/Db.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

namespace {

// The claim's patient and member names, read with the claim.
const QString kNames = QStringLiteral(
    "p.LastName, p.FirstName, p.MiddleName, "
    "(SELECT m.LastName FROM Davrelon.tbMedMember m WHERE m.MemberNumber = p.MemberNumber "
    "LIMIT 1) AS MLast, "
    "(SELECT m.FirstName FROM Davrelon.tbMedMember m WHERE m.MemberNumber = p.MemberNumber "
    "LIMIT 1) AS MFirst, "
    "(SELECT m.MiddleName FROM Davrelon.tbMedMember m WHERE m.MemberNumber = p.MemberNumber "
    "LIMIT 1) AS MMiddle");

// Works only on a record set that carries the claim's own LastName, FirstName and MiddleName
// columns, which kNames puts into the select.
QString patientOf(const data::RecordSet& rs) {
    return server::proc::personName(rs);
}

// Reads the aliases that kNames gives the member's names. They differ from the patient's column
// names so that both people fit in one row. A query without MMiddle, such as the one in
// claimsOfBatch, has to build the name itself.
QString memberOf(const data::RecordSet& rs) {
    return server::proc::personName(rs.text(QStringLiteral("MLast")),
                                    rs.text(QStringLiteral("MFirst")),
                                    rs.text(QStringLiteral("MMiddle")));
}

// Tells transmittalList how to read the code in argument 1 and what the arguments from position 5
// on mean. The New forms take the code as a case kind, the others as a member type. The category
// sits at 5 in Plain and New and at 6 in the rest, because a PBEF code or an admission date comes
// before it.
enum class Form { Plain, New, PBEF, NewPBEF, ByAdmDate, ByAdmDatePBEF };

// ('date', 'membership code' or case kind, 'sort flag', list kind, 'patient kind', extras by
// form): adm#, patient name, member name and the transmittal (or refiled) number of the claims
// recorded in a transmittal of that date. An empty category letter does not filter; the PBEF
// code filters only in the forms that carry the category letter after it.
data::RecordSet transmittalList(data::Db& db, const QVariantList& args, Form form, bool refiled) {
    const QDate date = data::args::date(args, 0);
    const QString code = data::args::trimmed(args, 1);
    // Both variants alias their number column as Num, so the loop at the end reads one name
    // whether the list is of first transmittals or of refiled claims.
    QString sql = QStringLiteral("SELECT p.IDNum, ") + kNames +
                  (refiled ? QStringLiteral(", p.RefiledNum AS Num")
                           : QStringLiteral(", p.TransmittalNum AS Num")) +
                  QStringLiteral(
                      " FROM Davrelon.tbMedTransmittal t JOIN Davrelon.tbMedPatient p "
                      "ON p.IDNum = t.IDNum WHERE t.TransDate = ? AND t.Refiled = ? "
                      "AND t.ListKind = ? AND COALESCE(p.BatchType, 'O') = ?");
    // The placeholders are bound by position, so these four follow the order of the question marks
    // above: date, refiled, list kind, patient kind. Each later condition must append its values
    // at the moment it appends its text. A claim with no BatchType counts as kind 'O'.
    QVariantList values{date, refiled ? 1 : 0, static_cast<int>(data::args::number(args, 3)),
                        data::args::text(args, 4)};
    // The case-kind condition comes as finished text made from the code and adds no value to the
    // list, while the member type comparison has a placeholder and must add one.
    if (form == Form::New || form == Form::NewPBEF) {
        sql += QStringLiteral(" AND ") + data::caseKindCondition(code, "p");
    } else {
        sql += QStringLiteral(" AND ") + data::plans::filterOnly("p.MemberType") +
               QStringLiteral(" = ?");
        values << code;
    }
    QString category;
    // Stays invalid unless a form sets it, and invalid means no PBEF filter. A code of 0 is still
    // a valid value and does filter.
    QVariant pbef;
    switch (form) {
        case Form::Plain:
        case Form::New:
            category = data::args::trimmed(args, 5);
            break;
        case Form::PBEF:
            category = data::args::trimmed(args, 6);
            // With only six arguments there is no category after position 5, and the list is then
            // not narrowed by PBEF at all. With seven, position 5 is the PBEF code and position 6
            // the category.
            if (args.size() > 6) {
                pbef = static_cast<int>(data::args::number(args, 5));
            }
            break;
        case Form::NewPBEF:
            category = data::args::trimmed(args, 6);
            break;
        case Form::ByAdmDate:
        case Form::ByAdmDatePBEF: {
            const QDate adm = data::args::date(args, 5);
            // A half-open range of one day, so that an admission with a time of day still matches:
            // for the 5th it runs from the 5th at 00:00 up to, but not including, the 6th at
            // 00:00.
            sql += QStringLiteral(" AND p.AdmDate >= ? AND p.AdmDate < ?");
            values << QDateTime(adm, QTime(0, 0)) << QDateTime(adm.addDays(1), QTime(0, 0));
            category = data::args::trimmed(args, 6);
            if (form == Form::ByAdmDatePBEF) {
                pbef = static_cast<int>(data::args::number(args, 7));
            }
            break;
        }
    }
    if (!category.isEmpty()) {
        sql += QStringLiteral(" AND t.Category = ?");
        values << category;
    }
    if (pbef.isValid()) {
        // A transmittal row with no PBEF code counts as 3, so asking for 3 returns both the rows
        // that store 3 and those that store nothing.
        sql += QStringLiteral(" AND COALESCE(t.PBEF, 3) = ?");
        values << pbef;
    }
    // Flag "0" sorts by patient name, with the admission number settling equal names. Any other
    // flag sorts by admission number alone.
    sql += data::args::trimmed(args, 2) == QLatin1String("0")
               ? QStringLiteral(" ORDER BY p.LastName, p.FirstName, p.IDNum")
               : QStringLiteral(" ORDER BY p.IDNum");
    // The join gives one row for each matching transmittal entry, so a claim with two entries
    // under the same filters would be listed twice.
    data::RecordSet rs = db.open(sql, values);
    data::RecordSet result({QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                            QStringLiteral("Member Name"), QStringLiteral("Transmittal #")});
    for (; !rs.eof(); rs.moveNext()) {
        result.addRow({rs.text(QStringLiteral("IDNum")), patientOf(rs), memberOf(rs),
                       rs.text(QStringLiteral("Num"))});
    }
    return result;
}

// Describes how one batch procedure reads its arguments. The procedures at the end of the file
// fill it by position, so changing the order of the fields changes their meaning without a compile
// error.
struct BatchForm {
    bool caseKinds = false;    // the code is a case kind
    bool byAdmission = false;  // the date is an admission date: its month is the period
    // The last argument is a PBEF code to filter on, and the category before it becomes optional.
    bool withPBEF = false;
};

// ('date', 'code', list kind, 'patient kind', 'batch number', refiled, ['category'], [, PBEF])
// -> blank, adm#, patient name, confinement, member#, member name, case type (the claim's
// case-rate package, 1 for none), tracking#, membership code.
data::RecordSet claimsOfBatch(data::Db& db, const QVariantList& args, const BatchForm& f) {
    const QDate date = data::args::date(args, 0);
    const QString code = data::args::trimmed(args, 1);
    // Decides which set of claim columns is used throughout: date, number, batch and tag of either
    // the first transmittal or the refiling. They must be switched together, or a claim would be
    // matched on a mix of the two.
    const bool refiled = data::args::number(args, 5) != 0;
    const QString number = data::args::trimmed(args, 4);
    const QString dateColumn =
        refiled ? QStringLiteral("p.RefiledDate") : QStringLiteral("p.TransDate");
    const QString numberColumn =
        refiled ? QStringLiteral("p.RefiledNum") : QStringLiteral("p.TransmittalNum");
    // Reads the claim record itself and does not join the transmittal table, so each claim appears
    // at most once. The subqueries are cut to one row for the same reason. COALESCE turns a
    // missing package into 1.
    QString sql = QStringLiteral(
        "SELECT p.IDNum, p.LastName, p.FirstName, p.MiddleName, p.AdmDate, p.DcrDate, "
        "p.MemberNumber, p.MemberType, p.TrackingNumber, COALESCE((SELECT x.PackageID FROM "
        "Davrelon.tbMedActual x WHERE x.IDNum = p.IDNum LIMIT 1), 1) AS Package, "
        "(SELECT m.LastName FROM Davrelon.tbMedMember m WHERE m.MemberNumber = p.MemberNumber "
        "LIMIT 1) AS MLast, (SELECT m.FirstName FROM Davrelon.tbMedMember m WHERE "
        "m.MemberNumber = p.MemberNumber LIMIT 1) AS MFirst FROM Davrelon.tbMedPatient p WHERE ");
    QVariantList values;
    // Any day stands for its whole month: the 17th of May gives admissions from 1 May up to, but
    // not including, 1 June, and December runs on into January of the next year. The transmittal
    // date need only be present here, since the period is about admission.
    if (f.byAdmission) {
        const QDate first(date.year(), date.month(), 1);
        sql += QStringLiteral("p.AdmDate >= ? AND p.AdmDate < ? AND ") + dateColumn +
               QStringLiteral(" IS NOT NULL");
        values << QDateTime(first, QTime(0, 0)) << QDateTime(first.addMonths(1), QTime(0, 0));
    } else {
        sql += dateColumn + QStringLiteral(" >= ? AND ") + dateColumn + QStringLiteral(" < ?");
        values << QDateTime(date, QTime(0, 0)) << QDateTime(date.addDays(1), QTime(0, 0));
    }
    if (f.caseKinds) {
        sql += QStringLiteral(" AND ") + data::caseKindCondition(code, "p");
    } else {
        sql += QStringLiteral(" AND ") + data::plans::filterOnly("p.MemberType") +
               QStringLiteral(" = ?");
        values << code;
    }
    // Claims with no batch recorded belong to batch 1. The tag must also be set, so a date alone
    // does not make a claim part of the list. The list kind from argument 2 is the batch compared
    // here.
    sql += refiled ? QStringLiteral(" AND COALESCE(p.RefiledBatch, 1) = ? AND p.TagRefiled = 1")
                   : QStringLiteral(" AND COALESCE(p.TransBatch, 1) = ? AND p.TagTransmittal = 1");
    values << static_cast<int>(data::args::number(args, 2));
    sql += QStringLiteral(" AND COALESCE(p.BatchType, 'O') = ?");
    values << data::args::trimmed(args, 3);
    // An empty batch number does not mean every number: it selects the claims that have none yet,
    // stored as either null or an empty string.
    if (number.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(") + numberColumn + QStringLiteral(", '') = ''");
    } else {
        sql += QStringLiteral(" AND ") + numberColumn + QStringLiteral(" = ?");
        values << number;
    }
    const int categoryAt = 6;
    // In the PBEF forms the argument count tells whether a category was given. With eight
    // arguments, position 6 is the category and 7 the PBEF code; with seven, position 6 is already
    // the PBEF code and must not be read as a category. The other forms always look at position 6.
    if (!f.withPBEF || args.size() > categoryAt + 1) {
        const QString category = data::args::trimmed(args, categoryAt);
        if (!category.isEmpty()) {
            sql += QStringLiteral(" AND ") + data::plans::filterOnly("p.TransMemberType") +
                   QStringLiteral(" = ?");
            values << category;
        }
    }
    if (f.withPBEF) {
        sql += QStringLiteral(" AND COALESCE(p.isPBEF, 3) = ?");
        // Taking the last argument finds the PBEF code in both layouts, at position 7 of eight or
        // position 6 of seven. As in the transmittal lists, a claim with no code counts as 3.
        values << static_cast<int>(data::args::number(args, args.size() - 1));
    }
    sql += QStringLiteral(" ORDER BY p.LastName, p.FirstName, p.IDNum");
    data::RecordSet rs = db.open(sql, values);
    data::RecordSet result({QString(), QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                            QStringLiteral("Confinement"), QStringLiteral("Member #"),
                            QStringLiteral("Member Name"), QStringLiteral("Case Type"),
                            QStringLiteral("Tracking Number"), QStringLiteral("MemberType")});
    const QString format = QStringLiteral("MM/dd/yyyy");
    for (; !rs.eof(); rs.moveNext()) {
        const QDateTime admitted = rs.toDateTime(QStringLiteral("AdmDate"));
        const QDateTime discharged = rs.toDateTime(QStringLiteral("DcrDate"));
        // The values pair with the headings by position, starting with the blank column. The
        // confinement keeps its dash when a date is missing, so a patient not yet discharged shows
        // as "05/01/2024 - ". The member's middle name is left empty because this query does not
        // select it.
        result.addRow(
            {QString(), rs.text(QStringLiteral("IDNum")), server::proc::personName(rs),
             (admitted.isValid() ? admitted.toString(format) : QString()) + QStringLiteral(" - ") +
                 (discharged.isValid() ? discharged.toString(format) : QString()),
             rs.text(QStringLiteral("MemberNumber")),
             server::proc::personName(rs.text(QStringLiteral("MLast")),
                                      rs.text(QStringLiteral("MFirst")), QString()),
             rs.text(QStringLiteral("Package")), rs.text(QStringLiteral("TrackingNumber")),
             rs.text(QStringLiteral("MemberType"))});
    }
    return result;
}

}  // namespace

// Argument 5 is the category letter, and argument 1 is compared with the claim's member type.
DAVRELON_PROCEDURE(DavreTransmittal_List) {
    return transmittalList(db, args, Form::Plain, false);
}
DAVRELON_PROCEDURE(DavreTransmittal_List_New) {
    return transmittalList(db, args, Form::New, false);
}
// Argument 5 is the PBEF code and 6 the category; see the switch in transmittalList for the
// shorter call.
DAVRELON_PROCEDURE(DavreTransmittal_List_PBEF) {
    return transmittalList(db, args, Form::PBEF, false);
}
DAVRELON_PROCEDURE(DavreTransmittal_List_New_PBEF) {
    return transmittalList(db, args, Form::NewPBEF, false);
}
// Argument 5 is an admission date that narrows the list further; the transmittal date in argument
// 0 still applies.
DAVRELON_PROCEDURE(DavreTransmittal_ListbyAdmdate) {
    return transmittalList(db, args, Form::ByAdmDate, false);
}
DAVRELON_PROCEDURE(DavreTransmittal_ListbyAdmdate_PBEF) {
    return transmittalList(db, args, Form::ByAdmDatePBEF, false);
}
// From here on the procedures mirror the ones above with the same argument layouts, but match only
// transmittal entries marked as refiled and show the refiled number under "Transmittal #".
DAVRELON_PROCEDURE(DavreTransmittalRefiled_List) {
    return transmittalList(db, args, Form::Plain, true);
}
DAVRELON_PROCEDURE(DavreTransmittalRefiled_List_New) {
    return transmittalList(db, args, Form::New, true);
}
DAVRELON_PROCEDURE(DavreTransmittalRefiled_List_PBEF) {
    return transmittalList(db, args, Form::PBEF, true);
}
DAVRELON_PROCEDURE(DavreTransmittalRefiled_List_New_PBEF) {
    return transmittalList(db, args, Form::NewPBEF, true);
}
DAVRELON_PROCEDURE(DavreTransmittalRefiled_ListByAdmDate) {
    return transmittalList(db, args, Form::ByAdmDate, true);
}
DAVRELON_PROCEDURE(DavreTransmittalRefiled_ListByAdmDate_PBEF) {
    return transmittalList(db, args, Form::ByAdmDatePBEF, true);
}

// ('mm/dd/yyyy') -> adm#, patient name, member name, member type: the TB-DOTS claims recorded in
// a transmittal of that date.
DAVRELON_PROCEDURE(Davre_TBDotsTransmittalList) {
    // Unlike transmittalList, this takes no list kind, patient kind or membership filter: the
    // date, the first-transmittal mark and the TB-DOTS flag on the claim decide alone.
    data::RecordSet rs =
        db.open(QStringLiteral("SELECT p.IDNum, p.MemberType, ") + kNames +
                    QStringLiteral(" FROM Davrelon.tbMedTransmittal t JOIN Davrelon.tbMedPatient p "
                                   "ON p.IDNum = t.IDNum WHERE t.TransDate = ? AND t.Refiled = 0 "
                                   "AND p.isTBDotsPatient = 1 ORDER BY p.IDNum"),
                {data::args::date(args, 0)});
    data::RecordSet result({QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                            QStringLiteral("Member Name"), QStringLiteral("MemberType")});
    for (; !rs.eof(); rs.moveNext()) {
        result.addRow({rs.text(QStringLiteral("IDNum")), patientOf(rs), memberOf(rs),
                       rs.text(QStringLiteral("MemberType"))});
    }
    return result;
}

// ('d1', 'd2', 'code', 'memberType'): codes 1 and 3 the claims transmitted in the period, 2 and 4
// the computed claims discharged in the period and not transmitted, 5 the claims transmitted
// (or refiled) in the period with the insurer's receipt date and a flag "1" when it is
// recorded. A member type that is empty or 0 lists every type.
DAVRELON_PROCEDURE(Davre_GetClaimsTransmitted) {
    const QDate from = data::args::date(args, 0);
    const QDate to = data::args::date(args, 1);
    const QString code = data::args::trimmed(args, 2);
    const QString memberType = data::args::trimmed(args, 3);
    // The end is midnight after the last day, so that day counts in full: the 1st to the 3rd stops
    // just before the 4th at 00:00.
    const QVariantList period{QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
    QString where;
    QVariantList values;
    // A claim counts as computed when it has at least one row in tbMedActual. EXISTS tests that
    // without repeating the claim for each such row.
    if (code == QLatin1String("2") || code == QLatin1String("4")) {
        where = QStringLiteral(
            "p.TransDate IS NULL AND p.DcrDate >= ? AND p.DcrDate < ? AND "
            "EXISTS (SELECT 1 FROM Davrelon.tbMedActual a "
            "WHERE a.IDNum = p.IDNum)");
        values = period;
    } else if (code == QLatin1String("5")) {
        where = QStringLiteral(
            "((p.TransDate >= ? AND p.TransDate < ?) OR (p.TagRefiled = 1 AND "
            "p.RefiledDate >= ? AND p.RefiledDate < ?))");
        // The condition has four placeholders, a start and an end for each of the two date
        // columns, so the period is bound twice. The outer brackets around the OR matter, because
        // the member type is joined on with AND below and would otherwise restrict only the
        // refiled half.
        values = period + period;
    } else {
        where = QStringLiteral("p.TransDate >= ? AND p.TransDate < ?");
        values = period;
    }
    if (!memberType.isEmpty() && memberType != QLatin1String("0")) {
        where += QStringLiteral(" AND ") + data::plans::filterOnly("p.MemberType") +
                 QStringLiteral(" = ?");
        values << memberType;
    }
    // The type code is cast to text to compare with the claim's MemberType. None of the selected
    // columns has a placeholder, so the bound values line up with the where clause alone.
    data::RecordSet rs =
        db.open(QStringLiteral("SELECT p.IDNum, p.MemberNumber, p.TransDate, p.RefiledDate, "
                               "p.TagRefiled, p.PHICReceived, p.PHICRefiledReceived, "
                               "(SELECT t.Name FROM Davrelon.tbMedType t WHERE "
                               "CAST(t.code AS TEXT) = p.MemberType LIMIT 1) AS TypeName, ") +
                    kNames + QStringLiteral(" FROM Davrelon.tbMedPatient p WHERE ") + where +
                    QStringLiteral(" ORDER BY p.LastName, p.FirstName, p.IDNum"),
                values);
    QStringList columns{QStringLiteral("Adm. #"),           QStringLiteral("Patient Name"),
                        QStringLiteral("Member Name"),      QStringLiteral("Member Number"),
                        QStringLiteral("Date Transmitted"), QStringLiteral("Member Type")};
    // The same flag adds the two headings and, in the loop, their two values, which keeps rows and
    // columns equal in number.
    const bool receipt = code == QLatin1String("5");
    if (receipt) {
        columns << QStringLiteral("PHIC Received") << QStringLiteral("Received");
    }
    data::RecordSet result(columns);
    for (; !rs.eof(); rs.moveNext()) {
        const bool refiled = rs.toInt(QStringLiteral("TagRefiled")) == 1;
        // The latest sending is shown: a claim sent on the 10th and refiled on the 20th shows the
        // 20th. A claim tagged as refiled but without a refiling date falls back to its first
        // transmittal date.
        const QDateTime sent = refiled && !rs.isNull(QStringLiteral("RefiledDate"))
                                   ? rs.toDateTime(QStringLiteral("RefiledDate"))
                                   : rs.toDateTime(QStringLiteral("TransDate"));
        QVariantList row{rs.text(QStringLiteral("IDNum")),
                         patientOf(rs),
                         memberOf(rs),
                         rs.text(QStringLiteral("MemberNumber")),
                         sent.isValid() ? sent.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
                         rs.text(QStringLiteral("TypeName"))};
        if (receipt) {
            // The receipt follows the refiled tag alone, with no fallback to the first receipt.
            // The refiled receipt is read as a plain date and set to midnight, which is why it
            // prints without a time below.
            const QDateTime received =
                refiled ? QDateTime(rs.toDate(QStringLiteral("PHICRefiledReceived")), QTime(0, 0))
                        : rs.toDateTime(QStringLiteral("PHICReceived"));
            const bool has = received.isValid() && received.date().isValid();
            // The text and the flag both depend on the same test, so "1" always comes with a date
            // and "0" with an empty string.
            row << (has ? received.toString(refiled ? QStringLiteral("MM/dd/yyyy")
                                                    : QStringLiteral("MM/dd/yyyy hh:mm:ss"))
                        : QString())
                << (has ? QStringLiteral("1") : QStringLiteral("0"));
        }
        result.addRow(row);
    }
    return result;
}

// The three values are caseKinds, byAdmission and withPBEF, in that order. With none set, argument
// 0 is the transmittal day and argument 1 a member type.
DAVRELON_PROCEDURE(Davre_TransmittalListByBatch) {
    return claimsOfBatch(db, args, BatchForm{false, false, false});
}
DAVRELON_PROCEDURE(Davre_TransmittalListByBatch_New) {
    return claimsOfBatch(db, args, BatchForm{true, false, false});
}
DAVRELON_PROCEDURE(Davre_TransmittalListByBatch_PBEF) {
    return claimsOfBatch(db, args, BatchForm{false, false, true});
}
// Argument 0 selects a month of admissions here, not a day of transmittal.
DAVRELON_PROCEDURE(Davre_TransmittalListByBatchByAdm) {
    return claimsOfBatch(db, args, BatchForm{false, true, false});
}
DAVRELON_PROCEDURE(Davre_TransmittalListByBatchByAdm_PBEF) {
    return claimsOfBatch(db, args, BatchForm{false, true, true});
}
