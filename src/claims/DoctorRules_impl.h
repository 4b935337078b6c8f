#pragma once

// The template part of the doctor placement (included by DoctorRules.h).
namespace claims {

template <typename IsFree>
std::optional<int> placeDoctor(const QString& docType, DoctorCounters& counters,
                               const IsFree& isFree) {
    const DoctorRole role = doctorTypeRole(docType);
    int& counter = counters.next[static_cast<std::size_t>(role)];
    const int number = counter;
    ++counter;
    if (const auto row = tabledDoctorRow(docType, number))
        return row;
    const int named = doctorRow(role, namedDoctorNumber(docType));
    if (isFree(named))
        return named;
    for (int n = 1; n <= 4; ++n) {
        if (isFree(doctorRow(role, n)))
            return doctorRow(role, n);
    }
    return std::nullopt;
}

}  // namespace claims
