#pragma once

#include "ui/LoadedWindow.h"

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace masters {

// "Signatory BuildFile": the officers printed as the signing officer; one is marked active.
class frmSignatory : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmSignatory(QWidget* parent = nullptr);

    void Form_Load() override;
    void SignatoryList();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool rowSelected() const;
    void openEntry(int mode);
    void cmdDelete_Click();
    void markActive();

    ui::FlexGrid* flexMSHList_;
};

}  // namespace masters
