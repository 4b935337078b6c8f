/*
 * Views, adds and edits ICD and RVS codes with the case-rate package each one belongs to. The mode
 * letter in strMode_ decides which controls can be used and whether a change of the code looks it
 * up. In View and Edit each change of code or kind goes through txtCode_Change to
 * LoadCaseRateCode, which fills the fields and notes the package id and both row versions. In Add
 * nothing is looked up; the package is picked in another window or typed as a new one. Many
 * setters here emit signals that start these handlers, so the order of calls and the signal
 * blocking matter.
 */
#include "masters/frmBuildICD.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/CaseRateCodes.h"
#include "data/Session.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/PasteRule.h"
#include "masters/CaseRateWidgets.h"
#include "state/Settings.h"
#include "ui/CancelButton.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace masters {

namespace cr = caserate;
using data::caserates::CodeKind;

frmBuildICD::frmBuildICD(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmBuildICD"));
    setWindowTitle(QStringLiteral("BUILD ICD/RVS"));
    // The controls are made in the order the Tab key goes through them.
    QHBoxLayout* top = buildModeFrames();
    buildCodeFrame();
    buildPackageFrame();
    QHBoxLayout* buttons = buildCommandRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Frame1_);
    layout->addWidget(Frame4_);
    layout->addLayout(buttons);
    resize(ui::twipsSize(9600, 7200));
    // Handlers are connected once every frame is built, because the control pointers they use are
    // set by the build methods.
    connectHandlers();
    // Reaches only the widgets that exist by now, so a control created after this loop would miss
    // the Enter, apostrophe and upper-case handling of eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->installEventFilter(this);
    }
    // The save's rule, checked when the edit ends: every key taken, no key dropped.
    ui::makeAmountBox(txtCR_, QStringLiteral("The case rate"), data::AmountRule{});
    ui::makeAmountBox(txtHCI_, QStringLiteral("The hospital care institution fee"),
                      data::AmountRule{});
    ui::makeAmountBox(txtPF_, QStringLiteral("The professional fee"), data::AmountRule{});
    // The percentage boxes get a rule for pasted text only; no amount rule is attached to them
    // here.
    for (QLineEdit* percentage : {txtCRPercentage_, txtHCIPercentage_, txtPFPercentage_}) {
        ui::setPasted(*percentage, ui::Pasted::Figure);
    }
}

// The mode (View, Add, Edit) and the kind (ICD, RVS), side by side.
QHBoxLayout* frmBuildICD::buildModeFrames() {
    // Radio buttons exclude each other among siblings of one parent. Modes and kinds therefore
    // need separate group boxes: under a shared parent, choosing RVS would uncheck the current
    // mode.
    auto* Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* modes = new QHBoxLayout(Frame3);
    const char* modeCaptions[3] = {"View", "Add", "Edit"};
    for (int i = 0; i < 3; ++i) {
        optKey_[i] = cr::option(Frame3, QStringLiteral("optKey(%1)").arg(i),
                                QString::fromLatin1(modeCaptions[i]));
        modes->addWidget(optKey_[i]);
    }
    frmSearch_ = new QGroupBox(QStringLiteral("View"), this);
    frmSearch_->setObjectName(QStringLiteral("frmSearch"));
    auto* kinds = new QHBoxLayout(frmSearch_);
    optSearch_[0] = cr::option(frmSearch_, QStringLiteral("optSearch(0)"), QStringLiteral("ICD"));
    optSearch_[1] = cr::option(frmSearch_, QStringLiteral("optSearch(1)"), QStringLiteral("RVS"));
    kinds->addWidget(optSearch_[0]);
    kinds->addWidget(optSearch_[1]);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame3);
    top->addWidget(frmSearch_);
    return top;
}

