#include "data/ClaimDoctorRows.h"
#include "data/Db.h"
#include "data/Procedures.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

namespace {

// Stores one doctor slot of a claim form: ('IdNum', 'code', 'services', 'mm/dd/yyyy', actual,
// insurer, patient, grid row) into the claim's doctor row of `docType`, with the doctor's name,
// TIN and accreditation number from the doctor master as every save stores them
// (data::doctorFileEntry). The payment columns are left alone; an
// empty code removes the row unless it carries a payment.
void saveDoctorSlot(data::Db& db, const QVariantList& args, const QString& docType) {
    const QString id = data::args::trimmed(args, 0);
    const QString code = data::args::trimmed(args, 1);
    if (code.isEmpty()) {
        data::removeClaimDoctorRow(db, id, docType);
        return;
    }
    const data::DoctorFileEntry doctor = data::doctorFileEntry(db, code);
    const QDate performed = data::args::date(args, 3);
    const QVariant date =
        performed.isValid() && performed != ui::NullDate ? QVariant(performed) : QVariant();
    const auto amount = [&](int i) { return ui::Money(data::args::number(args, i)).toVariant(); };
    data::saveClaimDoctorRow(
        db, id, docType,
        {code, doctor.name, data::args::value(args, 2).toString(), date, amount(4), amount(5),
         amount(6), doctor.tinNumber, doctor.phicNumber});
}

int gridRow(const QVariantList& args) {
    return static_cast<int>(data::args::number(args, 7));
}

}  // namespace

// Physicians 3 and 4 of a claim form: grid row 9 (7 in the oldest format) is "P3", row 13 (10)
// "P4"; another row stores nothing.
DAVRELON_PROCEDURE(Davre_SavePhysicianInfo) {
    const int row = gridRow(args);
    if (row == 9 || row == 7)
        saveDoctorSlot(db, args, QStringLiteral("P3"));
    else if (row == 13 || row == 10)
        saveDoctorSlot(db, args, QStringLiteral("P4"));
    return {};
}

// Cardiologists 1 to 4 of a claim form: grid rows 3, 7, 11, 15 are "C", "C2", "C3", "C4";
// another row stores nothing.
DAVRELON_PROCEDURE(Davre_SaveCardiologistInfo) {
    const int row = gridRow(args);
    if (row < 3 || row > 15 || (row - 3) % 4 != 0)
        return {};
    const int number = (row - 3) / 4 + 1;
    saveDoctorSlot(db, args, number == 1 ? QStringLiteral("C") : QStringLiteral("C%1").arg(number));
    return {};
}
