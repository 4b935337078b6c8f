// The transmittal window: its controls, its load, the refresh of its grid and the lists of a
// date.
#include "transmittal/frmTransmittalReport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/TransmittalLists.h"
#include "data/TransmittalStore.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/modTemp_Grid.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "transmittal/TransmittalGrid.h"
#include "ui/DateBox.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace transmittal {

namespace {

constexpr quint32 kInfoBackground = 0x80000018u;

// The transmittal type of the last refresh, kept from one opening of the window to the next.
int g_intTransType = 5;

QRadioButton* radio(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QCheckBox* box(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    return b;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a QDialog a push button is auto-default, so Enter in a text box could click it. Turning
    // that off leaves Enter to the window's own handling.
    b->setAutoDefault(false);
    return b;
}

QDateEdit* datePicker(const QString& name, QWidget* parent) {
    // Made as a ui::DateBox but handed out as its QDateEdit base, so the members and connections
    // need only the Qt interface.
    auto* d = new ui::DateBox(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QGroupBox* group(const QString& caption, const QString& name, QWidget* parent) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

}  // namespace

// Reads a variable of the file and not a member, so every instance of the window gives the same
// answer.
int frmTransmittalReport::intTransType() {
    return g_intTransType;
}

frmTransmittalReport::frmTransmittalReport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransmittalReport"));
    setWindowTitle(QStringLiteral("Transmittal Report"));
    // Quiets the guarded handlers during construction. The signals are also connected last, so the
    // defaults set in buildControls reach no handler; the first refresh comes from Form_Load.
    loading_ = true;
    buildControls();
    placeByLayout();
    connectHandlers();
    loading_ = false;
}

// The controls are made in the order the clerk tabs through them: the entry row and its list,
// the list's filters, the PBEF frame, the list kinds, the transmittal's date and types, then
// the commands. placeByLayout puts them in place.
void frmTransmittalReport::buildControls() {
    buildEntryControls();
    buildFilterControls();
    buildPbefFrame();
    buildListKindControls();
    buildTypeFrames();
    buildCommandControls();
    // No option of these groups is chosen at opening.
    for (QButtonGroup* g : {grpCancer_, grpPBEF_, grpIndigent_, grpAll_}) {
        clearGroup(g);
    }
}

// The admission number with "&Add", the list of claims entered, "&Delete" and "&Clear".
void frmTransmittalReport::buildEntryControls() {
    txtAdmNum_ = new QLineEdit(this);
    txtAdmNum_->setObjectName(QStringLiteral("txtAdmNum"));
    txtAdmNum_->setMaxLength(10);
    // Sends the box's events through eventFilter, which is how a key typed there can run
    // cmdAdd_Click. Without this call that path is dead.
    txtAdmNum_->installEventFilter(this);
    cmdAdd_ = button(QStringLiteral("&Add"), QStringLiteral("cmdAdd"), this);
    flexMSHEntry_ = new ui::FlexGrid(this);
    flexMSHEntry_->setObjectName(QStringLiteral("flexMSHEntry"));
    cmdDelete_ = button(QStringLiteral("&Delete"), QStringLiteral("cmdDelete"), this);
    cmdClear_ = button(QStringLiteral("&Clear"), QStringLiteral("cmdClear"), this);
}

// The boxes that filter the list, the patient kinds, "Patient For Transmittal" and the
// admission date.
void frmTransmittalReport::buildFilterControls() {
    chkOutRight_ = box(QStringLiteral("Outright Deduction"), QStringLiteral("chkOutRight"), this);
    chkDirect_ = box(QStringLiteral("Direct Filing"), QStringLiteral("chkDirect"), this);
    chkRefiled_ = box(QStringLiteral("Refiled"), QStringLiteral("chkRefiled"), this);
    chkTransmitted_ =
        box(QStringLiteral("Show Transmitted Claims"), QStringLiteral("chkTransmitted"), this);
    chkAlphabetically_ =
        box(QStringLiteral("Alphabetically Arranged"), QStringLiteral("chkAlphabetically"), this);
    static const char* const kinds[] = {"Hemo", "Radio Therapy", "Chemo", "Other", "TP"};
    // The ids equal the array indexes, so cancerIndex() can be used as an index into OptCancer_.
    // Form_Load hides some of these options, but they keep their ids.
    grpCancer_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        OptCancer_[i] =
            radio(QString::fromLatin1(kinds[i]), QStringLiteral("OptCancer(%1)").arg(i), this);
        grpCancer_->addButton(OptCancer_[i], i);
    }
    cmdForTransmittal_ = button(QStringLiteral("Patient For Transmittal "),
                                QStringLiteral("cmdForTransmittal"), this);
    // Has no caption of its own: buildClaimsGroup puts the label "Admission Date" beside it.
    chkAdmdate_ = box(QString(), QStringLiteral("chkAdmdate"), this);
    dpAdmDate_ = datePicker(QStringLiteral("dpAdmDate"), this);
    dpAdmDate_->setDate(QDate(1999, 1, 1));
}

// The "PBEF" frame (Yes, No, None) and the RT-PCR format box.
void frmTransmittalReport::buildPbefFrame() {
    Frame8_ = group(QStringLiteral("PBEF"), QStringLiteral("Frame8"), this);
    OptYes_ = radio(QStringLiteral("Yes"), QStringLiteral("OptYes"), Frame8_);
    OptNo_ = radio(QStringLiteral("No"), QStringLiteral("OptNo"), Frame8_);
    OptNone_ = radio(QStringLiteral("None"), QStringLiteral("OptNone"), Frame8_);
    grpPBEF_ = new QButtonGroup(this);
    // The ids are the codes passed to the lists and not positions: 1 for Yes, 0 for No, 2 for
    // None. With nothing chosen checkedId() gives -1, which the callers turn into 0 or 3 depending
    // on their use.
    grpPBEF_->addButton(OptYes_, 1);
    grpPBEF_->addButton(OptNo_, 0);
    grpPBEF_->addButton(OptNone_, 2);
    chkrtpcrformat_ = box(QStringLiteral("RT-PCR Format"), QStringLiteral("chkrtpcrformat"), this);
}

// Which claims the list shows (transmitted, fee for service, case rate), hemodialysis,
// e-claims and the never shown voluntary box.
void frmTransmittalReport::buildListKindControls() {
    optTransType5_ = radio(QStringLiteral("Transmitted"), QStringLiteral("optTransType(5)"), this);
    optTransType1_ =
        radio(QStringLiteral("Fee For Service"), QStringLiteral("optTransType(1)"), this);
    optTransType2_ = radio(QStringLiteral("Case Rate"), QStringLiteral("optTransType(2)"), this);
    grpTransType_ = new QButtonGroup(this);
    // The ids are the values that optTransType_Click takes and g_intTransType keeps, so the button
    // for 5 comes first although its number is the highest.
    grpTransType_->addButton(optTransType5_, 5);
    grpTransType_->addButton(optTransType1_, 1);
    grpTransType_->addButton(optTransType2_, 2);
    optTransType5_->setChecked(true);
    chkHemo_ = box(QStringLiteral("Hemodialysis"), QStringLiteral("chkHemo"), this);
    chkEClaims_ = box(QStringLiteral("E-Claims"), QStringLiteral("chkEClaims"), this);
    fraZOPH_ = group(QString(), QStringLiteral("fraZOPH"), this);
    chkVoluntary_ = box(QStringLiteral("Voluntary"), QStringLiteral("chkVoluntary"), fraZOPH_);
    // The box lies outside the visible part of its frame: it is never shown.
    chkVoluntary_->hide();
}

// The transmittal date, the "&4. Davrelon Type" frame, the member's and the indigent's type.
void frmTransmittalReport::buildTypeFrames() {
    dpTransDate_ = datePicker(QStringLiteral("dpTransDate"), this);
    fraType_ = group(QStringLiteral("&4. Davrelon Type"), QStringLiteral("fraType"), this);
    cmbType_ = new QComboBox(fraType_);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    chkMedTypeAll_ = box(QStringLiteral("ALL"), QStringLiteral("chkMedTypeAll"), fraType_);
    // An explicit hide() keeps the box away even when its frame is shown; buildEntryColumn gives
    // it no place in the layout either.
    chkMedTypeAll_->hide();

    fraMemberType_ = group(QStringLiteral("SSS -Type"), QStringLiteral("fraMemberType"), this);
    static const char* const options[] = {"Employed", "Pensioner", "Self Employed"};
    grpOptions_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optOptions_[i] = radio(QString::fromLatin1(options[i]),
                               QStringLiteral("optOptions(%1)").arg(i), fraMemberType_);
        grpOptions_->addButton(optOptions_[i], i);
    }
    // This group starts with a choice and is left out of the clearing in buildControls, so the
    // employment in memberChoice() starts at 0, whereas the indigent choice starts at -1.
    optOptions_[0]->setChecked(true);
    fraIndigent_ = group(QStringLiteral("Indigent -Type"), QStringLiteral("fraIndigent"), this);
    OptNHTS_ = radio(QStringLiteral("NHTS"), QStringLiteral("OptNHTS"), fraIndigent_);
    Opt4PS_ = radio(QStringLiteral("4P'S"), QStringLiteral("Opt4PS"), fraIndigent_);
    OptPOC_ = radio(QStringLiteral("POC"), QStringLiteral("OptPOC"), fraIndigent_);
    OptLGU_ = radio(QStringLiteral("LGU"), QStringLiteral("OptLGU"), fraIndigent_);
    grpIndigent_ = new QButtonGroup(this);
    grpIndigent_->addButton(OptNHTS_, 0);
    grpIndigent_->addButton(Opt4PS_, 1);
    grpIndigent_->addButton(OptPOC_, 2);
    grpIndigent_->addButton(OptLGU_, 3);
}

