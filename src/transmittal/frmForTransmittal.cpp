/*
 * Shows the claims the server reports as ready beside the opener's own list and lets the user pick
 * among them with clicks. Form_Load fills the right grid first, loads and lays out the left one,
 * and then compares the two, which gives each left row a state in its hidden last column: 0 free,
 * 1 picked, 2 already listed. That state drives the marker, the click handling and the result of
 * Picked. A change of the period runs the same sequence with the dated query. The properties and
 * the opener's list have to be set before Form_Load, which reads them.
 */
#include "transmittal/frmForTransmittal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "transmittal/TransmittalGrid.h"
#include "transmittal/TransmittalWindows.h"
#include "ui/DateBox.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace transmittal {

namespace {

// Columns of the left grid; column 3, the confinement date, is not read by the code. State decides
// what a row is, and Marker only shows it.
enum Column { Marker = 0, AdmNum = 1, PatientName = 2, MemberNumber = 4, State = 5 };

// The marker of each row state: not picked, picked, already in the transmittal window's list.
QString markerOf(const QString& state) {
    if (state == QLatin1String("1")) {
        return QStringLiteral("\u2714");
    }
    if (state == QLatin1String("2")) {
        return QStringLiteral("\u25CF");
    }
    return QString();
}

QString periodDate(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

// Builds and connects the controls but loads nothing. The widgets have this dialog or a child of
// it as parent, so Qt deletes them with it. The signals are connected last, so no handler runs
// while the controls are being filled.
frmForTransmittal::frmForTransmittal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmForTransmittal"));
    setWindowTitle(QStringLiteral("List of Patient For Transmittal"));
    cmbSearch_ = new QComboBox(this);
    cmbSearch_->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch_->addItems(
        {QStringLiteral("Last Name"), QStringLiteral("Adm #"), QStringLiteral("Dcr. Date")});
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    dtpStartDate_ = new ui::DateBox(this);
    dtpStartDate_->setObjectName(QStringLiteral("dtpStartDate"));
    dtpEndDate_ = new ui::DateBox(this);
    dtpEndDate_->setObjectName(QStringLiteral("dtpEndDate"));
    for (QDateEdit* d : {dtpStartDate_, dtpEndDate_}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        d->setDate(QDate::currentDate());
    }
    lblMemberType_ = new QLabel(this);
    lblMemberType_->setObjectName(QStringLiteral("lblMemberType"));
    Frame5_ = new QGroupBox(QStringLiteral("SSS -Type"), this);
    Frame5_->setObjectName(QStringLiteral("Frame5"));
    auto* options = new QHBoxLayout(Frame5_);
    static const char* const captions[] = {"Employed", "Pensioner", "Self Employed"};
    for (int i = 0; i < 3; ++i) {
        optOptions_[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame5_);
        optOptions_[i]->setObjectName(QStringLiteral("optOptions(%1)").arg(i));
        options->addWidget(optOptions_[i]);
    }
    Frame5_->hide();
    grdForTransmittal_ = new ui::FlexGrid(this);
    grdForTransmittal_->setObjectName(QStringLiteral("grdForTransmittal"));
    grdTransmittal_ = new ui::FlexGrid(this);
    grdTransmittal_->setObjectName(QStringLiteral("grdTransmittal"));
    cmdExit_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    // A QDialog makes its push buttons auto-default; without this, Enter in the search box could
    // press Close and accept the window.
    cmdExit_->setAutoDefault(false);

    auto* search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("Search By"), this), 0, 0);
    search->addWidget(cmbSearch_, 0, 1);
    search->addWidget(txtSearch_, 0, 2, 1, 3);
    search->addWidget(new QLabel(QStringLiteral("From"), this), 1, 1, Qt::AlignRight);
    search->addWidget(dtpStartDate_, 1, 2);
    search->addWidget(new QLabel(QStringLiteral("to"), this), 1, 3);
    search->addWidget(dtpEndDate_, 1, 4);
    search->addWidget(lblMemberType_, 0, 5);
    auto* grids = new QHBoxLayout;
    grids->addWidget(grdForTransmittal_, 3);
    grids->addWidget(grdTransmittal_, 2);
    auto* legend =
        new QGroupBox(QStringLiteral("Click to select patient ready for transmittal"), this);
    legend->setObjectName(QStringLiteral("fraLegend"));
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->addWidget(new QLabel(QStringLiteral("Not for Transmittal"), legend));
    legendRow->addWidget(
        new QLabel(markerOf(QStringLiteral("1")) + QStringLiteral(" For Transmittal"), legend));
    legendRow->addWidget(
        new QLabel(markerOf(QStringLiteral("2")) + QStringLiteral(" Already Ready"), legend));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(legend, 1);
    bottom->addWidget(cmdExit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(Frame5_);
    layout->addLayout(grids, 1);
    layout->addLayout(bottom);
    resize(ui::twipsSize(12000, 5670));

    connect(cmdExit_, &QPushButton::clicked, this, &frmForTransmittal::cmdExit_Click);
    connect(grdForTransmittal_, &ui::FlexGrid::Click, this,
            &frmForTransmittal::grdForTransmittal_Click);
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmForTransmittal::searchChanged);
    // Typed text becomes upper case because the search compares it with the grid case-sensitively.
    // setText moves the cursor to the end, so its position is put back, and it emits no
    // textEdited, so this handler does not call itself.
    connect(txtSearch_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int at = txtSearch_->cursorPosition();
            txtSearch_->setText(text.toUpper());
            txtSearch_->setCursorPosition(at);
        }
    });
    connect(cmbSearch_, &QComboBox::currentIndexChanged, this,
            [this](int index) { txtSearch_->setVisible(index != 2); });
    connect(dtpStartDate_, &QDateEdit::editingFinished, this, [this] { periodChanged(true); });
    connect(dtpEndDate_, &QDateEdit::editingFinished, this, [this] { periodChanged(false); });
}

