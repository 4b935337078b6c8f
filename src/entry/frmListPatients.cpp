/*
 * A picker dialog that lists discharged patients and hands back the number in the first column of
 * the confirmed row. Form_Load sets the starting filters with their signals blocked and then fills
 * the list once. After that, a change to the search text, either date or the payment box runs
 * LoadList, which queries the database again and rebuilds the grid. The result set lives in a slot
 * shared with other code, data::shared().recShared3. OK is enabled when the last query returned
 * rows.
 */
#include "entry/frmListPatients.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/modTemp_Grid.h"
#include "outside/controls/FlatButton.h"
#include "ui/DateBox.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/SearchBoxTyping.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace entry {

namespace {

// The info-background system colour the grid highlight is given.
constexpr quint32 kInfoBackground = 0x80000018u;

// In a grid format string a leading "<" asks for left alignment. It is not part of the title, so
// it is dropped when the title is written as cell text: "<Confinement" becomes "Confinement".
QString headingText(QString heading) {
    if (heading.startsWith(QLatin1Char('<'))) {
        heading.remove(0, 1);
    }
    return heading;
}

}  // namespace

frmListPatients::frmListPatients(QWidget* parent)
    : ui::PickerDialog(QStringLiteral("frmListPatients"), parent) {
    setWindowTitle(ownCaption());

    auto* fraSearch =
        new QGroupBox(QStringLiteral("&1. Type first few letters of name or Member Number"), this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    txtSearch_ = makeSearchBox(fraSearch, QStringLiteral("txtSearch"));

    chkRange_ = new QCheckBox(QStringLiteral("Discharges Range"), fraSearch);
    chkRange_->setObjectName(QStringLiteral("chkRange"));
    fraRange_ = new QGroupBox(fraSearch);
    fraRange_->setObjectName(QStringLiteral("fraRange"));
    DTstart_ = new ui::DateBox(fraRange_);
    DTstart_->setObjectName(QStringLiteral("DTstart"));
    auto* lblTo = new QLabel(QStringLiteral("TO"), fraRange_);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    DTend_ = new ui::DateBox(fraRange_);
    DTend_->setObjectName(QStringLiteral("DTend"));
    for (QDateEdit* picker : {DTstart_, DTend_}) {
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        picker->setCalendarPopup(true);
    }
    auto* rangeLayout = new QHBoxLayout(fraRange_);
    rangeLayout->addWidget(DTstart_);
    rangeLayout->addWidget(lblTo);
    rangeLayout->addWidget(DTend_);
    chkWithOutPayment_ = new QCheckBox(QStringLiteral("Without Payment"), fraSearch);
    chkWithOutPayment_->setObjectName(QStringLiteral("chkWithOutPayment"));

    auto* searchLayout = new QVBoxLayout(fraSearch);
    searchLayout->addWidget(txtSearch_);
    auto* optionsLayout = new QHBoxLayout;
    optionsLayout->addWidget(chkRange_);
    optionsLayout->addWidget(fraRange_);
    optionsLayout->addWidget(chkWithOutPayment_);
    optionsLayout->addStretch(1);
    searchLayout->addLayout(optionsLayout);

    flexMSHList_ =
        makeList(QStringLiteral("2. Select patient then click OK."), QStringLiteral("flexMSHList"));

    cmdOK_ = new outside::FlatButton(QStringLiteral("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new outside::FlatButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    // The grid sits inside a frame made by makeList, so the frame is what goes into the layout.
    layout->addWidget(flexMSHList_->parentWidget(), 1);
    layout->addLayout(makeButtonRow(cmdOK_, cmdCancel_));
    resize(ui::twipsSize(9000, 6600));

    // Each of these four signals starts a full reload, so every typed character costs one database
    // call. Code that sets these controls must block their signals if it does not want that.
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmListPatients::LoadList);
    connect(DTstart_, &QDateEdit::dateChanged, this, &frmListPatients::LoadList);
    connect(DTend_, &QDateEdit::dateChanged, this, &frmListPatients::LoadList);
    connect(chkWithOutPayment_, &QCheckBox::toggled, this, &frmListPatients::LoadList);
    connect(chkRange_, &QCheckBox::toggled, this, &frmListPatients::chkRange_Click);
    connect(flexMSHList_, &ui::FlexGrid::EnterCell, this, &frmListPatients::flexMSHList_EnterCell);
    connect(flexMSHList_, &ui::FlexGrid::LeaveCell, this, &frmListPatients::flexMSHList_LeaveCell);
}

void frmListPatients::Form_Unload() {
    // Closing unloads the window: the next showing has its own caption unless given another.
    setWindowTitle(ownCaption());
}

void frmListPatients::Form_Load() {
    // The list's column widths follow its width: the hidden window is laid out before the
    // first fill, frame by frame.
    layout()->activate();
    for (QGroupBox* frame : findChildren<QGroupBox*>()) {
        if (frame->layout() != nullptr) {
            frame->layout()->activate();
        }
    }
    // A number left from an earlier showing must not be handed back if the user closes this one
    // without choosing.
    memberNumber_.clear();
    {
        // Without the blockers, setting the dates, the box and the text could each start its own
        // query on half-set filters. They end with this block, so later changes by the user reload
        // the list again.
        const QSignalBlocker blockStart(DTstart_);
        const QSignalBlocker blockEnd(DTend_);
        const QSignalBlocker blockSearch(txtSearch_);
        const QSignalBlocker blockPayment(chkWithOutPayment_);
        const QDate today = QDate::currentDate();
        DTstart_->setDate(today);
        DTend_->setDate(today);
        chkWithOutPayment_->setChecked(true);
        ui::SearchBoxTyping::setText(*txtSearch_, search_);
    }
    chkRange_->setChecked(true);
    // Called directly because toggled is not sent when the box was already checked; the date
    // frame's state is then right either way.
    chkRange_Click();
    LoadList();
}

// With a type name there are two titles, without one three. A type name of "Senior" gives "<Senior
// # " and "<Name of Member".
QStringList frmListPatients::headings() const {
    if (typeName_.isEmpty()) {
        return {QStringLiteral("Member # "), QStringLiteral("<Name of Member "),
                QStringLiteral("<Confinement")};
    }
    return {QStringLiteral("<") + typeName_.trimmed() + QStringLiteral(" # "),
            QStringLiteral("<Name of Member")};
}

void frmListPatients::setHeadingsAndWidths() {
    const QStringList titles = headings();
    // Columns beyond the titles get an empty heading, which also clears any name the data source
    // put there.
    for (int c = 0; c < flexMSHList_->Cols(); ++c) {
        flexMSHList_->setTextMatrix(0, c, c < titles.size() ? headingText(titles[c]) : QString());
    }
    // The width is shared out in sixths: one for the number, three for the name, two for the last
    // column. A grid 9000 twips wide gives 1500, 4500 and 3000. The grid must have its real size
    // by now, which is why Form_Load activates the layouts first.
    const int width = qRound(ui::pixelsToTwips(flexMSHList_->width()) / 6.0);
    flexMSHList_->setColWidth(0, width);
    flexMSHList_->setColWidth(1, width * 3);
    flexMSHList_->setColWidth(2, width * 2);
}

void frmListPatients::LoadList() {
    const ui::HourGlass busy;
    flexMSHList_->Clear();
    flexMSHList_->setFixedCols(0);
    flexMSHList_->setFormatString(headings().join(QLatin1Char('|')));
    // One heading row and one blank row. The blank row keeps row 1 readable for searchBoxKeyDown
    // when nothing is found.
    flexMSHList_->setRows(2);
    setHeadingsAndWidths();

    // The flag runs opposite to the box: checked sends 0, unchecked sends 1.
    const int paymentFlag = chkWithOutPayment_->isChecked() ? 0 : 1;
    const QString dateFormat = QStringLiteral("MM/dd/yyyy");
    // A reference to the shared slot, so the assignment below replaces the record set for everyone
    // who uses it. The old one is closed first.
    std::shared_ptr<data::RecordSet>& rec = data::shared().recShared3;
    if (rec) {
        rec->close();
    }
    try {
        rec = std::make_shared<data::RecordSet>(
            data::connection().call(QStringLiteral("Davrelon..Davre_ListPatients_ByDischarges"),
                                    {txtSearch_->text(), DTstart_->date().toString(dateFormat),
                                     DTend_->date().toString(dateFormat), paymentFlag}));
    } catch (const std::exception& e) {
        // After a failure the slot is left empty instead of holding the closed set, and OK is
        // disabled because there is no row to confirm.
        rec.reset();
        cmdOK_->setEnabled(false);
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return;
    }
    if (rec->recordCount() == 0) {
        cmdOK_->setEnabled(false);
    } else {
        data::setDataSource(*flexMSHList_, *rec);
        // Set a second time because binding the data can change the columns and their headings.
        setHeadingsAndWidths();
        cmdOK_->setEnabled(true);
    }
    modTemp::ResetGridHighlight(*flexMSHList_, true, kInfoBackground);
}

void frmListPatients::chkRange_Click() {
    fraRange_->setEnabled(chkRange_->isChecked());
}

void frmListPatients::cmdOK_Click() {
    // The number must be read before accept, since the caller takes it once the dialog has closed.
    memberNumber_ = flexMSHList_->TextMatrix(flexMSHList_->Row(), 0);
    accept();
}

void frmListPatients::flexMSHList_EnterCell() {
    // Entering a cell turns the highlight on and leaving one turns it off, so the marking follows
    // the current row.
    modTemp::ResetGridHighlight(*flexMSHList_, true, kInfoBackground);
}

void frmListPatients::flexMSHList_LeaveCell() {
    modTemp::ResetGridHighlight(*flexMSHList_, false, kInfoBackground);
}

bool frmListPatients::searchBoxKeyDown(int key) {
    // Down moves from the search box into the list when the first data row has both a number and a
    // name. On the blank row of an empty list the focus stays where it is, and false leaves the
    // key to its usual handling.
    if (key == Qt::Key_Down && !flexMSHList_->TextMatrix(1, 0).isEmpty() &&
        !flexMSHList_->TextMatrix(1, 1).isEmpty()) {
        flexMSHList_->setFocus();
        return true;
    }
    return false;
}

// The list window by name: its properties from the arguments, shown modal; the caller reads
// back MemberNumber.
DAVRELON_WINDOW(frmListPatients) {
    return ui::pickerWindow<frmListPatients>();
}

}  // namespace entry
