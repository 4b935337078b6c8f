/*
 * Lets a user tag one claim as returned to the hospital, change or remove that tag, and list the
 * tagged claims. The first window needs its claim number before Form_Load, which clears the
 * fields, shows the patient through LoadInfo and lets CheckRTH decide between a new tag and an
 * update. Save and untag both go through UpdateRTH, which tells them apart by untag_, so each
 * handler sets that flag first. The list window takes no claim: it runs one stored procedure on
 * load and shows a bounded number of rows. Database errors are caught in the Form_Load methods and
 * in UpdateRTH and shown in a message box.
 */
#include "status/frmDeferredClaims.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/ClaimStatusMarks.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/NameListBound.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_People.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "printing/engine/ProgramFonts.h"
#include "status/StatusWindow.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/FlexGrid.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Twips.h"

namespace status {

frmDeferredClaims::frmDeferredClaims(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmDeferredClaims"));
    setWindowTitle(QStringLiteral("Returned to Hopital Claims"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    lblIDNum_ = label("lblIDNum");
    lblName_ = label("lblName");
    lblAdmDate_ = label("lblAdmDate");
    lblDcrDate_ = label("lblDcrDate");
    form->addRow(QStringLiteral("Admission #   :"), lblIDNum_);
    form->addRow(QStringLiteral("Patient Name:"), lblName_);
    form->addRow(QStringLiteral("Adm. Date     :"), lblAdmDate_);
    form->addRow(QStringLiteral("Dcr. Date       :"), lblDcrDate_);
    dtpRTH_ = new ui::DateBox(this);
    dtpRTH_->setObjectName(QStringLiteral("dtpRTH"));
    dtpRTH_->setCalendarPopup(true);
    dtpRTH_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    form->addRow(QStringLiteral("Date Returned  :"), dtpRTH_);
    txtRTHRemarks_ = new QPlainTextEdit(this);
    txtRTHRemarks_->setObjectName(QStringLiteral("txtRTHRemarks"));
    txtRTHRemarks_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the buttons instead of putting a tab character into the remarks.
    txtRTHRemarks_->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Remarks:"), txtRTHRemarks_);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    cmdSave_ = makeButton(this, QStringLiteral("&Save"), QStringLiteral("cmdSave"));
    cmdUntaggedRTH_ = makeButton(this, QStringLiteral("&Untag Patient From RTH"),
                                 QStringLiteral("cmdUntaggedRTH"));
    QPushButton* close = makeButton(this, QStringLiteral("&Close"), QStringLiteral("cmdClose"));
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdUntaggedRTH_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(ui::twipsSize(6600, 4400));

    // The date is checked first because tagReturned receives it. When the check fails, the handler
    // returns before accept(), so the window stays open for a correction.
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        if (!ui::dateBoxesAccept(this)) {
            return;
        }
        untag_ = false;
        UpdateRTH();
        accept();
    });
    // Untagging sends neither the date nor the remarks, so the date box is not checked here.
    connect(cmdUntaggedRTH_, &QPushButton::clicked, this, [this] {
        untag_ = true;
        UpdateRTH();
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts the window into its new-tag state before anything is read, then switches it to updating if
// the claim already carries a tag. The order matters, since CheckRTH overwrites the date and
// remarks set here.
void frmDeferredClaims::Form_Load() {
    for (QLabel* l : {lblIDNum_, lblName_, lblAdmDate_, lblDcrDate_}) {
        l->clear();
    }
    txtRTHRemarks_->clear();
    cmdSave_->setText(QStringLiteral("&Save"));
    cmdUntaggedRTH_->setEnabled(false);
    dtpRTH_->setDate(QDate::currentDate());
    try {
        // Both calls share one try: if LoadInfo throws, the tag is not looked up and the window
        // stays in its Save state with untagging disabled.
        LoadInfo();
        if (CheckRTH()) {
            cmdSave_->setText(QStringLiteral("&Update"));
            cmdUntaggedRTH_->setEnabled(true);
        }
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

// Picks the kind of record by the form of the claim number: "1234" is numeric and opens as an
// admission, "1234B" is not and opens as an outpatient visit. Without a patient store, or when the
// record does not open, the labels stay as Form_Load cleared them.
void frmDeferredClaims::LoadInfo() {
    const auto store = outside::components().objPatientStore;
    if (!store) {
        return;
    }
    // Gives " Last, First Middle" for either kind of visit, with a leading space as a margin in
    // the framed label. An empty middle name leaves a trailing space.
    const auto name = [](const outside::PatientVisit& v) {
        return QLatin1Char(' ') + v.Patient().LastName().trimmed() + QStringLiteral(", ") +
               v.Patient().FirstName().trimmed() + QLatin1Char(' ') +
               v.Patient().MiddleName().trimmed();
    };
    const QString dateFormat = QStringLiteral("MM/dd/yyyy");
    if (ui::IsNumeric(idNum_)) {
        outside::PatientVisit& admission = store->clsAdmission();
        if (admission.OpenAdmission(idNum_)) {
            lblName_->setText(name(admission));
            // 12/30/1899 is day zero of OLE dates and is treated here as no date. An invalid QDate
            // sorts before it, so both fail the test and the label stays blank.
            if (admission.AdmissionDate().date() > QDate(1899, 12, 30)) {
                lblAdmDate_->setText(QLatin1Char(' ') +
                                     admission.AdmissionDate().toString(dateFormat));
            }
            const QString discharged = mdlMembers::GetValidDischargeDate(idNum_);
            if (!discharged.isEmpty()) {
                lblDcrDate_->setText(QLatin1Char(' ') + discharged);
            }
            lblIDNum_->setText(QLatin1Char(' ') + admission.IDNumber());
        }
        return;
    }
    outside::PatientVisit& visit = store->clsOutPatient();
    if (visit.OpenOutPatient(idNum_)) {
        lblName_->setText(name(visit));
        lblIDNum_->setText(visit.IDNumber());
        // An outpatient visit fills both date labels from its one AdmissionDate.
        lblAdmDate_->setText(visit.AdmissionDate().toString(dateFormat));
        lblDcrDate_->setText(visit.AdmissionDate().toString(dateFormat));
    }
}

// Besides telling whether the claim is tagged, this copies the stored tag into the entry fields.
// An untagged claim leaves them alone; a tag without a valid date fills in the remarks but keeps
// today's date from Form_Load.
bool frmDeferredClaims::CheckRTH() {
    const data::claimstatus::Return returned =
        data::claimstatus::returnOf(data::connection(), idNum_);
    if (!returned.tagged) {
        return false;
    }
    if (returned.date.isValid()) {
        dtpRTH_->setDate(returned.date);
    }
    txtRTHRemarks_->setPlainText(returned.remarks);
    return true;
}

// Removes or writes the tag according to untag_, once the supervisor prompt allows it. The prompt
// gets the same text for both actions, and a refusal returns before the database is touched.
void frmDeferredClaims::UpdateRTH() {
    if (!supervisorAllows(QStringLiteral("Save - Deferred Claims"), idNum_.trimmed())) {
        return;
    }
    try {
        if (untag_) {
            data::claimstatus::untagReturned(data::connection(), idNum_.trimmed());
        } else {
            data::claimstatus::tagReturned(data::connection(), idNum_.trimmed(), dtpRTH_->date(),
                                           txtRTHRemarks_->toPlainText().trimmed());
        }
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

frmRTHList::frmRTHList(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmRTHList"));
    setWindowTitle(QStringLiteral("Returned To Hospital"));
    auto* layout = new QVBoxLayout(this);
    grdRTH_ = makeStatusGrid(this, QStringLiteral("grdRTH"), layout);
    grdRTH_->setFont(engine::ProgramFonts::font(QStringLiteral("Courier New")));
    auto* buttons = new QHBoxLayout;
    lblMore_ = new QLabel(this);
    lblMore_->setObjectName(QStringLiteral("lblMore"));
    buttons->addWidget(lblMore_);
    buttons->addStretch(1);
    QPushButton* exit = makeButton(this, QStringLiteral("Exit"), QStringLiteral("cmdExit"));
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    resize(ui::twipsSize(9300, 5200));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRTHList::Form_Load() {
    // Stays empty when the call fails, so the rest still runs, with no rows and a blank lblMore_.
    data::RecordSet rows;
    try {
        rows = data::connection().call(QStringLiteral("Davrelon..Davre_CheckRTHClaims"));
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
    // The list holds one row more than it shows when more claims are returned.
    const bool more = rows.recordCount() > data::lists::kNameListBound;
    if (more) {
        // Cuts off the surplus. `more` has to be worked out before this, because afterwards the
        // count equals the bound. With a bound of 100, 101 rows would set it and leave 100 to
        // show, while exactly 100 would be shown uncut and without the notice.
        rows = data::RecordSet(rows.columns(), rows.rows().first(data::lists::kNameListBound));
    }
    lblMore_->setText(more ? QString::fromLatin1(data::lists::kReturnedListMore) : QString());
    // Headings and widths pair up by position, seven of each, so a column added to one needs its
    // partner in the other. The marks <, ^ and > align a column left, centred and right; the last
    // width, 0, belongs to Days.
    showRows(*grdRTH_, rows,
             QStringLiteral("<# |<Adm. # |<Patient Name |^Member # |^Confinement Date |>Claims "
                            "|^Days"),
             {275, 800, 2500, 1600, 2400, 1000, 0}, true);
}

DAVRELON_WINDOW(frmDeferredClaims) {
    return ui::loadedWindow<frmDeferredClaims>();
}

DAVRELON_WINDOW(frmRTHList) {
    return ui::loadedWindow<frmRTHList>();
}

// The selected claim, when it has been transmitted.
DAVRELON_COMMAND(frmDavrelon, btnRTH) {
    // Opens the list by name, which must match its DAVRELON_WINDOW entry above. No claim number is
    // handed over.
    ui::Windows::open(QStringLiteral("frmRTHList"));
}

}  // namespace status
