/*
 * Keeps four hand-typed grids in step with the figures stored for the chosen period. Form_Load
 * shapes the grids and makes the first load; after that a date change on either picker loads
 * again. The print buttons end editing and pass SaveStatisticsReport to the shared print routine
 * as its save step. Loading and saving share opened_: the load records the period's state, the
 * store is given it, and each successful save records it anew.
 */
#include "reports/frmStatistics.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "claims/MandatoryReport.h"
#include "data/Session.h"
#include "outside/controls/EntryGrid.h"
#include "reports/frmMandatoryShared.h"
#include "ui/DateBox.h"
#include "ui/Dialogs.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace reports {

namespace {

// Describes one section: its grid's object name, frame caption, column headings and the letter its
// lines are stored under.
struct StatisticsSectionDef {
    const char* grid;
    const char* caption;
    const char* format;
    char code;
};

// The entries must follow the order of the Section enum, because the same index picks the entry
// here and the grid in grids_. The headings are split at each bar, giving three columns for
// deliveries and four for the others, as Form_Load sets them.
const StatisticsSectionDef kStatisticsSections[frmStatistics::SectionCount] = {
    {"geDelivery", "&1. Total Number of Deliveries", " |NHIP |NONNHIP", 'A'},
    {"geCeasarian", "&2. Total Number of Ceasarian Cases", " |CEASARIAN CASE |NHIP |NONNHIP", 'B'},
    {"geAdverseDrug", "&3. Adverse Drug Reaction ( Top 5 Drugs )", " |NAME OF DRUG |NHIP |NONNHIP",
     'C'},
    {"geReferrals", "&4. Referrals", " |MOST COMMON REASONS FOR REFERRAL |NHIP |NONNHIP", 'D'},
};

constexpr int kStatisticsGridWidth = 7200;

}  // namespace

frmStatistics::frmStatistics(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(QStringLiteral("Mandatory Report "));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* period = new QGroupBox(QStringLiteral("&Report Period"), this);
    period->setObjectName(QStringLiteral("Frame1"));
    auto* periodRow = new QHBoxLayout(period);
    auto picker = [period, periodRow](const char* name, const char* caption) {
        periodRow->addWidget(new QLabel(QString::fromLatin1(caption), period));
        auto* p = new ui::DateBox(period);
        p->setObjectName(QString::fromLatin1(name));
        p->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        p->setCalendarPopup(true);
        periodRow->addWidget(p);
        return p;
    };
    dpStart_ = picker("dpStart", "Start");
    dpEndDate_ = picker("dpEndDate", "End");
    top->addWidget(period);
    chkNewFormat_ = new QCheckBox(QStringLiteral("New Mandatory"), this);
    chkNewFormat_->setObjectName(QStringLiteral("chkNewFormat"));
    top->addWidget(chkNewFormat_);
    auto button = [this, top](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog a push button is otherwise an auto-default one, and Enter pressed while
        // typing could start a printout.
        b->setAutoDefault(false);
        top->addWidget(b);
        return b;
    };
    cmdFront_ = button("cmdFront", "Generate &Front Part");
    cmdBack_ = button("cmdBack", "Generate &Back Part");
    layout->addLayout(top);
    auto* sections = new QGridLayout;
    for (int s = 0; s < SectionCount; ++s) {
        auto* frame = new QGroupBox(QString::fromLatin1(kStatisticsSections[s].caption), this);
        auto* inside = new QVBoxLayout(frame);
        auto* g = new outside::EntryGrid(frame);
        g->setObjectName(QString::fromLatin1(kStatisticsSections[s].grid));
        g->setFixedSize(ui::twipsSize(kStatisticsGridWidth, s == Delivery ? 800 : 1800));
        g->setScrollBars(0);
        inside->addWidget(g);
        // Two sections to a row: Referrals, index 3, lands in row 1, column 1.
        sections->addWidget(frame, s / 2, s % 2);
        grids_[s] = g;
    }
    layout->addLayout(sections);
    resize(ui::twipsSize(15240, 6200));

    new mandatory_windows::PeriodCheck(dpStart_, dpEndDate_, this);
    connect(cmdFront_, &QPushButton::clicked, this, &frmStatistics::cmdFront_Click);
    connect(cmdBack_, &QPushButton::clicked, this, &frmStatistics::cmdBack_Click);
    // A new date replaces what the grids show at once, including figures typed but not yet stored.
    for (QDateEdit* p : {dpStart_, dpEndDate_}) {
        connect(p, &QDateEdit::dateChanged, this, [this] { LoadMandatoryData(); });
    }
}

