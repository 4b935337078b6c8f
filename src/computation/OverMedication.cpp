/*
 * Reads a claim's allowed quantities and amounts, works out new ones and writes them back without
 * exceeding what the bill holds. For display, a reading of the claim against its bill is laid over
 * the stored procedure's rows, so the listed figures follow the bill. Both saves hand their
 * updates to one shared routine, which runs the checks, brings the lines to the bill, writes and
 * moves the version on inside a single transaction. A caller takes the version when it opens the
 * claim and passes the same variable to each save, which updates it on success.
 */
#include "computation/OverMedication.h"

#include <algorithm>

#include "computation/BillHeldRows.h"
#include "computation/ComputationOnBill.h"
#include "computation/LineVersions.h"
#include "computation/SlashingOpen.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {
const QString& overMedicationAmountFormat() {
    static const QString format = QStringLiteral("#######0.00");
    return format;
}
}  // namespace

AllowedCells allowedAmount(const QString& medQuantity, const QString& quantity,
                           const QString& amount, const QString& medAmount) {
    const double q = ui::Val(medQuantity);
    const double fullQuantity = ui::Val(quantity);
    // The two tests together also keep the division below from meeting a zero quantity. A typed 0,
    // a negative number or anything from the full quantity up falls through to the full quantity.
    if (q > 0 && q < fullQuantity) {
        // With 2 allowed of 5 costing 100.00, each is 20 and the allowed amount becomes "40.00";
        // the quantity text goes back as typed.
        const double each = ui::Val(amount) / fullQuantity;
        return {medQuantity, ui::Format(q * each, overMedicationAmountFormat())};
    }
    return {ui::CStr(fullQuantity), ui::Format(ui::Val(medAmount), overMedicationAmountFormat())};
}

QString plainNumberText(const QString& text) {
    return ui::CStr(ui::Val(text));
}

bool allowedRowChanged(const AllowedRow& loaded, const AllowedRow& now) {
    // The numbers are compared exactly, without a tolerance; the code, revenue centre and line
    // number play no part.
    return loaded.quantityAllowed != now.quantityAllowed ||
           loaded.amountAllowed != now.amountAllowed || loaded.hmo != now.hmo;
}

QString overMedicationBillChangesMessage(const BillReading& reading, bool saved) {
    if (reading.unchanged()) {
        return {};
    }
    // The saved wording is tested first, so it also wins when the reading rewrites lines.
    return billChangesMessage(reading) + QLatin1Char('\n') +
           (saved ? QStringLiteral("The allowed quantities and amounts were saved on the lines "
                                   "the bill holds now: a line it no longer holds was not "
                                   "written.")
            : reading.rewritesLines()
                ? QStringLiteral("The window lists only the lines the bill holds, at their "
                                 "quantities and amounts now; it can be saved once the "
                                 "computation is saved again on the bill as it stands.")
                : QStringLiteral("The window lists only the lines the bill holds, at their "
                                 "quantities and amounts now; its save leaves the others out."));
}

namespace {

// A listed row of a line billing changed: its quantity and amount now, the allowed ones as the
// reading leaves them claimed.
data::RecordSet heldRows(const data::RecordSet& rows, const BillReading& reading) {
    return rowsTheBillHolds(
        rows, QStringLiteral("LineNo"), reading,
        [](const data::RecordSet& listed, QVariantList& row, const BillLineChange& c) {
            const int quantity = listed.fieldIndex(QStringLiteral("Quantity"));
            const int allowedQuantity = listed.fieldIndex(QStringLiteral("MedQty"));
            // Both old values must be read before the cells are overwritten, because the
            // full-allowance test below compares them.
            const double before = row.value(quantity).toDouble();
            const double allowed = row.value(allowedQuantity).toDouble();
            row[quantity] = c.quantityNow;
            row[listed.fieldIndex(QStringLiteral("Amount"))] = c.amountNow;
            // A line allowed in full stays allowed in full, with a small tolerance for rounding:
            // 10 of 10 becomes 12 when the bill now has 12. A partial allowance is only ever
            // lowered: 4 of 10 stays 4 at 12 but becomes 3 at 3.
            row[allowedQuantity] =
                allowed >= before - 0.00005 ? c.quantityNow : std::min(allowed, c.quantityNow);
            row[listed.fieldIndex(QStringLiteral("MedAmount"))] = c.claimedNow;
        });
}

}  // namespace

BillReading OverMedicationWork::billReading() const {
    return readClaimAgainstBill(db_, idNum_);
}

