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
#include "ui/ScreenFit.h"

// The parts of the entry windows' layouts every era shares.
namespace entry {

using namespace layoutkit;

QGroupBox* buildPatientPanel(ClaimEntryWindow& w, QGridLayout*& grid) {
    auto* box = frame(QStringLiteral("fraPatInfo"), QStringLiteral("&Patient Information"));
    grid = new QGridLayout(box);
    for (int i = 0; i < 11; ++i)
        w.txtPatInfo[i] = edit(indexed("txtPatInfo", i));
    // The patient's own PIN is placed by the windows that show it.
    w.txtPatInfo[10]->setParent(box);
    w.txtPatInfo[10]->hide();
    const auto put = [&](int row, int col, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, row, col * 2);
        grid->addWidget(field, row, col * 2 + 1);
    };
    put(0, 0, QStringLiteral("&Admission No."), w.txtPatInfo[0]);
    put(0, 1, QStringLiteral("&Hospital No."), w.txtPatInfo[1]);
    put(1, 0, QStringLiteral("&Last Name"), w.txtPatInfo[2]);
    put(1, 1, QStringLiteral("&First Name"), w.txtPatInfo[8]);
    put(1, 2, QStringLiteral("&Middle Name"), w.txtPatInfo[9]);
    put(2, 0, QStringLiteral("&Street"), w.txtPatInfo[3]);
    put(2, 1, QStringLiteral("&Barangay"), w.txtPatInfo[4]);
    put(2, 2, QStringLiteral("&Zip Code"),
        withButton(w.txtPatInfo[5], w.cmdFindZip, QStringLiteral("cmdFindZip")));
    grid->addWidget(w.txtPatInfo[6], 3, 5);
    w.UpDownAge = named(new QWidget, QStringLiteral("UpDownAge"));
    auto* arrows = new QVBoxLayout(w.UpDownAge);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    const Qt::ArrowType arrowTypes[] = {Qt::UpArrow, Qt::DownArrow};
    for (int i = 0; i < 2; ++i) {
        w.UpDownAgeArrow[i] = named(new QToolButton, indexed("UpDownAge", i));
        w.UpDownAgeArrow[i]->setArrowType(arrowTypes[i]);
        w.UpDownAgeArrow[i]->setFixedHeight(12);
        arrows->addWidget(w.UpDownAgeArrow[i]);
    }
    auto* age = new QWidget;
    auto* ageRow = new QHBoxLayout(age);
    ageRow->setContentsMargins(0, 0, 0, 0);
    ageRow->addWidget(w.txtPatInfo[7]);
    ageRow->addWidget(w.UpDownAge);
    put(3, 0, QStringLiteral("A&ge"), age);
    w.dtpAdm = datePicker(QStringLiteral("dtpAdm"));
    w.dpAdmTime = timePicker(QStringLiteral("dpAdmTime"));
    w.dtpDcr = datePicker(QStringLiteral("dtpDcr"));
    w.dpDcrTime = timePicker(QStringLiteral("dpDcrTime"));
    put(4, 0, QStringLiteral("Date Admi&tted"), w.dtpAdm);
    put(4, 1, QStringLiteral("T&ime Admitted"), w.dpAdmTime);
    put(5, 0, QStringLiteral("Date &Discharged"), w.dtpDcr);
    put(5, 1, QStringLiteral("Tim&e Discharged"), w.dpDcrTime);
    auto* conf = w.Frame3 = frame(QStringLiteral("Frame3"), QStringLiteral("   Conf."));
    auto* confRow = new QHBoxLayout(conf);
    w.txtDays = edit(QStringLiteral("txtDays"));
    w.txtDays->setAlignment(Qt::AlignCenter);
    w.txtDays->setMaxLength(20);
    confRow->addWidget(w.txtDays);
    w.lblDays = named(new QLabel(QStringLiteral("Days")), QStringLiteral("lblPatInfo(14)"));
    confRow->addWidget(w.lblDays);
    grid->addWidget(conf, 4, 4, 2, 1);
    w.cmbType = named(new QComboBox, QStringLiteral("cmbType"));
    put(6, 0, QStringLiteral("T&ype"), w.cmbType);
    w.chkFiled = check(QStringLiteral("chkFiled"), QStringLiteral("Already Filed"));
    grid->addWidget(w.chkFiled, 6, 2);

