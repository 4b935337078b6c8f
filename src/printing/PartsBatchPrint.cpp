/*
 * Lists computed or filed claims, lets the user pick rows by clicking, and prints the parts of
 * each picked claim in list order. A search fills the grid from a stored procedure; from then on
 * column 8 holds the state of a row, which clicks change and printing reads, while column 0 and
 * the colours show it. For each picked row, printing recomputes the charges, records the claim as
 * printed and then shows it in frmView. The two windows at the end share all of this and differ by
 * the filed flag.
 */
#include "printing/PartsBatchPrint.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/ClaimPrintStore.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Charges.h"
#include "data/mdlMembers_Rates.h"
#include "data/widgets/GridSource.h"
#include "printing/ClaimParts.h"
#include "printing/frmView.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace printing {

namespace {

// The methods address columns by number: 1 is the admission number, 2 the patient name, 6 the user
// code and 8 the state. A change in the column order has to be followed in every one of them.
constexpr int kColumns = 10;
// The top bit marks a system colour index instead of a &HBBGGRR value; index 5 is the window
// background.
constexpr quint32 kWindowBackground = 0x80000005;
// Light orange (selected, and already printed among the computed claims) and light green
// (already printed among the filed claims), as &HBBGGRR.
constexpr quint32 kLightOrange = 0x9DD8F7;
constexpr quint32 kLightGreen = 0xADDBA2;

// The mark of column 0 of each state.
QString markOf(const QString& state) {
    if (state == QLatin1String(PartsBatchPrint::Selected)) {
        return QStringLiteral("\u25CF");  // selected
    }
    if (state == QLatin1String(PartsBatchPrint::Printed)) {
        return QStringLiteral("\u2713");  // already printed
    }
    // Any other text, an empty one included, gets this mark.
    return QStringLiteral("\u25CB");  // not selected
}

}  // namespace

// The filed flag picks the search procedure, the colour of printed rows, whether a click can bring
// back the printed state, and whether printing reads the totals.
PartsBatchPrint::PartsBatchPrint(const QString& name, const QString& caption, bool filed)
    : filed_(filed) {
    setObjectName(name);
    setWindowTitle(caption);
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    auto* lblSearch = new QLabel(QStringLiteral("Search:"), this);
    auto* lblHint = new QLabel(QStringLiteral("Type Lastname or Admission #:"), this);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch_ = new QPushButton(QStringLiteral("..."), this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them; here Enter belongs to the search box.
    cmdSearch_->setAutoDefault(false);
    search->addWidget(lblSearch);
    search->addWidget(lblHint);
    search->addWidget(txtSearch_, 1);
    search->addWidget(cmdSearch_);
    layout->addLayout(search);
    grdPrint_ = new ui::FlexGrid(this);
    grdPrint_->setObjectName(QStringLiteral("grdPrint"));
    // Without fixed columns, column 0 is an ordinary cell that can carry the mark and take the
    // colour of its row.
    grdPrint_->setFixedCols(0);
    layout->addWidget(grdPrint_, 1);
    auto* bottom = new QHBoxLayout;
    struct Legend {
        const char* mark;
        const char* label;
        const char* name;
    };
    // The legend takes its marks from markOf, as the rows do, so the two cannot drift apart.
    for (const Legend& l : {Legend{Selected, "Selected Patient", "imgPrint"},
                            Legend{NotSelected, "Unselected Patient", "imgEmpty"},
                            Legend{Printed, "Already Printed", "ImgPrinted"}}) {
        auto* picture = new QLabel(markOf(QLatin1String(l.mark)), this);
        picture->setObjectName(QLatin1String(l.name));
        bottom->addWidget(picture);
        bottom->addWidget(new QLabel(QLatin1String(l.label), this));
    }
    bottom->addStretch();
    cmdPrint_ = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint_->setAutoDefault(false);
    cmdExit_ = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setAutoDefault(false);
    bottom->addWidget(cmdPrint_);
    bottom->addWidget(cmdExit_);
    layout->addLayout(bottom);

    connect(cmdSearch_, &QPushButton::clicked, this, &PartsBatchPrint::cmdSearch_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &PartsBatchPrint::cmdPrint_Click);
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdPrint_, &ui::FlexGrid::Click, this, &PartsBatchPrint::grdPrint_Click);
    connect(txtSearch_, &QLineEdit::textChanged, this, &PartsBatchPrint::txtSearch_Change);
    // Typed letters become capitals; Enter searches.
    connect(txtSearch_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end, so the position is put back; otherwise typing
            // in the middle of a name would jump. setText emits textChanged but not textEdited, so
            // this handler does not call itself, while the list still follows the capitals.
            const int at = txtSearch_->cursorPosition();
            txtSearch_->setText(upper);
            txtSearch_->setCursorPosition(at);
        }
    });
    txtSearch_->installEventFilter(this);
    setTabOrder(txtSearch_, cmdSearch_);
    txtSearch_->setFocus();

    // The empty list: the headings and one empty row.
    grdPrint_->setRows(2);
    // Comes after the row count is set, because Grid_Init marks only rows that exist.
    Grid_Init();
}

