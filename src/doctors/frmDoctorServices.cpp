/*
 * Lets a clerk edit one patient's service dates, one list per doctor. Form_Load copies the
 * opener's doctors into a hidden grid, closes the gaps so that row r feeds tab r - 1, then fills
 * the tabs from the stored dates. A line edit over the current cell writes its text through to the
 * grid, so Save and Delete read the grids and not the editors. strDocIDs_ counts from 1, the tab
 * arrays from 0. storedOrder_ runs parallel to the grid rows: code that adds or removes a row must
 * change both.
 */
#include "doctors/frmDoctorServices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/DoctorDailyServices.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "outside/controls/EntryGrid.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace doctors {

namespace {

// Both are column 1, but of different grids: the code is in geDoctors1_, the date in the tabs'
// grdDoctor_.
constexpr int kColCode = 1;
constexpr int kColDate = 1;

QString arrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index);
}

}  // namespace

frmDoctorServices::frmDoctorServices(QWidget* parent) : DoctorsWindow(parent) {
    setObjectName(QStringLiteral("frmDoctorServices"));
    setWindowTitle(QStringLiteral("Doctors' Daily Services"));

    // Working copy of the opener's doctors, hidden and in no layout: CheckGrdDoctor removes rows
    // from it, which must not happen in the opener's own grid.
    geDoctors1_ = new outside::EntryGrid(this);
    geDoctors1_->setObjectName(QStringLiteral("geDoctors1"));
    geDoctors1_->hide();

    pic1_ = new QFrame(this);
    pic1_->setObjectName(QStringLiteral("pic1(0)"));
    pic1_->setFrameShape(QFrame::StyledPanel);
    pic1_->setAutoFillBackground(true);
    QPalette banner = pic1_->palette();
    banner.setColor(QPalette::Window, QColor(0x00, 0x33, 0x66));
    banner.setColor(QPalette::WindowText, Qt::white);
    pic1_->setPalette(banner);
    Label1_ = new QLabel(QStringLiteral("LIST OF DAILY DISCHARGES"), pic1_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    QFont bannerFont = Label1_->font();
    bannerFont.setBold(true);
    bannerFont.setPointSizeF(bannerFont.pointSizeF() * 1.4);
    Label1_->setFont(bannerFont);
    Label1_->setPalette(banner);
    auto* bannerLayout = new QHBoxLayout(pic1_);
    bannerLayout->addWidget(Label1_, 0, Qt::AlignCenter);

    SSTab_ = new QTabWidget(this);
    SSTab_->setObjectName(QStringLiteral("SSTab"));
    for (int t = 0; t < kTabs; ++t) {
        auto* page = new QWidget(SSTab_);
        fraDrName_[t] = new QGroupBox(QStringLiteral("Doctor"), page);
        fraDrName_[t]->setObjectName(arrayName("fraDrName", t));
        lblDrName_[t] = new QLabel(fraDrName_[t]);
        lblDrName_[t]->setObjectName(arrayName("lblDrName", t));
        QFont nameFont = lblDrName_[t]->font();
        nameFont.setBold(true);
        lblDrName_[t]->setFont(nameFont);
        (new QVBoxLayout(fraDrName_[t]))->addWidget(lblDrName_[t]);
        grdDoctor_[t] = new ui::FlexGrid(page);
        grdDoctor_[t]->setObjectName(arrayName("grdDoctor", t));
        txtDate_[t] = new QLineEdit(grdDoctor_[t]);
        txtDate_[t]->setObjectName(arrayName("txtDate", t));
        txtDate_[t]->hide();
        txtDate_[t]->installEventFilter(this);
        cmdDelete_[t] = new QPushButton(QStringLiteral("&Delete"), page);
        cmdDelete_[t]->setObjectName(arrayName("cmdDelete", t));
        cmdDelete_[t]->setAutoDefault(false);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(fraDrName_[t]);
        pageLayout->addWidget(grdDoctor_[t], 1);
        pageLayout->addWidget(cmdDelete_[t], 0, Qt::AlignRight);
        SSTab_->addTab(page, QStringLiteral("Doctor %1").arg(t + 1));

        connect(grdDoctor_[t], &ui::FlexGrid::EnterCell, this,
                [this, t] { grdDoctor_EnterCell(t); });
        connect(grdDoctor_[t], &ui::FlexGrid::GotFocus, this,
                [this, t] { grdDoctor_EnterCell(t); });
        connect(txtDate_[t], &QLineEdit::textChanged, this, [this, t] { txtDate_Change(t); });
        // Each date goes into its cell as it is typed: whatever ends the edit finds it there.
        ui::commitsWhenEditEnds(*txtDate_[t], [] { return true; });
        connect(cmdDelete_[t], &QPushButton::clicked, this, [this, t] { cmdDelete_Click(t); });
    }

    // Going to another tab: the doctor's other tabs show what was done on the one left.
    connect(SSTab_, &QTabWidget::currentChanged, this, [this](int index) {
        // The signal comes after the switch, so shownTab_ still names the tab being left. The
        // connection is made after the tabs are added, because adding the first one already emits
        // currentChanged.
        keepDoctorTabsAlike(shownTab_);
        shownTab_ = index;
    });

    Frame1_ = new QGroupBox(QStringLiteral("Patient Type"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    cmbPatientType_ = new QComboBox(Frame1_);
    cmbPatientType_->setObjectName(QStringLiteral("cmbPatientType"));
    // The order matters: the stored patient group is the index plus one, so CHEMOTHERAPY is 2.
    // LoadPatientType and cmdSave_Click both count on it.
    cmbPatientType_->addItems(
        {QStringLiteral("HEMODIALYSIS"), QStringLiteral("CHEMOTHERAPY"), QStringLiteral("OTHERS")});
    (new QVBoxLayout(Frame1_))->addWidget(cmbPatientType_);

    cmdSave_ = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdSave_->setAutoDefault(false);
    connect(cmdSave_, &QPushButton::clicked, this, &frmDoctorServices::cmdSave_Click);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame1_);
    bottom->addStretch(1);
    bottom->addWidget(cmdSave_, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pic1_);
    layout->addWidget(SSTab_, 1);
    layout->addLayout(bottom);
    resize(ui::twipsSize(7000, 7600));
}

QObject* frmDoctorServices::GrdDoctors() const {
    return objGrdDoctors_.data();
}

// An object of another class becomes null through the cast, and SetGrid then copies nothing.
void frmDoctorServices::setGrdDoctors(QObject* grid) {
    objGrdDoctors_ = qobject_cast<outside::EntryGrid*>(grid);
}

// The steps build on one another: geDoctor_Init empties the copy, SetGrid fills it, CheckGrdDoctor
// closes its gaps and LoadDataGrid reads the closed rows. GridInit runs for all tabs, so one
// without a doctor holds a blank row too.
void frmDoctorServices::Form_Load() {
    for (int t = 0; t < kTabs; ++t) {
        lblDrName_[t]->clear();
        txtDate_[t]->hide();
        SSTab_->setTabVisible(t, true);
    }
    // Emptied before the tab changes: setCurrentIndex can run the currentChanged handler, and with
    // blank codes keepDoctorTabsAlike returns at once instead of copying old lists.
    strDocIDs_.fill(QString());
    pic1_->show();
    SSTab_->setCurrentIndex(0);
    geDoctor_Init();
    SetGrid();
    CheckGrdDoctor();
    LoadPatientType();
    for (int t = 0; t < kTabs; ++t) {
        GridInit(t);
    }
    LoadDataGrid();
    shownTab_ = SSTab_->currentIndex();
}

void frmDoctorServices::geDoctor_Init() {
    geDoctors1_->setRows(kSlots + 1);
    geDoctors1_->setCols(8);
    geDoctors1_->setFixedRows(1);
    geDoctors1_->setFixedCols(1);
    geDoctors1_->Clear();
    geDoctors1_->setFormatString(
        QStringLiteral("<Category |<Code |<Doctor's Name |>Actual |>Davrelon |>Patient "
                       "|<Services Performed |<Date Performed"));
    const char* const captions[kSlots] = {
        "Physician 1", "Surgeon 1 ",         "Anesthesiologist 1", "Physician 2",
        "Surgeon 2",   "Anesthesiologist 2", "Surgeon 3",          "Anesthesiologist 3",
        "Surgeon 4",   "Anesthesiologist 4"};
    for (int r = 1; r <= kSlots; ++r) {
        geDoctors1_->setTextMatrix(r, 0, QString::fromLatin1(captions[r - 1]));
    }
}

// Copies the body cells as far as both grids reach, without the header row and the caption column.
// With no opener's grid the copy stays blank and CheckGrdDoctor leaves one empty tab.
void frmDoctorServices::SetGrid() {
    if (objGrdDoctors_ == nullptr) {
        return;
    }
    const int rows = std::min(geDoctors1_->Rows(), objGrdDoctors_->Rows());
    const int cols = std::min(geDoctors1_->Cols(), objGrdDoctors_->Cols());
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) {
            geDoctors1_->setTextMatrix(r, c, objGrdDoctors_->TextMatrix(r, c));
        }
    }
}

