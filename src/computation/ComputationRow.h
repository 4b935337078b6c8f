#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace computation {

// One saved computation of a claim: the row of Davrelon.tbMedActual as every computation save
// writes it (the in-patient save procedures and the out-patient save of the claim record), so
// that the claim record reads back whichever of them stored it.
struct ComputationRow {
    using Amounts = std::array<ui::Money, 4>;  // room and board, drugs, others, O.R.

    QString idNum;
    QString hospNum;
    Amounts actual{};
    Amounts insurer{};
    Amounts patient{};
    std::optional<Amounts> refund;  // only the saves of the oldest rules send it
    QString userId;
    std::optional<int> submissionCode;  // kept as stored when not sent
    std::optional<int> patientKind;     // kept as stored when not sent
    double ruvPoints = 0.0;
    QString rvs;
};

// The amount columns of the row: actual (ActualRoomBoard, ActualDrug, ActualOthers, ActualOR),
// insurer (Med...) and patient (Pat...), each by room and board, drugs, others, O.R.
const QStringList& computationAmountColumns();

// Inserts or updates the claim's computation row in one transaction, with DateComputed = the
// server time; the RVS code is stored trimmed. Every column the row does not carry (case type, PTB
// answer, packages, multipliers, ...) keeps its value; the entered charges of Davrelon.tbMedClaim
// are never written.
void saveComputationRow(data::Db& db, const ComputationRow& row);

// Reads the values of a computation save procedure: IDNumber, HospitalNumber, the twelve
// amounts (actual, insurer and patient, each room and board, drugs, others, O.R.), with
// `shortCount` + 4 values the four refund amounts after them, then userCode, with `withCodes`
// the submission code and the patient kind, then RUV and RVS (trimmed). Amounts are numbers
// or their texts, with or without thousands separators; an empty text is 0. Another number of
// values, or a value that is no number, throws DbError.
ComputationRow readComputationArgs(const QString& procedure, const QVariantList& args,
                                   int shortCount, bool withCodes);

}  // namespace computation
