#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QLineEdit;

namespace masters {

// "Add Signatory" / "Edit Signatory": one signatory's name and official capacity.
class frmEntrySignatory : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmEntrySignatory(QWidget* parent = nullptr);

    void Form_Load() override;
    // 1 adds a signatory; any other value edits the one of `code`.
    void setMode(int mode) { mode_ = mode; }
    void setSignatoryName(const QString& v) { name_ = v; }
    void setOfficialCapacity(const QString& v) { capacity_ = v; }
    void setCode(qint64 code) { code_ = code; }
    // The signatory's version as the list showed it; an edit is refused when another
    // workstation saved the signatory since.
    void setVersion(qint64 version) { version_ = version; }
    bool Updated() const { return updated_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void cmdSave_Click();

    int mode_ = 1;
    QString name_;
    QString capacity_;
    qint64 code_ = 0;
    qint64 version_ = 0;
    bool updated_ = false;
    QLineEdit* txtSignatory_[2];
};

}  // namespace masters