frmStatistics::~frmStatistics() = default;

// Resets the dates, the format tick and the grids, so it can run again on a window that was used
// before.
void frmStatistics::Form_Load() {
    {
        // Without the blockers each setDate could start a load before the grids have their rows
        // and columns. They end with this block, so later changes by the user load as usual.
        const QSignalBlocker quietStart(dpStart_);
        const QSignalBlocker quietEnd(dpEndDate_);
        dpStart_->setDate(QDate::currentDate());
        dpEndDate_->setDate(QDate::currentDate());
    }
    chkNewFormat_->setChecked(true);
    for (int s = 0; s < SectionCount; ++s) {
        outside::EntryGrid& g = *grids_[s];
        g.setWidth(kStatisticsGridWidth);
        g.setFixedRows(1);
        g.setFixedCols(0);
        // One column less for deliveries, which have no separate description; the row count
        // includes the heading row, leaving 1 line for deliveries and 5 for the others.
        g.setCols(s == Delivery ? 3 : 4);
        g.setRows(s == Delivery ? 2 : 6);
        g.setFormatString(QString::fromLatin1(kStatisticsSections[s].format));
        // The first of the two figure columns, NHIP; NONNHIP follows it.
        const int first = s == Delivery ? 1 : 2;
        // The width is cut into sixths, four for the text and one for each figure. At 7200
        // deliveries get 4800, 1200 and 1200; the others first give 500 to the row number, and
        // 6700 / 6 rounds to 1117.
        const int w =
            static_cast<int>(std::nearbyint((g.Width() - (s == Delivery ? 0 : 500)) / 6.0));
        if (s == Delivery) {
            g.setColWidth(1, w);
            g.setColWidth(2, w);
            g.setColWidth(0, 4 * w);
        } else {
            g.setColWidth(0, 500);
            g.setColWidth(2, w);
            g.setColWidth(3, w);
            g.setColWidth(1, 4 * w);
        }
        // Column 0 holds the delivery label or the row number, neither of which is for typing.
        g.SetColumnLocked(0, true);
        g.SetColumnKind(first, outside::EntryGrid::Count);
        g.SetColumnKind(first + 1, outside::EntryGrid::Count);
        for (int r = 1; r < g.Rows(); ++r) {
            for (int c = 0; c < g.Cols(); ++c) {
                g.setTextMatrix(r, c, QString());
            }
            if (s != Delivery) {
                g.setTextMatrix(r, 0, QString::number(r));
            }
        }
    }
    // The label is also data: SaveStatisticsReport stores this cell as the description of line A,
    // and loading a stored line A writes its description back here.
    grids_[Delivery]->setTextMatrix(1, 0, QStringLiteral("TOTAL NUMBER OF DELIVERIES"));
    LoadMandatoryData();
}

