/*
 * Builds the mandatory report dialog from one table of nine sections and brings it to its starting
 * state. The constructor creates the controls and connects the three buttons; Form_Load must
 * follow, as it sets the dates, gives the grids their rows, titles and columns, and then calls
 * LoadMandatoryData for that period. The Section enum indexes both the table and grids_, so a
 * section added or moved in one must be added or moved in the other. The front and back buttons
 * share printPart and differ only in its flag. The controls belong to their Qt parents, so the
 * member pointers are never deleted here.
 */
#include "reports/frmMandatory.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "outside/controls/EntryGrid.h"
#include "reports/frmMandatoryShared.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace reports {

namespace {

// The window's sections: frame caption, grid, column 1 title, rows (header included),
// numbered lines, fixed line texts and where the frame stands (twips).
struct MandatorySectionDef {
    const char* grid;
    const char* caption;
    const char* title;
    int rows;
    // Rows 1 to this number show their number in column 0. It must stay below rows, since row 0 is
    // the header: mortality has 7 rows and 5 numbered, which leaves row 6 without a number.
    int numbered;
    // Set both labels or neither: layoutGrid tests only this one, then writes the pair to rows 1
    // and 2, so such a section needs at least 3 rows.
    const char* label1;
    const char* label2;
    // Also decides the width and the stacking: a value other than kMandatoryLeftColumn counts as
    // the right column.
    int left;
};

// The columns must fit the window's 15240 twips: the left one ends at 60 + 7575 = 7635, just
// before 7650, and the right one at 7650 + 7530 = 15180.
constexpr int kMandatoryLeftColumn = 60;
constexpr int kMandatoryRightColumn = 7650;
constexpr int kMandatoryLeftWidth = 7575;
constexpr int kMandatoryRightWidth = 7530;
// Rows of 240 twips; a frame holds its caption, its grid and a margin.
constexpr int kMandatoryRowHeight = 240;
// Clears the period frame, which ends at 735.
constexpr int kMandatoryFirstFrame = 780;

const MandatorySectionDef kMandatorySections[frmMandatory::SectionCount] = {
    {"geConfinement", "&1. Common Causes of Confinement", "DIAGNOSIS", 12, 10, nullptr, nullptr,
     kMandatoryLeftColumn},
    {"geSurgical", "&2. Surgical Output - Top 10 Procedures", "SURGICAL PROCEDURES", 11, 10,
     nullptr, nullptr, kMandatoryLeftColumn},
    {"geAdverseDrug", "&3. Adverse Drug Reaction ( Top 5 Drugs )", "NAME OF DRUG", 6, 5, nullptr,
     nullptr, kMandatoryLeftColumn},
    {"geSterilization", "&3. Total Surgical Sterilization", "SURGICAL STERILIZATION PROCEDURE", 3,
     2, "BILATERAL TUBAL LIGATION", "VASECTOMY", kMandatoryLeftColumn},
    {"geObstetrical", "5. Obstetrical Procedures", "OBSTETRICAL PROCEDURES", 3, 2,
     "TOTAL NUMBER OF DELIVERIES", "TOTAL NUMBER OF CEASARIAN CASES", kMandatoryRightColumn},
    {"geCeasarian", "5.1. Indications ( For Ceasarian Section)",
     "INDICATIONS (FOR CEASARIAN SECTION)", 6, 5, nullptr, nullptr, kMandatoryRightColumn},
    {"geMortality", "&6. Monthly Mortality Census (All Cases)", "DIAGNOSIS", 7, 5, nullptr, nullptr,
     kMandatoryRightColumn},
    {"geReferrals", "&7. Referrals", "MOST COMMON REASONS FOR REFERRAL", 6, 5, nullptr, nullptr,
     kMandatoryRightColumn},
    {"geNewborn", "&8. NewBorn", "New Born", 2, 0, nullptr, nullptr, kMandatoryRightColumn},
};

// Halves to the even neighbour, as the window's widths are rounded.
int mandatoryRoundHalfEven(double value) {
    // Relies on the default rounding mode, in which 2.5 gives 2 and 3.5 gives 4; std::round would
    // give 3 for the first.
    return static_cast<int>(std::nearbyint(value));
}

QPushButton* mandatoryButton(QWidget* parent, const QString& name, const QString& caption,
                             const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default otherwise, and Enter in a date box could then press
    // one.
    button->setAutoDefault(false);
    button->setGeometry(place);
    return button;
}

}  // namespace

