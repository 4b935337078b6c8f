/*
 * Shows the TB-DOTS claims of a chosen date in a grid, where lines can be added, replaced or
 * deleted by admission number before they are recorded as transmitted. Form_Load sets the date and
 * LoadList fills the grid, whose last row is kept blank for the next entry. The selected row sets
 * the mode: on the blank row cmdAdd_ reads &Add, on another it reads &Change, and AddPatientToGrid
 * goes by that caption. cmdAdd_Click loads the claim into a shared claim record, from which
 * AddPatientToGrid then reads. Added and changed lines exist only in the grid until
 * cmdGenerate_Click writes them, while a deletion goes to the database at once.
 */
#include "transmittal/frmTransmittalTBDots.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "claims/TransmittalCore.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/TransmittalStore.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/modTemp_Grid.h"
#include "outside/ClaimHospital.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "transmittal/TransmittalGrid.h"
#include "transmittal/TransmittalWindows.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace transmittal {

namespace {

constexpr quint32 kTBDotsInfoBackground = 0x80000018u;

void tbDotsInformation(const QString& text) {
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("MESSAGE"));
}

// The record belongs to the shared components and not to this window. Whatever was loaded last is
// what the next reader gets, so AddPatientToGrid has to follow its Load directly.
outside::ClaimRecord& tbDotsClaimRecord() {
    return state::ensure(outside::components().objClaimRecord);
}

}  // namespace

frmTransmittalTBDots::frmTransmittalTBDots(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransmittalTBDots"));
    setWindowTitle(QStringLiteral("Transmittal Report for TB-Dots Patient"));
    auto button = [this](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // In a QDialog a push button is an auto-default button unless told otherwise, and Enter
        // would press it. The admission box has its own key handling in eventFilter.
        b->setAutoDefault(false);
        return b;
    };
    auto* fraEntry = new QGroupBox(QStringLiteral("&1. Admission No. Entry"), this);
    txtAdmNum_ = new QLineEdit(fraEntry);
    txtAdmNum_->setObjectName(QStringLiteral("txtAdmNum"));
    txtAdmNum_->installEventFilter(this);
    cmdAdd_ = button(QStringLiteral("&Add"), QStringLiteral("cmdAdd"));
    auto* entry = new QHBoxLayout(fraEntry);
    entry->addWidget(txtAdmNum_, 1);
    entry->addWidget(cmdAdd_);
    auto* fraClaims = new QGroupBox(QStringLiteral("&2. Claims for Transmittal"), this);
    flexMSHEntry_ = new ui::FlexGrid(fraClaims);
    flexMSHEntry_->setObjectName(QStringLiteral("flexMSHEntry"));
    cmdDelete_ = button(QStringLiteral("&Delete"), QStringLiteral("cmdDelete"));
    auto* claims = new QVBoxLayout(fraClaims);
    claims->addWidget(flexMSHEntry_, 1);
    claims->addWidget(cmdDelete_, 0, Qt::AlignLeft);
    auto* fraDate = new QGroupBox(QStringLiteral("&3. Transmittal Date"), this);
    dpTransDate_ = new ui::DateBox(fraDate);
    dpTransDate_->setObjectName(QStringLiteral("dpTransDate"));
    dpTransDate_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dpTransDate_->setCalendarPopup(true);
    (new QHBoxLayout(fraDate))->addWidget(dpTransDate_);
    cmdGenerate_ =
        button(QStringLiteral("&Generate Transmittal Report"), QStringLiteral("cmdGenerate"));
    cmdClose_ = button(QStringLiteral("&Close"), QStringLiteral("cmdClose"));

    auto* side = new QVBoxLayout;
    side->addWidget(fraEntry);
    side->addWidget(fraDate);
    side->addStretch(1);
    side->addWidget(cmdGenerate_);
    side->addWidget(cmdClose_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fraClaims, 1);
    layout->addLayout(side);
    resize(ui::twipsSize(10500, 6000));

    connect(cmdAdd_, &QPushButton::clicked, this, &frmTransmittalTBDots::cmdAdd_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmTransmittalTBDots::cmdDelete_Click);
    connect(cmdGenerate_, &QPushButton::clicked, this, &frmTransmittalTBDots::cmdGenerate_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(txtAdmNum_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An empty box disables the button only in the &Add mode. In the &Change mode
        // flexMSHEntry_Click has enabled it, and typing does not alter that.
        if (cmdAdd_->text() == QLatin1String("&Add")) {
            cmdAdd_->setEnabled(!text.isEmpty());
        }
    });
    connect(dpTransDate_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // Form_Load sets the date while loading_ is true and then calls LoadList itself. Without
        // this guard a changed date would load the list twice.
        if (!loading_) {
            LoadList(d);
        }
    });
    // All three signals share one handler, so the caption and the buttons follow the current row
    // whether it is reached by a click, by moving between cells or by focus.
    for (auto signal : {&ui::FlexGrid::Click, &ui::FlexGrid::EnterCell, &ui::FlexGrid::GotFocus}) {
        connect(flexMSHEntry_, signal, this, &frmTransmittalTBDots::flexMSHEntry_Click);
    }
    connect(flexMSHEntry_, &ui::FlexGrid::LeaveCell, this,
            [this] { modTemp::ResetGridHighlight(*flexMSHEntry_, false, kTBDotsInfoBackground); });
}

