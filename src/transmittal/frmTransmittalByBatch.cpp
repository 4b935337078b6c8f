/*
 * Works through a transmittal by its batches: it shows the claims of a batch, gives claims without
 * a number to an existing transmittal, and records a batch and shows its letter. Form_Load copies
 * the opener's choice into controls it then disables, and loadAll fills both tabs. The current row
 * of grdBatch_ is the chosen batch, which the claims query and the letter read. The grids keep
 * their marks as 1 or 0 in a hidden column and show them as a check in column 0. Loading has to
 * come before layout, because the layout writes the marks over data.
 */
#include "transmittal/frmTransmittalByBatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "claims/TransmittalCore.h"
#include "claims/TransmittalGenerate.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/TransmittalLists.h"
#include "data/TransmittalStore.h"
#include "data/modTemp_Form2.h"
#include "data/modTemp_People.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "transmittal/TransmittalGrid.h"
#include "transmittal/TransmittalLetter.h"
#include "transmittal/TransmittalWindows.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace transmittal {

namespace {

const QString kMarked = QStringLiteral("\u2714");
// Columns that hold the marks, 2 in the batch grids and 6 in the claim grids. Column 6 arrives
// with the case type and is overwritten by the layout, so it can be read as data only before that.
constexpr int kBatchMark = 2;
constexpr int kClaimMark = 6;

// The blank first heading belongs to the check. The order matters, since the code reads columns by
// number: 1 the admission number, 6 the case type, 7 the tracking number, 8 voluntary.
const QString kFirstTabFormat = QStringLiteral(
    "|^Adm. #|<Patient Name |^Confinement |^Member # |<Member Name |<Case Type |<Tracking "
    "Number|<Voluntary");
const QString kSecondTabFormat = QStringLiteral(
    "|^Adm. #|<Patient Name |^Confinement |^Member # |<Member Name |<Case Type |<Tracking "
    "No.|<Voluntary");

outside::ClaimRecord& claimRecord() {
    return state::ensure(outside::components().objClaimRecord);
}

ui::FlexGrid* grid(QWidget* parent, const QString& name) {
    auto* g = new ui::FlexGrid(parent);
    g->setObjectName(name);
    return g;
}

// Adding the widget to the frame's layout makes the frame its parent, so the frame owns it from
// then on, whatever parent it was made with.
QGroupBox* framed(const QString& caption, const QString& name, QWidget* inside, QWidget* parent) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    (new QVBoxLayout(f))->addWidget(inside);
    return f;
}

}  // namespace

// The steps depend on each other: the tab widget has to exist before its pages, and the patient
// type frame before buildCommandRow places it. Nothing is loaded until Form_Load.
frmTransmittalByBatch::frmTransmittalByBatch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransmittalByBatch"));
    setWindowTitle(QStringLiteral("Transmittal by Batch"));
    // The controls are made in the order the Tab key goes through them.
    buildPatientKindBoxes();
    tabTransmittal_ = new QTabWidget(this);
    tabTransmittal_->setObjectName(QStringLiteral("tabTransmittal"));
    QWidget* first = buildForTransmittalTab();
    QWidget* second = buildAllocationTab();
    tabTransmittal_->addTab(first, QStringLiteral("For Transmittal"));
    tabTransmittal_->addTab(second, QStringLiteral("Allocation of Transmittal #"));
    buildPatientTypeFrame();
    QGroupBox* selection = buildSelectionFrame();
    QHBoxLayout* commands = buildCommandRow();

    auto* top = new QHBoxLayout;
    top->addWidget(selection, 1);
    top->addWidget(fraZOPH_);
    top->addWidget(chkEClaims_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabTransmittal_, 1);
    layout->addLayout(commands);
    resize(ui::twipsSize(13500, 7500));

    connect(grdBatch_, &ui::FlexGrid::Click, this, &frmTransmittalByBatch::grdBatch_Click);
    connect(grdBatch2_, &ui::FlexGrid::Click, this, &frmTransmittalByBatch::grdBatch2_Click);
    connect(grdTransmittalList_, &ui::FlexGrid::Click, this,
            &frmTransmittalByBatch::grdTransmittalList_Click);
    connect(grdTransmittalList2_, &ui::FlexGrid::Click, this,
            &frmTransmittalByBatch::grdTransmittalList2_Click);
    // Filling the box changes its index too; loading_ keeps those changes from starting queries
    // while Form_Load is still setting the controls.
    connect(cmbType_, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) {
            cmbType_Click();
        }
    });
}

