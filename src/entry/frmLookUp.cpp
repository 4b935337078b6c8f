/*
 * Shows case-rate packages in a grid, narrows them as the user types, and turns the selected row
 * into a pick that the opener reads once the dialog closes. showModal resets the last answer,
 * loads the full list and runs the dialog; the search box and the radio buttons refill the same
 * grid through showRows. Select runs its checks in a fixed order and stores the pick just before
 * accepting, while cancelling passes through reject, which stores a cancelled pick when a
 * computation is waiting. The grid's current row and dataRows_ are shared by the handlers: cell
 * reads whatever row is current, so selectedRow has to approve it first.
 */
#include "entry/frmLookUp.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "claims/CaseRateLookups.h"
#include "claims/Era.h"
#include "computation/CaseRateEligibility.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/widgets/GridSource.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace entry {

namespace {

// Positions in the grid, which must follow the column order of both record sets that showRows
// receives. Column 3, the hospital share, has no constant because no code here reads it.
constexpr int kColPackageId = 0;
constexpr int kColCode = 1;
constexpr int kColPackage = 2;
constexpr int kColPF = 4;
constexpr int kColCanMultiple = 5;
constexpr int kColPackageDesc = 6;

// Compared exactly, case included, with the opener's strPatType; with any other value Select
// closes without building a pick.
const QString kInPatient = QStringLiteral("INPATIENT");
const QString kOutPatient = QStringLiteral("OUTPATIENT");

}  // namespace

frmLookUp::frmLookUp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLookUp"));
    setWindowTitle(QStringLiteral("Search"));
    setModal(true);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    auto* searchFrame = new QGroupBox(QStringLiteral("Search by:"), this);
    auto* searchRow = new QHBoxLayout(searchFrame);
    const char* captions[] = {"DESCRIPTION", "ICDCODE", "RVSCODE"};
    // The index is the meaning: searchKind tests button 1 for ICD and 2 for RVS, and treats the
    // rest as a description search.
    for (int i = 0; i < 3; ++i) {
        optSearchType_[i] = new QRadioButton(QString::fromLatin1(captions[i]), searchFrame);
        optSearchType_[i]->setObjectName(QStringLiteral("optSearchType(%1)").arg(i));
        searchRow->addWidget(optSearchType_[i]);
        connect(optSearchType_[i], &QRadioButton::clicked, this, &frmLookUp::optSearchType_Click);
    }
    fraRepetition_ = new QGroupBox(QStringLiteral("No. of repetition:"), this);
    fraRepetition_->setObjectName(QStringLiteral("fraRepetition"));
    txtRepitition_ = new QLineEdit(fraRepetition_);
    txtRepitition_->setObjectName(QStringLiteral("txtRepitition"));
    txtRepitition_->setValidator(new QIntValidator(0, 999, txtRepitition_));
    auto* repetitionRow = new QHBoxLayout(fraRepetition_);
    repetitionRow->addWidget(txtRepitition_);

    flxPackage_ = new ui::FlexGrid(this);
    flxPackage_->setObjectName(QStringLiteral("flxPackage"));
    flxPackage_->setSelectionMode(1);
    flxPackage_->setFixedCols(0);

    // Index 1 is Select and index 0 is Cancel. Select is the default button, so Enter in the
    // search box triggers it; Cancel gives up autoDefault so that it does not take over Enter when
    // it has the focus.
    cmdOptions_[1] = new QPushButton(QStringLiteral("&Select"), this);
    cmdOptions_[1]->setObjectName(QStringLiteral("cmdOptions(1)"));
    cmdOptions_[1]->setDefault(true);
    cmdOptions_[0] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOptions_[0]->setObjectName(QStringLiteral("cmdOptions(0)"));
    cmdOptions_[0]->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search:"), this));
    top->addWidget(txtSearch_, 1);
    top->addWidget(searchFrame);
    top->addWidget(fraRepetition_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOptions_[1]);
    buttons->addWidget(cmdOptions_[0]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(flxPackage_, 1);
    layout->addLayout(buttons);
    resize(ui::twipsSize(14000, 7000));

    connect(txtSearch_, &QLineEdit::textChanged, this, &frmLookUp::txtSearch_Change);
    connect(flxPackage_, &ui::FlexGrid::Click, this, &frmLookUp::flxPackage_Click);
    connect(flxPackage_, &ui::FlexGrid::DblClick, this, &frmLookUp::cmdSelect_Click);
    connect(cmdOptions_[1], &QPushButton::clicked, this, &frmLookUp::cmdSelect_Click);
    connect(cmdOptions_[0], &QPushButton::clicked, this, &frmLookUp::cmdCancel_Click);
}