// Packs the filled slots to the top and shows a tab for each, up to nine. With codes in slots 1
// and 4, slots 2 and 3 are removed, slot 4 becomes row 2 and one blank row is left after it; tabs
// 0 and 1 show, tabs 2 to 8 are hidden.
void frmDoctorServices::CheckGrdDoctor() {
    int r = 1;
    while (r < geDoctors1_->Rows()) {
        if (!geDoctors1_->TextMatrix(r, kColCode).trimmed().isEmpty()) {
            ++r;
        } else if (r == geDoctors1_->Rows() - 1) {
            break;
        } else {
            // r stays put: the next row has moved up into its place and has yet to be checked.
            geDoctors1_->RemoveRow(r);
        }
    }
    const int n = doctorRows();
    for (int t = n; t < kTabs; ++t) {
        SSTab_->setTabVisible(t, t == 0 && n == 0);
    }
    if (n > 5) {
        pic1_->hide();
    }
    for (int row = 1; row < geDoctors1_->Rows() && row <= kTabs; ++row) {
        GetDrName(geDoctors1_->TextMatrix(row, kColCode).trimmed(), row - 1);
    }
}

// Counts the doctors, capped at the nine tabs: a tenth filled slot gets no tab and no list of its
// own.
int frmDoctorServices::doctorRows() const {
    int n = 0;
    for (int r = 1; r < geDoctors1_->Rows(); ++r) {
        if (!geDoctors1_->TextMatrix(r, kColCode).trimmed().isEmpty()) {
            ++n;
        }
    }
    return std::min(n, static_cast<int>(kTabs));
}

