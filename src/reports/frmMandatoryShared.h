#pragma once

#include <QDateEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>

#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

class QDate;

namespace reports::mandatory_windows {

// A failed statement of the statistics windows: "ERROR : " and its description; a refusal that
// is a sentence for the clerk (a figure refused, the period stored meanwhile) as it stands.
void reportFailure(const std::exception& e);

// The period check of a report period's two pickers: when the focus leaves either for another
// control while the start is later than the end, "Beginning date is greater than ending date."
// (titled "PLEASE CHECK") and the focus goes back to that picker. Equal dates pass. A picker
// being destroyed with the focus (its window closing) is not checked.
class PeriodCheck : public QObject {
    Q_OBJECT
  public:
    PeriodCheck(QDateEdit* start, QDateEdit* end, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QDateEdit> start_;
    QPointer<QDateEdit> end_;
    bool checking_ = false;
};

// Hands a part of the mandatory report to the report viewer and shows it modal: the kind
// (14 front, 15 back), the dates as given, the month (front only, when given), the
// administrator's title (back only) and the report option. A failure is reported.
struct PartOfReport {
    int whatReport = 14;
    QString startDate;
    QString endDate;
    QString month;  // empty: not set
    QString title;  // empty: not set
    int option = 1;
};
void showPart(const PartOfReport& part);

// The part of a period: the front part hands the first day in frontStartFormat and the last
// day as the month too; the back part hands both days as "mm/dd/yyyy" and the administrator's
// line. Option 1 when the window's box is ticked, else 2.
PartOfReport partOf(bool front, const QDate& start, const QDate& end, bool ticked,
                    const QString& frontStartFormat);

// The guarded print of a part: the supervisor's word for the remark (when the hospital asks
// for it), the store (false stops: it has said why), then the viewer.
void printPart(const QString& remark, const std::function<bool()>& store, const PartOfReport& part);

// The back part's administrator line: name, " - ", title.
QString administratorTitle();

// The registry entry of a statistics window T: one instance, loaded anew (its Form_Load) at
// every opening and shown modal; the arguments are not read.
template <class T>
ui::WindowEntry loadedAtEveryOpening() {
    return ui::WindowEntry{
        [](const ui::WindowArgs&) {
            T& window = ui::Instances::fresh<T>();
            window.Form_Load();
            ui::Dialogs::exec(window);
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<T>()); },
    };
}

}  // namespace reports::mandatory_windows
