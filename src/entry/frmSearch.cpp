/*
 * Looks up patients by a text, a mode and a patient type, and hands back the row that is
 * double-clicked. The button, the type options and Enter in the text box lead to runSearch, which
 * loads the grid through LoadInfo and then restores its layout with format. LoadInfo turns mode
 * and type into one number with searchCode and sends it with the text to a stored procedure. pick
 * reads the chosen row by column position, so the columns in format, the procedure's fields and
 * pick have to agree.
 */
#include "entry/frmSearch.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "entry/ClaimDialog.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace entry {

frmSearch::frmSearch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Searching..."));
    setModal(true);
    cmbSearch_ = new QComboBox(this);
    cmbSearch_->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch_->setEditable(true);
    cmbSearch_->addItems(
        {QStringLiteral("Advanced"), QStringLiteral("IDNum"), QStringLiteral("Lastname")});
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch(0)"));
    txtSearch_->setMaxLength(15);
    typedUpper(*txtSearch_, true);
    txtSearch_->installEventFilter(this);
    auto* find = new QPushButton(QStringLiteral("Search"), this);
    find->setObjectName(QStringLiteral("cmdSearch(0)"));
    // Without this the dialog could press the button on Enter by itself; Enter in the text box is
    // handled in eventFilter instead.
    find->setAutoDefault(false);
    auto* types = new QGroupBox(QStringLiteral("Patient Type:"), this);
    auto* typeRow = new QHBoxLayout(types);
    const char* captions[] = {"Both", "Inpatient", "Outpatient"};
    for (int i = 0; i < 3; ++i) {
        OptType_[i] = new QRadioButton(QString::fromLatin1(captions[i]), types);
        OptType_[i]->setObjectName(QStringLiteral("OptType(%1)").arg(i));
        typeRow->addWidget(OptType_[i]);
        // Bound to clicked, which setChecked does not emit, so presetting an option in showModal
        // starts no search of its own.
        connect(OptType_[i], &QRadioButton::clicked, this, &frmSearch::runSearch);
    }
    auto* listFrame = new QGroupBox(QStringLiteral("List of Patients"), this);
    grdAdmInfo_ = new ui::FlexGrid(listFrame);
    grdAdmInfo_->setObjectName(QStringLiteral("grdAdmInfo"));
    grdAdmInfo_->setSelectionMode(1);
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(grdAdmInfo_);
    auto* top = new QHBoxLayout;
    top->addWidget(cmbSearch_);
    top->addWidget(txtSearch_, 1);
    top->addWidget(find);
    top->addWidget(types);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listFrame, 1);
    resize(ui::twipsSize(10500, 6500));
    connect(find, &QPushButton::clicked, this, &frmSearch::runSearch);
    connect(grdAdmInfo_, &ui::FlexGrid::DblClick, this, &frmSearch::pick);
}

// Puts mode and type back to their first entries and runs one search with the caller's text before
// the dialog opens, so the list is already filled when it appears. The mode and type must be set
// before runSearch, which reads both through searchCode.
int frmSearch::showModal() {
    cmbSearch_->setCurrentIndex(0);
    OptType_[0]->setChecked(true);
    format();
    // Cut to the 15 characters the box accepts.
    txtSearch_->setText(search_.left(15));
    runSearch();
    txtSearch_->setFocus();
    return ui::Dialogs::exec(*this);
}

// Numbers the nine pairs of mode and type from 1 to 9: the first mode with "Both" gives 3 x 0 + 0
// + 1 = 1, and "Lastname" with "Outpatient" gives 3 x 2 + 2 + 1 = 9.
int frmSearch::searchCode() const {
    // The box is editable, so its text is looked up again instead of using the current index; text
    // that matches no item gives -1 and so code 0.
    const int mode = cmbSearch_->findText(cmbSearch_->currentText(), Qt::MatchExactly);
    if (mode < 0 || mode > 2) {
        return 0;
    }
    int type = 0;
    for (int i = 0; i < 3; ++i) {
        if (OptType_[i]->isChecked()) {
            type = i;
        }
    }
    return 3 * mode + type + 1;
}

void frmSearch::format() {
    grdAdmInfo_->setCols(8);
    grdAdmInfo_->setFormatString(
        QStringLiteral("|<Hospnum|<Patient Name |<IDNum |^Adm. Date |^Dcr. Date |<Account #"));
    // Widths are in column order; the eighth column has no heading in the format string and gets
    // width 0, so it takes no room.
    const int widths[] = {250, 800, 4150, 1000, 1200, 1200, 1200, 0};
    for (int c = 0; c < 8; ++c) {
        grdAdmInfo_->setColWidth(c, widths[c]);
    }
}

void frmSearch::LoadInfo() {
    const int code = searchCode();
    if (code == 0) {
        // A typed mode names no search: nothing runs.
        return;
    }
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetPatientList"),
                                {txtSearch_->text(), QString::number(code)});
    if (rs.recordCount() == 0) {
        // Keeps one row under the heading row for an empty result.
        grdAdmInfo_->setRows(2);
        blankCells(*grdAdmInfo_);
        return;
    }
    grdAdmInfo_->setEnabled(true);
    data::setDataSource(*grdAdmInfo_, rs);
}

// Runs a search and reports a failure in a message, so no exception leaves the slot. format runs
// after success and failure alike, because loading data may replace the headings and widths.
void frmSearch::runSearch() {
    try {
        LoadInfo();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
    format();
}

// Takes the current row and closes the dialog as accepted. A row above FixedRows() belongs to the
// headings and is ignored. Columns 1 and 3 are "Hospnum" and "IDNum" in format's heading string.
void frmSearch::pick() {
    const int row = grdAdmInfo_->Row();
    if (row < grdAdmInfo_->FixedRows()) {
        return;
    }
    patientKey_ = grdAdmInfo_->TextMatrix(row, 1);
    idNum_ = grdAdmInfo_->TextMatrix(row, 3);
    accept();
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runSearch();
            // Consumes the key, so Enter searches and does not go on to the box or the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

DAVRELON_WINDOW(frmSearch) {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            frmSearch& window = ui::Instances::fresh<frmSearch>();
            // The pick is emptied before the arguments are applied, because an empty PatientKey
            // after the dialog is what tells the code below that no row was taken; the dialog's
            // own result code is not used.
            window.setPatientKey(QString());
            window.setIdNum(QString());
            ui::setArguments(window, args);
            window.showModal();
            if (window.PatientKey().isEmpty()) {
                return QVariant();
            }
            return QVariant(QVariantMap{{QStringLiteral("PatientKey"), window.PatientKey()},
                                        {QStringLiteral("IdNum"), window.IdNum()}});
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<frmSearch>()); }};
}

}  // namespace entry
