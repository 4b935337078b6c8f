/*
 * Builds the Form 1 entry window in code and opens it on request. The constructor calls one
 * builder for each area; the builders store the controls in members, and some create frames that
 * their caller then places, so the order of the calls counts. The member and employer frames and
 * the validity period start disabled. The window entry at the end brings a visible window forward,
 * or else sets the patient key and admission number, runs Form_Load() and shows the window.
 */
#include "members/frmForm1Entry.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/CancelButton.h"
#include "ui/DateBox.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace members {

namespace {

// The length limit holds for text set by code as well as for typing: QLineEdit cuts longer text
// off. The parent owns the box, even when no layout holds it.
QLineEdit* form1Box(QWidget* parent, const QString& name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

// Without auto-default, Enter in one of the many text boxes does not press a button of the dialog.
QPushButton* form1Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Starts at today, so a picker that nobody touched holds today's date and not a blank. Dates
// before January 1, 1753 cannot be entered.
QDateEdit* form1DatePicker(QWidget* parent, const char* name) {
    auto* d = new ui::DateBox(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1753, 1, 1));
    d->setDate(QDate::currentDate());
    return d;
}

// An "&" in the text works as a shortcut only once the caller sets a buddy for the label.
QLabel* form1Label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

}  // namespace

// buildSearchAndHeader() runs first because its controls are placed right after it, SSTab1 must
// exist before buildOtherTabs() adds pages to it, and buildButtons() appends to the layout made
// here. wire() comes last, when all the builders have run.
frmForm1Entry::frmForm1Entry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmForm1Entry"));
    setWindowTitle(QStringLiteral("Davrelon Form 1 Entry"));
    auto* layout = new QVBoxLayout(this);
    buildSearchAndHeader();
    auto* search = new QHBoxLayout;
    search->addWidget(form1Label(this, QStringLiteral("Search:")));
    search->addWidget(TextSearch, 1);
    search->addWidget(cmdSearch);
    layout->addLayout(search);
    layout->addWidget(fraMember);
    layout->addWidget(Picture1);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* memberTab = new QWidget(SSTab1);
    buildMemberTab(memberTab);
    // The first page; buildOtherTabs() adds four more, so the indexes run from 0 here to 4 for
    // "OWWA/Indigent".
    SSTab1->addTab(memberTab, QStringLiteral("Member Information"));
    buildOtherTabs();
    layout->addWidget(SSTab1, 1);
    buildButtons();
    wire();
}

