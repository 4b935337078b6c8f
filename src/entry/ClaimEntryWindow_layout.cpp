/*
 * Builds the widgets of the claim entry window in separate parts, which a particular window calls
 * and arranges. The builders store the widgets in the window's panel structures, where the key
 * handling and the loading code find them, and most also return the frame or label to be placed.
 * beginEntryLayout names the window and creates the tab widget, but adds no pages to it.
 * buildMemberFrame has to run before buildEmployerFrame, which places two boxes created by the
 * former. Parts that apply only in some situations are created hidden and shown later by other
 * methods.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "entry/ClaimEntryWindow.h"
#include "entry/EntryLayoutKit.h"
#include "outside/controls/EntryGrid.h"
#include "ui/CancelButton.h"
#include "ui/ScreenFit.h"

// The parts of the entry windows' layouts every era shares.
namespace entry {

using namespace layoutkit;

// The caller receives the grid through the reference, so it can add further fields to the same
// rows. The grid uses six columns, three pairs of label and field.
QGroupBox* buildPatientPanel(ClaimEntryWindow& w, QGridLayout*& grid) {
    auto* box = frame(QStringLiteral("fraPatInfo"), QStringLiteral("&Patient Information"));
    grid = new QGridLayout(box);
    // The eleven boxes are created before they are placed, and the index rather than the position
    // gives the meaning. First and middle name are 8 and 9, although they stand beside the last
    // name at 2. The loading code relies on the same numbers.
    for (int i = 0; i < 11; ++i)
        w.patientPanel.txtPatInfo[i] = edit(indexed("txtPatInfo", i));
    // The patient's own PIN is placed by the windows that show it.
    w.patientPanel.txtPatInfo[10]->setParent(box);
    // Box 10 gets the frame as its parent but no place in the grid; hidden, it does not float over
    // the other fields.
    w.patientPanel.txtPatInfo[10]->hide();
    // A pair at column col takes grid columns col * 2 and col * 2 + 1, so col 2 puts the label in
    // column 4 and the field in column 5. The buddy makes the caption's & letter lead to the
    // field.
    const auto put = [&](int row, int col, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, row, col * 2);
        grid->addWidget(field, row, col * 2 + 1);
    };
    put(0, 0, QStringLiteral("&Admission No."), w.patientPanel.txtPatInfo[0]);
    put(0, 1, QStringLiteral("&Hospital No."), w.patientPanel.txtPatInfo[1]);
    put(1, 0, QStringLiteral("&Last Name"), w.patientPanel.txtPatInfo[2]);
    put(1, 1, QStringLiteral("&First Name"), w.patientPanel.txtPatInfo[8]);
    put(1, 2, QStringLiteral("&Middle Name"), w.patientPanel.txtPatInfo[9]);
    put(2, 0, QStringLiteral("&Street"), w.patientPanel.txtPatInfo[3]);
    put(2, 1, QStringLiteral("&Barangay"), w.patientPanel.txtPatInfo[4]);
    // withButton creates the list button, stores it in cmdFindZip and returns the widget that
    // holds both, which is what the grid receives.
    put(2, 2, QStringLiteral("&Zip Code"),
        withButton(w.patientPanel.txtPatInfo[5], w.patientPanel.cmdFindZip,
                   QStringLiteral("cmdFindZip")));
    // The province has no caption of its own; row 3, column 5 puts it directly under the zip code
    // field of row 2.
    grid->addWidget(w.patientPanel.txtPatInfo[6], 3, 5);
    // The two arrow buttons replace a spin box beside the plain age box. Without margins or
    // spacing, their fixed heights of 12 stack to 24.
    w.patientPanel.UpDownAge = named(new QWidget, QStringLiteral("UpDownAge"));
    auto* arrows = new QVBoxLayout(w.patientPanel.UpDownAge);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    const Qt::ArrowType arrowTypes[] = {Qt::UpArrow, Qt::DownArrow};
    // Index 0 is the up arrow and index 1 the down arrow, following the order of arrowTypes.
    for (int i = 0; i < 2; ++i) {
        w.patientPanel.UpDownAgeArrow[i] = named(new QToolButton, indexed("UpDownAge", i));
        w.patientPanel.UpDownAgeArrow[i]->setArrowType(arrowTypes[i]);
        w.patientPanel.UpDownAgeArrow[i]->setFixedHeight(12);
        arrows->addWidget(w.patientPanel.UpDownAgeArrow[i]);
    }
    // Age box and arrows share one container, because put places a single widget per field.
    auto* age = new QWidget;
    auto* ageRow = new QHBoxLayout(age);
    ageRow->setContentsMargins(0, 0, 0, 0);
    ageRow->addWidget(w.patientPanel.txtPatInfo[7]);
    ageRow->addWidget(w.patientPanel.UpDownAge);
    put(3, 0, QStringLiteral("A&ge"), age);
    w.patientPanel.dtpAdm = datePicker(QStringLiteral("dtpAdm"));
    w.patientPanel.dpAdmTime = timePicker(QStringLiteral("dpAdmTime"));
    w.patientPanel.dtpDcr = datePicker(QStringLiteral("dtpDcr"));
    w.patientPanel.dpDcrTime = timePicker(QStringLiteral("dpDcrTime"));
    put(4, 0, QStringLiteral("Date Admi&tted"), w.patientPanel.dtpAdm);
    put(4, 1, QStringLiteral("T&ime Admitted"), w.patientPanel.dpAdmTime);
    put(5, 0, QStringLiteral("Date &Discharged"), w.patientPanel.dtpDcr);
    put(5, 1, QStringLiteral("Tim&e Discharged"), w.patientPanel.dpDcrTime);
    auto* conf = w.patientPanel.Frame3 =
        frame(QStringLiteral("Frame3"), QStringLiteral("   Conf."));
    auto* confRow = new QHBoxLayout(conf);
    w.patientPanel.txtDays = edit(QStringLiteral("txtDays"));
    w.patientPanel.txtDays->setAlignment(Qt::AlignCenter);
    w.patientPanel.txtDays->setMaxLength(20);
    confRow->addWidget(w.patientPanel.txtDays);
    w.patientPanel.lblDays =
        named(new QLabel(QStringLiteral("Days")), QStringLiteral("lblPatInfo(14)"));
    confRow->addWidget(w.patientPanel.lblDays);
    // The days frame spans rows 4 and 5, beside both the admission and the discharge row, in the
    // label column of the third pair.
    grid->addWidget(conf, 4, 4, 2, 1);
    w.patientPanel.cmbType = named(new QComboBox, QStringLiteral("cmbType"));
    put(6, 0, QStringLiteral("T&ype"), w.patientPanel.cmbType);
    w.patientPanel.chkFiled = check(QStringLiteral("chkFiled"), QStringLiteral("Already Filed"));
    grid->addWidget(w.patientPanel.chkFiled, 6, 2);

    auto* options = new QHBoxLayout;
    // The No and Yes buttons share this frame as parent, which makes them exclude one another
    // without affecting the other options in the row.
    auto* ptb = frame(QStringLiteral("fraPTB"), QStringLiteral("&PTB"));
    auto* ptbRow = new QHBoxLayout(ptb);
    w.patientPanel.chkCashMeds = check(QStringLiteral("chkCashMeds"), QStringLiteral("Cash Meds."));
    w.patientPanel.optPTBNo = option(QStringLiteral("optPTBNo"), QStringLiteral("No"));
    w.patientPanel.optPTBYes = option(QStringLiteral("optPTBYes"), QStringLiteral("Yes"));
    ptbRow->addWidget(w.patientPanel.chkCashMeds);
    ptbRow->addWidget(w.patientPanel.optPTBNo);
    ptbRow->addWidget(w.patientPanel.optPTBYes);
    options->addWidget(ptb);
    // optionFrame fills the array in the order of the captions, so A to D become optCase[0] to
    // optCase[3]. The loading code checks a button by the index that claims::caseOption gives, so
    // the order of the captions must not change on its own.
    w.patientPanel.fraCase = optionFrame(QStringLiteral("fraCase"), QStringLiteral("Cas&e"),
                                         w.patientPanel.optCase, "optCase", {"A", "B", "C", "D"});
    options->addWidget(w.patientPanel.fraCase);
    // Self, Spouse, Child and Parent are indexes 0 to 3. loadStoredClaim maps the stored letters
    // by these positions, and txtMemNumber_Enter treats index 0 as the patient being the member.
    options->addWidget(optionFrame(QStringLiteral("fraRelationship"),
                                   QStringLiteral("&Relationship"), w.patientPanel.optRel, "optRel",
                                   {"Self", "Spouse", "Child", "Parent"}));
    w.patientPanel.fraPatSex = frame(QStringLiteral("fraPatSex"), QStringLiteral("Sex"));
    auto* sexRow = new QHBoxLayout(w.patientPanel.fraPatSex);
    w.patientPanel.optPatMale = option(QStringLiteral("optPatMale"), QStringLiteral("Male"));
    w.patientPanel.optPatFemale = option(QStringLiteral("optPatFemale"), QStringLiteral("Female"));
    sexRow->addWidget(w.patientPanel.optPatMale);
    sexRow->addWidget(w.patientPanel.optPatFemale);
    options->addWidget(w.patientPanel.fraPatSex);
    // loadNewClaim checks index 1, Expired, for an admission whose condition is "4" and index 0,
    // Discharged, otherwise.
    w.patientPanel.fraCondition =
        optionFrame(QStringLiteral("fraCondition"), QStringLiteral("&Condition"),
                    w.patientPanel.optCondition, "optCondition", {"Discharged", "Expired"});
    options->addWidget(w.patientPanel.fraCondition);
    // The row of option frames spans the six columns, so its widths do not follow the label and
    // field pairs above.
    grid->addLayout(options, 7, 0, 1, 6);
    return box;
}

// The member's frame ("&Member Information") down to the birth date; form receives its
// layout, where a window adds what only it shows.
QGroupBox* buildMemberFrame(ClaimEntryWindow& w, QFormLayout*& form) {
    auto* member = frame(QStringLiteral("fraMember"), QStringLiteral("&Member Information"));
    form = new QFormLayout(member);
    // Boxes 0 to 4, 7 and 8 are placed in this frame. Boxes 5 and 6, the employer's name and
    // address, are created here as well but placed by buildEmployerFrame, which therefore has to
    // run afterwards.
    for (int i = 0; i < 9; ++i)
        w.memberTab.txtMember[i] = edit(indexed("txtMember", i));
    w.memberTab.txtMemNumber = edit(QStringLiteral("txtMemNumber"));
    w.memberTab.txtMemNumber->setMaxLength(20);
    // The caption's label is kept in lblMemNum, unlike those of the rows below, so that it can be
    // reached later.
    w.memberTab.lblMemNum = namedRow(form, QStringLiteral("Philhealth #"),
                                     withButton(w.memberTab.txtMemNumber, w.memberTab.cmdMemberList,
                                                QStringLiteral("cmdMemberList")),
                                     QStringLiteral("lblMemNum"));
    addRow(form, QStringLiteral("Last Name"), w.memberTab.txtMember[0]);
    addRow(form, QStringLiteral("First Name"), w.memberTab.txtMember[7]);
    addRow(form, QStringLiteral("Middle Name"), w.memberTab.txtMember[8]);
    addRow(form, QStringLiteral("Street"), w.memberTab.txtMember[1]);
    addRow(form, QStringLiteral("Barangay"), w.memberTab.txtMember[2]);
    addRow(form, QStringLiteral("ZipCode"),
           withButton(w.memberTab.txtMember[3], w.memberTab.cmdMemFindZip,
                      QStringLiteral("cmdMemFindZip")));
    // The empty caption puts the province under the zip code, as in the patient's panel.
    form->addRow(QString(), w.memberTab.txtMember[4]);
    w.memberTab.dtpBday = datePicker(QStringLiteral("dtpBday"));
    addRow(form, QStringLiteral("Birthdate"), w.memberTab.dtpBday);
    w.memberTab.txtBday = edit(QStringLiteral("txtBday"));
    // The text form of the birth date belongs to the frame but has no row in the form; the clerk
    // sees the date picker instead.
    w.memberTab.txtBday->setParent(member);
    w.memberTab.txtBday->hide();
    return member;
}

// The employer's frame ("&Employer Information"): number with its look-up, name and address.
QGroupBox* buildEmployerFrame(ClaimEntryWindow& w) {
    // The frame is kept in the window's structure as well as returned, so later code can reach it
    // without searching by name.
    w.memberTab.fraEmployer =
        frame(QStringLiteral("fraEmployer"), QStringLiteral("&Employer Information"));
    auto* employer = new QFormLayout(w.memberTab.fraEmployer);
    w.memberTab.txtEmplrNumber = edit(QStringLiteral("txtEmplrNumber"));
    addRow(employer, QStringLiteral("Employer #"),
           withButton(w.memberTab.txtEmplrNumber, w.memberTab.cmdEmployerList,
                      QStringLiteral("cmdEmployerList")));
    // These two boxes must already exist; adding them here moves them under the employer's frame,
    // while they keep their txtMember indexes for the loading and key code.
    addRow(employer, QStringLiteral("Employer"), w.memberTab.txtMember[5]);
    addRow(employer, QStringLiteral("Address"), w.memberTab.txtMember[6]);
    return w.memberTab.fraEmployer;
}

// The admitting type frame: code, description with its look-up, and "Update".
QGroupBox* buildAdmittingTypeFrame(ClaimEntryWindow& w) {
    w.memberTab.Frame1 =
        frame(QStringLiteral("Frame1"), QStringLiteral("Update Admitting Davrelon Type"));
    auto* category = new QHBoxLayout(w.memberTab.Frame1);
    w.memberTab.txtMedCode = edit(QStringLiteral("txtMedCode"));
    w.memberTab.txtMedDescription = edit(QStringLiteral("txtMedDescription"));
    // The description is shown but not typed; LoadAdmDavrelonType fills it together with the code.
    w.memberTab.txtMedDescription->setReadOnly(true);
    category->addWidget(w.memberTab.txtMedCode);
    // The stretch of 1 gives the spare width to the description, so the code box and the Update
    // button keep their natural size.
    category->addWidget(
        withButton(w.memberTab.txtMedDescription, w.memberTab.cmdHelp, QStringLiteral("cmdHelp")),
        1);
    w.memberTab.cmdUpdateDavrelon =
        named(new QPushButton(QStringLiteral("Update")), QStringLiteral("cmdUpdateDavrelon"));
    category->addWidget(w.memberTab.cmdUpdateDavrelon);
    return w.memberTab.Frame1;
}

ui::ScrolledLayout beginEntryLayout(ClaimEntryWindow& w, const QString& name) {
    // Runs before the parts that use stMed. The tab widget is created here without pages, and the
    // returned scrolled layout is where the caller puts the patient block and the tabs.
    w.setObjectName(name);
    w.setWindowTitle(QStringLiteral("Davrelon Data Entry"));
    // The patient and the tabs scroll on a small screen; the commands below them stay in view.
    const ui::ScrolledLayout scrolled = ui::scrolledLayout(w);
    w.stMed = named(new QTabWidget, QStringLiteral("stMed"));
    return scrolled;
}

QGroupBox* buildTransmittalFrame(ClaimEntryWindow& w) {
    // The title and the third caption are starting values: chooseTransmittalCategory rewrites the
    // title for the membership type and turns the third caption into "Indigent" for GSIS. The
    // order of the buttons matches the categories it checks.
    w.memberTab.fraTrans = optionFrame(
        QStringLiteral("fraTrans"), QStringLiteral("SSS -Transmittal Category"),
        w.memberTab.optOptions, "optOptions", {"Employed", "Pensioner", "Self Employed"});
    w.memberTab.fraTrans->hide();
    return w.memberTab.fraTrans;
}

QLabel* buildTrackingNumberLabel(ClaimEntryWindow& w) {
    w.memberTab.lblTrackingNumber =
        named(new QLabel(QStringLiteral("Tracking Number")), QStringLiteral("lblTrackingNumber"));
    // Stays hidden until showOnLinePhase finds the on-line phase active.
    w.memberTab.lblTrackingNumber->hide();
    return w.memberTab.lblTrackingNumber;
}

void buildPaymentFrames(ClaimEntryWindow& w) {
    // Both frames are left in doctorsTab.ZOPH, with nothing returned. They have no title, and each
    // holds its own pair of buttons, so the choice in one does not clear the other.
    w.doctorsTab.ZOPH[0] = optionFrame(QStringLiteral("ZOPH(0)"), QString(), w.doctorsTab.optPS,
                                       "optPS", {"PAY", "SERVICE"});
    w.doctorsTab.ZOPH[1] = optionFrame(QStringLiteral("ZOPH(1)"), QString(), w.doctorsTab.optDC,
                                       "optDC", {"Pay to the Doctor", "Pay to the Chief"});
    for (QGroupBox* box : w.doctorsTab.ZOPH)
        box->hide();
    // The first option of each pair is checked even while the frames are hidden, so code that
    // reads them finds one choice made.
    w.doctorsTab.optPS[0]->setChecked(true);
    w.doctorsTab.optDC[0]->setChecked(true);
}

QGroupBox* buildAdmissionDiagnosisFrame(ClaimEntryWindow& w) {
    auto* admission = frame(QStringLiteral("fraAdmDx"), QStringLiteral("&Admission Diagnosis"));
    auto* admissionRow = new QVBoxLayout(admission);
    // The key handling watches this box: Enter in it moves the caret to the diagnosis grid. It is
    // also the target when the second tab is chosen.
    w.diagnosisTab.txtAdmDx = edit(QStringLiteral("txtAdmDx"));
    admissionRow->addWidget(w.diagnosisTab.txtAdmDx);
    return admission;
}

void buildDiagnosisCodes(ClaimEntryWindow& w) {
    // These two buttons and two boxes are created without being placed in a layout.
    // loadClaimOrAdmission writes to txtRVS for new and stored claims alike, so this has to run
    // before a claim is loaded.
    w.diagnosisTab.cmdICDSearch =
        named(new QPushButton(QStringLiteral("&ICD10 Search")), QStringLiteral("cmdICDSearch"));
    w.diagnosisTab.cmdMedDiag = named(new QPushButton(QStringLiteral("&Medical Records Diagnosis")),
                                      QStringLiteral("cmdMedDiag"));
    w.diagnosisTab.txtRVS = edit(QStringLiteral("txtRVS"));
    w.diagnosisTab.txtIllnessCode = edit(QStringLiteral("txtIllnessCode"));
}

namespace {

// A frame holding one entry grid.
QGroupBox* claimEntryGridFrame(const QString& name, const QString& caption,
                               outside::EntryGrid*& grid, const QString& gridName) {
    auto* box = frame(name, caption);
    auto* row = new QVBoxLayout(box);
    // grid refers to the caller's own pointer, such as chargesTab.geCharges, so this assignment is
    // what makes the grid known to the window.
    grid = named(new outside::EntryGrid, gridName);
    row->addWidget(grid);
    return box;
}

}  // namespace

QGroupBox* buildChargesFrame(ClaimEntryWindow& w) {
    QGroupBox* box = claimEntryGridFrame(QStringLiteral("fraCharges"),
                                         QStringLiteral("&Actual Charges and Davrelon Claim Entry"),
                                         w.chargesTab.geCharges, QStringLiteral("geCharges"));
    // Where the stored charges differ from the bill's: the words and the offer, hidden until then.
    w.chargesTab.lblChargesNotice = named(new QLabel, QStringLiteral("lblChargesNotice"));
    // The notice can be a full sentence; wrapping lets it grow downwards instead of widening the
    // window.
    w.chargesTab.lblChargesNotice->setWordWrap(true);
    w.chargesTab.lblChargesNotice->setStyleSheet(QStringLiteral("color: red;"));
    w.chargesTab.lblChargesNotice->hide();
    w.chargesTab.cmdBillCharges = named(new QPushButton(QStringLiteral("Use the &Bill's Charges")),
                                        QStringLiteral("cmdBillCharges"));
    // showChargesNotice decides on the label and the button separately, so a message can appear
    // without the offer to take over the bill's charges.
    w.chargesTab.cmdBillCharges->hide();
    auto* notice = new QHBoxLayout;
    // The text takes the spare width, and the button keeps its size and stays level with the first
    // line of a wrapped notice.
    notice->addWidget(w.chargesTab.lblChargesNotice, 1);
    notice->addWidget(w.chargesTab.cmdBillCharges, 0, Qt::AlignTop);
    // The cast holds because claimEntryGridFrame gives its frame a QVBoxLayout; another layout
    // type there would make it invalid.
    static_cast<QVBoxLayout*>(box->layout())->addLayout(notice);
    return box;
}

QGroupBox* buildDoctorsFrame(ClaimEntryWindow& w) {
    // Only the empty grid is placed here. DoctorsGrid_Init sets its rows, columns and checks, and
    // has to run before doctors are written into it.
    return claimEntryGridFrame(QStringLiteral("fraDoctors"),
                               QStringLiteral("&Physicians / Surgeons / Anesthesiologist Entry"),
                               w.doctorsTab.geDoctors, QStringLiteral("geDoctors"));
}

QGroupBox* buildDiagnosisFrame(ClaimEntryWindow& w, const QString& name) {
    // The caller chooses the object name. Rows and columns are set later by
    // buildNumberedDiagnosisGrid.
    return claimEntryGridFrame(name, QStringLiteral("&Diagnosis"), w.diagnosisTab.geDx,
                               QStringLiteral("geDx"));
}

QFormLayout* buildFooterRow(ClaimEntryWindow& w) {
    // Returned as a layout without a parent, so the caller has to add it to the window.
    // endOpeningBeforeCaseRates fills the box from the claim's codes.
    auto* footer = new QFormLayout;
    w.chargesTab.txtFooter = edit(QStringLiteral("txtFooter"));
    addRow(footer, QStringLiteral("Footer Remarks"), w.chargesTab.txtFooter);
    return footer;
}

void addCommandButtons(ClaimEntryWindow& w, QBoxLayout* row) {
    // Each entry pairs the address of the window's button pointer with its caption and object
    // name. The order of the entries is the order of the buttons in the row, and the loop writes
    // the new button back through that address.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&w.commandBar.cmdSave, {"&Save", "cmdSave"}},
        {&w.commandBar.cmdPrintClaim, {"&Print Form 2", "cmdPrintClaim"}},
        {&w.commandBar.cmdCharges, {"Print &Charges", "cmdCharges"}},
        {&w.commandBar.cmdChkMDR, {"E-Claims", "cmdChkMDR"}},
        {&w.commandBar.cmdCancel, {"&Close", "cmdCancel"}}};
    for (const auto& [button, texts] : buttons) {
        *button = named(new QPushButton(QLatin1String(texts.first)), QLatin1String(texts.second));
        row->addWidget(*button);
    }
    // E-Claims starts hidden and takes the place of Print Form 2 when showOnLinePhase succeeds.
    w.commandBar.cmdChkMDR->hide();
    // Has to come after the loop, which is what creates cmdCancel.
    ui::markCancelButton(w.commandBar.cmdCancel);
}

QCheckBox* buildTrackingNumberTick(ClaimEntryWindow& w) {
    w.commandBar.chkprintTrackingNumberForm2 =
        check(QStringLiteral("chkprintTrackingNumberForm2"), QStringLiteral("w/ Tracking Number"));
    // Checked although hidden, so a reader of the tick finds it set. showOnLinePhase also disables
    // it.
    w.commandBar.chkprintTrackingNumberForm2->setChecked(true);
    w.commandBar.chkprintTrackingNumberForm2->hide();
    return w.commandBar.chkprintTrackingNumberForm2;
}

QLabel* buildStatusLabel(ClaimEntryWindow& w) {
    // Starts empty and is cleared again at each opening; loadStoredClaim uses it to tell how many
    // final diagnoses are not shown.
    w.commandBar.lblStatus = named(new QLabel, QStringLiteral("lblStatus"));
    return w.commandBar.lblStatus;
}

}  // namespace entry
