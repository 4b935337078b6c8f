#include <algorithm>

#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/DoctorReceiptParts.h"
#include "data/DoctorRoleShares.h"
#include "data/Procedures.h"
#include "server/procedures/DoctorNames.h"

// ('IdNum', '1', 'searchText', 'OR', 'EntryMode') -> DoctorID, Doctor, Amount, Payment, VAT,
// Taxable PF, Tax Rate, W/Tax, NET, W/Deduction, W/Deduction_val, Role, DocType: the doctors of
// the claim form (physicians, surgeons, anesthesiologists, cardiologists, each role by its
// number) whose code or name begins with the search text, with the insurer's share of each one's
// fee as Amount; a doctor in two roles has a row for each, told apart by Role (the role as the
// clerk reads it, "Surgeon 2") and DocType (the doctor's row of the claim, "S2"). With an
// official receipt given, the payment columns hold what is already recorded for that row under
// that receipt (the doctors' payments table first, then the doctor's row of the claim);
// otherwise, and for a row with nothing under it, they are 0. A payment recorded without a role
// the doctor holds is shown on the roles data::doctorMoney puts it on, each role with its part of
// the payment's figures (data/DoctorReceiptParts.h). W/Deduction is always empty (the window
// draws it); W/Deduction_val is "1" or "0". Inferred.

