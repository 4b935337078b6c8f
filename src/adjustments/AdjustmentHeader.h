#pragma once

#include <QString>

namespace adjustments {

// The patient header of the adjustment windows: a numeric admission number is an in-patient
// admission, any other an out-patient visit (whose visit date stands for both dates, without
// leading blanks).
struct AdjustmentHeader {
    bool found = false;
    bool inPatient = false;
    // " Last, First Middle", each part trimmed.
    QString name;
    QString admitted;
    QString discharged;
    QString number;
    // The account (in-patients) or the account's company (out-patients).
    QString account;
};

AdjustmentHeader adjustmentHeaderOf(const QString& idNum);

}  // namespace adjustments
