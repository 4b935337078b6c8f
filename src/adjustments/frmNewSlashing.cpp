/*
 * Opens, activates, lists and filters a claim's items while their tags live only in memory.
 * Form_Load chooses between waiting for ACTIVATE, viewing another user's items and editing one's
 * own. loadList and SearchItems both fetch items, look up the slashed date, paint the tags and
 * compute the totals. That date decides whether LoadLateCharges lists anything, so it runs after
 * loadList. blnSaved and blnSearchLock are shared with the save, recompute and search handlers and
 * decide when the user is asked about unsaved tags.
 */
#include "adjustments/frmNewSlashing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "adjustments/AdjustmentOptions.h"
#include "adjustments/AdjustmentWindow.h"
#include "adjustments/SlashingGrid.h"
#include "data/RecordSet.h"
#include "ui/FlexGrid.h"

namespace adjustments {

frmNewSlashing::frmNewSlashing(QWidget* parent)
    : SlashingDialog(
          QStringLiteral("frmNewSlashing"), QStringLiteral("SLASHING OF ITEMS"),
          QStringLiteral("lblTotal"),
          {QStringLiteral("cmdDx=Patient Diagnosis"), QStringLiteral("cmdUpdate=Update Charges"),
           QStringLiteral("cmdRecompute=Recompute"), QStringLiteral("cmdSave=Save")},
          13, false, parent) {
    // These indexes follow the order of the "name=Caption" strings given to the base class above;
    // reordering one without the other would wire a button to the wrong handler.
    cmdDx = controls.extra[0];
    cmdUpdate = controls.extra[1];
    cmdRecompute = controls.extra[2];
    cmdSave = controls.extra[3];
    for (QPushButton* b : controls.extra) {
        b->setToolTip(b->text());
    }
    controls.cmdExit->setText(QStringLiteral("Exit"));
    controls.cmdExit->setToolTip(QStringLiteral("Exit"));
    // The radio options replace the search list here, so the list is hidden rather than removed,
    // and cmbSearch_Click is overridden to do nothing.
    controls.cmbSearch->setVisible(false);
    if (QLabel* label = findChild<QLabel*>(QStringLiteral("Label4"))) {
        label->setVisible(false);
    }
    controls.fraCompensable->setTitle(QStringLiteral("List of Slashed Items"));
    // The cast is unchecked and holds only while the root layout is a QVBoxLayout, as
    // SlashingLayout::build makes it.
    auto* root = static_cast<QVBoxLayout*>(layout());

    picSearch = new QWidget(this);
    picSearch->setObjectName(QStringLiteral("picSearch"));
    auto* sl = new QHBoxLayout(picSearch);
    // In a button caption "&&" shows as a single "&"; one alone would mark a shortcut key.
    const QStringList captions{QStringLiteral("All"), QStringLiteral("Room And Board"),
                               QStringLiteral("Drugs"), QStringLiteral("Xray, Lab. && Others"),
                               QStringLiteral("OR")};
    optSearch =
        addAdjustmentOptions(*picSearch, *sl, captions, [this](int i) { optSearch_Click(i); });
    sl->addStretch(1);
    // Placing the options relative to the activation frame keeps them under it whatever else the
    // root layout holds.
    root->insertWidget(root->indexOf(controls.fraActivate) + 1, picSearch);

    fraLateCharges = new QGroupBox(QStringLiteral("List of Late Charges After Slashing"), this);
    fraLateCharges->setObjectName(QStringLiteral("fraLateCharges"));
    auto* ll = new QVBoxLayout(fraLateCharges);
    grdLateCharges = new ui::FlexGrid(fraLateCharges);
    grdLateCharges->setObjectName(QStringLiteral("grdLateCharges"));
    ll->addWidget(grdLateCharges);
    root->insertWidget(root->indexOf(controls.fraCompensable) + 1, fraLateCharges);

    connect(cmdDx, &QPushButton::clicked, this, [this] { cmdDx_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdRecompute, &QPushButton::clicked, this, [this] { cmdRecompute_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    resize(900, 700);
}

// strPostedBy changes only when a posting is found; otherwise it keeps its earlier value.
bool frmNewSlashing::CheckMedActual() {
    const std::optional<QString> posted = work().postedBy();
    if (posted) {
        strPostedBy = *posted;
    }
    return posted.has_value();
}

// When no date is found the earlier slashedDate stands, which is why Form_Load resets it before
// listing a claim.
bool frmNewSlashing::CheckCompensable() {
    const std::optional<QDateTime> date = work().slashedDate(workUser());
    if (date) {
        slashedDate = date;
    }
    return date.has_value();
}

void frmNewSlashing::selectFirstOption() {
    chooseFirstAdjustmentOption(optSearch);
}

// A progress bar whose minimum and maximum are both 0 shows a busy animation, so the maximum is at
// least 1. A grid of 26 rows gives 25, and a grid with only its heading gives 1 instead of 0.
void frmNewSlashing::resetProgress() {
    controls.pb1->setMinimum(0);
    controls.pb1->setMaximum(std::max(1, controls.grdCompensable->Rows() - 1));
    controls.pb1->setValue(0);
}

// The extra buttons are made visible in both states, since they are built hidden; only their
// enabling follows `active`. Exit is locked too until the window is active.
void frmNewSlashing::setActive(bool active) {
    controls.fraActivate->setVisible(!active);
    controls.cmdActivate->setVisible(!active);
    controls.cmdActivate->setEnabled(!active);
    picSearch->setVisible(active);
    controls.fraCompensable->setEnabled(active);
    fraLateCharges->setEnabled(active);
    for (QPushButton* b : controls.extra) {
        b->setVisible(true);
        b->setEnabled(active);
    }
    controls.cmdExit->setEnabled(active);
}

void frmNewSlashing::Form_Load() {
    const SlashingOpening opening = beginOpening();
    // Both flags are reset before the first option is chosen, so a search set off by that choice
    // finds no unsaved tags to ask about.
    blnSaved = true;
    blnSearchLock = false;
    slashedDate.reset();
    selectFirstOption();
    grdLateCharges->Clear();
    grdLateCharges->setRows(1);
    setActive(false);
    controls.pb1->setVisible(true);
    // Covers an unposted claim and one posted by someone else whom the user declined to view. In
    // both the user gets their own list and must press ACTIVATE.
    if (!opening.posted || (!opening.viewing && opening.postedBy != loginUser())) {
        loadList(loginUser());
        resetProgress();
        return;
    }
    if (opening.viewing) {
        loadList(strPostedBy);
        // setActive enables every extra button, so it has to come before the lines that switch
        // some of them off.
        setActive(true);
        cmdSave->setEnabled(false);
        cmdRecompute->setEnabled(false);
        cmdUpdate->setEnabled(false);
        fraLateCharges->setEnabled(false);
        controls.pb1->setVisible(false);
        LoadLateCharges(strPostedBy);
        return;
    }
    loadList(loginUser());
    // Stored work rows mean the claim was activated before, so editing resumes at once. Without
    // them the window waits for ACTIVATE with the progress bar reset.
    if (work().hasWorkRows(strPostedBy)) {
        setActive(true);
        controls.pb1->setVisible(false);
    } else {
        resetProgress();
    }
    LoadLateCharges(strPostedBy);
}

void frmNewSlashing::loadList(const QString& user) {
    if (showItems(work().userItems(user))) {
        controls.grdCompensable->setEnabled(true);
    }
    CheckCompensable();
    paintTags();
    computeTotals();
}

// The option number goes into the query as text, so option 2 asks for "2". The caption order in
// the constructor therefore carries meaning.
void frmNewSlashing::SearchItems(const QString& user, int option) {
    if (showItems(work().positionItems(user, QString::number(option)))) {
        controls.grdCompensable->setEnabled(true);
    } else {
        controls.grdCompensable->setRows(2);  // the heading and one blank row
    }
    CheckCompensable();
    paintTags();
    computeTotals();
}

void frmNewSlashing::LoadLateCharges(const QString& user) {
    // Late charges are counted from the slashed date, so without one there is nothing to ask for.
    if (!slashedDate) {
        return;
    }
    const data::RecordSet late = work().lateCharges(user, *slashedDate);
    if (late.recordCount() == 0) {
        return;
    }
    // The empty header leaves row 0 blank for the captions written next. They are set here because
    // the header parameter starts at column 1 and could not put "#" in column 0. Seven captions
    // suffice, as the later columns have width 0.
    showSlashingItems(*grdLateCharges, computation::slashingItemsOf(late), {}, 13);
    const QStringList heading{QStringLiteral("#"),           QStringLiteral("Code"),
                              QStringLiteral("Description"), QStringLiteral("Amount"),
                              QStringLiteral("Revenue ID"),  QStringLiteral("Quantity"),
                              QStringLiteral("Position")};
    for (int c = 0; c < heading.size(); ++c) {
        grdLateCharges->setTextMatrix(0, c, heading[c]);
    }
    grdLateCharges->setEnabled(true);
    cmdRecompute->setEnabled(true);
}

// On failure the handler returns before setActive, so the window keeps waiting and ACTIVATE can be
// pressed again. On success it reports the dropped charges, unlocks the controls and lifts the
// search lock that a recompute leaves behind.
void frmNewSlashing::cmdActivate_Click() {
    controls.pb1->setVisible(true);
    computation::BillReading dropped;
    try {
        dropped = work().activateForUser(items, loginUser(), strCaseType, strMedType);
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return;
    }
    tellUnbilled(dropped);
    controls.pb1->setValue(controls.pb1->maximum());
    setActive(true);
    controls.pb1->setVisible(false);
    blnSearchLock = false;
    showItemsStored();
}

// storeTag does nothing in this window, so clearing blnSaved is what records that the grid holds
// tags not yet written.
void frmNewSlashing::afterTag(const computation::SlashingItem&) {
    blnSaved = false;
    blnSearchLock = false;
}

// Describes how this window closes, from its current fields. ExplicitSave sets it apart as the
// kind that writes tags on request rather than one by one.
computation::SlashingClose frmNewSlashing::closing() const {
    computation::SlashingClose close;
    close.variant = computation::SlashingVariant::ExplicitSave;
    close.patientType = strPatientType;
    close.newCircularPatient = blnNewCircularPatient;
    close.viewingOnly = blnViewingMode;
    return close;
}

}  // namespace adjustments

DAVRELON_WINDOW(frmNewSlashing) {
    return adjustments::adjustmentWindowEntry<adjustments::frmNewSlashing>();
}
