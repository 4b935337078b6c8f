/*
 * Takes a start and an end month, has the quality objective work table rebuilt for the months
 * between them, and opens the report on that table. The two buttons share no data inside the
 * window: printing hands over just a report number, so what is shown depends on the last rebuild
 * that went through. Form_Load puts dates, progress bar and height back at each load, and a
 * rebuild makes the window taller while it runs and shrinks it again afterwards, whether it
 * succeeded or failed.
 */
#include "payments/frmGenerateQO.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Session.h"
#include "outside/QualityObjective.h"
#include "payments/PaymentViewers.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace payments {

namespace {

// Heights and width are in twips. The working height is 390 twips more (3735 - 3345), which makes
// room for the progress bar at the bottom.
constexpr int kGenerateQOHeight = 3345;
constexpr int kGenerateQOHeightWorking = 3735;
constexpr int kGenerateQOWidth = 4800;
constexpr int kGenerateQOProgressEnd = 10000;

}  // namespace

frmGenerateQO::frmGenerateQO(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmGenerateQO"));
    setWindowTitle(QStringLiteral("Generate Quality Objective"));
    // The box displays month and year, yet its date still carries a day: Form_Load sets today's
    // date, day included.
    const auto picker = [this](const char* name) {
        auto* p = new ui::DateBox(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setDisplayFormat(QStringLiteral("M/yyyy"));
        p->setCalendarPopup(true);
        return p;
    };
    auto* label1 = new QLabel(QStringLiteral("Start Month"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("End Month"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    dtpStartDate_ = picker("dtpStartDate");
    dtpEndDate_ = picker("dtpEndDate");
    auto* fra1 = new QGroupBox(this);
    fra1->setObjectName(QStringLiteral("fra1"));
    const auto button = [fra1](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), fra1);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog a push button is auto-default unless told otherwise, and Enter in a date box
        // could then press GENERATE.
        b->setAutoDefault(false);
        return b;
    };
    cmdGenerate_ = button("cmdGenerate", "GENERATE");
    cmdPrint_ = button("cmdPrint", "PRINT");
    cmdclose_ = button("cmdclose", "EXIT");
    pb1_ = new QProgressBar(this);
    pb1_->setObjectName(QStringLiteral("pb1"));
    pb1_->setRange(0, kGenerateQOProgressEnd);
    pb1_->setTextVisible(false);
    pb1_->hide();

    auto* months = new QGridLayout;
    months->addWidget(label1, 0, 0);
    months->addWidget(dtpStartDate_, 0, 1);
    months->addWidget(label2, 1, 0);
    months->addWidget(dtpEndDate_, 1, 1);
    auto* buttons = new QHBoxLayout(fra1);
    buttons->addWidget(cmdGenerate_);
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdclose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(months);
    layout->addWidget(fra1);
    layout->addStretch(1);
    layout->addWidget(pb1_);
    resize(ui::twipsSize(kGenerateQOWidth, kGenerateQOHeight));

    connect(cmdGenerate_, &QPushButton::clicked, this, &frmGenerateQO::cmdGenerate_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmGenerateQO::cmdPrint_Click);
    connect(cmdclose_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGenerateQO::Form_Load() {
    dtpStartDate_->setDate(QDate::currentDate());
    dtpEndDate_->setDate(QDate::currentDate());
    pb1_->setValue(0);
    pb1_->hide();
    resize(width(), ui::twipsToPixels(kGenerateQOHeight));
}

void frmGenerateQO::cmdGenerate_Click() {
    const QDate start = dtpStartDate_->date();
    const QDate end = dtpEndDate_->date();
    // The month list doubles as the check of the period: an empty list means the two dates give no
    // months, and the method leaves before anything is changed or rebuilt.
    const QStringList months = outside::qualityObjectiveMonths(start, end);
    if (months.isEmpty()) {
        // The last report stays as it was.
        ui::MsgBox(QStringLiteral("Invalid Date! End date must be higher than the start date."),
                   ui::vbInformation);
        dtpEndDate_->setFocus();
        return;
    }
    startText_ = start.toString(QStringLiteral("MM/dd/yyyy"));
    endText_ = end.toString(QStringLiteral("MM/dd/yyyy"));
    months_ = static_cast<int>(months.size()) - 1;
    pb1_->setValue(0);
    pb1_->show();
    resize(width(), ui::twipsToPixels(kGenerateQOHeightWorking));
    bool done = false;
    {
        ui::HourGlass wait;
        // The exception is caught here because Qt does not let one pass out of a slot into its
        // event loop. `done` stays false then, so the bar never jumps to its end after a failure.
        try {
            outside::generateQualityObjective(data::connection(), months);
            done = true;
        } catch (const std::exception& e) {
            ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        }
        if (done) {
            pb1_->setValue(kGenerateQOProgressEnd);
        }
    }
    // Reached after success and failure alike, so the window never stays at its working height.
    pb1_->hide();
    resize(width(), ui::twipsToPixels(kGenerateQOHeight));
}

void frmGenerateQO::cmdPrint_Click() {
    showPaymentReport(QStringLiteral("frmView"), {{QStringLiteral("WhatReport"), 51}},
                      QStringLiteral("The quality objective report"));
}

DAVRELON_WINDOW(frmGenerateQO) {
    return ui::loadedWindow<frmGenerateQO>();
}

}  // namespace payments
