/*
 * Lists receipts or vouchers by member type, search text and period, shows the breakdown of the
 * current one and prints registers or a payment summary from the choices made. Most controls lead
 * to LoadORList, which builds a register call from the tick boxes and its arguments, fills the
 * list and loads the breakdown of the first row; moving in the list then loads the breakdown of
 * the row entered. The controls trigger one another through signals, so code that sets several of
 * them or rebuilds a grid blocks those signals and makes the one needed call itself. The site
 * profile decides which search options appear and which report is printed. Whether a report can be
 * printed is settled in setGenerateEnabled, which has the last word over its callers.
 */
#include "payments/frmORList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/modTemp_Grid.h"
#include "outside/controls/ReceiptChoice.h"
#include "payments/PaymentRegisterCalls.h"
#include "payments/PaymentViewers.h"
#include "payments/PaymentWidgets.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/DateBox.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace payments {

namespace {

// The grids' widths in twips, as designed.
constexpr int kORListWidth = 3600;
constexpr int kORDetailsWidth = 6600;
// Shown while the pickers are switched off; setPickersOff sets both to this day.
const QDate kORListPickersOff{1990, 1, 1};
const QDate kORListPickersAtDates{1999, 10, 19};

// The member-type code of the payment summary for the descriptions that have one; any other
// description goes as it stands.
QString orListSummaryMemberType(const QString& description) {
    // The place in this array is the code less one, so the order must stay: "GSIS" at index 1
    // gives "2" and "Lifetime" gives "6". The comparison is exact, upper and lower case included,
    // and "gsis" would be passed on unchanged.
    static const char* const names[] = {"SSS", "GSIS", "Indigent", "OWP", "Voluntary", "Lifetime"};
    for (int i = 0; i < 6; ++i) {
        if (description == QLatin1String(names[i])) {
            return QString::number(i + 1);
        }
    }
    return description;
}

void orListHighlight(ui::FlexGrid* grid) {
    modTemp::ResetGridHighlight(*grid, true, modTemp::kSystemWindowText);
}

}  // namespace

