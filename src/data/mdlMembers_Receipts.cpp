/*
 * Reads the doctors' insurer shares, the cashier's receipts and a few hospital settings. For a
 * receipt there are two separate questions: LoadORAmount gives what the cashier received, and
 * GetORAmountApplied adds up what has already been used on claims. Both depend on the site
 * profile, the first for choosing the cashier's book and the second for how payments are counted.
 * A receipt number can be stored in more than one form, so the helpers that match and rewrite it
 * matter to both.
 */
#include "data/mdlMembers_Receipts.h"

#include "data/CashierReceipt.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/ReceiptForms.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "data/SqlName.h"
#include "state/SiteProfile.h"
#include "ui/values/Formats.h"

namespace mdlMembers {

using data::connection;
using data::lookup::key;
using data::lookup::SharedRecordset;

// The shares come in by value and go back with at most one field changed, so a caller can pass the
// result on from role to role and collect all three. A role other than "P", "S" or "A" returns
// them unchanged; the comparison is case-sensitive.
DoctorPHICPF LoadDoctorPHICPF(DoctorPHICPF shares, const QString& IdNum, const QString& DoctorCode,
                              const QString& Role) {
    SharedRecordset shared(data::shared().recShared4);
    // The alias in the query differs from the column's name, and the read below uses the alias, so
    // the two must be changed together.
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT COALESCE(DavrelonPF, 0) AS DavreloPF FROM Davrelon.tbMedDoctors "
                       "WHERE IDNum = ? AND DocCode = ?"),
        {key(IdNum), key(DoctorCode)});
    // A doctor without a row on the claim has no insurer share: 0, not the fee read before.
    const double fee = rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("DavreloPF")) : 0.0;
    if (Role == QLatin1String("P")) {
        shares.physician = fee;
    } else if (Role == QLatin1String("S")) {
        shares.surgeon = fee;
    } else if (Role == QLatin1String("A")) {
        shares.anesthesiologist = fee;
    }
    return shares;
}

// An unknown doctor and an unfilled value both give "".
QString GetDoctorPMCC(const QString& DoctorID) {
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT COALESCE(PMCC, '') AS PMCC "
                                         "FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
                          {key(DoctorID)});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("PMCC")) : QStringLiteral("");
}

// True needs a doctor's row on this claim with this receipt and a voucher that is neither null nor
// blank. One such row is enough, hence the limit.
bool HasDoctorPaymentVoucher(const QString& IdNum, const QVariant& ORNumber) {
    SharedRecordset shared(data::shared().recShared4);
    return shared
               .open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedDoctors WHERE IDNum = ? "
                                    "AND ORNumber = ? AND NOT (Voucher IS NULL OR Voucher = '') "
                                    "LIMIT 1"),
                     {key(IdNum), key(data::variantText(ORNumber))})
               .recordCount() > 0;
}

std::optional<QString> LoadORAmount(QString& ORNumber, const state::SiteProfile& site,
                                    const QString& AccountNum) {
    const data::CashierBook book = data::cashierBookOf(site, AccountNum);
    // The receipt is searched under the number as the caller gave it; the number is rewritten only
    // afterwards.
    const std::optional<data::CashierReceipt> receipt =
        data::cashierReceipt(connection(), ORNumber, book);
    // Done before the check for a missing receipt, so the caller's ORNumber is changed to the
    // book's form even when no value is returned.
    ORNumber = data::cashierForm(ORNumber, book);
    if (!receipt) {
        return std::nullopt;
    }
    // Two decimals are always shown: 1234.5 becomes "1234.50" and 0 becomes "0.00".
    return ui::Format(receipt->amount, QStringLiteral("########0.00"));
}

double GetORAmountApplied(const QString& ORNumber, const QString& IdNum,
                          const state::SiteProfile& site) {
    // The receipt counts under every form it is stored in: the cashier writes "OR123", a
    // payment may carry "123" as the clerk typed it.
    const QString receipt = ORNumber.trimmed();
    const QString id = IdNum.trimmed();
    // With an admission given, its own use of the receipt is left out, so the result is what other
    // admissions have taken. A blank admission leaves nothing out.
    const QString other = id.isEmpty() ? QString() : QStringLiteral(" AND NOT IDNum = ?");
    QVariantList params;
    // One sum over a table ("SUM(...) FROM table"), of the receipt's rows; only the program's
    // own literals go into the text, the receipt's forms and the admission are bound.
    const auto under = [&](data::SqlName sumFrom) {
        // receiptMatch adds its values to params while the text is built, and the admission is
        // added after it. This matches the order of the marks, so the two steps must not be
        // swapped.
        QString sql = QStringLiteral("(SELECT ") + sumFrom.text() + QStringLiteral(" WHERE ") +
                      data::receiptMatch(QStringLiteral("ORNumber"), receipt, params) + other +
                      QStringLiteral(")");
        if (!id.isEmpty()) {
            params << id;
        }
        return sql;
    };
    // Each sum in turn, so that the values follow their marks.
    const bool netOfTax = !id.isEmpty() && site.receiptUseCountsPaymentsNetOfTax;
    // Each call of under also adds to params, and C++ does not fix the order in which the operands
    // of one + expression are evaluated. Joining the calls into a single expression could bind
    // values to the wrong marks.
    QString sql =
        under(netOfTax ? data::SqlName("COALESCE(SUM(Amount), 0) - COALESCE(SUM(Tax), 0) "
                                       "FROM Davrelon.tbMedPayment")
                       : data::SqlName("COALESCE(SUM(Amount), 0) FROM Davrelon.tbMedPayment"));
    sql += QStringLiteral(" + ");
    sql += under("COALESCE(SUM(Payment), 0) FROM Davrelon.tbMedDoctors");
    // Doctor payments are added only when tax is not deducted. With payments of 1000, tax of 100,
    // 500 on the doctors' rows and 200 in doctor payments, the net way gives 900 + 500 = 1400 and
    // the other 1000 + 500 + 200 = 1700.
    if (!netOfTax) {
        sql += QStringLiteral(" + ");
        sql += under("COALESCE(SUM(Amount), 0) FROM Davrelon.tbMedDoctorPayment");
    }
    // Each part has its own COALESCE, so a table without matching rows adds 0 instead of making
    // the whole sum null.
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT ") + sql + QStringLiteral(" AS Amount"), params);
    return rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("Amount")) : 0.0;
}

// The fallback of 300 covers only an unfilled setting; without a hospital record the result is "".
QString GetAuthorizedBeds() {
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs = shared.open(QStringLiteral(
        "SELECT COALESCE(AuthorizedBeds, '300') AS AuthorizedBeds FROM Davrelon.tbMedHospital "
        "LIMIT 1"));
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("AuthorizedBeds")) : QStringLiteral("");
}

// Here an unfilled setting has no default, so it gives "" just as a missing hospital record does.
QString GetMSSD() {
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT COALESCE(MSSD, '') AS MSSD FROM Davrelon.tbMedHospital LIMIT 1"));
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("MSSD")) : QStringLiteral("");
}

}  // namespace mdlMembers
