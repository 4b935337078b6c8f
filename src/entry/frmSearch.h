#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace entry {

// The admission search of Claim Form 1: admissions and visits by a search text, a mode and a
// patient type; a double-click takes the row's hospital number (PatientKey) and admission
// number (IdNum) and closes. Reached by name ("frmSearch"), it returns the pick as a map of
// those two, or nothing when none was made.
class frmSearch : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Search READ Search WRITE setSearch)
    Q_PROPERTY(QString PatientKey READ PatientKey WRITE setPatientKey)
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
  public:
    explicit frmSearch(QWidget* parent = nullptr);
    QString Search() const { return search_; }
    void setSearch(const QString& value) { search_ = value; }
    // The pick: empty until a row is taken.
    QString PatientKey() const { return patientKey_; }
    void setPatientKey(const QString& value) { patientKey_ = value; }
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    int showModal();

    // The search code: 3 x mode + type + 1; 0 when the mode box holds no item of its list.
    int searchCode() const;
    void LoadInfo();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void format();
    void runSearch();
    void pick();

    QString search_;
    QString patientKey_;
    QString idNum_;
    QComboBox* cmbSearch_;
    QRadioButton* OptType_[3];
    QLineEdit* txtSearch_;
    ui::FlexGrid* grdAdmInfo_;
};

}  // namespace entry
