/*
 * Lists the claims returned by the nearly-elapsed check for a chosen member type and starts
 * further work on them. Form_Load fills the type box and calls LoadGrid, which runs again whenever
 * the user picks another type. Data entry and the Part 3 and 4 print act on the selected row,
 * which both get through currentIdNum; the transmittal and list reports open without a claim.
 */
#include "status/frmNearlyElapsedClaims.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/ClaimStatusMarks.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_People.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "printing/frmView.h"
#include "state/Lifetime.h"
#include "status/StatusWindow.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace status {

frmNearlyElapsedClaims::frmNearlyElapsedClaims(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmNearlyElapsedClaims"));
    setWindowTitle(QStringLiteral("Nearly Elapsed Patient"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search by Davrelon Type"), this));
    cmbType_ = new QComboBox(this);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    top->addWidget(cmbType_, 1);
    layout->addLayout(top);
    grdElapsed_ = makeStatusGrid(this, QStringLiteral("grdElapsed"), layout);

    auto* buttons = new QHBoxLayout;
    // The caption doubles as tooltip, which is why the Print button's is emptied again below.
    const auto button = [this, buttons](const QString& caption, const char* name) {
        QPushButton* b = makeButton(this, caption, QLatin1String(name));
        b->setToolTip(caption);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* dataEntry = button(QStringLiteral("Data Entry"), "cmdDataEntry");
    QPushButton* part34 = button(QStringLiteral("Print Part 3 and 4"), "cmdPart34");
    QPushButton* transmittal = button(QStringLiteral("Transmittal Report"), "cmdTransmittal");
    QPushButton* print = button(QStringLiteral("Print"), "cmdPrint");
    print->setToolTip(QString());
    buttons->addStretch(1);
    QPushButton* exit = button(QStringLiteral("Exit"), "cmdExit");
    layout->addLayout(buttons);
    resize(ui::twipsSize(9300, 5600));

    // Changes made before the window is on screen are ignored, since Form_Load does the first read
    // itself.
    connect(cmbType_, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible()) {
            LoadGrid();
        }
    });
    connect(dataEntry, &QPushButton::clicked, this, &frmNearlyElapsedClaims::cmdDataEntry_Click);
    connect(part34, &QPushButton::clicked, this, &frmNearlyElapsedClaims::cmdPart34_Click);
    connect(transmittal, &QPushButton::clicked, this,
            [] { openOtherAreasWindow(QStringLiteral("frmTransmittalReport")); });
    connect(print, &QPushButton::clicked, this, [] {
        ui::HourGlass wait;
        printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
        viewer.setWhatReport(62);
        viewer.Show(true);
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmNearlyElapsedClaims::Form_Load() {
    // Clearing and filling the box changes its current index, and each change could start a read
    // if the window is already visible. Blocking the signals until the method ends leaves the
    // single LoadGrid call at the bottom.
    const QSignalBlocker quiet(cmbType_);
    cmbType_->clear();
    const outside::MemberTypeList& types =
        state::ensure(outside::components().objMemberTypeCatalog).MemberTypes();
    // The catalogue counts from 1, while the combo box counts from 0.
    for (int i = 1; i <= types.Count(); ++i) {
        cmbType_->addItem(types.Item(i).Description());
    }
    cmbType_->setCurrentIndex(cmbType_->count() > 0 ? 0 : -1);
    LoadGrid();
}

// Reads the list for the current type and shows it. When the call fails, rows stays empty and
// replaces whatever the grid held, so an old list is not left under a new type.
void frmNearlyElapsedClaims::LoadGrid() {
    const int position = cmbType_->currentIndex();
    // The code sent is the item's place in the list plus one: the first type sends "1", the third
    // "3". Sorting or filtering the box would therefore send wrong codes. With no types loaded, an
    // empty code goes out.
    const QString code = position >= 0 ? QString::number(position + 1) : QString();
    data::RecordSet rows;
    try {
        rows = data::connection().call(QStringLiteral("Davrelon..Davre_CheckNearlyElapsedClaims"),
                                       {code});
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
    showRows(*grdElapsed_, rows,
             QStringLiteral("<# |<Adm. # |<Patient Name |^Member # |^Confinement Date |>Claims "
                            "|^Days"),
             {275, 800, 2500, 1600, 2400, 1000, 0}, true);
}

// Row 0 is the heading, so a claim needs row 1 or later; column 1 holds its number. An empty
// result means the user has already been told to select one, and callers just stop.
QString frmNearlyElapsedClaims::currentIdNum() {
    const int row = grdElapsed_->Row();
    const QString idNum = row >= 1 ? grdElapsed_->TextMatrix(row, 1).trimmed() : QString();
    if (idNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a claim from the list."), ui::vbExclamation);
    }
    return idNum;
}

void frmNearlyElapsedClaims::cmdDataEntry_Click() {
    const QString idNum = currentIdNum();
    if (idNum.isEmpty()) {
        return;
    }
    // A direct filer's claim has its own entry window; the others open in the case-rate entry.
    const QString window = idNum.endsWith(QLatin1Char('D'), Qt::CaseInsensitive)
                               ? QStringLiteral("frmDirect")
                               : QStringLiteral("frmEntryACR");
    openOtherAreasWindow(window, {{QStringLiteral("IdNum"), idNum}});
}

// Prepares the claim's figures, marks the parts as printed and then opens the viewer. An error at
// any step skips the later ones, so the viewer does not open on figures that failed to compute.
void frmNearlyElapsedClaims::cmdPart34_Click() {
    const QString idNum = currentIdNum();
    if (idNum.isEmpty()) {
        return;
    }
    try {
        // The same user goes to both procedures and to the viewer, so the report is asked for
        // under the user the figures were prepared for.
        const QString user = mdlMembers::GetEncoderUserID(idNum).trimmed();
        data::Db& db = data::connection();
        db.call(QStringLiteral("Davrelon..Davre_CreateTempTable"), {idNum, user});
        // The last character picks the procedure: "1234" ends in a digit and uses the first,
        // "1234B" uses the OP one. back() needs a non-empty number, which the check above ensures.
        db.call(idNum.back().isDigit() ? QStringLiteral("Davrelon..Davre_AutoComputeCharges")
                                       : QStringLiteral("Davrelon..Davre_AutoComputeChargesOP"),
                {idNum, user});
        data::claimstatus::markPartsPrinted(db, idNum);
        printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
        viewer.setPatientName(mdlMembers::GetFullName(idNum));
        viewer.setTotalDeduction(QString());
        viewer.setTotalPF(QString());
        viewer.setUserID(user);
        viewer.setIdNum(idNum);
        viewer.setWhatReport(2);
        viewer.Show(true);
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

DAVRELON_WINDOW(frmNearlyElapsedClaims) {
    return ui::loadedWindow<frmNearlyElapsedClaims>();
}

DAVRELON_COMMAND(frmDavrelon, btnNotification) {
    // The name must match the DAVRELON_WINDOW entry above.
    ui::Windows::open(QStringLiteral("frmNearlyElapsedClaims"));
}

}  // namespace status
