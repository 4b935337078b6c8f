#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "data/RecordSet.h"

namespace data {

class Db;

// The case-rate master: the insurer's ICD and RVS codes with a case rate, and the packages
// (Davrelon.tbMedPackage) that hold their amounts. Several codes may share one package.
namespace caserates {

enum class CodeKind { ICD, RVS };

// "ICDCode" or "RVSCode", as the messages and audit remarks name a code of the kind.
QString codeWord(CodeKind kind);

// A code's case-rate row, with the status of its first term (by term number).
struct CodeRow {
    QString description;
    QString caseType;  // "" for an RVS code
    QString packageId;
    bool active = false;
    bool termsActive = false;  // false when the code has no term
};
std::optional<CodeRow> readCode(Db& db, CodeKind kind, const QString& code);

bool codeExists(Db& db, CodeKind kind, const QString& code);

// The amounts and flags of a package, as texts and flags the editor shows.
struct PackageAmounts {
    QString amount;
    QString hci;
    QString pf;
    QString caseRatePercentage;
    QString hciPercentage;
    QString pfPercentage;
    bool allowSecondCR = false;
    bool canMultiple = false;
};
// Nothing when the text names no stored package.
std::optional<PackageAmounts> readPackageAmounts(Db& db, const QString& packageId);

// A code as the editor saves it: the texts as shown (trimmed here) and the three options.
struct CodeEntry {
    CodeKind kind = CodeKind::ICD;
    QString code;
    QString description;
    QString caseType;
    // The package chosen or loaded; "" when the save makes a new one.
    QString packageId;
    QString amount;
    QString hci;
    QString pf;
    QString caseRatePercentage;
    QString hciPercentage;
    QString pfPercentage;
    bool active = false;
    bool allowSecondCR = false;
    bool canMultiple = false;
};

// The amount and percentage texts as the numbers the package stores: an empty text is 0;
// throws std::invalid_argument naming the box for a text that is no number. Run before the
// save's transaction opens.
struct PackageNumbers {
    QVariant amount, hci, pf, caseRatePercentage, hciPercentage, pfPercentage;
};
PackageNumbers packageNumbers(const CodeEntry& entry);

// Draws the next package number (the largest stored plus 1) inside the open transaction; two
// workstations never draw one number.
qint64 drawPackageNumber(Db& db);

// A save's outcome: the package the code names and the audit remark written.
struct SavedCode {
    qint64 packageId = 0;
    QString remark;
};

// Adds the code in one transaction: its case-rate row, for an ICD code the hospital's ICD row
// (updated when the code is there already), a new package when none is chosen, and the audit
// row of the user. Throws (nothing written) on a failure.
SavedCode addCode(Db& db, const CodeEntry& entry, const QString& user);

// Updates the code in one transaction: its row, its package (which every code sharing it
// sees), for an ICD code the hospital's ICD row, and the audit row. A package row that is
// missing is inserted under the code's package number (a new number, attached to the code,
// when the code names none). Throws (nothing written) on a failure.
SavedCode updateCode(Db& db, const CodeEntry& entry, const QString& user);

// The ICD packages (CaseType '1') whose name starts with the text (every one for ""), by
// name: PackageID, Package, Amount, PF, HCI, Status, CaseRatePercentage, HCIPercentage,
// PFPercentage, isACR, canMultiple, CaseType.
RecordSet readIcdPackages(Db& db, const QString& nameStart);

// A LIKE pattern of the values that start with the text; its %, _ and \ count as themselves
// (the statement says ESCAPE '\').
QString startPattern(const QString& text);

}  // namespace caserates
}  // namespace data