// The code (Frame1): code, description and case type with its search and "New".
void frmBuildICD::buildCodeFrame() {
    Frame1_ = new QGroupBox(QStringLiteral("ICD"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    txtCode_ = cr::textBox(Frame1_, QStringLiteral("txtCode"));
    txtDescription_ = cr::textBox(Frame1_, QStringLiteral("txtDescription"));
    txtCaseType_ = cr::textBox(Frame1_, QStringLiteral("txtCaseType"));
    cmdCaseType_ = cr::button(Frame1_, QStringLiteral("cmdCaseType"), QStringLiteral("S&earch"));
    chkNewCaseType_ = new QCheckBox(QStringLiteral("New"), Frame1_);
    chkNewCaseType_->setObjectName(QStringLiteral("chkNewCaseType"));
    auto* codeGrid = new QGridLayout(Frame1_);
    codeGrid->addWidget(new QLabel(QStringLiteral("CODE : "), Frame1_), 0, 0);
    codeGrid->addWidget(txtCode_, 0, 1);
    codeGrid->addWidget(new QLabel(QStringLiteral("DESCRIPTION : "), Frame1_), 1, 0);
    codeGrid->addWidget(txtDescription_, 1, 1, 1, 3);
    codeGrid->addWidget(new QLabel(QStringLiteral("CASETYPE : "), Frame1_), 2, 0);
    codeGrid->addWidget(txtCaseType_, 2, 1);
    codeGrid->addWidget(cmdCaseType_, 2, 2);
    codeGrid->addWidget(chkNewCaseType_, 2, 3);
    codeGrid->setColumnStretch(1, 1);
}

// The package (Frame4): the computation's amounts and shares, its choices and its terms.
void frmBuildICD::buildPackageFrame() {
    Frame4_ = new QGroupBox(this);
    Frame4_->setObjectName(QStringLiteral("Frame4"));
    txtCR_ = cr::textBox(Frame4_, QStringLiteral("txtCR"));
    txtHCI_ = cr::textBox(Frame4_, QStringLiteral("txtHCI"));
    txtPF_ = cr::textBox(Frame4_, QStringLiteral("txtPF"));
    txtCRPercentage_ = cr::textBox(Frame4_, QStringLiteral("txtCRPercentage"));
    txtHCIPercentage_ = cr::textBox(Frame4_, QStringLiteral("txtHCIPercentage"));
    txtPFPercentage_ = cr::textBox(Frame4_, QStringLiteral("txtPFPercentage"));
    cr::optionPair(Frame4_, optAllowSecondCR_, "optAllowSecondCR", "Yes", "No");
    cr::optionPair(Frame4_, optCanMultiple_, "optCanMultiple", "Yes", "No");
    cr::optionPair(Frame4_, optActive_, "optActive", "Active", "Inactive");
    // Has to come after Frame4_ is created, as the terms frame is made its child.
    buildAllowTermsFrame();
    auto* heading = new QLabel(QStringLiteral("COMPUTATION"), Frame4_);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* amounts = new QGridLayout(Frame4_);
    amounts->addWidget(heading, 0, 0, 1, 3);
    amounts->addWidget(cr::framed(Frame4_, QStringLiteral("CaseRate"), txtCR_), 1, 0);
    amounts->addWidget(
        cr::framed(Frame4_, QStringLiteral("Hospital Care Institution Fee"), txtHCI_), 1, 1);
    amounts->addWidget(cr::framed(Frame4_, QStringLiteral("Professional Fee"), txtPF_), 1, 2);
    amounts->addWidget(cr::framed(Frame4_, QStringLiteral("CaseRate (%)"), txtCRPercentage_), 2, 0);
    amounts->addWidget(
        cr::framed(Frame4_, QStringLiteral("Hospital Care Institution F. (%)"), txtHCIPercentage_),
        2, 1);
    amounts->addWidget(
        cr::framed(Frame4_, QStringLiteral("Professional Fee  (%)"), txtPFPercentage_), 2, 2);
    amounts->addWidget(cr::framedPair(Frame4_, QStringLiteral("Allow as Second Case Rate"),
                                      optAllowSecondCR_[0], optAllowSecondCR_[1]),
                       3, 0);
    amounts->addWidget(cr::framedPair(Frame4_, QStringLiteral("Can Multiple"), optCanMultiple_[0],
                                      optCanMultiple_[1]),
                       3, 1);
    amounts->addWidget(
        cr::framedPair(Frame4_, QStringLiteral("Status"), optActive_[0], optActive_[1]), 3, 2);
    amounts->addWidget(fraAllowTerms_, 4, 0, 1, 3);
}

// "Allow Case Rate Terms": Yes, No and "View" of the terms.
void frmBuildICD::buildAllowTermsFrame() {
    // A group box of its own keeps this Yes/No pair from excluding the other radio buttons of the
    // package frame.
    fraAllowTerms_ = new QGroupBox(QStringLiteral("Allow Case Rate Terms"), Frame4_);
    fraAllowTerms_->setObjectName(QStringLiteral("fraAllowTerms"));
    optAllowTermsYes_ = cr::option(fraAllowTerms_, QStringLiteral("optAllowTermsYes"), "Yes");
    optAllowTermsNo_ = cr::option(fraAllowTerms_, QStringLiteral("optAllowTermsNo"), "No");
    cmdView_ = cr::button(fraAllowTerms_, QStringLiteral("cmdView"), QStringLiteral("View"));
    auto* terms = new QHBoxLayout(fraAllowTerms_);
    terms->addWidget(optAllowTermsYes_);
    terms->addWidget(optAllowTermsNo_);
    terms->addWidget(cmdView_);
}

// "&SAVE", "&CLEAR" and "CL&OSE", at the right.
QHBoxLayout* frmBuildICD::buildCommandRow() {
    const char* todo[3] = {"&SAVE", "&CLEAR", "CL&OSE"};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        // The position is also the command number that cmdTodo_Click switches on, so reordering
        // the captions changes what each button does.
        cmdTodo_[i] =
            cr::button(this, QStringLiteral("cmdTodo(%1)").arg(i), QString::fromLatin1(todo[i]));
        buttons->addWidget(cmdTodo_[i]);
        connect(cmdTodo_[i], &QPushButton::clicked, this, [this, i] { cmdTodo_Click(i); });
    }
    ui::markCancelButton(cmdTodo_[2]);
    return buttons;
}

// A switch between two radio buttons emits toggled twice, once for the button going off and once
// for the one coming on. The handlers act only on the second, so each switch runs its action once.
void frmBuildICD::connectHandlers() {
    for (int i = 0; i < 3; ++i) {
        connect(optKey_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                optKey_Click(i);
            }
        });
    }
    for (int i = 0; i < 2; ++i) {
        connect(optSearch_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                optSearch_Click(i);
            }
        });
    }
    connect(txtCode_, &QLineEdit::textChanged, this, &frmBuildICD::txtCode_Change);
    connect(chkNewCaseType_, &QCheckBox::toggled, this, &frmBuildICD::chkNewCaseType_Click);
    connect(cmdCaseType_, &QPushButton::clicked, this, &frmBuildICD::cmdCaseType_Click);
    connect(cmdView_, &QPushButton::clicked, this, &frmBuildICD::cmdView_Click);
    connect(optAllowTermsYes_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            cmdView_->setEnabled(true);
        }
    });
    connect(optAllowTermsNo_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            cmdView_->setEnabled(false);
        }
    });
}

