#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QDateEdit;
class QProgressBar;
class QPushButton;

namespace payments {

// The transmittal quality-objective report: "GENERATE" rebuilds its work table for the months
// from the start month to the end month; "PRINT" shows what the table holds.
class frmGenerateQO : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmGenerateQO(QWidget* parent = nullptr);

  public slots:
    void cmdGenerate_Click();
    void cmdPrint_Click();

  protected:
    void Form_Load() override;

  private:
    QString startText_;
    QString endText_;
    int months_ = 0;

    QDateEdit* dtpStartDate_;
    QDateEdit* dtpEndDate_;
    QPushButton* cmdGenerate_;
    QPushButton* cmdPrint_;
    QPushButton* cmdclose_;
    QProgressBar* pb1_;
};

}  // namespace payments