// Names the tab when the doctor belongs to the patient's computation. Otherwise, or when the call
// fails, the label stays blank and doctorLabel falls back to the code.
void frmDoctorServices::GetDrName(const QString& code, int index) {
    if (code.isEmpty() || index < 0 || index >= kTabs) {
        return;
    }
    try {
        data::Db& db = data::connection();
        if (data::dailyservices::isDoctorOfComputation(db, strIdNum_, code)) {
            const data::RecordSet rs =
                db.call(QStringLiteral("Patient_Data.dbo.fn_GetDrName"), {code});
            lblDrName_[index]->setText(rs.text(QStringLiteral("DoctorName")));
        }
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
    }
}

// Stored group 2 selects index 1. No stored group, or a failed read, selects the first type.
void frmDoctorServices::LoadPatientType() {
    int index = 0;
    try {
        const std::optional<int> group =
            data::dailyservices::patientGroupOf(data::connection(), strIdNum_);
        if (group) {
            // A group other than 1 to 3 shows the first type.
            index = *group >= 1 && *group <= 3 ? *group - 1 : 0;
        }
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
    }
    cmbPatientType_->setCurrentIndex(index);
}

// Resets a tab to the header and one blank row. The single 0 in storedOrder_ stands for that row,
// so both start at the same length.
void frmDoctorServices::GridInit(int index) {
    ui::FlexGrid& g = *grdDoctor_[index];
    g.Clear();
    g.setRows(2);
    g.setCols(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(0, 300);
    g.setColWidth(1, 4000);
    g.setTextMatrix(0, 0, QStringLiteral("#"));
    g.setTextMatrix(0, 1, QStringLiteral("Date of Discharges"));
    g.setTextMatrix(1, 0, QStringLiteral("1"));
    storedOrder_[index] = {0};
    intMaxDates_ = 40;
}

// Row r of the copy loads tab r - 1. A doctor with three stored dates gets four grid rows, the
// header included, and three entries in storedOrder_.
void frmDoctorServices::LoadDataGrid() {
    try {
        for (int r = 1; r < geDoctors1_->Rows() && r <= kTabs; ++r) {
            const QString code = geDoctors1_->TextMatrix(r, kColCode).trimmed();
            if (code.isEmpty()) {
                continue;
            }
            strDocIDs_[r] = code;
            const QList<data::dailyservices::ServiceDate> dates =
                data::dailyservices::datesOf(data::connection(), strIdNum_, code);
            const int t = r - 1;
            GridInit(t);
            if (dates.isEmpty()) {
                continue;
            }
            ui::FlexGrid& g = *grdDoctor_[t];
            g.setEnabled(true);
            g.setRows(static_cast<int>(dates.size()) + 1);
            storedOrder_[t].clear();
            for (int k = 0; k < dates.size(); ++k) {
                // An invalid stored date shows as a blank cell but keeps its row, so the rows
                // after it stay matched to their stored places.
                const QDate& date = dates[k].date;
                g.setTextMatrix(k + 1, 0, QString::number(k + 1));
                g.setTextMatrix(k + 1, kColDate,
                                date.isValid() ? ui::Format(date, ui::ClaimDateFormat) : QString());
                storedOrder_[t].append(dates[k].orderNum);
            }
        }
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
    }
}

// From another column it merely moves the grid to the date column; the EnterCell signal then calls
// it again, and that call places the editor. placing_ stops signals raised during the placing from
// starting it over.
void frmDoctorServices::grdDoctor_EnterCell(int index) {
    if (placing_) {
        return;
    }
    ui::FlexGrid& g = *grdDoctor_[index];
    if (g.Col() != kColDate) {
        g.setCol(kColDate);
        return;  // entering the date column places the editor
    }
    placing_ = true;
    placeEditor(*txtDate_[index], g, 1);
    placing_ = false;
}

// Copies the editor's text into the current row. Changes to a hidden editor are ignored unless it
// is just being placed.
void frmDoctorServices::txtDate_Change(int index) {
    ui::FlexGrid& g = *grdDoctor_[index];
    if (txtDate_[index]->isVisible() || placing_) {
        g.setTextMatrix(g.Row(), kColDate, txtDate_[index]->text());
    }
}

// Drops a row left blank; the header and rows with text stay. storedOrder_ loses entry row - 1 as
// well, so the later rows keep their stored places.
void frmDoctorServices::RemoveRow(int row, int index) {
    ui::FlexGrid& g = *grdDoctor_[index];
    // The list keeps one row.
    if (g.Rows() <= 2 || row < 1 || row >= g.Rows() ||
        !g.TextMatrix(row, kColDate).trimmed().isEmpty()) {
        return;
    }
    g.RemoveItem(row);
    storedOrder_[index].removeAt(row - 1);
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
    }
}