void frmBuildICD::Form_Load() {
    // Every opening starts afresh: view mode, the ICD kind, empty fields.
    const QSignalBlocker blockCode(txtCode_);
    txtCode_->clear();
    clearFields();
    // With signals on, unticking the box would run chkNewCaseType_Click, which enables the case
    // type search and changes the lock on the box.
    chkNewCaseType_->blockSignals(true);
    chkNewCaseType_->setChecked(false);
    chkNewCaseType_->blockSignals(false);
    cr::clearPair(optAllowTermsYes_, optAllowTermsNo_);
    for (QRadioButton* o : {optKey_[0], optKey_[1], optKey_[2], optSearch_[0], optSearch_[1]}) {
        const QSignalBlocker block(o);
        // An auto-exclusive radio button that is checked can't be unchecked by itself, so
        // exclusivity is lifted for the moment. Clearing View as well matters: setting it again
        // further down then counts as a change and emits toggled.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // ICD is chosen silently to avoid a lookup, so the frame title that optSearch_Click would have
    // set is written by hand below.
    optSearch_[0]->blockSignals(true);
    optSearch_[0]->setChecked(true);
    optSearch_[0]->blockSignals(false);
    Frame1_->setTitle(QStringLiteral("ICD"));
    strMode_ = QStringLiteral("V");
    currentPackageId_.clear();
    // Signals are on for this button: checking it runs optKey_Click(0), which puts all the
    // controls into their View state. The code is empty by then, so no database read follows.
    optKey_[0]->setChecked(true);
    fraAllowTerms_->setVisible(state::settings().blnAllowCaseRateTerms);
    txtCode_->setFocus();
}

// Anything but a checked RVS counts as ICD, including the moment when neither button is checked.
bool frmBuildICD::isIcd() const {
    return !optSearch_[1]->isChecked();
}

// Read-only and not disabled, so the text can still be focused, selected and copied.
void frmBuildICD::setLocked(QLineEdit* box, bool locked) {
    box->setReadOnly(locked);
}

void frmBuildICD::optKey_Click(int index) {
    static const char* const captions[3] = {"View", "Add", "Edit"};
    static const char* const letters[3] = {"V", "A", "E"};
    frmSearch_->setTitle(QString::fromLatin1(captions[index]));
    // Must be set before clearFields() and txtCode_Change() below, because both lead to code that
    // reads the mode.
    strMode_ = QString::fromLatin1(letters[index]);
    const bool writing = index != 0;
    cmdTodo_[0]->setEnabled(writing);
    cmdTodo_[1]->setEnabled(writing);
    setLocked(txtDescription_, !writing);
    setLocked(txtCaseType_, index != 2);
    cmdCaseType_->setEnabled(index == 1);
    chkNewCaseType_->setEnabled(index == 1);
    // Disabling the group also disables everything inside it, the terms frame included, whatever
    // those controls' own enabled flags say.
    Frame4_->setEnabled(writing);
    if (index == 1) {
        // Clearing a filled code box emits textChanged and so calls txtCode_Change, which returns
        // before any lookup because the mode is already "A". View and Edit instead read the code
        // in the box again, which replaces anything typed in the fields with the stored values.
        clearFields();
        currentPackageId_.clear();
    } else {
        txtCode_Change();
    }
    const bool terms = state::settings().blnAllowCaseRateTerms;
    fraAllowTerms_->setEnabled(terms);
    if (terms) {
        optAllowTermsYes_->setEnabled(true);
        optAllowTermsNo_->setEnabled(true);
        cmdView_->setEnabled(true);
    }
}

// The same code can exist under both kinds, so a change of kind looks it up anew. By the time
// toggled arrives the other button is already off, and isIcd() gives the new kind.
void frmBuildICD::optSearch_Click(int index) {
    txtCode_Change();
    Frame1_->setTitle(index == 0 ? QStringLiteral("ICD") : QStringLiteral("RVS"));
}

// Runs for each change of the text, and is also called by optSearch_Click and by optKey_Click for
// View and Edit. Entering "A09" in View looks up "A", "A0" and "A09" in turn, and a step that
// matches nothing blanks the fields until the next one matches.
void frmBuildICD::txtCode_Change() {
    const bool view = strMode_ == QLatin1String("V");
    cmdTodo_[0]->setEnabled(!view);
    cmdTodo_[1]->setEnabled(!view);
    setLocked(txtDescription_, view);
    setLocked(txtCaseType_, view);
    // In Add the code is a new one being typed; a lookup here would overwrite the entries already
    // made.
    if (strMode_ == QLatin1String("A")) {
        return;
    }
    const QString code = txtCode_->text().trimmed();
    if (code.isEmpty()) {
        txtDescription_->clear();
        return;
    }
    LoadCaseRateCode(isIcd() ? QStringLiteral("ICD") : QStringLiteral("RVS"), code);
}

// The code row is read first, since its package id leads to the amounts. Both reads go into locals
// and finish before any field changes, so an exception can't leave the screen half filled.
void frmBuildICD::LoadCaseRateCode(const QString& kind, const QString& code) {
    std::optional<data::caserates::CodeRow> row;
    std::optional<data::caserates::PackageAmounts> package;
    try {
        data::Db& db = data::connection();
        row = data::caserates::readCode(
            db, kind == QLatin1String("RVS") ? CodeKind::RVS : CodeKind::ICD, code);
        if (row) {
            package = data::caserates::readPackageAmounts(db, row->packageId);
        }
    } catch (const std::exception& e) {
        cr::showError(e);
        return;
    }
    // Reset before the test for a missing row, so that the versions of the code shown before don't
    // outlive it.
    codeVersion_ = 0;
    packageVersion_ = 0;
    if (!row) {
        txtDescription_->clear();
        txtCaseType_->clear();
        currentPackageId_.clear();
        clearPackageFields();
        return;
    }
    txtDescription_->setText(row->description);
    txtCaseType_->setText(row->caseType);
    currentPackageId_ = row->packageId;
    codeVersion_ = row->version;
    // A code whose package isn't found still loads: its description and case type show, the
    // amounts stay blank and the package version is 0.
    packageVersion_ = package ? package->version : 0;
    showPackage(package);
    // Has to follow showPackage(), which clears the Active pair and doesn't set it again. The
    // status shown comes from the code's row, not from its package.
    cr::choosePair(optActive_[0], optActive_[1], row->active);
    cr::choosePair(optAllowTermsYes_, optAllowTermsNo_, row->termsActive);
    // Set directly because toggled fires only on a change: if the pair already stood at this
    // answer, its handler wouldn't run and the button could keep the wrong state.
    cmdView_->setEnabled(row->termsActive);
}

void frmBuildICD::LoadPackageAmounts(const QString& packageId) {
    try {
        showPackage(data::caserates::readPackageAmounts(data::connection(), packageId));
    } catch (const std::exception& e) {
        cr::showError(e);
    }
}

// Clears first, so without a package no amount of the previous one remains. This also clears
// Active, which a caller must fill from its own source.
void frmBuildICD::showPackage(const std::optional<data::caserates::PackageAmounts>& package) {
    clearPackageFields();
    if (!package) {
        return;
    }
    txtCR_->setText(package->amount);
    txtHCI_->setText(package->hci);
    txtPF_->setText(package->pf);
    txtCRPercentage_->setText(package->caseRatePercentage);
    txtHCIPercentage_->setText(package->hciPercentage);
    txtPFPercentage_->setText(package->pfPercentage);
    cr::choosePair(optAllowSecondCR_[0], optAllowSecondCR_[1], package->allowSecondCR);
    cr::choosePair(optCanMultiple_[0], optCanMultiple_[1], package->canMultiple);
}

void frmBuildICD::clearPackageFields() {
    for (QLineEdit* box :
         {txtCR_, txtHCI_, txtPF_, txtCRPercentage_, txtHCIPercentage_, txtPFPercentage_}) {
        box->clear();
    }
    cr::clearPair(optAllowSecondCR_[0], optAllowSecondCR_[1]);
    cr::clearPair(optActive_[0], optActive_[1]);
    cr::clearPair(optCanMultiple_[0], optCanMultiple_[1]);
}

// If the code box isn't empty, clearing it emits textChanged and runs txtCode_Change. That finds
// an empty code, or Add mode, and reads nothing from the database.
void frmBuildICD::clearFields() {
    txtCode_->clear();
    txtDescription_->clear();
    txtCaseType_->clear();
    clearPackageFields();
}

void frmBuildICD::chkNewCaseType_Click() {
    // A new case type belongs to no existing package, so the id and the amounts of a package
    // picked earlier are dropped and the name can be typed. Unticking locks the name again and
    // empties it, leaving the search to supply one.
    if (chkNewCaseType_->isChecked()) {
        cmdCaseType_->setEnabled(false);
        txtCaseType_->clear();
        currentPackageId_.clear();
        clearPackageFields();
        setLocked(txtCaseType_, false);
    } else {
        cmdCaseType_->setEnabled(true);
        setLocked(txtCaseType_, true);
        txtCaseType_->clear();
    }
}

void frmBuildICD::cmdCaseType_Click() {
    QVariant chosen;
    try {
        chosen = ui::Windows::open(QStringLiteral("frmCaseRateTypes"));
    } catch (const std::exception& e) {
        cr::showError(e);
        return;
    }
    // Closing the picker without a choice leaves the editor as it was.
    if (chosen.isValid()) {
        showPackageChoice(chosen.toMap());
    }
    cmdTodo_[0]->setFocus();
}

// Fills the editor from the map returned by the picker, whose key names must match these strings
// exactly. A missing key raises no error: it gives empty text or false. Unlike a lookup by code,
// the status here comes from the package itself.
void frmBuildICD::showPackageChoice(const QVariantMap& c) {
    const auto text = [&](const char* name) { return c.value(QLatin1String(name)).toString(); };
    const auto flag = [&](const char* name) { return c.value(QLatin1String(name)).toBool(); };
    currentPackageId_ = text("PackageID");
    txtCaseType_->setText(text("Package"));
    txtCR_->setText(text("Amount"));
    txtPF_->setText(text("PF"));
    txtHCI_->setText(text("HCI"));
    txtCRPercentage_->setText(text("CaseRatePercentage"));
    txtHCIPercentage_->setText(text("HCIPercentage"));
    txtPFPercentage_->setText(text("PFPercentage"));
    cr::choosePair(optAllowSecondCR_[0], optAllowSecondCR_[1], flag("IsACR"));
    cr::choosePair(optActive_[0], optActive_[1], flag("Status"));
    cr::choosePair(optCanMultiple_[0], optCanMultiple_[1], flag("CanMultiple"));
}

// The "CaseType" argument carries the kind, "ICD" or "RVS", and not the text of the case type box.
void frmBuildICD::cmdView_Click() {
    const ui::WindowArgs args{
        {QStringLiteral("CCode"), txtCode_->text().trimmed()},
        {QStringLiteral("CaseType"), isIcd() ? QStringLiteral("ICD") : QStringLiteral("RVS")}};
    try {
        ui::Windows::open(QStringLiteral("frmCaserateTerms"), args);
    } catch (const std::exception& e) {
        cr::showError(e);
    }
}

void frmBuildICD::cmdTodo_Click(int index) {
    switch (index) {
        case 0:
            save();
            break;
        case 1:
            clearFields();
            break;
        default:
            reject();
            break;
    }
}

// Sees each key press before the widget does; returning true keeps the key from it. Buttons are
// left out so that Enter still reaches them.
bool frmBuildICD::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || qobject_cast<QPushButton*>(watched) != nullptr) {
        return ui::LoadedWindow::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter moves to the next control as Tab does, and being consumed here it can't also press a
    // default button of the dialog.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    const QString typed = key->text();
    // The apostrophe is swallowed for every watched control except the push buttons.
    if (typed == QLatin1String("'")) {
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Only a key whose text changes in upper case is handled here: "a" is replaced by "A", while
    // "7" equals its upper case and goes on to the box as usual.
    if (box != nullptr && !typed.isEmpty() && typed.at(0).isPrint() && typed != typed.toUpper() &&
        key->modifiers() == Qt::NoModifier) {
        // insert() writes even into a read-only box, as that flag stops only the user's own
        // typing, so the lock has to be tested here. The key is consumed either way. In an open
        // box insert() replaces the selection and emits textChanged, so the code lookup runs as
        // for normal typing.
        if (!box->isReadOnly()) {
            box->insert(typed.toUpper());
        }
        return true;
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

DAVRELON_WINDOW(frmBuildICD) {
    return ui::loadedWindow<frmBuildICD>();
}

}  // namespace masters
