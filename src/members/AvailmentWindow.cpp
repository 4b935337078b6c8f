/*
 * Finds a member or patient and shows the availments since the start date in two steps. A search
 * fills grdSearch with matches, the text in column 0 and the key in a hidden column 1; the chosen
 * key then goes to searchAvailments(), which fills grdAccountList, shows the counted days and
 * warns at the limit. A single match skips the choice. whose_ selects the queries, the column
 * layout and the extra buttons, while currentKey_ carries the last key over to printing.
 */
#include "members/AvailmentWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Membership.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "ui/DateBox.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/SearchBoxTyping.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace members {

namespace {

using claims::availments::Whose;

// The layout of each kind's availment list.
struct AvailmentListLayout {
    // Headings parted by "|"; the sign before each one aligns its column: "<" left, "^" centred,
    // ">" right.
    const char* format;
    // Twips, one for each heading in the same order; a width of 0 hides the column.
    int widths[11];
};
// Lists the patient's name, since one member's availments can concern different patients.
constexpr AvailmentListLayout kMemberAvailments{
    "^Adm. No. |<Hospital No. |<Patient Name |^Adm. Date |^Dcr. Date |^PERIOD   |>Room and Board "
    "|>Medicine and Drugs |>Others |>OR |>Outside Med",
    {1000, 1000, 3000, 1200, 1200, 800, 1500, 1500, 1500, 1500, 1500}};
// Has no name column, but a Diagnosis column of width 0 takes its place in the count, so both
// layouts keep the eleven columns that initGridAccount() loops over.
constexpr AvailmentListLayout kPatientAvailments{
    "^Adm. No. |<Hospital No. |^Adm. Date |^Dcr. Date |^PERIOD   |>Diagnosis  |>Room and Board "
    "|>Medicine and Drugs |>Others |>OR |>Outside Med",
    {1000, 1000, 1200, 1200, 800, 0, 1500, 1500, 1500, 1500, 1500}};

}  // namespace

// Creates the controls shared by both kinds, then those of the patient kind, and connects them;
// values and grid layouts are left to Form_Load().
AvailmentWindow::AvailmentWindow(Whose whose, QWidget* parent)
    : ui::LoadedWindow(parent), whose_(whose) {
    const bool member = whose == Whose::Member;
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    ui::SearchBoxTyping::apply(*txtSearch);
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    // The order matters: cmdSearch_Click() sends the index plus one, so "Last Name" is 1, "Adm. #"
    // is 2 and the number is 3.
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Adm. #"),
                         member ? QStringLiteral("Member #") : QStringLiteral("Hospital #")});
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // Return in the search box already runs the search through returnPressed; as an auto-default
    // button this one would be pressed by the same key and run it twice.
    cmdSearch->setAutoDefault(false);
    dtpStartDate = new ui::DateBox(this);
    dtpStartDate->setObjectName(QStringLiteral("dtpStartDate"));
    dtpStartDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpStartDate->setCalendarPopup(true);
    top->addWidget(txtSearch, 1);
    top->addWidget(cmbSearch);
    top->addWidget(cmdSearch);
    top->addSpacing(24);
    top->addWidget(new QLabel(QStringLiteral("Start Date:"), this));
    top->addWidget(dtpStartDate);
    layout->addLayout(top);
    grdSearch = new ui::FlexGrid(this);
    grdSearch->setObjectName(QStringLiteral("grdSearch"));
    grdSearch->setMaximumHeight(ui::twipsToPixels(2400));
    // Shown only when a search brings more than one match.
    grdSearch->hide();
    layout->addWidget(grdSearch);
    grdAccountList = new ui::FlexGrid(this);
    grdAccountList->setObjectName(member ? QStringLiteral("grdMemberAccountList")
                                         : QStringLiteral("grdPatientAccountList"));
    layout->addWidget(grdAccountList, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    bottom->addWidget(lblTotal);
    bottom->addStretch(1);
    // For a member both pointers stay null, so code shared by the two kinds must test them before
    // use.
    if (!member) {
        cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
        cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
        cmdPrint->setAutoDefault(false);
        cmdExit = new QPushButton(QStringLiteral("&Close"), this);
        cmdExit->setObjectName(QStringLiteral("cmdExit"));
        cmdExit->setAutoDefault(false);
        bottom->addWidget(cmdPrint);
        bottom->addWidget(cmdExit);
        connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
        connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    }
    layout->addLayout(bottom);
    resize(ui::twipsSize(15600, 7200));
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] { cmdSearch_Click(); });
    connect(grdSearch, &ui::FlexGrid::DblClick, this, [this] { grdSearch_DblClick(); });
}

