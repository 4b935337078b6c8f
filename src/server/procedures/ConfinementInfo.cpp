/*
 * Loads and saves a claim's confinement record, both driven by one fixed list of column names. The
 * list's order ties everything together: it matches the save's arguments by position and builds
 * the SELECT, the SET list and the INSERT, so values and placeholders line up. Two predicates sort
 * each column into flag, date or, failing both, text, and load and save test them in the same
 * order. The save reads the stored row first, converts each argument by its kind, weighs it
 * against the stored value, then updates, and inserts when no row was updated. The load reads the
 * same columns plus three hearing-test ones and fills in defaults.
 */
#include "server/procedures/ConfinementInfo.h"

#include "data/Db.h"
#include "data/DbError.h"
#include "data/KeptNone.h"
#include "data/Procedures.h"
#include "ui/values/Formats.h"

namespace server::proc {

// The position of a name is part of the contract with the caller: inserting, removing or moving
// one shifts which argument lands in which column. A name added here also joins the load's result,
// ahead of the hearing-test columns.
const QStringList& confinementSaveColumns() {
    static const QStringList columns{"isPatientReferred",
                                     "NameOfReferralHCI",
                                     "ReferralAddress",
                                     "ReferralReason",
                                     "PatientDisposition",
                                     "AccomodationType",
                                     "isHemoProcedure",
                                     "isPDProcedure",
                                     "isRLINACProcedure",
                                     "isRCOBALTProcedure",
                                     "isBTProcedure",
                                     "isBrachyProcedure",
                                     "isChemoProcedure",
                                     "isSDProcedure",
                                     "HemoProcedureDates",
                                     "PDProcedureDates",
                                     "RLINACProcedureDates",
                                     "RCOBALTProcedureDates",
                                     "BTProcedureDates",
                                     "BrachyProcedureDates",
                                     "ChemoProcedureDates",
                                     "SDProcedureDates",
                                     "ZBPCode",
                                     "ABPackageDayZero",
                                     "ABPackageDayThree",
                                     "ABPackageDaySeven",
                                     "ABPackageRIG",
                                     "ABPackageOthers",
                                     "MCPPackageFirst",
                                     "MCPPackageSecond",
                                     "MCPPackageThird",
                                     "MCPPackageFourth",
                                     "ENewbornCareIDON",
                                     "ENewbornCareEStSC",
                                     "ENewbornCareTCC",
                                     "ENewbornCareEP",
                                     "ENewbornCareWotN",
                                     "ENewbornCareVkA",
                                     "ENewbornCareBCGV",
                                     "ENewbornCareNsoMBfEBFI",
                                     "ENewbornCareHepaB",
                                     "TBDotsPackge",
                                     "NewbornCarePackge",
                                     "LaboratoryNumber",
                                     "LMPPackage",
                                     "CataractPreAuth",
                                     "LeftEyeIOLStickerNumber",
                                     "LeftEyeIOLExpiryDate",
                                     "RightEyeIOLStickerNumber",
                                     "RightEyeIOLExpiryDate",
                                     "NCPFilterCardNo",
                                     "IMRTProcedureDates",
                                     "isIMRTProcedure",
                                     "pReferredIHCPAccreCode",
                                     "NTPCardNo",
                                     "ReferredByHCIName"};
    return columns;
}

// Goes by the name's prefix, case-sensitively, so isIMRTProcedure is a flag while
// IMRTProcedureDates is not. A new column whose name begins with "is" is treated as a flag without
// further change.
bool isConfinementFlag(const QString& column) {
    return column.startsWith(QLatin1String("is"));
}

// Dates are listed by name because the names don't tell them apart: HemoProcedureDates and the
// other ...ProcedureDates columns are absent here and so travel as text. A new date column must be
// added here too, or it is loaded and saved as text.
bool isConfinementDate(const QString& column) {
    static const QStringList dates{
        "ABPackageDayZero", "ABPackageDayThree", "ABPackageDaySeven",    "ABPackageRIG",
        "ABPackageOthers",  "MCPPackageFirst",   "MCPPackageSecond",     "MCPPackageThird",
        "MCPPackageFourth", "LMPPackage",        "LeftEyeIOLExpiryDate", "RightEyeIOLExpiryDate"};
    return dates.contains(column);
}

}  // namespace server::proc

