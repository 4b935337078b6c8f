#include "computation/CaseRateSave.h"

#include <memory>
#include <optional>
#include <utility>

#include "computation/BilledDoctorFees.h"
#include "computation/CaseRateParts.h"
#include "computation/CaseRateSpread.h"
#include "computation/CategoryRespread.h"
#include "computation/ClaimStatement.h"
#include "computation/ClaimedCharges.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationRow.h"
#include "computation/DoctorFeeGrid.h"
#include "computation/DoctorFeeRule.h"
#include "computation/DoctorFeeShare.h"
#include "computation/DoctorTables.h"
#include "computation/LateSubmission.h"
#include "computation/LineVersions.h"
#include "computation/SlashingWorkBefore.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/SameOrder.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Charges.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_People.h"
#include "ui/values/Cents.h"
#include "ui/values/Conversions.h"
#include "ui/values/Decimal.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

const QString Proc = QStringLiteral("Davrelon..");

// Does the save keep package copies of the computation and the fees (the case-rate era at a
// hospital that splits its case rates).
bool splitsCaseRates(const CaseRateSavePolicy& policy) {
    return policy.era == CaseRateSavePolicy::Era::CaseRate && policy.allowSplitCaseRate;
}

bool beforeCaseRates(const CaseRateSavePolicy& policy) {
    return policy.era == CaseRateSavePolicy::Era::BeforeCaseRates;
}

bool savesOldestRules(const CaseRateSavePolicy& policy) {
    return policy.era == CaseRateSavePolicy::Era::Oldest;
}

bool outPatientVisit(const QString& idNum) {
    return idNum.trimmed().endsWith(QLatin1Char('B'));
}

// The cells of one column of a grid: an empty cell is 0.
QVariantList amountArgs(const std::array<QString, 4>& cells) {
    QVariantList out;
    for (const QString& cell : cells) {
        out << amountOrZero(cell);
    }
    return out;
}

// The log row of a save that goes on.
void writeLog(data::Db& db, const CaseRateSaveInput& in) {
    const bool computedBefore = modTemp::HasActualCharges(in.idNum);
    bool sameEncoder = false;
    QString encoderName;
    if (computedBefore) {
        const QString encoder = mdlMembers::GetEncoderUserID(in.idNum);
        sameEncoder = encoder == in.employeeCode;
        if (!sameEncoder) {
            encoderName = modTemp::GetUserName(encoder);
        }
    }
    db.call(Proc + QStringLiteral("Davre_SaveComputedLog"),
            {in.idNum, in.employeeCode,
             computedLogText(computedBefore, sameEncoder, in.refreshTicked, encoderName)});
}

// The hospital does not claim: the bill must be settled (to the cent), unless the package box is
// ticked or the account is a company's.
bool unpaidBill(data::Db& db, const CaseRateSavePolicy& policy, const CaseRateSaveInput& in) {
    const data::RecordSet rs = db.call(Proc + QStringLiteral("Davre_ComputeAccounts"), {in.idNum});
    double balance = 0;
    QString account;
    if (rs.recordCount() > 0) {
        balance = ui::CDbl(rs.value(QStringLiteral("Amount")));
        account = rs.text(QStringLiteral("AccountNum"));
    }
    const bool company =
        policy.site.companyAccountLookedUpOnSave
            ? mdlMembers::HasCompanyAccount(savesOldestRules(policy) ? account : in.idNum)
            : !ui::IsNumeric(QVariant(account));
    return !(in.packageTicked || company || ui::centsOf(balance) <= 0);
}

QVariantList packageArgs(const CaseRateSaveInput& in) {
    QVariantList args{in.recordIdNumber, in.recordHospNum};
    args << amountArgs(in.packageActual) << amountArgs(in.packageFirst)
         << amountArgs(in.packageSecond) << amountArgs(in.packagePatient);
    args << in.employeeCode << in.submissionCode << 1;
    return args;
}

// A package ID as its column holds it: a whole number, "" as 1 (no package).
int packageIdValue(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? 1 : ui::CLng(QVariant(t));
}

// The visit's computation row as the claim record's out-patient save writes it.
void writeOutPatientRow(data::Db& db, const CaseRateSaveInput& in) {
    ComputationRow row;
    row.idNum = in.recordIdNumber;
    row.hospNum = in.recordHospNum;
    for (std::size_t i = 1; i < 4; ++i) {
        row.actual[i] = ui::CCur(QVariant(amountOrZero(in.actual[i])));
        row.insurer[i] = ui::CCur(QVariant(amountOrZero(in.insurer[i])));
        row.patient[i] = ui::CCur(QVariant(amountOrZero(in.patient[i])));
    }
    row.userId = in.employeeCode;
    row.submissionCode = in.submissionCode;
    row.patientKind = 2;
    row.ruvPoints = in.ruvPoints;
    row.rvs = in.rvsCaption;
    saveComputationRow(db, row);
}

