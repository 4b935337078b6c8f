#include <QLabel>
#include <QVariantList>
#include <QVariantMap>

#include "claims/DoctorOrderMoves.h"
#include "claims/Era.h"
#include "data/Db.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

// "Update Order": the order of the attending doctors, and the doctors grid after it.
namespace entry {

// The order window stores the doctors' new roles; the grid then shows each doctor in his new
// role with what his row held (the stored services and date, and what the clerk typed since the
// claim was opened), the roles the only change. Closed without an update, nothing changes.
void ClaimEntryWindow::cmdOrder_Click() {
    // An amount being typed in the grid is taken (or refused) first: it goes with its row.
    if (!doctorsTab.geDoctors->EditAccepted())
        return;
    QVariant moves;
    try {
        moves = ui::Windows::open(QStringLiteral("frmDoctorType"),
                                  {{QStringLiteral("IdNum"), QVariant(IdNum())}});
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
        return;
    }
    if (!moves.isValid())
        return;
    try {
        // The update moved the doctors' version on by one; where nobody else saved them since the
        // window read them, the grid holds them as stored once it has followed the update (a
        // save elsewhere still refuses this window's save).
        const qint64 stored =
            data::rowVersions::read(data::connection(), data::rowVersions::Table::Doctors, IdNum())
                .number;
        if (stored == openedDoctorsVersion_ + 1)
            openedDoctorsVersion_ = stored;
        followRoleMoves(moves);
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

void ClaimEntryWindow::followRoleMoves(const QVariant& moves) {
    std::vector<claims::DoctorRoleMove> list;
    for (const QVariant& item : moves.toList()) {
        const QVariantMap move = item.toMap();
        list.push_back({move.value(QStringLiteral("DoctorID")).toString(),
                        move.value(QStringLiteral("From")).toString(),
                        move.value(QStringLiteral("To")).toString()});
    }
    outside::EntryGrid& grid = *doctorsTab.geDoctors;
    const claims::CellTexts before = gridCellTexts(grid);
    const claims::MovedDoctorRows moved =
        claims::moveDoctorRows(before, list, claims::rulesOf(era()).doctorGrid);
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 1; c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, moved.rows.at(r, c));
    }
    QStringList unplaced;
    for (const int r : moved.displaced)
        unplaced << before.at(r, 2).trimmed();
    outside::DoctorStore& doctors = state::ensure(outside::components().objDoctorStore);
    for (const auto& [row, move] : moved.toFill) {
        if (doctors.FindDoctor(move.code))
            placeStoredDoctor(row, move.to, true);
    }
    for (const claims::DoctorRoleMove& move : moved.notShown) {
        if (doctors.FindDoctor(move.code))
            unplaced << doctors.DoctorName();
    }
    if (!unplaced.isEmpty())
        commandBar.lblStatus->setText(QStringLiteral("No free doctor slot for: ") +
                                      unplaced.join(QStringLiteral(", ")));
}

}  // namespace entry
