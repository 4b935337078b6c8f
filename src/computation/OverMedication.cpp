#include "computation/OverMedication.h"

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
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

namespace {

const data::rowVersions::RowKind& workRowsKind() {
    static const data::rowVersions::RowKind kind{"Davrelon.Davre_DumpCompensable",
                                                 {"IDNum"},
                                                 QStringLiteral("This claim's over-medication")};
    return kind;
}

}  // namespace

qint64 OverMedicationWork::opened() const {
    return data::rowVersions::read(db_, workRowsKind(), {idNum_.trimmed()}).number;
}

void OverMedicationWork::versioned(qint64& opened, const QString& employee,
                                   const std::function<void()>& write) {
    const data::rowVersions::OpenedRow openedRows{{idNum_.trimmed()}, opened};
    data::Transaction t(db_);
    data::rowVersions::check(db_, workRowsKind(), openedRows);
    write();
    data::rowVersions::stamp(db_, workRowsKind(), openedRows, employee);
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
                               "AmountAllowed = ?, isHMO = ? WHERE IDNum = ? AND LineNo = ? "
                               "AND Code = ? AND RevenueID = ?"),
                {r.quantityAllowed, r.amountAllowed, r.hmo ? 1 : 0, idNum_, r.lineNo,
                 r.code.trimmed(), r.revenueId.trimmed()});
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
                               "= ? AND Code = ? AND RevenueID = ?"),
                {r.quantityAllowed, r.amountAllowed, idNum_, user, r.lineNo, r.code.trimmed(),
                 r.revenueId.trimmed()});
        }
    });
}

}  // namespace computation
