/*
 * Keeps a date box's latest date in step with the current day and lets its year and month steps
 * succeed where only a hidden day would leave the range. The day last read is remembered beside
 * the box's own maximum, and the two are compared to tell whether the limit is still this class's
 * to move. Stepping and the enabled arrows both ask the same const helper, so an arrow it enables
 * has a date to go to.
 */
#include "ui/DateBox.h"

namespace ui {

namespace {

const QString dateBoxForm = QStringLiteral("MM/dd/yyyy");

}  // namespace

void DateBox::setLatestToday() {
    todayLimit_ = today();
    setMaximumDate(todayLimit_);
}

void DateBox::followLimits() {
    if (todayLimit_.isNull()) {
        return;
    }
    if (maximumDate() != todayLimit_) {
        todayLimit_ = QDate();  // the window set another latest date
        return;
    }
    const QDate now = today();
    // The limit only moves forward: a clock set back leaves the later day in place.
    if (now > todayLimit_) {
        todayLimit_ = now;
        setMaximumDate(now);
    }
}

QDate limitToToday(QDateEdit& box) {
    if (auto* dateBox = qobject_cast<DateBox*>(&box)) {
        dateBox->setLatestToday();
    } else {
        box.setMaximumDate(DateBox::today());
    }
    return box.maximumDate();
}

DateBox::DateBox(QWidget* parent) : DateBox(QDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : DateTypingBox<QDateEdit>(parent) {
    setDisplayFormat(dateBoxForm);
    setDateRange(earliest(), latest());
    if (date.isValid()) {
        setDate(date);
    }
}

void DateBox::announceRefusal(const QString& message) {
    emit refused(message);
}

// In a "yyyy" box with a maximum of 06/15/2026 that holds 09/01/2025, a step of 1 first gives
// 09/01/2026, past the maximum, and then 06/15/2026, which is returned.
QDate DateBox::stepWithinRange(int steps) const {
    const QList<DateFormPart> parts = dateFormParts(displayFormat());
    QDate stepped;
    const QDate held = date();
    if (currentSection() == YearSection) {
        stepped = held.addYears(steps);
    } else if (currentSection() == MonthSection && held.month() + steps >= 1 &&
               held.month() + steps <= 12) {
        stepped = held.addMonths(steps);
    }
    // A step that stays in the range needs no help, so null leaves it to the base class.
    if (!stepped.isValid() || (stepped >= minimumDate() && stepped <= maximumDate())) {
        return {};
    }
    stepped = withinShownRange(parts, stepped, minimumDate(), maximumDate());
    // A date still outside differs in a part the form shows, and is not forced in.
    return stepped >= minimumDate() && stepped <= maximumDate() ? stepped : QDate();
}

QAbstractSpinBox::StepEnabled DateBox::stepEnabled() const {
    StepEnabled enabled = DateTypingBox<QDateEdit>::stepEnabled();
    if (stepWithinRange(1).isValid()) {
        enabled |= StepUpEnabled;
    }
    if (stepWithinRange(-1).isValid()) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

void DateBox::stepBy(int steps) {
    followLimits();
    const QDate stepped = stepWithinRange(steps);
    if (!stepped.isValid()) {
        DateTypingBox<QDateEdit>::stepBy(steps);
        return;
    }
    // Read before setDate and selected again after it, so that repeated steps stay on the same
    // section.
    const Section section = currentSection();
    setDate(stepped);
    setSelectedSection(section);
}

}  // namespace ui
