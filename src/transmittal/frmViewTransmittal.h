#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class DateTimeBox;
class FlexGrid;
}  // namespace ui

namespace transmittal {

// The transmitted and untransmitted claims of a period ("View"), or the claims of a date on
// which the insurer's receipt is stamped (any other ViewType).
class frmViewTransmittal : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ViewType READ ViewType WRITE setViewType)
  public:
    explicit frmViewTransmittal(QWidget* parent = nullptr);

    QString ViewType() const { return viewType_; }
    void setViewType(const QString& v) { viewType_ = v; }

    void Form_Load();
    void Grid_Init();
    void GetMemberType();
    bool CompleteRow(int row) const;

  public slots:
    void cmdSearch_Click();
    void cmdSearch2_Click();
    void cmdSearch3_Click();
    void cmdSave_Click();
    void grdPHICReceived_Click();
    void chkSelectAll_Click();
    void chkShow_Click();

  private:
    QWidget* buildTab(int tab);
    // The request of a code for two dates and a member-type list (its entry's position + 1).
    void request(ui::FlexGrid& grid, const QString& code, const QDate& from, const QDate& to,
                 const QString& memberType, bool bindEmpty);
    void searchByName(ui::FlexGrid& grid, int nameColumn, const QString& text);
    void markRow(int row, bool selected);
    static QString memberTypeArgument(const QComboBox* list);

    QString viewType_;
    QTabWidget* tabTransmittal_ = nullptr;
    ui::FlexGrid* grdTransmit_ = nullptr;
    ui::FlexGrid* grdUntransmit_ = nullptr;
    ui::FlexGrid* grdPHICReceived_ = nullptr;
    QComboBox* cmbMedType_ = nullptr;
    QComboBox* cmbMedType2_ = nullptr;
    QComboBox* cmbMedType3_ = nullptr;
    QDateEdit* dtpDate1_ = nullptr;
    QDateEdit* dtpDate5_ = nullptr;
    QDateEdit* dtpDate2_ = nullptr;
    QDateEdit* dtpDate4_ = nullptr;
    QDateEdit* dtpDate3_ = nullptr;
    ui::DateTimeBox* dtpReceived_ = nullptr;
    QLineEdit* txtSearch_ = nullptr;
    QLineEdit* txtSearch2_ = nullptr;
    QLineEdit* txtSearch3_ = nullptr;
    QCheckBox* chkSelectAll_ = nullptr;
    QCheckBox* chkShow_ = nullptr;
};

}  // namespace transmittal
