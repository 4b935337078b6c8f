#pragma once

#include "entry/ClaimDialog.h"

class QPlainTextEdit;

namespace entry {

// The foot notes of a claim's statement of account: shows the stored notes, OK saves what the
// box holds and closes; the opener reads Footer (by name: the answer) for the report.
class frmMedSOAFooter : public ClaimDialog {
    Q_OBJECT
    Q_PROPERTY(QString Footer READ Footer WRITE setFooter)
  public:
    explicit frmMedSOAFooter(QWidget* parent = nullptr);
    const QString& Footer() const { return footer_; }
    void setFooter(const QString& value) { footer_ = value; }
    QVariant answer() const override { return footer_; }

    // Loads the stored notes of the admission into Footer (kept when the claim has no row).
    void GetLastRemarks(const QString& id);

  public slots:
    void cmdOK_Click();

  protected:
    void Form_Load() override;

  private:
    QString footer_;
    QPlainTextEdit* txtFootNotes_;
};

}  // namespace entry
