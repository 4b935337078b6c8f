#pragma once

#include <QDialog>
#include <QIcon>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class FlexGrid;
}

namespace entry {

// The claims with their Claim Form 1: a double-click (or the space bar) marks an active form for
// cancellation and asks for the reason, OK commits it; on a cancelled form it restores it.
// The list holds the first forms in name order, at most data::lists::kNameListBound of them
// (saying so when there are more); when that is not every form, a search reads the forms that
// match it before it moves to the first one.
class frmCancellation : public QDialog {
    Q_OBJECT
  public:
    explicit frmCancellation(QWidget* parent = nullptr);
    int showModal();

    void LoadGridInfo(const QString& text);
    void SetGrid();

  public slots:
    void cmdOK_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormatCancelGrid();
    void ChkHideShow_Click();
    void toggle();
    void unmark();
    void restore(int row);
    void search(const QString& text);
    void drawStatus(int row);
    // The statements of a commit or restore of one row, in one transaction; false after a
    // failure (shown).
    bool write(int row, bool cancel, const QString& remarks);

    ui::FlexGrid* grdCancel_;
    QCheckBox* ChkHideShow_;
    QComboBox* cmbSearch_;
    QLineEdit* txtSearch_;
    QWidget* pc1_;
    QLineEdit* txtRemarks_;
    QPushButton* cmdOK_;
    QPushButton* cmdClose_;
    QLabel* lblMore_;
    int dataRows_ = 0;
    // The list on screen is every form (the opening's read found no more).
    bool listWhole_ = false;
    int markedRow_ = -1;
    // The status marks of the rows, made once: made anew for each row they cost more than
    // the rest of a list of thousands.
    QIcon cancelledMark_;
    QIcon activeMark_;
};

}  // namespace entry
