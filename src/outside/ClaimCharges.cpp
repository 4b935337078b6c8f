/*
 * Moves a claim's amounts between database rows and a grid of shares by categories, and decides
 * which of two sources counts. Loading and saving walk shares and categories in one fixed nested
 * order, with a running counter into a list of column names, so that order ties amounts to
 * columns. The two choices of source differ: HospitalClaim prefers the entered charges once they
 * are loaded, while filedCharges prefers the computation once it has an insurer's share.
 */
#include "outside/ClaimCharges.h"

#include <QStringList>

#include "computation/ComputationRow.h"
#include "data/Db.h"
#include "data/Session.h"
#include "outside/ClaimStorage.h"

namespace outside {

using namespace claim;

namespace {

// Columns of Davrelon.tbMedClaim in the order of the fifteen values (share by share, each by
// category).
const QStringList& claimColumns() {
    // A name's position must equal share * 5 + category: ClaimOthers is at 1 * 5 + 2 = 7.
    // Reordering the names, or the two arrays below, separately would file amounts under the wrong
    // columns without any error.
    static const QStringList columns{
        QStringLiteral("ActualRoomBoard"),  QStringLiteral("ActualDrug"),
        QStringLiteral("ActualOthers"),     QStringLiteral("ActualOR"),
        QStringLiteral("ActualOutside"),    QStringLiteral("ClaimRoomBoard"),
        QStringLiteral("ClaimDrug"),        QStringLiteral("ClaimOthers"),
        QStringLiteral("ClaimOR"),          QStringLiteral("ClaimOutside"),
        QStringLiteral("PatientRoomBoard"), QStringLiteral("PatientDrug"),
        QStringLiteral("PatientOthers"),    QStringLiteral("PatientOR"),
        QStringLiteral("PatientOutside")};
    return columns;
}

constexpr ChargeValues::Share kShares[] = {ChargeValues::Actual, ChargeValues::Hospital,
                                           ChargeValues::Patient};
constexpr ChargeValues::Category kCategories[] = {ChargeValues::RoomBoard, ChargeValues::Drugs,
                                                  ChargeValues::Others, ChargeValues::OR,
                                                  ChargeValues::Outside};

}  // namespace

bool ChargeAmounts::Load(const QString& idNum, bool* found) {
    // Cleared before reading, so a claim without a row does not keep the amounts of the one loaded
    // before.
    clear();
    data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT %1 FROM Davrelon.tbMedClaim WHERE IDNum = ? LIMIT 1")
            .arg(claimColumns().join(QStringLiteral(", "))),
        {key(idNum)});
    // Kept as a member because HospitalClaim later picks its source by it.
    found_ = !rs.eof();
    if (found_) {
        int column = 0;
        for (Share share : kShares) {
            for (Category category : kCategories) {
                set(share, category, readMoney(rs, claimColumns().at(column++)));
            }
        }
    }
    if (found != nullptr) {
        *found = found_;
    }
    return found_;
}

void ChargeAmounts::clear() {
    clearValues();
    found_ = false;
}

// Takes the key ready-made, whereas Load passes its argument through key() itself. It opens no
// transaction, so joining this write to others is up to the caller.
void ChargeAmounts::save(data::Db& d, const QString& idKey) const {
    QVariantList values;
    QStringList assignments;
    int column = 0;
    // Values and assignments grow in the same pass, so the nth placeholder always receives the nth
    // amount.
    for (Share share : kShares) {
        for (Category category : kCategories) {
            values.append(at(share, category).toVariant());
            assignments.append(claimColumns().at(column++) + QStringLiteral(" = ?"));
        }
    }
    QVariantList update = values;
    // The key goes last here because the WHERE placeholder follows the fifteen assignments; in the
    // insert below it comes first.
    update.append(idKey);
    const int n = d.execute(QStringLiteral("UPDATE Davrelon.tbMedClaim SET %1 WHERE IDNum = ?")
                                .arg(assignments.join(QStringLiteral(", "))),
                            update);
    // A count of 0 is taken to mean that the claim has no row yet. The insert then has sixteen
    // placeholders, one for the key and fifteen for the amounts.
    if (n == 0) {
        QVariantList insert{idKey};
        insert.append(values);
        d.execute(QStringLiteral("INSERT INTO Davrelon.tbMedClaim (IDNum, %1) VALUES (?%2)")
                      .arg(claimColumns().join(QStringLiteral(", ")),
                           QStringLiteral(", ?").repeated(claimColumns().size())),
                  insert);
    }
}