// The patient kinds of the report (All, I.P., O.P., Case Rate), the generate buttons, "&Close"
// and the old format box.
void frmTransmittalReport::buildCommandControls() {
    static const char* const lists[] = {"&All", "&I.P.", "&O.P.", "&Case Rate"};
    grpAll_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        optAll_[i] =
            radio(QString::fromLatin1(lists[i]), QStringLiteral("optAll(%1)").arg(i), this);
        // Ids 0 to 3 follow the captions; chosenListKind adds 1 to them, so 0 stays free to mean
        // that nothing is chosen.
        grpAll_->addButton(optAll_[i], i);
    }
    cmdGenerate_ =
        button(QStringLiteral("&Generate Transmittal Report"), QStringLiteral("cmdGenerate"), this);
    cmdGenerateNew_ = button(QStringLiteral("&Tentative Transmittal Report"),
                             QStringLiteral("cmdGenerateNew"), this);
    cmdGenerateXML_ =
        button(QStringLiteral("Generate &XML"), QStringLiteral("cmdGenerateXML"), this);
    cmdClose_ = button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    chkOldFormat_ = box(QStringLiteral("Old Format"), QStringLiteral("chkOldFormat"), this);
}

// Places controls that were already made with other parents: adding a widget to a layout moves it
// under the widget that owns the layout. The column is returned without a place, and placeByLayout
// puts it beside the claims.
QWidget* frmTransmittalReport::buildEntryColumn() {
    auto* column = new QWidget(this);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    auto* fraEntry =
        group(QStringLiteral("&1. Admission No. Entry"), QStringLiteral("fraEntry"), column);
    auto* entry = new QHBoxLayout(fraEntry);
    entry->addWidget(txtAdmNum_, 1);
    entry->addWidget(cmdAdd_);
    v->addWidget(fraEntry);
    auto* fraDate =
        group(QStringLiteral("&3. Transmittal Date"), QStringLiteral("fraDate"), column);
    (new QHBoxLayout(fraDate))->addWidget(dpTransDate_);
    v->addWidget(fraDate);
    auto* typeLayout = new QVBoxLayout(fraType_);
    typeLayout->addWidget(cmbType_);
    v->addWidget(fraType_);
    auto* members = new QVBoxLayout(fraMemberType_);
    for (QRadioButton* b : optOptions_) {
        members->addWidget(b);
    }
    v->addWidget(fraMemberType_);
    auto* indigent = new QGridLayout(fraIndigent_);
    indigent->addWidget(OptNHTS_, 0, 0);
    indigent->addWidget(Opt4PS_, 0, 1);
    indigent->addWidget(OptPOC_, 1, 0);
    indigent->addWidget(OptLGU_, 1, 1);
    v->addWidget(fraIndigent_);
    // The stretch takes the spare height, which keeps the date and type frames at the top and the
    // commands at the bottom.
    v->addStretch(1);
    auto* kinds = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        // Fills two columns row by row: index 2, "&O.P.", lands in row 1, column 0, and index 3
        // beside it.
        kinds->addWidget(optAll_[i], i / 2, i % 2);
    }
    v->addLayout(kinds);
    v->addWidget(chkOldFormat_);
    v->addWidget(cmdGenerateNew_);
    v->addWidget(cmdGenerate_);
    v->addWidget(cmdGenerateXML_);
    v->addWidget(cmdClose_);
    return column;
}