// Moves between rows. txtDate_Change has already put the typed text in the cell, so the cell is
// tested and not the editor. Enter on a blank row, or on row 40, adds nothing.
void frmDoctorServices::txtDate_KeyDown(int index, int key) {
    ui::FlexGrid& g = *grdDoctor_[index];
    g.setRedraw(false);
    const int row = g.Row();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!g.TextMatrix(row, kColDate).trimmed().isEmpty() && row != intMaxDates_) {
            g.setRows(g.Rows() + 1);
            g.setTextMatrix(g.Rows() - 1, 0, QString::number(g.Rows() - 1));
            // 0 tells cmdDelete_Click that the new row has no stored date to remove.
            storedOrder_[index].append(0);
            g.setRow(row + 1);
        }
    } else if (key == Qt::Key_Up) {
        if (row >= 2) {
            // The row being left lies below the new one, so removing it does not shift the current
            // row.
            g.setRow(row - 1);
            RemoveRow(row, index);
            grdDoctor_EnterCell(index);
        }
    } else if (key == Qt::Key_Down) {
        if (row < g.Rows() - 1) {
            g.setRow(row + 1);
            // A removed row shifts those below: going from a blank row 2 to row 3, row 2 goes, the
            // old row 3 becomes 2, and the grid is set back to 2. The drop in the row count shows
            // that RemoveRow did remove it.
            const int rows = g.Rows();
            RemoveRow(row, index);
            if (g.Rows() < rows) {
                g.setRow(row);  // the row moved up into the place just left
            }
            grdDoctor_EnterCell(index);
        }
    }
    g.setRedraw(true);
}

