/*
 * Loads and saves the registration form, one row per PIN, and the dependents, rows keyed by PIN
 * and ID. One ordered column list drives the form both ways: it names the columns to select, and
 * on a save a column's position is also the index of its argument. Both saves run in a
 * transaction, trying an update first and inserting when it changed no row, except that adding a
 * dependent goes straight to the insert.
 */
#include <QPair>
#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// The member registration form (PMRF) and the member's dependents.

namespace {

// The stored form's columns in the order of the save's arguments (the user last).
const QStringList& pmrfSavedColumns() {
    // Built once, on the first call. The order is a contract with the caller: a name's index here
    // is its argument's index, so BirthDate, after PIN, Purpose and 18 name fields, is read from
    // argument 20. A column put in the middle shifts every argument after it.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("PIN"), QStringLiteral("Purpose")};
        for (const char* p : {"M", "Mo", "S"}) {
            // Each prefix gives six columns; "Mo" gives MoLastName, MoFirstName, MoExtName,
            // MoMiddleName, isMoNoMiddleName and isMoMononym.
            const QString prefix = QString::fromLatin1(p);
            c << prefix + QStringLiteral("LastName") << prefix + QStringLiteral("FirstName")
              << prefix + QStringLiteral("ExtName") << prefix + QStringLiteral("MiddleName")
              << QStringLiteral("is") + prefix + QStringLiteral("NoMiddleName")
              << QStringLiteral("is") + prefix + QStringLiteral("Mononym");
        }
        c << QStringLiteral("BirthDate") << QStringLiteral("BirthPlace") << QStringLiteral("Sex")
          << QStringLiteral("CivilStatus") << QStringLiteral("Citizenship")
          << QStringLiteral("PhilsysID") << QStringLiteral("TIN") << QStringLiteral("PHStreet")
          << QStringLiteral("PHBarangay") << QStringLiteral("PHZipCode")
          << QStringLiteral("MisSameAsPHAddress") << QStringLiteral("MStreet")
          << QStringLiteral("MBarangay") << QStringLiteral("MZipCode")
          << QStringLiteral("HomeTelNum") << QStringLiteral("MobileNum")
          << QStringLiteral("BusinessTelNum") << QStringLiteral("eMail");
        for (int k = 0; k < 5; ++k) {
            c << QStringLiteral("UpdateFrom_%1").arg(k);
        }
        for (int k = 0; k < 5; ++k) {
            c << QStringLiteral("UpdateTo_%1").arg(k);
        }
        c << QStringLiteral("MemberType") << QStringLiteral("GroupEnrollment")
          << QStringLiteral("PRA") << QStringLiteral("ACR") << QStringLiteral("ICOthers")
          << QStringLiteral("ProofOfIncome") << QStringLiteral("Profession")
          << QStringLiteral("MonthlyIncome") << QStringLiteral("GuardianName")
          << QStringLiteral("GuardianBDate") << QStringLiteral("GuardianAddress")
          << QStringLiteral("GuardianPIN") << QStringLiteral("PWDNo") << QStringLiteral("FPU")
          << QStringLiteral("UserID");
        return c;
    }();
    return columns;
}

bool pmrfIsFlagColumn(const QString& column) {
    // The test is case-sensitive and goes by the name alone, so a new column starting with "is" is
    // saved as 0 or 1. MisSameAsPHAddress starts with "M" and has to be named.
    return column.startsWith(QLatin1String("is")) || column == QLatin1String("MisSameAsPHAddress");
}

bool pmrfIsDateColumn(const QString& column) {
    return column == QLatin1String("BirthDate") || column == QLatin1String("GuardianBDate");
}