// Stacks the grid and four rows of filters. The grid alone has a stretch factor, so it takes the
// extra height when the window grows.
QWidget* frmTransmittalReport::buildClaimsGroup() {
    auto* fraClaims =
        group(QStringLiteral("&2. Claims for Transmittal"), QStringLiteral("fraClaims"), this);
    auto* v = new QVBoxLayout(fraClaims);
    v->addWidget(flexMSHEntry_, 1);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(cmdDelete_);
    row1->addWidget(cmdClear_);
    row1->addWidget(chkOutRight_);
    row1->addWidget(chkDirect_);
    row1->addWidget(chkRefiled_);
    row1->addWidget(chkTransmitted_);
    row1->addStretch(1);
    v->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(chkAlphabetically_);
    // These options and the transmittal types in row4 end up under the same parent. Radio buttons
    // exclude their siblings by default; their separate button groups are what keeps a choice in
    // one set from clearing the other.
    for (QRadioButton* b : OptCancer_) {
        row2->addWidget(b);
    }
    row2->addStretch(1);
    row2->addWidget(cmdForTransmittal_);
    v->addLayout(row2);
    auto* row3 = new QHBoxLayout;
    row3->addWidget(chkAdmdate_);
    auto* Label2 = new QLabel(QStringLiteral("Admission Date"), fraClaims);
    Label2->setObjectName(QStringLiteral("Label2"));
    row3->addWidget(Label2);
    row3->addWidget(dpAdmDate_);
    auto* pbef = new QHBoxLayout(Frame8_);
    pbef->addWidget(OptYes_);
    pbef->addWidget(OptNo_);
    pbef->addWidget(OptNone_);
    row3->addWidget(Frame8_);
    row3->addWidget(chkrtpcrformat_);
    row3->addStretch(1);
    v->addLayout(row3);
    auto* row4 = new QHBoxLayout;
    row4->addWidget(optTransType5_);
    row4->addWidget(optTransType1_);
    row4->addWidget(optTransType2_);
    row4->addWidget(chkHemo_);
    row4->addWidget(chkEClaims_);
    auto* zoph = new QHBoxLayout(fraZOPH_);
    zoph->addWidget(chkVoluntary_);
    row4->addWidget(fraZOPH_);
    row4->addStretch(1);
    v->addLayout(row4);
    return fraClaims;
}

void frmTransmittalReport::placeByLayout() {
    auto* layout = new QHBoxLayout(this);
    // Only the claims side has a stretch factor, so widening the window widens the grid and leaves
    // the entry column at its own width.
    layout->addWidget(buildClaimsGroup(), 1);
    layout->addWidget(buildEntryColumn());
    // A twip is 1/1440 inch. At 96 dots per inch 15 twips make a pixel, so the size would be 840
    // by 575 pixels.
    resize(ui::twipsSize(12600, 8625));
}

