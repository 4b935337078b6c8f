#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "data/RecordSet.h"
#include "data/RowVersions.h"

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
    qint64 version = 0;        // the code row's version as read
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
    qint64 version = 0;  // the package row's version as read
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
    // The versions of the code row and of its package as the editor loaded them (0 for a new
    // code, a package chosen in the picker or a row stored without a version).
    qint64 codeVersion = 0;
    qint64 packageVersion = 0;
};

// "This ICD code" or "This RVS code", keyed by the code; "This case-rate package", keyed by its
// number.
const rowVersions::RowKind& codeKind(CodeKind kind);
const rowVersions::RowKind& packageKind();

// The entries checked as the save checks them, before anything is written: the code filled
// in, the texts without control characters and within their lengths (code 20, description
// 250, case type 100 characters), the amounts not negative with at most two decimals (at most
// 99,999,999.99), the percentages from 0 to 100. Throws EntryRefused naming the box.
void checkCodeEntry(const CodeEntry& entry);

// The amount and percentage texts as the numbers the package stores (an empty text is 0),
// after checkCodeEntry's checks of them.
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

// The editor's messages of a code that is there already (an add) or not there (an edit):
// "ICDCode :A09 is already exist in the database...".
QString alreadyThereMessage(CodeKind kind, const QString& code);
QString notThereMessage(CodeKind kind, const QString& code);

// Adds the code in one transaction: its case-rate row, for an ICD code the hospital's ICD row
// (updated when the code is there already), a new package when none is chosen, and the audit
// row of the user. A code that is there already (also one another workstation added at the
// same moment) is refused with alreadyThereMessage (EntryRefused). Throws (nothing written) on
// a failure.
SavedCode addCode(Db& db, const CodeEntry& entry, const QString& user);

// Updates the code in one transaction: its row, its package (which every code sharing it
// sees), for an ICD code the hospital's ICD row, and the audit row. A package row that is
// missing is inserted under the code's package number (a new number, attached to the code,
// when the code names none). Refused (RowChanged) when another workstation saved the code or
// its package since the editor loaded them, and with notThereMessage when the code is gone.
// Throws (nothing written) on a failure.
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
