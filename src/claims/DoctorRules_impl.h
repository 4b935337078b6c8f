#pragma once

// The template part of the doctor placement (included by DoctorRules.h).
namespace claims {

template <typename IsFree>
std::optional<int> placeDoctor(const QString& docType, DoctorCounters& counters,
                               const IsFree& isFree, DoctorGrid grid, bool visitList) {
    const DoctorRole role = doctorTypeRole(docType, grid, visitList);
    int& counter = counters.next[static_cast<std::size_t>(role)];
    const int number = counter;
    ++counter;
    if (const auto row = tabledDoctorRow(docType, number, grid, visitList)) {
        // The shared fifth physician row of the grid of three takes one doctor only.
        if (grid == DoctorGrid::FourPerNumber || doctorNumberOfRow(*row, grid) <= 4 || isFree(*row))
            return row;
    }
    const int named = doctorRow(role, namedDoctorNumber(docType, grid), grid);
    if (named > 0 && doctorNumberOfRow(named, grid) <= 4 && isFree(named))
        return named;
    for (int n = 1; n <= 4; ++n) {
        if (isFree(doctorRow(role, n, grid)))
            return doctorRow(role, n, grid);
    }
    return std::nullopt;
}

}  // namespace claims