// The hemodialysis and voluntary boxes (fraZOPH) and the e-claims box.
void frmTransmittalByBatch::buildPatientKindBoxes() {
    fraZOPH_ = new QGroupBox(this);
    fraZOPH_->setObjectName(QStringLiteral("fraZOPH"));
    chkHemo_ = new QCheckBox(QStringLiteral("Hemodialysis"), fraZOPH_);
    chkHemo_->setObjectName(QStringLiteral("chkHemo"));
    chkVoluntary_ = new QCheckBox(QStringLiteral("Voluntary"), fraZOPH_);
    chkVoluntary_->setObjectName(QStringLiteral("chkVoluntary"));
    auto* zoph = new QHBoxLayout(fraZOPH_);
    zoph->addWidget(chkHemo_);
    zoph->addWidget(chkVoluntary_);
    chkEClaims_ = new QCheckBox(QStringLiteral("E-Claims"), this);
    chkEClaims_->setObjectName(QStringLiteral("chkEClaims"));
}

// "For Transmittal": the batches of the date beside the claims of the chosen batch.
QWidget* frmTransmittalByBatch::buildForTransmittalTab() {
    auto* first = new QWidget(tabTransmittal_);
    grdBatch_ = grid(first, QStringLiteral("grdBatch"));
    grdTransmittalList_ = grid(first, QStringLiteral("grdTransmittalList"));
    auto* firstLayout = new QHBoxLayout(first);
    firstLayout->addWidget(
        framed(QStringLiteral("Batch Number"), QStringLiteral("fraBatch"), grdBatch_, first));
    firstLayout->addWidget(framed(QStringLiteral("Transmittal List"), QStringLiteral("fraList"),
                                  grdTransmittalList_, first),
                           4);
    return first;
}

// "Allocation of Transmittal #": the transmittal numbers beside the claims without one, and
// "&Update" under them.
QWidget* frmTransmittalByBatch::buildAllocationTab() {
    auto* second = new QWidget(tabTransmittal_);
    grdBatch2_ = grid(second, QStringLiteral("grdBatch2"));
    grdTransmittalList2_ = grid(second, QStringLiteral("grdTransmittalList2"));
    auto* Label3 = new QLabel(QStringLiteral("Mark check the batch number and the patient if you "
                                             "want to allocate patient's transmittal # then click "
                                             "UPDATE Button..."),
                              second);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* cmdUpdate = new QPushButton(QStringLiteral("&Update"), second);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate->setAutoDefault(false);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTransmittalByBatch::cmdUpdate_Click);
    auto* secondLayout = new QVBoxLayout(second);
    auto* grids = new QHBoxLayout;
    grids->addWidget(
        framed(QStringLiteral("Transmittal Number"), QStringLiteral("Frame5"), grdBatch2_, second));
    grids->addWidget(framed(QStringLiteral("Transmittal List"), QStringLiteral("Frame4"),
                            grdTransmittalList2_, second),
                     4);
    secondLayout->addLayout(grids, 1);
    auto* updateRow = new QHBoxLayout;
    updateRow->addWidget(Label3, 1);
    updateRow->addWidget(cmdUpdate);
    secondLayout->addLayout(updateRow);
    return second;
}