// Ties the controls to their handlers. The selection signals pass through lambdas that do nothing
// while loading_ is set, so that code can change several controls without a refresh for each. The
// buttons, the admission box and the grid are connected directly and run even during a load.
void frmTransmittalReport::connectHandlers() {
    connect(cmdAdd_, &QPushButton::clicked, this, &frmTransmittalReport::cmdAdd_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmTransmittalReport::cmdDelete_Click);
    connect(cmdClear_, &QPushButton::clicked, this, &frmTransmittalReport::cmdClear_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmTransmittalReport::cmdClose_Click);
    connect(cmdForTransmittal_, &QPushButton::clicked, this,
            &frmTransmittalReport::cmdForTransmittal_Click);
    connect(cmdGenerate_, &QPushButton::clicked, this, &frmTransmittalReport::cmdGenerate_Click);
    connect(cmdGenerateNew_, &QPushButton::clicked, this,
            &frmTransmittalReport::cmdGenerateNew_Click);
    connect(cmdGenerateXML_, &QPushButton::clicked, this,
            &frmTransmittalReport::cmdGenerateXML_Click);
    connect(txtAdmNum_, &QLineEdit::textChanged, this, &frmTransmittalReport::txtAdmNum_Change);
    connect(cmbType_, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) {
            cmbType_Click();
        }
    });
    // An option runs its handler when it becomes chosen, from a click or from code.
    connect(grpTransType_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !loading_) {
            optTransType_Click(id);
        }
    });
    // Moving a choice within a group toggles two buttons, one off and one on. Reacting to the one
    // that goes on gives a single refresh for each move, with the new choice already in place.
    const auto refreshOnChoice = [this](int, bool on) {
        if (on && !loading_) {
            optTransType_Click(g_intTransType);
        }
    };
    connect(grpCancer_, &QButtonGroup::idToggled, this, refreshOnChoice);
    connect(grpPBEF_, &QButtonGroup::idToggled, this, refreshOnChoice);
    connect(grpAll_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !loading_) {
            optAll_Click(id);
        }
    });
    const auto category = [this](int, bool on) {
        if (on && !loading_) {
            memberCategory_Click();
        }
    };
    connect(grpOptions_, &QButtonGroup::idToggled, this, category);
    connect(grpIndigent_, &QButtonGroup::idToggled, this, category);
    const auto refresh = [this] {
        if (!loading_) {
            optTransType_Click(g_intTransType);
        }
    };
    // Check boxes refresh on both changes, since clearing a filter alters the list as much as
    // setting it.
    for (QCheckBox* b : {chkAlphabetically_, chkHemo_, chkEClaims_, chkRefiled_, chkVoluntary_}) {
        connect(b, &QCheckBox::toggled, this, refresh);
    }
    connect(chkAdmdate_, &QCheckBox::toggled, this, [this] {
        if (!loading_) {
            chkAdmdate_Click();
        }
    });
    connect(chkTransmitted_, &QCheckBox::toggled, this, [this] {
        if (!loading_) {
            chkTransmitted_Click();
        }
    });
    connect(dpTransDate_, &QDateEdit::dateChanged, this, [this] {
        if (!loading_) {
            dpTransDate_Change();
        }
    });
    connect(dpAdmDate_, &QDateEdit::dateChanged, this, refresh);
    // Click, EnterCell and GotFocus share a handler that works everything out from the current row
    // and text, so running it more than once for the same move changes nothing.
    connect(flexMSHEntry_, &ui::FlexGrid::Click, this, &frmTransmittalReport::flexMSHEntry_Click);
    connect(flexMSHEntry_, &ui::FlexGrid::EnterCell, this,
            &frmTransmittalReport::flexMSHEntry_Click);
    connect(flexMSHEntry_, &ui::FlexGrid::GotFocus, this,
            &frmTransmittalReport::flexMSHEntry_Click);
    connect(flexMSHEntry_, &ui::FlexGrid::LeaveCell, this,
            [this] { modTemp::ResetGridHighlight(*flexMSHEntry_, false, kInfoBackground); });
}

// Unchecks all buttons of a group without running a handler. An exclusive group refuses to uncheck
// its chosen button, so exclusivity is lifted for the loop and restored after it. Both the group
// and the button are blocked, as each has its own toggled signal. Afterwards checkedId() gives -1,
// and a caller that needs a refresh has to start it.
void frmTransmittalReport::clearGroup(QButtonGroup* g) {
    const QSignalBlocker blocker(g);
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) {
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
    g->setExclusive(true);
}

// Leaves the signals on, unlike clearGroup: when the button was not yet checked, the handler of
// its group, and any refresh in it, has finished before this returns.
void frmTransmittalReport::select(QAbstractButton* b) {
    b->setChecked(true);
}

// Puts the window into its starting state in two phases. While loading_ is set, dates, frames and
// buttons are prepared without refreshes; then the type list is filled and the first choices are
// made with the handlers live, which fills the grid. The batch state, index number and close
// question are reset so that nothing carries over from an earlier showing.
void frmTransmittalReport::Form_Load() {
    activateLayouts(*this);
    const state::Hospital& hospital = state::hospital();
    const state::Settings& settings = state::settings();
    loading_ = true;
    cmdForTransmittal_->setVisible(state::site().transmittalOffersClaimPicker);
    const bool caseKinds = state::site().transmittalsGroupedByCaseType;
    fraType_->setTitle(caseKinds ? QStringLiteral("&4. Case Type")
                                 : QStringLiteral("&4. Davrelon Type"));
    fraZOPH_->setVisible(state::site().transmittalsKeptApartByHemodialysisAndVoluntary);
    g_intTransType = 5;
    dpTransDate_->setDate(ui::limitToToday(*dpTransDate_));
    // Read after the date is set, because pbefPeriod() works from dpTransDate_.
    const bool period = pbefPeriod();
    Frame8_->setEnabled(period);
    clearGroup(grpPBEF_);
    dpAdmDate_->setEnabled(chkAdmdate_->isChecked());
    cmdAdd_->setEnabled(false);
    cmdDelete_->setEnabled(settings.blnAllowDeleteTransmittal);
    strBatchState_.clear();
    strIndexNumber_.clear();
    blnSkipCloseQuestion_ = false;
    txtAdmNum_->clear();

    // Layout by site and setting.
    cmdGenerateNew_->setVisible(settings.blnAllowTentativeTransmittal);
    fraMemberType_->setVisible(false);
    fraIndigent_->setVisible(false);
    // This decides whether the button is visible, from the date and the hospital's dates. Whether
    // it is enabled is decided apart, in optTransType_Click.
    cmdGenerateXML_->setVisible(
        eClaimsButtonShown(dpTransDate_->date(), claims::transmittalDatesOf(hospital)));
    const bool xwf = state::site().transmittalOffersOtherPatientKind;
    OptCancer_[3]->setVisible(xwf);
    OptCancer_[1]->setVisible(false);
    OptCancer_[4]->setVisible(false);
    // Has to be off before the first type is chosen below, or cmbType_Click would not run and the
    // grid would stay empty.
    loading_ = false;

    // Choosing the first type and "&All" each refresh the grid.
    {
        // A combo box selects the first item added to an empty list, and clear() changes the index
        // too. Unblocked, either would start a refresh before the list is complete.
        const QSignalBlocker quiet(cmbType_);
        cmbType_->clear();
        if (caseKinds) {
            LoadCaseTypes();
        } else {
            const outside::MemberTypeList& types =
                state::ensure(outside::components().objMemberTypeCatalog).MemberTypes();
            // The catalog counts from 1 and the combo box from 0, so item p sits at index p - 1,
            // and memberCode() adds the 1 back to give p.
            for (int p = 1; p <= types.Count(); ++p) {
                cmbType_->addItem(types.Item(p).Description());
            }
        }
        // Takes back the automatic selection of the first item. Otherwise the choice of index 0
        // below would be no change, and no signal would start the refresh.
        cmbType_->setCurrentIndex(-1);
    }
    if (cmbType_->count() > 0) {
        if (caseKinds) {
            // findText gives -1 when no case type is called "Medical"; the first entry is then
            // chosen.
            const int medical = cmbType_->findText(QStringLiteral("Medical"));
            cmbType_->setCurrentIndex(medical >= 0 ? medical : 0);
        } else {
            cmbType_->setCurrentIndex(0);
        }
    } else {
        // With no types there is no index change to start the refresh, so it is run directly;
        // memberCode() is then "0".
        optTransType_Click(g_intTransType);
    }
    if (!optAll_[0]->isChecked()) {
        select(optAll_[0]);
    }
}

