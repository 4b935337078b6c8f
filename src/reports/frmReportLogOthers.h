#pragma once

#include <QDate>
#include <QString>

#include "reports/ReportDialog.h"

namespace reports {

// The whole number a clerk typed: the text's leading number (0 when it has none), halves
// rounded to even.
int leadingWholeNumber(const QString& text);

// The claims logbook, detailed (1) or summary (2): a period, a starting number, and for the
// summary the patients remaining from the previous month (looked up for the start date; the
// clerk may overwrite it).
class frmReportLogOthers : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportLogOthers(QWidget* parent = nullptr);

    // The patients remaining from the month before the date ("MM/dd/yyyy"), as text; "0" when
    // the server has no row.
    static QString GetRemainingPreviousMonth(const QString& date);

  protected:
    void design(QWidget& window) override;
    void Form_Load() override;
    void Generate() override;

  private:
    void refreshPreviousMonth(const QDate& date);

    // Off while the load sets the dates: the load looks the month up once, for today.
    bool lookUpPreviousMonth_ = false;
};

}  // namespace reports