// "Patient Type": all, in-patients, out-patients or packages.
void frmTransmittalByBatch::buildPatientTypeFrame() {
    Frame2_ = new QGroupBox(QStringLiteral("Patient Type"), this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* kinds = new QHBoxLayout(Frame2_);
    // The order is fixed by its readers: listKind returns the position plus 1, and LoadGrid takes
    // button 3 for packages.
    static const char* const lists[] = {"&All", "&I.P.", "&O.P.", "&Package"};
    for (int i = 0; i < 4; ++i) {
        optAll_[i] = new QRadioButton(QString::fromLatin1(lists[i]), Frame2_);
        optAll_[i]->setObjectName(QStringLiteral("optAll(%1)").arg(i));
        kinds->addWidget(optAll_[i]);
    }
}

// The selection (Frame1): the membership type, the transmittal date and the patient kinds of
// the therapies (Frame3).
QGroupBox* frmTransmittalByBatch::buildSelectionFrame() {
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame3_ = new QGroupBox(Frame1);
    Frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* cancer = new QHBoxLayout(Frame3_);
    // Other methods use these buttons by position: Form_Load hides 1, 3 and 4 at some sites, and
    // cmdGenerate_Click reads 0 and 2.
    static const char* const patientKinds[] = {"Hemo", "Radio Therapy", "Chemo", "Other", "TP"};
    for (int i = 0; i < 5; ++i) {
        OptCancer_[i] = new QRadioButton(QString::fromLatin1(patientKinds[i]), Frame3_);
        OptCancer_[i]->setObjectName(QStringLiteral("OptCancer(%1)").arg(i));
        cancer->addWidget(OptCancer_[i]);
    }
    cmbType_ = new QComboBox(Frame1);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    dpTransDate_ = new ui::DateBox(Frame1);
    dpTransDate_->setObjectName(QStringLiteral("dpTransDate"));
    dpTransDate_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    auto* selection = new QHBoxLayout(Frame1);
    selection->addWidget(new QLabel(QStringLiteral("Davrelon Type"), Frame1));
    selection->addWidget(cmbType_, 1);
    selection->addWidget(new QLabel(QStringLiteral("Transmittal Date"), Frame1));
    selection->addWidget(dpTransDate_);
    selection->addWidget(Frame3_);
    return Frame1;
}

// The row under the tabs: the patient type frame, "&Generate Transmittal Report" and "&Close".
QHBoxLayout* frmTransmittalByBatch::buildCommandRow() {
    auto* cmdGenerate = new QPushButton(QStringLiteral("&Generate Transmittal Report"), this);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    // With auto-default on, Enter elsewhere in the window could press this button and record the
    // batch.
    cmdGenerate->setAutoDefault(false);
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmTransmittalByBatch::cmdGenerate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame2_);
    bottom->addStretch(1);
    bottom->addWidget(cmdGenerate);
    bottom->addWidget(cmdClose);
    return bottom;
}

bool frmTransmittalByBatch::admissionMode() const {
    return byAdmDate_;
}

// Judged by transDate_ and the hospital's own dates, not by today. The answer decides whether the
// _PBEF procedures are called and whether the batch query gets intPBEF_.
bool frmTransmittalByBatch::pbefEra() const {
    return claims::transmittalDaysOf(transDate_, claims::transmittalDatesOf(state::hospital()))
        .pbefPeriod;
}

// The types are kept as combo box positions from 0, while the code sent out counts from 1: a
// davreType_ of 2 becomes "3". Sites grouped by case type send the case type instead.
QString frmTransmittalByBatch::memberCode() const {
    return QString::number((state::site().transmittalsGroupedByCaseType ? caseType_ : davreType_) +
                           1);
}

// Gives 1 for all, 2 for in-patients, 3 for out-patients and 4 for packages. LoadTransmittalList
// can leave no button checked, and that counts as 1.
int frmTransmittalByBatch::listKind() const {
    for (int i = 0; i < 4; ++i) {
        if (optAll_[i]->isChecked()) {
            return i + 1;
        }
    }
    return 1;
}