// A date argument, null when it is not a date.
QVariant pmrfDateArg(const QVariantList& args, int i) {
    const QDate d = data::args::date(args, i);
    // The null keeps the QDate type, so the bound value is an empty date and not an untyped
    // variant.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// A flag argument: 1 when it reads as a number other than 0.
int pmrfFlagArg(const QVariantList& args, int i) {
    return data::args::number(args, i) != 0 ? 1 : 0;
}

// The municipality/city and province of a zip code (empty when it is not known).
QPair<QString, QString> pmrfPlaceOfZip(data::Db& db, const QString& zipCode) {
    // A blank zip code is answered without a query.
    if (zipCode.trimmed().isEmpty()) {
        return {};
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT CityName, Province FROM Build_File.tbCoZipCode WHERE ZipCode = ?"),
        {zipCode.trimmed()});
    if (rs.recordCount() == 0) {
        return {};
    }
    return {rs.text(QStringLiteral("CityName")).trimmed(),
            rs.text(QStringLiteral("Province")).trimmed()};
}

// The order sets the columns of the loaded rows. The dependents' save spells out its own columns,
// so a column added here must be added to both of its statements as well.
const QStringList& pmrfDependentColumns() {
    static const QStringList columns{
        QStringLiteral("PIN"),           QStringLiteral("ID"),
        QStringLiteral("LastName"),      QStringLiteral("FirstName"),
        QStringLiteral("ExtensionName"), QStringLiteral("MiddleName"),
        QStringLiteral("Relationship"),  QStringLiteral("Citizenship"),
        QStringLiteral("BirthDate"),     QStringLiteral("IsNoMiddleName"),
        QStringLiteral("IsMononym"),     QStringLiteral("isPermanentDisabled")};
    return columns;
}

}  // namespace

// ('PIN') -> no row for a PIN without a stored form; else the stored form's row.
DAVRELON_PROCEDURE(Davre_LoadPHIC_PMRF) {
    // This is a copy, so dropping the last name, UserID, leaves the shared list as it is. UserID
    // must stay last in that list for this to remove the right column.
    QStringList columns = pmrfSavedColumns();
    columns.removeLast();
    columns << QStringLiteral("PHCity") << QStringLiteral("PHProvince") << QStringLiteral("MCity")
            << QStringLiteral("MProvince");
    // The column names come from fixed lists and are put into the SQL text; the PIN is bound as a
    // parameter.
    return db.open(QStringLiteral("SELECT %1 FROM Davrelon.tbMedPMRF WHERE PIN = ?")
                       .arg(columns.join(QStringLiteral(", "))),
                   {data::args::text(args, 0)});
}

// (63 values: the PIN, the form's fields in the stored columns' order, the user) -> stores the
// form under the PIN, replacing the stored one. The municipality/city and province of both
// addresses are those of their zip codes.
DAVRELON_PROCEDURE(Davre_SavePMRF) {
    const QStringList& columns = pmrfSavedColumns();
    QVariantList values;
    // Starts at 1 because argument 0 is the PIN, the key, which is bound separately. The other 62
    // arguments are converted by the kind of their column.
    for (int i = 1; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        if (pmrfIsFlagColumn(column)) {
            values << pmrfFlagArg(args, i);
        } else if (pmrfIsDateColumn(column)) {
            values << pmrfDateArg(args, i);
        } else {
            values << data::args::text(args, i);
        }
    }
    // The zip codes' argument positions are looked up by column name, so they follow the list when
    // it changes.
    const auto home =
        pmrfPlaceOfZip(db, data::args::text(args, columns.indexOf(QStringLiteral("PHZipCode"))));
    const auto mailing =
        pmrfPlaceOfZip(db, data::args::text(args, columns.indexOf(QStringLiteral("MZipCode"))));
    // These four values must be in the same order as the four names added below. With them
    // `values` and `names` both hold 66 entries, paired by position.
    values << home.first << home.second << mailing.first << mailing.second;
    QStringList names = columns.mid(1);
    names << QStringLiteral("PHCity") << QStringLiteral("PHProvince") << QStringLiteral("MCity")
          << QStringLiteral("MProvince");
    const QString pin = data::args::text(args, 0);
    data::Transaction tx(db);
    QStringList sets;
    for (const QString& n : names) {
        sets << n + QStringLiteral(" = ?");
    }
    QVariantList update = values;
    // The PIN goes last here, as the WHERE placeholder follows the 66 of the SET list; in the
    // insert it goes first.
    update << pin;
    const int n = db.execute(QStringLiteral("UPDATE Davrelon.tbMedPMRF SET %1 WHERE PIN = ?")
                                 .arg(sets.join(QStringLiteral(", "))),
                             update);
    // A count of 0 is taken to mean that the PIN has no stored form yet.
    if (n == 0) {
        QVariantList insert{pin};
        insert << values;
        // The repeated text brings its own leading commas, so it follows the first placeholder
        // directly: 1 for the PIN and 66 for `names`, 67 in all.
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPMRF (PIN, %1) VALUES (?%2)")
                       .arg(names.join(QStringLiteral(", ")),
                            QStringLiteral(", ?").repeated(static_cast<int>(names.size()))),
                   insert);
    }
    tx.commit();
    return {};
}

