/*
 * Lets the clerk generate, correct and print one month's patient counts. Form_Load resets the
 * window, cmdGenerate_Click has GenerateData fill the boxes and then adds up the discharges, and
 * Enter in txtPrevMo_ works out the remaining patients again. cmdPrint_Click copies the boxes into
 * the shared summary object and opens the viewer. The figures live only in the text boxes between
 * these steps, so whatever a box shows is what gets printed. Print is off after loading or a
 * change of date, and comes on when a Generate run ends.
 */
#include "reports/frmMonthlySummary.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "claims/MonthlySummary.h"
#include "data/Session.h"
#include "printing/clsSummary.h"
#include "printing/frmView.h"
#include "reports/frmMandatoryShared.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/Dialogs.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace reports {

namespace {

// The flag separates boxes the clerk may correct from those the program alone fills: admitted,
// total discharged and remaining are read-only.
QLineEdit* summaryBox(QWidget* parent, const QString& name, bool readOnly) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(120);
    return box;
}

QLabel* summaryLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    return label;
}

}  // namespace

frmMonthlySummary::frmMonthlySummary(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMonthlySummary"));
    setWindowTitle(QStringLiteral("Summary of Activities for the Month"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblTitle_ = new QLabel(QStringLiteral("Summary of Activities for the Month"), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle_->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle_->setFont(big);
    lblTitle_->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblTitle_);

    auto* grid = new QGridLayout;
    dtDate_ = new ui::DateBox(this);
    dtDate_->setObjectName(QStringLiteral("dtDate"));
    // Only month and year are shown, but the date keeps its day and cmdGenerate_Click passes it
    // on: a window loaded on 17 May 2024 shows 05/2024 and sends "05/17/2024".
    dtDate_->setDisplayFormat(QStringLiteral("MM/yyyy"));
    dtDate_->setMinimumDate(QDate(1998, 1, 1));
    dtDate_->setMaximumDate(QDate(9999, 12, 31));
    dtDate_->setCalendarPopup(true);
    grid->addWidget(summaryLabel(this, QStringLiteral("Month:")), 0, 0);
    grid->addWidget(dtDate_, 0, 1);
    txtPrevMo_ = summaryBox(this, QStringLiteral("txtPrevMo"), false);
    txtAdmitted_ = summaryBox(this, QStringLiteral("txtAdmitted"), true);
    txtNHIP_ = summaryBox(this, QStringLiteral("txtNHIP"), false);
    txtDischaged_ = summaryBox(this, QStringLiteral("txtDischaged"), false);
    txtTotalDischaged_ = summaryBox(this, QStringLiteral("txtTotalDischaged"), true);
    txtRemaining_ = summaryBox(this, QStringLiteral("txtRemaining"), true);
    grid->addWidget(
        summaryLabel(this, QStringLiteral("Number of Patients Remaining Forwarded From Previous "
                                          "month :")),
        1, 0);
    grid->addWidget(txtPrevMo_, 1, 1);
    grid->addWidget(
        summaryLabel(this, QStringLiteral("Number of Patients Admitted For The Month:")), 2, 0);
    grid->addWidget(txtAdmitted_, 2, 1);
    grid->addWidget(
        summaryLabel(this, QStringLiteral("Number of Patients Discharge For The Month:")), 3, 0);
    grid->addWidget(summaryLabel(this, QStringLiteral("        A. NHIP ")), 4, 0);
    grid->addWidget(txtNHIP_, 4, 1);
    grid->addWidget(summaryLabel(this, QStringLiteral("        B. NON - NHIP")), 5, 0);
    grid->addWidget(txtDischaged_, 5, 1);
    grid->addWidget(
        summaryLabel(this, QStringLiteral("Number of Patients Discharge For The Month:")), 6, 0);
    grid->addWidget(txtTotalDischaged_, 6, 1);
    grid->addWidget(summaryLabel(this, QStringLiteral("Number of Patients Remaining To Be "
                                                      "Forwarded To The Succceeding Month :")),
                    7, 0);
    grid->addWidget(txtRemaining_, 7, 1);
    Label8_ = summaryLabel(this, QStringLiteral("Medical Director:"));
    Label8_->setObjectName(QStringLiteral("Label8"));
    txtDirector_ = new QLineEdit(this);
    txtDirector_->setObjectName(QStringLiteral("txtDirector"));
    grid->addWidget(Label8_, 8, 0);
    grid->addWidget(txtDirector_, 8, 1);
    layout->addLayout(grid);

    progBar1_ = new QProgressBar(this);
    progBar1_->setObjectName(QStringLiteral("progBar1"));
    progBar1_->setValue(0);
    layout->addWidget(progBar1_);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, Enter presses an auto-default button. Turned off, it keeps Enter in a text
        // box from starting Generate.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdGenerate_ = button("cmdGenerate", "&Generate");
    cmdPrint_ = button("cmdPrint", "&Print");
    cmdExit_ = button("cmdExit", "E&xit");
    layout->addLayout(buttons);

    // Enter in this box is caught by eventFilter, which recalculates the remaining patients.
    txtPrevMo_->installEventFilter(this);
    connect(cmdGenerate_, &QPushButton::clicked, this, &frmMonthlySummary::cmdGenerate_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmMonthlySummary::cmdPrint_Click);
    connect(cmdExit_, &QPushButton::clicked, this, &frmMonthlySummary::cmdExit_Click);
    connect(dtDate_, &QDateEdit::dateChanged, this, [this] { dtDate_Change(); });
}

frmMonthlySummary::~frmMonthlySummary() = default;

void frmMonthlySummary::Form_Load() {
    {
        // Without the blocker setDate would run dtDate_Change through the dateChanged signal. The
        // resets it makes are done below in any case.
        const QSignalBlocker quiet(dtDate_);
        dtDate_->setDate(QDate::currentDate());
    }
    Label8_->setText(state::site().summarySignedByAdministrator
                         ? QStringLiteral("Hospital Administrator:")
                         : QStringLiteral("Medical Director:"));
    txtDirector_->clear();
    ClearText();
    progBar1_->setValue(0);
    cmdGenerate_->setEnabled(true);
    cmdExit_->setEnabled(true);
    // There is nothing to print yet; setButtonsEnabled(true) at the end of a Generate run turns
    // this on.
    cmdPrint_->setEnabled(false);
}

// The boxes get "0" and not an empty text, so a section without records still leaves a number that
// readWhole can take and the printout can show.
void frmMonthlySummary::ClearText() {
    for (QLineEdit* box :
         {txtNHIP_, txtDischaged_, txtRemaining_, txtTotalDischaged_, txtAdmitted_, txtPrevMo_}) {
        box->setText(QStringLiteral("0"));
    }
}

// Called with false when cmdGenerate_Click starts and with true when it has finished or reported a
// failure. An exit added there must turn the buttons on again too, Exit included.
void frmMonthlySummary::setButtonsEnabled(bool enabled) {
    cmdGenerate_->setEnabled(enabled);
    cmdPrint_->setEnabled(enabled);
    cmdExit_->setEnabled(enabled);
}

// The figures belong to the date they were generated for. They are cleared and Print is turned
// off, so that one month's counts are not printed under another month's name.
void frmMonthlySummary::dtDate_Change() {
    ClearText();
    cmdPrint_->setEnabled(false);
    progBar1_->setValue(0);
}

// On false, value is left unchanged and the clerk has already seen the message, so the caller
// needs no second one.
bool frmMonthlySummary::readWhole(const QLineEdit* box, int& value) {
    const std::optional<int> whole = claims::summary::wholeNumber(box->text());
    if (!whole) {
        ui::MsgBox(QStringLiteral("\"") + box->text() +
                       QStringLiteral("\" is not a whole number of patients."),
                   ui::vbExclamation, QStringLiteral("Message"));
        return false;
    }
    value = *whole;
    return true;
}

// Without reuse the store has to come first, because the sections read afterwards are those of the
// stored month. A section without records leaves its box alone, so the caller clears the boxes
// beforehand, as cmdGenerate_Click does.
void frmMonthlySummary::GenerateData(const QString& date, bool reuse) {
    data::Db& db = data::connection();
    if (!reuse) {
        claims::summary::store(db, date);
    }
    const data::RecordSet first = claims::summary::section(db, date, 1, reuse);
    if (first.recordCount() > 0) {
        // This is reached only with at least one record. A QProgressBar whose minimum and maximum
        // are both 0 would show a busy indicator instead of progress.
        progBar1_->setMaximum(first.recordCount());
        for (int r = 0; r < first.recordCount(); ++r) {
            progBar1_->setValue(r + 1);
            txtNHIP_->setText(data::variantText(first.at(r, QStringLiteral("PHICBenefit"))));
        }
        progBar1_->setValue(progBar1_->maximum());
    }
    // Pairs each remaining section with its result column and its box. The column names, with
    // their blanks and dots, are used as keys to the result and must match it.
    const struct {
        int section;
        const char* column;
        QLineEdit* box;
    } others[] = {{2, "No. Admitted", txtAdmitted_},
                  {3, "No. Discharge", txtDischaged_},
                  {4, "No. Remaining", txtRemaining_},
                  {5, "No. PrevMonth", txtPrevMo_}};
    for (const auto& o : others) {
        const data::RecordSet rs = claims::summary::section(db, date, o.section, reuse);
        if (rs.recordCount() > 0) {
            o.box->setText(data::variantText(rs.at(0, QString::fromLatin1(o.column))));
        }
    }
}

// Clears the boxes, asks about a stored month, fills the figures and totals the discharges.
// Clearing before the work means a failure part way leaves no figures of an earlier run among the
// new ones.
void frmMonthlySummary::cmdGenerate_Click() {
    ClearText();
    setButtonsEnabled(false);
    const QString date = dtDate_->date().toString(QStringLiteral("MM/dd/yyyy"));
    try {
        bool stored = false;
        {
            // The inner block ends the hourglass before the question appears; a second one covers
            // the generation.
            ui::HourGlass hourglass;
            stored = claims::summary::isStored(data::connection(), dtDate_->date());
        }
        bool reuse = false;
        if (stored) {
            // Any answer but Yes keeps the stored month: No gives reuse = true and GenerateData
            // skips the store. If nothing is stored, reuse stays false and the month is counted
            // and stored without a question.
            reuse = ui::MsgBox(QStringLiteral("A previous record has already been generated for ") +
                                   date + QStringLiteral(". Do you want to generate a new record?"),
                               ui::vbYesNo, QStringLiteral("MESSAGE")) != ui::vbYes;
        }
        {
            ui::HourGlass hourglass;
            GenerateData(date, reuse);
        }
    } catch (const std::exception& e) {
        mandatory_windows::reportFailure(e);
        setButtonsEnabled(true);
        return;
    }
    int nhip = 0;
    int others = 0;
    // The && stops at the first box without a whole number, so the clerk gets one message at a
    // time. The total then stays "0" and the closing message is left out.
    if (readWhole(txtNHIP_, nhip) && readWhole(txtDischaged_, others)) {
        // With 120 and 45 the total is 165. One operand is widened first, so that two large int
        // values cannot overflow in the addition.
        txtTotalDischaged_->setText(QString::number(static_cast<qlonglong>(nhip) + others));
        ui::MsgBox(QStringLiteral("Finished Processing..."), ui::vbInformation,
                   QStringLiteral("Message"));
    }
    setButtonsEnabled(true);
}

// Handles Return and the keypad's Enter in txtPrevMo_; other keys and events go on to QDialog.
bool frmMonthlySummary::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPrevMo_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int admitted = 0;
            int previous = 0;
            int total = 0;
            if (readWhole(txtAdmitted_, admitted) && readWhole(txtPrevMo_, previous) &&
                readWhole(txtTotalDischaged_, total)) {
                // Remaining is admitted plus carried over less discharged: 80 + 20 - 75 = 25. The
                // cast on the first operand makes the whole sum 64-bit. The result is not held at
                // zero, so 5 + 0 - 10 shows -5.
                txtRemaining_->setText(
                    QString::number(static_cast<qlonglong>(admitted) + previous - total));
            }
            // The key counts as handled even when a box held no whole number, so the dialog does
            // not act on Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMonthlySummary::cmdPrint_Click() {
    // The figures go into this shared object and the viewer is given only the report kind, so the
    // object must be filled before Show.
    printing::clsSummary& s = printing::objSummary();
    const QDate date = dtDate_->date();
    // The C locale gives the English month name whatever the workstation's language: a date in May
    // 2024 becomes "MAY 2024".
    s.setMonth(QLocale::c().toString(date, QStringLiteral("MMMM")).toUpper() + QLatin1Char(' ') +
               date.toString(QStringLiteral("yyyy")));
    s.setPrevMonth(txtPrevMo_->text());
    s.setAdmitted(txtAdmitted_->text());
    s.setNHIP(txtNHIP_->text());
    s.setDischarged(txtDischaged_->text());
    s.setRemaining(txtRemaining_->text());
    s.setDirector(txtDirector_->text());
    s.setTotalDischarges(txtTotalDischaged_->text());
    try {
        printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
        viewer.setWhatReport(35);
        viewer.Show(true);
    } catch (const std::exception& e) {
        mandatory_windows::reportFailure(e);
    }
}

void frmMonthlySummary::cmdExit_Click() {
    close();
}

// The window by name: one instance, loaded anew at every opening, shown modal.
DAVRELON_WINDOW(frmMonthlySummary) {
    // The template calls Form_Load from outside the class, so that method has to stay public.
    return mandatory_windows::loadedAtEveryOpening<frmMonthlySummary>();
}

}  // namespace reports