// The oldest rules' flags of the computation row: Hosp Claim, Maximize where it is in use and
// the out-patient cataract choice.
void writeOldestFlags(data::Db& db, const CaseRateSavePolicy& policy, const CaseRateSaveInput& in) {
    QString flags = QStringLiteral("UPDATE Davrelon.tbMedActual SET isPTB = ?");
    QVariantList values{in.hospitalClaims ? QStringLiteral("Y") : QStringLiteral("N")};
    if (policy.allowMaximize) {
        flags += QStringLiteral(", isMaximize = ?");
        values << (in.maximize ? 1 : 0);
    }
    if (policy.outPatient) {
        flags += QStringLiteral(", isCataract = ?");
        values << (in.cataract ? 1 : 0);
    }
    values << in.idNum.trimmed();
    db.execute(flags + QStringLiteral(" WHERE IDNum = ?"), values);
}

// The charge categories as the clerk reads them.
const char* const kCategoryNames[4] = {"Room and Board", "Drugs and Medicines",
                                       "X-ray, Laboratory and Others", "Operating Room"};

ui::Money cellMoney(const QString& cell) {
    return ui::Money(amountOrZero(cell).toDouble());
}

QString cellText(ui::Money amount) {
    return QString::number(amount.toDouble(), 'f', 2);
}

// The patient's cells of both grids as stored: a category whose insurer amount is above its
// charges (a case rate spread whole) leaves the patient nothing, never below 0.
CaseRateSaveInput withPatientLeft(const CaseRateSaveInput& in) {
    CaseRateSaveInput out = in;
    for (std::size_t i = 0; i < 4; ++i) {
        if (cellMoney(in.insurer[i]) > cellMoney(in.actual[i])) {
            out.patient[i] = cellText(ui::Money());
        }
        const ui::Money cases = cellMoney(in.packageFirst[i]) + cellMoney(in.packageSecond[i]);
        if (cases > cellMoney(in.packageActual[i])) {
            out.packagePatient[i] = cellText(ui::Money());
        }
    }
    return out;
}

// The package grid's case columns of the insurer amounts the bound kept (`kept`), split again in
// the proportion the columns had (splitAsBefore), and what each category leaves to the patient.
void splitKeptAsBefore(const std::vector<ui::Money>& kept, CaseRateSaveInput& out) {
    std::vector<ui::Money> first, second;
    for (std::size_t i = 0; i < 4; ++i) {
        if (out.packageFirst[i].trimmed().isEmpty()) {
            return;  // no package grid
        }
        first.push_back(cellMoney(out.packageFirst[i]));
        second.push_back(cellMoney(out.packageSecond[i]));
    }
    const std::optional<CaseRateParts> parts = splitAsBefore(kept, first, second);
    for (std::size_t i = 0; parts && i < 4; ++i) {
        out.packageFirst[i] = cellText(parts->first[i]);
        out.packageSecond[i] = cellText(parts->second[i]);
        out.packagePatient[i] = cellText(patientLeft(cellMoney(out.packageActual[i]), kept[i]));
    }
}

