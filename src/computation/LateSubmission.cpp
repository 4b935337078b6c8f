/*
 * Reads and writes a claim's late-submission mark and asks whether billing has its computation,
 * through one stored procedure call each. The two queries use the session's connection and wrap a
 * failure in RaisedError with a source name, while the update lets it through as it is.
 */
#include "computation/LateSubmission.h"

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "ui/values/Conversions.h"

namespace computation {

bool LateSubmission::IsLateSubmission(const QString& stridnum) const {
    try {
        const data::RecordSet rs = data::connection().call(
            QStringLiteral("Davrelon..Davre_LateSubmissionInfo"), {stridnum.trimmed()});
        // Checked first because the value is read from the first row below.
        if (rs.recordCount() == 0) {
            return false;
        }
        const QVariant mark = rs.value(QStringLiteral("LateSubmission"));
        // Null and non-numeric marks are sorted out before CDbl is reached, so they read as not
        // late.
        return !mark.isNull() && ui::IsNumeric(mark) && ui::CDbl(mark) == 1.0;
    } catch (const std::exception& e) {
        throw data::RaisedError(e, QStringLiteral("LateSubmission.LateSubmission"));
    }
}

bool LateSubmission::ComputationInBilling(const QString& stridnum) const {
    try {
        return data::connection()
                   .call(QStringLiteral("Davrelon..Davre_ComputationInBilling"),
                         {stridnum.trimmed()})
                   .recordCount() > 0;
    } catch (const std::exception& e) {
        throw data::RaisedError(e, QStringLiteral("LateSubmission"));
    }
}

void LateSubmission::UpdateLateSubmission(const QString& stridnum, bool blnLateSubmission) const {
    // Runs on the session's connection, so a save with its own transaction must use the other
    // overload.
    UpdateLateSubmission(data::connection(), stridnum, blnLateSubmission);
}

void LateSubmission::UpdateLateSubmission(data::Db& db, const QString& stridnum,
                                          bool blnLateSubmission) const {
    db.call(QStringLiteral("Davrelon..Davre_UpdateLateSubmission"),
            {stridnum.trimmed(), blnLateSubmission ? QStringLiteral("1") : QStringLiteral("0")});
}

}  // namespace computation
