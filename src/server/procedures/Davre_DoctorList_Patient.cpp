#include <algorithm>

#include "data/Db.h"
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
// otherwise, and for a row with nothing under it, they are 0. A payment recorded without its
// role belongs to the doctor's first row (data/DoctorMoney.h). W/Deduction is always empty (the
// window draws it); W/Deduction_val is "1" or "0". Inferred.

namespace {

// The role of a doctor's row as the clerk reads it: "Physician", "Surgeon 2"; the code itself
// when it names no role.
QString doctorListRole(const QString& docType) {
    const QString code = docType.trimmed().toUpper();
    static const QStringList words{QStringLiteral("Physician"), QStringLiteral("Surgeon"),
                                   QStringLiteral("Anesthesiologist"),
                                   QStringLiteral("Cardiologist")};
    const int role = QStringLiteral("PSAC").indexOf(code.left(1));
    if (code.isEmpty() || role < 0) {
        return docType.trimmed();
    }
    return code.size() == 1 ? words[role] : words[role] + QLatin1Char(' ') + code.mid(1);
}

// The payments recorded under one receipt for the claim's doctors: each shown once, on the
// doctor's row it names or (recorded without a role) on the doctor's first row.
class DoctorListPaid {
  public:
    explicit DoctorListPaid(data::RecordSet paid)
        : paid_(std::move(paid)), shown_(paid_.recordCount(), false) {}

    // The payment row for the doctor's row, -1 for none.
    int take(const QString& code, const QString& role) {
        for (const bool byRole : {true, false}) {
            for (int p = 0; p < paid_.recordCount(); ++p) {
                const QString paidRole =
                    data::variantText(paid_.at(p, QStringLiteral("DocType"))).trimmed();
                if (!shown_[p] &&
                    data::variantText(paid_.at(p, QStringLiteral("DocCode"))).trimmed() == code &&
                    (byRole ? paidRole.compare(role, Qt::CaseInsensitive) == 0
                            : paidRole.isEmpty())) {
                    shown_[p] = true;
                    return p;
                }
            }
        }
        return -1;
    }
    QVariant at(int row, const QString& column) const { return paid_.at(row, column); }

  private:
    data::RecordSet paid_;
    QList<bool> shown_;
};

// The payment columns of one doctor's row: those of its payment row under the receipt, else its
// own when the claim's doctor row carries the receipt, else 0; and its with-deduction value.
void appendDoctorListPayment(QVariantList& row, const data::RecordSet& doctors, int r,
                             DoctorListPaid& paid, int paidRow, bool slotPaid) {
    static const QStringList payment{QStringLiteral("Payment"),   QStringLiteral("VAT"),
                                     QStringLiteral("TaxablePF"), QStringLiteral("TaxRate"),
                                     QStringLiteral("WTax"),      QStringLiteral("Net")};
    for (const QString& column : payment) {
        if (paidRow >= 0) {
            row << paid.at(paidRow, column);
        } else if (slotPaid) {
            row << doctors.at(r, column);
        } else {
            row << 0;
        }
    }
    const bool withDeduction =
        paidRow >= 0 ? paid.at(paidRow, QStringLiteral("WithDeduction")).toInt() != 0
        : slotPaid   ? doctors.at(r, QStringLiteral("WithDeduction")).toInt() != 0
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
    DoctorListPaid paid(
        receipt.isEmpty()
            ? data::RecordSet()
            : db.open(QStringLiteral(
                          "SELECT DocCode, COALESCE(Amount, 0) AS Payment, "
                          "COALESCE(VAT, 0) AS VAT, COALESCE(TaxablePF, 0) AS TaxablePF, "
                          "COALESCE(TaxRate, 0) AS TaxRate, COALESCE(WTax, 0) AS WTax, "
                          "COALESCE(Net, 0) AS Net, COALESCE(WithDeduction, 0) AS WithDeduction, "
                          "COALESCE(DocType, '') AS DocType "
                          "FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? AND ORNumber = ?"),
                      {id, receipt}));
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
        appendDoctorListPayment(row, doctors, r, paid, paid.take(code, role), slotPaid);
        row << doctorListRole(role) << role;
        result.addRow(row);
    }
    return result;
}