frmMandatory::frmMandatory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMandatory"));
    setWindowTitle(QStringLiteral("MANDATORY REPORT"));
    setModal(true);
    buildControls();
}

frmMandatory::~frmMandatory() = default;

void frmMandatory::buildControls() {
    auto* period = new QGroupBox(QStringLiteral("&Report Period"), this);
    period->setObjectName(QStringLiteral("Frame1(0)"));
    period->setGeometry(ui::twipsRect(60, 0, 5745, 735));
    auto* start = new QLabel(QStringLiteral("Start"), period);
    start->setObjectName(QStringLiteral("Star(0)"));
    start->setGeometry(ui::twipsRect(120, 330, 450, 255));
    dpStart_ = new ui::DateBox(period);
    dpStart_->setObjectName(QStringLiteral("dpStart"));
    dpStart_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dpStart_->setCalendarPopup(true);
    dpStart_->setGeometry(ui::twipsRect(570, 270, 1700, 360));
    auto* end = new QLabel(QStringLiteral("End"), period);
    end->setObjectName(QStringLiteral("Star(1)"));
    end->setGeometry(ui::twipsRect(2370, 330, 400, 255));
    dpEndDate_ = new ui::DateBox(period);
    dpEndDate_->setObjectName(QStringLiteral("dpEndDate"));
    dpEndDate_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dpEndDate_->setCalendarPopup(true);
    dpEndDate_->setGeometry(ui::twipsRect(2770, 270, 1700, 360));
    cmdSearch_ = mandatoryButton(period, QStringLiteral("cmdSearch"), QStringLiteral("Search"),
                                 ui::twipsRect(4600, 240, 1020, 420));
    new mandatory_windows::PeriodCheck(dpStart_, dpEndDate_, this);

    chkNewFormat_ = new QCheckBox(QStringLiteral("Old Mandatory"), this);
    chkNewFormat_->setObjectName(QStringLiteral("chkNewFormat"));
    chkNewFormat_->setGeometry(ui::twipsRect(6330, 270, 1700, 360));
    cmdFront_ =
        mandatoryButton(this, QStringLiteral("cmdFront"), QStringLiteral("Generate &Front Part"),
                        ui::twipsRect(8145, 180, 1800, 480));
    cmdBack_ =
        mandatoryButton(this, QStringLiteral("cmdBack"), QStringLiteral("Generate &Back Part"),
                        ui::twipsRect(10050, 180, 1800, 480));

    // Each column stacks its frames on its own, starting from the same top.
    int nextTop[2] = {kMandatoryFirstFrame, kMandatoryFirstFrame};
    for (int s = 0; s < SectionCount; ++s) {
        const MandatorySectionDef& def = kMandatorySections[s];
        auto* frame = new QGroupBox(QString::fromLatin1(def.caption), this);
        // Numbered from 1 because the period frame already has the name Frame1(0).
        frame->setObjectName(QStringLiteral("Frame1(%1)").arg(s + 1));
        const bool left = def.left == kMandatoryLeftColumn;
        const int width = left ? kMandatoryLeftWidth : kMandatoryRightWidth;
        // For 12 rows the grid is 12 * 240 + 60 = 2940 high and its frame 3360, so the next frame
        // in that column starts at 780 + 3360 + 30 = 4170.
        const int gridHeight = def.rows * kMandatoryRowHeight + 60;
        const int height = gridHeight + 420;
        // Has to be a reference, so that adding the height below moves the column's own next top.
        int& top = nextTop[left ? 0 : 1];
        frame->setGeometry(ui::twipsRect(def.left, top, width, height));
        top += height + 30;
        auto* grid = new outside::EntryGrid(frame);
        grid->setObjectName(QString::fromLatin1(def.grid));
        grid->setGeometry(ui::twipsRect(90, 300, width - 180, gridHeight));
        grid->setScrollBars(0);
        grids_[s] = grid;
    }
    // The taller column sets the height: the left one reaches 10500 and the right one 9090, so the
    // window is 10560 high.
    setFixedSize(ui::twipsSize(15240, std::max(nextTop[0], nextTop[1]) + 60));

    connect(cmdSearch_, &QPushButton::clicked, this, &frmMandatory::cmdSearch_Click);
    connect(cmdFront_, &QPushButton::clicked, this, &frmMandatory::cmdFront_Click);
    connect(cmdBack_, &QPushButton::clicked, this, &frmMandatory::cmdBack_Click);
}

