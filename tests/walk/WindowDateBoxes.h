// The date boxes of the program's windows, each window opened by its name as its callers open
// it, on the demo hospital: what a window is opened on, the box, and a date typed into it as a
// clerk types it.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "KeyboardTyping.h"
#include "WalkFixture.h"
#include "WindowArgsText.h"
#include "ui/DateBox.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace walk {

// What a window is opened on: nothing, a computed stay of the demo, or a claim already posted.
enum class OpenedOn { Nothing, Stay, Posted };

// A window with a date box: how its callers open it (on a claim, given as the property that
// names it; "Name=value;..." properties, a quoted value a text, else a number), the box, and
// whether the window limits the box by today.
struct WindowBox {
    const char* window;
    OpenedOn on;
    const char* claimProperty;
    const char* properties;
    const char* box;
    bool upToToday;
};

// The digits of a date in the box's own form, as a clerk types them ("12182026", "2026").
inline QString typedDigits(const ui::DateBox& box, const QDate& date) {
    QString digits;
    for (const QChar c : date.toString(box.displayFormat())) {
        if (c.isDigit()) {
            digits += c;
        }
    }
    return digits;
}

// A date typed into the box: a click into its first section, the digits, Tab.
inline void typeInto(ui::DateBox& box, const QDate& date) {
    testing_support::clickIntoDateBox(box, 1);
    QTest::keyClicks(&box, typedDigits(box, date));
    QTest::keyClick(&box, Qt::Key_Tab);
}

// The fixture that opens the windows of the rows above.
template <class Param>
class WindowDateBoxesOf : public DemoDayOf<Param> {
  protected:
    // The claim a row's window is opened on ("" for none).
    QString opening(OpenedOn on) {
        QString sql;
        switch (on) {
            case OpenedOn::Stay:
                sql = QStringLiteral(
                    "SELECT MIN(A.IDNum) FROM Davrelon.tbMedActual A JOIN Patient_Data.tbPatient "
                    "P ON P.IDNum = A.IDNum");
                break;
            case OpenedOn::Posted:
                sql = QStringLiteral(
                    "SELECT MIN(C.IDNum) FROM Davrelon.tbMedPatient C JOIN Patient_Data.tbPatient "
                    "P ON P.IDNum = C.IDNum WHERE C.TransDate IS NOT NULL");
                break;
            case OpenedOn::Nothing:
                return QString();
        }
        return this->value(sql).toString().trimmed();
    }

    // The row's window opened by its name; `work` works its date box. The days read just before
    // the opening and just after it bound the day the window opened on.
    void inWindow(
        const WindowBox& row,
        const std::function<void(ui::DateBox&, const QDate& first, const QDate& last)>& work) {
        ui::WindowArgs args = walk::windowArgsOf(row.properties);
        if (row.on != OpenedOn::Nothing) {
            const QString id = opening(row.on);
            ASSERT_FALSE(id.isEmpty()) << "the demo has no claim to open " << row.window;
            args.insert(QString::fromLatin1(row.claimProperty), id);
        }
        bool seen = false;
        const QDate first = QDate::currentDate();
        this->dialogs.expect(QString::fromLatin1(row.window), [&](QDialog& d) {
            seen = true;
            const QDate last = QDate::currentDate();
            auto* box = d.findChild<ui::DateBox*>(QString::fromLatin1(row.box));
            EXPECT_NE(box, nullptr) << row.box << " is no date box of the program";
            if (box != nullptr) {
                d.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                work(*box, first, last);
            }
            this->messages.answer(ui::vbYes);  // a closing that asks
            d.reject();
            return int(QDialog::Rejected);
        });
        ui::Windows::open(QString::fromLatin1(row.window), args);
        this->messages.dropAnswers();
        EXPECT_TRUE(seen) << row.window << " opened no window: "
                          << this->messages.texts().join(" / ").toStdString();
        this->dialogs.dropPending();
    }
};

}  // namespace walk