// Takes Enter, Up and Down before the line edit or the window sees them; returning true ends the
// event there. Other keys are passed on.
bool frmDoctorServices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int t = 0; t < kTabs; ++t) {
            if (watched == txtDate_[t]) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
                    key == Qt::Key_Down) {
                    txtDate_KeyDown(t, key);
                    return true;
                }
            }
        }
    }
    return DoctorsWindow::eventFilter(watched, event);
}

// Copies rows, dates and stored places to the other tabs with the same code: if tabs 0 and 2 share
// one, leaving tab 0 rewrites tab 2. The source replaces the whole list, so callers must pass the
// tab changed last. A tab without a code is skipped, since blank codes would match one another.
void frmDoctorServices::keepDoctorTabsAlike(int index) {
    if (index < 0 || index >= kTabs || strDocIDs_[index + 1].isEmpty()) {
        return;
    }
    const ui::FlexGrid& from = *grdDoctor_[index];
    // Nothing placed over the lists while they are rewritten.
    const QScopedValueRollback<bool> quiet(placing_, true);
    for (int t = 0; t < kTabs; ++t) {
        if (t == index || strDocIDs_[t + 1] != strDocIDs_[index + 1]) {
            continue;
        }
        ui::FlexGrid& to = *grdDoctor_[t];
        txtDate_[t]->hide();
        to.setRows(from.Rows());
        for (int r = 1; r < from.Rows(); ++r) {
            to.setTextMatrix(r, 0, from.TextMatrix(r, 0));
            to.setTextMatrix(r, kColDate, from.TextMatrix(r, kColDate));
        }
        storedOrder_[t] = storedOrder_[index];
    }
}

// Gives the name with the code in brackets, or Doctor and the code when the label is blank.
QString frmDoctorServices::doctorLabel(int index) const {
    const QString name = lblDrName_[index]->text().trimmed();
    return name.isEmpty()
               ? QStringLiteral("Doctor ") + strDocIDs_[index + 1]
               : name + QStringLiteral(" (") + strDocIDs_[index + 1] + QStringLiteral(")");
}

