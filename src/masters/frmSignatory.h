#pragma once

#include <QHash>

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
    // The code of the current row and the version the list showed of it.
    qint64 currentCode() const;
    qint64 shownVersion(qint64 code) const { return versions_.value(code); }
    void openEntry(int mode);
    void cmdDelete_Click();
    void markActive();

    ui::FlexGrid* flexMSHList_;
    QHash<qint64, qint64> versions_;  // by code, as last listed
};

}  // namespace masters
