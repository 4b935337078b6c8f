#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace payments {

struct RegisterCall;

// "O.R. Information": the official receipts (or, at some hospitals, the accounts-payable
// vouchers) under which the insurer's payments were posted, by member type, number (a receipt's
// typed start read in the cashier's form: outside::cashierStartOf) and period, with the claims
// the chosen one paid; "&Generate Report" hands its register to the viewer.
// The report list opens it for the payment register (ReportType 2) and the schedule of
// underpayment per receipt (3); DescriptionType names the report's description.
class frmORList : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(int DescriptionType READ DescriptionType WRITE setDescriptionType)
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)

  public:
    explicit frmORList(QWidget* parent = nullptr);

    int DescriptionType() const { return descriptionType_; }
    void setDescriptionType(int value) { descriptionType_ = value; }
    int ReportType() const { return reportType_; }
    void setReportType(int value) { reportType_ = value; }

    // Refills the list of receipts or vouchers as the filters stand.
    void LoadORList(const QString& strMemberType, const QString& strSearchKey,
                    const QString& strDateStart, const QString& strDateEnd);
    // Refills the breakdown with the claims paid under one receipt or voucher.
    void LoadORDetails(const QString& ORNumber, const QString& strMemberType);
    void LoadAPVDetails(const QString& APVNumber, const QString& strMemberType);

  public slots:
    void cmdGenerate_Click();
    void chkAll_Click();
    void chkAllOR_Click();
    void chkDate_Click();
    void OptByOR_Click();
    void optByAPV_Click();
    void OptByDate_Click();

  protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The layout's parts, made in this order by the constructor.
    void buildSearchFrame();
    QGroupBox* buildTypeFrame();
    void buildListFrames();
    void connectHandlers();

    void Form_Activate();
    void showDescription();
    void listAtLoading();
    void listEmpty();
    void breakdownEmpty();
    void showBreakdown(const RegisterCall& call);
    void breakdownOfCurrentRow(bool withCaption);
    void applyGenerateRule();
    void setGenerateEnabled(bool enabled);
    void setPeriodShown(bool shown);
    void setPickersOff();
    void searchChanged(const QString& text);
    void periodChanged();
    QString code() const;
    QString search() const;
    QString pickerText(const QDateEdit* picker) const;
    bool receiptMode() const;
    QString currentNumber() const;

    int descriptionType_ = 0;
    int reportType_ = 0;
    bool blnFirst_ = false;

    QGroupBox* Frame3_;
    QRadioButton* OptByOR_;
    QRadioButton* optByAPV_;
    QRadioButton* OptByDate_;
    QCheckBox* chkDate_;
    QLineEdit* txtSearch_;
    QCheckBox* chkAllOR_;
    QLabel* lblFrom_;
    QDateEdit* dpStart_;
    QLabel* lblTo_;
    QDateEdit* dpEnd_;
    QCheckBox* chkAll_;
    QComboBox* cmbType_;
    QGroupBox* Frame1_;
    ui::FlexGrid* flexMSHORList_;
    QGroupBox* fraOrDetails_;
    ui::FlexGrid* flexMSHORDetails_;
    QGroupBox* frmDescription_;
    QPlainTextEdit* txtDescription_;
    QPushButton* cmdGenerate_;
    QPushButton* cmdClose_;
};

}  // namespace payments
