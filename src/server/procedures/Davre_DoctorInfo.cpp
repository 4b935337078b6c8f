#include <algorithm>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/procedures/DoctorNames.h"

// ('IdNum', role letter "P", "S", "A" or "C") -> DocCode, DoctorName, ServicePerformed,
// DatePerformed, ActualPF, DavrelonPF, PatientPF, TinNumber, PHICNumber: the claim's doctor
// slotRows of the role ("P", "P2", ...), the letter alone first, then by the number after it. The
// name and the two numbers are the slot's own, or the doctor master's where the slot left them
// empty; never null: '' for a missing text, 0 for a missing amount and 01/01/1900 for no date.
DAVRELON_PROCEDURE(Davre_DoctorInfo) {
    const QString id = data::args::text(args, 0);
    const QString role = data::args::trimmed(args, 1).toUpper();
    const data::RecordSet slotRows = db.open(
        QStringLiteral("SELECT D.DocType, D.DocCode, D.DoctorName, D.ServicePerformed, "
                       "D.DatePerformed, D.ActualPF, D.DavrelonPF, D.PatientPF, D.TinNumber, "
                       "D.PHICNumber, B.LastName, B.FirstName, B.MiddleName, B.TIN, "
                       "B.PhilHealthNum FROM Davrelon.tbMedDoctors D "
                       "LEFT JOIN Build_File.tbcoDoctor B ON B.DoctorID = D.DocCode "
                       "WHERE D.IDNum = ? AND UPPER(substr(D.DocType, 1, 1)) = ?"),
        {id, role});
    // The slot's number: 1 for the letter alone, the digits after it otherwise; 0 for a code
    // of another form, which is not a slot of the role.
    const auto slotNumber = [](const QString& docType) {
        const QString digits = docType.trimmed().mid(1);
        if (digits.isEmpty()) {
            return 1;
        }
        bool ok = false;
        const int n = digits.toInt(&ok);
        return ok && n > 1 ? n : 0;
    };
    QList<std::pair<int, int>> order;  // slot number, row
    for (int r = 0; r < slotRows.recordCount(); ++r) {
        const int n = slotNumber(slotRows.at(r, QStringLiteral("DocType")).toString());
        if (n > 0) {
            order.append({n, r});
        }
    }
    std::sort(order.begin(), order.end());

    data::RecordSet result({QStringLiteral("DocCode"), QStringLiteral("DoctorName"),
                            QStringLiteral("ServicePerformed"), QStringLiteral("DatePerformed"),
                            QStringLiteral("ActualPF"), QStringLiteral("DavrelonPF"),
                            QStringLiteral("PatientPF"), QStringLiteral("TinNumber"),
                            QStringLiteral("PHICNumber")});
    const auto text = [&](int r, const char* column) {
        return data::variantText(slotRows.at(r, QString::fromLatin1(column)));
    };
    const auto ownOr = [&](int r, const char* column, const QString& master) {
        const QString own = text(r, column);
        return own.trimmed().isEmpty() ? master : own;
    };
    const auto amount = [&](int r, const char* column) {
        const QVariant v = slotRows.at(r, QString::fromLatin1(column));
        return v.isNull() ? QVariant(0) : v;
    };
    for (const auto& [n, r] : order) {
        const QDate performed = slotRows.at(r, QStringLiteral("DatePerformed")).toDate();
        const QString master = server::proc::doctorName(text(r, "LastName"), text(r, "FirstName"),
                                                        text(r, "MiddleName"));
        result.addRow(
            {text(r, "DocCode"), ownOr(r, "DoctorName", master), text(r, "ServicePerformed"),
             performed.isValid() ? performed : QDate(1900, 1, 1), amount(r, "ActualPF"),
             amount(r, "DavrelonPF"), amount(r, "PatientPF"), ownOr(r, "TinNumber", text(r, "TIN")),
             ownOr(r, "PHICNumber", text(r, "PhilHealthNum"))});
    }
    return result;
}