// The window's cells kept within the bill as the save finds it (`reading`, applied): each
// category's insurer amount within its billed charges and, where billing took from what a line
// of it claimed, within what its lines leave claimed (insurerWithinBill); its patient share what is
// left of its charges, the package split of a changed share in the proportion it had. `notice` gets
// the clerk's words for each category moved.
CaseRateSaveInput withinTheBill(const CaseRateSavePolicy& policy, const CaseRateSaveInput& in,
                                const BillReading& reading, QString* notice) {
    std::array<bool, 4> changed{};
    for (const BillLineChange& line : reading.lines) {
        const int c = line.position.trimmed().toInt();
        if (line.kind != BillLineChange::Kind::Added && c >= 1 && c <= 4 &&
            ui::centsOf(line.claimedNow) < ui::centsOf(line.claimedBefore)) {
            changed[static_cast<std::size_t>(c - 1)] = true;
        }
    }
    std::vector<ui::Money> insurer(4), bound(4), actual(4);
    for (std::size_t i = 0; i < 4; ++i) {
        insurer[i] = cellMoney(in.insurer[i]);
        actual[i] = cellMoney(in.actual[i]);
        bound[i] = changed[i] ? std::min(actual[i], ui::Money(reading.claimed[i])) : actual[i];
    }
    const std::vector<ui::Money> kept = insurerWithinBill(
        insurer, actual, bound,
        insurerBoundOf(policy.era == CaseRateSavePolicy::Era::CaseRate,
                       beforeCaseRates(policy) && packageIdValue(in.packageId1) != 1,
                       policy.distributeWholeCaseRate));
    CaseRateSaveInput out = withPatientLeft(in);
    QStringList told;
    ui::Money total;
    for (std::size_t i = 0; i < 4; ++i) {
        total += kept[i];
        if (kept[i] == insurer[i]) {
            continue;
        }
        out.insurer[i] = cellText(kept[i]);
        out.patient[i] = cellText(patientLeft(actual[i], kept[i]));
        told << QString::fromLatin1(kept[i] < insurer[i]
                                        ? "%1: PhilHealth %2 is above what is left claimed of its "
                                          "charges (%3); stored %4, the patient's share %5"
                                        : "%1: PhilHealth %2 takes what the others could not keep "
                                          "(its charges %3); stored %4, the patient's share %5")
                    .arg(QLatin1String(kCategoryNames[i]),
                         ui::Format(insurer[i].toDouble(), QStringLiteral("#,##0.00")),
                         ui::Format(bound[i].toDouble(), QStringLiteral("#,##0.00")),
                         ui::Format(kept[i].toDouble(), QStringLiteral("#,##0.00")),
                         ui::Format(patientLeft(actual[i], kept[i]).toDouble(),
                                    QStringLiteral("#,##0.00")));
    }
    if (!told.isEmpty()) {
        splitKeptAsBefore(kept, out);
        out.insurerTotal = cellText(total);
        if (notice != nullptr) {
            *notice = told.join(QLatin1Char('\n'));
        }
    }
    return out;
}

void writeComputation(data::Db& db, const CaseRateSavePolicy& policy, const CaseRateSaveInput& in) {
    QVariantList args{in.recordIdNumber, in.recordHospNum};
    args << amountArgs(in.actual) << amountArgs(in.insurer) << amountArgs(in.patient);
    if (savesOldestRules(policy)) {
        // No refunds under these rules: four zero amounts after the patient's shares.
        if (!policy.outPatient) {
            args << 0 << 0 << 0 << 0;
        }
        if (policy.outPatient) {
            writeOutPatientRow(db, in);
        } else if (in.hospitalClaims) {
            args << in.employeeCode << in.submissionCode << 1 << in.ruvPoints
                 << in.rvsCaption.trimmed();
            db.call(Proc + QStringLiteral("Davre_SaveActualComputation_New"), args);
        } else {
            args << in.employeeCode << in.ruvPoints << in.rvsCaption;
            db.call(Proc + QStringLiteral("Davre_SaveActualComputationNew"), args);
        }
        writeOldestFlags(db, policy, in);
        return;
    }
    if (policy.outPatient) {
        writeOutPatientRow(db, in);
    } else if (in.hospitalClaims) {
        args << in.employeeCode << in.submissionCode << (in.emergencyRoomCase ? 2 : 1)
             << in.ruvPoints << in.rvsCaption.trimmed();
        db.call(Proc + QStringLiteral("Davre_SaveActualComputation_New"), args);
    } else {
        args << in.employeeCode << in.ruvPoints << in.rvsCaption;
        db.call(Proc + QStringLiteral("Davre_SaveActualComputationNew"), args);
    }
    const bool packageCopy = !in.emergencyRoomCase && splitsCaseRates(policy);
    if (packageCopy) {
        db.call(QStringLiteral("Davre_SaveActualComputation_New_Package"), packageArgs(in));
    }
    QString flags = QStringLiteral("UPDATE Davrelon.tbMedActual SET isPTB = ?, ");
    QVariantList values{in.hospitalClaims ? QStringLiteral("Y") : QStringLiteral("N")};
    if (policy.allowMaximize) {
        flags += QStringLiteral("isMaximize = ?, ");
        values << (in.maximize ? 1 : 0);
    }
    if (beforeCaseRates(policy)) {
        flags += QStringLiteral("isCataract = ?, PackageID = ? WHERE IDNum = ?");
        values << (in.cataract ? 1 : 0) << packageIdValue(in.packageId1) << in.idNum;
        db.execute(flags, values);
        return;
    }
    flags += QStringLiteral(
        "isCataract = ?, PackageID = ?, PackageIDSecondary = ?, FirstMultiplier = ?, "
        "SecondMultiplier = ?, FirstICDRVS = ?, SecondICDRVS = ? WHERE IDNum = ?");
    values << (in.cataract ? 1 : 0) << packageIdValue(in.packageId1)
           << packageIdValue(in.packageId2) << in.firstMultiplier << in.secondMultiplier
           << in.firstICDRVS << in.secondICDRVS << in.idNum;
    db.execute(flags, values);
    // The case-rate boxes are empty while no case rate is chosen: 0.
    const QVariantList amounts{amountOrZero(in.firstCaseAmount), amountOrZero(in.secondCaseAmount),
                               in.idNum};
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET FirstICDRVSAmount = ?, "
                              "SecondICDRVSAmount = ? WHERE IDNum = ?"),
               amounts);
    if (policy.outPatient && packageCopy) {
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedActual_Package SET PackageID = ?, "
                           "PackageIDSecondary = ?, FirstMultiplier = ?, SecondMultiplier "
                           "= ?, FirstICDRVS = ?, SecondICDRVS = ? WHERE IDNum = ?"),
            {packageIdValue(in.packageId1), packageIdValue(in.packageId2), in.firstMultiplier,
             in.secondMultiplier, in.firstICDRVS, in.secondICDRVS, in.idNum});
    }
    if (splitsCaseRates(policy)) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual_Package SET FirstICDRVSAmount = "
                                  "?, SecondICDRVSAmount = ? WHERE IDNum = ?"),
                   amounts);
    }
}