// Checks the lists, then asks the supervisor, then writes, so a wrong date stops the save before
// anything is stored. The procedure gets the date as typed, not the parsed value.
void frmDoctorServices::cmdSave_Click() {
    struct Dates {
        QString code;
        QList<std::pair<int, QString>> dates;  // place in the list, date as typed
    };
    // A doctor in two roles has one list, on each of his tabs: the one shown now is the one the
    // clerk may have changed last; the list is written once.
    keepDoctorTabsAlike(SSTab_->currentIndex());
    QList<Dates> lists;
    QStringList listed;
    for (int t = 0; t < doctorRows(); ++t) {
        if (strDocIDs_[t + 1].isEmpty() || listed.contains(strDocIDs_[t + 1])) {
            continue;
        }
        listed << strDocIDs_[t + 1];
        Dates list{strDocIDs_[t + 1], {}};
        const ui::FlexGrid& g = *grdDoctor_[t];
        // k is the grid row, so blank rows leave gaps: dates in rows 1 and 3 are saved with places
        // 1 and 3.
        for (int k = 1; k < g.Rows(); ++k) {
            const QString text = g.TextMatrix(k, kColDate).trimmed();
            if (text.isEmpty()) {
                continue;
            }
            if (!data::lookup::readDateText(text).isValid()) {
                SSTab_->setCurrentIndex(t);
                ui::MsgBox(QStringLiteral("The date \"") + text + QStringLiteral("\" of ") +
                               doctorLabel(t) + QStringLiteral(" is not a date."),
                           ui::vbExclamation);
                return;
            }
            list.dates.append({k, text});
        }
        // A list without dates is added too: the save then removes that doctor's stored dates and
        // writes none.
        lists.append(list);
    }
    if (!supervisorValidates(QStringLiteral("Save List of Daily Discharge"))) {
        return;
    }
    const QString group = QString::number(cmbPatientType_->currentIndex() + 1);
    // Removal and rewriting share the transaction, because a failure between them would otherwise
    // lose the stored dates.
    const bool saved = writeInOneTransaction([&](data::Db& db) {
        for (const Dates& list : lists) {
            data::dailyservices::removeDates(db, strIdNum_, list.code);
            for (const auto& [place, date] : list.dates) {
                db.call(QStringLiteral("Davrelon..Davre_SaveOPServices"),
                        {strIdNum_, date, QString::number(place), list.code, group});
            }
        }
    });
    if (!saved) {
        return;
    }
    accept();
}

// Removes the stored date first and the grid row afterwards, so a failed removal leaves the list
// as it was.
void frmDoctorServices::cmdDelete_Click(int index) {
    if (!supervisorValidates(QStringLiteral("Delete List of Daily Discharge"))) {
        return;
    }
    ui::FlexGrid& g = *grdDoctor_[index];
    const int row = g.Row();
    // Row 3 looks up entry 2. A row typed since loading yields 0 and skips the database.
    const int stored =
        row >= 1 && row <= storedOrder_[index].size() ? storedOrder_[index][row - 1] : 0;
    try {
        if (stored > 0 && !strDocIDs_[index + 1].isEmpty()) {
            data::dailyservices::removeDate(data::connection(), strIdNum_, strDocIDs_[index + 1],
                                            stored);
        }
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
        return;
    }
    // Hidden before the rows shift, so that txtDate_Change does not write the editor's text into
    // the row that moves up.
    txtDate_[index]->hide();
    if (g.Rows() > 2) {
        g.RemoveItem(row);
        storedOrder_[index].removeAt(row - 1);
        for (int r = 1; r < g.Rows(); ++r) {
            g.setTextMatrix(r, 0, QString::number(r));
        }
    } else {
        // The list keeps one (empty) row.
        g.setTextMatrix(1, kColDate, QString());
        storedOrder_[index] = {0};
    }
    // The date is gone from the doctor's other tabs too.
    keepDoctorTabsAlike(index);
}

DAVRELON_WINDOW(frmDoctorServices) {
    return modalEntry<frmDoctorServices>();
}

}  // namespace doctors
