#pragma once

#include <memory>

#include "data/RecordSet.h"

namespace data {

class ListPatients;
class AdditionalClass;

// What the look-ups and windows share program-wide: the two recordsets that they take in turn
// (a look-up that uses one releases it before it returns) and the shared classes for patient
// lists and additional claim data. Reset with the shared state (state::resetGlobals).
struct Shared {
    std::shared_ptr<RecordSet> recShared3;
    std::shared_ptr<RecordSet> recShared4;
    // Declared after the recordsets: its release closes recShared3.
    std::shared_ptr<ListPatients> objListPatients;
    std::shared_ptr<AdditionalClass> objAdditionalClass;
};

Shared& shared();

}  // namespace data