// Creates the search controls, the patient header and the relationship row; placing the frames in
// the window is left to the constructor.
void frmForm1Entry::buildSearchAndHeader() {
    TextSearch = form1Box(this, QStringLiteral("TextSearch"), 30);
    cmdSearch = form1Button(this, "cmdSearch", QStringLiteral("&Search"));
    fraMember = new QGroupBox(this);
    fraMember->setObjectName(QStringLiteral("fraMember"));
    auto* grid = new QGridLayout(fraMember);
    // The index names a field and not its place on screen, and the object name repeats it. The
    // builders fill slots 3 and 5 to 15 of txtMember, spread over several frames.
    txtMember[7] = form1Box(fraMember, QStringLiteral("txtMember(7)"), 60);
    txtMember[3] = form1Box(fraMember, QStringLiteral("txtMember(3)"), 60);
    txtBirthDate = form1Box(fraMember, QStringLiteral("txtBirthDate"), 20);
    txtPxPIN = form1Box(fraMember, QStringLiteral("txtPxPIN"), 20);
    txtAge = form1Box(fraMember, QStringLiteral("txtAge"), 20);
    // Slot 0 holds the admission number, 1 the hospital number and 2 the room; each keeps at most
    // 10 characters.
    for (int i = 0; i < 3; ++i) {
        txtPatInfo[i] = form1Box(fraMember, QStringLiteral("txtPatInfo(%1)").arg(i), 10);
    }
    // Read-only and not disabled: the values can still be selected and copied, and code can still
    // set them.
    txtPatInfo[0]->setReadOnly(true);
    txtPatInfo[1]->setReadOnly(true);
    txtPatInfo[2]->setReadOnly(true);
    grid->addWidget(form1Label(fraMember, QStringLiteral("Patient Name:")), 0, 0);
    grid->addWidget(txtMember[7], 0, 1, 1, 3);
    QLabel* admission = form1Label(fraMember, QStringLiteral("&Admission No."));
    // Alt+A on the label moves the focus to the box it is tied to.
    admission->setBuddy(txtPatInfo[0]);
    grid->addWidget(admission, 0, 4);
    grid->addWidget(txtPatInfo[0], 0, 5);
    grid->addWidget(form1Label(fraMember, QStringLiteral("Confinement Period:")), 1, 0);
    grid->addWidget(txtMember[3], 1, 1, 1, 3);
    QLabel* hospital = form1Label(fraMember, QStringLiteral("&Hospital No."));
    hospital->setBuddy(txtPatInfo[1]);
    grid->addWidget(hospital, 1, 4);
    grid->addWidget(txtPatInfo[1], 1, 5);
    grid->addWidget(form1Label(fraMember, QStringLiteral("Birthdate:")), 2, 0);
    grid->addWidget(txtBirthDate, 2, 1);
    grid->addWidget(form1Label(fraMember, QStringLiteral("Age:")), 2, 2);
    grid->addWidget(txtAge, 2, 3);
    grid->addWidget(form1Label(fraMember, QStringLiteral("Room:")), 2, 4);
    grid->addWidget(txtPatInfo[2], 2, 5);
    grid->addWidget(form1Label(fraMember, QStringLiteral("Patient's PIN #:")), 3, 0);
    grid->addWidget(txtPxPIN, 3, 1);

    Picture1 = new QGroupBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* rel = new QHBoxLayout(Picture1);
    lblRelationship = form1Label(Picture1, QStringLiteral("Relationship"));
    lblRelationship->setObjectName(QStringLiteral("lblMember(1)"));
    rel->addWidget(lblRelationship);
    // Makes the four choices exclusive. The ids equal the indexes of optRelative, so checkedId()
    // gives 0 for SELF up to 3 for PARENTS, and -1 while none is chosen.
    relativeGroup = new QButtonGroup(this);
    const char* captions[] = {"SELF", "SPOUSE", "CHILD", "PARENTS"};
    for (int i = 0; i < 4; ++i) {
        optRelative[i] = new QRadioButton(QString::fromLatin1(captions[i]), Picture1);
        optRelative[i]->setObjectName(QStringLiteral("optRelative(%1)").arg(i));
        relativeGroup->addButton(optRelative[i], i);
        rel->addWidget(optRelative[i]);
    }
    rel->addStretch(1);
}