// The order of the rows matters: memberCode() is the position in the combo box plus 1 and not a
// code read from the record.
void frmTransmittalReport::LoadCaseTypes() {
    data::RecordSet rs = data::transmittals::caseTypes(data::connection());
    for (; !rs.eof(); rs.moveNext()) {
        cmbType_->addItem(rs.text(QStringLiteral("Name")));
    }
}

// ---- the selection ----

QString frmTransmittalReport::memberCode() const {
    // The first entry gives "1" and the third "3"; with no entry chosen the index is -1 and the
    // code "0".
    return QString::number(cmbType_->currentIndex() + 1);
}

// Collects what categoryLetter needs. The employment and indigent fields are group ids, -1 where
// nothing is chosen, and are filled even when their frames are hidden, so the type name has to
// tell which of them counts.
MemberChoice frmTransmittalReport::memberChoice() const {
    MemberChoice c;
    c.typeName = cmbType_->currentText();
    c.membershipCode = memberCode();
    c.employment = grpOptions_->checkedId();
    c.indigent = grpIndigent_->checkedId();
    return c;
}

// Turns the option ids into list kinds 1 to 4, with 0 for no choice: "&O.P." has id 2 and gives 3.
int frmTransmittalReport::chosenListKind() const {
    const int id = grpAll_->checkedId();
    return id < 0 ? 0 : id + 1;
}

// With no option chosen this falls back to 1, the kind of "&All". That matters after
// optTransType_Click has cleared the group.
int frmTransmittalReport::listKind() const {
    const int kind = chosenListKind();
    return kind == 0 ? 1 : kind;
}

int frmTransmittalReport::cancerIndex() const {
    return grpCancer_->checkedId();
}

// Worked out anew from the date on screen at each call, so the answer can change between two calls
// if the date is changed in between.
bool frmTransmittalReport::pbefPeriod() const {
    return claims::transmittalDaysOf(dpTransDate_->date(),
                                     claims::transmittalDatesOf(state::hospital()))
        .pbefPeriod;
}

// Differs from pbefPeriod(), which looks at dates alone: here the site must also keep transmittals
// apart by this code. Ask this one before showing or using the choice.
bool frmTransmittalReport::pbefAsked() const {
    const state::Hospital& g = state::hospital();
    return pbefChoiceShown(state::site().transmittalsKeptApartByPbefCode, dpTransDate_->date(),
                           claims::transmittalDatesOf(g));
}

int frmTransmittalReport::pbefChoice() const {
    return grpPBEF_->checkedId();
}

// Gives 3 both where the choice is not asked for and where it was left open, so 0 here always
// means a chosen "No". The list methods differ: they treat an open choice as 0.
int frmTransmittalReport::pbefCodeOfGenerate() const {
    if (!pbefAsked()) {
        return 3;
    }
    const int choice = pbefChoice();
    return choice < 0 ? 3 : choice;
}

// ---- handlers of the selection ----

void frmTransmittalReport::cmbType_Click() {
    // Cleared first; the refresh on the next line sets the state again from what it finds.
    strBatchState_.clear();
    optTransType_Click(g_intTransType);
    // Sites without sub types stop here, and both frames stay hidden as Form_Load left them.
    if (!state::site().transmittalsKeptApartByMemberSubType) {
        return;
    }
    const QString name = cmbType_->currentText();
    if (name == QLatin1String("SSS") || name == QLatin1String("GSIS")) {
        const bool gsis = name == QLatin1String("GSIS");
        fraMemberType_->setTitle(gsis ? QStringLiteral("GSIS-Type") : QStringLiteral("SSS-Type"));
        // One button serves two meanings under the same id 2. memberChoice() passes the type name
        // along with the id, so the two can still be told apart.
        optOptions_[2]->setText(gsis ? QStringLiteral("Indigent")
                                     : QStringLiteral("Self Employed"));
        fraMemberType_->setVisible(true);
        fraIndigent_->setVisible(false);
    } else if (name == QLatin1String("Indigent")) {
        fraIndigent_->setVisible(true);
        fraIndigent_->raise();
    } else {
        fraMemberType_->setVisible(false);
        fraIndigent_->setVisible(false);
    }
}

void frmTransmittalReport::chkAdmdate_Click() {
    optTransType_Click(g_intTransType);
    // Set after the refresh, which can itself clear the box; the date field then follows the box's
    // final state.
    dpAdmDate_->setEnabled(chkAdmdate_->isChecked());
}

void frmTransmittalReport::chkTransmitted_Click() {
    // Only ticking the box reloads, and only while type 5 is current; clearing it leaves the grid
    // as it is.
    if (g_intTransType == 5 && chkTransmitted_->isChecked()) {
        LoadList(dpTransDate_->date(), memberCode(), chkRefiled_->isChecked());
    }
}