// Shows the opener's choice in the controls and then loads. The fields have to be set before this
// call, since both the controls and the queries take their values from them.
void frmTransmittalByBatch::Form_Load() {
    loading_ = true;
    const bool caseKinds = state::site().transmittalsGroupedByCaseType;
    ui::limitToToday(*dpTransDate_);
    dpTransDate_->setDate(transDate_);
    fraZOPH_->setVisible(state::site().transmittalsKeptApartByHemodialysisAndVoluntary);
    cmbType_->clear();
    if (caseKinds) {
        const data::RecordSet rs = data::transmittals::caseTypes(data::connection());
        for (const QVariantList& row : rs.rows()) {
            cmbType_->addItem(row.value(1).toString());
        }
    } else {
        const outside::MemberTypeList& types =
            state::ensure(outside::components().objMemberTypeCatalog).MemberTypes();
        // The catalog counts from 1 and the combo box from 0, so type p lands at position p - 1,
        // which is how davreType_ counts.
        for (int p = 1; p <= types.Count(); ++p) {
            cmbType_->addItem(types.Item(p).Description());
        }
    }
    cmbType_->setCurrentIndex(caseKinds ? caseType_ : davreType_);
    // A hidden button can still be the checked one, as button 3 is when the batch type is blank.
    if (!state::site().transmittalOffersOtherPatientKind) {
        for (int hidden : {3, 1, 4}) {
            OptCancer_[hidden]->hide();
        }
    }
    static const QString letters = QStringLiteral("HCR T");
    // Blank is tested first because indexOf finds an empty text at position 0, which would check
    // the first button. Blank and unknown types check button 3 instead.
    const int kind = batchType_.trimmed().isEmpty() ? -1 : letters.indexOf(batchType_.trimmed());
    OptCancer_[kind >= 0 ? kind : 3]->setChecked(true);
    // The patient type counts from 1 and the buttons from 0, so 3 checks button 2, "&O.P.". Values
    // out of range are pulled in: 0 checks the first button and 9 the last.
    optAll_[std::clamp(patientType_, 1, 4) - 1]->setChecked(true);
    loading_ = false;
    // loading_ held back the change of cmbType_ above, so its handler is called by hand here; like
    // the other branch, it ends in loadAll.
    if (caseKinds) {
        cmbType_Click();
    } else {
        loadAll();
    }
    // The user sees the choice but cannot change it; the code can still check and clear these
    // controls, as LoadTransmittalList does.
    cmbType_->setEnabled(false);
    dpTransDate_->setEnabled(false);
    Frame3_->setEnabled(false);
    Frame2_->setEnabled(false);
    chkEClaims_->setEnabled(false);
}

// Takes the case type from the caption: "Medical" is 0, "Surgical" 1 and any other 2. The patient
// type button is checked again before the reload, because LoadGrid reads the buttons and not
// patientType_. Where the box lists member types, this does nothing.
void frmTransmittalByBatch::cmbType_Click() {
    if (!state::site().transmittalsGroupedByCaseType) {
        return;
    }
    const QString text = cmbType_->currentText();
    caseType_ = text == QLatin1String("Medical") ? 0 : text == QLatin1String("Surgical") ? 1 : 2;
    const int kind = patientType_ >= 2 && patientType_ <= 4 ? patientType_ - 1 : 0;
    optAll_[kind]->setChecked(true);
    loadAll();
}

// The batches come first because the claims query sends the number in the current row of
// grdBatch_. LoadTransmittalList has to run before Grid_InitTransmittal, as it sets boxes from
// column 6 while that still holds the case type. The allocation list comes last and decides which
// tab is shown.
void frmTransmittalByBatch::loadAll() {
    LoadGrid();
    LoadTransmittalList();
    Init_Grid();
    Grid_InitTransmittal();
    LoadTransmittalList2();
    Init_Grid2();
}

// ---- the batches of the date ----

void frmTransmittalByBatch::LoadGrid() {
    // Fetches the batches once and shows them in both batch grids, so a row number means the same
    // batch in both; cmdUpdate_Click relies on that. When no batches come back, the grids are left
    // as they are.
    data::transmittals::BatchQuery q;
    q.refiled = refiled_ == 1;
    q.transDate = transDate_;
    q.package = optAll_[3]->isChecked();
    if (state::site().transmittalsGroupedByCaseType) {
        static const char* const kinds[] = {"1", "2", "3"};
        q.caseKind = QString::fromLatin1(kinds[std::clamp(caseType_, 0, 2)]);
    } else {
        // Only the lists of all claims and of packages have batches here.
        if (!optAll_[0]->isChecked() && !q.package) {
            return;
        }
        // In admission mode the admission month goes along except for packages that are not
        // refiled.
        if (admissionMode() && (q.refiled || !q.package)) {
            q.admissionMonth = admDate_;
        }
        q.memberType = memberCode();
        if (pbefEra()) {
            q.pbef = intPBEF_;
        }
        if (state::site().transmittalsKeptApartByMemberSubType) {
            q.category = transMemType_.trimmed();
        }
    }
    const data::RecordSet rs = data::transmittals::batchesOfDate(data::connection(), q);
    if (rs.recordCount() > 0) {
        for (ui::FlexGrid* g : {grdBatch_, grdBatch2_}) {
            g->setEnabled(true);
            g->setFixedCols(0);
            data::setDataSource(*g, rs);
        }
    }
}