// The doctor and role of each coded row of the grid, in the grid's order.
std::vector<DoctorRowKey> doctorRowKeys(const CaseRateSaveInput& in) {
    std::vector<DoctorRowKey> keys;
    for (const DoctorFeeRow& row : in.doctors) {
        if (!row.code.isEmpty()) {
            keys.push_back({row.code.trimmed(), row.role.trimmed()});
        }
    }
    return keys;
}

// The computation's doctors as stored before the save rewrites them: the claim form's fee rows
// (their shares) and the computation's places (their order).
struct StoredDoctors {
    struct FeeRow {
        QString doctor, role;
        StoredFeeShares shares;
    };
    std::vector<FeeRow> fees;
    std::vector<StoredDoctorPlace> places;
};

StoredDoctors readStoredDoctors(data::Db& db, const QString& id) {
    StoredDoctors stored;
    const data::RecordSet fees =
        db.open(QStringLiteral("SELECT DocCode, DocType, ActualPF, DavrelonPF, PatientPF FROM "
                               "Davrelon.tbMedDoctors WHERE IDNum = ?"),
                {id});
    for (const QVariantList& row : fees.rows()) {
        const QVariant patient = row.value(4);
        stored.fees.push_back(
            {data::variantText(row.value(0)).trimmed(),
             data::variantText(row.value(1)).trimmed(),
             {ui::Money::fromVariant(row.value(2)), ui::Money::fromVariant(row.value(3)),
              patient.isNull() ? std::nullopt
                               : std::optional<ui::Money>(ui::Money::fromVariant(patient))}});
    }
    // In their order, so that a doctor whose role changed takes the same one of his places on
    // either engine.
    const data::RecordSet places = db.open(
        QStringLiteral("SELECT DoctorID, DocType, OrderNum FROM Davrelon.tbMedActualDoctor WHERE "
                       "IDNum = ? ORDER BY %1")
            .arg(data::SameOrder(db)
                     .value(QStringLiteral("OrderNum"))
                     .text(QStringLiteral("DoctorID"))
                     .text(QStringLiteral("DocType"))
                     .sql()),
        {id});
    for (const QVariantList& row : places.rows()) {
        const QVariant order = row.value(2);
        stored.places.push_back(
            {data::variantText(row.value(0)).trimmed(), data::variantText(row.value(1)).trimmed(),
             order.isNull() ? std::nullopt : std::optional<int>(order.toInt())});
    }
    return stored;
}

