#include "data/Db.h"
#include "data/Numbering.h"
#include "data/Procedures.h"

// The signatories printed as the signing officer (Davrelon.tbMedSignatory); at most one is
// active. Codes are whole numbers beyond 16 bits.

// () -> name, official capacity, active mark ("Yes" or ""), code, and the row's version (which
// the list keeps for an edit, a deletion or a mark); by code.
DAVRELON_PROCEDURE(Davre_SignatoryList) {
    data::RecordSet found =
        db.open(QStringLiteral("SELECT SignatoryName, OfficialCapacity, isActive, Code, "
                               "COALESCE(RowVersion, 0) AS RowVersion FROM Davrelon.tbMedSignatory "
                               "ORDER BY Code"));
    data::RecordSet rows({QStringLiteral("Name"), QStringLiteral("Official Capacity"),
                          QStringLiteral("Active"), QStringLiteral("Code"),
                          QStringLiteral("RowVersion")});
    for (; !found.eof(); found.moveNext()) {
        rows.addRow(
            {found.text(QStringLiteral("SignatoryName")),
             found.text(QStringLiteral("OfficialCapacity")),
             found.toInt(QStringLiteral("isActive")) == 1 ? QStringLiteral("Yes") : QString(),
             found.value(QStringLiteral("Code")), found.value(QStringLiteral("RowVersion"))});
    }
    return rows;
}

// ('name', 'capacity') -> Code: a new signatory, not active, coded one above the highest code.
// The code is drawn under the numbering service's lock, so two workstations adding at once get
// two codes.
DAVRELON_PROCEDURE(Davre_SignatoryAdd) {
    data::Transaction tx(db);
    data::Counter counter;
    counter.name = QStringLiteral("Signatory");
    counter.stored = data::Counter::Stored::LargestStoredOnly;
    counter.largestStored = [](data::Db& d) {
        return d.scalar(QStringLiteral("SELECT MAX(Code) FROM Davrelon.tbMedSignatory"))
            .toLongLong();
    };
    const qint64 next = data::drawNumber(db, counter);
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedSignatory (Code, SignatoryName, "
                              "OfficialCapacity, isActive) VALUES (?, ?, ?, 0)"),
               {next, data::args::trimmed(args, 0), data::args::trimmed(args, 1)});
    tx.commit();
    data::RecordSet added({QStringLiteral("Code")});
    added.addRow({next});
    return added;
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
