#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "claims/ClaimForm2.h"

class QCheckBox;
class QPushButton;

namespace printing {

// "Form II Printing": prints an older claim whose doctors do not fit on one Claim Form 2 as
// several copies, part n carrying the n-th physician, surgeon and anesthesiologist. Works on
// the claim's form the print handed it when it opened. One instance for the run.
class frmForm2 : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kParts = 5;

    explicit frmForm2(QWidget* parent = nullptr);

    int FormCount() const { return formCount_; }
    void setFormCount(int value) { formCount_ = value; }
    void setPreprinted(bool value) { preprinted_ = value; }
    void setHideDoctor(bool value) { hideDoctor_ = value; }
    // The claim's form to print.
    void setClaim(const claims::ClaimForm2& form) { form_ = form; }

    // Shows the dialog modally (through ui::Dialogs).
    void Show();

    QPushButton* cmdPart(int index) const { return cmdPart_.at(static_cast<size_t>(index)); }

  public slots:
    void Form_Load();
    void cmdPart_Click(int index);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void printPart(int part);

    QCheckBox* chkPrePrinted_;
    QCheckBox* chkHideDoctor_;
    std::array<QPushButton*, kParts> cmdPart_{};
    QPushButton* cmdClose_;
    int formCount_ = 0;
    bool preprinted_ = false;
    bool hideDoctor_ = false;
    std::optional<claims::ClaimForm2> form_;
};

}  // namespace printing
