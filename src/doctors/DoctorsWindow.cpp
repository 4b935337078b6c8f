/*
 * Shared steps for modal doctors' windows: load then show, ask a supervisor, write in a
 * transaction, and float an editor over a grid cell. Derived windows supply Form_Load, which runs
 * anew at each showModal.
 */
#include "doctors/DoctorsWindow.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableWidget>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace doctors {

DoctorsWindow::DoctorsWindow(QWidget* parent) : QDialog(parent) {}

void DoctorsWindow::showModal() {
    Form_Load();
    ui::Dialogs::exec(*this);
}

bool DoctorsWindow::supervisorValidates(const QString& remarks) {
    if (state::hospital().blnAllowUserVerification) {
        auto& prompt = ui::Instances::fresh<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(remarks);
        ui::Dialogs::exec(prompt);
    }
    // The answer is the shared flag, not the dialog's result; with verification off it is whatever
    // the flag already held.
    return state::hospital().blnUserValidated;
}

bool DoctorsWindow::writeInOneTransaction(const std::function<void(data::Db&)>& writes) {
    try {
        data::Db& db = data::connection();
        // Declared inside the try, so a throw ends the transaction before the handler opens its
        // message box.
        data::Transaction tx(db);
        writes(db);
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        ui::showSaveFailure(e);
        return false;
    }
}

void DoctorsWindow::placeEditor(QLineEdit& editor, ui::FlexGrid& grid, int inset) {
    QTableWidget* table = grid.table();
    // visualRect answers in viewport coordinates, so the editor must be the viewport's child.
    // Changing the parent hides a widget, hence the show below.
    if (editor.parentWidget() != table->viewport()) {
        editor.setParent(table->viewport());
    }
    const QRect cell = table->visualRect(table->model()->index(grid.Row(), grid.Col()));
    editor.setGeometry(cell.adjusted(0, 0, -inset, -inset));
    editor.setText(grid.Text());
    editor.show();
    editor.raise();
    editor.selectAll();
    editor.setFocus();
}

}  // namespace doctors
