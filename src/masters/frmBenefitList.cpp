/*
 * Shows earlier confinements in two halves, the patient's own and those of the other dependents,
 * each with the case rates of the chosen row and the benefit days. HospNum, IdNum and MemberNum
 * must be set before Form_Load, which first settles whether the patient is the member, then fills
 * both lists, reads the rates for their current rows and computes the days. The member's days must
 * come before the dependents', because the second computation reads the consumed days from the box
 * the first one filled. Later clicks on a grid only refresh that half's case rates.
 */
#include "masters/frmBenefitList.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/BenefitDays.h"
#include "data/Session.h"
#include "data/mdlMembers.h"
#include "data/widgets/GridSource.h"
#include "masters/CaseRateWidgets.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "ui/FlexGrid.h"
#include "ui/values/Twips.h"

namespace masters {

namespace {

const QString kBenefitListCaption = QStringLiteral("List of Previous Confinements");
// Window sizes in twips: the first width is for the left half alone, the second for both halves.
constexpr int kBenefitMemberWidth = 9120;
constexpr int kBenefitFullWidth = 18060;
constexpr int kBenefitHeight = 4935;

// The parent given here is provisional, since benefitHalf moves the box into one of its own
// frames.
QLineEdit* benefitBox(QWidget* parent, const char* name) {
    QLineEdit* box = caserate::textBox(parent, QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// One half of the window: the list, its confinement's case rates and the days.
QGroupBox* benefitHalf(QWidget* parent, const QString& caption, ui::FlexGrid*& grid,
                       const char* gridName, QLineEdit* first, QLineEdit* second,
                       QLineEdit* consumed, QLineEdit* available) {
    // The grid is created here and handed back through the reference, while the four boxes must
    // already exist and are only moved in.
    auto* frame = new QGroupBox(caption, parent);
    grid = new ui::FlexGrid(frame);
    grid->setObjectName(QString::fromLatin1(gridName));
    grid->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    auto* rates = new QGroupBox(QStringLiteral("Confinement Case Rates"), frame);
    auto* ratesLayout = new QFormLayout(rates);
    first->setParent(rates);
    second->setParent(rates);
    ratesLayout->addRow(QStringLiteral("First Case Rate : "), first);
    ratesLayout->addRow(QStringLiteral("Second Case Rate : "), second);
    auto* days = new QGroupBox(QStringLiteral("No. of days"), frame);
    auto* daysLayout = new QFormLayout(days);
    consumed->setParent(days);
    available->setParent(days);
    daysLayout->addRow(QStringLiteral("Consumed : "), consumed);
    daysLayout->addRow(QStringLiteral("Available : "), available);
    auto* below = new QHBoxLayout;
    below->addWidget(rates, 3);
    below->addWidget(days, 2);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(grid, 1);
    layout->addLayout(below);
    return frame;
}

}  // namespace

frmBenefitList::frmBenefitList(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmBenefitList"));
    setWindowTitle(kBenefitListCaption);
    // The boxes are made before the halves because benefitHalf takes their pointers by value and
    // uses them at once; in the other order it would get pointers not yet set.
    txtFirstCR_ = benefitBox(this, "txtFirstCR");
    txtSecondCR_ = benefitBox(this, "txtSecondCR");
    txtConsumed_ = benefitBox(this, "txtConsumed");
    txtAvailable_ = benefitBox(this, "txtAvailable");
    txtOtherFirstCR_ = benefitBox(this, "txtOtherFirstCR");
    txtOtherSecondCR_ = benefitBox(this, "txtOtherSecondCR");
    txtOtherConsumed_ = benefitBox(this, "txtOtherConsumed");
    txtOtherAvailable_ = benefitBox(this, "txtOtherAvailable");
    QGroupBox* own =
        benefitHalf(this, QStringLiteral("Patient Confinement List"), grdBenefits_, "grdBenefits",
                    txtFirstCR_, txtSecondCR_, txtConsumed_, txtAvailable_);
    fraOther_ = benefitHalf(this, QStringLiteral("Other Dependent Confinement List"),
                            grdOtherBenefits_, "grdOtherBenefits", txtOtherFirstCR_,
                            txtOtherSecondCR_, txtOtherConsumed_, txtOtherAvailable_);
    cmdClose_ = caserate::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* halves = new QHBoxLayout;
    halves->addWidget(own, 1);
    halves->addWidget(fraOther_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves, 1);
    layout->addLayout(buttons);
    resize(ui::twipsSize(kBenefitFullWidth, kBenefitHeight));

    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    // Column 1 is the IDNum of the confinement, the key by which its case rates are read.
    connect(grdBenefits_, &ui::FlexGrid::Click, this,
            [this] { LoadConfinementCaseRates(grdBenefits_->TextMatrix(grdBenefits_->Row(), 1)); });
    connect(grdOtherBenefits_, &ui::FlexGrid::Click, this, [this] {
        LoadDependentConfinementCaseRates(
            grdOtherBenefits_->TextMatrix(grdOtherBenefits_->Row(), 1));
    });
}

void frmBenefitList::Form_Load() {
    try {
        isMember_ = mdlMembers::IsPHICMemberCategory(idNum_);
    } catch (const std::exception& e) {
        caserate::showError(e);
        // When the category can't be read, the patient is treated as a dependent, so both halves
        // are shown.
        isMember_ = false;
    }
    fraOther_->setVisible(!isMember_);
    if (isMember_) {
        setWindowTitle(kBenefitListCaption + QStringLiteral(" (THE PATIENT IS MEMBER)"));
        // Only the width follows the member state; the height stays as it is.
        resize(ui::twipsToPixels(kBenefitMemberWidth), height());
    } else {
        setWindowTitle(kBenefitListCaption + QStringLiteral(" (THE PATIENT IS DEPENDENT)"));
        resize(ui::twipsToPixels(kBenefitFullWidth), height());
    }
    LoadPatientConfinements();
    LoadOtherDependentConfinements();
    // Needs the lists filled first, since the number is taken from each grid's current row.
    LoadConfinementCaseRates(grdBenefits_->TextMatrix(grdBenefits_->Row(), 1));
    LoadDependentConfinementCaseRates(grdOtherBenefits_->TextMatrix(grdOtherBenefits_->Row(), 1));
    ComputeBenefitDaysAsMember();
    ComputeBenefitDaysAsDependent();
}

// The eight headings and eight widths go with the setCols(8) in fillConfinements, so a change in
// the number of columns must be made in all three places.
void frmBenefitList::formatConfinementGrid(ui::FlexGrid& grid) {
    grid.setFormatString(
        QStringLiteral("<HospNum |<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days"));
    const int widths[8] = {1000, 1000, 2000, 1000, 1000, 1000, 1000, 500};
    for (int c = 0; c < 8; ++c) {
        grid.setColWidth(c, widths[c]);
    }
}

// Starts from a disabled grid with a heading row and one blank row, and enables it only when rows
// arrive. An empty or failed read therefore leaves a blank line that can't be picked.
void frmBenefitList::fillConfinements(ui::FlexGrid& grid, bool other) {
    grid.setFixedCols(0);
    grid.Clear();
    grid.setCols(8);
    grid.setRows(2);
    grid.setEnabled(false);
    try {
        data::Db& db = data::connection();
        const data::RecordSet rows =
            other
                ? data::benefits::otherDependentConfinements(db, memberNum_, hospNum_, idNum_)
                : data::benefits::patientConfinements(db, hospNum_, idNum_, isMember_, memberNum_);
        if (rows.recordCount() > 0) {
            grid.setEnabled(true);
            data::setDataSource(grid, rows);
        }
    } catch (const std::exception& e) {
        caserate::showError(e);
    }
    // Done last and outside the try, so the headings and widths are set whether the read gave
    // rows, gave none or threw.
    formatConfinementGrid(grid);
}

void frmBenefitList::LoadPatientConfinements() {
    fillConfinements(*grdBenefits_, false);
}

void frmBenefitList::LoadOtherDependentConfinements() {
    fillConfinements(*grdOtherBenefits_, true);
}

void frmBenefitList::showCaseRates(const QString& idNum, QLineEdit* first, QLineEdit* second) {
    // Starts as two empty texts, so a failed read blanks both boxes and does not leave the rates
    // of the confinement chosen before.
    std::pair<QString, QString> rates;
    try {
        rates = data::benefits::confinementCaseRates(data::connection(), idNum.trimmed());
    } catch (const std::exception& e) {
        caserate::showError(e);
    }
    first->setText(rates.first);
    second->setText(rates.second);
}

void frmBenefitList::LoadConfinementCaseRates(const QString& idNum) {
    showCaseRates(idNum, txtFirstCR_, txtSecondCR_);
}

void frmBenefitList::LoadDependentConfinementCaseRates(const QString& idNum) {
    showCaseRates(idNum, txtOtherFirstCR_, txtOtherSecondCR_);
}

// Picks the numbers in order: an admission with an IDNumber gives both of its numbers; without
// one, the outpatient's hospital number is used if it isn't empty, with this window's idNum_;
// without a store, both come from this window. With no admission, an outpatient number of 500 and
// a window opened for 300 and A1, the result is 500 and A1.
std::pair<QString, QString> frmBenefitList::countedAdmission() const {
    const auto& store = outside::components().objPatientStore;
    if (store) {
        outside::PatientVisit& admission = store->clsAdmission();
        if (!admission.IDNumber().isEmpty()) {
            return {admission.HospitalNumber(), admission.IDNumber()};
        }
        const QString visitHosp = store->clsOutPatient().HospitalNumber();
        return {visitHosp.isEmpty() ? hospNum_ : visitHosp, idNum_};
    }
    return {hospNum_, idNum_};
}

// Available is the day limit, which depends on whether idNum_ is a hemodialysis patient, set
// against the consumed days just written to the box. If a step throws, Available keeps its former
// text, as it is set last.
void frmBenefitList::ComputeBenefitDaysAsMember() {
    try {
        const auto [hosp, id] = countedAdmission();
        txtConsumed_->setText(mdlMembers::GetConsumedDaysByDatesAsMember(
            hosp, mdlMembers::IsPHICMemberCategory(id), id));
        const int limit = data::benefits::daysLimit(mdlMembers::IsHemodialysisPatient(idNum_));
        txtAvailable_->setText(data::benefits::availableDays(limit, txtConsumed_->text()));
    } catch (const std::exception& e) {
        caserate::showError(e);
    }
}

void frmBenefitList::ComputeBenefitDaysAsDependent() {
    try {
        const auto [hosp, id] = countedAdmission();
        txtOtherConsumed_->setText(mdlMembers::GetConsumedDaysByDatesAsDependent(
            hosp, mdlMembers::IsPHICMemberCategory(id), id));
        const int limit = data::benefits::daysLimit(mdlMembers::IsHemodialysisPatient(idNum_));
        // Both consumed counts go into this result, the patient's from txtConsumed_ and the
        // dependents' from the line above. Run before ComputeBenefitDaysAsMember, it would work
        // with an old or empty count.
        txtOtherAvailable_->setText(data::benefits::otherAvailableDays(limit, txtConsumed_->text(),
                                                                       txtOtherConsumed_->text()));
    } catch (const std::exception& e) {
        caserate::showError(e);
    }
}

DAVRELON_WINDOW(frmBenefitList) {
    return ui::loadedWindow<frmBenefitList>();
}

}  // namespace masters
