/*
 * Compares the charges stored on a claim with those its computation gives and reports the
 * differences, along with any change of the bill itself. The result carries the cells to fill the
 * grid with, a flag for differing charges and one text for the clerk. The two checks are
 * independent, so the text can be filled while the flag is false.
 */
#include "claims/StoredCharges.h"

#include <QStringList>

#include "claims/ClaimLoad.h"
#include "computation/BillReading.h"
#include "outside/ClaimCharges.h"
#include "ui/values/Formats.h"

namespace claims {

namespace {

QString figure(ui::Money m) {
    return ui::Format(m, QStringLiteral("#,##0.00"));
}

// A category's three amounts as the clerk reads them: "actual / hospital / patient".
QString figures(const outside::ChargeValues& values, outside::ChargeValues::Category category) {
    using C = outside::ChargeValues;
    return figure(values.at(C::Actual, category)) + QStringLiteral(" / ") +
           figure(values.at(C::Hospital, category)) + QStringLiteral(" / ") +
           figure(values.at(C::Patient, category));
}

}  // namespace

StoredChargesNotice storedChargesNotice(data::Db& db, const QString& idNum,
                                        const outside::ClaimCharges& charges) {
    using C = outside::ChargeValues;
    const outside::ChargeAmounts& stored = charges.ClaimAmounts();
    const outside::ChargeAmounts filed = outside::filedCharges(stored, charges.ComputedAmounts());
    StoredChargesNotice notice;
    // Set whether or not anything is stored or differs, so the caller can rely on these cells in
    // each case.
    notice.filed = chargeCells(filed, 5);
    QStringList said;
    // Without stored charges there is nothing to compare, and differs keeps its default.
    if (stored.loaded()) {
        static const char* const names[] = {"Room and Board", "Drugs & Medicines",
                                            "Xray/Lab/Others", "O.R. Fee"};
        QStringList categories;
        // The category value also indexes names, so the order of those labels must follow the enum
        // from RoomBoard to OR.
        for (int c = C::RoomBoard; c <= C::OR; ++c) {
            const auto category = static_cast<C::Category>(c);
            // Compared as the clerk reads them: to the cent.
            if (figures(stored, category) != figures(filed, category)) {
                categories << QStringLiteral("%1: stored %2, the bill's %3")
                                  .arg(QLatin1String(names[c]), figures(stored, category),
                                       figures(filed, category));
            }
        }
        notice.differs = !categories.isEmpty();
        if (notice.differs) {
            said
                << QStringLiteral(
                       "The charges stored on this claim differ from the bill's as the claim's "
                       "computation gives them, which Claim Form 2 and the eClaims file carry "
                       "(actual charges / hospital claim / patient claim):")
                << categories
                << QStringLiteral(
                       "\"Use the Bill's Charges\" puts the bill's into the grid; Save stores what "
                       "the grid shows.");
        }
    }
    const computation::BillReading reading = computation::readClaimAgainstBill(db, idNum);
    if (!reading.unchanged()) {
        said << computation::billChangesMessage(reading)
             << QStringLiteral(
                    "Save the claim's computation again so that its charges follow the bill.");
    }
    // Stays empty when neither check added a line.
    notice.message = said.join(QLatin1Char('\n'));
    return notice;
}

}  // namespace claims