// Runs one showing and returns the dialog result. The old code and pick are cleared first, so a
// showing that fails or ends without a choice cannot hand back the previous one. If loading the
// list throws, the error is shown, the dialog never opens and the result stays Rejected.
int frmLookUp::showModal() {
    icdRvsCode_.clear();
    pick_ = computation::CaseRatePick();
    cmdOptions_[1]->setVisible(!browse_);
    cmdOptions_[0]->setText(browse_ ? QStringLiteral("Close") : QStringLiteral("&Cancel"));
    // Only the width changes for browsing; the zero height given to twipsSize is discarded in
    // favour of the current one.
    if (browse_) {
        resize(ui::twipsSize(13080, 0).width(), height());
    }
    // setChecked does not emit clicked, so this sets the search kind without starting a search.
    optSearchType_[0]->setChecked(true);
    // Stays disabled until flxPackage_Click finds a row whose package can be repeated.
    fraRepetition_->setEnabled(false);
    // An opener without a count passes 0, which shows as 1; a count of 3 shows as 3.
    txtRepitition_->setText(QString::number(std::max(1, repetitions_)));
    int result = QDialog::Rejected;
    try {
        {
            // Clearing leftover text would emit textChanged and load the list once there and again
            // just below.
            const QSignalBlocker quiet(txtSearch_);
            txtSearch_->clear();
        }
        LoadPackageList();
        txtSearch_->setFocus();
        result = ui::Dialogs::exec(*this);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
    // What the caller set applies to that showing only.
    browse_ = false;
    repetitions_ = 0;
    return result;
}

void frmLookUp::formatGrid(const QString& format) {
    // The search's layout heads six of the seven columns: the seventh, the package's name that
    // Select writes into the computation window, keeps its rows under an empty heading.
    QString headings = format;
    // Columns are the separators plus one. The search layout has five bars, so six columns, and
    // gets one more bar; the full list's layout has six bars and the loop does not run.
    for (qsizetype n = format.count(QLatin1Char('|')) + 1; n < 7; ++n) {
        headings += QLatin1Char('|');
    }
    flxPackage_->setCols(7);
    flxPackage_->setFormatString(headings);
    // Zero width hides columns 0, 5 and 6 (ID, repeat flag, package name), yet Select still reads
    // them through cell, so they must stay in the grid.
    const int widths[] = {0, 1000, 9600, 900, 900, 0, 0};
    for (int c = 0; c < 7; ++c) {
        flxPackage_->setColWidth(c, widths[c]);
    }
}

void frmLookUp::showRows(const data::RecordSet& rs, const QString& format) {
    flxPackage_->Clear();
    flxPackage_->setRedraw(false);
    // Kept apart from the grid's own row count, which cannot tell the empty placeholder row from a
    // real one.
    dataRows_ = rs.recordCount();
    if (dataRows_ == 0) {
        // The heading plus one empty row; dataRows_ of 0 keeps selectedRow from accepting that
        // row.
        flxPackage_->setRows(2);
    } else {
        data::setDataSource(*flxPackage_, rs);
    }
    formatGrid(format);
    flxPackage_->setRedraw(true);
}

void frmLookUp::LoadPackageList() {
    // Only "1" means the first case rate; the reference list's "5" therefore loads the same
    // packages as a second case rate.
    const bool first = strCase == QStringLiteral("1");
    showRows(
        claims::readCaseRatePackageList(data::connection(), first),
        QStringLiteral(
            "<PackageID. |<Code |<Package |<Hospital |<PF   |<CanMultiple  |<Package Desc   "));
}

void frmLookUp::SearchPackages(const QString& text, const QString& kind) {
    const bool first = strCase == QStringLiteral("1");
    // An unknown kind falls back to the description search.
    const claims::CodeSearch by = kind == QStringLiteral("ICD")   ? claims::CodeSearch::IcdCode
                                  : kind == QStringLiteral("RVS") ? claims::CodeSearch::RvsCode
                                                                  : claims::CodeSearch::Description;
    showRows(claims::searchCaseRatePackages(data::connection(), first, by, text),
             QStringLiteral("<PackageID |<Code |<Package |<Hospital |<PF  |<Package Desc  "));
}

QString frmLookUp::searchKind() const {
    if (optSearchType_[1]->isChecked()) {
        return QStringLiteral("ICD");
    }
    if (optSearchType_[2]->isChecked()) {
        return QStringLiteral("RVS");
    }
    return QStringLiteral("Desc");
}

// Queries again on each change of the text. Text of spaces alone trims to empty and brings back
// the full list.
void frmLookUp::txtSearch_Change() {
    const QString text = txtSearch_->text().trimmed();
    try {
        if (text.isEmpty()) {
            LoadPackageList();
        } else {
            SearchPackages(text, searchKind());
        }
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
}

void frmLookUp::optSearchType_Click() {
    try {
        SearchPackages(txtSearch_->text().trimmed(), searchKind());
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
}

void frmLookUp::flxPackage_Click() {
    // The order matters: rowRepeats reads the current row, so the heading or the placeholder must
    // be ruled out first.
    int row = 0;
    fraRepetition_->setEnabled(selectedRow(row) && rowRepeats());
}

bool frmLookUp::rowRepeats() const {
    return ui::CBool(cell(kColCanMultiple));
}

// Row 0 is the heading, so with five packages rows 1 to 5 are accepted. The row number is written
// to the argument even when the answer is false.
bool frmLookUp::selectedRow(int& row) const {
    row = flxPackage_->Row();
    return dataRows_ > 0 && row >= 1 && row <= dataRows_;
}

QString frmLookUp::cell(int col) const {
    return flxPackage_->TextMatrix(flxPackage_->Row(), col);
}

int frmLookUp::repetitions() const {
    if (!rowRepeats()) {
        return 1;  // a count left in the box does not repeat a package claimed once
    }
    // Empty or non-numeric text converts to 0 and counts as 1; "4" on a repeatable package gives
    // 4.
    const int count = txtRepitition_->text().trimmed().toInt();
    return count < 1 ? 1 : count;
}

// Asks the database by package ID instead of reading the grid. An ID that is not a number is
// looked up as 0, and an ID without a record gives an empty string.
QString frmLookUp::GetPackageCanMultiple(const QString& packageId) {
    const data::RecordSet rs =
        claims::readPackageCanMultiple(data::connection(), packageId.trimmed().toLongLong());
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("CanMultiple")) : QString();
}

QString frmLookUp::GetAdmissionHospNum() const {
    return claims::admissionHospNum(data::connection(), idNum_);
}

bool frmLookUp::daysDiffer(bool first) {
    data::Db& db = data::connection();
    // Today is taken from the database server, so a wrong workstation clock does not shift the
    // repeat window.
    return claims::caseRateRepeated(db, idNum_, cell(kColCode), first, db.serverNow().date());
}

bool frmLookUp::GetFirstCaseRateDaysDiffer() {
    return daysDiffer(true);
}

bool frmLookUp::GetSecondCaseRateDaysDiffer() {
    return daysDiffer(false);
}

bool frmLookUp::forComputation() const {
    return strPatType == kInPatient || strPatType == kOutPatient;
}

// Decided by the admission date and the rule dates in the settings, not by today's date.
bool frmLookUp::caseRateTermsInForce() const {
    const state::Settings& g = state::settings();
    const QDate admitted = ui::DateValue(admissionDate_.trimmed());
    return claims::ruleDaysOf(admitted, claims::ruleDatesOf(g)).underCaseRateTerms;
}

// Each refusal shows its reason and returns with the dialog still open, so another row can be
// tried. pick_ and icdRvsCode_ are written only after the checks have passed.
void frmLookUp::cmdSelect_Click() {
    if (!forComputation()) {
        accept();
        return;
    }
    int row = 0;
    if (!selectedRow(row)) {
        return;  // nothing picked
    }
    const bool inPatient = strPatType == kInPatient;
    const bool firstCase = strCase == QStringLiteral("1");
    const QString packageId = cell(kColPackageId);
    const QString code = cell(kColCode);
    try {
        // The repeat flag is queried only when the rule is switched on and the row has a code;
        // otherwise the && chain stops before the database call.
        const bool ruleOn = state::settings().blnValidate90DaysCaseRate;
        const bool repeatRule = computation::caseRateRepeatRuleApplies(
            ruleOn, code, ruleOn && !code.isEmpty() && ui::CBool(GetPackageCanMultiple(packageId)));
        if (repeatRule &&
            (firstCase ? GetFirstCaseRateDaysDiffer() : GetSecondCaseRateDaysDiffer())) {
            ui::MsgBox(QStringLiteral("Patient already availed the same Caserate within 90 days."),
                       ui::vbOKOnly + ui::vbInformation, QStringLiteral("Message"));
            return;
        }
        const QString admission = admissionNumber_.trimmed();
        computation::CaseRateAdmission rules;
        rules.inPatient = inPatient;
        rules.underCaseRateTerms = caseRateTermsInForce();
        // Looks at the last character alone: "12345" qualifies, "12345A" and an empty number do
        // not.
        rules.admissionEndsInDigit = !admission.isEmpty() && admission.back().isDigit();
        if (firstCase && inPatient && rules.underCaseRateTerms && rules.admissionEndsInDigit) {
            const int age = age_.trimmed().toInt();
            // A value means the stay is too short and carries the hours to quote, so 48 reads
            // "Patient must have 48 hours of stay"; no value lets the pick go on. An age that is
            // not a number counts as 0.
            if (const std::optional<int> required =
                    claims::caseRateStayTooShort(admission, code, age)) {
                ui::MsgBox(QStringLiteral("Patient must have ") + QString::number(*required) +
                               QStringLiteral(" hours of stay for ") + code +
                               QStringLiteral(" case or select P0000/P00000 as First Case to "
                                              "continue."),
                           ui::vbOKOnly);
                return;
            }
        }
        // The first case rate's package is compared by its ID in both windows.
        if (!firstCase && firstPackageId_.trimmed() == packageId.trimmed() &&
            !modTemp::GetAllowSecondCaseRate(packageId)) {
            // Reached only for a second case rate with the first one's package, and only if that
            // package is not allowed as a second.
            ui::MsgBox(QStringLiteral("Already pick as first Case Rate!"),
                       ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        const computation::CaseRateRow chosen{
            packageId, code, cell(kColPackage), cell(kColPackageDesc), cell(kColPF), repetitions()};
        // Slot 0 is the first case rate and slot 1 the second, the same numbering reject uses.
        pick_ = computation::pickedCaseRate(firstCase ? 0 : 1, chosen, rules);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return;
    }
    icdRvsCode_ = code;
    accept();
}

void frmLookUp::cmdCancel_Click() {
    reject();
}

// The cancelled pick is stored before the base call ends the dialog, because the opener reads Pick
// afterwards. Without a computation patient type the blank pick from showModal stays.
void frmLookUp::reject() {
    if (forComputation()) {
        pick_ = computation::cancelledCaseRate(strCase == QStringLiteral("1") ? 0 : 1);
    }
    QDialog::reject();
}

// Arguments are set before showModal, which reads them while preparing the controls. The caller
// gets the pick, not the dialog result, so a cancellation has to be recognised from the pick
// itself.
DAVRELON_WINDOW(frmLookUp) {
    return ui::WindowEntry{[](const ui::WindowArgs& args) {
                               frmLookUp& window = ui::Instances::fresh<frmLookUp>();
                               ui::setArguments(window, args);
                               window.showModal();
                               return QVariant::fromValue(window.Pick());
                           },
                           [] { return static_cast<QWidget*>(&ui::Instances::get<frmLookUp>()); }};
}

// The packages as a reference list (those that allow a second case rate); nothing is picked.
DAVRELON_COMMAND(frmDavrelon, mnuPHICCaseRates) {
    // The empty patient type makes forComputation false, so a double click on a row, which still
    // reaches cmdSelect_Click while Select is hidden, merely closes the list.
    ui::Windows::open(QStringLiteral("frmLookUp"),
                      {{QStringLiteral("strCase"), QStringLiteral("5")},
                       {QStringLiteral("strPatType"), QString()},
                       {QStringLiteral("Browse"), true}});
}

}  // namespace entry
