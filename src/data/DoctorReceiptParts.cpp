/*
 * Works out what one receipt pays of each doctor's role on a claim, and moves payments recorded
 * without a held role onto the roles. rolesOfReceipt reads the fees and paid sums;
 * unnamedPartsOfReceipt spreads each doctor's unnamed payments over his roles by those sums;
 * recordUnnamedOnRoles writes the parts to the register and then deletes the rows they came from.
 * The first two just read. The parts are all worked out before the first write, because writing
 * them changes the sums they rest on.
 */
#include "data/DoctorReceiptParts.h"

#include <algorithm>

#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/DoctorRoleShares.h"
#include "data/RecordSet.h"

namespace data::doctorMoney {

namespace {

ui::Money moneyAt(const RecordSet& rs, int row, const char* column) {
    return ui::Money::fromVariant(rs.at(row, QLatin1String(column)));
}

// The parts of a total in proportion to the roles' parts of the payments.
std::vector<ui::Money> partsOf(ui::Money total, const std::vector<double>& shares) {
    // Gives one part per share, in the order of the shares, so a part's index is also the index of
    // its role. spreadShare has already rounded each part to the cent.
    std::vector<ui::Money> parts;
    for (const double part : spreadShare(total.toDouble(), shares)) {
        parts.push_back(ui::Money(part));
    }
    return parts;
}

}  // namespace

std::vector<RoleOfReceipt> rolesOfReceipt(Db& db, const QString& idNum, const QString& receipt) {
    // Both expressions take the receipt in their placeholders, so they are joined in one text from
    // which eachPlaceholder can build the values to bind.
    const QString underReceipt =
        QStringLiteral("%1 AS Receipt, %2 AS Named")
            .arg(paidUnderReceiptSql("D"), paidByOwnRoleUnderReceiptSql("D"));
    // The values of underReceipt are bound before the claim number because its placeholders stand
    // in the select list, ahead of the WHERE. A change in the order of the columns must keep to
    // this, and to the positions 0 and 1 read below.
    const RecordSet rs = db.open(
        QStringLiteral("SELECT D.DocCode, D.DocType, COALESCE(D.DavrelonPF, 0) AS Fee, %1 AS Paid, "
                       "%2 FROM Davrelon.tbMedDoctors D WHERE D.IDNum = ? AND "
                       "COALESCE(D.DocCode, '') <> ''")
            .arg(paidSql("D"), underReceipt),
        eachPlaceholder(underReceipt, receipt.trimmed()) + QVariantList{idNum.trimmed()});
    std::vector<RoleOfReceipt> roles;
    for (int r = 0; r < rs.recordCount(); ++r) {
        roles.push_back({rs.at(r, 0).toString().trimmed(), rs.at(r, 1).toString().trimmed(),
                         moneyAt(rs, r, "Fee"), moneyAt(rs, r, "Paid"), moneyAt(rs, r, "Receipt"),
                         moneyAt(rs, r, "Named")});
    }
    // The role order decides where odd cents go, as spreadShare settles the remainder on the last
    // role with a share. Rows equal in code and role key stay in the order the statement gave
    // them.
    std::stable_sort(
        roles.begin(), roles.end(), [](const RoleOfReceipt& a, const RoleOfReceipt& b) {
            return a.code != b.code
                       ? a.code < b.code
                       : doctorRoles::roleOrderKey(a.role) < doctorRoles::roleOrderKey(b.role);
        });
    return roles;
}

std::vector<UnnamedPart> unnamedPartsOfReceipt(Db& db, const QString& idNum,
                                               const QString& receipt) {
    // Makes one row per doctor code: the money columns are summed, while the rate, deduction mark,
    // user and voucher numbers are the highest found and the dates the earliest. A doctor with two
    // unnamed payments of 300 and 200 is thus spread as one of 500.
    const RecordSet payments = db.open(
        QStringLiteral(
            "SELECT Z.DocCode, SUM(COALESCE(Z.Amount, 0)) AS Amount, SUM(COALESCE(Z.VAT, 0)) AS "
            "VAT, SUM(COALESCE(Z.TaxablePF, 0)) AS TaxablePF, SUM(COALESCE(Z.WTax, 0)) AS WTax, "
            "SUM(COALESCE(Z.Net, 0)) AS Net, MAX(COALESCE(Z.TaxRate, 0)) AS TaxRate, "
            "MAX(COALESCE(Z.WithDeduction, 0)) AS WithDeduction, MAX(Z.UserID) AS UserID, "
            "MAX(Z.APV) AS APV, MAX(Z.Voucher) AS Voucher, MIN(Z.DatePaid) AS DatePaid, "
            "MIN(Z.DatePosted) AS DatePosted FROM Davrelon.tbMedDoctorPayment Z WHERE Z.IDNum = "
            "? AND Z.ORNumber = ? AND %1 GROUP BY Z.DocCode")
            .arg(namesNoHeldRoleSql("Z")),
        {idNum.trimmed(), receipt.trimmed()});
    // Without unnamed payments the second statement, for the roles, is not run.
    if (payments.recordCount() == 0) {
        return {};
    }
    const std::vector<RoleOfReceipt> roles = rolesOfReceipt(db, idNum, receipt);
    std::vector<UnnamedPart> parts;
    for (int p = 0; p < payments.recordCount(); ++p) {
        const QString code = payments.at(p, 0).toString().trimmed();
        // Points into roles, which must stay unchanged while these pointers are in use. doctor and
        // shares are filled together, so index i means the same role in both.
        std::vector<const RoleOfReceipt*> doctor;
        std::vector<double> shares;
        for (const RoleOfReceipt& r : roles) {
            if (r.code == code) {
                doctor.push_back(&r);
                shares.push_back(r.unnamed().toDouble());
            }
        }
        // Each figure is spread by itself over the same shares, so its parts add up to its own
        // total. With unnamed shares of 60 and 40, an amount of 100.00 gives 60.00 and 40.00, and
        // a tax of 10.01 gives 6.01 and 4.00. A doctor with no role has no shares, so the lists
        // are empty and the loop below adds nothing.
        const std::vector<ui::Money> amount = partsOf(moneyAt(payments, p, "Amount"), shares);
        const std::vector<ui::Money> vat = partsOf(moneyAt(payments, p, "VAT"), shares);
        const std::vector<ui::Money> taxable = partsOf(moneyAt(payments, p, "TaxablePF"), shares);
        const std::vector<ui::Money> wTax = partsOf(moneyAt(payments, p, "WTax"), shares);
        const std::vector<ui::Money> net = partsOf(moneyAt(payments, p, "Net"), shares);
        for (size_t i = 0; i < doctor.size(); ++i) {
            // The amount decides whether a role takes part: a role whose share is zero or negative
            // gets none of it, and so no row in the register.
            if (amount[i] == ui::Money()) {
                continue;
            }
            parts.push_back({code,
                             doctor[i]->role,
                             doctor[i]->fee,
                             {amount[i], vat[i], taxable[i], wTax[i], net[i]},
                             payments.at(p, QStringLiteral("TaxRate")).toDouble(),
                             payments.at(p, QStringLiteral("WithDeduction")).toInt() != 0,
                             payments.at(p, QStringLiteral("UserID")),
                             payments.at(p, QStringLiteral("APV")),
                             payments.at(p, QStringLiteral("Voucher")),
                             payments.at(p, QStringLiteral("DatePaid")),
                             payments.at(p, QStringLiteral("DatePosted"))});
        }
    }
    return parts;
}

void recordUnnamedOnRoles(Db& db, const QString& id, const QString& doctor,
                          const QString& receipt) {
    // The same condition picks the rows to total here, the rows to spread in unnamedPartsOfReceipt
    // and the rows to delete at the end. The three must stay alike, or money would be deleted that
    // was never put on a role.
    const QString unnamed = namesNoHeldRoleSql("Z");
    const QVariant total = db.scalar(
        QStringLiteral("SELECT SUM(COALESCE(Z.Amount, 0)) FROM Davrelon.tbMedDoctorPayment Z "
                       "WHERE Z.IDNum = ? AND Z.DocCode = ? AND Z.ORNumber = ? AND ") +
            unnamed,
        {id, doctor, receipt});
    // A sum over no rows is null, while rows that add up to zero give 0. Null therefore means
    // there is no unnamed payment to record.
    if (total.isNull()) {
        return;
    }
    std::vector<UnnamedPart> parts;
    ui::Money given;
    for (const UnnamedPart& part : unnamedPartsOfReceipt(db, id, receipt)) {
        if (part.code == doctor.trimmed()) {
            parts.push_back(part);
            given += part.figures.amount;
        }
    }
    // Nothing has been written yet. If the roles do not take the whole total, as when 100.00 is
    // unnamed and the doctor has no role on the claim, the function leaves the rows as they are
    // instead of deleting money it could not place.
    if (given != ui::Money::fromVariant(total)) {
        return;
    }
    for (const UnnamedPart& part : parts) {
        const PaymentFigures& f = part.figures;
        // The figures come first and the key second because both statements below have their
        // placeholders in that order. The key follows IDNum, DocCode, ORNumber, DocType in both.
        const QVariantList figures{f.amount.toVariant(), f.vat.toVariant(), f.taxablePF.toVariant(),
                                   f.wTax.toVariant(), f.net.toVariant()};
        const QVariantList key{id, doctor, receipt, part.role};
        // Adds to the role's row under this receipt if there is one, and that row keeps its own
        // rate, user, vouchers and dates. A count of 0 means there is no such row, and the insert
        // makes one with the values carried over from the unnamed payments.
        if (db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctorPayment SET Amount = "
                                      "COALESCE(Amount, 0) + ?, VAT = COALESCE(VAT, 0) + ?, "
                                      "TaxablePF = COALESCE(TaxablePF, 0) + ?, WTax = "
                                      "COALESCE(WTax, 0) + ?, Net = COALESCE(Net, 0) + ? WHERE "
                                      "IDNum = ? AND DocCode = ? AND ORNumber = ? AND DocType = ?"),
                       figures + key) > 0) {
            continue;
        }
        db.execute(
            QStringLiteral("INSERT INTO Davrelon.tbMedDoctorPayment (Amount, VAT, "
                           "TaxablePF, WTax, Net, IDNum, DocCode, ORNumber, DocType, "
                           "TaxRate, WithDeduction, UserID, APV, Voucher, DatePaid, "
                           "DatePosted, DavrelonPF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?)"),
            figures + key +
                QVariantList{part.taxRate, part.withDeduction ? 1 : 0, part.userId, part.apv,
                             part.voucher, part.datePaid, part.datePosted, part.fee.toVariant()});
    }
    // Comes last, when the parts are on their roles. The rows just written carry a role the doctor
    // holds, so the condition does not match them. It is built with the table's name since this
    // statement has no alias Z.
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? AND "
                              "DocCode = ? AND ORNumber = ? AND ") +
                   namesNoHeldRoleSql("tbMedDoctorPayment"),
               {id, doctor, receipt});
}

}  // namespace data::doctorMoney
