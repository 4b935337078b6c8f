#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace status {

// "Notice to Philhealth": the patients admitted with the insurer's coverage, searched and
// filtered, and the mark that a patient's eligibility form (PBEF) has been printed.
class frmNoticeAdmittedPHICPx : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmNoticeAdmittedPHICPx(QWidget* parent = nullptr);

    void Form_Load() override;
    void LoadGrid(const QString& search);

  private:
    void reload();
    void gePatientList_DblClick();

    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    QCheckBox* chkByIdnum_;
    QCheckBox* chkShowPrintedPatient_;
    QCheckBox* chkAllDates_;
    ui::FlexGrid* gePatientList_;
};

}  // namespace status
