/*
 * Gives the report list's period and filter dialogs their window, load sequence, key handling and
 * hand-over to a viewer. Showing a dialog leads through ensureLoaded to buildWindow, where the
 * subclass's design fills the shared control pointers, and then to Form_Load, which gives those
 * controls their starting values. Hiding it only clears the loaded mark, so the next opening
 * replaces the window. The generating button leads to the subclass's Generate, whose report calls
 * pass through runAround, so that work rows are prepared before the viewer opens and removed after
 * it closes. Load steps and value readers accept a control that the design did not make.
 */
#include "reports/ReportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/SaveFailure.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/DateBox.h"
#include "ui/Dialogs.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/StandardIcons.h"
#include "ui/values/Conversions.h"
#include "ui/values/Twips.h"

namespace reports {

namespace {

// The catalogue counts its entries from 1, while the list box counts from 0; the callers below
// convert between the two.
const outside::MemberTypeList& memberTypes() {
    return state::ensure(outside::components().objMemberTypeCatalog).MemberTypes();
}

// Keys that a box which takes no typing still lets through: they move the focus or close.
bool passesAlways(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}

// The starting-number box takes digits, Backspace and Enter; keys that type nothing (arrows,
// Delete) keep their editing.
bool numberBoxTakes(const QKeyEvent& key) {
    // The test for empty text also protects the at(0) below, which needs at least one character.
    if (passesAlways(key) || key.key() == Qt::Key_Delete || key.text().isEmpty()) {
        return true;
    }
    const QChar c = key.text().at(0);
    return c.isDigit() || c == QChar(8) || c == QChar(13);
}

// A button that Enter does not press unless it has the focus.
QPushButton* plainButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so without this Enter in the number box, which
    // lets that key through, could press one of them.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Only the empty frame is made here. The controls must wait for ensureLoaded, because design is
// pure virtual and a subclass's version cannot be reached while the base is being constructed.
ReportDialog::ReportDialog(const QString& name, Design designed, QWidget* parent)
    : QDialog(parent), design_(std::move(designed)) {
    setObjectName(name);
    setWindowTitle(design_.caption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

ReportDialog::~ReportDialog() = default;

void ReportDialog::setCaption(const QString& caption) {
    // The load comes first because buildWindow puts the design caption back; a title set before it
    // would be lost.
    ensureLoaded();
    setWindowTitle(caption);
}

// Before the load the names are only kept, since the controls do not exist yet or belong to the
// previous opening; ensureLoaded applies them. After the load they take effect at once.
void ReportDialog::setShownControls(const QStringList& names) {
    shownControls_ = names;
    if (loaded_) {
        applyControlChanges();
    }
}

void ReportDialog::setHiddenControls(const QStringList& names) {
    hiddenControls_ = names;
    if (loaded_) {
        applyControlChanges();
    }
}

// Showing comes before hiding, so a name in both lists ends up hidden. A name that matches no
// control is passed over. Both lists are emptied afterwards, so that they do not reach into the
// next opening.
void ReportDialog::applyControlChanges() {
    const auto apply = [this](const QStringList& names, bool visible) {
        for (const QString& name : names) {
            if (auto* control = findChild<QWidget*>(name)) {
                control->setVisible(visible);
            }
        }
    };
    apply(shownControls_, true);
    apply(hiddenControls_, false);
    shownControls_.clear();
    hiddenControls_.clear();
}

void ReportDialog::showModal() {
    ui::Dialogs::exec(*this);
}

void ReportDialog::showEvent(QShowEvent* event) {
    // The window system's own show (a minimised window restored) does not load it again.
    if (!event->spontaneous()) {
        ensureLoaded();
    }
    QDialog::showEvent(event);
}

// The controls are not deleted here. They keep their values until buildWindow replaces them, so
// code that runs after showModal returns can still read the inputs.
void ReportDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        // Closed: the next opening builds and loads the window again; the properties stay, but
        // the item's caption belongs to this opening.
        loaded_ = false;
        itemCaption_.clear();
    }
}

void ReportDialog::ensureLoaded() {
    if (loaded_) {
        return;
    }
    // Set before the work starts, because a load step may call setCaption, which comes back here.
    // With the mark still false, that call would build the window again in the middle of its own
    // load.
    loaded_ = true;
    buildWindow();
    Form_Load();
    // A title still equal to the design caption means that the load chose none. With the design
    // caption "Report" and the item caption " Visits ", the title becomes "Visits"; if loadOwn had
    // set "Claims", that would stay.
    if (windowTitle() == design_.caption && !itemCaption_.trimmed().isEmpty()) {
        setWindowTitle(itemCaption_.trimmed());
    }
    applyControlChanges();
}

void ReportDialog::buildWindow() {
    // Deleting the old window also deletes its controls. window_ is a QPointer and clears itself,
    // but the plain pointers below must be reset by hand: the next design need not make each
    // control again, and the load steps rely on null for one that is absent.
    delete window_;
    pickers_.clear();
    frmDescription_ = nullptr;
    txtDescription_ = nullptr;
    dpStart_ = nullptr;
    dpEnd_ = nullptr;
    cmbType_ = nullptr;
    cmbTypeRefusesKeys_ = false;
    chkViewAll_ = nullptr;
    txtNumber_ = nullptr;
    // ensureLoaded later compares the title with this caption, so a title left from the previous
    // opening must not survive.
    setWindowTitle(design_.caption);

    window_ = new QWidget(this);
    auto* column = new QVBoxLayout(window_);
    auto* content = new QWidget(window_);
    // The subclass's design calls the helpers below, which set cmbType_, dpStart_ and the others;
    // it therefore has to run after the resets above and before Form_Load.
    design(*content);
    column->addWidget(content);
    // A tall height above 0 is what gives a dialog its description panel. The panel takes the
    // spare height; without it the stretch does, which keeps the controls at the top.
    if (design_.tallHeight > 0) {
        frmDescription_ = new QGroupBox(QStringLiteral("Report Name"), window_);
        frmDescription_->setObjectName(QStringLiteral("frmDescription"));
        txtDescription_ = new QPlainTextEdit(frmDescription_);
        txtDescription_->setObjectName(QStringLiteral("txtDescription"));
        txtDescription_->setReadOnly(true);
        auto* panel = new QVBoxLayout(frmDescription_);
        panel->addWidget(txtDescription_);
        column->addWidget(frmDescription_, 1);
    } else {
        column->addStretch(1);
    }
    layout()->addWidget(window_);
    // Qt does not show a child added to a parent that is already visible, and when showEvent
    // starts the load the dialog is visible by then.
    window_->show();
    // The dialog sees the keys before its controls do (Esc, the boxes that refuse typing).
    for (QWidget* control : window_->findChildren<QWidget*>()) {
        // The filter reaches only the widgets that exist at this moment. A control that a load
        // step adds later would need its own installation for Esc and the key rules to work there.
        control->installEventFilter(this);
    }
    layout()->activate();
}

// loadOwn follows the common defaults, so it can change the dates or the chosen membership type.
// The number is set after it, so a number that loadOwn writes into the box is replaced by "1".
void ReportDialog::Form_Load() {
    showDescription();
    fillMembershipList();
    setDefaultDates();
    loadOwn();
    if (txtNumber_ != nullptr) {
        txtNumber_->setText(QStringLiteral("1"));
    }
}

void ReportDialog::showDescription() {
    if (frmDescription_ == nullptr) {
        return;
    }
    const bool show = state::hospital().blnShowReportDescription;
    frmDescription_->setVisible(show);
    // The window's least height follows the panel at once, also on its first showing.
    window_->layout()->activate();
    window_->updateGeometry();
    layout()->activate();
    // Only the height changes; the width stays as it is. The layouts are activated first because
    // the minimum size from before the panel was hidden could hold the window above the short
    // height.
    resize(width(), ui::twipsToPixels(show ? design_.tallHeight : design_.shortHeight));
    if (!show) {
        return;
    }
    QString text;
    // A failed look-up is reported and the load goes on with empty text, which leaves the panel's
    // title and box empty.
    try {
        text = modTemp::GetReportDescription(QString::number(descriptionType_));
    } catch (const std::exception& e) {
        reportFailure(e);
    }
    // "<description>-<name>": the name is the panel's caption; a text without "-" is the
    // caption whole.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // The first dash divides the text. "Visits per day-Daily List" gives the title "Daily List"
    // and the box text "Visits per day"; "A-B-C" gives the title "B-C" and the text "A".
    frmDescription_->setTitle(dash < 0 ? text : text.mid(dash + 1));
    txtDescription_->setPlainText(dash < 0 ? QString() : text.left(dash));
}

void ReportDialog::fillMembershipList() {
    if (cmbType_ == nullptr) {
        return;
    }
    cmbType_->clear();
    try {
        const outside::MemberTypeList& types = memberTypes();
        // Entry p lands at list index p - 1, and membershipCode and membershipDescription add the
        // 1 back. Skipping or sorting entries here would make both hand over the wrong type.
        for (int p = 1; p <= types.Count(); ++p) {
            cmbType_->addItem(types.Item(p).Description());
        }
    } catch (const std::exception& e) {
        // After a failure the entries added so far remain in the list, and the first of them is
        // chosen below.
        reportFailure(e);
    }
    if (cmbType_->count() > 0) {
        cmbType_->setCurrentIndex(0);
    }
}

void ReportDialog::setDefaultDates() {
    // Read once, so that the pickers agree even if midnight passes during the loop.
    const QDate today = ui::DateBox::today();
    for (const auto& [picker, latest] : pickers_) {
        picker->setDate(today);
        if (latest == Latest::Today) {
            ui::limitToToday(*picker);
        }
    }
}

QDateEdit* ReportDialog::datePicker(QWidget* parent, const QString& name, Latest latest,
                                    const QString& displayFormat) {
    auto* picker = new ui::DateBox(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(displayFormat);
    picker->setCalendarPopup(true);
    // This entry is how setDefaultDates finds the picker. Because buildWindow empties the list,
    // pickers have to be made anew within each design run.
    pickers_.append({picker, latest});
    return picker;
}

// Besides laying out the row, this sets dpStart_ and dpEnd_, which periodStart and periodEnd read.
// A dialog that makes its pickers with datePicker alone gets empty text from those two.
QGroupBox* ReportDialog::periodFrame(QWidget* parent, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QStringLiteral("Period"));
    auto* from = new QLabel(QStringLiteral("From"), frame);
    auto* to = new QLabel(QStringLiteral("To"), frame);
    dpStart_ = datePicker(frame, QStringLiteral("dpStart"), Latest::Today);
    dpEnd_ = datePicker(frame, QStringLiteral("dpEnd"), Latest::Today);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(from);
    row->addWidget(dpStart_, 1);
    row->addWidget(to);
    row->addWidget(dpEnd_, 1);
    return frame;
}

// The list is returned empty; fillMembershipList fills it during the load. The refusal of keys is
// only noted here and is enforced in eventFilter.
QComboBox* ReportDialog::membershipList(QWidget* parent, bool refusesKeys) {
    cmbType_ = new QComboBox(parent);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    cmbTypeRefusesKeys_ = refusesKeys;
    return cmbType_;
}

QCheckBox* ReportDialog::viewAllBox(QWidget* parent, const QString& caption) {
    chkViewAll_ = new QCheckBox(caption, parent);
    chkViewAll_->setObjectName(QStringLiteral("chkViewAll"));
    // cmbType_ is looked up at each toggle, so a design may make this box before the list.
    // Disabling the list leaves its selection alone, and clearing the tick brings the earlier
    // choice back into use.
    connect(chkViewAll_, &QCheckBox::toggled, this, [this](bool ticked) {
        if (cmbType_ != nullptr) {
            cmbType_->setEnabled(!ticked);
        }
    });
    return chkViewAll_;
}

QLineEdit* ReportDialog::numberBox(QWidget* parent) {
    txtNumber_ = new QLineEdit(parent);
    txtNumber_->setObjectName(QStringLiteral("txtNumber"));
    txtNumber_->setMaxLength(10);
    return txtNumber_;
}

// The caller makes the picker, and the grid takes it in. The four columns of the first row are
// label, picker, OK and Cancel, which is why the line below spans four.
QPushButton* ReportDialog::oneDateDesign(QWidget& window, const QString& label, QDateEdit* picker) {
    auto* grid = new QGridLayout(&window);
    auto* caption = new QLabel(label, &window);
    caption->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(caption, 0, 0);
    grid->addWidget(picker, 0, 1);
    auto* line = new QFrame(&window);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0, 1, 4);
    grid->addWidget(generateButton(&window, QStringLiteral("cmdOptions(0)"), QStringLiteral("&OK")),
                    0, 2);
    QPushButton* cancel =
        closeButton(&window, QStringLiteral("cmdOptions(1)"), QStringLiteral("&Cancel"));
    grid->addWidget(cancel, 0, 3);
    return cancel;
}

QGroupBox* ReportDialog::animationFrame(QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("Animation1"));
    icon->setPixmap(ui::standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(frame))->addWidget(icon);
    return frame;
}