PartsBatchPrint::~PartsBatchPrint() = default;

bool PartsBatchPrint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSearch_Click();
            // The key is consumed here, so the dialog does not handle Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PartsBatchPrint::Grid_Init() {
    ui::FlexGrid& g = *grdPrint_;
    g.setRedraw(false);
    // The headings of the six shown columns; the four hidden ones (a user code and the print
    // mark among them) keep their texts.
    g.setFormatString(
        QStringLiteral(" |<Adm. # |<Patient Name |< Confinement Period |< Member Number |<Computed "
                       "By||||"));
    // One width for each of the ten segments of the format string; zero hides a column.
    const int widths[kColumns] = {250, 800, 2500, 1500, 1500, 2500, 0, 0, 0, 0};
    for (int c = 0; c < kColumns; ++c) {
        g.setColWidth(c, widths[c]);
    }
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 8) == QLatin1String(Printed)) {
            paintRow(r, QString::fromLatin1(Printed));
        } else {
            g.setTextMatrix(r, 0, markOf(QString::fromLatin1(NotSelected)));
        }
    }
    g.setRedraw(true);
}

// Writes the state, the mark and the colour together so that they agree. The state in column 8 is
// what the other methods read back.
void PartsBatchPrint::paintRow(int row, const QString& state) {
    ui::FlexGrid& g = *grdPrint_;
    g.setTextMatrix(row, 8, state);
    g.setTextMatrix(row, 0, markOf(state));
    quint32 colour = kWindowBackground;
    if (state == QLatin1String(Selected)) {
        colour = kLightOrange;
    } else if (state == QLatin1String(Printed)) {
        // Among the computed claims only the mark tells a printed row from a selected one.
        colour = filed_ ? kLightGreen : kLightOrange;
    }
    for (int c = 0; c < kColumns; ++c) {
        g.setCellBackColor(row, c, colour);
    }
}

void PartsBatchPrint::cmdSearch_Click() {
    const QString text = txtSearch_->text().trimmed();
    // A number is sent with option "2" and other text with "1": "12345" goes as {"12345", "2"},
    // "ABC" as {"ABC", "1"}.
    const QString option = ui::IsNumeric(text) ? QStringLiteral("2") : QStringLiteral("1");
    statement_ = text;
    try {
        const data::RecordSet rs = data::connection().call(
            filed_ ? QStringLiteral("Davrelon..Davre_GetComputedFiledClaims")
                   : QStringLiteral("Davrelon..Davre_GetComputedClaims"),
            {text, option});
        // A search without hits leaves the rows and the count of the previous list in place.
        if (rs.recordCount() > 0) {
            grdPrint_->setEnabled(true);
            data::setDataSource(*grdPrint_, rs);
            // The list holds at most 32,767 claims.
            rowCount_ = std::min(rs.recordCount(), 32767);
        }
    } catch (const std::exception& e) {
        // The filed claims' search ends silently.
        if (!filed_) {
            ui::MsgBox(data::errorDescription(e), ui::vbExclamation);
        }
    }
    // Also runs after an empty result or a caught error, so the headings and marks are set again
    // in those cases too.
    Grid_Init();
}

