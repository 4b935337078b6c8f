/*
 * Shows the hospital's stored settings and lets the user change them. Form_Load reads the settings
 * row, brings the shared hospital header to the same row version and fills the boxes. While the
 * window is open, the event filter limits typing and looks up the account and package codes when
 * the focus leaves their boxes. Saving checks the entries, passes the supervisor prompt, writes
 * the row with the version read at loading, and then copies the new values into the header and the
 * settings held in memory.
 */
#include "masters/frmHospInfo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/MasterFileLookups.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_Settings.h"
#include "data/modTemp_Settings.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/ListPatients.h"
#include "data/widgets/SaveFailure.h"
#include "masters/MastersKit.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/controls/LookupSearch.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/CancelButton.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace masters {

namespace {

// The longest text of each box, by its number.
constexpr int kHospInfoLengths[13] = {100, 50, 20, 5, 1, 10, 10, 100, 100, 10, 50, 50, 50};

const QString kHospInfoDateFormat = QStringLiteral("MM/dd/yyyy");

}  // namespace

// The thirteen boxes are made before any layout, because buildInfoRows places them by number. That
// number also picks a box's limit in kHospInfoLengths and its meaning in Form_Load and
// cmdSave_Click, so renumbering a box means changing all of them together.
frmHospInfo::frmHospInfo(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmHospInfo"));
    setWindowTitle(QStringLiteral("Hospital Info"));
    for (int i = 0; i < 13; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtHospInfo(%1)").arg(i));
        box->installEventFilter(this);
        txtHospInfo_.append(box);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildInfoRows());
    auto* phase = new QGroupBox(QStringLiteral("Activate Phase 1"), this);
    auto* ph = new QHBoxLayout(phase);
    chkPhase1_[0] = new QCheckBox(QStringLiteral("Check MDR"), phase);
    chkPhase1_[0]->setObjectName(QStringLiteral("chkPhase1(0)"));
    chkPhase1_[1] = new QCheckBox(QStringLiteral("Generate Tracking Number"), phase);
    chkPhase1_[1]->setObjectName(QStringLiteral("chkPhase1(1)"));
    ph->addWidget(chkPhase1_[0]);
    ph->addWidget(chkPhase1_[1]);
    layout->addWidget(phase);
    chkReportDescription_ = new QCheckBox(QStringLiteral("Show Report Description"), this);
    chkReportDescription_->setObjectName(QStringLiteral("chkReportDescription"));
    layout->addWidget(chkReportDescription_);
    // This creates cmdSave_ and cmdClose_, so it must run before the lines below that set up and
    // connect them.
    layout->addLayout(buildCommandRow());
    resize(ui::twipsSize(9000, 8400));
    // Closing does not validate the box the focus leaves.
    cmdClose_->setFocusPolicy(Qt::NoFocus);
    ui::markCancelButton(cmdClose_);
    // A PCF its rule refuses is refused when its edit ends, in the save's words, the text kept.
    ui::makeAmountBox(txtHospInfo_[5], QStringLiteral("The PCF"), data::masterfiles::pcfRule());
    connect(cmdSave_, &QPushButton::clicked, this, &frmHospInfo::cmdSave_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
}

// The hospital's boxes, one a row under its label: beds with their arrows, the account and the
// newborn package with their searches, the two implementation dates.
QGridLayout* frmHospInfo::buildInfoRows() {
    auto* grid = new QGridLayout;
    int row = 0;
    // Puts one field on the next grid row. The label is the field's buddy, so the letter after its
    // & moves the focus there. A second extra widget gets twice the field's stretch, which leaves
    // room for a looked-up name beside a short code.
    auto addRow = [&](const char* label, QWidget* field, QWidget* extra = nullptr,
                      QWidget* extra2 = nullptr) {
        auto* l = new QLabel(QString::fromLatin1(label), this);
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(field, 1);
        if (extra != nullptr) {
            h->addWidget(extra);
        }
        if (extra2 != nullptr) {
            h->addWidget(extra2, 2);
        }
        grid->addLayout(h, row, 1);
        ++row;
    };
    // Boxes 7 and 8 show the company name and the package description that the lookups find; the
    // save does not read them.
    txtHospInfo_[7]->setReadOnly(true);
    txtHospInfo_[8]->setReadOnly(true);
    addRow("&Hospital Name", txtHospInfo_[0]);
    addRow("&Address", txtHospInfo_[1]);
    addRow("A&ccreditation #", txtHospInfo_[2]);
    auto* upBeds = new QWidget(this);
    upBeds->setObjectName(QStringLiteral("upBeds"));
    auto* ub = new QVBoxLayout(upBeds);
    ub->setContentsMargins(0, 0, 0, 0);
    ub->setSpacing(0);
    auto* up = new QToolButton(upBeds);
    up->setObjectName(QStringLiteral("upBeds(up)"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(upBeds);
    down->setObjectName(QStringLiteral("upBeds(down)"));
    down->setArrowType(Qt::DownArrow);
    ub->addWidget(up);
    ub->addWidget(down);
    addRow("&Beds", txtHospInfo_[3], upBeds);
    addRow("&Category", txtHospInfo_[4],
           new QLabel(QStringLiteral("1 - Primary; 2 - Secondary; 3 - Tertiary"), this));
    addRow("&PCF", txtHospInfo_[5]);
    auto* cmdAccountSearch =
        masterButton(this, QStringLiteral("..."), QStringLiteral("cmdAccountSearch"));
    addRow("Account #", txtHospInfo_[6], cmdAccountSearch, txtHospInfo_[7]);
    auto* cmdNBPSearch = masterButton(this, QStringLiteral("..."), QStringLiteral("cmdNBPSearch"));
    addRow("Newborn Pack.", txtHospInfo_[9], cmdNBPSearch, txtHospInfo_[8]);
    addRow("&Administrator", txtHospInfo_[10]);
    addRow("&Admin. Position", txtHospInfo_[11]);
    addRow("Medical Social Service Division OIC", txtHospInfo_[12]);
    dtpFormsDate_ = new ui::DateBox(this);
    dtpFormsDate_->setObjectName(QStringLiteral("dtpFormsDate"));
    dtpBenefitsDate_ = new ui::DateBox(this);
    dtpBenefitsDate_->setObjectName(QStringLiteral("dtpBenefitsDate"));
    for (QDateEdit* d : {dtpFormsDate_, dtpBenefitsDate_}) {
        d->setDisplayFormat(kHospInfoDateFormat);
        d->setCalendarPopup(true);
    }
    addRow("&Forms Implementation", dtpFormsDate_);
    addRow("&Benefit Package Implementation", dtpBenefitsDate_);
    // The searches do not validate the box the focus leaves.
    for (QPushButton* b : {cmdAccountSearch, cmdNBPSearch}) {
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up, &QToolButton::clicked, this, [this] { stepBeds(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepBeds(-1); });
    // The numbers are those of the code boxes, 6 for the account and 9 for the package;
    // forceSearch chooses its lookup by them.
    connect(cmdAccountSearch, &QPushButton::clicked, this, [this] { forceSearch(6); });
    connect(cmdNBPSearch, &QPushButton::clicked, this, [this] { forceSearch(9); });
    return grid;
}

// "&Save" and "&Close", at the right.
QHBoxLayout* frmHospInfo::buildCommandRow() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave_ = masterButton(this, QStringLiteral("&Save"), QStringLiteral("cmdSave"));
    cmdClose_ = masterButton(this, QStringLiteral("&Close"), QStringLiteral("cmdClose"));
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose_);
    return buttons;
}

// Defined here, where data::ListPatients is a complete type, because objPackageList_ owns one and
// has to be able to delete it.
frmHospInfo::~frmHospInfo() = default;

void frmHospInfo::Form_Load() {
    outside::HospitalHeader& header =
        state::ensure(outside::components().objClaimRecord).HospitalHeader();
    // Emptied first, so a box that gets no value below, as when there is no settings row, does not
    // keep text from an earlier opening.
    for (QLineEdit* box : txtHospInfo_) {
        box->clear();
    }
    std::optional<data::masterfiles::HospitalInfo> info;
    try {
        info = data::masterfiles::readHospitalInfo(data::connection());
        // The header this workstation holds is the settings row as it read or saved it; when
        // another workstation saved the row since, the header is read again, so that the
        // window shows (and a save keeps) what is stored.
        openedVersion_ = info ? info->version : 0;
        // If the header holds version 4 and the row just read is version 5, the header is loaded
        // again; at 5 and 5 it is used as it is. Without a settings row the version compared is 0.
        if (header.rowVersion() != openedVersion_) {
            header.load(data::connection());
        }
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
    }
    // These five boxes come from the header and the others from the row, which is why the two
    // versions had to be matched first.
    txtHospInfo_[0]->setText(header.HospitalName());
    txtHospInfo_[1]->setText(header.Address());
    txtHospInfo_[2]->setText(header.AccreditationNumber());
    txtHospInfo_[3]->setText(header.Beds());
    txtHospInfo_[4]->setText(header.Category());
    if (info) {
        // Two decimals are always shown, so 1500.5 appears as 1500.50.
        txtHospInfo_[5]->setText(QString::number(info->pcf, 'f', 2));
        txtHospInfo_[6]->setText(info->accountNum);
        txtHospInfo_[9]->setText(info->packageId);
        txtHospInfo_[10]->setText(info->administrator);
        txtHospInfo_[11]->setText(info->adminTitle);
        // A date that was not stored shows as today, and a later save takes the date the box
        // shows.
        dtpFormsDate_->setDate(info->formsImplementationDate.isValid()
                                   ? info->formsImplementationDate
                                   : QDate::currentDate());
        dtpBenefitsDate_->setDate(info->benefitsImplementationDate.isValid()
                                      ? info->benefitsImplementationDate
                                      : QDate::currentDate());
        chkPhase1_[0]->setChecked(info->activatePhase1);
        chkPhase1_[1]->setChecked(info->activatePhase1_2);
        chkReportDescription_->setChecked(info->showReportDescription);
        txtHospInfo_[12]->setText(info->mssd);
    }
    // With the forced search off, the two calls look up the codes just loaded and fill in the name
    // and description beside them. A blank code clears its description instead.
    blnForceSearch_ = false;
    validateAccount();
    validatePackage();
}

// Looks up the account code and shows its company name. Returns false only when a lookup was made
// and found nothing; a blank box passes, since the account may be left out. Text of spaces alone
// counts as blank.
bool frmHospInfo::validateAccount() {
    QLineEdit* box = txtHospInfo_[6];
    bool ok = true;
    if (!box->text().trimmed().isEmpty() || blnForceSearch_) {
        auto& lookup = state::ensure(outside::components().objLookupSearch);
        // A forced search ignores what is typed and passes empty text, so the search does not
        // depend on the code now in the box.
        const QString text = blnForceSearch_ ? QString() : box->text().trimmed();
        bool found = false;
        try {
            found = lookup.SearchListing(text, outside::LookupSearch::kCompanies);
        } catch (const std::exception& e) {
            ui::MsgBox(data::errorDescription(e), ui::vbCritical);
        }
        if (found) {
            // The code is written back from the record found, so a company reached by a forced
            // search replaces the old code, and number and name belong to the same record.
            box->setText(lookup.CompanyRecord().AccountNumber());
            txtHospInfo_[7]->setText(lookup.CompanyRecord().CompanyName());
        } else {
            ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
            box->setFocus();
            ok = false;
        }
    } else {
        txtHospInfo_[7]->clear();
    }
    // The flag serves one lookup. Left on, it would make the next check of either code box ignore
    // the typed text.
    blnForceSearch_ = false;
    return ok;
}

// Works as validateAccount does, for the newborn package, with two differences: the text is not
// trimmed, and when nothing is found the focus returns to the box without a message from here.
bool frmHospInfo::validatePackage() {
    QLineEdit* box = txtHospInfo_[9];
    bool ok = true;
    if (!box->text().isEmpty() || blnForceSearch_) {
        // Made at the first lookup and kept for later ones, so opening the window with no package
        // code creates nothing.
        if (!objPackageList_) {
            objPackageList_ = std::make_unique<data::ListPatients>();
        }
        bool found = false;
        try {
            found = objPackageList_->SearchPackage(blnForceSearch_ ? QString() : box->text());
        } catch (const std::exception& e) {
            ui::MsgBox(data::errorDescription(e), ui::vbCritical);
        }
        if (found) {
            box->setText(objPackageList_->code());
            txtHospInfo_[8]->setText(objPackageList_->Description());
        } else {
            box->setFocus();
            ok = false;
        }
    } else {
        txtHospInfo_[8]->clear();
    }
    blnForceSearch_ = false;
    return ok;
}

// Runs a lookup from one of the "..." buttons even when the code box is blank; the lookup itself
// switches blnForceSearch_ off again.
void frmHospInfo::forceSearch(int box) {
    blnForceSearch_ = true;
    txtHospInfo_[box]->setFocus();
    // While this is on, focus changes made by the lookup do not start another one through
    // eventFilter.
    validating_ = true;
    if (box == 6) {
        validateAccount();
    } else {
        validatePackage();
    }
    validating_ = false;
}

// Adds the step to the number of beds. Text that is not a number counts as 0, so the up arrow
// turns it into 1. The down arrow does nothing at 0 or below: 12 becomes 11, but 0 stays 0.
void frmHospInfo::stepBeds(int step) {
    QLineEdit* beds = txtHospInfo_[3];
    bool number = false;
    const double value = beds->text().trimmed().toDouble(&number);
    const double now = number ? value : 0;
    if (step < 0 && now <= 0) {
        return;
    }
    beds->setText(QString::number(now + step));
}

bool frmHospInfo::eventFilter(QObject* watched, QEvent* event) {
    // Looks up a code only when the focus really moves to another widget. Switching to another
    // window or opening a popup, such as a context menu, also takes the focus away, but the user
    // has not finished with the box then.
    if (event->type() == QEvent::FocusOut && !validating_ && isVisible() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // A failed lookup sets the focus back to its box, which sends a FocusOut to the box that
        // had just received it. The flag keeps that one from being validated in turn.
        validating_ = true;
        if (watched == txtHospInfo_[6]) {
            validateAccount();
        } else if (watched == txtHospInfo_[9]) {
            validatePackage();
        }
        validating_ = false;
    }
    if (event->type() == QEvent::FocusIn) {
        // Selecting the whole text on entry lets the first key typed replace it, which also makes
        // room in a box that is already full.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            box->selectAll();
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // A box's limit stops typing only: a stored text that is longer is shown whole (never
        // cut) and may be shortened; the save says what it refuses.
        const auto* key = static_cast<QKeyEvent*>(event);
        const qsizetype boxIndex = txtHospInfo_.indexOf(qobject_cast<QLineEdit*>(watched));
        // Only keys that produce a printable character are counted, so Backspace, the arrows and
        // shortcuts work in a full box.
        if (boxIndex >= 0 && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            const QLineEdit* box = txtHospInfo_[boxIndex];
            // Selected text is subtracted because the key will replace it. In the category box,
            // limited to 1, typing 3 over a selected 2 gives 1 - 1 + 1 = 1 and is let through;
            // with nothing selected it gives 2 and the key is dropped.
            if (box->text().size() - box->selectedText().size() + key->text().size() >
                kHospInfoLengths[boxIndex]) {
                return true;
            }
        }
        for (int i : {6, 7, 8, 9}) {
            if (watched == txtHospInfo_[i]) {
                const QString upper = key->text().toUpper();
                // A typed "a" goes in as "A". Digits and capitals equal their upper-case form and
                // take the normal path. This comes after the length test, so a key refused there
                // is not inserted here.
                if (!key->text().isEmpty() && upper != key->text()) {
                    txtHospInfo_[i]->insert(upper);
                    // The key is used up here; passed on, it would be typed a second time in lower
                    // case.
                    return true;
                }
            }
        }
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

// The order matters: the boxes must accept their contents, then the whole entry is checked, then
// the supervisor is asked, and only then is the row written. The shared values are changed after
// the write has succeeded, so a refusal or failure leaves them as they were and the window open.
void frmHospInfo::cmdSave_Click() {
    if (!ui::amountBoxesAccept(this) || !ui::dateBoxesAccept(this)) {
        return;
    }
    auto text = [this](int i) { return txtHospInfo_[i]->text(); };
    data::masterfiles::HospitalEntry entry;
    entry.name = text(0);
    entry.address = text(1);
    entry.accreditation = text(2);
    entry.beds = text(3);
    entry.category = text(4);
    entry.pcf = text(5);
    entry.account = text(6);
    entry.package = text(9);
    entry.administrator = text(10);
    entry.position = text(11);
    entry.formsDate = dtpFormsDate_->date();
    entry.benefitsDate = dtpBenefitsDate_->date();
    entry.phase1 = chkPhase1_[0]->isChecked();
    entry.phase1_2 = chkPhase1_[1]->isChecked();
    entry.reportDescription = chkReportDescription_->isChecked();
    entry.mssd = text(12);
    // Keeps the amount the check returns, so the shared PCF is set from that value after the save
    // and not from the box's text.
    ui::Money pcf;
    try {
        // The save checks the entries again; checked first, the supervisor is not asked for a
        // save that would be refused.
        pcf = data::masterfiles::checkHospitalInfo(entry);
    } catch (const data::ValueRefused& e) {
        ui::MsgBox(e.description(), ui::vbExclamation);
        return;
    }
    if (!supervisorAllows(QStringLiteral("Update Hospital Info , Userid: ") +
                          data::employeeCode())) {
        return;
    }
    qint64 saved = 0;
    try {
        // Passes the version read by Form_Load and gets back the version the row has after the
        // save.
        saved = data::masterfiles::saveHospitalInfo(data::connection(), entry, openedVersion_,
                                                    data::employeeCode());
    } catch (const std::exception& e) {
        ui::showSaveFailure(e);
        return;
    }
    // Kept at once, so that this window holds the version of the row it has just written.
    openedVersion_ = saved;
    // Saved: what is printed from now on shows it.
    outside::HospitalHeader& header =
        state::ensure(outside::components().objClaimRecord).HospitalHeader();
    header.setHospitalName(text(0));
    header.setAddress(text(1));
    header.setAccreditationNumber(text(2));
    header.setBeds(text(3));
    header.setCategory(text(4));
    // The header now holds both the saved values and their version. Opened at 4 and saved as 5, it
    // matches the row at the next Form_Load and is not read again, unless another workstation has
    // saved since. Changing the values without the version would force that reload.
    header.setRowVersion(saved);
    state::Hospital& hospital = state::hospital();
    state::Settings& settings = state::settings();
    hospital.dblHospitalPCF = pcf.toDouble();
    settings.strAdministrator = text(10).trimmed();
    settings.strAdminTitle = text(11).trimmed();
    // The row is already saved here, so a failure to reload the settings is only reported and the
    // window still closes as accepted.
    try {
        mdlMembers::LoadHospitalSettings();
        modTemp::LoadPhaseSettings();
        modTemp::LoadHospitalPCF();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
    }
    accept();
}

DAVRELON_WINDOW(frmHospInfo) {
    return ui::loadedWindow<frmHospInfo>();
}

}  // namespace masters
