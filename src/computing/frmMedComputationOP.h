#pragma once

#include "computing/frmMedComputation.h"

namespace computing {

// The out-patient computation window of the oldest rules (visits before 5 April 2009,
// "Automatic Computation (Out-Patient)"): the in-patient window's out-patient mode. Reached by
// name (ui::Windows "frmMedComputationOP") with the argument IdNum; answers SavedEntry.
class frmMedComputationOP : public frmMedComputation {
    Q_OBJECT

  public:
    explicit frmMedComputationOP(QWidget* parent = nullptr) : frmMedComputation(true, parent) {}
};

}  // namespace computing
