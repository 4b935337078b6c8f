#include "computation/OverMedication.h"

#include "computation/LineVersions.h"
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

qint64 OverMedicationWork::opened() const {
    return lineVersions::opened(db_, lineVersions::Lines::Work, idNum_);
}

void OverMedicationWork::versioned(qint64& opened, const QString& employee,
                                   const std::function<void()>& write) {
    namespace lv = lineVersions;
    data::Transaction t(db_);
    lv::check(db_, lv::Lines::Work, idNum_, opened);
    lv::checkStored(db_, lv::Lines::Work, idNum_);
    write();
    lv::stamp(db_, lv::Lines::Work, idNum_, opened, employee, lv::Change::OverMedication);
    t.commit();
    opened = opened + 1;
}

void OverMedicationWork::saveByLine(const std::vector<AllowedRow>& rows, qint64& opened,
                                    const QString& employee) {
    if (rows.empty()) {
        return;  // nothing changed: nothing written, nothing refused
    }
    versioned(opened, employee, [&] {
        for (const AllowedRow& r : rows) {
            db_.execute(
                QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET QtyAllowed = ?, "
                               "AmountAllowed = ?, isHMO = ? WHERE IDNum = ? AND LineNo = ?"),
                {r.quantityAllowed, r.amountAllowed, r.hmo ? 1 : 0, idNum_, r.lineNo});
        }
    });
}

void OverMedicationWork::saveForUser(const std::vector<AllowedRow>& rows, const QString& user,
                                     qint64& opened, const QString& employee) {
    if (rows.empty()) {
        return;
    }
    versioned(opened, employee, [&] {
        for (const AllowedRow& r : rows) {
            db_.execute(
                QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET QtyAllowed = ?, "
                               "AmountAllowed = ? WHERE IDNum = ? AND UserID = ? AND LineNo "
                               "= ?"),
                {r.quantityAllowed, r.amountAllowed, idNum_, user, r.lineNo});
        }
    });
}

}  // namespace computation