QPushButton* ReportDialog::generateButton(QWidget* parent, const QString& name,
                                          const QString& caption) {
    QPushButton* button = plainButton(parent, name, caption);
    // Connected to the slot that catches exceptions, not to Generate itself, since an exception
    // must not escape into Qt's event loop.
    connect(button, &QPushButton::clicked, this, &ReportDialog::cmdGenerate_Click);
    return button;
}

QPushButton* ReportDialog::closeButton(QWidget* parent, const QString& name,
                                       const QString& caption) {
    QPushButton* button = plainButton(parent, name, caption);
    connect(button, &QPushButton::clicked, this, &QDialog::close);
    return button;
}

QString ReportDialog::dateText(const QDateEdit* picker) {
    // In Qt's format strings "MM" is the month and "mm" the minutes, so the capitals matter. The
    // picker's display format plays no part: a year picker also hands over a full date.
    return picker != nullptr ? picker->date().toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString ReportDialog::membershipCode() const {
    if (chkViewAll_ != nullptr && chkViewAll_->isChecked()) {
        return QStringLiteral("ALL");
    }
    const int index = cmbType_ != nullptr ? cmbType_->currentIndex() : -1;
    // The third entry has index 2 and gives "3". Without a list, or with nothing chosen, the index
    // is -1 and the result is "0".
    return QString::number(index + 1);
}

QString ReportDialog::membershipDescription() const {
    if (cmbType_ == nullptr || cmbType_->currentIndex() < 0) {
        return QString();
    }
    // The text comes from the catalogue at the same position, not from the list box, so the
    // catalogue's order must still be the one the list was filled from.
    return memberTypes().Item(cmbType_->currentIndex() + 1).Description();
}

QString ReportDialog::membershipText() const {
    // The tick is tested first because the disabled list still holds a selection, which must not
    // be handed over.
    if (chkViewAll_ != nullptr && chkViewAll_->isChecked()) {
        return QStringLiteral("ALL");
    }
    return membershipDescription();
}

QString ReportDialog::startingNumber() {
    if (txtNumber_ == nullptr) {
        return QString();
    }
    // The "1" is written into the box, so the user sees the number that is used. An empty box or
    // "0" becomes "1", while "25" stays.
    if (ui::Val(txtNumber_->text().trimmed()) == 0) {
        txtNumber_->setText(QStringLiteral("1"));
    }
    return txtNumber_->text();
}

Statement ReportDialog::forUser(const QString& procedure, QVariantList values) {
    // The code goes after the caller's values, so a procedure called this way must take the
    // employee code as its last parameter: one value in gives two arguments.
    values.append(data::employeeCode());
    return Statement{procedure, std::move(values)};
}

void ReportDialog::execute(const Statement& statement) {
    // Tied to this scope, so the hourglass ends with the call, also when the call throws.
    const ui::HourGlass busy;
    data::connection().call(statement.procedure, statement.args);
}

void ReportDialog::runAround(const QList<Statement>& prepare, const std::function<void()>& show,
                             const QList<Statement>& cleanUp) {
    // The first failure is held here and not thrown at once, because the clean-up has to run
    // before it leaves the function.
    std::exception_ptr failure;
    try {
        for (const Statement& statement : prepare) {
            execute(statement);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        try {
            show();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // The user's work rows go also when they could not be prepared whole.
    try {
        // The clean-up stops at its first failing statement, so the order of the list decides
        // which rows are still removed.
        for (const Statement& statement : cleanUp) {
            execute(statement);
        }
    } catch (...) {
        // An earlier failure wins over one from the clean-up, so the user is told of the original
        // cause.
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void ReportDialog::showReport(const QList<Statement>& prepare, const ViewerSetup& set,
                              const QList<Statement>& cleanUp, Output output) {
    // The lambda may hold references to the parameters because runAround calls it before it
    // returns.
    runAround(
        prepare,
        [&set, output] {
            printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
            set(viewer);
            // Set after the caller's setup, so that the output argument decides between preview
            // and print whatever `set` did.
            viewer.setDirect(output == Output::Print);
            // Modal showing matters to the clean-up: it keeps runAround waiting until the viewer
            // has closed, and the report's work rows are deleted only then.
            viewer.Show(true);
        },
        cleanUp);
}

void ReportDialog::showReportIn(const QString& viewer, const QList<Statement>& prepare,
                                const ui::WindowArgs& values, const QList<Statement>& cleanUp) {
    // The caller's values are const, so the preview setting goes into a copy.
    ui::WindowArgs args = values;
    args.insert(QStringLiteral("Direct"), false);
    runAround(
        prepare, [&viewer, &args] { ui::Windows::open(viewer, args); }, cleanUp);
}

void ReportDialog::offerNewSnapshot(const Statement& lookUp, const QString& question,
                                    const Statement& remove) {
    // Called directly and not through execute, because the returned rows are needed. No row means
    // no stored snapshot and no question.
    const data::RecordSet stored = data::connection().call(lookUp.procedure, lookUp.args);
    if (stored.recordCount() == 0) {
        return;
    }
    // Any answer but Yes leaves the stored rows in place. The removal has to come before the
    // report is shown, so Generate must make this call ahead of showReport.
    if (ui::MsgBox(question, ui::vbYesNo, QStringLiteral("MESSAGE")) == ui::vbYes) {
        execute(remove);
    }
}

void ReportDialog::reportFailure(const std::exception& error) {
    ui::showFailure(error, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
}

void ReportDialog::cmdGenerate_Click() {
    // Nothing here closes the dialog, so after a failure the inputs are still there for another
    // try.
    try {
        Generate();
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

// The window test limits this to the dialog and its own controls. An open drop-down list or
// calendar is a window of its own, so Esc there closes just that popup.
bool ReportDialog::closesOnKey(QObject* watched, const QKeyEvent& key) {
    auto* widget = qobject_cast<QWidget*>(watched);
    return key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier && widget != nullptr &&
           widget->window() == this;
}

// Handles an Esc that reaches the dialog itself; eventFilter handles one sent to a control.
void ReportDialog::keyPressEvent(QKeyEvent* event) {
    if (closesOnKey(this, *event)) {
        if (design_.escapeCloses) {
            close();
        }
        // Accepted even when the dialog does not close on Esc. Passed on, the key would make
        // QDialog reject and close the dialog all the same.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ReportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (closesOnKey(watched, key)) {
            if (design_.escapeCloses) {
                close();
            }
            // Returning true ends the key's journey here, so neither the control nor the dialog
            // handles the same Esc again.
            return true;
        }
        if (watched == txtNumber_ && !numberBoxTakes(key)) {
            return true;
        }
        // A list box chooses entries by typed characters, so keys that carry text are dropped,
        // Enter and Space included. Arrow keys carry none and still move the selection.
        if (watched == cmbType_ && cmbTypeRefusesKeys_ && !passesAlways(key) &&
            !key.text().isEmpty()) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reports
