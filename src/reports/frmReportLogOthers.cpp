/*
 * Collects a period, a starting number and the count left from the previous month, and opens the
 * detailed or the summary claims logbook. The count is fetched from the server when the load ends
 * and again at each change of the start date, but it is read back from the text box at Generate,
 * so the clerk's own entry wins. A flag holds the lookup back while the base class loads.
 */
#include "reports/frmReportLogOthers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/Db.h"
#include "data/Session.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/frmView.h"
#include "state/Lifetime.h"

namespace reports {

int leadingWholeNumber(const QString& text) {
    // Takes an optional sign and digits with or without a decimal point, and ignores what follows:
    // "12 patients" gives 12, "1,234" gives 1, "abc" gives 0.
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    // In the default rounding mode 12.5 becomes 12 and 13.5 becomes 14.
    const double value = std::nearbyint(match.captured(1).toDouble());
    const double lowest = std::numeric_limits<int>::lowest();
    const double highest = std::numeric_limits<int>::max();
    // The limits are applied before the cast, since converting a double outside the range of int
    // is undefined. "9999999999" therefore ends as 2147483647.
    return static_cast<int>(std::clamp(value, lowest, highest));
}

frmReportLogOthers::frmReportLogOthers(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportLogOthers"),
                   {QStringLiteral("Davrelon Logbook"), 6120, 4095, true}, parent) {}

void frmReportLogOthers::design(QWidget& window) {
    auto* start = new QGroupBox(QStringLiteral("&Starting Number"), &window);
    start->setObjectName(QStringLiteral("Frame1(0)"));
    (new QHBoxLayout(start))->addWidget(numberBox(start));
    auto* previous = new QGroupBox(QStringLiteral("&Previous Month"), &window);
    previous->setObjectName(QStringLiteral("Frame1(1)"));
    auto* txtPrevious = new QLineEdit(previous);
    txtPrevious->setObjectName(QStringLiteral("txtPrevious"));
    txtPrevious->setMaxLength(10);
    (new QHBoxLayout(previous))->addWidget(txtPrevious);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(periodFrame(&window, QStringLiteral("&Report Period")), 0, 0, 1, 3);
    grid->addWidget(start, 1, 0, 1, 3);
    grid->addWidget(previous, 2, 0, 1, 3);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate(0)"), QStringLiteral("Generate")), 3,
        0);
    QPushButton* part2 = generateButton(&window, QStringLiteral("cmdGenerate(1)"),
                                        QStringLiteral("Generate Part &2"));
    part2->setEnabled(false);
    grid->addWidget(part2, 3, 1);
    grid->addWidget(closeButton(&window), 3, 2);
    // A new start date looks up the previous month again; a new end date does not.
    connect(dpStart(), &QDateEdit::dateChanged, this,
            [this](const QDate& date) { refreshPreviousMonth(date); });
}

void frmReportLogOthers::Form_Load() {
    lookUpPreviousMonth_ = false;
    ReportDialog::Form_Load();
    // Must be on again before the next line, because refreshPreviousMonth returns without a lookup
    // while the flag is off.
    lookUpPreviousMonth_ = true;
    refreshPreviousMonth(QDate::currentDate());
}

QString frmReportLogOthers::GetRemainingPreviousMonth(const QString& date) {
    const data::RecordSet rows =
        data::connection().call(QStringLiteral("Davre_GetRemainingPreviousMonth"), {date});
    if (rows.recordCount() == 0) {
        return QStringLiteral("0");
    }
    // llround takes halves away from zero, so 2.5 gives "3", unlike leadingWholeNumber, which
    // would give 2.
    return QString::number(std::llround(rows.toDouble(QStringLiteral("No. PrevMonth"))));
}

void frmReportLogOthers::refreshPreviousMonth(const QDate& date) {
    auto* box = findChild<QLineEdit*>(QStringLiteral("txtPrevious"));
    if (box == nullptr || !lookUpPreviousMonth_) {
        return;
    }
    try {
        // Overwrites whatever the box holds, so a correction by the clerk lasts only until the
        // start date changes. If the call fails, the old text stays and the failure is reported.
        box->setText(GetRemainingPreviousMonth(date.toString(QStringLiteral("MM/dd/yyyy"))));
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

void frmReportLogOthers::Generate() {
    const int previous =
        leadingWholeNumber(findChild<QLineEdit*>(QStringLiteral("txtPrevious"))->text());
    const QString number = startingNumber();
    // Fetched before showReport, so an exception here leaves the viewer unopened.
    const QString signatory =
        state::ensure(outside::components().objClaimRecord).Signatories().SignatoryName().toUpper();
    showReport([&](printing::frmView& v) {
        if (ReportType() == 1) {
            v.setWhatReport(25);
        } else {
            v.setWhatReport(26);
            v.setPreviousMonth(previous);
        }
        // The viewer's type is 1 for both books; the kinds 25 and 26 tell detailed and summary
        // apart.
        v.setReportType(1);
        v.setStartDate(periodStart());
        v.setEndDate(periodEnd());
        v.setStartCount(number);
        v.setSignatory(signatory);
    });
}

}  // namespace reports

DAVRELON_WINDOW(frmReportLogOthers) {
    return reports::reportDialogWindow<reports::frmReportLogOthers>();
}
