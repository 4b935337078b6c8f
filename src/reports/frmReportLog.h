#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "reports/ReportDialog.h"

namespace reports {

// The month text of a logbook's heading: a blank, the month's full name, a blank, the year
// (" March 2024").
QString logbookMonthText(const QDate& day);

// The laboratory (1), X-ray (2) and operating-room (3) logbooks: a period and a starting
// number. The laboratory and X-ray books empty the user's rows and fill them again before the
// viewer; the operating-room book fills its own.
class frmReportLog : public ReportDialog {
    Q_OBJECT

  public:
    explicit frmReportLog(QWidget* parent = nullptr);

  protected:
    frmReportLog(const QString& name, int tallHeight, int shortHeight, QWidget* parent);

    void design(QWidget& window) override;
    void loadOwn() override;
    void Generate() override;

    // The viewer's kind and the statements that prepare the book.
    virtual int logbookKind() const { return 7; }
    virtual QList<Statement> logbookStatements();
};

// The admission (1) and emergency-room (2) logbooks: as the laboratory logbook's dialog,
// kind 34, nothing prepared on the server.
class frmReportLogNew : public frmReportLog {
    Q_OBJECT

  public:
    explicit frmReportLogNew(QWidget* parent = nullptr);

  protected:
    void loadOwn() override;
    int logbookKind() const override { return 34; }
    QList<Statement> logbookStatements() override { return {}; }
};

}  // namespace reports