namespace {

// The payment columns of a role under the receipt: the register's payments recorded for it, and
// its part of the receipt's payments that name no role the doctor holds.
struct DoctorListPaid {
    data::doctorMoney::PaymentFigures figures;
    double taxRate = 0.0;
    bool withDeduction = false;
};

QString doctorListKey(const QString& code, const QString& role) {
    return code.trimmed() + QLatin1Char('\n') + role.trimmed();
}

void addDoctorListFigures(data::doctorMoney::PaymentFigures& to,
                          const data::doctorMoney::PaymentFigures& figures) {
    to.amount += figures.amount;
    to.vat += figures.vat;
    to.taxablePF += figures.taxablePF;
    to.wTax += figures.wTax;
    to.net += figures.net;
}

// The roles' payments under the receipt, by doctor and role, as data::doctorMoney counts them.
QHash<QString, DoctorListPaid> doctorListPaid(data::Db& db, const QString& id,
                                              const QString& receipt) {
    QHash<QString, DoctorListPaid> paid;
    if (receipt.isEmpty()) {
        return paid;
    }
    const data::RecordSet named =
        db.open(QStringLiteral(
                    "SELECT Z.DocCode, Z.DocType, SUM(COALESCE(Z.Amount, 0)) AS Amount, "
                    "SUM(COALESCE(Z.VAT, 0)) AS VAT, SUM(COALESCE(Z.TaxablePF, 0)) AS TaxablePF, "
                    "SUM(COALESCE(Z.WTax, 0)) AS WTax, SUM(COALESCE(Z.Net, 0)) AS Net, "
                    "MAX(COALESCE(Z.TaxRate, 0)) AS TaxRate, MAX(COALESCE(Z.WithDeduction, 0)) AS "
                    "WithDeduction FROM Davrelon.tbMedDoctorPayment Z WHERE Z.IDNum = ? AND "
                    "Z.ORNumber = ? AND NOT (%1) GROUP BY Z.DocCode, Z.DocType")
                    .arg(data::doctorMoney::namesNoHeldRoleSql("Z")),
                {id, receipt});
    const auto money = [&named](int r, const char* column) {
        return ui::Money::fromVariant(named.at(r, QLatin1String(column)));
    };
    for (int r = 0; r < named.recordCount(); ++r) {
        paid.insert(doctorListKey(named.at(r, 0).toString(), named.at(r, 1).toString()),
                    {{money(r, "Amount"), money(r, "VAT"), money(r, "TaxablePF"), money(r, "WTax"),
                      money(r, "Net")},
                     named.at(r, QStringLiteral("TaxRate")).toDouble(),
                     named.at(r, QStringLiteral("WithDeduction")).toInt() != 0});
    }
    for (const data::doctorMoney::UnnamedPart& part :
         data::doctorMoney::unnamedPartsOfReceipt(db, id, receipt)) {
        const QString key = doctorListKey(part.code, part.role);
        if (!paid.contains(key)) {
            paid.insert(key, {{}, part.taxRate, part.withDeduction});
        }
        addDoctorListFigures(paid[key].figures, part.figures);
    }
    return paid;
}

// The payment columns of one doctor's row: its payments under the receipt in the register, else
// its own when the claim's doctor row carries the receipt, else 0; and its with-deduction value.
void appendDoctorListPayment(QVariantList& row, const data::RecordSet& doctors, int r,
                             const DoctorListPaid* paid, bool slotPaid) {
    if (paid != nullptr) {
        const data::doctorMoney::PaymentFigures& f = paid->figures;
        row << f.amount.toDouble() << f.vat.toDouble() << f.taxablePF.toDouble() << paid->taxRate
            << f.wTax.toDouble() << f.net.toDouble();
    } else {
        for (const char* column : {"Payment", "VAT", "TaxablePF", "TaxRate", "WTax", "Net"}) {
            row << (slotPaid ? doctors.at(r, QLatin1String(column)) : QVariant(0));
        }
    }
    const bool withDeduction = paid != nullptr ? paid->withDeduction
                               : slotPaid
                                   ? doctors.at(r, QStringLiteral("WithDeduction")).toInt() != 0
                                   : false;
    row << QString() << (withDeduction ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

DAVRELON_PROCEDURE(Davre_DoctorList_Patient) {
    const QString id = data::args::text(args, 0);
    const QString search = data::args::trimmed(args, 2).toUpper();
    const QString receipt = data::args::trimmed(args, 3);
    const data::RecordSet doctors = db.open(
        QStringLiteral("SELECT D.DocType, D.DocCode, D.DoctorName, "
                       "COALESCE(D.DavrelonPF, 0) AS DavrelonPF, D.ORNumber, "
                       "COALESCE(D.Payment, 0) AS Payment, COALESCE(D.VAT, 0) AS VAT, "
                       "COALESCE(D.TaxablePF, 0) AS TaxablePF, COALESCE(D.TaxRate, 0) AS TaxRate, "
                       "COALESCE(D.WTax, 0) AS WTax, COALESCE(D.Net, 0) AS Net, "
                       "COALESCE(D.WithDeduction, 0) AS WithDeduction, "
                       "B.LastName, B.FirstName, B.MiddleName FROM Davrelon.tbMedDoctors D "
                       "LEFT JOIN Build_File.tbcoDoctor B ON B.DoctorID = D.DocCode "
                       "WHERE D.IDNum = ? AND COALESCE(D.DocCode, '') <> ''"),
        {id});
    const QHash<QString, DoctorListPaid> paid = doctorListPaid(db, id, receipt);
    QList<std::pair<QString, int>> order;
    for (int r = 0; r < doctors.recordCount(); ++r) {
        order.append(
            {data::doctorRoles::roleOrderKey(doctors.at(r, QStringLiteral("DocType")).toString()),
             r});
    }
    std::sort(order.begin(), order.end());

    data::RecordSet result(
        {QStringLiteral("DoctorID"), QStringLiteral("Doctor"), QStringLiteral("Amount"),
         QStringLiteral("Payment"), QStringLiteral("VAT"), QStringLiteral("Taxable PF"),
         QStringLiteral("Tax Rate"), QStringLiteral("W/Tax"), QStringLiteral("NET"),
         QStringLiteral("W/Deduction"), QStringLiteral("W/Deduction_val"), QStringLiteral("Role"),
         QStringLiteral("DocType")});
    for (const auto& [rankValue, r] : order) {
        Q_UNUSED(rankValue);
        const QString code = data::variantText(doctors.at(r, QStringLiteral("DocCode"))).trimmed();
        QString name = data::variantText(doctors.at(r, QStringLiteral("DoctorName"))).trimmed();
        if (name.isEmpty()) {
            name = server::proc::doctorName(
                data::variantText(doctors.at(r, QStringLiteral("LastName"))),
                data::variantText(doctors.at(r, QStringLiteral("FirstName"))),
                data::variantText(doctors.at(r, QStringLiteral("MiddleName"))));
        }
        if (!search.isEmpty() && !code.toUpper().startsWith(search) &&
            !name.toUpper().startsWith(search)) {
            continue;
        }
        QVariantList row{code, name, doctors.at(r, QStringLiteral("DavrelonPF"))};
        const QString role = data::variantText(doctors.at(r, QStringLiteral("DocType"))).trimmed();
        const bool slotPaid =
            !receipt.isEmpty() &&
            data::variantText(doctors.at(r, QStringLiteral("ORNumber"))).trimmed() == receipt;
        const auto found = paid.constFind(doctorListKey(code, role));
        appendDoctorListPayment(row, doctors, r, found == paid.constEnd() ? nullptr : &*found,
                                slotPaid);
        row << data::doctorRoles::roleTitle(role) << role;
        result.addRow(row);
    }
    return result;
}
