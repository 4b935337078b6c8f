#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"
#include "server/ProcedureSupport.h"

// ('search', 'type') -> the dialysis register: PDD#, Member Name ("LAST, FIRST MIDDLE"),
// Registration Period (the registration date "MM/dd/yyyy"), PIN, AddedBy, AddedDate, Status
// ("ACTIVE" or "INACTIVE"); by name. Type "PIN" keeps the PINs, "PDD" the PDD numbers that begin
// with the text (dashes of PINs ignored); "Name" and "" the last names that begin with it
// (letter case ignored). An empty text lists the whole register; at most 1000 rows.
DAVRELON_PROCEDURE(Davre_LoadPDDList) {
    const QString search = data::args::trimmed(args, 0);
    const QString type = data::args::trimmed(args, 1).toUpper();
    // Each search reads through an index of its own: the PINs without their dashes, the
    // register numbers, the upper-cased last names.
    QString where;
    QVariantList params;
    if (!search.isEmpty()) {
        server::lists::Condition match;
        if (type == QStringLiteral("PIN")) {
            match = server::lists::startsWith(QStringLiteral("REPLACE(PIN, '-', '')"),
                                              server::proc::withoutDashes(search));
        } else if (type == QStringLiteral("PDD")) {
            match = server::lists::startsWith(QStringLiteral("PDDNum"), search);
        } else {
            match = server::lists::startsWith(QStringLiteral("UPPER(LastName)"), search.toUpper());
        }
        where = QStringLiteral(" WHERE ") + match.sql;
        params = match.params;
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT PDDNum, LastName, FirstName, MiddleName, PDDRegDate, PIN, AddedBy, "
                       "AddedDate, Status FROM Davrelon.tbMedPDD") +
            where + QStringLiteral(" ORDER BY LastName, FirstName, PDDNum LIMIT 1000"),
        params);
    data::RecordSet result({QStringLiteral("PDD#"), QStringLiteral("Member Name"),
                            QStringLiteral("Registration Period"), QStringLiteral("PIN"),
                            QStringLiteral("AddedBy"), QStringLiteral("AddedDate"),
                            QStringLiteral("Status")});
    data::RecordSet r = rs;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        result.addRow(
            {r.text(QStringLiteral("PDDNum")),
             server::proc::personName(r.text(QStringLiteral("LastName")),
                                      r.text(QStringLiteral("FirstName")),
                                      r.text(QStringLiteral("MiddleName"))),
             r.toDate(QStringLiteral("PDDRegDate")).toString(QStringLiteral("MM/dd/yyyy")),
             r.text(QStringLiteral("PIN")), r.text(QStringLiteral("AddedBy")),
             r.toDateTime(QStringLiteral("AddedDate"))
                 .toString(QStringLiteral("MM/dd/yyyy hh:mm AP")),
             r.text(QStringLiteral("Status")).trimmed() == QStringLiteral("1")
                 ? QStringLiteral("ACTIVE")
                 : QStringLiteral("INACTIVE")});
    }
    return result;
}

// ('PDDNum') -> LastName, FirstName, MiddleName, PIN, PDDNum, PDDRegDate, Status (True when
// active) of one register entry; no row for an unknown number.
DAVRELON_PROCEDURE(Davre_LoadPDDInfo) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(LastName, '') AS LastName, COALESCE(FirstName, '') AS "
                       "FirstName, COALESCE(MiddleName, '') AS MiddleName, COALESCE(PIN, '') AS "
                       "PIN, PDDNum, PDDRegDate, Status FROM Davrelon.tbMedPDD WHERE PDDNum = ?"),
        {data::args::trimmed(args, 0)});
    data::RecordSet result({QStringLiteral("LastName"), QStringLiteral("FirstName"),
                            QStringLiteral("MiddleName"), QStringLiteral("PIN"),
                            QStringLiteral("PDDNum"), QStringLiteral("PDDRegDate"),
                            QStringLiteral("Status")});
    if (rs.recordCount() > 0) {
        result.addRow({rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                       rs.text(QStringLiteral("MiddleName")), rs.text(QStringLiteral("PIN")),
                       rs.text(QStringLiteral("PDDNum")), rs.value(QStringLiteral("PDDRegDate")),
                       rs.text(QStringLiteral("Status")).trimmed() == QStringLiteral("1")});
    }
    return result;
}

// ('PDDNum', 'PIN', 'last', 'first', 'middle', registration date, '1'|'0', 'EmployeeCode') ->
// stores the register entry of the PDD number: a change of an existing entry keeps who added it
// and when; a new number is added with the user and the server's time. An empty number draws
// the next one (the highest number plus 1).
DAVRELON_PROCEDURE(Davre_SavePDDInfo) {
    QString number = data::args::trimmed(args, 0);
    const QDate registered = data::args::date(args, 5);
    const QVariantList values{data::args::trimmed(args, 1),
                              data::args::trimmed(args, 2),
                              data::args::trimmed(args, 3),
                              data::args::trimmed(args, 4),
                              registered.isValid() ? QVariant(registered) : QVariant(),
                              data::args::trimmed(args, 6) == QStringLiteral("1")
                                  ? QStringLiteral("1")
                                  : QStringLiteral("0")};
    if (number.isEmpty()) {
        const data::RecordSet all = db.open(QStringLiteral("SELECT PDDNum FROM Davrelon.tbMedPDD"));
        qlonglong highest = 0;
        for (const QVariantList& r : all.rows()) {
            highest = std::max(highest, r.at(0).toString().trimmed().toLongLong());
        }
        number = QString::number(highest + 1);
    }
    QVariantList update = values;
    update << number;
    if (db.execute(QStringLiteral("UPDATE Davrelon.tbMedPDD SET PIN = ?, LastName = ?, "
                                  "FirstName = ?, MiddleName = ?, PDDRegDate = ?, Status = ? "
                                  "WHERE PDDNum = ?"),
                   update) == 0) {
        update << data::args::text(args, 7) << db.serverNow();
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPDD (PIN, LastName, FirstName, "
                                  "MiddleName, PDDRegDate, Status, PDDNum, AddedBy, AddedDate) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   update);
    }
    return {};
}