void frmTransmittalTBDots::Form_Load() {
    activateLayouts(*this);
    loading_ = true;
    const QDate today = ui::limitToToday(*dpTransDate_);
    dpTransDate_->setDate(today);
    // Set here by hand, because clearing a box that is already empty emits no textChanged and the
    // handler would not run.
    cmdAdd_->setEnabled(false);
    txtAdmNum_->clear();
    loading_ = false;
    LoadList(today);
}

// The columns are line number, admission number, patient name and member name. The fifth has no
// heading, and LoadList gives it no width.
void frmTransmittalTBDots::ClearGrid() {
    clearClaimsGrid(*flexMSHEntry_, QStringLiteral("># |<Adm. # |<Patient Name |<Member Name"), 5);
}

// Gives the grid row of the number, which is also its line number on screen; cmdAdd_Click takes a
// result above 0 as found.
int frmTransmittalTBDots::SearchFromList(const QString& admNum) const {
    return searchFromList(*flexMSHEntry_, admNum);
}

bool frmTransmittalTBDots::ThereAreEntries() const {
    return thereAreEntries(*flexMSHEntry_);
}

// Refills the whole grid, so lines that were added but not yet recorded are dropped when the date
// changes. Redraw stays off until the rows, numbers and highlight are all in place.
void frmTransmittalTBDots::LoadList(const QDate& date) {
    ui::FlexGrid& g = *flexMSHEntry_;
    g.setRedraw(false);
    ClearGrid();
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davre_TBDotsTransmittalList"), {callDate(date)});
    if (rs.recordCount() == 0) {
        // With no claims the grid is left with its blank entry line, numbered 1.
        ClearGrid();
        g.setTextMatrix(1, 0, QStringLiteral("1"));
    } else {
        data::setDataSource(g, rs);
        // Adds the blank entry row below the claims. With three claims under the heading the grid
        // goes from 4 rows to 5, and row 4 is the blank one that setRow selects below.
        g.setRows(g.Rows() + 1);
        // Done after the binding, so the grid ends with five columns and a hidden last one
        // whatever the record set brought.
        g.setCols(5);
        g.setColWidth(4, 0);
    }
    numberRows(g);
    g.setRow(g.Rows() - 1);
    modTemp::ResetGridHighlight(g, true, kTBDotsInfoBackground);
    g.setRedraw(true);
    // The blank last row is now the current one, so the mode is &Add and there is nothing to
    // delete. This matches the rule in flexMSHEntry_Click.
    cmdAdd_->setText(QStringLiteral("&Add"));
    cmdDelete_->setEnabled(false);
}

bool frmTransmittalTBDots::isTBDotsPatient(const QString& idNum) const {
    return data::transmittals::isTBDotsPatient(data::connection(), idNum);
}