// The claim form's rows following the grid's doctors and roles, the doctors' fees of the
// grid's coded rows, each row's case parts (the whole fee the first case's while the claim has
// one case rate), then what the fee saves leave out: the patient's share of each role's
// claim-form row kept whole (a row that went to another role keeps its own), and each doctor's
// order kept.
void writeDoctors(data::Db& db, const CaseRateSavePolicy& policy, const CaseRateSaveInput& in,
                  const StoredDoctors& before) {
    const QString& id = in.idNum;
    const bool secondCaseRate = hasSecondCaseRate(in.packageId2);
    // Each doctor's fees within what his fee lines bill now.
    const std::vector<DoctorFeeRow> doctors =
        doctorFeesWithinBill(db, id, in.doctors, secondCaseRate).rows;
    std::vector<const DoctorFeeRow*> coded;
    for (const DoctorFeeRow& row : doctors) {
        if (!row.code.isEmpty()) {
            coded.push_back(&row);
        }
    }
    const std::vector<DoctorRowKey> keys = doctorRowKeys(in);
    const std::vector<data::doctorRoles::FormMove> moved =
        claimFormFollowsComputation(db, id, keys);
    for (const DoctorFeeRow* row : coded) {
        db.call(QStringLiteral("Davre_SaveDoctorPF"),
                {id, row->code, row->philHealth, in.employeeCode, row->role, row->actual});
        // The role says which of a doctor's rows the actual fee is (a doctor may hold two).
        db.call(QStringLiteral("Davre_SaveActualDoctorPF"),
                {id, row->code, row->actual, in.employeeCode, row->role});
        if (splitsCaseRates(policy)) {
            const CaseParts parts =
                secondCaseRate ? CaseParts{row->firstCase, row->secondCase}
                               : casePartsOfTypedFee(row->philHealth, row->secondCase, false);
            db.call(QStringLiteral("Davre_SaveDoctorPF_Package"),
                    {id, row->code, row->philHealth, in.employeeCode, row->role, row->actual,
                     in.totalActualPF, in.firstPF, in.secondPF, parts.firstCase, parts.secondCase});
        }
    }
    const std::vector<std::optional<int>> orders = keptDoctorOrder(before.places, keys);
    for (std::size_t k = 0; k < coded.size(); ++k) {
        const DoctorRowKey& key = keys[k];
        if (orders[k]) {
            db.execute(QStringLiteral("UPDATE Davrelon.tbMedActualDoctor SET OrderNum = ? WHERE "
                                      "IDNum = ? AND DoctorID = ? AND COALESCE(DocType, '') = ?"),
                       {*orders[k], id, key.doctor, key.role});
        }
        if (key.role.isEmpty()) {
            continue;  // no role, no row of the claim form
        }
        QString storedRole = key.role;
        for (const data::doctorRoles::FormMove& move : moved) {
            if (move.code == key.doctor && move.to == key.role.toUpper()) {
                storedRole = move.storedRole.trimmed();
            }
        }
        std::optional<StoredFeeShares> stored;
        for (const StoredDoctors::FeeRow& fee : before.fees) {
            if (fee.doctor == key.doctor && fee.role == storedRole) {
                stored = fee.shares;
            }
        }
        const ui::Money share =
            keptPatientShare(stored, ui::CCur(QVariant(amountOrZero(coded[k]->actual))),
                             ui::CCur(QVariant(amountOrZero(coded[k]->philHealth))));
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctors SET PatientPF = ? WHERE IDNum = ? "
                                  "AND DocCode = ? AND DocType = ?"),
                   {share.toVariant(), id, key.doctor, key.role});
    }
    refuseSplitDoctorTables(db, id);
}