void frmForTransmittal::setListed(const QList<QStringList>& rows) {
    listed_ = rows;
}

// Marks the first free row with this number, in the trimmed form claimPicked sends. Rows in state
// 1 or 2 are passed over, and an unknown number changes nothing.
void frmForTransmittal::markTaken(const QString& admNum) {
    ui::FlexGrid& g = *grdForTransmittal_;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, AdmNum).trimmed() == admNum &&
            g.TextMatrix(r, State) == QLatin1String("0")) {
            setState(r, QStringLiteral("1"));
            return;
        }
    }
}

// Reads the picks from the state column instead of keeping a second list, so a claim taken back
// drops out by itself. Rows in state 2 are the opener's already and are left out.
QStringList frmForTransmittal::Picked() const {
    const ui::FlexGrid& g = *grdForTransmittal_;
    QStringList picked;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, State) == QLatin1String("1")) {
            picked << g.TextMatrix(r, AdmNum);
        }
    }
    return picked;
}

// The order matters: CompareGrid looks numbers up in the right grid, so that one is filled first,
// and the left grid needs its rows and columns before states are written to it.
void frmForTransmittal::Form_Load() {
    activateLayouts(*this);
    const bool caseKinds = state::site().transmittalsGroupedByCaseType;
    QString name;
    if (!caseKinds) {
        // The member type is a number kept as text: "2 " becomes 2, its position in the catalog.
        // At sites grouped by case type the name stays empty, which also keeps the SSS and GSIS
        // frame hidden.
        name = state::ensure(outside::components().objMemberTypeCatalog)
                   .MemberTypes()
                   .Item(memberType_.trimmed().toInt())
                   .Description();
    }
    Frame5_->hide();
    if (state::site().transmittalsKeptApartByMemberSubType &&
        (name == QLatin1String("SSS") || name == QLatin1String("GSIS"))) {
        const bool gsis = name == QLatin1String("GSIS");
        Frame5_->setTitle(gsis ? QStringLiteral("GSIS-Type") : QStringLiteral("SSS-Type"));
        optOptions_[2]->setText(gsis ? QStringLiteral("Indigent")
                                     : QStringLiteral("Self Employed"));
        Frame5_->show();
        const QString sub = memberSubType_.trimmed();
        const int option = sub == QLatin1String("E")                                  ? 0
                           : sub == QLatin1String("P")                                ? 1
                           : (sub == QLatin1String("I") || sub == QLatin1String("S")) ? 2
                                                                                      : -1;
        if (option >= 0) {
            optOptions_[option]->setChecked(true);
        }
    }
    cmbSearch_->setCurrentIndex(0);
    txtSearch_->setVisible(true);
    grdTransmittal_Init();
    lblMemberType_->setText(caseKinds ? caseTypeName_ : name);
    LoadGrid();
    grdForTransmittal_->setRedraw(false);
    Grid_Init();
    CompareGrid();
    grdForTransmittal_->setRedraw(true);
}

