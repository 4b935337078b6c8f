#include "data/Db.h"
#include "data/Procedures.h"

// The signatories printed as the signing officer (Davrelon.tbMedSignatory); at most one is
// active. Codes are whole numbers beyond 16 bits.

// () -> name, official capacity, active mark ("Yes" or ""), code; by code.
DAVRELON_PROCEDURE(Davre_SignatoryList) {
    data::RecordSet found =
        db.open(QStringLiteral("SELECT SignatoryName, OfficialCapacity, isActive, Code FROM "
                               "Davrelon.tbMedSignatory ORDER BY Code"));
    data::RecordSet rows({QStringLiteral("Name"), QStringLiteral("Official Capacity"),
                          QStringLiteral("Active"), QStringLiteral("Code")});
    for (; !found.eof(); found.moveNext()) {
        rows.addRow(
            {found.text(QStringLiteral("SignatoryName")),
             found.text(QStringLiteral("OfficialCapacity")),
             found.toInt(QStringLiteral("isActive")) == 1 ? QStringLiteral("Yes") : QString(),
             found.value(QStringLiteral("Code"))});
    }
    return rows;
}

// ('name', 'capacity') -> a new signatory, not active, coded one above the highest code.
DAVRELON_PROCEDURE(Davre_SignatoryAdd) {
    data::Transaction tx(db);
    const qint64 next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Code), 0) + 1 FROM "
                                                 "Davrelon.tbMedSignatory"))
                            .toLongLong();
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedSignatory (Code, SignatoryName, "
                              "OfficialCapacity, isActive) VALUES (?, ?, ?, 0)"),
               {next, data::args::trimmed(args, 0), data::args::trimmed(args, 1)});
    tx.commit();
    return {};
}

// ('name', 'capacity', 'code') -> the signatory's name and capacity.
DAVRELON_PROCEDURE(Davre_SignatoryEdit) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedSignatory SET SignatoryName = ?, "
                              "OfficialCapacity = ? WHERE Code = ?"),
               {data::args::trimmed(args, 0), data::args::trimmed(args, 1),
                static_cast<qint64>(data::args::number(args, 2))});
    return {};
}

// ('code') -> the signatory removed.
DAVRELON_PROCEDURE(Davre_SignatoryDelete) {
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedSignatory WHERE Code = ?"),
               {static_cast<qint64>(data::args::number(args, 0))});
    return {};
}

// ('code') -> that signatory the only active one.
DAVRELON_PROCEDURE(Davre_SignatoryUpdate) {
    const qint64 code = static_cast<qint64>(data::args::number(args, 0));
    data::Transaction tx(db);
    if (db.scalar(QStringLiteral("SELECT Code FROM Davrelon.tbMedSignatory WHERE Code = ?"), {code})
            .isValid()) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedSignatory SET isActive = CASE WHEN "
                                  "Code = ? THEN 1 ELSE 0 END"),
                   {code});
    }
    tx.commit();
    return {};
}
