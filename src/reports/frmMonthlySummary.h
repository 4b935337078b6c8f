#pragma once

#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace reports {

// The monthly summary of activities: the patients carried over, admitted, discharged and
// remaining in the month of the picker's date, generated on the server (or reused as stored),
// corrected by hand and printed through the report viewer (kind 35).
class frmMonthlySummary : public QDialog {
    Q_OBJECT
  public:
    explicit frmMonthlySummary(QWidget* parent = nullptr);
    ~frmMonthlySummary() override;

    void Form_Load();
    // Fills the five figure boxes for the date ("mm/dd/yyyy"); without reuse the server
    // counts and stores the month first. A failure passes to the caller.
    void GenerateData(const QString& date, bool reuse);
    // Every figure box back to "0" (not the signatory).
    void ClearText();

  public slots:
    void cmdGenerate_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void dtDate_Change();
    void setButtonsEnabled(bool enabled);
    // The whole number a box holds; false (after the message) when it holds none.
    bool readWhole(const QLineEdit* box, int& value);

    QLabel* lblTitle_ = nullptr;
    QDateEdit* dtDate_ = nullptr;
    QLineEdit* txtPrevMo_ = nullptr;
    QLineEdit* txtAdmitted_ = nullptr;
    QLineEdit* txtNHIP_ = nullptr;
    QLineEdit* txtDischaged_ = nullptr;
    QLineEdit* txtTotalDischaged_ = nullptr;
    QLineEdit* txtRemaining_ = nullptr;
    QLabel* Label8_ = nullptr;
    QLineEdit* txtDirector_ = nullptr;
    QProgressBar* progBar1_ = nullptr;
    QPushButton* cmdGenerate_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
};

}  // namespace reports