data::RecordSet OverMedicationWork::rows() const {
    // Takes a fresh reading on each call; to keep a message and the listed rows in agreement, pass
    // one reading to both.
    return rows(billReading());
}

data::RecordSet OverMedicationWork::userRows(const QString& user, const QString& category) const {
    return userRows(user, category, billReading());
}

data::RecordSet OverMedicationWork::rows(const BillReading& reading) const {
    return heldRows(db_.call(QStringLiteral("Davrelon..Davre_LoadCompensable"), {idNum_}), reading);
}

data::RecordSet OverMedicationWork::userRows(const QString& user, const QString& category,
                                             const BillReading& reading) const {
    return heldRows(
        db_.call(QStringLiteral("Davrelon..Davre_LoadCompensable"), {idNum_, user, category}),
        reading);
}

qint64 OverMedicationWork::opened() const {
    return lineVersions::opened(db_, lineVersions::Lines::Work, idNum_);
}

BillReading OverMedicationWork::versioned(qint64& opened, const QString& employee,
                                          const std::function<void()>& write) {
    namespace lv = lineVersions;
    data::Transaction t(db_);
    // The refusals come before the lines are brought to the bill, and inside the transaction, so a
    // refused save leaves no partial change.
    lv::check(db_, lv::Lines::Work, idNum_, opened);
    lv::checkStored(db_, lv::Lines::Work, idNum_);
    refuseChangedBill(db_, seen_);
    // Only over a computation of the bill as it stands: what is allowed is claimed of its lines.
    refuseSaveOffTheBill(db_, idNum_, QStringLiteral("the allowed quantities and amounts"));
    slashingOpen::refuseOtherSlashing(db_, idNum_, employee);
    // The lines as the bill holds them now, before any row is written.
    const BillReading applied = applyBillReading(db_, idNum_, employee);
    // Bringing the lines to the bill can itself move the version, so it is read again in that
    // case; otherwise the stamp still builds on the version the caller opened with.
    const qint64 linesVersion =
        applied.rewritesLines() ? lv::opened(db_, lv::Lines::Work, idNum_) : opened;
    // Runs after the lines are updated, since the update statements cap against the quantity and
    // amount stored in the row.
    write();
    lv::stamp(db_, lv::Lines::Work, idNum_, linesVersion, employee, lv::Change::OverMedication);
    t.commit();
    // Set only after the commit, so a failed save leaves the caller's version alone. An opened
    // version of 7 with no lines rewritten becomes 8.
    opened = linesVersion + 1;
    return applied;
}

namespace {

// An allowed quantity and amount as written: never above the line's quantity and amount as the
// work row holds them (the bill's now, once the reading is applied).
const char* const kAllowedWithinLine =
    "QtyAllowed = CASE WHEN ? > COALESCE(Quantity, 0) THEN COALESCE(Quantity, 0) ELSE ? END, "
    "AmountAllowed = CASE WHEN ? > COALESCE(Amount, 0) THEN COALESCE(Amount, 0) ELSE ? END";

}  // namespace

BillReading OverMedicationWork::saveByLine(const std::vector<AllowedRow>& rows, qint64& opened,
                                           const QString& employee) {
    if (rows.empty()) {
        return {};  // nothing changed: nothing written, nothing refused
    }
    return versioned(opened, employee, [&] {
        for (const AllowedRow& r : rows) {
            // Each allowed value is bound twice because its CASE has two placeholders, so the list
            // order must follow the SQL text. Without a user in the condition, rows of different
            // users on the same line get the same values.
            db_.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET %1, isHMO = ? "
                                       "WHERE IDNum = ? AND LineNo = ?")
                            .arg(QLatin1String(kAllowedWithinLine)),
                        {r.quantityAllowed, r.quantityAllowed, r.amountAllowed, r.amountAllowed,
                         r.hmo ? 1 : 0, idNum_, r.lineNo});
        }
    });
}

BillReading OverMedicationWork::saveForUser(const std::vector<AllowedRow>& rows,
                                            const QString& user, qint64& opened,
                                            const QString& employee) {
    if (rows.empty()) {
        return {};
    }
    return versioned(opened, employee, [&] {
        for (const AllowedRow& r : rows) {
            // The HMO flag is left untouched here, and `user` selects the rows while `employee`
            // names who saves them.
            db_.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET %1 WHERE IDNum "
                                       "= ? AND UserID = ? AND LineNo = ?")
                            .arg(QLatin1String(kAllowedWithinLine)),
                        {r.quantityAllowed, r.quantityAllowed, r.amountAllowed, r.amountAllowed,
                         idNum_, user, r.lineNo});
        }
    });
}

}  // namespace computation
