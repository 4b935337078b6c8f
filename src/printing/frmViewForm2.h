#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace engine {
class Report;
class ReportViewer;
}  // namespace engine

namespace printing {

// The window in which a filled Claim Form 2 page (WhatReport 1) or a blank form (any other
// value) is looked at and printed. For a claim page it keeps the locked-forms rule: a page
// prints once, another copy needs a supervisor's pass; a printed page is added to the claim's
// printed list and an audit row is written, both after the page has reached the printer. One
// instance for the whole run (ui::Instances); the properties keep their values.
class frmViewForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit frmViewForm2(QWidget* parent = nullptr);
    ~frmViewForm2() override;

    int WhatReport() const { return whatReport_; }
    void setWhatReport(int value) { whatReport_ = value; }
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    void setIndex(const QString& value) { index_ = value; }
    const QString& Index() const { return index_; }
    int Form2Type() const { return form2Type_; }
    void setForm2Type(int value) { form2Type_ = value; }

    // The filled report the window shows next (the caller opened and filled it).
    void setReport(std::shared_ptr<engine::Report> report);
    engine::Report* report() const { return report_.get(); }

    // Shows the window modally (through ui::Dialogs).
    void Show();

    // Reads the claim's printed list; whether this window's page is in it.
    bool WithForm2Printed();
    engine::ReportViewer* CRViewer1() const { return viewer_; }

  public slots:
    void CRViewer1_PrintButtonClicked(bool& useDefault);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // Prints the page; true when it reached the printer. A failure is said and prints nothing.
    bool printPage();
    // The printed mark and the audit row, in one transaction.
    void markPrinted();

    engine::ReportViewer* viewer_;
    std::shared_ptr<engine::Report> report_;
    int whatReport_ = 0;
    QString idNum_;
    QString index_;
    int form2Type_ = 0;
    QString printedList_;
    bool loaded_ = false;
};

}  // namespace printing