void frmTransmittalReport::optAll_Click(int index) {
    // At these sites "&I.P." and "&O.P." also choose the patient kind "Other". That choice runs
    // the refresh through grpCancer_, so the method returns without starting a second one.
    if (state::site().transmittalOffersOtherPatientKind && (index == 1 || index == 2)) {
        if (!OptCancer_[3]->isChecked()) {
            select(OptCancer_[3]);
        }
        return;
    }
    optTransType_Click(g_intTransType);
}

// Reloads the list of the date directly after a change of the member or indigent type, without the
// full refresh. It tries the same order as optTransType_Click: by admission date first, then the
// PBEF list, then the plain one.
void frmTransmittalReport::memberCategory_Click() {
    int pbef = 0;
    if (state::site().transmittalsKeptApartByPbefCode) {
        // Here 3 stands for no PBEF code, both outside the period and with nothing chosen. The
        // value is used only on the admission date path; LoadListPBEF works out its own. At sites
        // that do not keep the code apart it stays 0, and LoadListbyAdmDate goes to LoadList
        // without reading it.
        pbef = pbefPeriod() ? (pbefChoice() < 0 ? 3 : pbefChoice()) : 3;
    }
    const bool refiled = chkRefiled_->isChecked();
    if (chkAdmdate_->isChecked()) {
        LoadListbyAdmDate(dpTransDate_->date(), memberCode(), refiled, dpAdmDate_->date(), pbef);
    } else if (pbefPeriod()) {
        LoadListPBEF(dpTransDate_->date(), memberCode(), refiled);
    } else {
        LoadList(dpTransDate_->date(), memberCode(), refiled);
    }
}

void frmTransmittalReport::dpTransDate_Change() {
    // Enabled in the PBEF period; the refresh below shows it only where it is asked for.
    Frame8_->setEnabled(pbefPeriod());
    // "Yes" and "No" are cleared; "None" keeps its state.
    if (OptYes_->isChecked() || OptNo_->isChecked()) {
        // Cleared silently and before the refresh, so the list is loaded once and does not use an
        // answer given for another date.
        clearGroup(grpPBEF_);
    }
    optTransType_Click(g_intTransType);
}

void frmTransmittalReport::txtAdmNum_Change() {
    // The caption serves as the state: "&Change" means that an existing claim is selected, and
    // then the button stays enabled whatever is typed. Changing a caption means changing this
    // comparison with it.
    if (cmdAdd_->text() == QLatin1String("&Add")) {
        cmdAdd_->setEnabled(!txtAdmNum_->text().isEmpty());
    }
}

// Sets the commands by the current row. The last row is the empty one for the next claim: with a
// heading, three claims and that row there are 5 rows, so row 4 offers "&Add" and row 2 offers
// "&Change" and, if the setting allows it, "&Delete".
void frmTransmittalReport::flexMSHEntry_Click() {
    ui::FlexGrid& g = *flexMSHEntry_;
    if (g.Rows() == g.Row() + 1) {
        cmdAdd_->setText(QStringLiteral("&Add"));
        cmdAdd_->setEnabled(!txtAdmNum_->text().isEmpty());
        cmdDelete_->setEnabled(false);
    } else {
        cmdAdd_->setText(QStringLiteral("&Change"));
        cmdAdd_->setEnabled(true);
        cmdDelete_->setEnabled(state::settings().blnAllowDeleteTransmittal);
    }
    modTemp::ResetGridHighlight(g, true, kInfoBackground);
}

// ---- the grid ----

void frmTransmittalReport::ClearGrid() {
    clearClaimsGrid(
        *flexMSHEntry_,
        QStringLiteral("># |<Adm. # |<Patient Name |<Member Name |<Case Type |<Tracking No."), 7);
}

// The grid for sites that show member and confinement. It starts with a heading and one empty row.
// A width of 0 hides column 4 but keeps its position, so the columns behind it do not shift.
void frmTransmittalReport::ClearGridNew() {
    ui::FlexGrid& g = *flexMSHEntry_;
    g.Clear();
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    applyFormat(
        g,
        QStringLiteral("># |<Adm. # |<Patient Name |<Member Name |< |<Confinement Date |< Claims"),
        7);
    // The widths derive from the grid's own width. For 9000 twips, column 0 gets 900, column 1
    // gets 1800, columns 2, 3 and 5 get 6300 each and column 6 gets 1125, in total far more than
    // the grid shows at once.
    const int width = ui::pixelsToTwips(g.width());
    g.setColWidth(0, qRound(width / 10.0));
    g.setColWidth(1, 2 * g.ColWidth(0));
    g.setColWidth(2, 7 * g.ColWidth(0));
    g.setColWidth(3, g.ColWidth(2));
    g.setColWidth(4, 0);
    g.setColWidth(5, g.ColWidth(2));
    g.setColWidth(6, qRound(width / 8.0));
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
    }
}

// Used by showListOfDate, whose layout depends on the site; optTransType_Click calls ClearGrid
// whatever the site.
void frmTransmittalReport::emptyGrid() {
    if (state::site().transmittalListShowsMemberAndConfinement) {
        ClearGridNew();
    } else {
        ClearGrid();
    }
}

int frmTransmittalReport::SearchFromList(const QString& admNum) const {
    return searchFromList(*flexMSHEntry_, admNum);
}

bool frmTransmittalReport::ThereAreEntries() const {
    return thereAreEntries(*flexMSHEntry_);
}