bool ComputedAmounts::Load(const QString& idNum, bool* found) {
    clear();
    data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT %1, RUVPoints, RVS FROM Davrelon.tbMedActual WHERE IDNum = ? "
                       "LIMIT 1")
            .arg(computation::computationAmountColumns().join(QStringLiteral(", "))),
        {key(idNum)});
    const bool ok = !rs.eof();
    if (ok) {
        int column = 0;
        for (Share share : kShares) {
            // Only four categories are read per share, so the outside amounts keep the 0 that
            // clear() gave them. The column list must name twelve amounts, share by share, in this
            // order.
            for (Category category : {RoomBoard, Drugs, Others, OR}) {
                set(share, category,
                    readMoney(rs, computation::computationAmountColumns().at(column++)));
            }
        }
        ruvPoints_ = rs.toDouble(QStringLiteral("RUVPoints"));
        rvsCode_ = rs.text(QStringLiteral("RVS"));
    }
    if (found != nullptr) {
        *found = ok;
    }
    return ok;
}

void ComputedAmounts::SaveOutPatient(
    const QString& idNum, const QString& hospNum, ui::Money actualRoomBoard, ui::Money actualDrugs,
    ui::Money actualOthers, ui::Money actualOR, ui::Money insurerRoomBoard, ui::Money insurerDrugs,
    ui::Money insurerOthers, ui::Money insurerOR, ui::Money patientRoomBoard,
    ui::Money patientDrugs, ui::Money patientOthers, ui::Money patientOR, const QString& userId,
    int submissionCode, int patientKind, double ruvPoints, const QString& rvsCode, bool flag20,
    int* result) {
    Q_UNUSED(flag20);
    computation::ComputationRow row;
    row.idNum = idNum;
    row.hospNum = hospNum;
    row.actual = {actualRoomBoard, actualDrugs, actualOthers, actualOR};
    row.insurer = {insurerRoomBoard, insurerDrugs, insurerOthers, insurerOR};
    row.patient = {patientRoomBoard, patientDrugs, patientOthers, patientOR};
    row.userId = userId;
    row.submissionCode = submissionCode;
    row.patientKind = patientKind;
    row.ruvPoints = ruvPoints;
    row.rvs = rvsCode;
    // Saved before the object changes, so if this throws, the amounts held before are still in
    // place.
    computation::saveComputationRow(data::connection(), row);

    clear();
    int g = 0;
    // The order of these three pointers must follow kShares, since `g` picks the share for each.
    for (const auto* amounts : {&row.actual, &row.insurer, &row.patient}) {
        int c = 0;
        for (Category category : {RoomBoard, Drugs, Others, OR}) {
            set(kShares[g], category, (*amounts)[static_cast<size_t>(c++)]);
        }
        ++g;
    }
    ruvPoints_ = ruvPoints;
    rvsCode_ = rvsCode;
    if (result != nullptr) {
        *result = 0;
    }
}

void ComputedAmounts::clear() {
    clearValues();
    ruvPoints_ = 0.0;
    rvsCode_.clear();
}

bool insurerSharesComputed(const ComputedAmounts& computed) {
    using V = ChargeValues;
    for (V::Category category : {V::RoomBoard, V::Drugs, V::Others, V::OR}) {
        // Any amount other than zero counts, a negative one included.
        if (computed.at(V::Hospital, category) != ui::Money()) {
            return true;
        }
    }
    return false;
}

ChargeAmounts filedCharges(const ChargeAmounts& entered, const ComputedAmounts& computed) {
    using V = ChargeValues;
    // Starting from a copy of the entered charges keeps their outside amounts, which the loop
    // below never sets. The other four categories switch together: if only drugs have an insurer's
    // share, say 500, an entered room and board of 300 still gives way to the computed figure,
    // even when that is 0.
    ChargeAmounts filed = entered;
    if (insurerSharesComputed(computed)) {
        for (V::Share share : kShares) {
            for (V::Category category : {V::RoomBoard, V::Drugs, V::Others, V::OR}) {
                filed.set(share, category, computed.at(share, category));
            }
        }
    }
    return filed;
}

HospitalClaimTotals ClaimCharges::HospitalClaim() const {
    // The choice rests on whether a row was found, not on its amounts, so entered charges that are
    // all 0 still win over the computation. Setting amounts by hand does not make loaded() true.
    if (claimAmounts_.loaded()) {
        const ChargeAmounts& c = claimAmounts_;
        return {c.HospitalRoomBoard(), c.HospitalDrugs(), c.HospitalOthers(), c.HospitalOR(),
                c.HospitalOutside()};
    }
    const outside::ComputedAmounts& c = computedAmounts_;
    // The computation holds no outside purchases, so they add 0 to the total.
    return {c.HospitalRoomBoard(), c.HospitalDrugs(), c.HospitalOthers(), c.HospitalOR(),
            ui::Money()};
}

void ClaimCharges::clear() {
    claimAmounts_.clear();
    computedAmounts_.clear();
}

}  // namespace outside
