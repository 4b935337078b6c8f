#pragma once

#include <QString>
#include <QStringList>

#include "entry/ClaimDialog.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace entry {

// Who processed each of the five forms of a claim (CF1, CF2, CF3, CF4, CSF) and when. Each
// form's row has its own Save, which passes the supervisor prompt and writes that form only.
class frmClaimProcessors : public ClaimDialog {
    Q_OBJECT
  public:
    explicit frmClaimProcessors(QWidget* parent = nullptr);

    static const QStringList& formTypes();
    // The code box (0) or name box (1) of a form type's row.
    QLineEdit* box(const QString& type, int index) const;
    QDateEdit* datePicker(const QString& type) const;

    void LoadClaimProcessors(const QString& id);
    // Enter in a row's code or name box.
    void lookUp(const QString& type);
    void save(const QString& type);
    // Opens the employee search for the row.
    void search(const QString& type);

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct RowControls {
        QLineEdit* code;
        QLineEdit* name;
        QDateEdit* date;
    };
    QList<RowControls> rows_;
};

// The employee search of the claim processors window: a pick (double-click) writes the code
// and name into the row of the form type CType and closes.
class frmSearchEmployee : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString CType READ CType WRITE setCType)
  public:
    explicit frmSearchEmployee(QWidget* parent = nullptr);
    const QString& CType() const { return cType_; }
    void setCType(const QString& value) { cType_ = value; }

    void LoadEmployees(const QString& text);
    int showModal();

  private:
    void pick();
    void FormatEmployeeGrid();

    QString cType_;
    QLineEdit* txtSearch_;
    ui::FlexGrid* flxEmployee_;
};

}  // namespace entry
