#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace masters {

// "Doctor's Philhealth Accreditation Build File": a doctor's insurer accreditation number and
// its validity period, chosen from the doctor list by double-click; each save also writes the
// log row. Opened by name (ui::Windows "frmBuildFilePHICDoc").
class frmBuildFilePHICDoc : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmBuildFilePHICDoc(QWidget* parent = nullptr);

    void LoadDoctorList(const QString& search, const QString& column);
    void LoadDoctorAccreditation(const QString& code);
    void FormatDoctorGrid();
    void ClearDoctorDetails();

  public slots:
    void cmdSave_Click();
    void cmdCancel_Click();

  protected:
    void Form_Load() override;

  private:
    void search();
    void flxDocList_DblClick();

    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    QCheckBox* chkByCode_;
    ui::FlexGrid* flxDocList_;
    QLabel* lblName_;
    QLabel* lblSpecialization_;
    QLabel* lblCode_;
    qint64 loadedVersion_ = 0;  // of the doctor's row as loaded
    QLineEdit* mskbPhicAccreNum_;
    QDateEdit* dpPHICValidStart_;
    QDateEdit* dpPHICValidEnd_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
};

}  // namespace masters