// The code tests the text in markColumn and the user sees column 0; both are written here so that
// they agree.
void frmTransmittalByBatch::mark(ui::FlexGrid& g, int row, int markColumn, bool marked) {
    g.setTextMatrix(row, markColumn, marked ? QStringLiteral("1") : QStringLiteral("0"));
    g.setTextMatrix(row, 0, marked ? kMarked : QString());
}

// The batch numbers laid out, the first one marked or none.
void frmTransmittalByBatch::layoutBatches(ui::FlexGrid& g, bool markFirst) {
    g.setRedraw(false);
    applyFormat(g, QStringLiteral("|^Batch #"), 3);
    g.setColWidth(0, 300);
    g.setColWidth(1, 1500);
    g.setColWidth(2, 0);
    for (int r = 1; r < g.Rows(); ++r) {
        mark(g, r, kBatchMark, markFirst && r == 1);
    }
    // The claims are fetched by the current row and not by the mark, so the first row is made
    // current along with its mark.
    if (markFirst) {
        g.setRow(1);
    }
    g.setRedraw(true);
}

void frmTransmittalByBatch::Init_Grid() {
    layoutBatches(*grdBatch_, true);
}

// ---- the claims of a batch ----

QVariantList frmTransmittalByBatch::listArguments(bool allocation) const {
    // Builds eight arguments in the order the procedures take them. Callers cut the end off with
    // mid: seven leave out intPBEF_, six also the member category. For the allocation list the
    // batch number and the category go out empty.
    const bool byAdm = admissionMode() && !state::site().transmittalsGroupedByCaseType;
    return {callDate(byAdm ? admDate_ : transDate_),
            memberCode(),
            patientType_,
            batchType_.trimmed(),
            allocation ? QString() : grdBatch_->TextMatrix(grdBatch_->Row(), 1).trimmed(),
            refiled_,
            allocation ? QString() : transMemType_.trimmed(),
            intPBEF_};
}

// Loads the claims of the current batch row. Sites kept apart by PBEF code choose between
// transmittal and admission date, and send eight arguments in the PBEF period and seven outside
// it. Other sites send six, and there the package button and the boxes are then set from the rows.
void frmTransmittalByBatch::LoadTransmittalList() {
    QVariantList args = listArguments(false);
    QString name;
    if (state::site().transmittalsKeptApartByPbefCode) {
        name = admissionMode() ? QStringLiteral("Davrelon..Davre_TransmittalListByBatchByAdm")
                               : QStringLiteral("Davrelon..Davre_TransmittalListByBatch");
        if (pbefEra()) {
            name += QStringLiteral("_PBEF");
        } else {
            args = args.mid(0, 7);
        }
    } else {
        name = state::site().transmittalsGroupedByCaseType
                   ? QStringLiteral("Davrelon..Davre_TransmittalListByBatch_New")
                   : QStringLiteral("Davrelon..Davre_TransmittalListByBatch");
        args = args.mid(0, 6);
    }
    const data::RecordSet rs = data::connection().call(name, args);
    // With no claims the claims grid is not touched, and Init_Grid moves the mark and the current
    // row back to the first batch.
    if (rs.recordCount() == 0) {
        Init_Grid();
    } else {
        grdTransmittalList_->setEnabled(true);
        grdTransmittalList_->setFixedCols(0);
        data::setDataSource(*grdTransmittalList_, rs);
    }
    if (state::site().transmittalsKeptApartByPbefCode) {
        return;
    }
    ui::FlexGrid& g = *grdTransmittalList_;
    // After a load, column 6 still holds the case type of the current row. Any value but 1 checks
    // "&Package", and listKind then gives 4.
    const int row = g.Row();
    if (g.TextMatrix(row, 6) != QLatin1String("1")) {
        optAll_[3]->setChecked(true);
    } else if (optAll_[3]->isChecked()) {
        // Cleared, "&Package" leaves no list kind chosen (read as 1).
        optAll_[3]->setAutoExclusive(false);
        // A checked radio button in an exclusive group cannot be unchecked by code, so the
        // exclusivity is switched off around this call.
        optAll_[3]->setChecked(false);
        optAll_[3]->setAutoExclusive(true);
    }
    chkEClaims_->setChecked(!g.TextMatrix(row, 7).isEmpty());
    if (state::site().transmittalsKeptApartByHemodialysisAndVoluntary) {
        // The last row speaks for the whole batch: a 5 in its column 8 checks voluntary, and its
        // admission number decides the hemodialysis box.
        const int last = g.Rows() - 1;
        chkVoluntary_->setChecked(g.TextMatrix(last, 8) == QLatin1String("5"));
        chkHemo_->setChecked(modTemp::IsHemodialysisOutPatient(g.TextMatrix(last, 1)));
    }
}

