#pragma once

#include <QString>
#include <QVariant>
#include <array>

#include "doctors/DoctorsWindow.h"

class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace doctors {

// "Update Doctor Type": the order of the attending doctors of one admission. The user types an
// order number for each doctor of the admission's computation, kept in its cell however the edit
// ends (Enter, Tab, a click elsewhere, UPDATE: ui::commitsWhenEditEnds); UPDATE gives every doctor
// the role of its order (1 P, 2 S, 3 A, 4 P2, ... 12 A4) in one transaction and closes the window.
// A doctor left without an order is left as stored; an order other than 1 to 12 refuses the
// update, naming the doctor. A doctor in two roles has a row for each, each row updating the
// doctor's row of the role it was listed with; orders that would give a doctor one role twice
// refuse the update. The claim form's doctor rows move with their roles in the same
// transaction; a role the claim form would hold twice refuses the update, and so does a save of
// the claim's doctors elsewhere since the window opened. Reached by name (ui::Windows
// "frmDoctorType") with IdNum; the opening answers, once UPDATE has stored the order, the rows
// that took another role (RoleMoves), and nothing when the window closed without an update.
class frmDoctorType : public DoctorsWindow {
    Q_OBJECT
    Q_PROPERTY(QVariant IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmDoctorType(QWidget* parent = nullptr);

    QVariant IdNum() const { return idNum_; }
    void setIdNum(const QVariant& value) { idNum_ = value.toString(); }

    // The role of an order text ("1" to "12"); "" for any other text.
    static QString roleOfOrder(const QString& order);

    void LoadInfo();
    void Load_Grid();
    void Grid_Init();

    // After an update: each row that took another role, as {"DoctorID", "From", "To"} (the
    // role codes trimmed, in capitals; "From" empty for a row that held none), in the rows'
    // order; an empty list for an update that moved none. Not valid before an update.
    QVariant RoleMoves() const { return roleMoves_; }

  public slots:
    void cmdUpdate_Click();

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void grdOrder_EnterCell();
    // The editor's text into the Order cell it was laid over (a text typed in another column is
    // not kept).
    void writeOrder();
    // The edit ended: what was typed since the cell was entered written (writeOrder); true, as
    // no order is refused before UPDATE.
    bool orderCommitted();
    void MoveToNextEditableColumn();
    bool columnLocked(int col) const;

    QString idNum_;
    QString strSQL_;
    // The claim's doctors' version read as the window opened: the update checks it.
    qint64 openedDoctors_ = 0;
    QVariant roleMoves_;
    std::array<bool, 11> blnColumnLocked_{};
    // The cell the editor was laid over last.
    int editRow_ = 0;
    int editCol_ = 0;
    QLineEdit* txtIDNum_;
    QLineEdit* txtPatientName_;
    QLineEdit* txtAdmDate_;
    QLineEdit* txtDcrDate_;
    ui::FlexGrid* grdOrder_;
    QLineEdit* txtEntry_;
    QPushButton* cmdUpdate_;
};

}  // namespace doctors