namespace {

using server::proc::confinementSaveColumns;
using server::proc::isConfinementDate;
using server::proc::isConfinementFlag;

// Built once, on first use, from a copy of the save's list, so the appended names never reach the
// save. Neither predicate matches the three, so they load as texts.
const QStringList& loadColumns() {
    static const QStringList columns = [] {
        QStringList all = confinementSaveColumns();
        all << QStringLiteral("NewbornHearingScreeningRegistryCardNo")
            << QStringLiteral("NewbornHearingScreeningTestRightEar")
            << QStringLiteral("NewbornHearingScreeningTestLeftEar");
        return all;
    }();
    return columns;
}

// What a column's entry says when it says nothing: an unticked flag, no newborn package, an
// empty text.
QString confinementNothing(const QString& column) {
    // The ENewbornCare columns are saved and loaded as texts, yet their empty entry is "0", as for
    // a flag.
    if (isConfinementFlag(column) || column.startsWith(QLatin1String("ENewbornCare")))
        return QStringLiteral("0");
    if (column == QLatin1String("NewbornCarePackge"))
        return QStringLiteral("ABC");
    // Dates end here as well as plain texts; an empty date has already become a null value in the
    // save.
    return {};
}

}  // namespace

// ('IdNum ') -> the claim's confinement record: IDNum and every column of the record, texts ''
// when not recorded, dates 01/01/1900 when not recorded, flags 0/1. No row without a record.
DAVRELON_PROCEDURE(Davre_GetConfinementInfo) {
    const QString id = data::args::trimmed(args, 0);
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT IDNum, ") + loadColumns().join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM Davrelon.tbMedConfinementInfo "
                                   "WHERE IDNum = ?"),
                {id});
    // The columns are set before the row is looked for, so a claim without a record still gets a
    // result with all its column names.
    data::RecordSet result(QStringList{QStringLiteral("IDNum")} + loadColumns());
    if (rs.recordCount() > 0) {
        QVariantList row{rs.text(QStringLiteral("IDNum"))};
        for (const QString& column : loadColumns()) {
            if (isConfinementFlag(column)) {
                // Null aside, any non-zero number is returned as 1, so the caller meets no other
                // flag values.
                row.append(rs.toInt(column) != 0 ? 1 : 0);
            } else if (isConfinementDate(column)) {
                const QDate d = rs.isNull(column) ? QDate() : rs.toDate(column);
                // The save turns this placeholder date back into null, so loading and saving a
                // record unchanged does not store 01/01/1900.
                row.append(d.isValid() ? d : ui::NullDate);
            } else {
                row.append(rs.text(column));
            }
        }
        result.addRow(row);
    }
    return result;
}

// ('IdNum', 56 values in the entry window's order) -> nothing: inserts or replaces the claim's
// confinement record. Flags arrive as "1"/"0"; a date at 01/01/1900 (or no date) is stored as
// no date. An entry that says nothing over a column that holds none leaves it none. The
// hearing-test columns are not among the values and keep what they hold.
DAVRELON_PROCEDURE(Davre_SaveConfinementInfo) {
    const QStringList& columns = confinementSaveColumns();
    // Values are matched by position alone, so a missing or extra one would put later entries in
    // the wrong columns; with 56 columns exactly 57 arguments pass. The check comes before any
    // database access.
    if (args.size() != columns.size() + 1)
        throw data::DbError(QStringLiteral("Davre_SaveConfinementInfo takes %1 values, not %2")
                                .arg(columns.size() + 1)
                                .arg(args.size()));
    const QString id = data::args::trimmed(args, 0);
    // Must run before the UPDATE, since the loop below compares each entry with what the record
    // held until now.
    const data::RecordSet stored =
        db.open(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM Davrelon.tbMedConfinementInfo WHERE IDNum = ?"),
                {id});
    QVariantList values;
    // Argument 0 is the claim number, hence i + 1: column 0 (isPatientReferred) takes argument 1
    // and column 55 (ReferredByHCIName) argument 56.
    for (int i = 0; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        QVariant value;
        if (isConfinementFlag(column)) {
            value = data::args::number(args, i + 1) != 0 ? 1 : 0;
        } else if (isConfinementDate(column)) {
            const QDate d = data::args::date(args, i + 1);
            value = d.isValid() && d != ui::NullDate ? QVariant(d) : QVariant();
        } else {
            // Texts are kept as the clerk typed them.
            value = data::args::value(args, i + 1).toString();
        }
        // Exactly one value is appended per column, nulls included, which keeps this list parallel
        // to the column list for both statements.
        values.append(data::keptNone(stored, column, value, confinementNothing(column)));
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    QVariantList update = values;
    // The claim number is bound last because its placeholder, in the WHERE clause, follows those
    // of the SET list.
    update.append(id);
    const int n =
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedConfinementInfo SET ") +
                       sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE IDNum = ?"),
                   update);
    // No updated row means the claim has no record yet. The INSERT binds the claim number first,
    // then the same 56 values, matching its one plus 56 placeholders; the hearing-test columns are
    // not named and get the table's defaults.
    if (n == 0) {
        QVariantList insert{id};
        insert.append(values);
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedConfinementInfo (IDNum, ") +
                       columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?") +
                       QStringLiteral(", ?").repeated(columns.size()) + QStringLiteral(")"),
                   insert);
    }
    return {};
}
