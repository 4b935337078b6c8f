/*
 * Creates the entry window's controls, stores their pointers in the window for the handlers, and
 * arranges them. buildEntryACR calls build, which works downwards: patient panel, tick row, six
 * tab pages, then the footer with the buttons and the hidden print frame. Each page method fills a
 * widget with the help of the layoutkit functions and returns it, and the layout or tab that takes
 * it becomes its parent. Helpers that leave their controls in the window must run before the lines
 * that place those controls, and default ticks come after the buttons exist. Array positions carry
 * meaning for the handlers, so captions can't be reordered freely.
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
#include <QScrollArea>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "entry/EntryLayoutKit.h"
#include "entry/frmEntryACR.h"
#include "outside/controls/EntryGrid.h"
#include "ui/CancelButton.h"
#include "ui/ScreenFit.h"
#include "ui/values/Formats.h"

// The window's controls and where they sit; the behaviour is in the other frmEntryACR files.
namespace entry {

using namespace layoutkit;

// Has no state of its own: the static methods work on the window passed in. Running build twice on
// one window would overwrite the stored pointers with those of a second set of controls.
class frmEntryACRLayout {
  public:
    static void build(frmEntryACR& w);

  private:
    static QWidget* patientPanel(frmEntryACR& w);
    static QWidget* buttonBar(frmEntryACR& w);
    static QWidget* memberTab(frmEntryACR& w);
    static QWidget* diagnosisTab(frmEntryACR& w);
    static QWidget* chargesTab(frmEntryACR& w);
    static QWidget* doctorsTab(frmEntryACR& w);
    static QWidget* specialTab(frmEntryACR& w);
    // The frames of the special considerations tab, in its order.
    static QWidget* cataractFrame(frmEntryACR& w);
    static QWidget* lmpFrame(frmEntryACR& w);
    static QWidget* repetitiveProceduresFrame(frmEntryACR& w);
    static QWidget* zBenefitFrame(frmEntryACR& w);
    static QWidget* tbDotsFrame(frmEntryACR& w);
    static QWidget* newbornFrame(frmEntryACR& w);
    static QWidget* animalBiteFrame(frmEntryACR& w);
    static QWidget* mcpFrame(frmEntryACR& w);
    static QWidget* essentialNewbornCareFrame(frmEntryACR& w);
    static QWidget* hivFrame(frmEntryACR& w);
    static QWidget* consentTab(frmEntryACR& w);
};

QWidget* frmEntryACRLayout::patientPanel(frmEntryACR& w) {
    QGridLayout* grid = nullptr;
    // The helper hands back its grid through the second argument, so the fields below join the
    // same panel.
    QGroupBox* box = buildPatientPanel(w, grid);
    // Places a caption and its field. One column here stands for two grid columns, so column 2
    // puts the caption in grid column 4 and the field in column 5.
    const auto put = [&](int row, int col, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, row, col * 2);
        grid->addWidget(field, row, col * 2 + 1);
    };
    put(0, 2, QStringLiteral("Patient PIN "), w.patientPanel.txtPatInfo[10]);
    w.patientPanel.txtPatInfo[10]->show();
    w.dpBDate5 = datePicker(QStringLiteral("dpBDate(5)"));
    put(3, 1, QStringLiteral("Birth Date"), w.dpBDate5);
    w.lblChecker = named(new QLabel(QStringLiteral("Checked by: ")), QStringLiteral("lblChecker"));
    // Six grid columns are the width of three caption and field pairs.
    grid->addWidget(w.lblChecker, 8, 0, 1, 6);
    return box;
}

QWidget* frmEntryACRLayout::buttonBar(frmEntryACR& w) {
    auto* bar = frame(QStringLiteral("Frame12"), QString());
    auto* row = new QHBoxLayout(bar);
    // Each case rate has one box the clerk sees and three hidden lists beside it.
    // cmbpackage_Change moves cmbPackageID to the row number of the package shown, so these two
    // must be filled in the same order.
    for (int i = 0; i < 2; ++i) {
        row->addWidget(
            new QLabel(i == 0 ? QStringLiteral("1st Case Rate") : QStringLiteral("2nd Case Rate")));
        w.cmbpackage[i] = named(new QComboBox, indexed("cmbpackage", i));
        // The clerk may type a name, but NoInsert keeps typed text from becoming a new row, which
        // would put this list out of step with cmbPackageID.
        w.cmbpackage[i]->setEditable(true);
        w.cmbpackage[i]->setInsertPolicy(QComboBox::NoInsert);
        w.cmbPackageID[i] = hiddenCombo(indexed("cmbPackageID", i));
        w.cmbTotalPF[i] = hiddenCombo(indexed("cmbTotalPF", i));
        w.cmbTotalDavrelon[i] = hiddenCombo(indexed("cmbTotalDavrelon", i));
        row->addWidget(w.cmbpackage[i], 1);
        for (QWidget* hidden : {w.cmbPackageID[i], w.cmbTotalPF[i], w.cmbTotalDavrelon[i]})
            row->addWidget(hidden);
    }
    // A hidden box takes no room in the row but keeps its text for the code that uses it.
    w.commandBar.txtPF = edit(QStringLiteral("txtPF"));
    w.commandBar.txtPF->hide();
    row->addWidget(w.commandBar.txtPF);
    w.cmdProcessor =
        named(new QPushButton(QStringLiteral("Claim Processors")), QStringLiteral("cmdProcessor"));
    row->addWidget(w.cmdProcessor);
    // Gets the same row, so the shared command buttons follow the Claim Processors button.
    addCommandButtons(w, row);
    return bar;
}

QWidget* frmEntryACRLayout::memberTab(frmEntryACR& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    QFormLayout* form = nullptr;
    // The helper also hands back its form, so the sex options and the tracking number become the
    // last rows of the member frame.
    QGroupBox* member = buildMemberFrame(w, form);
    form->addRow(QString(), optionRow(w.optPat, "optPat", {"Male", "Female"}));
    form->addRow(buildTrackingNumberLabel(w));
    // Spans rows 0 to 2 on the left; the employer, accommodation and disposition frames take one
    // of these rows each on the right.
    grid->addWidget(member, 0, 0, 3, 1);

    grid->addWidget(buildTransmittalFrame(w), 3, 0);
    // Starts hidden. cmbType_Click shows it for the Indigent type and hides fraTrans at the same
    // time.
    w.TransIndigent =
        frame(QStringLiteral("TransIndigent"), QStringLiteral("Indigent - Transmittal Category"));
    auto* indigent = new QHBoxLayout(w.TransIndigent);
    w.OptNHTS = option(QStringLiteral("OptNHTS"), QStringLiteral("NHTS"));
    w.Opt4PS = option(QStringLiteral("Opt4PS"), QStringLiteral("4P'S"));
    w.OptPOC = option(QStringLiteral("OptPOC"), QStringLiteral("POC"));
    w.OptLGU = option(QStringLiteral("OptLGU"), QStringLiteral("LGU"));
    // Radio buttons exclude one another among the children of one parent. Adding them to this
    // layout makes TransIndigent the parent of all four, so a tick here doesn't clear an option in
    // another frame.
    for (QRadioButton* o : {w.OptNHTS, w.Opt4PS, w.OptPOC, w.OptLGU})
        indigent->addWidget(o);
    w.TransIndigent->hide();
    grid->addWidget(w.TransIndigent, 4, 0);

    // This helper and buildEmployerFrame leave their frame in the window instead of returning it,
    // so each call has to come before the line that places the frame.
    buildAdmittingTypeFrame(w);
    grid->addWidget(w.memberTab.Frame1, 5, 0, 1, 2);

    buildEmployerFrame(w);
    grid->addWidget(w.memberTab.fraEmployer, 0, 1);

    grid->addWidget(optionFrame(QStringLiteral("Frame14(1)"),
                                QStringLiteral("Type of Accomodation"), w.optAccomodation,
                                "optAccomodation", {"Private", "Non-Private Charity/Service) "}),
                    1, 1);
    auto* disposition = frame(QStringLiteral("Frame14(0)"), QStringLiteral("Patient Disposition"));
    auto* dispositionGrid = new QGridLayout(disposition);
    // The order is fixed by its users: cueReferral takes option 5, Transferred/Referred, as a
    // transfer, and build ticks option 0, Improved.
    const QStringList dispositions{
        "Improved",  "Recovered", "Home/Discharged Against Medical Advise",
        "Absconded", "Expired",   "Transferred/Referred"};
    for (int i = 0; i < 6; ++i) {
        w.optDisposition[i] = option(indexed("optDisposition", i), dispositions.at(i));
        // Two options to a row: option 5 lands in row 5 / 2 = 2, column 5 % 2 = 1. Rows 0 to 2 are
        // then full, and the referral fields go into row 3.
        dispositionGrid->addWidget(w.optDisposition[i], i / 2, i % 2);
    }
    // Emptied before the three labels below are stored. When this method ends only entries 4, 9
    // and 10 hold a label, so code that walks the array must expect null in the others.
    for (int i = 0; i < 11; ++i)
        w.lblMember[i] = nullptr;
    auto* referral = new QFormLayout;
    w.txtReferringHCI = edit(QStringLiteral("txtReferringHCI"));
    w.txtReferringHCIAddress = edit(QStringLiteral("txtReferringHCIAddress"));
    w.txtReferralReason = edit(QStringLiteral("txtReferralReason"));
    for (QLineEdit* e : {w.txtReferringHCI, w.txtReferringHCIAddress, w.txtReferralReason}) {
        // The limit also cuts text that is set by code. Read-only, in contrast, stops typing but
        // not setText.
        e->setMaxLength(60);
        e->setReadOnly(true);
    }
    // Pairs each box with the position of its label. cueReferral holds the same three pairs, so a
    // change here has to be made there too.
    const std::pair<QLineEdit*, int> referralRows[] = {
        {w.txtReferringHCI, 4}, {w.txtReferringHCIAddress, 9}, {w.txtReferralReason, 10}};
    const QStringList referralCaptions{
        "Name of Referral HCI : ", "Address : ", "Reason/s for Referral : "};
    for (int i = 0; i < 3; ++i) {
        const auto& [box, label] = referralRows[i];
        w.lblMember[label] =
            namedRow(referral, referralCaptions.at(i), box, indexed("lblMember", label));
    }
    dispositionGrid->addLayout(referral, 3, 0, 1, 2);
    grid->addWidget(disposition, 2, 1);

    auto* referred =
        frame(QStringLiteral("Frame13"),
              QStringLiteral("Was patient referred by another Health Care Institution (HCI)?"));
    auto* referredForm = new QFormLayout(referred);
    // optReferred[0] is YES and optReferred[1] is NO; cueReferral and the default tick in build
    // rely on this.
    referredForm->addRow(optionRow(w.optReferred, "optReferred", {"YES", "NO"}));
    w.txtReferredHCIName = edit(QStringLiteral("txtReferredHCIName"));
    w.txtReferredHCIName->setMaxLength(300);
    w.txtReferredIHCPAccreCode = edit(QStringLiteral("txtReferredIHCPAccreCode"));
    w.txtReferredIHCPAccreCode->setMaxLength(20);
    // Closed from the start, in keeping with the NO that build ticks at its end.
    w.txtReferredHCIName->setEnabled(false);
    w.txtReferredIHCPAccreCode->setEnabled(false);
    w.Label29 = namedRow(referredForm, QStringLiteral(" HCI Name/Address:"), w.txtReferredHCIName,
                         QStringLiteral("Label29"));
    // Label20 is kept in the window because cueReferral turns it red when YES is ticked and both
    // boxes are empty.
    w.Label20 = namedRow(referredForm, QStringLiteral("ReferredIHCPAccreCode:"),
                         w.txtReferredIHCPAccreCode, QStringLiteral("Label20"));
    grid->addWidget(referred, 3, 1, 2, 1);
    // Only placed here, not created, so it has to exist before this page is built, just as ZOPH[0]
    // has to before the footer is filled.
    grid->addWidget(w.doctorsTab.ZOPH[1], 5, 1);
    return page;
}

QWidget* frmEntryACRLayout::diagnosisTab(frmEntryACR& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* codes = frame(QStringLiteral("Frame2(0)"), QStringLiteral("ICD 10  or RVS Code"));
    auto* codesForm = new QFormLayout(codes);
    w.txtICDFirst = edit(QStringLiteral("txtICDFirst"));
    w.txtICDSecond = edit(QStringLiteral("txtICDSecond"));
    addRow(codesForm, QStringLiteral("First Case Rate :"), w.txtICDFirst);
    addRow(codesForm, QStringLiteral("Second Case Rate : "), w.txtICDSecond);
    grid->addWidget(codes, 0, 0);
    grid->addWidget(buildAdmissionDiagnosisFrame(w), 0, 1);
    // The buttons and code boxes of diagnosisTab placed below are not created in this method, so
    // the helpers have to run first.
    buildDiagnosisCodes(w);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(w.diagnosisTab.cmdMedDiag);
    buttons->addWidget(w.diagnosisTab.cmdICDSearch);
    grid->addLayout(buttons, 0, 2);
    auto* rvs = frame(QStringLiteral("Frame2(1)"), QString());
    auto* rvsForm = new QFormLayout(rvs);
    addRow(rvsForm, QStringLiteral("Relative Values Scale"), w.diagnosisTab.txtRVS);
    addRow(rvsForm, QStringLiteral("Illness Code"), w.diagnosisTab.txtIllnessCode);
    grid->addWidget(rvs, 0, 3);
    auto* dx = frame(QStringLiteral("fraDx(0)"), QStringLiteral("&Diagnosis"));
    auto* dxRow = new QHBoxLayout(dx);
    w.diagnosisTab.geDx = named(new outside::EntryGrid, QStringLiteral("geDx"));
    dxRow->addWidget(w.diagnosisTab.geDx, 1);
    // The second grid and its button stay outside what the frame shows.
    w.cmdAddDx =
        named(new QPushButton(QStringLiteral("Add New Line"), dx), QStringLiteral("cmdAddDx"));
    w.geDxNew = named(new outside::EntryGrid(dx), QStringLiteral("geDxNew"));
    // Their parent dx owns and deletes them although no layout holds them. Being moved away and
    // not hidden, they still count as visible to code that asks.
    w.cmdAddDx->move(20000, 0);
    w.geDxNew->move(20000, 0);
    // Spans the four columns used by the row above, and the stretch gives this row the spare
    // height, so the grid grows with the window while the upper frames don't.
    grid->addWidget(dx, 1, 0, 1, 4);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* frmEntryACRLayout::chargesTab(frmEntryACR& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildChargesFrame(w), 0, 0, 1, 2);
    auto* paid = frame(QStringLiteral("Frame19"), QStringLiteral("Paid by:"));
    auto* paidRow = new QHBoxLayout(paid);
    const QStringList payers{"Member/Patient", "HMO", "(Others i.e., PCSO, Promissory note, etc."};
    // In spite of the opt in their name these are check boxes, so several payers can be ticked
    // together.
    for (int i = 0; i < 3; ++i) {
        w.optPaidBy[i] = check(indexed("optPaidBy", i), payers.at(i));
        paidRow->addWidget(w.optPaidBy[i]);
    }
    grid->addWidget(paid, 1, 0);
    auto* outsidePurchases = frame(
        QStringLiteral("Frame16"),
        QStringLiteral("Purchases/Expenses NOT included in the Health Care Institution Charges "));
    auto* outsideForm = new QFormLayout(outsidePurchases);
    // watchKeys later turns this box and the next into amount boxes that follow the rule for
    // outside purchases, which is why both are kept in the window.
    w.txtTotalDrugs = edit(QStringLiteral("txtTotalDrugs"));
    w.txtTotalLab = edit(QStringLiteral("txtTotalLab"));
    addRow(outsideForm,
           QStringLiteral("Total cost of purchase/s for drugs/medicines and/or medical supplies."),
           w.txtTotalDrugs);
    addRow(outsideForm,
           QStringLiteral("Total cost of diagnostic/laboratory examinations paid for."),
           w.txtTotalLab);
    grid->addWidget(outsidePurchases, 1, 1);
    grid->addLayout(buildFooterRow(w), 2, 0, 1, 2);
    return page;
}

QWidget* frmEntryACRLayout::doctorsTab(frmEntryACR& w) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildDoctorsFrame(w), 0, 0, 1, 4);
    auto* paid = frame(QStringLiteral("Frame20"), QStringLiteral("Paid by:"));
    auto* paidRow = new QHBoxLayout(paid);
    const QStringList payers{"Member/Patient", "HMO", "(Others i.e., PCSO, Promissory note, etc."};
    // Has the captions of the charges page but its own array, so a tick here leaves the payers
    // over there unchanged.
    for (int i = 0; i < 3; ++i) {
        w.optDocPaidBy[i] = check(indexed("optDocPaidBy", i), payers.at(i));
        paidRow->addWidget(w.optDocPaidBy[i]);
    }
    grid->addWidget(paid, 1, 0);
    // Each row holds the address of a button pointer, which lets the loop store the new button in
    // the window. The order of the rows is the order on screen, from column 1 on, since column 0
    // is taken by the payers.
    const std::tuple<QPushButton**, const char*, const char*> buttons[] = {
        {&w.doctorsTab.cmdOrder, "Update Order", "cmdOrder"},
        {&w.doctorsTab.cmdServicesEntry, "Serv&ices", "cmdServicesEntry"},
        {&w.doctorsTab.Command1, "&Medical Records Procedures", "Command1"}};
    for (int i = 0; i < 3; ++i) {
        const auto& [button, caption, name] = buttons[i];
        *button = named(new QPushButton(QLatin1String(caption)), QLatin1String(name));
        grid->addWidget(*button, 1, i + 1);
    }
    return page;
}

// "Cataract Info": the pre-authorisation number and each eye's lens sticker and expiry.
QWidget* frmEntryACRLayout::cataractFrame(frmEntryACR& w) {
    auto* cataract = frame(QStringLiteral("Frame23"), QStringLiteral("Cataract Info"));
    auto* cataractForm = new QFormLayout(cataract);
    // Entry 0 is the pre-authorisation number, so sticker and expiry positions differ by one:
    // sticker 1 goes with expiry date 0 for the left eye, sticker 2 with expiry date 1 for the
    // right.
    for (int i = 0; i < 3; ++i)
        w.txtCataract[i] = edit(indexed("txtCataract", i));
    for (int i = 0; i < 2; ++i)
        w.dtpCataractExpiryDate[i] = datePicker(indexed("dtpCataractExpiryDate", i));
    addRow(cataractForm, QStringLiteral("Cataract Pre-Auth No. : "), w.txtCataract[0]);
    addRow(cataractForm, QStringLiteral("Left Eye IOL Sticker Number : "), w.txtCataract[1]);
    addRow(cataractForm, QStringLiteral("Left Eye IOL Expiry Date : "), w.dtpCataractExpiryDate[0]);
    addRow(cataractForm, QStringLiteral("Right Eye IOL Sticker Number : "), w.txtCataract[2]);
    addRow(cataractForm, QStringLiteral("Right Eye IOL Expiry Date : "),
           w.dtpCataractExpiryDate[1]);
    return cataract;
}

// The last menstrual period's date.
QWidget* frmEntryACRLayout::lmpFrame(frmEntryACR& w) {
    auto* lmp =
        frame(QStringLiteral("frmLMP"), QStringLiteral("For Last Menstrual Period Package"));
    auto* lmpRow = new QHBoxLayout(lmp);
    w.dpLMP = datePicker(QStringLiteral("dpLMP"));
    lmpRow->addWidget(w.dpLMP);
    return lmp;
}

// The repetitive procedures, each with its tick and its session dates.
QWidget* frmEntryACRLayout::repetitiveProceduresFrame(frmEntryACR& w) {
    auto* procedures =
        frame(QStringLiteral("Frame5"),
              QStringLiteral(" For the ff. repetitive procedures, Check box that applies and "
                             "enumerate the procedure/session dates [mm-dd-yyyy]"));
    auto* proceduresGrid = new QGridLayout(procedures);
    const QStringList names{"Hemodialysis",          "Peritoneal Dialysis", "Radiotherapy (LINAC)",
                            "Radiotherapy (COBALT)", "Blood Transfusion",   "Brachytherapy",
                            "Chemotheraphy",         "Simple Debridement",  "Radiotherapy (IMRT)"};
    // The tick and the dates with the same index belong together and share a row; index 4, for
    // example, is Blood Transfusion in row 4. Moving a name in the list would give its index
    // another meaning for all code that uses it.
    for (int i = 0; i < 9; ++i) {
        w.chkProcedure[i] = check(indexed("chkProcedure", i), names.at(i));
        w.txtProcedures[i] = edit(indexed("txtProcedures", i));
        // The clerk can select and copy the dates but not type them, so they have to be set by
        // code.
        w.txtProcedures[i]->setReadOnly(true);
        proceduresGrid->addWidget(w.chkProcedure[i], i, 0);
        proceduresGrid->addWidget(w.txtProcedures[i], i, 1);
    }
    return procedures;
}

// The Z-benefit package code.
QWidget* frmEntryACRLayout::zBenefitFrame(frmEntryACR& w) {
    auto* z = frame(QStringLiteral("Frame6"), QStringLiteral("For Z-Benefit Package"));
    auto* zForm = new QFormLayout(z);
    w.txtZBenefit = edit(QStringLiteral("txtZBenefit"));
    addRow(zForm, QStringLiteral("Z-Benefit Package Code:"), w.txtZBenefit);
    return z;
}

// The TB DOTS phase and the NTP card number.
QWidget* frmEntryACRLayout::tbDotsFrame(frmEntryACR& w) {
    auto* tb = frame(QStringLiteral("Frame7"), QStringLiteral("For TB DOTS Package"));
    auto* tbForm = new QFormLayout(tb);
    tbForm->addRow(optionRow(w.optTBDots, "optTBDots", {"Intensive Phase", "Maintenance Phase"}));
    w.txtNTPCardNo = edit(QStringLiteral("txtNTPCardNo"));
    // Neither phase is ticked as built, so the card number starts closed. optTBDots_Click opens it
    // once a phase is ticked, and closes and empties it when none is left.
    w.txtNTPCardNo->setEnabled(false);
    // Kept in the window because cueNtpCard turns it red while a phase is ticked and the number is
    // empty.
    w.Label21 = namedRow(tbForm, QStringLiteral("NTP Card No. : "), w.txtNTPCardNo,
                         QStringLiteral("Label21"));
    return tb;
}

// The enhanced newborn care package: the packages, the card numbers and the hearing test.
QWidget* frmEntryACRLayout::newbornFrame(frmEntryACR& w) {
    auto* newborn =
        frame(QStringLiteral("Frame9"), QStringLiteral("For Enhanced Newborn Care Package"));
    auto* newbornGrid = new QGridLayout(newborn);
    const QStringList packages{"Essential Newborn Care", "Newborn Screening Test",
                               "Newborn Hearing Screening Test"};
    // A widget of their own makes the three option buttons exclusive among themselves, apart from
    // radio buttons elsewhere on the page.
    auto* newbornOptions = new QWidget;
    auto* newbornOptionsRow = new QHBoxLayout(newbornOptions);
    for (int i = 0; i < 3; ++i) {
        // The check boxes and the option buttons carry the same captions under the same index.
        // chkNewbornCP_Click reads the check boxes alone.
        w.chkNewbornCP[i] = check(indexed("chkNewbornCP", i), packages.at(i));
        w.optNewbornCP[i] = option(indexed("optNewbornCP", i), packages.at(i));
        newbornGrid->addWidget(w.chkNewbornCP[i], i, 0);
        newbornOptionsRow->addWidget(w.optNewbornCP[i]);
    }
    newbornGrid->addWidget(newbornOptions, 3, 0, 1, 3);
    // Both card boxes start closed because no test is ticked yet. The filter card opens with tick
    // 1 and the registry card with tick 2, even though they sit in grid rows 0 and 1.
    w.txtFilterCardNo = edit(QStringLiteral("txtFilterCardNo"));
    w.txtFilterCardNo->setEnabled(false);
    w.txtNHSRegCardNo = edit(QStringLiteral("txtNHSRegCardNo"));
    w.txtNHSRegCardNo->setEnabled(false);
    newbornGrid->addWidget(new QLabel(QStringLiteral("FIlter Card No. : ")), 0, 1);
    newbornGrid->addWidget(w.txtFilterCardNo, 0, 2);
    newbornGrid->addWidget(new QLabel(QStringLiteral("Registry Card No. : ")), 1, 1);
    newbornGrid->addWidget(w.txtNHSRegCardNo, 1, 2);
    // The right ear's three boxes come first, then the left ear's, each in the order of the
    // results below. earClick relies on these groups of three to keep one result per ear.
    const char* ears[] = {"chkNHSTRightEarP", "chkNHSTRightEarR", "chkNHSTRightEarNP",
                          "chkNHSTLeftEarP",  "chkNHSTLeftEarR",  "chkNHSTLeftEarNP"};
    const QStringList results{"Pass", "Refer", "Not Performed"};
    newbornGrid->addWidget(new QLabel(QStringLiteral("Right Ear")), 4, 0);
    newbornGrid->addWidget(new QLabel(QStringLiteral("Left Ear")), 5, 0);
    for (int i = 0; i < 6; ++i) {
        w.chkNHST[i] = check(QLatin1String(ears[i]), results.at(i % 3));
        // The ear decides the row and the result the column: i = 4 gives row 4 + 1 = 5 and column
        // 1 + 1 = 2, which is Refer for the left ear.
        newbornGrid->addWidget(w.chkNHST[i], 4 + i / 3, 1 + i % 3);
    }
    return newborn;
}

// The animal bite package's dates.
QWidget* frmEntryACRLayout::animalBiteFrame(frmEntryACR& w) {
    auto* bite = frame(QStringLiteral("Frame8"), QStringLiteral("For Animal Bite Package"));
    auto* biteForm = new QFormLayout(bite);
    const QStringList biteDays{"Day 0 ARV", "Day 3 ARV", "Day 7 ARV", "RIG", "Others (Specify)"};
    for (int i = 0; i < 5; ++i) {
        // The index follows the captions: 0 to 2 are the three ARV days, 3 is RIG and 4 the other
        // date.
        w.dpABPackage[i] = datePicker(indexed("dpABPackage", i));
        addRow(biteForm, biteDays.at(i), w.dpABPackage[i]);
    }
    return bite;
}

// The MCP package's four dates.
QWidget* frmEntryACRLayout::mcpFrame(frmEntryACR& w) {
    auto* mcp = frame(QStringLiteral("Frame15"), QStringLiteral("For MCP Package "));
    auto* mcpForm = new QFormLayout(mcp);
    for (int i = 0; i < 4; ++i) {
        w.dpMCPPackage[i] = datePicker(indexed("dpMCPPackage", i));
        // The captions count from 1 and the array from 0, so the date labelled 1 is
        // dpMCPPackage[0].
        addRow(mcpForm, QStringLiteral("%1 : ").arg(i + 1), w.dpMCPPackage[i]);
    }
    return mcp;
}

// The essential newborn care steps.
QWidget* frmEntryACRLayout::essentialNewbornCareFrame(frmEntryACR& w) {
    auto* essential = frame(QStringLiteral("Frame10"),
                            QStringLiteral("For Essential Newborn Care, (Check applicable boxes)"));
    auto* essentialGrid = new QGridLayout(essential);
    const QStringList items{"Immediate drying of newborn",
                            "Early skin-to-skin contact",
                            "Timely cord clamping",
                            "Eye prophylaxis",
                            "Weighing of the newborn",
                            "Vitamin K administration",
                            "BCG vaccination",
                            "Non-separation of mother/baby for early breastfeeding initiation",
                            "Hepatitis B vaccination"};
    for (int i = 0; i < 9; ++i) {
        // On a claim never stored, chkNewbornCP_Click sets all nine to the state of the Essential
        // Newborn Care tick on the newborn frame.
        w.chkEssentialNBCare[i] = check(indexed("chkEssentialNBCare", i), items.at(i));
        // Two items to a row; the ninth, i = 8, stands alone in row 4, column 0.
        essentialGrid->addWidget(w.chkEssentialNBCare[i], i / 2, i % 2);
    }
    return essential;
}

// The out-patient HIV/AIDS treatment package's laboratory number.
QWidget* frmEntryACRLayout::hivFrame(frmEntryACR& w) {
    auto* hiv = frame(QStringLiteral("Frame11"),
                      QStringLiteral("For Outpatient HIV/AIDS Treatment Package"));
    auto* hivForm = new QFormLayout(hiv);
    w.txtLaboratoryNumber = edit(QStringLiteral("txtLaboratoryNumber"));
    addRow(hivForm, QStringLiteral("Laboratory No. :"), w.txtLaboratoryNumber);
    return hiv;
}

QWidget* frmEntryACRLayout::specialTab(frmEntryACR& w) {
    auto* scroll = new QScrollArea;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(cataractFrame(w), 0, 0);
    grid->addWidget(lmpFrame(w), 1, 0);
    // Spans rows 0 to 2, beside the cataract, menstrual period and Z-benefit frames. The newborn
    // frame does the same in rows 3 and 4, beside TB DOTS and animal bite.
    grid->addWidget(repetitiveProceduresFrame(w), 0, 1, 3, 1);
    grid->addWidget(zBenefitFrame(w), 2, 0);
    grid->addWidget(tbDotsFrame(w), 3, 0);
    grid->addWidget(newbornFrame(w), 3, 1, 2, 1);
    grid->addWidget(animalBiteFrame(w), 4, 0);
    grid->addWidget(mcpFrame(w), 5, 0);
    grid->addWidget(essentialNewbornCareFrame(w), 5, 1);
    grid->addWidget(hivFrame(w), 6, 0);
    // Handed over once its layout is filled; from then on the scroll area owns the page. Being
    // resizable, the page widens with the tab and scrolls only when it doesn't fit.
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget* frmEntryACRLayout::consentTab(frmEntryACR& w) {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* consent =
        frame(QStringLiteral("Frame24"), QStringLiteral("Consent to Access Patients Record/s"));
    auto* grid = new QGridLayout(consent);
    auto* signedBy = frame(QStringLiteral("Frame28"), QString());
    auto* signedForm = new QFormLayout(signedBy);
    addRow(signedForm, QStringLiteral("Consent Signed By :"),
           optionRow(w.OptConsentSB, "OptConsentSB", {"Patient", "Representative"}));
    w.txtConsentARName = edit(QStringLiteral("txtConsentARName"));
    addRow(signedForm, QStringLiteral("Name of Authorized Representative:"), w.txtConsentARName);
    w.dtpConsentDateSigned = datePicker(QStringLiteral("dtpConsentDateSigned"));
    addRow(signedForm, QStringLiteral("Date Signed : "), w.dtpConsentDateSigned);
    grid->addWidget(signedBy, 0, 0, 1, 2);
    grid->addWidget(
        optionFrame(QStringLiteral("Frame27"), QStringLiteral("Thumbmark"), w.optThumbMark,
                    "optThumbMark", {"Member/Patient", "Representative", "N/A"}),
        1, 0);
    // optionFrame has already given the frame a layout, so the text for the reason is added to
    // that one; a widget can't take a second layout.
    auto* reason = optionFrame(
        QStringLiteral("Frame26"), QStringLiteral("Reason for signing on behalf of member/patient"),
        w.optResonForSigning, "optResonForSigning", {"Patient is Incapacitated", "Others", "N/A"});
    w.txtReasonforSigning = edit(QStringLiteral("txtReasonforSigning"));
    reason->layout()->addWidget(new QLabel(QStringLiteral("Specify : ")));
    reason->layout()->addWidget(w.txtReasonforSigning);
    grid->addWidget(reason, 2, 0, 1, 2);
    auto* relationship =
        frame(QStringLiteral("Frame25"),
              QStringLiteral("Relationship of the representative to the member/patient"));
    auto* relationshipGrid = new QGridLayout(relationship);
    const QStringList relationships{"Spouse", "Child", "Parent", "Sibling", "Others", "N/A"};
    for (int i = 0; i < 6; ++i) {
        w.optRepresentativeRel[i] = option(indexed("optRepresentativeRel", i), relationships.at(i));
        // The six options fill columns 0 to 5. The text below starts in column 1 and spans five,
        // so it ends at the same edge.
        relationshipGrid->addWidget(w.optRepresentativeRel[i], 0, i);
    }
    w.txtRelationshipDescription = edit(QStringLiteral("txtRelationshipDescription"));
    relationshipGrid->addWidget(new QLabel(QStringLiteral("Specify : ")), 1, 0);
    relationshipGrid->addWidget(w.txtRelationshipDescription, 1, 1, 1, 5);
    grid->addWidget(relationship, 3, 0, 1, 2);
    // As built: N/A in the three groups, nobody signed yet, the two texts closed.
    w.optThumbMark[2]->setChecked(true);
    // N/A is the last option of each group, position 2 here and 5 for the relationship. The groups
    // sit in separate frames, so one tick doesn't clear another.
    w.optResonForSigning[2]->setChecked(true);
    w.optRepresentativeRel[5]->setChecked(true);
    w.txtReasonforSigning->setEnabled(false);
    w.txtRelationshipDescription->setEnabled(false);
    outer->addWidget(consent);
    // Takes the spare height, which keeps the consent frame at the top of the page.
    outer->addStretch(1);
    return page;
}

void frmEntryACRLayout::build(frmEntryACR& w) {
    // Gives back two layouts to fill: the body takes the patient panel, the ticks and the tabs,
    // the footer the buttons and the status label. stMed is not created in this class, so it has
    // to exist by the time pages are added.
    const ui::ScrolledLayout scrolled = beginEntryLayout(w, QStringLiteral("frmEntryACR"));
    QVBoxLayout* outer = scrolled.body;
    outer->addWidget(patientPanel(w));
    buildPaymentFrames(w);
    auto* checks = new QHBoxLayout;
    // This caption lasts until the tick changes; chkChecker_Click then writes Checked by and the
    // user's name in its place.
    w.chkChecker =
        check(QStringLiteral("chkChecker"), QStringLiteral("Current User as the Checker"));
    checks->addWidget(w.chkChecker);
    w.commandBar.chkMaternity =
        check(QStringLiteral("chkMaternity"), QStringLiteral("Maternity Care Package"));
    checks->addWidget(w.commandBar.chkMaternity);
    checks->addWidget(buildTrackingNumberTick(w));
    checks->addStretch(1);
    outer->addLayout(checks);
    // Position i ties together tab i, frmMain[i] and the list of first fields in stMed_GotFocus,
    // so a page can't be moved here alone. The table holds functions, and each page is built only
    // when the loop calls its entry.
    const std::pair<QWidget* (*)(frmEntryACR&), const char*> pages[] = {
        {&memberTab, "&1. Member"},
        {&diagnosisTab, "&2. Diagnosis"},
        {&chargesTab, "&3. Charges"},
        {&doctorsTab, "&4. Doctors"}};
    for (int i = 0; i < 4; ++i) {
        w.frmMain[i] = named(pages[i].first(w), indexed("frmMain", i));
        w.stMed->addTab(w.frmMain[i], QLatin1String(pages[i].second));
    }
    // This page and the next are not in frmMain, so stMed_Click neither enables nor disables them.
    // They have to follow the first four, or tabs 0 to 3 would no longer match frmMain.
    w.stMed->addTab(specialTab(w), QStringLiteral("&5. Special Consideration"));
    w.stMed->addTab(consentTab(w), QStringLiteral("&6. Consent to APRs"));
    outer->addWidget(w.stMed, 1);
    QVBoxLayout* footer = scrolled.footer;
    footer->addWidget(buttonBar(w));
    w.frmRevised = optionFrame(QStringLiteral("frmRevised"), QStringLiteral("Format"), w.optRevise,
                               "optRevise", {"2013 Revision", "2018 Revision"});
    w.cmdPrint2 = named(new QPushButton(QStringLiteral("&Print")), QStringLiteral("cmdPrint2"));
    w.cmdCancel2 = named(new QPushButton(QStringLiteral("&Cancel")), QStringLiteral("cmdCancel2"));
    // Added to the layout that optionFrame made, so the two buttons follow the format options and
    // are hidden together with them.
    w.frmRevised->layout()->addWidget(w.cmdPrint2);
    w.frmRevised->layout()->addWidget(w.cmdCancel2);
    ui::markCancelButton(w.cmdCancel2);
    // Hidden as built, it takes no room in the footer until it is shown.
    w.frmRevised->hide();
    footer->addWidget(w.frmRevised);
    footer->addWidget(w.doctorsTab.ZOPH[0]);
    footer->addWidget(buildStatusLabel(w));
    // As built: no referral, improved, private.
    w.optReferred[1]->setChecked(true);
    // These ticks can't be set any earlier, because the buttons come into being in memberTab,
    // which the loop above has run.
    w.optDisposition[0]->setChecked(true);
    w.optAccomodation[0]->setChecked(true);
    // Stands last so that the window is fitted with all its contents in place.
    ui::fitToScreen(w);
}

// The way in for other sources: the layout class is declared in this one alone, so callers need
// only this function.
void buildEntryACR(frmEntryACR& w) {
    frmEntryACRLayout::build(w);
}

}  // namespace entry