namespace {

// A tick box of the window, named.
QCheckBox* orListBox(QWidget* owner, const char* name, const char* caption) {
    auto* b = new QCheckBox(QString::fromLatin1(caption), owner);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

frmORList::frmORList(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmORList"));
    setWindowTitle(QStringLiteral("O.R. Information"));
    // The controls are made in the order the Tab key goes through them.
    buildSearchFrame();
    QGroupBox* types = buildTypeFrame();
    buildListFrames();
    cmdGenerate_ = paymentButton(this, QStringLiteral("&Generate Report"), "cmdGenerate");
    cmdClose_ = paymentButton(this, QStringLiteral("&Close"), "cmdClose");

    auto* top = new QHBoxLayout;
    top->addWidget(Frame3_);
    top->addWidget(types, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(Frame1_, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(fraOrDetails_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdGenerate_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addWidget(frmDescription_);
    layout->addLayout(buttons);
    resize(ui::twipsSize(10920, 6375));
    // Comes last because the handlers read controls from several frames; connected earlier, one
    // could run while others do not exist yet.
    connectHandlers();
}

// "&Search" (Frame3): by receipt, voucher or date, the search text and the period.
void frmORList::buildSearchFrame() {
    Frame3_ = new QGroupBox(QStringLiteral("&Search"), this);
    Frame3_->setObjectName(QStringLiteral("Frame3"));
    const auto option = [this](const char* name, const char* caption) {
        auto* b = new QRadioButton(QString::fromLatin1(caption), Frame3_);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    OptByOR_ = option("OptByOR", "OR");
    optByAPV_ = option("optByAPV", "APV");
    OptByDate_ = option("OptByDate", "Date");
    chkDate_ = orListBox(Frame3_, "chkDate", "Date");
    txtSearch_ = new QLineEdit(Frame3_);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    chkAllOR_ = orListBox(Frame3_, "chkAllOR", "All");
    const auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), Frame3_);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblFrom_ = label("lblFrom", "From");
    dpStart_ = paymentDatePicker(Frame3_, "dpStart");
    lblTo_ = label("lblTo", "To");
    dpEnd_ = paymentDatePicker(Frame3_, "dpEnd");
    auto* search = new QGridLayout(Frame3_);
    search->addWidget(OptByOR_, 0, 0);
    search->addWidget(optByAPV_, 0, 1);
    // Shares its grid cell with the APV option. Form_Load shows at most one of the two, depending
    // on the site's kind of search.
    search->addWidget(OptByDate_, 0, 1);
    search->addWidget(chkDate_, 0, 2);
    search->addWidget(txtSearch_, 1, 0, 1, 2);
    search->addWidget(chkAllOR_, 1, 2);
    search->addWidget(lblFrom_, 2, 0);
    search->addWidget(dpStart_, 2, 1, 1, 2);
    search->addWidget(lblTo_, 3, 0);
    search->addWidget(dpEnd_, 3, 1, 1, 2);
}

// "&Davrelon Type" (Frame2): all types or the chosen one.
QGroupBox* frmORList::buildTypeFrame() {
    auto* types = new QGroupBox(QStringLiteral("&Davrelon Type"), this);
    types->setObjectName(QStringLiteral("Frame2"));
    chkAll_ = orListBox(types, "chkAll", "All");
    cmbType_ = new QComboBox(types);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    auto* typeLayout = new QVBoxLayout(types);
    typeLayout->addWidget(chkAll_);
    typeLayout->addWidget(cmbType_);
    typeLayout->addStretch(1);
    return types;
}

// The receipts' list, the chosen receipt's breakdown and the report's name.
void frmORList::buildListFrames() {
    Frame1_ = new QGroupBox(QStringLiteral("&O.R. List"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    flexMSHORList_ = new ui::FlexGrid(Frame1_);
    flexMSHORList_->setObjectName(QStringLiteral("flexMSHORList"));
    flexMSHORList_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    flexMSHORList_->setMinimumWidth(ui::twipsToPixels(kORListWidth));
    (new QVBoxLayout(Frame1_))->addWidget(flexMSHORList_);

    fraOrDetails_ = new QGroupBox(QStringLiteral("O.R. List"), this);
    fraOrDetails_->setObjectName(QStringLiteral("fraOrDetails"));
    flexMSHORDetails_ = new ui::FlexGrid(fraOrDetails_);
    flexMSHORDetails_->setObjectName(QStringLiteral("flexMSHORDetails"));
    flexMSHORDetails_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    flexMSHORDetails_->setMinimumWidth(ui::twipsToPixels(kORDetailsWidth));
    (new QVBoxLayout(fraOrDetails_))->addWidget(flexMSHORDetails_);

    frmDescription_ = new QGroupBox(QStringLiteral("Report Name"), this);
    frmDescription_->setObjectName(QStringLiteral("frmDescription"));
    txtDescription_ = new QPlainTextEdit(frmDescription_);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->setReadOnly(true);
    (new QVBoxLayout(frmDescription_))->addWidget(txtDescription_);
}

void frmORList::connectHandlers() {
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmORList::searchChanged);
    txtSearch_->installEventFilter(this);
    // Both pickers and the type box lead to the same handler. It takes no parameter, so Qt drops
    // the date or index that the signals carry.
    connect(dpStart_, &QDateEdit::dateChanged, this, &frmORList::periodChanged);
    connect(dpEnd_, &QDateEdit::dateChanged, this, &frmORList::periodChanged);
    connect(cmbType_, &QComboBox::currentIndexChanged, this, &frmORList::periodChanged);
    connect(chkAll_, &QCheckBox::toggled, this, &frmORList::chkAll_Click);
    connect(chkAllOR_, &QCheckBox::toggled, this, &frmORList::chkAllOR_Click);
    connect(chkDate_, &QCheckBox::toggled, this, &frmORList::chkDate_Click);
    const auto onSelect = [this](QRadioButton* b, void (frmORList::*slot)()) {
        // A radio button reports being switched off as well as on. Acting just on "on" makes a
        // change of option run one handler, that of the new option, instead of two.
        connect(b, &QRadioButton::toggled, this, [this, slot](bool on) {
            if (on) {
                (this->*slot)();
            }
        });
    };
    onSelect(OptByOR_, &frmORList::OptByOR_Click);
    onSelect(optByAPV_, &frmORList::optByAPV_Click);
    onSelect(OptByDate_, &frmORList::OptByDate_Click);
    // Entering a row renews both the breakdown and its caption, while getting the focus renews the
    // breakdown and leaves the caption as it is.
    connect(flexMSHORList_, &ui::FlexGrid::EnterCell, this,
            [this] { breakdownOfCurrentRow(true); });
    connect(flexMSHORList_, &ui::FlexGrid::GotFocus, this,
            [this] { breakdownOfCurrentRow(false); });
    connect(flexMSHORList_, &ui::FlexGrid::LeaveCell, this,
            [this] { orListHighlight(flexMSHORList_); });
    for (auto signal :
         {&ui::FlexGrid::EnterCell, &ui::FlexGrid::GotFocus, &ui::FlexGrid::LeaveCell}) {
        connect(flexMSHORDetails_, signal, this, [this] { orListHighlight(flexMSHORDetails_); });
    }
    connect(cmdGenerate_, &QPushButton::clicked, this, &frmORList::cmdGenerate_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
}

// Works in two steps. With the signals of the filters blocked, it sets the controls to their
// starting state; then, with the signals on again, Form_Activate loads the list once. Without the
// blocking, the settings below could each start a database call with half of the filters still
// from the previous opening.
void frmORList::Form_Load() {
    const state::SiteProfile& site = state::site();
    {
        // Each opening starts from the design; the load's own settings run no handler.
        const QSignalBlocker b1(OptByOR_), b2(optByAPV_), b3(OptByDate_), b4(chkDate_), b5(chkAll_),
            b6(chkAllOR_), b7(txtSearch_), b8(dpStart_), b9(dpEnd_), b10(cmbType_);
        OptByOR_->setChecked(true);
        chkDate_->setChecked(false);
        chkAll_->setChecked(false);
        chkAllOR_->setChecked(false);
        cmbType_->setEnabled(true);
        chkAll_->setEnabled(true);
        txtSearch_->clear();
        txtSearch_->setEnabled(true);
        txtSearch_->show();
        flexMSHORList_->setEnabled(true);
        Frame1_->setTitle(QStringLiteral("&O.R. List"));
        fraOrDetails_->setTitle(QStringLiteral("O.R. List"));
        setGenerateEnabled(true);

        showDescription();
        listAtLoading();
        // The site has one kind of search, so at most one of these two options is visible; with
        // AllReceipts both are hidden.
        optByAPV_->setVisible(site.registerSearch == state::RegisterSearch::ReceiptsOrVouchers);
        OptByDate_->setVisible(site.registerSearch == state::RegisterSearch::ReceiptsOrDates);
        setPeriodShown(true);
        // With a date search the pickers can be used at once and start at their own date.
        // Otherwise they are off until "Date" is ticked.
        if (site.registerSearch == state::RegisterSearch::ReceiptsOrDates) {
            dpStart_->setEnabled(true);
            dpEnd_->setEnabled(true);
            dpStart_->setDate(kORListPickersAtDates);
            dpEnd_->setDate(kORListPickersAtDates);
        } else {
            setPickersOff();
        }
        if (site.registerSearch == state::RegisterSearch::AllReceipts) {
            // The tick alone would have no effect, as the signal is blocked here, so the handler
            // is called directly to lock the search box and the list.
            chkAllOR_->setChecked(true);
            chkAllOR_Click();
        }
        breakdownEmpty();
        // Arms Form_Activate for one load. It must be set before the call at the end of this
        // method, or the list would not be filled.
        blnFirst_ = true;
        fillMemberTypes(cmbType_);
        if (reportType_ == 1) {
            setWindowTitle(QStringLiteral("Refundable by O.R. #"));
        } else if (reportType_ == 2) {
            setWindowTitle(QStringLiteral("Payment Register"));
        } else {
            setWindowTitle(QStringLiteral("O.R. Information"));
        }
        ui::limitToToday(*dpStart_);
        ui::limitToToday(*dpEnd_);
    }
    // Called after the blockers have ended and the member types are filled, because code() takes
    // the type from the combo box.
    Form_Activate();
}

// Loads the list once for each Form_Load; further calls return at the flag.
void frmORList::Form_Activate() {
    if (!blnFirst_) {
        return;
    }
    LoadORList(code(), search(), QString(), QString());
    blnFirst_ = false;
}

void frmORList::showDescription() {
    const bool show = state::hospital().blnShowReportDescription;
    frmDescription_->setVisible(show);
    // The panel adds 1020 twips to the height (7395 - 6375). The width is kept as it is.
    resize(width(), ui::twipsToPixels(show ? 7395 : 6375));
    if (!show) {
        return;
    }
    QString text;
    try {
        text = modTemp::GetReportDescription(QString::number(descriptionType_));
    } catch (const std::exception& e) {
        // The text stays empty after a failure, so the code below clears caption and panel instead
        // of leaving the description of an earlier opening.
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    // "<description>-<name>": the name is the panel's caption. A text without "-" (the "0" of
    // a report without a description too) is a description without a name.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // The first dash divides the text: "Paid claims-Register" gives the caption "Register" and the
    // text "Paid claims", and in "A-B-C" the caption is "B-C".
    frmDescription_->setTitle(dash < 0 ? QString() : text.mid(dash + 1));
    txtDescription_->setPlainText(dash < 0 ? text : text.left(dash));
}

void frmORList::listAtLoading() {
    // Keeps the rebuilding of the grid from raising EnterCell, which would ask the database for
    // the breakdown of a row that is just being cleared.
    const QSignalBlocker quiet(flexMSHORList_);
    flexMSHORList_->Clear();
    flexMSHORList_->setFixedCols(0);
    flexMSHORList_->setFixedRows(1);
    flexMSHORList_->setRows(2);
    flexMSHORList_->setCols(3);
    flexMSHORList_->setFormatString(QStringLiteral("<OR. # |<APV |<Date"));
    // Integer rounding to the nearest twip: (3600 + 1) / 2 is 1800. The three columns together are
    // wider than the grid's minimum width.
    const int half = (kORListWidth + 1) / 2;
    for (int c = 0; c < 3; ++c) {
        flexMSHORList_->setColWidth(c, half);
    }
}

void frmORList::listEmpty() {
    const QSignalBlocker quiet(flexMSHORList_);
    flexMSHORList_->Clear();
    flexMSHORList_->setCols(2);
    // A header and one blank row. Row 1 has to exist even in an empty list, since currentNumber
    // and chkAll_Click read it without asking.
    flexMSHORList_->setRows(2);
    flexMSHORList_->setFormatString(QStringLiteral("<OR. # |<Date"));
    const int half = (kORListWidth + 1) / 2;
    flexMSHORList_->setColWidth(0, half);
    flexMSHORList_->setColWidth(1, half);
}

void frmORList::breakdownEmpty() {
    const QSignalBlocker quiet(flexMSHORDetails_);
    flexMSHORDetails_->Clear();
    flexMSHORDetails_->setFixedCols(0);
    flexMSHORDetails_->setFixedRows(1);
    flexMSHORDetails_->setCols(5);
    flexMSHORDetails_->setRows(2);
    flexMSHORDetails_->setFormatString(
        QStringLiteral("<Adm. # |<Patient Name |<Amount |<Confinement |<Index #"));
    // A fifth of the width, rounded: (6600 * 2 + 5) / 10 gives 1320. The columns take 1, 3, 1, 2
    // and 2 fifths, nine in all, so they go beyond the minimum width of the grid.
    const int fifth = (kORDetailsWidth * 2 + 5) / 10;
    const int widths[] = {fifth, fifth * 3, fifth, fifth * 2, fifth * 2};
    for (int c = 0; c < 5; ++c) {
        flexMSHORDetails_->setColWidth(c, widths[c]);
    }
}

void frmORList::LoadORList(const QString& strMemberType, const QString& strSearchKey,
                           const QString& strDateStart, const QString& strDateEnd) {
    // The state of the tick boxes is read at this moment, while type, search text and dates come
    // from the caller. A handler can thus ask for type "1" without a search text whatever the
    // controls show.
    const RegisterCall call =
        registerListCall(chkDate_->isChecked(), chkAll_->isChecked(), receiptMode(), strMemberType,
                         strSearchKey, strDateStart, strDateEnd);
    data::RecordSet rows;
    try {
        ui::HourGlass wait;
        rows = data::connection().call(call.procedure, call.args);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        // After a failed call the previous list, its breakdown and the state of the report button
        // remain.
        return;
    }
    if (rows.recordCount() == 0) {
        listEmpty();
        setGenerateEnabled(false);
    } else {
        const QSignalBlocker quiet(flexMSHORList_);
        flexMSHORList_->Clear();
        flexMSHORList_->setCols(3);
        // One row more than the records for the header, so record r goes to grid row r + 1.
        flexMSHORList_->setRows(rows.recordCount() + 1);
        flexMSHORList_->setFormatString(receiptMode() ? QStringLiteral("<OR. # |<Date |>Amount")
                                                      : QStringLiteral("<APV # |<Date |>Amount"));
        const int half = (kORListWidth + 1) / 2;
        for (int c = 0; c < 3; ++c) {
            flexMSHORList_->setColWidth(c, half);
        }
        for (int r = 0; r < rows.recordCount(); ++r) {
            rows.setPosition(r);
            flexMSHORList_->setTextMatrix(r + 1, 0, rows.at(r, 0).toString());
            // The date is fetched by the name of the second column, whatever the procedure calls
            // it. A date that is not valid leaves the cell blank.
            const QDate paid = rows.toDate(rows.columns().at(1));
            flexMSHORList_->setTextMatrix(
                r + 1, 1, paid.isValid() ? paid.toString(QStringLiteral("MM/dd/yyyy")) : QString());
            flexMSHORList_->setTextMatrix(
                r + 1, 2,
                ui::Format(ui::Money::fromVariant(rows.at(r, 2)), ui::AmountDisplayFormat));
        }
        // The signals are blocked, so selecting the first row raises no EnterCell. Its breakdown
        // is loaded explicitly below, which makes one database call instead of two.
        flexMSHORList_->setRow(1);
        flexMSHORList_->setCol(0);
        const QString first = flexMSHORList_->TextMatrix(1, 0);
        // The same list column holds receipt numbers or voucher numbers, depending on the option
        // chosen, and the option decides which breakdown call understands the number.
        if (receiptMode()) {
            LoadORDetails(first, code());
        } else {
            LoadAPVDetails(first, code());
        }
        setGenerateEnabled(true);
    }
    orListHighlight(flexMSHORList_);
}

void frmORList::LoadORDetails(const QString& ORNumber, const QString& strMemberType) {
    // With every receipt ticked the breakdown is still that of the receipt given.
    showBreakdown(registerBreakdownCall(true, chkAll_->isChecked(), ORNumber, strMemberType));
}

void frmORList::LoadAPVDetails(const QString& APVNumber, const QString& strMemberType) {
    showBreakdown(registerBreakdownCall(false, chkAll_->isChecked(), APVNumber, strMemberType));
}

void frmORList::showBreakdown(const RegisterCall& call) {
    data::RecordSet rows;
    try {
        ui::HourGlass wait;
        rows = data::connection().call(call.procedure, call.args);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        // The grid is emptied after the call has succeeded, so a failure leaves the earlier
        // breakdown standing.
        return;
    }
    breakdownEmpty();
    // breakdownEmpty has a blocker of its own that ends when it returns; this one covers the
    // filling and the selection of row 1. If no records came back, the grid keeps its header and
    // one blank row.
    const QSignalBlocker quiet(flexMSHORDetails_);
    if (rows.recordCount() > 0) {
        flexMSHORDetails_->setRows(rows.recordCount() + 1);
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QString cells[] = {
                rows.at(r, 0).toString(), rows.at(r, 1).toString(),
                ui::Format(ui::Money::fromVariant(rows.at(r, 2)), ui::AmountDisplayFormat),
                rows.at(r, 3).toString(), rows.at(r, 4).toString()};
            for (int c = 0; c < 5; ++c) {
                flexMSHORDetails_->setTextMatrix(r + 1, c, cells[c]);
            }
        }
        flexMSHORDetails_->setRow(1);
    }
    orListHighlight(flexMSHORDetails_);
}

void frmORList::breakdownOfCurrentRow(bool withCaption) {
    const QString number = currentNumber();
    // With the date option chosen neither branch applies, and the breakdown stays as it is.
    if (OptByOR_->isChecked()) {
        if (withCaption) {
            fraOrDetails_->setTitle(QStringLiteral("O.R. # ") + number +
                                    QStringLiteral(" Details"));
        }
        LoadORDetails(number, code());
    } else if (optByAPV_->isChecked()) {
        if (withCaption) {
            fraOrDetails_->setTitle(QStringLiteral("APV # ") + number + QStringLiteral(" Details"));
        }
        LoadAPVDetails(number, code());
    }
    orListHighlight(flexMSHORList_);
}

// Typed small letters are replaced by capitals, and setText sends textChanged again. That second
// run finds nothing to change and loads the list; the first one returns, so "o" leads to one
// search for "O" and not to two. The cursor is put back because setText moves it to the end.
void frmORList::searchChanged(const QString& text) {
    const QString capitals = text.toUpper();
    if (capitals != text) {
        const int cursor = txtSearch_->cursorPosition();
        txtSearch_->setText(capitals);
        txtSearch_->setCursorPosition(cursor);
        return;
    }
    if (chkDate_->isChecked()) {
        // The period counts for a text search just when "Date" is ticked; otherwise the dates go
        // empty, not as the day the pickers happen to show.
        LoadORList(code(), search(), pickerText(dpStart_), pickerText(dpEnd_));
    } else {
        LoadORList(code(), search(), QString(), QString());
    }
}

// Passes both dates even when "Date" is not ticked. The tick itself reaches registerListCall
// separately, through LoadORList.
void frmORList::periodChanged() {
    LoadORList(code(), search(), pickerText(dpStart_), pickerText(dpEnd_));
}

void frmORList::chkAll_Click() {
    // One chosen type and all types exclude each other, so the type box is locked while "All" is
    // ticked. Its index is kept and code() goes on returning it.
    cmbType_->setEnabled(!chkAll_->isChecked());
    if (chkAll_->isChecked()) {
        LoadORList(code(), search(), pickerText(dpStart_), pickerText(dpEnd_));
    } else {
        LoadORList(code(), search(), QString(), QString());
    }
    {
        // Selects the first row without EnterCell, as the breakdown is requested explicitly below.
        // If the list is empty, row 1 is blank and the request goes out with an empty number.
        const QSignalBlocker quiet(flexMSHORList_);
        flexMSHORList_->setRow(1);
    }
    const QString first = flexMSHORList_->TextMatrix(1, 0);
    if (receiptMode()) {
        LoadORDetails(first, code());
    } else {
        LoadAPVDetails(first, code());
    }
    applyGenerateRule();
}

void frmORList::chkAllOR_Click() {
    const bool all = chkAllOR_->isChecked();
    if (all) {
        // Clearing a box that held text runs searchChanged and so reloads the list; an already
        // empty box sends no signal and the list stays.
        txtSearch_->clear();
    }
    txtSearch_->setEnabled(!all);
    // While every receipt is ticked the clerk cannot move to another row, so the number used by
    // the report stays that of the current row.
    flexMSHORList_->setEnabled(!all);
    applyGenerateRule();
}

void frmORList::chkDate_Click() {
    // The tick has already changed when this runs, so the list is loaded for its new state, with
    // type "1" and no search text or period. Picking a date afterwards loads it again through
    // periodChanged.
    LoadORList(QStringLiteral("1"), QString(), QString(), QString());
    if (chkDate_->isChecked()) {
        dpStart_->setEnabled(true);
        dpEnd_->setEnabled(true);
    } else {
        setPickersOff();
    }
    lblFrom_->show();
    lblTo_->show();
    applyGenerateRule();
}

void frmORList::OptByOR_Click() {
    // The site decides whether the period is shown along with the receipts; for vouchers and dates
    // it is always shown.
    setPeriodShown(state::site().registerPeriodWithReceipts);
    txtSearch_->clear();
    txtSearch_->show();
    flexMSHORList_->setEnabled(true);
    chkAll_->setEnabled(true);
    resize(ui::twipsSize(10920, 6330));
    // Comes after the search text is cleared. If there was text, clearing it already loaded a list
    // for the type in the combo box, and this load replaces it with the one for type "1".
    LoadORList(QStringLiteral("1"), QString(), QString(), QString());
    Frame1_->setTitle(QStringLiteral("OR List"));
}

void frmORList::optByAPV_Click() {
    setPeriodShown(true);
    txtSearch_->show();
    flexMSHORList_->setEnabled(true);
    chkAll_->setEnabled(true);
    // The option is already switched when this runs, so a reload started by the clearing asks for
    // vouchers, not receipts.
    txtSearch_->clear();
    resize(ui::twipsSize(10920, 6330));
    LoadORList(QStringLiteral("1"), QString(), QString(), QString());
    Frame1_->setTitle(QStringLiteral("APV List"));
}

void frmORList::OptByDate_Click() {
    setPeriodShown(true);
    txtSearch_->hide();
    txtSearch_->clear();
    // List and "All" are locked while searching by date; choosing one of the other two options
    // unlocks them again.
    flexMSHORList_->setEnabled(false);
    chkAll_->setEnabled(false);
    // Passes the button's own state back in so that the date rule is applied to it: with this
    // option checked the button goes off.
    setGenerateEnabled(cmdGenerate_->isEnabled());
}

void frmORList::applyGenerateRule() {
    // False in one case: all receipts and all types are ticked and "Date" is not. Ticking "Date"
    // or clearing one of the two makes it true again.
    setGenerateEnabled(chkDate_->isChecked() || !chkAllOR_->isChecked() || !chkAll_->isChecked());
}

void frmORList::setGenerateEnabled(bool enabled) {
    // Every receipt with the vouchers, and the dates, have no register to print.
    const bool noRegister =
        OptByDate_->isChecked() || (chkAllOR_->isChecked() && optByAPV_->isChecked());
    // Callers say what they want and this line may refuse it, so the button should be enabled
    // through this method and not directly.
    cmdGenerate_->setEnabled(enabled && !noRegister);
}

void frmORList::setPeriodShown(bool shown) {
    // The casts give labels and pickers one common pointer type, without which the braced list
    // would not compile.
    for (QWidget* w : {static_cast<QWidget*>(lblFrom_), static_cast<QWidget*>(dpStart_),
                       static_cast<QWidget*>(lblTo_), static_cast<QWidget*>(dpEnd_)}) {
        w->setVisible(shown);
    }
}

void frmORList::setPickersOff() {
    // Setting the dates would otherwise run periodChanged, once for each picker, and load the list
    // with a period nobody chose.
    const QSignalBlocker startQuiet(dpStart_);
    const QSignalBlocker endQuiet(dpEnd_);
    dpStart_->setEnabled(false);
    dpEnd_->setEnabled(false);
    dpStart_->setDate(kORListPickersOff);
    dpEnd_->setDate(kORListPickersOff);
}

void frmORList::cmdGenerate_Click() {
    orListHighlight(flexMSHORList_);
    const QString number = currentNumber();
    const QString memberType = code();
    QString description;
    try {
        // The description comes from a lookup that can fail; the method then ends before a report
        // is opened with a missing type.
        description = memberTypeDescription(cmbType_->currentIndex());
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    const bool all = chkAll_->isChecked();
    const QString agency = all ? QStringLiteral("ALL - ") : description;
    // This site setting comes before the register choices: where it is on, the summary is printed
    // for the current number and the register branches below are not reached.
    if (state::site().registerPrintsPaymentSummary) {
        QString receipt = number;
        std::optional<QString> amount;
        try {
            amount =
                mdlMembers::LoadORAmount(receipt, state::site(), state::settings().strAccountNum);
        } catch (const std::exception& e) {
            ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
            return;
        }
        showPaymentReport(
            QStringLiteral("frmView3"),
            {{QStringLiteral("WhatReport"), 16},
             {QStringLiteral("TotalORAmount"), ui::Val(amount.value_or(QStringLiteral("0")))},
             {QStringLiteral("StartDate"), flexMSHORList_->TextMatrix(flexMSHORList_->Row(), 1)},
             {QStringLiteral("ORNumber"), number},
             {QStringLiteral("MemberType"), orListSummaryMemberType(description)}},
            QStringLiteral("The summary of the insurer's payment"));
    } else if (chkAllOR_->isChecked() && OptByOR_->isChecked()) {
        showPaymentReport(
            QStringLiteral("frmView"),
            {{QStringLiteral("WhatReport"), 80},
             {QStringLiteral("ORNumber"), number},
             {QStringLiteral("DavreType"), memberType},
             {QStringLiteral("Agency"), agency},
             {QStringLiteral("ReportType"), all ? 2 : 1},
             {QStringLiteral("PaymentByAPV"), false},
             {QStringLiteral("StartDate"), dpStart_->date().toString(QStringLiteral("MM/dd/yyyy"))},
             {QStringLiteral("EndDate"), dpEnd_->date().toString(QStringLiteral("MM/dd/yyyy"))}},
            QStringLiteral("The payment register"));
    } else if (!chkAllOR_->isChecked() && (OptByOR_->isChecked() || optByAPV_->isChecked())) {
        const bool receipts = OptByOR_->isChecked();
        // With all types ticked the kind is fixed, 5 for receipts and 2 for vouchers. For one type
        // it is the report type the window was opened with.
        const int kind = all ? (receipts ? 5 : 2) : reportType_;
        showPaymentReport(
            QStringLiteral("frmView"),
            {{QStringLiteral("WhatReport"), 24},
             {QStringLiteral("ReportType"), kind},
             {receipts ? QStringLiteral("ORNumber") : QStringLiteral("APVNumber"), number},
             {QStringLiteral("DavreType"), memberType},
             {QStringLiteral("Agency"), agency},
             {QStringLiteral("PaymentByAPV"), !receipts}},
            QStringLiteral("The payment register"));
    }
    orListHighlight(flexMSHORList_);
}

QString frmORList::code() const {
    // Codes count from 1 and the combo box from 0, so the first type gives "1". With nothing
    // selected the index is -1 and the result "0".
    return QString::number(cmbType_->currentIndex() + 1);
}

QString frmORList::search() const {
    // A receipt is searched by the start of its number in the cashier's form, as the payment
    // windows read a typed receipt ("59" lists "OR59..."); a voucher by the text typed.
    return receiptMode() ? outside::cashierStartOf(txtSearch_->text())
                         : txtSearch_->text().trimmed();
}

QString frmORList::pickerText(const QDateEdit* picker) const {
    // The month comes first: 19 October 1999 is sent as "10/19/1999".
    return picker->date().toString(QStringLiteral("MM/dd/yyyy"));
}

bool frmORList::receiptMode() const {
    return OptByOR_->isChecked();
}

QString frmORList::currentNumber() const {
    // Row 0 is the header, and its caption would otherwise be taken for a receipt number. With an
    // empty list the result is the blank cell of row 1.
    return flexMSHORList_->TextMatrix(std::max(1, flexMSHORList_->Row()), 0);
}

void frmORList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    ui::LoadedWindow::keyPressEvent(event);
}

bool frmORList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::FocusIn) {
        // The filter sees the focus event before the box has handled it, and a mouse click would
        // set the cursor after that and undo a selection made now. The zero timer selects the text
        // once the pending events are done; with the box as its context it does not fire after the
        // box is gone.
        QTimer::singleShot(0, txtSearch_, [this] { txtSearch_->selectAll(); });
    }
    // The event is passed on, not swallowed, so the box still gets its focus in the normal way.
    return ui::LoadedWindow::eventFilter(watched, event);
}

}  // namespace payments

DAVRELON_WINDOW(frmORList) {
    return ui::loadedWindow<payments::frmORList>();
}