// `before`: the claim's distribution as it stood when the save began.
void writeCompanions(data::Db& db, const CaseRateSavePolicy& policy, const CaseRateSaveInput& in,
                     const CategoryDistribution& before) {
    const QString& id = in.idNum;
    const StoredDoctors doctorsBefore = readStoredDoctors(db, id);
    const auto qualityObjective = [&db, &in, &id] {
        db.call(QStringLiteral("sp_Davre_UpdateQualityObjective"),
                {id, modTemp::GetUserName(in.employeeCode), QStringLiteral("2"), QString(),
                 in.employeeCode});
    };
    // Under the oldest rules the out-patient window records it after the member type.
    const bool objectiveLater = savesOldestRules(policy) && policy.outPatient;
    if (policy.site.computationUpdatesQualityObjective && !objectiveLater) {
        qualityObjective();
    }
    db.call(QStringLiteral("Davre_UpdateCaseType"), {id, in.caseType});
    if (savesOldestRules(policy)) {
        // No credit memo under these rules: the claim's memo rows are left as they are.
    } else if (in.creditMemoKept) {
        // the stored memo stays as the opening showed it
    } else if (in.creditMemo) {
        db.call(QStringLiteral("Davrelon.dbo.Davre_SaveCM"),
                {id, in.creditMemoAmounts[0], in.creditMemoAmounts[1], in.creditMemoAmounts[2],
                 in.creditMemoAmounts[3], in.creditMemoNumber.trimmed(), in.employeeCode});
    } else {
        db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedCM WHERE IdNum = ?"), {id});
    }
    if (!policy.outPatient && !savesOldestRules(policy)) {
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedActual SET OperationType = ? WHERE IdNum = ?"),
            {in.operationType, id});
    }
    db.call(Proc + QStringLiteral("Davre_UpdateMemberType"), {id, QString::number(in.memberType)});
    if (policy.site.computationUpdatesQualityObjective && objectiveLater) {
        qualityObjective();
    }
    LateSubmission().UpdateLateSubmission(db, id, in.late);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedActualDoctor WHERE IdNum = ?"), {id});
    const bool distributes = policy.slashingForm != QLatin1String("3");
    if (policy.allowSlashing && in.slashingBefore != nullptr && distributes) {
        in.slashingBefore->keepDistribution(db, in.employeeCode);
        // A share kept from before is at most its line's claimed amount now.
        applyBillReading(db, id, in.employeeCode);
    }
    {
        // No category is left with lines' shares apart from its insurer amount, whatever the
        // slashing window and whichever save parted them.
        const QString told = spreadCategoriesAgain(
            db, id, in.slashingBefore != nullptr ? in.slashingBefore->distributionBefore() : before,
            in.employeeCode, lineVersions::Change::Computation);
        if (in.distributionNotice != nullptr) {
            *in.distributionNotice = told;
        }
    }
    if (policy.allowSlashing) {
        // The statement follows the computation just written, as every save of it does.
        writeStatement(db, id, in.employeeCode, {policy.slashingForm, splitsCaseRates(policy)});
        if (policy.slashingForm != QLatin1String("3")) {
            // The slashed lines copied again from the work rows: the lines' version moves on.
            lineVersions::rewrite(
                db, lineVersions::Lines::Compensable, id, in.employeeCode,
                lineVersions::Change::Computation, [&] {
                    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Compensable WHERE "
                                              "IDNum = ? AND IsCompensable = 1"),
                               {id});
                    if (policy.site.nonCompensableByNewProcedure) {
                        db.call(Proc + QStringLiteral("Davre_AutoComputeNonCompensableNew"), {id});
                    } else {
                        db.call(Proc + QStringLiteral("Davre_AutoComputeNonCompensable"),
                                {id, in.employeeCode});
                    }
                });
        }
    }
    db.execute(outPatientVisit(id)
                   ? QStringLiteral("UPDATE Patient_Data.tbOutPatient SET isAdjust = 0 WHERE "
                                    "IDNum = ?")
                   : QStringLiteral("UPDATE Patient_Data.tbPatient SET isAdjust = 0 WHERE "
                                    "IDNum = ?"),
               {id});
    if (policy.site.doctorsBillLinesRemovedOnSave) {
        // The doctors' fee lines of the bill: 'MF' under the oldest rules, else 'MD'.
        const QString revenue =
            savesOldestRules(policy) ? QStringLiteral("MF") : QStringLiteral("MD");
        db.execute(policy.outPatient
                       ? QStringLiteral("DELETE FROM Billing.tbBillOPDailyOut WHERE RevenueID = "
                                        "? AND IDNum = ?")
                       : QStringLiteral("DELETE FROM Billing.tbBillDailyBill WHERE RevenueID = "
                                        "? AND IDNum = ?"),
                   {revenue, id});
    }
    // A site that clears the claim's doctors before the fees are written has, since the claim
    // form follows the grid (claimFormFollowsComputation), nothing left to clear: the rows of the
    // roles the grid no longer holds go there, and the rows it keeps keep their services, dates
    // and the roles their payments were recorded for.
    writeDoctors(db, policy, in, doctorsBefore);
}

}  // namespace

QString computedLogText(bool computedBefore, bool sameEncoder, bool refreshTicked,
                        const QString& encoderName) {
    if (!computedBefore) {
        return QStringLiteral("Computed!");
    }
    if (sameEncoder) {
        return QStringLiteral("Recompute ") +
               (refreshTicked ? QStringLiteral("with refreshing the Slashed Items")
                              : QStringLiteral("without refreshing the Slashed Items")) +
               QStringLiteral("!");
    }
    return QStringLiteral("Recompute from the last computation of ") + encoderName +
           QStringLiteral("!");
}

QString amountArg(const QString& cellText) {
    const std::optional<ui::Decimal> number = ui::ReadNumber(cellText.trimmed());
    if (!number) {
        ui::CDbl(QVariant(cellText.trimmed()));  // throws the conversion's own error
        return QStringLiteral("0");
    }
    return number->toString();
}

QString amountOrZero(const QString& cellText) {
    return cellText.trimmed().isEmpty() ? QStringLiteral("0") : amountArg(cellText);
}

bool isDistributed(data::Db& db, const QString& idNum) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT isDistribute FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND "
                       "isCompensable = 0 AND Position IN ('2', '3', '4') LIMIT 1"),
        {idNum});
    return rs.recordCount() > 0 && ui::Val(rs.text(QStringLiteral("isDistribute"))) != 0;
}

