#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace masters {

// "Search RVS": the codes and categories whose description holds the search text; the chosen
// row's code or category key is handed back in RVS (empty when closed without a choice).
class frmRVSSearch : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString SearchString READ SearchString WRITE setSearchString)
    Q_PROPERTY(QString RVS READ RVS)

  public:
    explicit frmRVSSearch(QWidget* parent = nullptr);

    void Form_Load() override;
    const QString& SearchString() const { return searchString_; }
    void setSearchString(const QString& text) { searchString_ = text; }
    const QString& RVS() const { return rvs_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void choose();
    void closeWithoutChoice();

    QString searchString_;
    QString rvs_;
    ui::FlexGrid* flexMSH_;
    QPushButton* cmdOK_;
    QPushButton* cmdClose_;
};

}  // namespace masters