    auto* options = new QHBoxLayout;
    auto* ptb = frame(QStringLiteral("fraPTB"), QStringLiteral("&PTB"));
    auto* ptbRow = new QHBoxLayout(ptb);
    w.chkCashMeds = check(QStringLiteral("chkCashMeds"), QStringLiteral("Cash Meds."));
    w.optPTBNo = option(QStringLiteral("optPTBNo"), QStringLiteral("No"));
    w.optPTBYes = option(QStringLiteral("optPTBYes"), QStringLiteral("Yes"));
    ptbRow->addWidget(w.chkCashMeds);
    ptbRow->addWidget(w.optPTBNo);
    ptbRow->addWidget(w.optPTBYes);
    options->addWidget(ptb);
    w.fraCase = optionFrame(QStringLiteral("fraCase"), QStringLiteral("Cas&e"), w.optCase,
                            "optCase", {"A", "B", "C", "D"});
    options->addWidget(w.fraCase);
    options->addWidget(optionFrame(QStringLiteral("fraRelationship"),
                                   QStringLiteral("&Relationship"), w.optRel, "optRel",
                                   {"Self", "Spouse", "Child", "Parent"}));
    w.fraPatSex = frame(QStringLiteral("fraPatSex"), QStringLiteral("Sex"));
    auto* sexRow = new QHBoxLayout(w.fraPatSex);
    w.optPatMale = option(QStringLiteral("optPatMale"), QStringLiteral("Male"));
    w.optPatFemale = option(QStringLiteral("optPatFemale"), QStringLiteral("Female"));
    sexRow->addWidget(w.optPatMale);
    sexRow->addWidget(w.optPatFemale);
    options->addWidget(w.fraPatSex);
    w.fraCondition = optionFrame(QStringLiteral("fraCondition"), QStringLiteral("&Condition"),
                                 w.optCondition, "optCondition", {"Discharged", "Expired"});
    options->addWidget(w.fraCondition);
    grid->addLayout(options, 7, 0, 1, 6);
    return box;
}

// The member's frame ("&Member Information") down to the birth date; form receives its
// layout, where a window adds what only it shows.
QGroupBox* buildMemberFrame(ClaimEntryWindow& w, QFormLayout*& form) {
    auto* member = frame(QStringLiteral("fraMember"), QStringLiteral("&Member Information"));
    form = new QFormLayout(member);
    for (int i = 0; i < 9; ++i)
        w.txtMember[i] = edit(indexed("txtMember", i));
    w.txtMemNumber = edit(QStringLiteral("txtMemNumber"));
    w.txtMemNumber->setMaxLength(20);
    w.lblMemNum =
        namedRow(form, QStringLiteral("Philhealth #"),
                 withButton(w.txtMemNumber, w.cmdMemberList, QStringLiteral("cmdMemberList")),
                 QStringLiteral("lblMemNum"));
    addRow(form, QStringLiteral("Last Name"), w.txtMember[0]);
    addRow(form, QStringLiteral("First Name"), w.txtMember[7]);
    addRow(form, QStringLiteral("Middle Name"), w.txtMember[8]);
    addRow(form, QStringLiteral("Street"), w.txtMember[1]);
    addRow(form, QStringLiteral("Barangay"), w.txtMember[2]);
    addRow(form, QStringLiteral("ZipCode"),
           withButton(w.txtMember[3], w.cmdMemFindZip, QStringLiteral("cmdMemFindZip")));
    form->addRow(QString(), w.txtMember[4]);
    w.dtpBday = datePicker(QStringLiteral("dtpBday"));
    addRow(form, QStringLiteral("Birthdate"), w.dtpBday);
    w.txtBday = edit(QStringLiteral("txtBday"));
    w.txtBday->setParent(member);
    w.txtBday->hide();
    return member;
}