bool isEndorsed(data::Db& db, const QString& idNum) {
    const QString id = idNum.trimmed();
    const data::RecordSet rs = db.open(
        outPatientVisit(id)
            ? QStringLiteral("SELECT COALESCE(InvoiceNumber, '') AS InvoiceNumber, isAdjust FROM "
                             "Patient_Data.tbOutPatient WHERE IDNum = ?")
            : QStringLiteral("SELECT COALESCE(InvoiceNumber, '') AS InvoiceNumber, isAdjust FROM "
                             "Patient_Data.tbPatient WHERE IDNum = ?"),
        {id});
    if (rs.recordCount() == 0) {
        return false;
    }
    const QVariant adjust = rs.value(QStringLiteral("isAdjust"));
    return !rs.text(QStringLiteral("InvoiceNumber")).isEmpty() && !adjust.isNull() &&
           ui::Val(adjust.toString()) == 0;
}

QString computationValueRefusal(const CaseRateSaveInput& in) {
    data::FieldCheck check;
    const char* const categories[] = {"Room and Board", "Drugs", "Xray/Lab/Others", "O.R."};
    const auto cells = [&](const std::array<QString, 4>& column, const char* caption,
                           bool negativeAllowed) {
        for (std::size_t i = 0; i < column.size(); ++i) {
            check.amount(
                QStringLiteral("%1 (%2)").arg(QLatin1String(caption), QLatin1String(categories[i])),
                column[i], data::claimAmountRule(negativeAllowed));
        }
    };
    // What is left to the patient may be below 0 where the case rate is above the bill.
    cells(in.actual, "Actual", false);
    cells(in.insurer, "Davrelon", false);
    cells(in.patient, "Patient", true);
    cells(in.packageActual, "Package Actual", false);
    cells(in.packageFirst, "First Case Rate", false);
    cells(in.packageSecond, "Second Case Rate", false);
    cells(in.packagePatient, "Package Patient", true);
    check.amount(QStringLiteral("Davrelon (TOTAL)"), in.insurerTotal);
    // The case rates' amounts and fees are the program's own figures (a share of a package may
    // have more decimals): numbers, and not negative.
    for (const auto& [caption, amount] :
         {std::pair{"First Case Rate amount", &in.firstCaseAmount},
          std::pair{"Second Case Rate amount", &in.secondCaseAmount},
          std::pair{"First Case Rate fee", &in.firstPF},
          std::pair{"Second Case Rate fee", &in.secondPF},
          std::pair{"Total Actual PF", &in.totalActualPF}}) {
        const QString typed = amount->trimmed();
        const std::optional<ui::Decimal> number = ui::ReadNumber(typed);
        check.refuseIf(
            !typed.isEmpty() && (!number || (number->negative && !number->isZero())),
            QStringLiteral("%1 is not an amount: \"%2\".").arg(QLatin1String(caption), typed));
    }
    check.text(QStringLiteral("RVS"), in.rvsCaption, 20)
        .text(QStringLiteral("First Case Rate Code"), in.firstICDRVS, 20)
        .text(QStringLiteral("Second Case Rate Code"), in.secondICDRVS, 20)
        .text(QStringLiteral("Credit Memo No."), in.creditMemoNumber, 20);
    for (std::size_t r = 0; r < in.doctors.size(); ++r) {
        const DoctorFeeRow& d = in.doctors[r];
        const QString row = QStringLiteral(" (doctor row %1)").arg(r + 1);
        check.text(QStringLiteral("Doctor's Code") + row, d.code, 20);
        for (const auto& [field, text] : {std::pair{DoctorFeeField::Actual, &d.actual},
                                          std::pair{DoctorFeeField::Insurer, &d.philHealth},
                                          std::pair{DoctorFeeField::FirstCase, &d.firstCase},
                                          std::pair{DoctorFeeField::SecondCase, &d.secondCase}}) {
            const QString refusal = doctorFeeRefusal(field, static_cast<int>(r) + 1, *text);
            check.refuseIf(!refusal.isEmpty(), refusal);
        }
        check.text(QStringLiteral("Doctor's role") + row, d.role, 5);
        // A role stands on one doctor's row, as the role menu gives it: the claim form has one
        // place for it.
        const QString role = d.role.trimmed();
        for (std::size_t earlier = 0; earlier < r && !d.code.isEmpty() && !role.isEmpty();
             ++earlier) {
            const DoctorFeeRow& other = in.doctors[earlier];
            check.refuseIf(!other.code.isEmpty() && other.role.trimmed() == role,
                           QStringLiteral("Doctor's role%1 \"%2\" is already given to doctor row "
                                          "%3.")
                               .arg(row, role)
                               .arg(earlier + 1));
        }
    }
    return check.message();
}