// Columns 6 and 7, the mark and the tracking number, are hidden by their width of 0. The rows get
// the same mark, so the first tab starts with its claims marked and the second with none.
void frmTransmittalByBatch::layoutClaims(ui::FlexGrid& g, const QString& format, bool marked) {
    g.setRedraw(false);
    applyFormat(g, format, 9);
    const int widths[] = {300, 1000, 2500, 2000, 1500, 2500, 0, 0};
    for (int c = 0; c < 8; ++c) {
        g.setColWidth(c, widths[c]);
    }
    for (int r = 1; r < g.Rows(); ++r) {
        mark(g, r, kClaimMark, marked);
    }
    g.setRow(1);
    g.setRedraw(true);
}

void frmTransmittalByBatch::Grid_InitTransmittal() {
    layoutClaims(*grdTransmittalList_, kFirstTabFormat, true);
}

// Loads the claims to allocate, with six arguments, or all eight in the PBEF period at sites not
// grouped by case type. If none come back, the second tab is disabled, and no code here enables it
// again. If there are some, the window switches to that tab.
void frmTransmittalByBatch::LoadTransmittalList2() {
    QVariantList args = listArguments(true);
    QString name;
    if (state::site().transmittalsGroupedByCaseType) {
        name = QStringLiteral("Davrelon..Davre_TransmittalListByBatch");
        args = args.mid(0, 6);
    } else {
        name = admissionMode() ? QStringLiteral("Davrelon..Davre_TransmittalListByBatchByAdm")
                               : QStringLiteral("Davrelon..Davre_TransmittalListByBatch");
        if (pbefEra()) {
            name += QStringLiteral("_PBEF");
        } else {
            args = args.mid(0, 6);
        }
    }
    const data::RecordSet rs = data::connection().call(name, args);
    if (rs.recordCount() == 0) {
        tabTransmittal_->setTabEnabled(1, false);
        tabTransmittal_->setCurrentIndex(0);
    } else {
        grdTransmittalList2_->setEnabled(true);
        grdTransmittalList2_->setFixedCols(0);
        data::setDataSource(*grdTransmittalList2_, rs);
        tabTransmittal_->setCurrentIndex(1);
    }
}

// Starts the tab without marks, also after an update, so the user has to choose the number and the
// claims anew each time.
void frmTransmittalByBatch::Init_Grid2() {
    layoutBatches(*grdBatch2_, false);
    layoutClaims(*grdTransmittalList2_, kSecondTabFormat, false);
}

// ---- clicks ----

void frmTransmittalByBatch::grdBatch_Click() {
    ui::FlexGrid& g = *grdBatch_;
    const int row = g.Row();
    if (row < 1) {
        return;
    }
    // One batch is marked at a time; clicking the marked one keeps its mark and only loads its
    // claims again.
    if (g.TextMatrix(row, kBatchMark) == QLatin1String("0")) {
        for (int r = 1; r < g.Rows(); ++r) {
            mark(g, r, kBatchMark, r == row);
        }
    }
    // listArguments reads the batch number from the current row, so the row has to be set before
    // the load.
    g.setRow(row);
    LoadTransmittalList();
    Grid_InitTransmittal();
}

