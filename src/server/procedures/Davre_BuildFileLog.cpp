#include "data/Db.h"
#include "data/ItemClass.h"
#include "data/LookupSupport.h"
#include "data/Procedures.h"

// The change log of the build-file windows (Davrelon.tbMedBuildFileLog).

// ('itemCode', 'revenueCode', 'EmployeeCode', 'remark') -> one log row, dated now on the server
// and named with the employee's printed name. No result.
DAVRELON_PROCEDURE(Davre_InsertBuildFileLog) {
    const QString employee = data::args::text(args, 2);
    const data::RecordSet name = db.call(QStringLiteral("Davre_GetUserName"), {employee});
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedBuildFileLog "
                              "(ItemCode, RevenueCode, UserID, UserName, Remarks, ChangeDate) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {data::args::text(args, 0), data::args::text(args, 1), employee,
                name.recordCount() > 0 ? name.text(QStringLiteral("UserName")) : QString(),
                data::args::text(args, 3), db.serverNow()});
    return {};
}

// ('key', 'revenueCode', 'mode') -> Code, Description, Change Date, User Name, Remarks of the log
// rows of one revenue centre, oldest first: mode "1" the rows of the employee number key
// (upper-cased), mode "2" the rows changed on the date key ("mm/dd/yyyy"). The viewer's "OT"
// finds the rows of the other revenue items (logged under their section) and "RC" the rows of
// the revenue centres' own items (logged under their own code); any other code its own rows.
namespace {

QStringList buildFileLogColumns() {
    return {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Change Date"),
            QStringLiteral("User Name"), QStringLiteral("Remarks")};
}

}  // namespace

DAVRELON_PROCEDURE(Davre_GetBuildFileLog) {
    const QString revenue = data::args::text(args, 1);
    const QString mode = data::args::text(args, 2).trimmed();
    QString sql = QStringLiteral(
        "SELECT l.ItemCode AS \"Code\", COALESCE(o.Description, i.Description, '') AS "
        "\"Description\", l.ChangeDate AS \"Change Date\", l.UserName AS \"User Name\", "
        "l.Remarks AS \"Remarks\" FROM Davrelon.tbMedBuildFileLog l ");
    QVariantList params;
    QString where;
    if (revenue == QLatin1String("OT")) {
        sql += QStringLiteral(
            "JOIN Build_File.tbCoOtherRevenue o ON RTRIM(o.OtherRevenueID) = "
            "l.ItemCode AND RTRIM(o.SectionID) = l.RevenueCode "
            "LEFT JOIN Build_File.tbCoChargeItem i ON 1 = 0 ");
        where = QStringLiteral("1 = 1");
    } else if (revenue == QLatin1String("RC")) {
        QStringList marks;
        for (const QString& code : data::itemclass::chargeItemCodes()) {
            marks << QStringLiteral("?");
            params << code;
        }
        sql += QStringLiteral(
                   "JOIN Build_File.tbCoChargeItem i ON RTRIM(i.ItemCode) = l.ItemCode "
                   "AND RTRIM(i.RevenueCode) NOT IN (%1) "
                   "LEFT JOIN Build_File.tbCoOtherRevenue o ON 1 = 0 ")
                   .arg(marks.join(u','));
        where = QStringLiteral("l.RevenueCode = l.ItemCode");
    } else {
        sql += QStringLiteral(
            "LEFT JOIN Build_File.tbCoChargeItem i ON i.RevenueCode = "
            "l.RevenueCode AND RTRIM(i.ItemCode) = l.ItemCode "
            "LEFT JOIN Build_File.tbCoOtherRevenue o ON 1 = 0 ");
        where = QStringLiteral("l.RevenueCode = ?");
        params << revenue;
    }
    if (mode == QLatin1String("1")) {
        where += QStringLiteral(" AND UPPER(l.UserID) = ?");
        params << data::args::trimmed(args, 0).toUpper();
    } else {
        const QDate day = data::args::date(args, 0);
        if (!day.isValid()) {
            return data::RecordSet(buildFileLogColumns());
        }
        where += QStringLiteral(" AND l.ChangeDate >= ? AND l.ChangeDate < ?");
        params << QDateTime(day, QTime(0, 0)) << QDateTime(day.addDays(1), QTime(0, 0));
    }
    data::RecordSet found = db.open(sql + QStringLiteral("WHERE ") + where +
                                        QStringLiteral(" ORDER BY l.ChangeDate, l.ItemCode"),
                                    params);
    data::RecordSet rows(buildFileLogColumns());
    for (; !found.eof(); found.moveNext()) {
        rows.addRow({found.value(0), found.value(1),
                     found.toDateTime(QStringLiteral("Change Date"))
                         .toString(QStringLiteral("MM/dd/yyyy hh:mm AP")),
                     found.value(3), found.value(4)});
    }
    return rows;
}