// With no rows the grid is left as it stands, old contents included, so a caller that loads again
// has to blank the cells first, as periodChanged does.
void frmForTransmittal::bind(const QString& procedure, const QVariantList& args) {
    const data::RecordSet rs = data::connection().call(procedure, args);
    if (rs.recordCount() > 0) {
        grdForTransmittal_->setEnabled(true);
        grdForTransmittal_->setFixedCols(1);
        data::setDataSource(*grdForTransmittal_, rs);
    }
}

// Chooses the procedure by site and refiled flag. Sites that keep member subtypes apart use one
// procedure and send the subtype instead of the patient type. Elsewhere the name is put together:
// a refiled list at a site grouped by case type ends in GetForRefiledTransmittal_New.
void frmForTransmittal::LoadGrid() {
    const bool caseKinds = state::site().transmittalsGroupedByCaseType;
    if (state::site().transmittalsKeptApartByMemberSubType) {
        bind(QStringLiteral("Davrelon..Davre_GetForTransmittal"), {memberType_, memberSubType_});
        return;
    }
    const QString code = caseKinds ? caseType_ : memberType_;
    QString name = refiled_ ? QStringLiteral("Davrelon..Davre_GetForRefiledTransmittal")
                            : QStringLiteral("Davrelon..Davre_GetForTransmittal");
    if (caseKinds) {
        name += QStringLiteral("_New");
    }
    bind(name, {code, QString::number(patientType_)});
}

// Like LoadGrid, but with two dates in place of the patient type. Where member subtypes are kept
// apart, the full list is loaded again and the period plays no part.
void frmForTransmittal::LoadGridByPeriod() {
    if (state::site().transmittalsKeptApartByMemberSubType) {
        LoadGrid();
        return;
    }
    const bool caseKinds = state::site().transmittalsGroupedByCaseType;
    QString name = refiled_ ? QStringLiteral("Davrelon..Davre_GetForRefiledTransmittalByPeriod")
                            : QStringLiteral("Davrelon..Davre_GetForTransmittalByPeriod");
    if (caseKinds) {
        name += QStringLiteral("_New");
    }
    bind(name, {caseKinds ? caseType_ : memberType_, periodDate(dtpStartDate_->date()),
                periodDate(dtpEndDate_->date())});
}

// The heading names five columns; the sixth is the state, kept from the user by its width of 0 but
// still readable by the code.
void frmForTransmittal::Grid_Init() {
    ui::FlexGrid& g = *grdForTransmittal_;
    applyFormat(g, QStringLiteral("|<Adm # |<Patient Name |^Confinement Date |^Member Number"), 6);
    const int widths[] = {250, 1200, 2500, 2500, 1500, 0};
    for (int c = 0; c < 6; ++c) {
        g.setColWidth(c, widths[c]);
    }
}

// Rebuilds the right grid from listed_. Row 0 is the heading, so entry r - 1 goes to row r and
// three entries need four rows.
void frmForTransmittal::grdTransmittal_Init() {
    clearClaimsGrid(*grdTransmittal_, QStringLiteral("># |<Adm. # |<Patient Name |<Member Name"),
                    4);
    if (listed_.isEmpty()) {
        return;
    }
    grdTransmittal_->setRows(std::max(2, static_cast<int>(listed_.size()) + 1));
    for (int r = 1; r <= listed_.size(); ++r) {
        const QStringList& row = listed_.at(r - 1);
        // An entry without an admission number, such as the opener's blank last row, keeps its
        // place as an empty row.
        if (row.value(1).isEmpty()) {
            continue;
        }
        for (int c = 0; c < 4; ++c) {
            grdTransmittal_->setTextMatrix(r, c, row.value(c));
        }
    }
}