void frmStatistics::LoadMandatoryData() {
    data::RecordSet stored;
    try {
        ui::HourGlass hourglass;
        // Both reads come before any grid is touched, which is what leaves the grids whole when
        // one of them throws.
        stored = claims::mandatory::storedLines(data::connection(), dpStart_->date(),
                                                dpEndDate_->date());
        opened_ =
            claims::mandatory::openPeriod(data::connection(), dpStart_->date(), dpEndDate_->date());
    } catch (const std::exception& e) {
        mandatory_windows::reportFailure(e);
        return;
    }
    // Every section is emptied first: what the period does not hold is shown empty.
    grids_[Delivery]->StopEditing(false);
    // Only the two figures are cleared; the label in column 0 stays for a period with no stored
    // line.
    grids_[Delivery]->setTextMatrix(1, 1, QString());
    grids_[Delivery]->setTextMatrix(1, 2, QString());
    for (int s = Ceasarian; s < SectionCount; ++s) {
        for (int r = 1; r <= 5; ++r) {
            grids_[s]->StopEditing(false);
            for (int c = 1; c <= 3; ++c) {
                grids_[s]->setTextMatrix(r, c, QString());
            }
        }
    }
    // Counts the lines placed so far in each section. A line's row follows from the order of the
    // records: the third C line goes to row 3.
    int counters[SectionCount] = {};
    for (int r = 0; r < stored.recordCount(); ++r) {
        const QString code = stored.at(r, QStringLiteral("TransType")).toString().trimmed();
        int section = -1;
        for (int s = 0; s < SectionCount; ++s) {
            if (code == QLatin1Char(kStatisticsSections[s].code)) {
                section = s;
            }
        }
        if (section < 0) {
            continue;  // a code of the eight-section report
        }
        outside::EntryGrid& g = *grids_[section];
        const int row = section == Delivery ? 1 : ++counters[section];
        if (row >= g.Rows()) {
            continue;  // rows beyond the grid are left out
        }
        // Deliveries have their description in column 0 and figures in 1 and 2; the other sections
        // are one column further right, after the row number.
        const int first = section == Delivery ? 0 : 1;
        g.StopEditing(false);
        g.setTextMatrix(row, first, data::variantText(stored.at(r, QStringLiteral("Description"))));
        g.setTextMatrix(row, first + 1,
                        claims::mandatory::storedFigureText(stored.at(r, QStringLiteral("NHIP"))));
        g.setTextMatrix(
            row, first + 2,
            claims::mandatory::storedFigureText(stored.at(r, QStringLiteral("NONNHIP"))));
    }
}

// Collects one delivery line and five lines for each of the other three sections, 1 + 3 * 5 = 16,
// with blank rows included.
bool frmStatistics::SaveStatisticsReport() {
    QList<claims::mandatory::Line> lines;
    const outside::EntryGrid& delivery = *grids_[Delivery];
    lines.append({QLatin1Char('A'), 1, delivery.TextMatrix(1, 0), delivery.TextMatrix(1, 1),
                  delivery.TextMatrix(1, 2)});
    for (int s = Ceasarian; s < SectionCount; ++s) {
        for (int r = 1; r <= 5; ++r) {
            lines.append({QLatin1Char(kStatisticsSections[s].code), r, grids_[s]->TextMatrix(r, 1),
                          grids_[s]->TextMatrix(r, 2), grids_[s]->TextMatrix(r, 3)});
        }
    }
    try {
        ui::HourGlass hourglass;
        // opened_ is the state taken at the last load or save. It is read again after storing, so
        // that a second save, such as the back part after the front, starts from the new state.
        claims::mandatory::storeLines(data::connection(), dpStart_->date(), dpEndDate_->date(),
                                      lines, false, opened_, data::employeeCode());
        opened_ =
            claims::mandatory::openPeriod(data::connection(), dpStart_->date(), dpEndDate_->date());
    } catch (const std::exception& e) {
        mandatory_windows::reportFailure(e);
        return false;
    }
    return true;
}

void frmStatistics::printPart(bool front) {
    // Editing is ended in every grid first, because the save reads the cells and not an open
    // editor.
    for (outside::EntryGrid* g : grids_) {
        g->StopEditing(true);
    }
    // The namespace is needed: the plain name would find this member function instead. The save is
    // passed as a callback, while the period and format are read from the controls now.
    mandatory_windows::printPart(
        front ? QStringLiteral("Statistics Report - Generate Front Part")
              : QStringLiteral("Statistics Report - Generate Back Part"),
        [this] { return SaveStatisticsReport(); },
        mandatory_windows::partOf(front, dpStart_->date(), dpEndDate_->date(),
                                  chkNewFormat_->isChecked(), QStringLiteral("MM/dd/yyyy")));
}

void frmStatistics::cmdFront_Click() {
    printPart(true);
}

void frmStatistics::cmdBack_Click() {
    printPart(false);
}

// The window by name (no menu item opens it): one instance, loaded at every opening.
DAVRELON_WINDOW(frmStatistics) {
    return mandatory_windows::loadedAtEveryOpening<frmStatistics>();
}

}  // namespace reports
