#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace printing {

// The batch reprint of Parts 3 and 4: the user finds claims by last name or admission number,
// marks the rows to print and presses "Print"; each marked claim's work tables are prepared,
// the claim is marked printed and its Parts 3 and 4 shown in the report viewer, one after the
// other. Two windows of this design: the computed claims (frmContinuousPrint) and the computed
// claims filed with Claim Form 2 (frmFiledClaimsPrint).
class PartsBatchPrint : public QDialog {
    Q_OBJECT
  public:
    ~PartsBatchPrint() override;

    // Reshapes and paints the list: ten columns, the already-printed rows marked.
    void Grid_Init();

    // The row states, as column 8 holds them.
    static constexpr const char* NotSelected = "0";
    static constexpr const char* Printed = "1";
    static constexpr const char* Selected = "2";

    ui::FlexGrid* grdPrint() const { return grdPrint_; }

  public slots:
    void cmdSearch_Click();
    void cmdPrint_Click();
    void grdPrint_Click();
    void txtSearch_Change();

  protected:
    PartsBatchPrint(const QString& name, const QString& caption, bool filed);

    // Whether the claim of the list's current row is marked printed in the database.
    bool CheckAlreadyPrinted() const;

  private:
    void paintRow(int row, const QString& state);
    void printRow(int row);
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool filed_;
    QString statement_;
    int rowCount_ = 0;
    ui::FlexGrid* grdPrint_;
    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    QPushButton* cmdPrint_;
    QPushButton* cmdExit_;
};

class frmContinuousPrint : public PartsBatchPrint {
    Q_OBJECT
  public:
    frmContinuousPrint();
    using PartsBatchPrint::CheckAlreadyPrinted;
};

class frmFiledClaimsPrint : public PartsBatchPrint {
    Q_OBJECT
  public:
    frmFiledClaimsPrint();
};

}  // namespace printing
