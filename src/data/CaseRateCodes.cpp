/*
 * Loads, checks and saves ICD and RVS codes together with the package that holds their amounts. A
 * save first turns the entry's texts into checked numbers, then opens one transaction in which it
 * checks row versions, writes the code row, the package and, for an ICD code, the Build_File row,
 * and ends with the audit row and the commit. The versions handed out by the read functions come
 * back in the CodeEntry, which is how a save notices that a row changed in between. ICD and RVS
 * codes live in different tables, so most steps branch on the kind.
 */
#include "data/CaseRateCodes.h"

#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/Numbering.h"
#include "ui/values/Conversions.h"

namespace data::caserates {

namespace {

// An amount or percentage as the editor shows it: its plain text, "" for none.
QString caseRateAmountText(const QVariant& v) {
    // Null is tested before the conversion so that a missing amount shows as an empty box and not
    // as a figure.
    if (v.isNull() || !v.isValid()) {
        return QString();
    }
    // A stored value that CCur refuses is shown as it stands, so one odd figure does not stop the
    // whole package from loading.
    try {
        return ui::CStr(ui::CCur(v));
    } catch (const std::exception&) {
        return v.toString();
    }
}

// Null counts as false; readCode relies on this for a code without terms, whose StatusTerms
// subquery gives null.
bool caseRateFlag(const QVariant& v) {
    return !v.isNull() && v.toInt() != 0;
}

// The boxes of the package's figures, as the clerk's messages name them.
const char* const kCaseRateAmountBoxes[] = {"The case rate", "The hospital care institution fee",
                                            "The professional fee"};
// Same order as the amount boxes: rate, institution fee, professional fee. packageNumbers picks
// the names by index, so a reordering here would make messages name the wrong box.
const char* const kCaseRatePercentageBoxes[] = {"The case rate percentage",
                                                "The hospital care institution fee percentage",
                                                "The professional fee percentage"};

QVariant caseRateAmount(const QString& text, const char* box) {
    return QVariant::fromValue(checkAmount(QString::fromLatin1(box), text));
}

QVariant caseRatePercentage(const QString& text, const char* box) {
    AmountRule percentage;
    // Only the upper limit is changed; the rest of the AmountRule keeps its defaults, so 100
    // passes and 100.01 is refused.
    percentage.largest = ui::Money(100);
    return QVariant::fromValue(checkAmount(QString::fromLatin1(box), text, percentage));
}

// Locks the code's and the package's rows and checks that neither changed since the editor
// loaded them.
void checkCaseRateVersions(Db& db, const CodeEntry& e, const std::optional<qint64>& package) {
    // The code's row comes before the package's. Keep one order for every save, as two saves
    // taking the same rows in opposite orders could end up waiting for each other.
    rowVersions::check(db, codeKind(e.kind), {{e.code.trimmed()}, e.codeVersion});
    if (package) {
        rowVersions::check(db, packageKind(), {{*package}, e.packageVersion});
    }
}

// Tries the UPDATE first and inserts only when it reports no row. The two Allow flags are set to
// 'Y' on the insert alone, so a row that is there already keeps its own. It runs inside the
// caller's transaction.
void writeIcdBuildFile(Db& db, const CodeEntry& e, const QString& status) {
    const int changed = db.execute(QStringLiteral("UPDATE Build_File.tbIcdDiagMain SET "
                                                  "Description = ?, Status = ? WHERE Code = ?"),
                                   {e.description.trimmed(), status, e.code.trimmed()});
    if (changed == 0) {
        db.execute(QStringLiteral("INSERT INTO Build_File.tbIcdDiagMain (Code, Description, "
                                  "AllowasPrimary, AllowCauseOfDeath, Status) "
                                  "VALUES (?, ?, 'Y', 'Y', ?)"),
                   {e.code.trimmed(), e.description.trimmed(), status});
    }
}

// The package's name: the case type for an ICD code, the description for an RVS code.
QString caseRatePackageName(const CodeEntry& e) {
    // For an ICD code this is the text readIcdPackages later searches and sorts by.
    return e.kind == CodeKind::ICD ? e.caseType.trimmed() : e.description.trimmed();
}

// CaseType '1' is what readIcdPackages filters on, so only packages made from an ICD code turn up
// there. CaseType, isACR and IsAllowSlashing are set here only; updateCode leaves them as stored.
void insertCaseRatePackage(Db& db, qint64 id, const CodeEntry& e, const PackageNumbers& n) {
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPackage (PackageID, Package, Amount, "
                              "MedRoomBoard, PF, CaseRatePercentage, HCIPercentage, "
                              "PFPercentage, isAllowSecondCR, CaseType, canMultiple, isACR, "
                              "IsAllowSlashing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"),
               {id, caseRatePackageName(e), n.amount, n.hci, n.pf, n.caseRatePercentage,
                n.hciPercentage, n.pfPercentage, e.allowSecondCR ? 1 : 0,
                e.kind == CodeKind::ICD ? QStringLiteral("1") : QStringLiteral("2"),
                e.canMultiple ? 1 : 0});
}

// The package number of a text, or nothing for a text that is no whole number.
std::optional<qint64> packageNumberOf(const QString& text) {
    // " 12 " gives 12, while "", "12.5" and "12a" give nothing. A caller that must tell an empty
    // text from a wrong one has to look at the text itself, as addCode does.
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

}  // namespace

QString codeWord(CodeKind kind) {
    return kind == CodeKind::ICD ? QStringLiteral("ICDCode") : QStringLiteral("RVSCode");
}

std::optional<CodeRow> readCode(Db& db, CodeKind kind, const QString& code) {
    // Both statements return the same column names, the RVS one with an empty CaseType, so the
    // reading below serves either kind. A new column has to be added to both.
    const QString sql = kind == CodeKind::ICD
                            ? QStringLiteral(
                                  "SELECT A.Description, A.CaseType, A.PackageID, A.Status, "
                                  "COALESCE(A.RowVersion, 0) AS RowVersion, "
                                  "(SELECT B.Status FROM Davrelon.tbmed_CaseRateTerms B WHERE "
                                  "B.CRCode = A.ICDCode ORDER BY B.TermNum LIMIT 1) AS StatusTerms "
                                  "FROM Davrelon.tbMed_MedicalCaseRates A WHERE A.ICDCode = ?")
                            : QStringLiteral(
                                  "SELECT A.Description, '' AS CaseType, A.PackageID, A.Status, "
                                  "COALESCE(A.RowVersion, 0) AS RowVersion, "
                                  "(SELECT B.Status FROM Davrelon.tbmed_CaseRateTerms B WHERE "
                                  "B.CRCode = A.RVSCode ORDER BY B.TermNum LIMIT 1) AS StatusTerms "
                                  "FROM Davrelon.tbMed_Procedures A WHERE A.RVSCode = ?");
    const RecordSet rs = db.open(sql, {code});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    CodeRow row;
    row.description = rs.at(0, QStringLiteral("Description")).toString();
    row.caseType = rs.at(0, QStringLiteral("CaseType")).toString();
    const QVariant package = rs.at(0, QStringLiteral("PackageID"));
    // An empty text means the code has no package; passed back in a CodeEntry, it makes updateCode
    // draw a new number.
    row.packageId = package.isNull() ? QString() : package.toString();
    row.active = caseRateFlag(rs.at(0, QStringLiteral("Status")));
    row.termsActive = caseRateFlag(rs.at(0, QStringLiteral("StatusTerms")));
    // A row whose RowVersion is null reads as 0, the same value a CodeEntry starts with.
    row.version = rs.at(0, QStringLiteral("RowVersion")).toLongLong();
    return row;
}

// Compares the code as given; addCode and updateCode pass it trimmed.
bool codeExists(Db& db, CodeKind kind, const QString& code) {
    const QString sql =
        kind == CodeKind::ICD
            ? QStringLiteral("SELECT 1 FROM Davrelon.tbMed_MedicalCaseRates WHERE ICDCode = ?")
            : QStringLiteral("SELECT 1 FROM Davrelon.tbMed_Procedures WHERE RVSCode = ?");
    return db.open(sql, {code}).recordCount() > 0;
}

// A text that is no whole number returns nothing without a query, the same answer as for a number
// no package has.
std::optional<PackageAmounts> readPackageAmounts(Db& db, const QString& packageId) {
    const std::optional<qint64> id = packageNumberOf(packageId);
    if (!id) {
        return std::nullopt;
    }
    const RecordSet rs = db.open(
        QStringLiteral("SELECT Amount, MedRoomBoard, PF, CaseRatePercentage, HCIPercentage, "
                       "PFPercentage, isAllowSecondCR, canMultiple, COALESCE(RowVersion, 0) "
                       "AS RowVersion FROM Davrelon.tbMedPackage WHERE PackageID = ?"),
        {*id});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    // Reads row 0, so it may only be called after the record count check above.
    const auto text = [&](const char* column) {
        return caseRateAmountText(rs.at(0, QString::fromLatin1(column)));
    };
    PackageAmounts p;
    p.amount = text("Amount");
    // MedRoomBoard is the column that holds the hospital care institution fee;
    // insertCaseRatePackage and updateCode write it from the same figure.
    p.hci = text("MedRoomBoard");
    p.pf = text("PF");
    p.caseRatePercentage = text("CaseRatePercentage");
    p.hciPercentage = text("HCIPercentage");
    p.pfPercentage = text("PFPercentage");
    p.allowSecondCR = caseRateFlag(rs.at(0, QStringLiteral("isAllowSecondCR")));
    p.canMultiple = caseRateFlag(rs.at(0, QStringLiteral("canMultiple")));
    p.version = rs.at(0, QStringLiteral("RowVersion")).toLongLong();
    return p;
}

// The two descriptions are static, so the reference returned stays valid for the rest of the
// program and callers need not copy it.
const rowVersions::RowKind& codeKind(CodeKind kind) {
    static const rowVersions::RowKind icd{
        "Davrelon.tbMed_MedicalCaseRates", {"ICDCode"}, QStringLiteral("This ICD code")};
    static const rowVersions::RowKind rvs{
        "Davrelon.tbMed_Procedures", {"RVSCode"}, QStringLiteral("This RVS code")};
    return kind == CodeKind::ICD ? icd : rvs;
}

// A package has a version of its own because several codes may share it: a save through one code
// must be noticed by an editor that opened it through another.
const rowVersions::RowKind& packageKind() {
    static const rowVersions::RowKind package{
        "Davrelon.tbMedPackage", {"PackageID"}, QStringLiteral("This case-rate package")};
    return package;
}

// Stops at the first text that is refused, in the order of the boxes, so the clerk sees one
// message at a time.
PackageNumbers packageNumbers(const CodeEntry& e) {
    PackageNumbers n;
    n.amount = caseRateAmount(e.amount, kCaseRateAmountBoxes[0]);
    n.hci = caseRateAmount(e.hci, kCaseRateAmountBoxes[1]);
    n.pf = caseRateAmount(e.pf, kCaseRateAmountBoxes[2]);
    n.caseRatePercentage = caseRatePercentage(e.caseRatePercentage, kCaseRatePercentageBoxes[0]);
    n.hciPercentage = caseRatePercentage(e.hciPercentage, kCaseRatePercentageBoxes[1]);
    n.pfPercentage = caseRatePercentage(e.pfPercentage, kCaseRatePercentageBoxes[2]);
    return n;
}

void checkCodeEntry(const CodeEntry& e) {
    const QString codeBox = QStringLiteral("The code");
    checkRequired(codeBox, e.code);
    // Lengths are measured on the trimmed text because that is what gets stored; spaces around it
    // do not count.
    checkText(codeBox, e.code.trimmed(), 20);
    checkText(QStringLiteral("The description"), e.description.trimmed(), 250);
    checkText(QStringLiteral("The case type"), e.caseType.trimmed(), 100);
    // Called only for its checks; the numbers are dropped here and built again by the save.
    packageNumbers(e);
}

QString alreadyThereMessage(CodeKind kind, const QString& code) {
    return codeWord(kind) + QStringLiteral(" :") + code.trimmed() +
           QStringLiteral(" is already exist in the database...");
}

QString notThereMessage(CodeKind kind, const QString& code) {
    return codeWord(kind) + QStringLiteral(" :") + code.trimmed() +
           QStringLiteral(" does not exist in the database...");
}

qint64 drawPackageNumber(Db& db) {
    Counter counter;
    counter.name = QStringLiteral("CaseRatePackage");
    counter.stored = Counter::Stored::LargestStoredOnly;
    // MAX over an empty table is null, which converts to 0, so numbering also works before the
    // first package exists.
    counter.largestStored = [](Db& d) {
        return d.scalar(QStringLiteral("SELECT MAX(PackageID) FROM Davrelon.tbMedPackage"))
            .toLongLong();
    };
    return drawNumber(db, counter);
}

// All checks of the entry itself run before the transaction opens, so a wrong text never holds a
// lock. Inside it, the code is first shown to be new, then its package number is settled, because
// the code row stores that number. An exception at any step leaves before the commit.
SavedCode addCode(Db& db, const CodeEntry& e, const QString& user) {
    checkCodeEntry(e);
    const PackageNumbers numbers = packageNumbers(e);
    const QString code = e.code.trimmed();
    const int status = e.active ? 1 : 0;
    const std::optional<qint64> chosen = packageNumberOf(e.packageId);
    // Only a blank text asks for a new package. Something like "12a" is refused, as taking it for
    // blank would quietly create a package the clerk did not ask for.
    if (!e.packageId.trimmed().isEmpty() && !chosen) {
        throw ValueRefused(QStringLiteral("The package number %1 is not a whole number.")
                               .arg(e.packageId.trimmed()));
    }
    Transaction tx(db);
    // Version 0 stands for a row not saved before; the same key and version serve the check here
    // and the stamp after the insert.
    const rowVersions::OpenedRow added{{code}, 0};
    try {
        // Another workstation's add of the same code a moment before is refused here, after
        // that add committed (the check waits for it).
        rowVersions::check(db, codeKind(e.kind), added);
    } catch (const RowChanged&) {
        throw ValueRefused(alreadyThereMessage(e.kind, code));
    }
    // A stored row without a version also reads as 0, so the version check alone does not prove
    // that the code is new.
    if (codeExists(db, e.kind, code)) {
        throw ValueRefused(alreadyThereMessage(e.kind, code));
    }
    SavedCode saved;
    saved.packageId = chosen ? *chosen : drawPackageNumber(db);
    // Last guard against a duplicate: if the table's key refuses the insert, the clerk gets the
    // same message as from the two checks above.
    try {
        if (e.kind == CodeKind::ICD) {
            db.execute(
                QStringLiteral("INSERT INTO Davrelon.tbMed_MedicalCaseRates (ICDCode, "
                               "Description, CaseType, PackageID, Status) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {code, e.description.trimmed(), e.caseType.trimmed(), saved.packageId, status});
        } else {
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMed_Procedures (RVSCode, "
                                      "Description, PackageID, Status) VALUES (?, ?, ?, ?)"),
                       {code, e.description.trimmed(), saved.packageId, status});
        }
    } catch (const DuplicateKey&) {
        throw ValueRefused(alreadyThereMessage(e.kind, code));
    }
    rowVersions::stamp(db, codeKind(e.kind), added, user);
    if (e.kind == CodeKind::ICD) {
        writeIcdBuildFile(db, e, QString::number(status));
    }
    // The entry's amounts are stored only with a new package. A chosen one keeps its own amounts,
    // flags and version, since other codes may use it.
    if (!chosen) {
        insertCaseRatePackage(db, saved.packageId, e, numbers);
        rowVersions::stamp(db, packageKind(), {{saved.packageId}, 0}, user);
    }
    saved.remark = QStringLiteral("Added ") + codeWord(e.kind) + QStringLiteral(" :") + code +
                   QStringLiteral(" PackageID: ") + QString::number(saved.packageId);
    // Written before the commit, so the audit row and the save stand or fall together.
    writeAuditRow(db, user, saved.remark, QString());
    tx.commit();
    return saved;
}

// Takes the version checks first, then updates the code row, then updates or inserts its package.
// The stamps use the versions the editor loaded, except for a package row inserted here, which
// starts from 0.
SavedCode updateCode(Db& db, const CodeEntry& e, const QString& user) {
    checkCodeEntry(e);
    const PackageNumbers n = packageNumbers(e);
    const QString code = e.code.trimmed();
    const int status = e.active ? 1 : 0;
    const std::optional<qint64> current = packageNumberOf(e.packageId);
    Transaction tx(db);
    checkCaseRateVersions(db, e, current);
    // An UPDATE of a code that is gone would change no row and raise no error, and the audit would
    // still say "Updated"; hence this test.
    if (!codeExists(db, e.kind, code)) {
        throw ValueRefused(notThereMessage(e.kind, code));
    }
    if (e.kind == CodeKind::ICD) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMed_MedicalCaseRates SET Description = ?, "
                                  "CaseType = ?, Status = ? WHERE ICDCode = ?"),
                   {e.description.trimmed(), e.caseType.trimmed(), status, code});
    } else {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMed_Procedures SET Description = ?, "
                                  "Status = ? WHERE RVSCode = ?"),
                   {e.description.trimmed(), status, code});
    }
    rowVersions::stamp(db, codeKind(e.kind), {{code}, e.codeVersion}, user);
    SavedCode saved;
    // 0 has two causes: the code names no package, or no row has the number it names. Both lead to
    // the insert below, and `current` tells them apart.
    const int changed =
        current ? db.execute(QStringLiteral("UPDATE Davrelon.tbMedPackage SET Package = ?, "
                                            "Amount = ?, MedRoomBoard = ?, PF = ?, "
                                            "CaseRatePercentage = ?, HCIPercentage = ?, "
                                            "PFPercentage = ?, isAllowSecondCR = ?, "
                                            "canMultiple = ? WHERE PackageID = ?"),
                             {caseRatePackageName(e), n.amount, n.hci, n.pf, n.caseRatePercentage,
                              n.hciPercentage, n.pfPercentage, e.allowSecondCR ? 1 : 0,
                              e.canMultiple ? 1 : 0, *current})
                : 0;
    // Set before the insert, the stamp and the remark, which all use this number.
    if (current) {
        saved.packageId = *current;
    }
    if (changed == 0) {
        // The code's package row is missing: the amounts shown are stored under its number, or
        // under a new number attached to the code when it names none.
        if (!current) {
            // If the largest stored number is 57, the code gets 58. The code row must be pointed
            // at it here, as the UPDATE above did not touch PackageID.
            saved.packageId = drawPackageNumber(db);
            db.execute(e.kind == CodeKind::ICD
                           ? QStringLiteral("UPDATE Davrelon.tbMed_MedicalCaseRates SET "
                                            "PackageID = ? WHERE ICDCode = ?")
                           : QStringLiteral("UPDATE Davrelon.tbMed_Procedures SET PackageID = ? "
                                            "WHERE RVSCode = ?"),
                       {saved.packageId, code});
        }
        insertCaseRatePackage(db, saved.packageId, e, n);
    }
    // A package updated at version 3 is stamped from 3; one just inserted has no earlier version
    // and is stamped from 0, whatever the entry carried.
    rowVersions::stamp(db, packageKind(),
                       {{saved.packageId}, current && changed != 0 ? e.packageVersion : 0}, user);
    if (e.kind == CodeKind::ICD) {
        writeIcdBuildFile(db, e, QString::number(status));
    }
    saved.remark = QStringLiteral("Updated ") + codeWord(e.kind) + QStringLiteral(" :") + code +
                   QStringLiteral(" PackageID: ") + QString::number(saved.packageId);
    writeAuditRow(db, user, saved.remark, QString());
    tx.commit();
    return saved;
}

QString startPattern(const QString& text) {
    QString pattern = text;
    // The backslash has to be doubled first; done later, it would also double the ones put before
    // % and _. For example, 50%_A becomes 50\%\_A%.
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return pattern + QLatin1Char('%');
}

RecordSet readIcdPackages(Db& db, const QString& nameStart) {
    QString sql = QStringLiteral(
        "SELECT PackageID, Package, Amount, PF, MedRoomBoard AS HCI, Status, "
        "CaseRatePercentage, HCIPercentage, PFPercentage, isACR, canMultiple, CaseType "
        "FROM Davrelon.tbMedPackage WHERE CaseType = ?");
    QVariantList params{QStringLiteral("1")};
    // Without a text the condition is left out instead of matching "%", because a null Package
    // matches no LIKE and would be missing from the full list.
    if (!nameStart.isEmpty()) {
        sql += QStringLiteral(" AND Package LIKE ? ESCAPE '\\'");
        params.append(startPattern(nameStart));
    }
    // PackageID settles the order of packages with the same name, so the list does not shuffle
    // between reads.
    sql += QStringLiteral(" ORDER BY Package, PackageID");
    return db.open(sql, params);
}

}  // namespace data::caserates
