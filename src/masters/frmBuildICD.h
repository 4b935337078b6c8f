#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "data/CaseRateCodes.h"

#include "ui/LoadedWindow.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace masters {

// "BUILD ICD/RVS": the case-rate master of the insurer's ICD and RVS codes. In view and edit
// mode the code typed is looked up at each change; in add mode nothing is looked up. A new
// code's package is typed in ("New") or chosen in the package picker (frmCaseRateTypes); the
// terms of a code are kept in frmCaserateTerms. Opened by name (ui::Windows "frmBuildICD").
class frmBuildICD : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmBuildICD(QWidget* parent = nullptr);

    // The mode letter: "V" view, "A" add, "E" edit.
    const QString& mode() const { return strMode_; }
    // The package of the loaded code or of the package chosen; "" for none.
    const QString& CurrentPackageID() const { return currentPackageId_; }

    void LoadCaseRateCode(const QString& kind, const QString& code);
    void LoadPackageAmounts(const QString& packageId);

  public slots:
    void cmdTodo_Click(int index);

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The layout's parts, made in this order by the constructor.
    QHBoxLayout* buildModeFrames();
    void buildCodeFrame();
    void buildPackageFrame();
    void buildAllowTermsFrame();
    QHBoxLayout* buildCommandRow();
    void connectHandlers();

    void optKey_Click(int index);
    void optSearch_Click(int index);
    void txtCode_Change();
    void chkNewCaseType_Click();
    void cmdCaseType_Click();
    void cmdView_Click();
    void clearFields();
    void clearPackageFields();
    void showPackage(const std::optional<data::caserates::PackageAmounts>& package);
    void showPackageChoice(const QVariantMap& choice);
    void save();
    bool isIcd() const;
    void setLocked(QLineEdit* box, bool locked);

    QString strMode_ = QStringLiteral("V");
    QString currentPackageId_;
    // The versions of the loaded code's row and of its package, which an edit's save checks.
    qint64 codeVersion_ = 0;
    qint64 packageVersion_ = 0;
    QRadioButton* optKey_[3];
    QGroupBox* frmSearch_;
    QRadioButton* optSearch_[2];
    QGroupBox* Frame1_;
    QLineEdit* txtCode_;
    QLineEdit* txtDescription_;
    QLineEdit* txtCaseType_;
    QPushButton* cmdCaseType_;
    QCheckBox* chkNewCaseType_;
    QGroupBox* Frame4_;
    QLineEdit* txtCR_;
    QLineEdit* txtHCI_;
    QLineEdit* txtPF_;
    QLineEdit* txtCRPercentage_;
    QLineEdit* txtHCIPercentage_;
    QLineEdit* txtPFPercentage_;
    QRadioButton* optAllowSecondCR_[2];
    QRadioButton* optCanMultiple_[2];
    QRadioButton* optActive_[2];
    QGroupBox* fraAllowTerms_;
    QRadioButton* optAllowTermsYes_;
    QRadioButton* optAllowTermsNo_;
    QPushButton* cmdView_;
    QPushButton* cmdTodo_[3];
};

}  // namespace masters