void AvailmentWindow::Form_Load() {
    // A member search starts on "Last Name", a patient search on "Hospital #".
    cmbSearch->setCurrentIndex(whose_ == Whose::Member ? 0 : 2);
    // January 1 of the current year. Changing the date reloads nothing by itself; the next search
    // or choice reads it.
    dtpStartDate->setDate(QDate(QDate::currentDate().year(), 1, 1));
    grdSearch->hide();
    grdAccountList->Clear();
    grdAccountList->setRows(2);
    initGridAccount();
    lblTotal->clear();
}

// Matches have no heading row, and the key column is hidden by its zero width.
void AvailmentWindow::initGridSearch() {
    grdSearch->setFixedRows(0);
    grdSearch->setFixedCols(0);
    grdSearch->setCols(2);
    grdSearch->setColWidth(0, 4450);
    grdSearch->setColWidth(1, 0);
}

// Needed again after each Clear() or new data source, so that the headings and widths of this kind
// are back in place.
void AvailmentWindow::initGridAccount() {
    const AvailmentListLayout& l = whose_ == Whose::Member ? kMemberAvailments : kPatientAvailments;
    grdAccountList->setFixedCols(0);
    grdAccountList->setCols(11);
    grdAccountList->setFormatString(QString::fromLatin1(l.format));
    for (int c = 0; c < 11; ++c) {
        grdAccountList->setColWidth(c, l.widths[c]);
    }
}

// Looks up the typed text; depending on the number of matches it stops, loads the availments at
// once or offers a list to choose from.
void AvailmentWindow::cmdSearch_Click() {
    if (whose_ == Whose::Member) {
        grdSearch->Clear();
        grdSearch->setRows(2);
        initGridSearch();
    } else {
        grdAccountList->Clear();
        grdAccountList->setRows(2);
        initGridAccount();
    }
    try {
        const data::RecordSet rs =
            claims::availments::search(data::connection(), whose_, txtSearch->text(),
                                       QString::number(cmbSearch->currentIndex() + 1));
        if (rs.recordCount() == 0) {
            return;
        }
        grdSearch->Clear();
        // With no heading row, match r sits in grid row r: three matches fill rows 0 to 2, and a
        // single one needs just one row.
        grdSearch->setFixedRows(0);
        grdSearch->setRows(rs.recordCount());
        grdSearch->setCols(2);
        for (int r = 0; r < rs.recordCount(); ++r) {
            grdSearch->setTextMatrix(r, 0, rs.at(r, 0).toString());
            grdSearch->setTextMatrix(r, 1, rs.at(r, 1).toString());
        }
        initGridSearch();
        // One match leaves nothing to choose, so its key is used directly.
        if (rs.recordCount() == 1) {
            searchAvailments(rs.at(0, 1).toString());
            return;
        }
        grdSearch->setRow(0);
        grdSearch->show();
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

// Takes over the double-clicked match; a row without a key is ignored.
void AvailmentWindow::grdSearch_DblClick() {
    const int row = grdSearch->Row();
    const QString key = grdSearch->TextMatrix(row, 1);
    if (key.isEmpty()) {
        return;
    }
    ui::SearchBoxTyping::setText(*txtSearch, grdSearch->TextMatrix(row, 0));
    grdSearch->hide();
    searchAvailments(key);
}

void AvailmentWindow::searchAvailments(const QString& key) {
    // Kept before the queries run, as cmdPrint_Click() reads it later.
    currentKey_ = key;
    try {
        // Read once, so that the list and the day count cover the same period.
        const QDate start = dtpStartDate->date();
        const data::RecordSet rs = claims::availments::list(data::connection(), whose_, key, start);
        if (rs.recordCount() > 0) {
            data::setDataSource(*grdAccountList, rs);
            initGridAccount();
        }
        // The total comes from its own count, not from adding up the PERIOD column shown above it.
        const int days = claims::availments::countedDays(whose_, key, start);
        lblTotal->setText(QString::number(days));
        const bool hemodialysis = mdlMembers::IsHemodialysisPatient(idNum_);
        // The same number of days may or may not bring the warning, depending on the hemodialysis
        // flag.
        if (claims::availments::limitReached(days, hemodialysis)) {
            // The warning ends with column 3 of the last row in the list, so the grid must be
            // filled before this point.
            const int last = grdAccountList->Rows() - 1;
            ui::MsgBox(claims::availments::limitWarning(whose_, hemodialysis) +
                           grdAccountList->TextMatrix(last, 3) + QStringLiteral("."),
                       ui::vbInformation, QStringLiteral("Warning"));
        }
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

// Prints for the key of the last search but with the date now in the box, even if that was changed
// after the list was loaded.
void AvailmentWindow::cmdPrint_Click() {
    try {
        ui::Windows::open(
            QStringLiteral("frmView3"),
            {{QStringLiteral("WhatReport"), 15},
             {QStringLiteral("StartDate"), claims::availments::startText(dtpStartDate->date())},
             {QStringLiteral("HospNum"), currentKey_}});
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
}

}  // namespace members
