#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "computation/BillReading.h"
#include "computation/BillSeen.h"

namespace data {
class Db;
class RecordSet;
}  // namespace data

namespace computation {

// The allowed quantity and amount of one over-medication row, as its cells show them.
struct AllowedCells {
    QString quantity;
    QString amount;
};

// The allowed amount after a change of the allowed quantity q of an item of quantity Q and
// amount A: q x (A / Q) ("#######0.00") while 0 < q < Q; otherwise the full quantity and the
// allowed amount as it stands, formatted.
AllowedCells allowedAmount(const QString& medQuantity, const QString& quantity,
                           const QString& amount, const QString& medAmount);

// A typed number in its plain shortest form: "2.50" gives "2.5", "12abc" "12", "" and "abc" "0".
QString plainNumberText(const QString& text);

// One row of the over-medication grid as it is written back: a bill line's work rows, by the
// line's number (Davre_DumpCompensable.LineNo) and its item and revenue centre.
struct AllowedRow {
    QString code;
    QString revenueId;
    int lineNo = 0;
    double quantityAllowed = 0.0;
    double amountAllowed = 0.0;
    bool hmo = false;
};

// What a row held when it was loaded and what it holds now, compared as numbers: whether the
// allowed quantity, the allowed amount or the HMO flag changed.
bool allowedRowChanged(const AllowedRow& loaded, const AllowedRow& now);

// What the over-medication windows tell the clerk of the bill lines billing changed since the
// claim was computed (billChangesMessage's words): at the opening, that the window lists only the
// lines the bill holds; after a save (`saved`), that a line the bill no longer holds was not
// written. "" when billing changed nothing.
QString overMedicationBillChangesMessage(const BillReading& reading, bool saved);

// The allowed quantities and amounts of a claim's work rows.
class OverMedicationWork {
  public:
    // `seen`: the claim's bill as the window showed it (none: not checked); a save refuses with
    // nothing written (refuseChangedBill) when billing changed it since or the claim is gone.
    OverMedicationWork(data::Db& db, QString idNum, const BillSeen* seen = nullptr)
        : db_(db), idNum_(std::move(idNum)), seen_(seen) {}

    // The claim read against its bill as it stands now (readClaimAgainstBill): nothing written.
    BillReading billReading() const;
    // Every user's claimed rows, with location and HMO flag, of the lines the bill holds as
    // `reading` gives them: a line the bill no longer holds or holds at no amount left out, a
    // line billing changed at its quantity and amount now, its allowed ones as the reading
    // leaves them claimed.
    data::RecordSet rows(const BillReading& reading) const;
    // The user's claimed rows of a category ("0" every one, "1" to "4"), alike.
    data::RecordSet userRows(const QString& user, const QString& category,
                             const BillReading& reading) const;
    // The same, the claim read against its bill now.
    data::RecordSet rows() const;
    data::RecordSet userRows(const QString& user, const QString& category) const;

    // The version of the claim's work rows as the window opens the claim (the rows of every
    // user versioned together).
    qint64 opened() const;

    // The rows of every user, matched by bill line, with their HMO flag, in one transaction. Each
    // save is refused with nothing written (data::RowChanged) when the work rows were saved since
    // `opened`, and moves their version on (`opened` follows it) in the name of `employee`.
    // Before any row is written the claim's lines are brought to the bill as it stands now
    // (applyBillReading): a line the bill no longer holds or holds at no amount is written no
    // more, an allowed quantity or amount is stored at most the line's now. Answers what was
    // applied.
    BillReading saveByLine(const std::vector<AllowedRow>& rows, qint64& opened,
                           const QString& employee);
    // The rows of one user, matched by bill line, in one transaction, alike.
    BillReading saveForUser(const std::vector<AllowedRow>& rows, const QString& user,
                            qint64& opened, const QString& employee);

  private:
    // The save's transaction: the version checked, the lines brought to the bill, the rows
    // written, the version moved on.
    BillReading versioned(qint64& opened, const QString& employee,
                          const std::function<void()>& write);

    data::Db& db_;
    QString idNum_;
    const BillSeen* seen_ = nullptr;
};

}  // namespace computation