void PartsBatchPrint::txtSearch_Change() {
    // A list of five claims or fewer is not scrolled.
    if (rowCount_ < 6) {
        return;
    }
    ui::FlexGrid& g = *grdPrint_;
    const QString typed = txtSearch_->text();
    const int column = ui::IsNumeric(typed) ? 1 : 2;
    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r) {
        // The comparison is case-sensitive and the first match wins: "12" is looked for at the
        // start of column 1, "AB" at the start of column 2. Cleared text matches row 1, so the
        // list returns to its top.
        if (g.TextMatrix(r, column).left(typed.size()) == typed) {
            g.setRow(r);
            g.setTopRow(r);
            break;
        }
    }
    g.setRedraw(true);
}

// Asks the database about the grid's current row, so the row in question must be current when this
// is called. Only a count of exactly 1 gives true.
bool PartsBatchPrint::CheckAlreadyPrinted() const {
    const QString id = grdPrint_->TextMatrix(grdPrint_->Row(), 1).trimmed();
    return data::claimPrints::printCount(data::connection(), id) == 1;
}

void PartsBatchPrint::grdPrint_Click() {
    ui::FlexGrid& g = *grdPrint_;
    const int row = g.Row();
    if (row < 1 || g.TextMatrix(row, 1).isEmpty()) {
        return;  // the empty row of an empty list
    }
    const QString state = g.TextMatrix(row, 8);
    // A computed claim with a print count of 1 goes from printed to selected and back to printed.
    // A filed claim goes from printed to selected to not selected, without asking the database.
    if (state == QLatin1String(NotSelected) || state == QLatin1String(Printed)) {
        paintRow(row, QString::fromLatin1(Selected));
    } else if (!filed_ && CheckAlreadyPrinted()) {
        paintRow(row, QString::fromLatin1(Printed));
    } else {
        paintRow(row, QString::fromLatin1(NotSelected));
    }
}

void PartsBatchPrint::cmdPrint_Click() {
    ui::FlexGrid& g = *grdPrint_;
    g.setRedraw(false);
    // The destructor turns drawing back on however the method is left, also when an exception
    // passes through.
    struct Redraw {
        ui::FlexGrid& g;
        ~Redraw() { g.setRedraw(true); }
    } redraw{g};
    try {
        // Row 0 holds the headings. The try block encloses the whole loop, so the first error ends
        // the run and the selected rows after it are not printed.
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 8) == QLatin1String(Selected)) {
                printRow(r);
            }
        }
    } catch (const std::exception& e) {
        // The claims already walked stay marked printed.
        ui::MsgBox(data::errorDescription(e), ui::vbExclamation);
    }
}

