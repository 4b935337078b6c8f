/*
 * Gives the statistics windows one failure message, one check of a period's two dates and one way
 * to the report viewer. partOf turns dates and choices into a PartOfReport of texts and numbers.
 * printPart then goes through permission, store and showPart in that order, and a refusal or a
 * failed store ends it before the viewer opens.
 */
#include "reports/frmMandatoryShared.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>

#include "data/RaisedError.h"
#include "data/widgets/SaveFailure.h"
#include "printing/frmView.h"
#include "rights/SupervisorAllows.h"
#include "state/Settings.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace reports::mandatory_windows {

void reportFailure(const std::exception& e) {
    // A figure refused or another workstation's store of the period is said as it stands.
    ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
}

// Both pickers must exist here. Later the QPointers turn null when a picker is destroyed, which
// eventFilter tests before it reads the dates.
PeriodCheck::PeriodCheck(QDateEdit* start, QDateEdit* end, QObject* parent)
    : QObject(parent), start_(start), end_(end) {
    start_->installEventFilter(this);
    end_->installEventFilter(this);
}

bool PeriodCheck::eventFilter(QObject* watched, QEvent* event) {
    // Only a focus that went to another control is checked: a box being destroyed gives its
    // focus to none (nor does a window closed or hidden), and the other box may be gone already.
    if (event->type() == QEvent::FocusOut && !checking_ && start_ != nullptr && end_ != nullptr &&
        (watched == start_ || watched == end_) && QApplication::focusWidget() != nullptr) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Changing to another program window or opening a popup is no departure from the picker,
        // so neither raises the message.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            start_->date() > end_->date()) {
            // Giving the focus back may take it from the other picker, whose own FocusOut would
            // raise the message again while the dates are still wrong. The flag therefore spans
            // both the message and setFocus.
            checking_ = true;
            ui::MsgBox(QStringLiteral("Beginning date is greater than ending date."),
                       ui::vbExclamation, QStringLiteral("PLEASE CHECK"));
            static_cast<QDateEdit*>(watched)->setFocus(Qt::OtherFocusReason);
            checking_ = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void showPart(const PartOfReport& part) {
    try {
        ui::HourGlass hourglass;
        printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
        viewer.setWhatReport(part.whatReport);
        viewer.setStartDate(part.startDate);
        viewer.setEndDate(part.endDate);
        if (!part.month.isEmpty()) {
            viewer.setMonth(part.month);
        }
        if (!part.title.isEmpty()) {
            viewer.setTitle(part.title);
        }
        viewer.setReportOption(part.option);
        viewer.Show(true);
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

PartOfReport partOf(bool front, const QDate& start, const QDate& end, bool ticked,
                    const QString& frontStartFormat) {
    const QString usual = QStringLiteral("MM/dd/yyyy");
    PartOfReport part;
    // For 1 to 31 January 2024 and "yyyy/MM/dd", the front part gets start "2024/01/01" and both
    // end and month "01/31/2024". The back part gets "01/01/2024" and "01/31/2024", with no month.
    part.whatReport = front ? 14 : 15;
    part.startDate = start.toString(front ? frontStartFormat : usual);
    part.endDate = end.toString(usual);
    if (front) {
        part.month = part.endDate;
    } else {
        part.title = administratorTitle();
    }
    part.option = ticked ? 1 : 2;
    return part;
}

void printPart(const QString& remark, const std::function<bool()>& store,
               const PartOfReport& part) {
    // The || stops at a refusal, so store does not run without the supervisor's word.
    if (!rights::supervisorAllows(remark) || !store()) {
        return;
    }
    showPart(part);
}

QString administratorTitle() {
    const state::Settings& settings = state::settings();
    return settings.strAdministrator + QStringLiteral(" - ") + settings.strAdminTitle;
}

}  // namespace reports::mandatory_windows