void frmTransmittalTBDots::cmdAdd_Click() {
    const QString n = txtAdmNum_->text().trimmed();
    const auto refuse = [this](const QString& text) {
        tbDotsInformation(text);
        txtAdmNum_->clear();
        txtAdmNum_->setFocus();
    };
    if (const int line = SearchFromList(n); line > 0) {
        refuse(n + QStringLiteral(" is already in line number ") + QString::number(line) +
               QStringLiteral("."));
        return;
    }
    // An empty text means that no transmittal date was found; otherwise the text is shown as part
    // of the message.
    const QString transmitted = modTemp::GetTransmittalDate(n);
    if (!transmitted.isEmpty()) {
        refuse(QStringLiteral("Patients already transmitted.! ") + transmitted);
        return;
    }
    if (!isTBDotsPatient(n)) {
        refuse(QStringLiteral("Record does not belong to TBDots Patient! "));
        return;
    }
    // Load reports through this flag. The member number may be read only once it is true, as the
    // shared record could otherwise still hold something else.
    bool found = false;
    tbDotsClaimRecord().Load(n, &found);
    if (!found) {
        refuse(QStringLiteral("Record not found!"));
        return;
    }
    if (tbDotsClaimRecord().Member().MemberNumber().isEmpty()) {
        refuse(QStringLiteral("You have not yet entered data for member."));
        return;
    }
    AddPatientToGrid();
}

// Takes the claim from the shared record, so it may be called only after cmdAdd_Click has loaded
// and checked one.
void frmTransmittalTBDots::AddPatientToGrid() {
    ui::FlexGrid& g = *flexMSHEntry_;
    outside::ClaimRecord& claim = tbDotsClaimRecord();
    if (cmdAdd_->text() == QLatin1String("&Add")) {
        modTemp::ResetGridHighlight(g, false, kTBDotsInfoBackground);
        // The blank last row takes the claim and a new blank row is added. With 4 rows, row 3 is
        // filled, the count becomes 5, and row 4 gets the number 4 and is selected. A line's
        // number thus equals its row index.
        const int last = g.Rows() - 1;
        g.setTextMatrix(last, 1, claim.IdNum());
        g.setTextMatrix(last, 2, claim.PatientName());
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(g.Rows() - 1, 0, QString::number(g.Rows() - 1));
        g.setRow(g.Rows() - 1);
        modTemp::ResetGridHighlight(g, true, kTBDotsInfoBackground);
        // Clearing the box also disables the button through the textChanged handler until another
        // number is typed.
        txtAdmNum_->clear();
        txtAdmNum_->setFocus();
    } else {
        // A change overwrites the current row in place, so the row count and the line numbers stay
        // as they are.
        g.setTextMatrix(g.Row(), 1, claim.IdNum());
        g.setTextMatrix(g.Row(), 2, claim.PatientName());
        txtAdmNum_->clear();
        g.setFocus();
    }
}

void frmTransmittalTBDots::cmdGenerate_Click() {
    if (!ui::dateBoxesAccept(this)) {
        return;
    }
    if (!ThereAreEntries()) {
        tbDotsInformation(QStringLiteral("There are not entries."));
        txtAdmNum_->setFocus();
        return;
    }
    // User and date are read once, so that each claim of the transmittal and the claim record
    // carry the same values.
    const QString user = data::employeeCode();
    const QString date = callDate(dpTransDate_->date());
    tbDotsClaimRecord().TransmittalUserDate(user, date);
    // All lines are written in one transaction. If it fails, the method ends before a letter is
    // opened.
    const bool saved = saveInTransaction([&](data::Db& db) {
        for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
            const QString id = flexMSHEntry_->TextMatrix(r, 1).trimmed();
            // Passes over the blank entry row.
            if (!id.isEmpty()) {
                db.call(QStringLiteral("Davre_UpdateTransmittal"),
                        {id, user, date, "False", 1, "O"});
                db.call(QStringLiteral("Davre_InsertTransmittal"), {id, user, date, "False", 1});
            }
        }
    });
    if (!saved) {
        return;
    }
    const QString viewer = QStringLiteral("frmView2");
    // The claims are already saved at this point. A missing viewer window costs only the letter,
    // not the transmittal.
    if (ui::Windows::has(viewer)) {
        outside::Signatories& signatory = tbDotsClaimRecord().Signatories();
        ui::Windows::open(viewer,
                          {{QStringLiteral("WhatReport"), 13},
                           {QStringLiteral("Title"), QStringLiteral("Transmittal Letter")},
                           {QStringLiteral("UserID"), user},
                           {QStringLiteral("Signatory"), signatory.SignatoryName().toUpper()},
                           {QStringLiteral("OffCap"), signatory.OfficialCapacity()}});
    } else {
        tbDotsInformation(QStringLiteral("The TB-DOTS transmittal letter is not available yet."));
    }
    tbDotsClaimRecord().TransmittalUserDate(user, date);
}