// The frames are built before any is placed, because the layout calls below read the pointers that
// the builders set.
void frmForm1Entry::buildMemberTab(QWidget* tab) {
    auto* layout = new QGridLayout(tab);
    buildMemberInfoFrame(tab);
    buildEmployerFrame(tab);
    // Returned by the builder because no member keeps this frame; the other three are reached
    // through their members.
    QGroupBox* receipt = buildReceiptFrame(tab);
    buildAttendingDoctorFrame(tab);
    // Member information fills the left column over three rows, beside the employer, receipt and
    // doctor frames; the stretches share the width 3 to 2.
    layout->addWidget(fraMemberInfo, 0, 0, 3, 1);
    layout->addWidget(fraEmployer, 0, 1);
    layout->addWidget(receipt, 1, 1);
    layout->addWidget(Frame6, 2, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
}

// "&Member Information": number, type, birth date, sex, names, address and zip code, and the
// admitting type under them.
void frmForm1Entry::buildMemberInfoFrame(QWidget* tab) {
    fraMemberInfo = new QGroupBox(QStringLiteral("&Member Information"), tab);
    fraMemberInfo->setObjectName(QStringLiteral("fraMemberInfo"));
    // Disabling the frame disables everything inside it, the admitting type frame included, until
    // the frame itself is enabled.
    fraMemberInfo->setEnabled(false);
    auto* g = new QGridLayout(fraMemberInfo);
    txtMemNumber = form1Box(fraMemberInfo, QStringLiteral("txtMemNumber"), 20);
    cmdMemberList = form1Button(fraMemberInfo, "cmdMemberList", QStringLiteral("..."));
    dtpBday = form1DatePicker(fraMemberInfo, "dtpBday");
    // Id 0 is Male and id 1 Female, matching the indexes of optPat; checkedId() is -1 while
    // neither is set.
    sexGroup = new QButtonGroup(this);
    optPat[0] = new QRadioButton(QStringLiteral("Male"), fraMemberInfo);
    optPat[1] = new QRadioButton(QStringLiteral("Female"), fraMemberInfo);
    for (int i = 0; i < 2; ++i) {
        optPat[i]->setObjectName(QStringLiteral("optPat(%1)").arg(i));
        sexGroup->addButton(optPat[i], i);
    }
    cmbType = new QComboBox(fraMemberInfo);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    // Qt's default tab order follows creation, so the boxes are made in the order in which they
    // are read: last, first and middle name, street, barangay.
    for (int i : {12, 5, 8, 11, 10}) {
        txtMember[i] = form1Box(fraMemberInfo, QStringLiteral("txtMember(%1)").arg(i), 60);
    }
    // Four characters for the zip code, where the boxes around it take 60.
    txtMember[9] = form1Box(fraMemberInfo, QStringLiteral("txtMember(9)"), 4);
    txtMember[6] = form1Box(fraMemberInfo, QStringLiteral("txtMember(6)"), 60);
    // Disabled by itself, so it stays closed to typing even after the whole frame is enabled.
    txtMember[6]->setEnabled(false);
    cmdMemFindZip = form1Button(fraMemberInfo, "cmdMemFindZip", QStringLiteral("..."));
    // Counts the grid rows: 0 for number and type, 1 for birth date and sex, 2 to 6 for names and
    // address, 7 for the zip code and 8 for the admitting type.
    int r = 0;
    g->addWidget(form1Label(fraMemberInfo, QStringLiteral("PhilHealth #")), r, 0);
    g->addWidget(txtMemNumber, r, 1);
    g->addWidget(cmdMemberList, r, 2);
    QLabel* type = form1Label(fraMemberInfo, QStringLiteral("T&ype"));
    type->setBuddy(cmbType);
    g->addWidget(type, r, 3);
    g->addWidget(cmbType, r, 4, 1, 2);
    ++r;
    g->addWidget(form1Label(fraMemberInfo, QStringLiteral("Birthdate")), r, 0);
    g->addWidget(dtpBday, r, 1);
    g->addWidget(form1Label(fraMemberInfo, QStringLiteral("Sex")), r, 3);
    g->addWidget(optPat[0], r, 4);
    g->addWidget(optPat[1], r, 5);
    // Pairs each slot with its caption, as the slot numbers do not follow the order on screen. A
    // field added here also needs its box created in the loop above.
    const std::pair<int, const char*> names[] = {
        {12, "Last Name"}, {5, "First Name"}, {8, "Middle Name"}, {11, "Street"}, {10, "Barangay"}};
    for (const auto& [index, caption] : names) {
        ++r;
        g->addWidget(form1Label(fraMemberInfo, QString::fromLatin1(caption)), r, 0);
        g->addWidget(txtMember[index], r, 1, 1, 5);
    }
    ++r;
    g->addWidget(form1Label(fraMemberInfo, QStringLiteral("ZipCode")), r, 0);
    g->addWidget(txtMember[9], r, 1);
    g->addWidget(cmdMemFindZip, r, 2);
    g->addWidget(txtMember[6], r, 3, 1, 3);

    ++r;
    // Built only now because the frame takes fraMemberInfo as its parent, which must already
    // exist.
    g->addWidget(buildAdmittingTypeFrame(), r, 0, 1, 6);
}

// "Update Admitting PhilHealth Type" (Frame4): code, description with its look-up, "Update".
QGroupBox* frmForm1Entry::buildAdmittingTypeFrame() {
    // As a child of fraMemberInfo it is enabled and disabled together with that frame.
    Frame4 = new QGroupBox(QStringLiteral("Update Admitting PhilHealth Type"), fraMemberInfo);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QHBoxLayout(Frame4);
    txtMedCode = form1Box(Frame4, QStringLiteral("txtMedCode"), 100);
    txtMedDescription = form1Box(Frame4, QStringLiteral("txtMedDescription"), 100);
    // Not open to typing, unlike the code box beside it; only code can fill in the description.
    txtMedDescription->setReadOnly(true);
    cmdHelp = form1Button(Frame4, "cmdHelp", QStringLiteral("..."));
    cmdUpdateDavrelon = form1Button(Frame4, "cmdUpdateDavrelon", QStringLiteral("Update"));
    f4->addWidget(txtMedCode);
    f4->addWidget(cmdHelp);
    f4->addWidget(txtMedDescription, 1);
    f4->addWidget(cmdUpdateDavrelon);
    return Frame4;
}

// "&Employer Information": number with its look-up, name and address.
void frmForm1Entry::buildEmployerFrame(QWidget* tab) {
    fraEmployer = new QGroupBox(QStringLiteral("&Employer Information"), tab);
    fraEmployer->setObjectName(QStringLiteral("fraEmployer"));
    // Closed as a whole, the look-up button included, until the frame is enabled.
    fraEmployer->setEnabled(false);
    auto* e = new QGridLayout(fraEmployer);
    txtEmplrNumber = form1Box(fraEmployer, QStringLiteral("txtEmplrNumber"), 20);
    cmdEmployerList = form1Button(fraEmployer, "cmdEmployerList", QStringLiteral("..."));
    // Slot 14 is the employer's name and slot 13 the address, which may be 70 characters long
    // instead of 60.
    txtMember[14] = form1Box(fraEmployer, QStringLiteral("txtMember(14)"), 60);
    txtMember[13] = form1Box(fraEmployer, QStringLiteral("txtMember(13)"), 70);
    e->addWidget(form1Label(fraEmployer, QStringLiteral("Employer #")), 0, 0);
    e->addWidget(txtEmplrNumber, 0, 1);
    e->addWidget(cmdEmployerList, 0, 2);
    e->addWidget(form1Label(fraEmployer, QStringLiteral("Employer")), 1, 0);
    e->addWidget(txtMember[14], 1, 1, 1, 2);
    e->addWidget(form1Label(fraEmployer, QStringLiteral("Address")), 2, 0);
    e->addWidget(txtMember[13], 2, 1, 1, 2);
}

// Who received the form, and when.
QGroupBox* frmForm1Entry::buildReceiptFrame(QWidget* tab) {
    auto* receipt = new QGroupBox(tab);
    auto* rc = new QGridLayout(receipt);
    // Neither this box nor its frame is disabled here, so the receipt can be filled in while the
    // member and employer frames are still closed.
    txtMember[15] = form1Box(receipt, QStringLiteral("txtMember(15)"), 60);
    dtpReceived = form1DatePicker(receipt, "dtpReceived");
    rc->addWidget(form1Label(receipt, QStringLiteral("Received By:")), 0, 0);
    rc->addWidget(txtMember[15], 0, 1);
    rc->addWidget(form1Label(receipt, QStringLiteral("Date:")), 1, 0);
    rc->addWidget(dtpReceived, 1, 1);
    return receipt;
}

// The attending doctor (Frame6): code with its look-up and name.
void frmForm1Entry::buildAttendingDoctorFrame(QWidget* tab) {
    Frame6 = new QGroupBox(tab);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    auto* f6 = new QHBoxLayout(Frame6);
    lblAttdngDoc = form1Label(Frame6, QStringLiteral("Attending Doctor:"));
    lblAttdngDoc->setObjectName(QStringLiteral("lblAttdngDoc"));
    txtAttdngDrCode = form1Box(Frame6, QStringLiteral("txtAttdngDrCode"), 20);
    txtAttdngDr = form1Box(Frame6, QStringLiteral("txtAttdngDr"), 100);
    // The name cannot be typed; the code box and the button next to it remain usable.
    txtAttdngDr->setReadOnly(true);
    cmdAttdngDr = form1Button(Frame6, "cmdAttdngDr", QStringLiteral("..."));
    f6->addWidget(lblAttdngDoc);
    f6->addWidget(txtAttdngDrCode);
    f6->addWidget(cmdAttdngDr);
    f6->addWidget(txtAttdngDr, 1);
}

// Adds the four pages after the member page, each on a widget of its own under SSTab1.
void frmForm1Entry::buildOtherTabs() {
    auto* others = new QWidget(SSTab1);
    auto* frame = new QGroupBox(
        QStringLiteral("List of Consultation/Confinement  in Other Hospital"), others);
    auto* ol = new QVBoxLayout(frame);
    geList = new ui::FlexGrid(frame);
    geList->setObjectName(QStringLiteral("geList"));
    ol->addWidget(geList, 1);
    // A child of the grid and in no layout, so its position counts from the grid's corner and it
    // can lie over a cell. Hidden until it is needed.
    txtEntry = form1Box(geList, QStringLiteral("txtEntry"), 100);
    txtEntry->hide();
    txtMBCondate = form1Box(geList, QStringLiteral("txtMBCondate"), 21);
    // Two dates with a dash between them: 10 + 1 + 10 makes the 21 characters of the length limit.
    // Every 9 requires a digit, and the separators stay in text(), so an untouched box returns
    // "//-//" and not an empty string.
    txtMBCondate->setInputMask(QStringLiteral("99/99/9999-99/99/9999"));
    txtMBCondate->hide();
    cmdDelete = form1Button(frame, "cmdDelete", QStringLiteral("&Delete"));
    ol->addWidget(cmdDelete, 0, Qt::AlignRight);
    (new QVBoxLayout(others))->addWidget(frame);
    SSTab1->addTab(others, QStringLiteral("Conf. in Other Hosp."));

    auto* list = new QWidget(SSTab1);
    grdListConsultation = new ui::FlexGrid(list);
    grdListConsultation->setObjectName(QStringLiteral("grdListConsultation"));
    (new QVBoxLayout(list))->addWidget(grdListConsultation);
    SSTab1->addTab(list, QStringLiteral("List of Confinement"));

    auto* account = new QWidget(SSTab1);
    auto* al = new QVBoxLayout(account);
    auto* line = new QHBoxLayout;
    // Not to be confused with txtMemNumber in the member frame: this box belongs to the account
    // page and is separate from it.
    txtMemberNumber = form1Box(account, QStringLiteral("txtMemberNumber"), 20);
    cmdMemberNumber = form1Button(account, "cmdMemberNumber", QStringLiteral("..."));
    line->addWidget(form1Label(account, QStringLiteral("Enter Member Number:")));
    line->addWidget(txtMemberNumber);
    line->addWidget(cmdMemberNumber);
    line->addStretch(1);
    al->addLayout(line);
    grdMemberAccountList = new ui::FlexGrid(account);
    grdMemberAccountList->setObjectName(QStringLiteral("grdMemberAccountList"));
    al->addWidget(grdMemberAccountList, 1);
    SSTab1->addTab(account, QStringLiteral("Member Account"));

    auto* owwa = new QWidget(SSTab1);
    fraOWWAIndigent = new QGroupBox(QStringLiteral("Validity Period for OWWA/Indigent"), owwa);
    fraOWWAIndigent->setObjectName(QStringLiteral("fraOWWAIndigent"));
    // Both dates stay closed until the frame is enabled; until they are set, From and To both hold
    // today's date.
    fraOWWAIndigent->setEnabled(false);
    auto* v = new QGridLayout(fraOWWAIndigent);
    dtpFrom = form1DatePicker(fraOWWAIndigent, "dtpFrom");
    dtpTo = form1DatePicker(fraOWWAIndigent, "dtpTo");
    v->addWidget(form1Label(fraOWWAIndigent, QStringLiteral("From :")), 0, 0);
    v->addWidget(dtpFrom, 0, 1);
    v->addWidget(form1Label(fraOWWAIndigent, QStringLiteral("To :")), 1, 0);
    v->addWidget(dtpTo, 1, 1);
    auto* ow = new QVBoxLayout(owwa);
    ow->addWidget(fraOWWAIndigent);
    ow->addStretch(1);
    SSTab1->addTab(owwa, QStringLiteral("OWWA/Indigent"));
}

// Adds the bottom row with the wait notice on the left and the buttons on the right.
void frmForm1Entry::buildButtons() {
    auto* row = new QHBoxLayout;
    fraWait = new QGroupBox(this);
    fraWait->setObjectName(QStringLiteral("fraWait"));
    (new QHBoxLayout(fraWait))
        ->addWidget(form1Label(fraWait, QStringLiteral("Please Wait... Connecting to internet "
                                                       "database.")));
    // A hidden widget takes no room in the layout, so the row closes up until the notice is shown.
    fraWait->hide();
    btnRefresh = form1Button(this, "btnRefresh", QStringLiteral("&Refresh"));
    cmdCal = form1Button(this, "cmdCal", QStringLiteral("&Calculator"));
    // Carries the caption "Save" in spite of its name; search for the name, not the caption, when
    // following its use.
    cmdCheckMDR = form1Button(this, "cmdCheckMDR", QStringLiteral("&Save"));
    cmdClose = form1Button(this, "cmdClose", QStringLiteral("&Close"));
    ui::markCancelButton(cmdClose);
    row->addWidget(fraWait);
    row->addStretch(1);
    for (QPushButton* b : {btnRefresh, cmdCal, cmdCheckMDR, cmdClose}) {
        row->addWidget(b);
    }
    // The cast is unchecked and relies on the constructor having made a QVBoxLayout; another
    // layout type there would break this line.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// Puts the two boxes that lie over the grid out of sight before the dialog closes, so that neither
// is left open on a cell.
void frmForm1Entry::closeEvent(QCloseEvent* event) {
    txtEntry->hide();
    txtMBCondate->hide();
    QDialog::closeEvent(event);
}

// Shown without waiting (the main window's item) or modal (Modal: the claim entry windows'
// command); a request while the window is open brings it forward as it stands.
DAVRELON_WINDOW(frmForm1Entry) {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            if (frmForm1Entry* open = ui::Instances::existing<frmForm1Entry>()) {
                // For a visible window the new arguments are ignored and Form_Load() does not run,
                // so what was typed is kept.
                if (open->isVisible()) {
                    open->raise();
                    open->activateWindow();
                    return QVariant();
                }
                // A window that exists but is hidden is unloaded, so that values from its last use
                // do not carry over to this request.
                ui::Instances::unload<frmForm1Entry>();
            }
            frmForm1Entry& window = ui::Instances::get<frmForm1Entry>();
            // Both keys have to be set before Form_Load() is called.
            window.setPatientKey(args.value(QStringLiteral("PatientKey")).toString());
            window.setIdNum(args.value(QStringLiteral("IdNum")).toString());
            window.Form_Load();
            if (args.value(QStringLiteral("Modal")).toBool()) {
                // Returns only when the dialog closes, whereas the other branch returns at once
                // with the window left open.
                ui::Dialogs::exec(window);
            } else {
                window.show();
                window.raise();
            }
            // The caller gets an empty value in either case; the window hands back no result this
            // way.
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<frmForm1Entry>()); }};
}

}  // namespace members
