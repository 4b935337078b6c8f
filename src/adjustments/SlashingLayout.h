#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace adjustments {

// The controls every slashing window has, as it builds them: the activation frame, the search
// list, the item grid in its frame, the legend, the two totals, the command buttons (`extra`
// names the buttons beside "Close", each "objectName=Caption") and the status bar with the
// user's initials, the mode and the progress bar. The search list, the grid frame and Close
// start disabled, the extra buttons hidden.
struct SlashingLayout {
    QGroupBox* fraActivate = nullptr;
    QPushButton* cmdActivate = nullptr;
    QComboBox* cmbSearch = nullptr;
    QGroupBox* fraCompensable = nullptr;
    ui::FlexGrid* grdCompensable = nullptr;
    // Beside "TOTAL OF COMPENSABLE" and "TOTAL OF NONCOMPENSABLE".
    QLabel* claimedTotal = nullptr;
    QLabel* slashedTotal = nullptr;
    QPushButton* cmdExit = nullptr;
    // The buttons beside "Close", in the order `extra` names them.
    std::vector<QPushButton*> extra;
    QLabel* sbInitial = nullptr;
    QLabel* sbMode = nullptr;
    QProgressBar* pb1 = nullptr;

    // `slashedTotalName`: the object name of the non-compensable total's label.
    static SlashingLayout build(QDialog& window, const QString& slashedTotalName,
                                const QStringList& extra);
};

}  // namespace adjustments