void frmTransmittalTBDots::cmdDelete_Click() {
    ui::FlexGrid& g = *flexMSHEntry_;
    const int row = g.Row();
    const QString id = g.TextMatrix(row, 1).trimmed();
    // Neither the heading nor the blank entry row can be deleted.
    if (row < 1 || id.isEmpty()) {
        return;
    }
    state::Hospital& s = state::hospital();
    // The result of the prompt's exec is not used. The answer is read afterwards from
    // blnUserValidated in the shared hospital state, which also decides when no prompt is shown.
    if (s.blnAllowUserVerification) {
        auto& prompt = ui::Instances::fresh<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(QStringLiteral("Deleted TBDots Patient for transmittal, Adm.No ") + id +
                          QStringLiteral(" , UserID: ") + data::employeeCode());
        ui::Dialogs::exec(prompt);
    }
    // The question is asked only if the user counts as validated, because the first condition ends
    // the test.
    if (!s.blnUserValidated ||
        ui::MsgBox(QStringLiteral("Are you sure to delete?"), ui::vbYesNo + ui::vbQuestion,
                   QStringLiteral("MESSAGE")) != ui::vbYes) {
        return;
    }
    // The database comes first and the grid second, so a failed deletion leaves the line in view.
    if (!saveInTransaction([&](data::Db& db) {
            db.call(QStringLiteral("Davre_DeleteTransmittal"), {id, 0});
        })) {
        return;
    }
    g.RemoveItem(row);
    numberRows(g);
}

void frmTransmittalTBDots::flexMSHEntry_Click() {
    ui::FlexGrid& g = *flexMSHEntry_;
    // Rows are counted from 0, so with 5 rows the blank entry row is row 4. Adding needs a typed
    // number before the button is enabled; changing an existing line does not.
    const bool last = g.Rows() == g.Row() + 1;
    cmdAdd_->setText(last ? QStringLiteral("&Add") : QStringLiteral("&Change"));
    cmdAdd_->setEnabled(!last || !txtAdmNum_->text().isEmpty());
    cmdDelete_->setEnabled(!last);
    modTemp::ResetGridHighlight(g, true, kTBDotsInfoBackground);
}

// Escape arrives here. Turning it into close() sends it through closeEvent and its question, just
// like the Close button.
void frmTransmittalTBDots::reject() {
    close();
}

void frmTransmittalTBDots::closeEvent(QCloseEvent* event) {
    closeAfterQuestion(*this, event, true);
}

bool frmTransmittalTBDots::eventFilter(QObject* watched, QEvent* event) {
    // The base class sees the event only if admissionBoxEvent did not handle it.
    return admissionBoxEvent(txtAdmNum_, watched, event, [this] { cmdAdd_Click(); }) ||
           QDialog::eventFilter(watched, event);
}

DAVRELON_WINDOW(frmTransmittalTBDots) {
    return modalEntry<frmTransmittalTBDots>();
}

DAVRELON_COMMAND(frmDavrelon, mnuTBDotsTransmittalReport) {
    openModal<frmTransmittalTBDots>();
}

}  // namespace transmittal
