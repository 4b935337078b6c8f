#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "adjustments/AdjustmentHeaderPanel.h"
#include "computation/OverMedication.h"

class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;

namespace data {
class RecordSet;
}

namespace ui {
class FlexGrid;
}

namespace adjustments {

class GridCellEditor;

// What the two over-medication windows share: the patient header, the grid of the claim's
// claimed work rows (grdMedication: revenue, item, description, quantity, amount, type, the
// allowed quantity in column 7 and the allowed amount in column 8, then the location and, in
// the department's window, the HMO flag), the cell editor over the two allowed columns, the
// allowed amount following a typed quantity, and the rows as they were loaded, each with its
// bill line (a save writes what changed, compared as numbers, each row to its own bill line).
class OverMedicationDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(bool SupervisorPassed READ SupervisorPassed WRITE setSupervisorPassed)

  public:
    QString IdNum() const { return strIdNum; }
    void setIdNum(const QString& v) { strIdNum = v; }
    // The opener's own action already had the supervisor's pass ("Update Charges"): the saves of
    // this opening ask no second time. It lasts until the window closes.
    bool SupervisorPassed() const { return supervisorPassed_; }
    void setSupervisorPassed(bool v) { supervisorPassed_ = v; }

    void Form_Load();
    void LoadInfo();
    void Load_Grid();
    void Grid_Init();
    // The allowed amount of a row after its allowed quantity changed.
    void ComputeAllowedAmount(int row);

  protected:
    // `columns` 11 with the HMO flag (and a narrower description), else 10.
    OverMedicationDialog(const QString& name, const QString& caption, int columns, QWidget* parent);

    // The rows the window shows.
    virtual data::RecordSet loadRows() const = 0;
    // Before an opening loads (the window is kept from one opening to the next).
    virtual void beforeLoad() {}
    // After the rows were loaded and laid out.
    virtual void afterLoad() {}

    computation::OverMedicationWork work() const;
    // The grid's rows as they are written back.
    std::vector<computation::AllowedRow> gridRows() const;
    // Runs a save; a failure is told as ui::showSaveFailure tells it, and answers false. The
    // lines billing changed since the claim was computed that the save applied are told, and the
    // grid shows the lines as saved.
    bool saved(const std::function<computation::BillReading()>& write);
    // The supervisor's pass of a save (remark: its audit remark); given at once when the opener
    // already had it.
    bool updatePasses(const QString& remark) const;
    void done(int result) override;

    QString strIdNum;
    AdjustmentHeaderPanel header;
    QVBoxLayout* root = nullptr;
    QHBoxLayout* buttons = nullptr;
    QGroupBox* fraMed = nullptr;
    ui::FlexGrid* grdMedication = nullptr;
    GridCellEditor* editor = nullptr;
    // The rows as loaded.
    std::vector<computation::AllowedRow> loaded;
    // The bill line of each grid row (row r at r - 1), as loaded.
    std::vector<int> lineNos;
    // The version of the claim's work rows read when the window opened it; a save moves it on.
    qint64 openedVersion = 0;
    // The claim's bill as the window opened it: a save refuses when billing changed it since.
    computation::BillSeen billSeen;
    // The claim read against its bill as the rows were last loaded.
    computation::BillReading reading;

  private:
    void txtEntry_Enter();
    void MoveToNextEditableCell();
    int columns_;
    bool supervisorPassed_ = false;
};

}  // namespace adjustments
