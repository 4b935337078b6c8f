#pragma once

#include <QString>

#include "claims/Availments.h"
#include "ui/LoadedWindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace members {

// The availments of one member or one patient since a start date: found by last name,
// admission number or member (hospital) number, the days counted and the warning at the
// yearly limit. frmMemberAccount and frmPatientAccount are its two kinds. IdNum is the
// opener's admission in work: a hemodialysis patient's raises the limit of the warning.
class AvailmentWindow : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
  public:
    void Form_Load() override;

    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

  protected:
    explicit AvailmentWindow(claims::availments::Whose whose, QWidget* parent = nullptr);

    // The member (patient) whose availments are shown; the patient's is printed.
    QString currentKey_;
    claims::availments::Whose whose_;
    QLineEdit* txtSearch;
    QComboBox* cmbSearch;
    QPushButton* cmdSearch;
    QDateEdit* dtpStartDate;
    QLabel* lblTotal;
    ui::FlexGrid* grdSearch;
    ui::FlexGrid* grdAccountList;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    void searchAvailments(const QString& key);

  private:
    QString idNum_;

    void initGridSearch();
    void initGridAccount();
    void cmdSearch_Click();
    void grdSearch_DblClick();
    void cmdPrint_Click();
};

}  // namespace members
