/*
 * Keeps the one Shared object and replaces it with a fresh one at each reset, so a reference from
 * shared() must not be kept across a reset.
 */
#include "data/Shared.h"

#include "data/AdditionalClass.h"
#include "state/Lifetime.h"

namespace data {

namespace {

std::unique_ptr<Shared>& instance() {
    static std::unique_ptr<Shared> s = std::make_unique<Shared>();
    return s;
}

[[maybe_unused]] const bool resetWithGlobals =
    state::addResetHook([] { instance() = std::make_unique<Shared>(); });

}  // namespace

Shared& shared() {
    return *instance();
}

}  // namespace data