// Resets one grid to its empty layout. It blanks every row below the header, so figures and fixed
// texts must be written after it.
void frmMandatory::layoutGrid(Section section) {
    const MandatorySectionDef& def = kMandatorySections[section];
    outside::EntryGrid& g = *grids_[section];
    const int frameWidth =
        def.left == kMandatoryLeftColumn ? kMandatoryLeftWidth : kMandatoryRightWidth;
    g.setWidth(frameWidth - 180);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setCols(4);
    g.setRows(def.rows);
    for (int r = 0; r < def.rows; ++r) {
        g.setRowHeight(r, kMandatoryRowHeight);
    }
    g.setFormatString(QStringLiteral(" |") + QString::fromLatin1(def.title) +
                      QStringLiteral(" |NHIP |NONNHIP"));
    if (section == Confinement) {
        const int widths[] = {500, 5000, 950, 950};
        for (int c = 0; c < 4; ++c) {
            g.setColWidth(c, widths[c]);
        }
    } else {
        g.setColWidth(0, 500);
        // Splits what column 0 leaves into six parts, one for each count column and four for the
        // text. With a width of 7395 that is 6895 / 6, rounded to 1149, and 4596 for column 1.
        const int w = mandatoryRoundHalfEven((g.Width() - g.ColWidth(0)) / 6.0);
        g.setColWidth(2, w);
        g.setColWidth(3, g.ColWidth(2));
        g.setColWidth(1, 4 * g.ColWidth(2));
    }
    g.SetColumnLocked(0, true);
    // Only the newborn line has its text locked; in the other sections column 1 can be typed in.
    g.SetColumnLocked(1, section == Newborn);
    g.SetColumnLocked(2, false);
    g.SetColumnLocked(3, false);
    if (section != AdverseDrug) {
        g.SetColOption(2, 0);
        g.SetColOption(3, 0);
    }
    g.SetColumnKind(2, outside::EntryGrid::Count);
    g.SetColumnKind(3, outside::EntryGrid::Count);
    for (int r = 1; r < g.Rows(); ++r) {
        for (int c = 0; c < 4; ++c) {
            g.setTextMatrix(r, c, QString());
        }
    }
    if (def.label1 != nullptr) {
        g.setTextMatrix(1, 1, QString::fromLatin1(def.label1));
        g.setTextMatrix(2, 1, QString::fromLatin1(def.label2));
    }
    for (int i = 1; i <= def.numbered; ++i) {
        g.setTextMatrix(i, 0, QString::number(i));
    }
}

void frmMandatory::Form_Load() {
    const QDate today = QDate::currentDate();
    dpStart_->setDate(today);
    dpEndDate_->setDate(today);
    chkNewFormat_->setChecked(true);
    for (int s = 0; s < SectionCount; ++s) {
        layoutGrid(static_cast<Section>(s));
    }
    // The newborn section has no numbered lines or labels in the table, so its single line is
    // written here, after layoutGrid has blanked it.
    outside::EntryGrid& newborn = *grids_[Newborn];
    newborn.setRow(1);
    newborn.setTextMatrix(1, 0, QStringLiteral("1"));
    newborn.setTextMatrix(1, 1, QStringLiteral("Total # of Newborn"));
    // Comes last because it needs the period set above and writes into grids already laid out; if
    // it fails, they stay blank but usable.
    LoadMandatoryData();
}

void frmMandatory::cmdFront_Click() {
    printPart(true);
}

void frmMandatory::cmdBack_Click() {
    printPart(false);
}

// The window by name: one instance, loaded anew at every opening, shown modal.
DAVRELON_WINDOW(frmMandatory) {
    return mandatory_windows::loadedAtEveryOpening<frmMandatory>();
}

// The main window's "Mandatory Monthly  Report Hospital".
DAVRELON_COMMAND(frmDavrelon, mnuMMHR) {
    ui::Windows::open(QStringLiteral("frmMandatory"));
}

}  // namespace reports
