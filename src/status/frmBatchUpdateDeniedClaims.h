#pragma once

#include <QDate>
#include <QString>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace status {

// "Batch Update Claims for Denial": lists the unpaid or underpaid claims of two years back and
// earlier with their totals, and marks the ticked ones denied by the insurer in one step.
class frmBatchUpdateDeniedClaims : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString strtype READ strtype WRITE setStrtype)

  public:
    explicit frmBatchUpdateDeniedClaims(QWidget* parent = nullptr);

    QString strtype() const { return strtype_; }
    void setStrtype(const QString& type) { strtype_ = type; }

    // The list's frame caption on a day: the year two before, and " Downwards".
    static QString captionFor(const QDate& today);

    void Form_Load() override;
    void GetList();
    void LoadInfo();

  private:
    void ResetSelection();
    void select(int row, bool selected);
    void cmdSearch_Click();
    void cmdBatchUpdate_Click();

    QString strtype_;
    QGroupBox* Frame1_;
    QRadioButton* optUnderPaid_[2];
    QComboBox* cmbType_;
    ui::FlexGrid* grdClaims_;
    QCheckBox* chkSelectAll_;
    QPushButton* cmdSearch_;
    QGroupBox* frmTotal_;
    QLabel* lblRemaining_;
    QLabel* lblClaim_;
    QLabel* lblPayment_;
    QLabel* lblBalance_;
};

}  // namespace status
