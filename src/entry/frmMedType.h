#pragma once

#include <QString>

#include "ui/PickerDialog.h"

class QLineEdit;
class QPushButton;

namespace data {
class RecordSet;
}
namespace ui {
class FlexGrid;
}

namespace entry {

// The admitting PHIC category picker: the hospital's categories by sequence, searched by the
// start of the description. Select hands back PHICCode and PHICDescription (trimmed); Cancel
// leaves both empty. By name: the answer a map of the two.
class frmMedType : public ui::PickerDialog {
    Q_OBJECT
  public:
    explicit frmMedType(QWidget* parent = nullptr);

    const QString& PHICCode() const { return code_; }
    const QString& PHICDescription() const { return description_; }
    QVariant choice() const override;

    // The categories whose description begins with the text (all of them for "").
    static data::RecordSet LoadDavrelonType(const QString& search);

  public slots:
    void cmdSelect_Click();

  protected:
    void Form_Load() override;
    void choose() override { cmdSelect_Click(); }
    void clearChoice() override;
    bool listChooses() const override { return true; }
    bool searchBoxKeyDown(int key) override;

  private:
    void fill(bool search);

    QString code_;
    QString description_;
    QLineEdit* txtSearch_;
    ui::FlexGrid* GridMedType_;
    QPushButton* cmdSelect_;
    QPushButton* cmdCancel_;
};

}  // namespace entry