// The central refresh, which most choices end in. It first adjusts the controls that depend on the
// type, then fills the grid along one of two paths: type 5 loads the list of the transmittal date
// and returns early, other types query the work list of claims. Callers that only want a reload
// pass g_intTransType. Some steps change other controls and so run this method again inside
// itself; the order of the lines keeps those inner runs finite.
void frmTransmittalReport::optTransType_Click(int index) {
    const bool zoph = state::site().transmittalThirdMemberTypeListsFeeForService;
    const bool transmitted = optTransType5_->isChecked();
    chkAdmdate_->setEnabled(transmitted);
    cmdGenerateXML_->setEnabled(transmitted);
    // A greyed button says what comes first.
    cmdGenerateXML_->setToolTip(eClaimsButtonTip(transmitted));
    if (!transmitted) {
        // If the box was ticked, this signals chkAdmdate_Click, which runs the whole refresh once
        // for the former type, since g_intTransType is not yet changed. That inner run finds the
        // box already clear, so it goes no deeper, and the outer run then redoes the grid for the
        // new type.
        chkAdmdate_->setChecked(false);
    }
    // The choice is shown exactly where it is asked for (the add and the generate steps).
    const bool pbefShown = pbefAsked();
    Frame8_->setVisible(pbefShown);
    int pbef = 0;
    if (pbefShown) {
        // An open choice counts as 0 here, the same as "No".
        pbef = pbefChoice() < 0 ? 0 : pbefChoice();
    }
    cmdForTransmittal_->setEnabled(true);
    // The date lists may replace this: showListOfDate clears the state when the date already has
    // claims. For the other types it stays "NEW".
    strBatchState_ = QStringLiteral("NEW");
    // Painting is off while the grid is rebuilt, so each way out below has to turn it on again.
    flexMSHEntry_->setRedraw(false);
    ClearGrid();
    cmdGenerate_->setEnabled(true);
    // Stored before select() further down, because the inner refresh started there reads the type
    // back from this variable.
    g_intTransType = index;

    data::transmittals::WorkListQuery list;
    if (pbefShown) {
        list.pbef = QString::number(pbef);
    }
    list.eClaims = chkEClaims_->isChecked();
    // Whether "&Case Rate" of the list kind follows the type (true: chosen, false: cleared).
    int caseRateOption = -1;
    // At these sites the third member type lists fee for service whatever type was clicked, so
    // this test comes before the one on index. The default of -1 leaves the list kind options
    // alone; 0 takes "&Case Rate" away and 1 chooses it.
    if (zoph && memberCode().toInt() == 3) {
        list.kind = data::transmittals::WorkListQuery::Kind::FeeForService;
        caseRateOption = 0;
    } else if (index == 1 || index == 2) {
        list.kind = index == 1 ? data::transmittals::WorkListQuery::Kind::FeeForService
                               : data::transmittals::WorkListQuery::Kind::CaseRate;
        caseRateOption = index == 2 ? 1 : 0;
    }
    list.refiled = chkRefiled_->isChecked();
    list.memberType = memberCode();
    if (caseRateOption == 0 && optAll_[3]->isChecked()) {
        // Clears the whole group silently, so no inner refresh runs; listKind() then answers 1.
        clearGroup(grpAll_);
    }
    if (g_intTransType == 5) {
        cmdForTransmittal_->setEnabled(false);
        const bool byAdm = chkAdmdate_->isChecked();
        if (byAdm) {
            // Outside the period 3 is passed, the value LoadListbyAdmDate tests for there; inside
            // it the chosen code goes through.
            LoadListbyAdmDate(dpTransDate_->date(), memberCode(), chkRefiled_->isChecked(),
                              dpAdmDate_->date(), pbefPeriod() ? pbef : 3);
        } else if (pbefPeriod()) {
            LoadListPBEF(dpTransDate_->date(), memberCode(), chkRefiled_->isChecked());
        } else {
            LoadList(dpTransDate_->date(), memberCode(), chkRefiled_->isChecked());
        }
        flexMSHEntry_->setRedraw(true);
        return;
    }
    // The test on isChecked() ends the nesting: the inner run finds "&Case Rate" chosen, skips
    // this step and fills the grid, after which the outer run goes on to its own query.
    if (caseRateOption == 1 && !optAll_[3]->isChecked()) {
        select(optAll_[3]);  // runs the refresh once more, for the same type
    }
    if (state::site().transmittalsKeptApartByHemodialysisAndVoluntary) {
        // Set only where the site keeps such transmittals apart; elsewhere the query keeps its
        // default.
        list.hemo = chkHemo_->isChecked();
    }
    list.alphabetical = chkAlphabetically_->isChecked();
    list.firstTen = state::site().transmittalTypeListShowsFirstTen;
    const data::RecordSet rs = data::transmittals::workList(data::connection(), list);
    // Cleared a second time because the inner refresh above may have filled the grid; with no
    // records it then stays empty.
    ClearGrid();
    if (rs.recordCount() > 0) {
        data::setDataSource(*flexMSHEntry_, rs);
        // The last row stays empty for the next claim.
        flexMSHEntry_->setRows(flexMSHEntry_->Rows() + 1);
        // Columns from 4 on are hidden by width and not removed, so their values can still be read
        // from the grid.
        for (int c = 4; c < flexMSHEntry_->Cols(); ++c) {
            flexMSHEntry_->setColWidth(c, 0);
        }
    }
    // Numbers the empty last row too: three claims give 1 to 4, and 4 waits for the next one.
    for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
        flexMSHEntry_->setTextMatrix(r, 0, QString::number(r));
    }
    modTemp::ResetGridHighlight(*flexMSHEntry_, true, kInfoBackground);
    flexMSHEntry_->setRedraw(true);
}

// ---- the lists of a date ----

void frmTransmittalReport::showListOfDate(const QString& procedure, const QVariantList& args) {
    ui::FlexGrid& g = *flexMSHEntry_;
    g.setRedraw(false);
    emptyGrid();
    const data::RecordSet rs = data::connection().call(procedure, args);
    if (rs.recordCount() == 0) {
        emptyGrid();
        g.setTextMatrix(1, 0, QStringLiteral("1"));
        strBatchState_ = QStringLiteral("NEW");
        blnListShown_ = false;
    } else {
        data::setDataSource(g, rs);
        g.setRows(g.Rows() + 1);
        // Cuts the grid to columns 0 to 4 and hides the last, which can still be read by code.
        g.setCols(5);
        g.setColWidth(4, 0);
        blnListShown_ = true;
        strBatchState_.clear();
    }
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
    }
    // Moves to the empty last row, ready for a new claim. The captions and enabling below match
    // what flexMSHEntry_Click sets for that row.
    g.setRow(g.Rows() - 1);
    modTemp::ResetGridHighlight(g, true, kInfoBackground);
    g.setRedraw(true);
    cmdAdd_->setText(QStringLiteral("&Add"));
    cmdDelete_->setEnabled(false);
}