// The employer's frame ("&Employer Information"): number with its look-up, name and address.
QGroupBox* buildEmployerFrame(ClaimEntryWindow& w) {
    w.fraEmployer = frame(QStringLiteral("fraEmployer"), QStringLiteral("&Employer Information"));
    auto* employer = new QFormLayout(w.fraEmployer);
    w.txtEmplrNumber = edit(QStringLiteral("txtEmplrNumber"));
    addRow(employer, QStringLiteral("Employer #"),
           withButton(w.txtEmplrNumber, w.cmdEmployerList, QStringLiteral("cmdEmployerList")));
    addRow(employer, QStringLiteral("Employer"), w.txtMember[5]);
    addRow(employer, QStringLiteral("Address"), w.txtMember[6]);
    return w.fraEmployer;
}

// The admitting type frame: code, description with its look-up, and "Update".
QGroupBox* buildAdmittingTypeFrame(ClaimEntryWindow& w) {
    w.Frame1 = frame(QStringLiteral("Frame1"), QStringLiteral("Update Admitting Davrelon Type"));
    auto* category = new QHBoxLayout(w.Frame1);
    w.txtMedCode = edit(QStringLiteral("txtMedCode"));
    w.txtMedDescription = edit(QStringLiteral("txtMedDescription"));
    w.txtMedDescription->setReadOnly(true);
    category->addWidget(w.txtMedCode);
    category->addWidget(withButton(w.txtMedDescription, w.cmdHelp, QStringLiteral("cmdHelp")), 1);
    w.cmdUpdateDavrelon =
        named(new QPushButton(QStringLiteral("Update")), QStringLiteral("cmdUpdateDavrelon"));
    category->addWidget(w.cmdUpdateDavrelon);
    return w.Frame1;
}

ui::ScrolledLayout beginEntryLayout(ClaimEntryWindow& w, const QString& name) {
    w.setObjectName(name);
    w.setWindowTitle(QStringLiteral("Davrelon Data Entry"));
    // The patient and the tabs scroll on a small screen; the commands below them stay in view.
    const ui::ScrolledLayout scrolled = ui::scrolledLayout(w);
    w.stMed = named(new QTabWidget, QStringLiteral("stMed"));
    return scrolled;
}

QGroupBox* buildTransmittalFrame(ClaimEntryWindow& w) {
    w.fraTrans =
        optionFrame(QStringLiteral("fraTrans"), QStringLiteral("SSS -Transmittal Category"),
                    w.optOptions, "optOptions", {"Employed", "Pensioner", "Self Employed"});
    w.fraTrans->hide();
    return w.fraTrans;
}

QLabel* buildTrackingNumberLabel(ClaimEntryWindow& w) {
    w.lblTrackingNumber =
        named(new QLabel(QStringLiteral("Tracking Number")), QStringLiteral("lblTrackingNumber"));
    w.lblTrackingNumber->hide();
    return w.lblTrackingNumber;
}

void buildPaymentFrames(ClaimEntryWindow& w) {
    w.ZOPH[0] =
        optionFrame(QStringLiteral("ZOPH(0)"), QString(), w.optPS, "optPS", {"PAY", "SERVICE"});
    w.ZOPH[1] = optionFrame(QStringLiteral("ZOPH(1)"), QString(), w.optDC, "optDC",
                            {"Pay to the Doctor", "Pay to the Chief"});
    for (QGroupBox* box : w.ZOPH)
        box->hide();
    w.optPS[0]->setChecked(true);
    w.optDC[0]->setChecked(true);
}