// ('PIN', '0', '') -> the PIN's dependents by number; ('PIN', '1', 'ID') -> that dependent.
// Columns: PIN, ID, LastName, FirstName, ExtensionName, MiddleName, Relationship, Citizenship,
// BirthDate, IsNoMiddleName, IsMononym, isPermanentDisabled.
DAVRELON_PROCEDURE(Davre_LoadPMRF_Dependents) {
    const QString select = QStringLiteral("SELECT %1 FROM Davrelon.tbMed_Dependents WHERE PIN = ?")
                               .arg(pmrfDependentColumns().join(QStringLiteral(", ")));
    const QString pin = data::args::trimmed(args, 0);
    // Only "1" picks a single dependent; any other value, or a blank one, lists them all.
    if (data::args::trimmed(args, 1) == QLatin1String("1")) {
        return db.open(select + QStringLiteral(" AND ID = ?"),
                       {pin, static_cast<qint64>(data::args::number(args, 2))});
    }
    return db.open(select + QStringLiteral(" ORDER BY ID"), {pin});
}

// (mode 'ADD' | 'UPDATE' | '', 'PIN', 'ID', last, first, extension, middle, relationship,
// citizenship, birth date, no middle name, mononym, permanently disabled, user) -> adds the
// dependent (ADD), changes the stored one (UPDATE), or either ('': changes it when stored).
DAVRELON_PROCEDURE(Davre_SavePMRFDependents) {
    // Upper-cased, so "add" works like "ADD". Any mode but ADD tries the update first.
    const QString mode = data::args::trimmed(args, 0).toUpper();
    const QVariantList key{data::args::trimmed(args, 1),
                           static_cast<qint64>(data::args::number(args, 2))};
    // The order is that of the SET list and also of the insert's columns after PIN and ID; a
    // change here must be made in both statements.
    const QVariantList values{
        data::args::text(args, 3), data::args::text(args, 4), data::args::text(args, 5),
        data::args::text(args, 6), data::args::text(args, 7), data::args::text(args, 8),
        pmrfDateArg(args, 9),      pmrfFlagArg(args, 10),     pmrfFlagArg(args, 11),
        pmrfFlagArg(args, 12),     data::args::text(args, 13)};
    data::Transaction tx(db);
    int n = 0;
    if (mode != QLatin1String("ADD")) {
        QVariantList update = values;
        // Appends the key's two values one by one, not as a nested list: 11 values and then PIN
        // and ID fill the 13 placeholders.
        update << key;
        n = db.execute(QStringLiteral("UPDATE Davrelon.tbMed_Dependents SET LastName = ?, "
                                      "FirstName = ?, ExtensionName = ?, MiddleName = ?, "
                                      "Relationship = ?, Citizenship = ?, BirthDate = ?, "
                                      "IsNoMiddleName = ?, IsMononym = ?, isPermanentDisabled = ?, "
                                      "UserID = ? WHERE PIN = ? AND ID = ?"),
                       update);
    }
    // Reached with 0 either because ADD skipped the update or because the update changed no row.
    if (n == 0) {
        // The same 13 values as in the update, with the key now in front to match the insert's
        // column order.
        QVariantList insert = key;
        insert << values;
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMed_Dependents (PIN, ID, LastName, "
                                  "FirstName, ExtensionName, MiddleName, Relationship, "
                                  "Citizenship, BirthDate, IsNoMiddleName, IsMononym, "
                                  "isPermanentDisabled, UserID) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   insert);
    }
    tx.commit();
    return {};
}