namespace {

// Derives the name for refiled claims: "DavreTransmittal_List_PBEF" becomes
// "DavreTransmittalRefiled_List_PBEF". The second replacement is there because the refiled
// procedures by admission date are spelled with other capitals, "ListByAdmDate"; names without
// that part pass unchanged.
QString listName(const char* base, bool refiled) {
    QString name = QString::fromLatin1(base);
    if (refiled) {
        name.replace(QStringLiteral("DavreTransmittal_"),
                     QStringLiteral("DavreTransmittalRefiled_"));
        name.replace(QStringLiteral("ListbyAdmdate"), QStringLiteral("ListByAdmDate"));
    }
    return name;
}

}  // namespace

void frmTransmittalReport::LoadList(const QDate& date, const QString& code, bool refiled) {
    // The order is date, type code, sort flag, list kind, patient kind letter. The sort flag runs
    // against intuition: "0" asks for alphabetical order and "1" for the other.
    QVariantList args{callDate(date), code,
                      chkAlphabetically_->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
                      listKind(),
                      patientKindLetter(cancerIndex(), chkDirect_->isChecked(), listKind(), false)};
    QString name;
    if (state::site().transmittalsGroupedByCaseType) {
        name = listName("DavreTransmittal_List_New", refiled);
    } else {
        name = listName("DavreTransmittal_List", refiled);
        if (state::site().transmittalsKeptApartByMemberSubType) {
            // Goes last, and only where the site has member sub types, so the number of arguments
            // varies by site. Sites grouped by case type use another procedure, which gets five.
            args << categoryLetter(memberChoice(), LetterUse::List);
        }
    }
    showListOfDate(name, args);
}

// The counterpart of LoadList for the PBEF period. It works out the code itself, with 0 for an
// open choice or where none is asked for, and appends it after the five common arguments.
void frmTransmittalReport::LoadListPBEF(const QDate& date, const QString& code, bool refiled) {
    const bool memberBand = state::site().transmittalsKeptApartByMemberSubType;
    int pbef = 0;
    if (pbefAsked()) {
        pbef = pbefChoice() < 0 ? 0 : pbefChoice();
    }
    QVariantList args{callDate(date), code,
                      chkAlphabetically_->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
                      listKind(),
                      patientKindLetter(cancerIndex(), chkDirect_->isChecked(), listKind(), false)};
    const QString letter = categoryLetter(memberChoice(), LetterUse::List);
    QString name;
    if (state::site().transmittalsGroupedByCaseType) {
        if (pbefPeriod()) {
            name = listName("DavreTransmittal_List_New_PBEF", refiled);
            // Here the PBEF code comes before the letter, whereas LoadListbyAdmDate puts it after;
            // the two argument lists cannot be swapped.
            args << QString::number(pbef) << letter;
        } else {
            name = listName("DavreTransmittal_List_New", refiled);
            args << letter;
        }
    } else {
        name = listName("DavreTransmittal_List_PBEF", refiled);
        args << QString::number(pbef);
        if (memberBand) {
            args << letter;
        }
    }
    showListOfDate(name, args);
}

void frmTransmittalReport::LoadListbyAdmDate(const QDate& date, const QString& code, bool refiled,
                                             const QDate& admDate, int pbef) {
    // Sites that do not keep the PBEF code apart have no list by admission date: the date and code
    // passed in are ignored and the plain list is shown.
    if (!state::site().transmittalsKeptApartByPbefCode) {
        LoadList(date, code, refiled);
        return;
    }
    QVariantList args{callDate(date), code,
                      chkAlphabetically_->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
                      listKind(),
                      patientKindLetter(cancerIndex(), chkDirect_->isChecked(), listKind(), false)};
    const QString letter = categoryLetter(memberChoice(), LetterUse::List);
    const bool byAdm = chkAdmdate_->isChecked();
    QString name;
    // Three cases. Inside the period with code 0, 1 or 2 the PBEF procedure gets the admission
    // date, letter and code. Outside it with code 3 the procedure without a code is used. Any
    // other mix, such as a cleared box, ends in the plain list, which gets no admission date.
    if (pbefPeriod() && byAdm && pbef != 3) {
        name = listName("DavreTransmittal_ListbyAdmdate_PBEF", refiled);
        args << callDate(admDate) << letter << QString::number(pbef);
    } else if (!pbefPeriod() && byAdm && pbef == 3) {
        name = listName("DavreTransmittal_ListbyAdmdate", refiled);
        args << callDate(admDate) << letter;
    } else {
        name = listName("DavreTransmittal_List", refiled);
        args << letter;
    }
    showListOfDate(name, args);
}

// ---- closing ----

void frmTransmittalReport::cmdClose_Click() {
    close();
}

// QDialog's own reject() hides the window without a close event. Going through close() makes
// closeEvent run, and with it the question.
void frmTransmittalReport::reject() {
    close();
}

void frmTransmittalReport::keyPressEvent(QKeyEvent* event) {
    // Handled here and not passed on, so one press of Esc starts one close.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmTransmittalReport::closeEvent(QCloseEvent* event) {
    // The flag is negated: Form_Load sets it to false, so the question is asked unless another
    // step has raised the flag since.
    closeAfterQuestion(*this, event, !blnSkipCloseQuestion_);
}

bool frmTransmittalReport::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the event. The admission box gets the first look, and because || stops
    // at the first true, the base class sees just the events the box did not take.
    return admissionBoxEvent(txtAdmNum_, watched, event, [this] { cmdAdd_Click(); }) ||
           QDialog::eventFilter(watched, event);
}

}  // namespace transmittal
