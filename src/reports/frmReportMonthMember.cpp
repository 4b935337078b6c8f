/*
 * Asks for a membership type and a period and opens a receivables report that works by whole
 * months. The base class supplies the controls and reads back the chosen membership; Generate
 * reduces the two dates to months and passes all values by name to another viewer window.
 */
#include "reports/frmReportMonthMember.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

frmReportMonthMember::frmReportMonthMember(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportMonthMember"),
                   {QStringLiteral("Monthly Receivable"), 4755, 3315, true}, parent) {}

void frmReportMonthMember::design(QWidget& window) {
    auto* type = new QGroupBox(QStringLiteral("Type"), &window);
    type->setObjectName(QStringLiteral("Frame3"));
    (new QHBoxLayout(type))->addWidget(membershipList(type, false));

    auto* start = new QGroupBox(QStringLiteral("&Starting Number"), &window);
    start->setObjectName(QStringLiteral("Frame1"));
    (new QHBoxLayout(start))->addWidget(numberBox(start));

    QGroupBox* still = animationFrame(&window);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate(0)"), QStringLiteral("&Generate")));
    buttons->addWidget(generateButton(&window, QStringLiteral("cmdGenerate(1)"),
                                      QStringLiteral("Generate Part &2")));
    buttons->addWidget(closeButton(&window));
    buttons->addStretch(1);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(type, 0, 0, 1, 2);
    grid->addWidget(periodFrame(&window, QStringLiteral("&Report Period")), 1, 0, 1, 2);
    grid->addWidget(start, 2, 0);
    grid->addWidget(still, 2, 1);
    // The button column spans all three rows, beside the type, the period and the starting number.
    grid->addLayout(buttons, 0, 2, 3, 1);
}

void frmReportMonthMember::Generate() {
    // The day is dropped: 15 March 2024 is passed as "03/2024", so any day of a month selects the
    // same month. The capitals matter, since Qt reads "mm" as minutes.
    const QString format = QStringLiteral("MM/yyyy");
    // The names in this list have to match the properties of frmView2, as the values are handed
    // over by name and not through typed setters. The code and the description both come from the
    // membership list built in design.
    showReportIn(QStringLiteral("frmView2"), {},
                 {{QStringLiteral("WhatReport"), 16},
                  {QStringLiteral("StartDate"), dpStart()->date().toString(format)},
                  {QStringLiteral("EndDate"), dpEnd()->date().toString(format)},
                  {QStringLiteral("DavreType"), membershipCode()},
                  {QStringLiteral("Agency"), membershipDescription()}});
}

}  // namespace reports

DAVRELON_WINDOW(frmReportMonthMember) {
    return reports::reportDialogWindow<reports::frmReportMonthMember>();
}
