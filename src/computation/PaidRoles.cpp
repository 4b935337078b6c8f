/*
 * Reads a claim's doctor rows joined with the payment register and works out which roles have been
 * paid. One statement returns a line for each pairing of a doctor row with a receipt; the loop
 * folds the lines of one stored role into a single form row and collects the receipts on the way.
 * Whether a role is paid is settled only when its last line has been read. The list of paid roles
 * and the refusal sentence both rest on that result.
 */
#include "computation/PaidRoles.h"

#include <algorithm>

#include "data/ClaimDoctorRows.h"
#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/DoctorRoleShares.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

// The columns of the claim form's reading, a row per doctor row and receipt of its doctor.
enum PaidColumn {
    // The order must match the SELECT list in readPaidClaimForm, because values are fetched by
    // position.
    StoredRole,
    Code,
    ClaimName,
    LastName,
    FirstName,
    MiddleName,
    RowReceipt,
    RowPayment,
    Paid,
    Receipt,
    ReceiptPart
};

QString paidRoleName(const QVariantList& r, const QString& code) {
    QString name = data::variantText(r.value(ClaimName)).trimmed();
    // The doctors' file is joined with LEFT JOIN, so a null last name also covers a code it does
    // not hold; the code then stands in for the name.
    if (name.isEmpty() && !r.value(LastName).isNull()) {
        name = data::claimDoctorName(data::variantText(r.value(LastName)),
                                     data::variantText(r.value(FirstName)),
                                     data::variantText(r.value(MiddleName)));
    }
    return name.isEmpty() ? code : name;
}

}  // namespace

PaidClaimForm readPaidClaimForm(data::Db& db, const QString& idNum) {
    const QString id = idNum.trimmed();
    // Each doctor row beside each receipt of its doctor in the register, with what the row is
    // paid and the receipt's part of it: what is paid and its receipts in one reading.
    const data::RecordSet rs = db.open(
        QStringLiteral(
            "SELECT MD.DocType, MD.DocCode, COALESCE(MD.DoctorName, ''), DF.LastName, "
            "DF.FirstName, DF.MiddleName, COALESCE(MD.ORNumber, ''), COALESCE(MD.Payment, 0), "
            "CASE WHEN COALESCE(MD.DocCode, '') = '' THEN 0 ELSE %1 END, RQ.ORNumber, CASE WHEN "
            "RQ.ORNumber IS NULL THEN 0 ELSE %2 END FROM Davrelon.tbMedDoctors MD LEFT JOIN "
            "Build_File.tbcoDoctor DF ON DF.DoctorID = MD.DocCode LEFT JOIN (SELECT DISTINCT "
            "DocCode, ORNumber FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? AND "
            "COALESCE(Amount, 0) <> 0 AND COALESCE(ORNumber, '') <> '') RQ ON RQ.DocCode = "
            "MD.DocCode WHERE MD.IDNum = ? ORDER BY MD.DocType, RQ.ORNumber")
            .arg(data::doctorMoney::paidSql("MD"),
                 data::doctorMoney::paidUnderReceiptSql("MD", "RQ.ORNumber")),
        {id, id});
    PaidClaimForm form;
    // The row read last is paid by its own payment, or, with a doctor, by the register's.
    const auto close = [&form](const PaidRole& role, bool rowPaid) {
        const bool coded = !role.code.isEmpty();
        // The row's own payment or receipt is enough without a doctor, but register money and
        // receipts count only with a doctor code. A row without a code can therefore be paid in
        // form.rows and still be absent from form.paid.
        form.rows.back().paid =
            rowPaid || (coded && (role.paid != ui::Money(0) || !role.receipts.isEmpty()));
        if (coded && form.rows.back().paid)
            form.paid.push_back(role);
    };
    PaidRole role;
    bool rowPaid = false;
    // Lines of one role arrive together because the statement orders by DocType; the change of
    // role below depends on that order.
    for (const QVariantList& r : rs.rows()) {
        const QString stored = data::variantText(r.value(StoredRole));
        // A new stored role closes the one before it. The comparison uses the text as stored, not
        // the trimmed capitals.
        if (form.rows.empty() || form.rows.back().storedRole != stored) {
            if (!form.rows.empty())
                close(role, rowPaid);
            form.rows.push_back({stored, stored.trimmed().toUpper(),
                                 data::variantText(r.value(Code)).trimmed(), false});
            // These values are the same on each line of a doctor row, so they are taken from its
            // first line only. The reset also clears the receipts of the role before.
            role = {};
            role.code = form.rows.back().code;
            role.role = form.rows.back().role;
            role.name = paidRoleName(r, role.code);
            role.paid = ui::Money::fromVariant(r.value(Paid));
            const QString own = data::variantText(r.value(RowReceipt)).trimmed();
            rowPaid = !own.isEmpty() || ui::Money::fromVariant(r.value(RowPayment)) != ui::Money(0);
            if (!own.isEmpty())
                role.receipts << own;
        }
        const QString receipt = data::variantText(r.value(Receipt)).trimmed();
        // The row's own receipt may be in the register too and is listed once: own OR-1 with
        // register OR-1 and OR-2 gives OR-1, OR-2. A receipt whose part of this role is zero is
        // left out, as it pays another role.
        if (!receipt.isEmpty() && !role.receipts.contains(receipt) &&
            ui::Money::fromVariant(r.value(ReceiptPart)) != ui::Money(0)) {
            role.receipts << receipt;
        }
    }
    // No change of role follows the last one, so it is closed here; without this its payment would
    // go unnoticed.
    if (!form.rows.empty())
        close(role, rowPaid);
    // The statement sorted by the stored text, which is not the role order. A stable sort keeps
    // roles with equal keys in the order they were read.
    std::stable_sort(form.paid.begin(), form.paid.end(), [](const PaidRole& a, const PaidRole& b) {
        return data::doctorRoles::roleOrderKey(a.role) < data::doctorRoles::roleOrderKey(b.role);
    });
    return form;
}

std::vector<PaidRole> paidRoles(data::Db& db, const QString& idNum) {
    return readPaidClaimForm(db, idNum).paid;
}

QString paidRoleRemovedText(const PaidRole& role) {
    // The wording follows the number of receipts, as a role can be paid without a receipt number.
    const QString receipts = role.receipts.isEmpty()
                                 ? QStringLiteral("without a receipt number")
                                 : (role.receipts.size() == 1 ? QStringLiteral("under receipt ")
                                                              : QStringLiteral("under receipts ")) +
                                       role.receipts.join(QStringLiteral(", "));
    return QStringLiteral(
               "Unable to save: the %1 role of Dr. %2 (%3) is paid %4 %5. A role with "
               "payments cannot be removed or given to another doctor; keep him in "
               "it, or cancel its payments first.")
        .arg(role.role.isEmpty() ? QStringLiteral("(no role)")
                                 : data::doctorRoles::roleTitle(role.role),
             role.name, role.code, ui::Format(role.paid, ui::AmountDisplayFormat), receipts);
}

}  // namespace computation
