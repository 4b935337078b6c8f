#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace entry {

// The admission search of Claim Form 1: admissions and visits by a search text, a mode and a
// patient type; a double-click hands the row's hospital number and admission number to
// strForm1Selection and strForm1IdNum and closes.
class frmSearch : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Search READ Search WRITE setSearch)
  public:
    explicit frmSearch(QWidget* parent = nullptr);
    QString Search() const { return search_; }
    void setSearch(const QString& value) { search_ = value; }
    int showModal();

    // The search code: 3 x mode + type + 1; 0 when the mode box holds no item of its list.
    int searchCode() const;
    void LoadInfo();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void format();
    void runSearch();
    void pick();

    QString search_;
    QComboBox* cmbSearch_;
    QRadioButton* OptType_[3];
    QLineEdit* txtSearch_;
    ui::FlexGrid* grdAdmInfo_;
};

}  // namespace entry
