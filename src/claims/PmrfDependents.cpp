/*
 * Reads, numbers, saves and removes the dependents kept under a member's PIN. Reading runs the
 * result rows of one server procedure through dependentOfRow; saving checks the PIN and the
 * dependent, draws a number for an added one and hands everything to a second procedure inside one
 * transaction. A missing birth date is noDate in memory and NULL towards the server, and the
 * conversions on both sides must stay a pair.
 */
#include "claims/PmrfDependents.h"

#include "claims/PmrfChecks.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/Numbering.h"
#include "data/RecordSet.h"

namespace claims::pmrf {

namespace {

// The NULL keeps the date type for the parameter; 01/01/1900 is sent as NULL, not as a birthday.
QVariant dependentDateValue(const QDate& d) {
    return d.isValid() && d != noDate() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QString dependentFlag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The dependent of the current row of the dependents procedure's result.
Dependent dependentOfRow(const data::RecordSet& rs) {
    Dependent d;
    d.id = rs.text(QStringLiteral("ID"));
    d.last = rs.text(QStringLiteral("LastName"));
    d.first = rs.text(QStringLiteral("FirstName"));
    d.extension = rs.text(QStringLiteral("ExtensionName"));
    d.middle = rs.text(QStringLiteral("MiddleName"));
    d.relationship = rs.text(QStringLiteral("Relationship"));
    d.citizenship = rs.text(QStringLiteral("Citizenship"));
    const QDate born = rs.toDate(QStringLiteral("BirthDate"));
    // An absent date becomes the form's "no date", which the birth date check accepts, so the
    // dependent can be saved again.
    d.birthDate = born.isValid() ? born : noDate();
    d.noMiddleName = rs.toInt(QStringLiteral("IsNoMiddleName")) != 0;
    d.mononym = rs.toInt(QStringLiteral("IsMononym")) != 0;
    d.disabled = rs.toInt(QStringLiteral("isPermanentDisabled")) != 0;
    return d;
}

}  // namespace

data::RecordSet dependentsList(data::Db& db, const QString& pin) {
    // "0" with an empty number asks for the whole list; loadDependent passes "1" and the number to
    // get one.
    return db.call(QStringLiteral("Davrelon..Davre_LoadPMRF_Dependents"),
                   {pin.trimmed(), QStringLiteral("0"), QString()});
}

QList<Dependent> readDependents(data::Db& db, const QString& pin) {
    data::RecordSet rs = dependentsList(db, pin);
    QList<Dependent> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        out.append(dependentOfRow(rs));
    }
    return out;
}

std::optional<Dependent> loadDependent(data::Db& db, const QString& pin, const QString& id) {
    const data::RecordSet rs = db.call(QStringLiteral("Davrelon..Davre_LoadPMRF_Dependents"),
                                       {pin.trimmed(), QStringLiteral("1"), id.trimmed()});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return dependentOfRow(rs);
}

qint64 drawDependentNumber(data::Db& db, const QString& pin) {
    data::Counter counter;
    counter.name = QStringLiteral("Dependent");
    counter.key = pin.trimmed();
    counter.stored = data::Counter::Stored::LargestStoredOnly;
    // The key is captured by copy, so the function does not depend on the counter. With no
    // dependents stored MAX gives NULL, read as 0, and the first number is 1.
    counter.largestStored = [key = counter.key](data::Db& d) {
        return d
            .scalar(QStringLiteral("SELECT MAX(ID) FROM Davrelon.tbMed_Dependents WHERE PIN = ?"),
                    {key})
            .toLongLong();
    };
    return data::drawNumber(db, counter);
}

qint64 saveDependent(data::Db& db, const QString& mode, const QString& pin, const Dependent& d,
                     const QString& user) {
    data::Transaction tx(db);
    // The member's PIN as the registration takes it: a dependent is never kept under none.
    data::refuseIf(pinRefusal(pin));
    // Today is the server's date, so a workstation's wrong clock does not shift the limit.
    data::refuseIf(dependentRefusal(d, db.serverNow().date(), QStringLiteral("Dependent's")));
    // Drawn only after both checks and inside the transaction, which the counter's lock needs.
    const qint64 number =
        mode == QLatin1String("ADD") ? drawDependentNumber(db, pin) : d.id.trimmed().toLongLong();
    db.call(
        QStringLiteral("Davrelon..Davre_SavePMRFDependents"),
        {mode, pin, QString::number(number), d.last, d.first, d.extension, d.middle, d.relationship,
         d.citizenship, dependentDateValue(d.birthDate), dependentFlag(d.noMiddleName),
         dependentFlag(d.mononym), dependentFlag(d.disabled), user});
    tx.commit();
    return number;
}

void removeDependent(data::Db& db, const QString& pin, const QString& id) {
    // Numbers repeat from PIN to PIN, so the ID alone would also delete other members' dependents.
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMed_Dependents WHERE PIN = ? AND ID = ?"),
               {pin.trimmed(), id.trimmed().toLongLong()});
}

}  // namespace claims::pmrf
