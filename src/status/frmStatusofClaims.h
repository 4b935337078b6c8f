#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace status {

// "Claim Status": where each claim transmitted in a period stands with the insurer, and its
// print (report kind 41). Reached by name with StartDate and EndDate ("mm/dd/yyyy").
class frmStatusofClaims : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString StartDate READ StartDate WRITE setStartDate)
    Q_PROPERTY(QString EndDate READ EndDate WRITE setEndDate)

  public:
    explicit frmStatusofClaims(QWidget* parent = nullptr);

    QString StartDate() const { return startDate_; }
    void setStartDate(const QString& date) { startDate_ = date; }
    QString EndDate() const { return endDate_; }
    void setEndDate(const QString& date) { endDate_ = date; }

    void Form_Load() override;

  private:
    void cmdPrint_Click();

    QString startDate_;
    QString endDate_;
    ui::FlexGrid* grdClaimStatus_;
};

}  // namespace status