// Marks the clicked number and clears the others, or clears it when it was marked. So at most one
// is marked, and cmdUpdate_Click can stop at the first it finds.
void frmTransmittalByBatch::grdBatch2_Click() {
    ui::FlexGrid& g = *grdBatch2_;
    const int row = g.Row();
    if (row < 1) {
        return;
    }
    g.setRedraw(false);
    const bool markIt = g.TextMatrix(row, kBatchMark) == QLatin1String("0");
    for (int r = 1; r < g.Rows(); ++r) {
        mark(g, r, kBatchMark, markIt && r == row);
    }
    g.setRow(row);
    g.setRedraw(true);
}

// Flips the mark of the clicked claim alone, so several claims can be marked together.
void frmTransmittalByBatch::grdTransmittalList2_Click() {
    ui::FlexGrid& g = *grdTransmittalList2_;
    const int row = g.Row();
    if (row >= 1) {
        mark(g, row, kClaimMark, g.TextMatrix(row, kClaimMark) != QLatin1String("1"));
    }
}

// Takes a claim out of its transmittal where the settings allow it. The row is unmarked while the
// question is open and marked again on No or a failed save. The row leaves the grid only after the
// database call has succeeded.
void frmTransmittalByBatch::grdTransmittalList_Click() {
    if (!state::settings().blnAllowDeleteTransmittal) {
        return;
    }
    ui::FlexGrid& g = *grdTransmittalList_;
    const int row = g.Row();
    const QString id = g.TextMatrix(row, 1).trimmed();
    if (row < 1 || id.isEmpty()) {
        return;
    }
    mark(g, row, kClaimMark, false);
    if (ui::MsgBox(QStringLiteral("Are you sure you want to exclude this patient?"), ui::vbYesNo,
                   QStringLiteral("WARNING")) != ui::vbYes) {
        mark(g, row, kClaimMark, true);
        return;
    }
    try {
        // The batch's own kind of transmittal is taken back: its refiled one for a refiled batch.
        excludeFromTransmittal(data::connection(), id, refiled_ == 1);
    } catch (const std::exception& e) {
        mark(g, row, kClaimMark, true);
        ui::showSaveFailure(e, QStringLiteral("Unable to save. Please check "));
        return;
    }
    // Row 1 is emptied instead of removed, so the grid keeps a row under the heading. Its empty
    // admission number makes later clicks and cmdGenerate_Click pass over it.
    if (row == 1) {
        for (int c = 1; c < g.Cols(); ++c) {
            g.setTextMatrix(row, c, QString());
        }
    } else {
        g.RemoveItem(row);
    }
}

// ---- allocation and the letter ----