QGroupBox* buildAdmissionDiagnosisFrame(ClaimEntryWindow& w) {
    auto* admission = frame(QStringLiteral("fraAdmDx"), QStringLiteral("&Admission Diagnosis"));
    auto* admissionRow = new QVBoxLayout(admission);
    w.txtAdmDx = edit(QStringLiteral("txtAdmDx"));
    admissionRow->addWidget(w.txtAdmDx);
    return admission;
}

void buildDiagnosisCodes(ClaimEntryWindow& w) {
    w.cmdICDSearch =
        named(new QPushButton(QStringLiteral("&ICD10 Search")), QStringLiteral("cmdICDSearch"));
    w.cmdMedDiag = named(new QPushButton(QStringLiteral("&Medical Records Diagnosis")),
                         QStringLiteral("cmdMedDiag"));
    w.txtRVS = edit(QStringLiteral("txtRVS"));
    w.txtIllnessCode = edit(QStringLiteral("txtIllnessCode"));
}

namespace {

// A frame holding one entry grid.
QGroupBox* claimEntryGridFrame(const QString& name, const QString& caption,
                               outside::EntryGrid*& grid, const QString& gridName) {
    auto* box = frame(name, caption);
    auto* row = new QVBoxLayout(box);
    grid = named(new outside::EntryGrid, gridName);
    row->addWidget(grid);
    return box;
}

}  // namespace

QGroupBox* buildChargesFrame(ClaimEntryWindow& w) {
    return claimEntryGridFrame(QStringLiteral("fraCharges"),
                               QStringLiteral("&Actual Charges and Davrelon Claim Entry"),
                               w.geCharges, QStringLiteral("geCharges"));
}

QGroupBox* buildDoctorsFrame(ClaimEntryWindow& w) {
    return claimEntryGridFrame(QStringLiteral("fraDoctors"),
                               QStringLiteral("&Physicians / Surgeons / Anesthesiologist Entry"),
                               w.geDoctors, QStringLiteral("geDoctors"));
}

QGroupBox* buildDiagnosisFrame(ClaimEntryWindow& w, const QString& name) {
    return claimEntryGridFrame(name, QStringLiteral("&Diagnosis"), w.geDx, QStringLiteral("geDx"));
}

QFormLayout* buildFooterRow(ClaimEntryWindow& w) {
    auto* footer = new QFormLayout;
    w.txtFooter = edit(QStringLiteral("txtFooter"));
    addRow(footer, QStringLiteral("Footer Remarks"), w.txtFooter);
    return footer;
}

void addCommandButtons(ClaimEntryWindow& w, QBoxLayout* row) {
    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&w.cmdSave, {"&Save", "cmdSave"}},
        {&w.cmdPrintClaim, {"&Print Form 2", "cmdPrintClaim"}},
        {&w.cmdCharges, {"Print &Charges", "cmdCharges"}},
        {&w.cmdChkMDR, {"E-Claims", "cmdChkMDR"}},
        {&w.cmdCancel, {"&Close", "cmdCancel"}}};
    for (const auto& [button, texts] : buttons) {
        *button = named(new QPushButton(QLatin1String(texts.first)), QLatin1String(texts.second));
        row->addWidget(*button);
    }
    w.cmdChkMDR->hide();
}

QCheckBox* buildTrackingNumberTick(ClaimEntryWindow& w) {
    w.chkprintTrackingNumberForm2 =
        check(QStringLiteral("chkprintTrackingNumberForm2"), QStringLiteral("w/ Tracking Number"));
    w.chkprintTrackingNumberForm2->setChecked(true);
    w.chkprintTrackingNumberForm2->hide();
    return w.chkprintTrackingNumberForm2;
}

QLabel* buildStatusLabel(ClaimEntryWindow& w) {
    w.lblStatus = named(new QLabel, QStringLiteral("lblStatus"));
    return w.lblStatus;
}

}  // namespace entry
