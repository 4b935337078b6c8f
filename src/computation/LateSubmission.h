#pragma once

#include <QString>

namespace data {
class Db;
}

namespace computation {

// The late-submission mark of a claim (filed after the patient's bill was closed) and whether
// billing already holds the claim's computation; each operation is one server procedure call on
// the session's connection (the mark also on a save's own). Holds no state. Admission numbers are
// sent without blanks at either end.
class LateSubmission {
  public:
    // True when the claim is marked late: the first row's LateSubmission is 1 (0, 2, null or no
    // row are not late). A failure is raised again (data::RaisedError) with the source
    // "LateSubmission.LateSubmission".
    bool IsLateSubmission(const QString& stridnum) const;
    // True when billing holds the claim's computation (the procedure returns any row). A
    // failure is raised again with the source "LateSubmission".
    bool ComputationInBilling(const QString& stridnum) const;
    // Stores the mark ('1' late, '0' not). A failure passes to the caller unchanged.
    void UpdateLateSubmission(const QString& stridnum, bool blnLateSubmission) const;
    // The same on the given connection: a save writes the mark on its own connection, inside
    // its transaction.
    void UpdateLateSubmission(data::Db& db, const QString& stridnum, bool blnLateSubmission) const;
};

}  // namespace computation