namespace {

// The doctors' fee rule over the grid's coded rows: each role's insurer share within its Actual
// fee, a doctor billed once counted once over his roles (the bill lines of the doctors of
// several roles looked up), and in the case-rate era the doctors' insurer fees within the
// professional fee of the case rates chosen. The clerk's sentence, "" when the rows pass.
QString doctorFeeRuleRefusal(data::Db& db, const CaseRateSavePolicy& policy,
                             const CaseRateSaveInput& in) {
    std::vector<DoctorRoleRow> rows;
    for (std::size_t r = 0; r < in.doctors.size(); ++r) {
        const DoctorFeeRow& d = in.doctors[r];
        if (d.code.trimmed().isEmpty()) {
            continue;
        }
        rows.push_back({d.code.trimmed(), d.name, QStringLiteral("doctor row %1").arg(r + 1),
                        ui::CCur(QVariant(amountOrZero(d.actual))),
                        ui::CCur(QVariant(amountOrZero(d.philHealth)))});
    }
    QMap<QString, ui::Money> billed;
    for (const QString& code : doctorsInSeveralRoles(rows)) {
        if (const std::optional<ui::Money> fee = billedDoctorFee(db, in.idNum, code)) {
            billed.insert(code, *fee);
        }
    }
    const std::optional<ui::Money> caseRates =
        policy.era == CaseRateSavePolicy::Era::CaseRate
            ? caseRatesFee(in.packageId1, in.firstPF, in.packageId2, in.secondPF)
            : std::nullopt;
    return doctorRowsRefusal(rows, billed, caseRates);
}

}  // namespace

SaveOutcome caseRateSaveRefusal(data::Db& db, const CaseRateSavePolicy& policy,
                                const CaseRateSaveInput& in) {
    refuseChangedBill(db, in.billSeen);
    QString refusal = computationValueRefusal(in);
    if (refusal.isEmpty()) {
        refusal = doctorFeeRuleRefusal(db, policy, in);
    }
    if (refusal.isEmpty()) {
        refusal = computationPaidRoleRefusal(db, in.idNum, doctorRowKeys(in));
    }
    if (!refusal.isEmpty()) {
        throw data::ValueRefused(refusal);
    }
    for (const auto* cells : {&in.actual, &in.insurer, &in.patient}) {
        amountArgs(*cells);
    }
    if (!in.emergencyRoomCase && splitsCaseRates(policy)) {
        packageArgs(in);
    }
    if (isEndorsed(db, in.idNum)) {
        return SaveOutcome::Endorsed;
    }
    if (!policy.outPatient && !in.hospitalClaims && unpaidBill(db, policy, in)) {
        return SaveOutcome::UnpaidBill;
    }
    return SaveOutcome::Saved;
}

ComputationSavePolicy caseRateSavePolicy(const CaseRateSavePolicy& policy,
                                         const CaseRateSaveInput& in) {
    ComputationSavePolicy save;
    save.refusal = [&policy, &in](data::Db& db) { return caseRateSaveRefusal(db, policy, in); };
    save.log = [&in](data::Db& db) { writeLog(db, in); };
    save.inside = {[&in](data::Db& db) { refuseChangedBill(db, in.billSeen); }};
    // The distribution as the save finds it, before billing's changes are applied and the
    // computation is written.
    const auto before = std::make_shared<CategoryDistribution>();
    // Billing's changes to the claim's lines are applied before any figure is stored (a line the
    // bill no longer holds or holds at no amount is claimed no more, a changed one at most at its
    // amount now), and the figures kept within what is left claimed.
    save.steps = {
        [&in, before](data::Db& db) { *before = readCategoryDistribution(db, in.idNum); },
        [&policy, &in](data::Db& db) {
            const BillReading applied = applyBillReading(db, in.idNum, in.employeeCode);
            if (in.billChanges != nullptr) {
                *in.billChanges = applied;
            }
            writeComputation(db, policy, withinTheBill(policy, in, applied, in.insurerNotice));
        },
        [&policy, &in, before](data::Db& db) { writeCompanions(db, policy, in, *before); }};
    save.idNum = in.idNum;
    return save;
}

SaveOutcome saveCaseRateComputation(data::Db& db, const CaseRateSavePolicy& policy,
                                    const CaseRateSaveInput& in) {
    return saveComputation(db, caseRateSavePolicy(policy, in));
}

void stampAppVersion(data::Db& db, const QString& idNum, const QString& version) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET AppVersion = ? WHERE IdNum = ?"),
               {version, idNum.trimmed()});
}

}  // namespace computation