// The order matters: the charges are computed before the totals are read, and the claim is marked
// before the viewer is filled. The procedures called first get the cell text as it stands, the
// look-ups get it trimmed.
void PartsBatchPrint::printRow(int row) {
    ui::FlexGrid& g = *grdPrint_;
    const QString idNum = g.TextMatrix(row, 1);
    const QString user = g.TextMatrix(row, 6);
    const QString id = idNum.trimmed();
    data::Db& db = data::connection();
    db.call(QStringLiteral("Davrelon..Davre_CreateTempTable"), {idNum, user});
    // The form of the admission number picks the computation: "12345" takes the first procedure,
    // "12345A" the second.
    db.call(ui::IsNumeric(idNum) ? QStringLiteral("Davrelon..Davre_AutoComputeCharges")
                                 : QStringLiteral("Davrelon..Davre_AutoComputeChargesOP"),
            {idNum, user});
    // Both texts stay empty for a filed claim.
    QString deduction;
    QString fees;
    if (!filed_) {
        const data::RecordSet totals = db.call(QStringLiteral("Davre_GetDeductionAndPF"), {id});
        deduction = insurerAmountText(totals, "TotalDavrelon");
        fees = insurerAmountText(totals, "TotalPF");
    }
    // Looked up before the mark is written, so an error thrown here leaves the claim unmarked.
    const data::RecordSet patient = hospitalNumberAndRoom(id);
    // The claim counts as printed from here on, whether or not the user prints it.
    data::claimPrints::markPartsPrinted(db, idNum, false);
    frmView& v = ui::Instances::fresh<frmView>();
    v.setPatientName(g.TextMatrix(row, 2));
    v.setTotalDeduction(deduction);
    v.setTotalPF(fees);
    v.setUserID(user);
    v.setIdNum(idNum);
    // A claim without a patient row still prints, with an empty hospital number and room.
    v.setHospNum(patient.recordCount() > 0 ? patient.text(QStringLiteral("HospNum")) : QString());
    v.setRoomID(patient.recordCount() > 0 ? patient.text(QStringLiteral("RoomID")) : QString());
    const state::Settings& s = state::settings();
    // The setting is tested first, so the claim is checked only when distribution is allowed, and
    // the package is read only when the site flag is on. With all of these true, package 4 gives
    // report 2 with type 1, while package 5 gives report 61 with type 0.
    if (s.blnAllowDistributeSlashing && mdlMembers::IsCompensableDistributed(idNum)) {
        if (state::site().newbornPackagePrintsPlainParts && mdlMembers::GetPackageID(idNum) == 4) {
            v.setWhatReport(2);
            v.setReportType(1);
        } else {
            v.setWhatReport(61);
            v.setReportType(0);
        }
    } else {
        v.setWhatReport(2);
        // A variant chosen for one claim never carries over to the next.
        v.setReportType(0);
    }
    v.Show(true);
    // Done after Show returns, so a filed claim whose showing throws keeps its selection.
    if (filed_) {
        paintRow(row, QString::fromLatin1(NotSelected));
    }
}

frmContinuousPrint::frmContinuousPrint()
    : PartsBatchPrint(QStringLiteral("frmContinuousPrint"), QStringLiteral("Continuous Printing"),
                      false) {
    // "Exit" unloads the window: the next opening starts with an empty list.
    connect(this, &QDialog::finished, this,
            [] { ui::Instances::unloadLater<frmContinuousPrint>(); });
}

frmFiledClaimsPrint::frmFiledClaimsPrint()
    : PartsBatchPrint(QStringLiteral("frmFiledClaimsPrint"),
                      QStringLiteral("Printing of Part 3 and  4  (Filed Claims)"), true) {
    // QDialog emits finished for Exit, Escape and the title bar's close button alike, so each of
    // them unloads the window.
    connect(this, &QDialog::finished, this,
            [] { ui::Instances::unloadLater<frmFiledClaimsPrint>(); });
}

}  // namespace printing

// The menu commands below open the windows by these names as text, so a renamed window needs the
// same change there.
DAVRELON_WINDOW(frmContinuousPrint) {
    return ui::modalWindow<printing::frmContinuousPrint>();
}

DAVRELON_WINDOW(frmFiledClaimsPrint) {
    return ui::modalWindow<printing::frmFiledClaimsPrint>();
}

// "Reprinting Part 3 and 4": the computed claims, or the claims filed with Claim Form 2.
DAVRELON_COMMAND(frmDavrelon, mnuBatchPrinting) {
    ui::Windows::open(QStringLiteral("frmContinuousPrint"));
}

// Claims printed from this list reach the viewer without deduction and fee totals.
DAVRELON_COMMAND(frmDavrelon, mnuReprintP34) {
    ui::Windows::open(QStringLiteral("frmFiledClaimsPrint"));
}