void frmForTransmittal::setState(int row, const QString& state) {
    grdForTransmittal_->setTextMatrix(row, State, state);
    grdForTransmittal_->setTextMatrix(row, Marker, markerOf(state));
}

// Gives each row its state from the right grid: 2 when its number is listed there, otherwise 0. A
// row without a number gets 0 without a lookup, so it cannot match a blank row on the right.
void frmForTransmittal::CompareGrid() {
    ui::FlexGrid& g = *grdForTransmittal_;
    for (int r = 1; r < g.Rows(); ++r) {
        QString state = QStringLiteral("0");
        const QString id = g.TextMatrix(r, AdmNum).trimmed();
        if (!id.isEmpty() && searchFromList(*grdTransmittal_, id) > 0) {
            state = QStringLiteral("2");
        }
        setState(r, state);
    }
}

// A free row is not marked here: claimPicked goes out, and the row turns to state 1 only when the
// opener answers with markTaken, so a refused claim stays free. Taking a claim back needs no
// answer and changes the row at once.
void frmForTransmittal::grdForTransmittal_Click() {
    ui::FlexGrid& g = *grdForTransmittal_;
    const int row = g.Row();
    const QString id = g.TextMatrix(row, AdmNum).trimmed();
    if (row < 1 || id.isEmpty() || g.TextMatrix(row, MemberNumber).isEmpty()) {
        return;
    }
    const QString state = g.TextMatrix(row, State);
    if (state == QLatin1String("2")) {
        ui::MsgBox(QStringLiteral("Patient already selected!"));
        return;
    }
    if (state == QLatin1String("1")) {
        setState(row, QStringLiteral("0"));
        emit claimTakenBack(id);
        return;
    }
    emit claimPicked(id);
}

// Jumps to the first row whose name or admission number begins with the text: "DE" is compared
// with the first two characters of a cell. An empty text matches the first row, and without a
// match the current row stays.
void frmForTransmittal::searchChanged() {
    const int by = cmbSearch_->currentIndex();
    if (by == 2) {
        return;
    }
    ui::FlexGrid& g = *grdForTransmittal_;
    const QString text = txtSearch_->text();
    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, by == 0 ? PatientName : AdmNum).left(text.size()) == text) {
            g.setRow(r);
            g.setTopRow(r);
            break;
        }
    }
    g.setRedraw(true);
}

// The flag tells which box was edited. A date after today is refused, and so is a start after the
// end; the edited box then gets today's date and nothing is loaded.
void frmForTransmittal::periodChanged(bool start) {
    const QDate today = QDate::currentDate();
    const QDate from = dtpStartDate_->date();
    const QDate to = dtpEndDate_->date();
    const bool refused = start ? (from > today || from > to) : (to > today || to < from);
    if (refused) {
        ui::MsgBox(start ? QStringLiteral("Invalid Date, Start period must be lower or equal the "
                                          "end period.")
                         : QStringLiteral("Invalid Date! End period must be higher or equal the "
                                          "start period."),
                   ui::vbCritical, QStringLiteral("NOTIFICATION"));
        (start ? dtpStartDate_ : dtpEndDate_)->setDate(today);
        return;
    }
    ui::FlexGrid& g = *grdForTransmittal_;
    // bind leaves the grid alone when the query returns no rows; without this blanking the claims
    // of the former period would stay on view.
    for (int r = 1; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Cols(); ++c) {
            g.setTextMatrix(r, c, QString());
        }
    }
    grdTransmittal_Init();
    LoadGridByPeriod();
    g.setRedraw(false);
    Grid_Init();
    CompareGrid();
    g.setRedraw(true);
}

// Ends with Accepted even when nothing was picked, so the opener has to be ready for an empty
// Picked.
void frmForTransmittal::cmdExit_Click() {
    done(QDialog::Accepted);
}

// The window's close box and Esc leave without writing: only Close hands the picked claims over.
void frmForTransmittal::reject() {
    done(QDialog::Rejected);
}

DAVRELON_WINDOW(frmForTransmittal) {
    return modalEntry<frmForTransmittal>();
}

}  // namespace transmittal
