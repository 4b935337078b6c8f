#include "computation/OverMedication.h"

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
    if (q > 0 && q < fullQuantity) {
        const double each = ui::Val(amount) / fullQuantity;
        return {medQuantity, ui::Format(q * each, overMedicationAmountFormat())};
    }
    return {ui::CStr(fullQuantity), ui::Format(ui::Val(medAmount), overMedicationAmountFormat())};
}

QString plainNumberText(const QString& text) {
    return ui::CStr(ui::Val(text));
}

bool allowedRowChanged(const AllowedRow& loaded, const AllowedRow& now) {
    return loaded.quantityAllowed != now.quantityAllowed ||
           loaded.amountAllowed != now.amountAllowed || loaded.hmo != now.hmo;
}

data::RecordSet OverMedicationWork::rows() const {
    return db_.call(QStringLiteral("Davrelon..Davre_LoadCompensable"), {idNum_});
}

data::RecordSet OverMedicationWork::userRows(const QString& user, const QString& category) const {
    return db_.call(QStringLiteral("Davrelon..Davre_LoadCompensable"), {idNum_, user, category});
}

void OverMedicationWork::saveByLocation(const std::vector<AllowedRow>& rows) {
    data::Transaction t(db_);
    for (const AllowedRow& r : rows) {
        db_.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET QtyAllowed = ?, "
                                   "AmountAllowed = ?, isHMO = ? WHERE Code = ? AND RevenueID = ? "
                                   "AND IDNum = ? AND LocationID = ?"),
                    {r.quantityAllowed, r.amountAllowed, r.hmo ? 1 : 0, r.code.trimmed(),
                     r.revenueId.trimmed(), idNum_, r.locationId.trimmed()});
    }
    t.commit();
}

void OverMedicationWork::saveForUser(const std::vector<AllowedRow>& rows, const QString& user) {
    data::Transaction t(db_);
    for (const AllowedRow& r : rows) {
        db_.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET QtyAllowed = ?, "
                                   "AmountAllowed = ? WHERE Code = ? AND RevenueID = ? AND "
                                   "UserID = ? AND IDNum = ?"),
                    {r.quantityAllowed, r.amountAllowed, r.code.trimmed(), r.revenueId.trimmed(),
                     user, idNum_});
    }
    t.commit();
}

}  // namespace computation
