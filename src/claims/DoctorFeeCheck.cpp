/*
 * Turns the doctors grid into rows of code and role and hands them to the computation's rules. The
 * refusal check gathers the filled slots, looks up bill lines just for doctors standing in several
 * of them, and lets doctorRowsRefusal judge the result. The role follow-up goes the other way
 * about empty slots: it keeps them, so that claimFormFollowsEntry learns which roles the clerk has
 * emptied.
 */
#include "claims/DoctorFeeCheck.h"

#include "claims/DoctorRules.h"
#include "computation/ComputationLookups.h"
#include "computation/DoctorTables.h"
#include "data/FieldChecks.h"

namespace claims {

std::vector<computation::DoctorRoleRow> doctorRoleRows(const CellTexts& doctors, DoctorGrid grid) {
    std::vector<computation::DoctorRoleRow> rows;
    for (int r = 1; r <= doctorLabelledRows(grid); ++r) {
        const QString code = doctors.at(r, 1).trimmed();
        if (code.isEmpty())
            continue;
        // The label of row 2 ends in a blank, so it is trimmed before it goes into the middle of a
        // message.
        rows.push_back({code, doctors.at(r, 2),
                        QStringLiteral("the %1 row").arg(doctorSlotLabel(r, grid).trimmed()),
                        chargeCellAmount(doctors.at(r, 3)), chargeCellAmount(doctors.at(r, 4))});
    }
    return rows;
}

QString claimDoctorsRefusal(data::Db& db, const ClaimInput& input, DoctorGrid grid) {
    const std::vector<computation::DoctorRoleRow> rows = doctorRoleRows(input.doctors, grid);
    if (rows.empty())
        return {};
    const QString id = input.patient.idNum.trimmed();
    QMap<QString, ui::Money> billed;
    for (const QString& code : computation::doctorsInSeveralRoles(rows)) {
        // A doctor for whom no billed fee is found gets no entry in the map, which keeps him
        // distinct from one billed 0.
        if (const std::optional<ui::Money> fee = computation::billedDoctorFee(db, id, code))
            billed.insert(code, *fee);
    }
    return computation::doctorRowsRefusal(rows, billed, computation::computedCaseRatesFee(db, id));
}

std::vector<computation::DoctorRowKey> enteredDoctorRoles(const CellTexts& doctors, DoctorGrid grid,
                                                          const QStringList& roles) {
    std::vector<computation::DoctorRowKey> entered;
    for (int r = 1; r <= doctorLabelledRows(grid); ++r) {
        const QString role = roleCodeOfRow(r, grid);
        if (roles.contains(role))
            entered.push_back({doctors.at(r, 1).trimmed(), role});
    }
    return entered;
}

std::vector<data::doctorRoles::FormMove> followEnteredRoles(data::Db& db, const ClaimInput& input,
                                                            DoctorGrid grid,
                                                            const QStringList& roles) {
    return computation::claimFormFollowsEntry(db, input.patient.idNum,
                                              enteredDoctorRoles(input.doctors, grid, roles));
}

}  // namespace claims