void frmTransmittalByBatch::cmdUpdate_Click() {
    // Finds the transmittal to allocate to; the loop ends at the first marked row. Without one the
    // method stops before it calls the database.
    int markedRow = 0;
    for (int r = 1; r < grdBatch2_->Rows() && markedRow == 0; ++r) {
        if (grdBatch2_->TextMatrix(r, kBatchMark) == QLatin1String("1")) {
            markedRow = r;
        }
    }
    const QString number =
        markedRow > 0 ? grdBatch2_->TextMatrix(markedRow, 1).trimmed() : QString();
    if (number.isEmpty()) {
        ui::MsgBox(QStringLiteral("Mark a transmittal number first."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        return;
    }
    // The marked claims of the date that have no number yet join the marked transmittal; each is
    // re-read under its lock, and one another workstation numbered meanwhile is left out.
    QList<ListedClaim> marked;
    for (int r = 1; r < grdTransmittalList2_->Rows(); ++r) {
        const QString id = grdTransmittalList2_->TextMatrix(r, 1).trimmed();
        if (!id.isEmpty() &&
            grdTransmittalList2_->TextMatrix(r, kClaimMark) == QLatin1String("1")) {
            marked.append({id, QString()});
        }
    }
    QStringList leftOut;
    // A failed save returns before the grids change, so the marks stay for another try. Claims
    // left out are no failure: they are shown one to a line and the reload goes on.
    try {
        leftOut = numberBatchClaims(data::connection(), marked, refiled_ == 1, number);
    } catch (const std::exception& e) {
        ui::showSaveFailure(e, QStringLiteral("Unable to save. Please check "));
        return;
    }
    if (!leftOut.isEmpty()) {
        ui::MsgBox(leftOut.join(u'\n'), ui::vbExclamation);
    }
    // Both batch grids list the same batches, so markedRow fits here too. Making it the current
    // row lets LoadTransmittalList below fetch the claims of the transmittal just added to.
    for (int r = 1; r < grdBatch_->Rows(); ++r) {
        mark(*grdBatch_, r, kBatchMark, r == markedRow);
    }
    grdBatch_->setRow(markedRow);
    LoadTransmittalList2();
    Init_Grid2();
    LoadTransmittalList();
    Grid_InitTransmittal();
}

// Records the claims of the batch on view and then shows the letter. A failed write ends the
// method, so no letter is shown for claims that were not recorded.
void frmTransmittalByBatch::cmdGenerate_Click() {
    if (!ui::dateBoxesAccept(this)) {
        return;
    }
    const QDate admDate = admDate_;
    MemberChoice choice;
    choice.typeName = typeName_;
    choice.gsisTestName = cmbType_->currentText();
    choice.employment = employment_;
    choice.indigent = indigent_;
    const QString category = categoryLetter(choice, LetterUse::BatchLetter);
    const QString user = data::employeeCode();
    const QString transDate = callDate(dpTransDate_->date());
    claimRecord().TransmittalUserDate(user, transDate);
    QStringList ids;
    // A row counts when it has an admission number; the marks are not looked at.
    for (int r = 1; r < grdTransmittalList_->Rows(); ++r) {
        const QString id = grdTransmittalList_->TextMatrix(r, 1);
        if (!id.isEmpty()) {
            ids << id;
        }
    }
    // One set of values goes with the whole list of claims, so the claims of a batch share their
    // date, list kind and category.
    ClaimWrite each;
    each.userCode = user;
    each.transDate = dpTransDate_->date();
    each.admDate = admDate;
    each.refiled = refiled_ == 1;
    each.listKind = listKind();
    each.category = category;
    each.pbef = intPBEF_;
    each.byAdmDate = admissionMode();
    each.pbefPeriod = pbefEra();
    try {
        recordBatchClaims(data::connection(), ids, each);
    } catch (const std::exception& e) {
        ui::showSaveFailure(e, QStringLiteral("Unable to save. Please check "));
        return;
    }
    Letter l;
    l.caseKinds = state::site().transmittalsGroupedByCaseType;
    l.memberTypeCode = memberCode();
    l.fexorKind = fexorKind(OptCancer_[0]->isChecked(), OptCancer_[2]->isChecked());
    l.caseTypeName = cmbType_->currentText();
    // These boxes may have been set by LoadTransmittalList from the rows of the batch, and the
    // letter follows them as they stand.
    l.hemo = chkHemo_->isChecked();
    l.voluntary = chkVoluntary_->isChecked();
    l.withPBEF = state::site().transmittalsKeptApartByPbefCode;
    l.pbef = intPBEF_;
    l.userId = user;
    l.dateSigned = dpTransDate_->date();
    l.direct = directFile_ == 1;
    l.oldFormat = oldFormat_;
    l.rtpcrFormat = rtpcrFormat_;
    l.refiled = refiled_ == 1;
    // Taken from the current row, which grdBatch_Click keeps on the batch whose claims it loads.
    l.transmittalNum = grdBatch_->TextMatrix(grdBatch_->Row(), 1);
    // A batch without claims is given as "0"; otherwise the number is 1 to 4, as listKind counts.
    l.patientType = ids.isEmpty() ? QStringLiteral("0") : QString::number(listKind());
    l.eclaims = chkEClaims_->isChecked();
    l.byAdmissionDate = admissionMode();
    l.monthOf = admDate;
    showLetter(l);
    claimRecord().TransmittalUserDate(user, transDate);
    // Comes after the write and the letter, so a failed write leaves the objectives untouched.
    if (state::site().transmittalRecordsQualityObjectives) {
        updateQualityObjectives(ids, user, transDate);
    }
}

DAVRELON_WINDOW(frmTransmittalByBatch) {
    return modalEntry<frmTransmittalByBatch>();
}

}  // namespace transmittal
