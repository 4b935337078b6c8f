/*
 * Adds, changes, removes and activates signatories through stored procedures. Work on an existing
 * row runs version check, procedure and commit in one transaction, with the check first so that a
 * row changed since it was opened is refused before anything is written. add and edit also
 * validate the entries before the transaction opens, and stamp the row with the user before the
 * commit.
 */
#include "data/Signatories.h"

#include "data/Db.h"
#include "data/FieldChecks.h"

namespace data::signatories {

namespace {

constexpr int kSignatoryTextLength = 100;

}  // namespace

const rowVersions::RowKind& kind() {
    static const rowVersions::RowKind signatory{
        "Davrelon.tbMedSignatory", {"Code"}, QStringLiteral("This signatory")};
    return signatory;
}

rowVersions::OpenedRow opened(qint64 code, qint64 version) {
    return {{code}, version};
}

void checkEntry(const QString& name, const QString& capacity) {
    const QString nameBox = QStringLiteral("The signatory's name");
    const QString capacityBox = QStringLiteral("The official capacity");
    checkRequired(nameBox, name);
    // The trimmed text is measured because that is what gets stored: 100 characters followed by
    // spaces still pass.
    checkText(nameBox, name.trimmed(), kSignatoryTextLength);
    checkText(capacityBox, capacity.trimmed(), kSignatoryTextLength);
}

qint64 add(Db& db, const QString& name, const QString& capacity, const QString& user) {
    checkEntry(name, capacity);
    Transaction tx(db);
    const qint64 code =
        db.call(QStringLiteral("Davre_SignatoryAdd"), {name.trimmed(), capacity.trimmed()})
            .at(0, QStringLiteral("Code"))
            .toLongLong();
    // A new row was not opened from a list, so it is stamped from version 0 under the code the
    // procedure has just returned.
    rowVersions::stamp(db, kind(), opened(code, 0), user);
    tx.commit();
    return code;
}

void edit(Db& db, const rowVersions::OpenedRow& row, const QString& name, const QString& capacity,
          const QString& user) {
    checkEntry(name, capacity);
    Transaction tx(db);
    rowVersions::check(db, kind(), row);
    // The values are matched by position: this procedure takes the code last, as text.
    db.call(QStringLiteral("Davre_SignatoryEdit"),
            {name.trimmed(), capacity.trimmed(), row.key.value(0).toString()});
    rowVersions::stamp(db, kind(), row, user);
    tx.commit();
}

void remove(Db& db, const rowVersions::OpenedRow& row) {
    Transaction tx(db);
    rowVersions::check(db, kind(), row);
    db.call(QStringLiteral("Davre_SignatoryDelete"), {row.key.value(0).toString()});
    tx.commit();
}

void markActive(Db& db, const rowVersions::OpenedRow& row) {
    Transaction tx(db);
    rowVersions::check(db, kind(), row);
    db.call(QStringLiteral("Davre_SignatoryUpdate"), {row.key.value(0).toString()});
    tx.commit();
}

}  // namespace data::signatories
