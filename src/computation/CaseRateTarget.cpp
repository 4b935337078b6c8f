/*
 * Keeps one table of window factories by patient type and calls the factory anew at each lookup.
 */
#include "computation/CaseRateTarget.h"

namespace computation {

namespace {
ui::Registry<QString, CaseRateTargets::Factory>& registry() {
    // Constructed on first use, so registering during static initialization works.
    static ui::Registry<QString, CaseRateTargets::Factory> entries;
    return entries;
}
}  // namespace

bool CaseRateTargets::add(const QString& patType, Factory factory) {
    return registry().add(patType, std::move(factory));
}

CaseRateTarget* CaseRateTargets::find(const QString& patType) {
    const Factory* factory = registry().find(patType);
    // An empty factory counts as none.
    return factory != nullptr && *factory ? (*factory)() : nullptr;
}

CaseRateTargets::StandIn CaseRateTargets::standIn(const QString& patType, Factory factory) {
    return registry().standIn(patType, std::move(factory));
}

}  // namespace computation
