// The five patient lists of the main window: their search boxes and filters, loading them from
// their sources, the row colours, and what the lists do when they get the focus, are clicked
// or double-clicked.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "data/Changes.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/NameListBound.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Membership.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "data/widgets/modTemp_Grid.h"
#include "main/frmDavrelon.h"
#include "main/frmDavrelon_colours.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "state/Lifetime.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace mainwin {

namespace {

// Builds the object name of a control array's element: "txtSearch" and 2 give "txtSearch(2)".
QString listArrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

int px(int twips) {
    return ui::twipsToPixels(twips);
}

// The columns of each list (tabs 0 to 4, then the confinement sub-list) with their widths in
// characters: the header an empty list shows, and the widths of a filled one.
struct Title {
    const char* text;
    int width;
};
// Built once, on the first call. The index is the tab number, and the confinement sub-list follows
// the five tabs, so it is reached with kTabCount.
const QList<QList<Title>>& listTitles() {
    static const QList<QList<Title>> titles{
        {{"Patient Name", 63},
         {"Admitted", 13},
         {"Discharged", 14},
         {"Account #", 12},
         {"Admission #", 11}},
        {{"Patient Name", 70}, {"OPD Number", 16}, {"Account Number", 15}, {"Birth Date", 13}},
        {{"Patient Name", 67},
         {"Birth Date", 13},
         {"Hospital Number", 20},
         {"Admission Number", 16}},
        {{"Patient Name", 77},
         {"Admission #", 14},
         {"Account #", 13},
         {"Discharged", 16},
         {"Computed by", 48}},
        {{"Patient Name", 64},
         {"Member Number", 14},
         {"Admitted", 13},
         {"Discharged", 12},
         {"Admission #", 12},
         {"Transmittal", 13},
         {"Refiled", 11}},
        {{"Patient Name", 67},
         {"Discharged", 13},
         {"Account Number", 24},
         {"Admission Number", 17}},
    };
    return titles;
}

// Pads with blanks on the right and never cuts: "Admitted" with width 13 gets five blanks. The
// empty list and applyWidths both measure this text, which keeps the columns alike whether or not
// there are rows.
QString padded(const Title& t) {
    return QString::fromLatin1(t.text).leftJustified(t.width);
}

// Gives the columns of a filled list the widths of its header; columns beyond the header keep
// the grid's default width.
void applyWidths(ui::FlexGrid& grid, const QList<Title>& titles) {
    // Measured in the table's own font. The width in pixels plus 8 is turned into twips, the unit
    // setColWidth takes: a title of 92 pixels becomes 100 * TwipsPerPixel.
    const QFontMetrics fm = grid.table()->fontMetrics();
    for (int c = 0; c < grid.Cols(); ++c) {
        if (c < titles.size()) {
            grid.setColWidth(c, (fm.horizontalAdvance(padded(titles[c])) + 8) * ui::TwipsPerPixel);
        } else {
            grid.setColWidth(c, -1);
        }
    }
}

// The hidden marker column of the computed list: "True" marks a claim with a credit memo.
constexpr int kMarkerColumn = 6;

}  // namespace

// ---- the search boxes and filters ----

void frmDavrelon::buildSearchAndFilters() {
    static const char* const searchCaptions[kTabCount] = {
        "&A. Type Lastname or Admission No. to search ", "&C. Type Lastname or OPD no. to search",
        "&G. Type Lastname or Hospital no. to search", "&K. Type Lastname or Admission no.",
        "&O. Type Lastname or Admission no."};
    // The tab frames, the Search buttons, the membership type box and the print button must exist
    // before this runs; they are only placed, moved or connected here. The text boxes, options and
    // check boxes are created here.
    for (int i = 0; i < kTabCount; ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(searchCaptions[i]), frmMain_[i]);
        frame->setObjectName(listArrayName("fraSearch", i));
        frame->setGeometry(px(45), 0, px(5800), px(620));
        auto* box = new QLineEdit(frame);
        box->setObjectName(listArrayName("txtSearch", i));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(4, 0, 4, 2);
        row->addWidget(box);
        txtSearch_.append(box);
        // The lambda keeps the tab number by value, so each box goes on reporting its own index
        // after the loop has ended.
        connect(box, &QLineEdit::textChanged, this, [this, i] { searchTextChanged(i); });
        cmdSearch_[i]->setGeometry(px(5950), px(200), px(1100), px(375));
        connect(cmdSearch_[i], &QPushButton::clicked, this, [this, i] { cmdSearch_Click(i); });
    }

    // A group of options in a frame of its own; the frame's options exclude each other.
    int left = 7200;
    // Shares left by reference with the code around it, so each group starts where the last one
    // ended plus 100 twips. On tab 3 the groups start at 7200 and 9200, and the check box after
    // them at 12600. This is why left is put back to 7200 before each new tab.
    auto group = [this, &left](int tab, const char* name, const char* caption, int width) {
        auto* frame = new QGroupBox(QString::fromLatin1(caption), frmMain_[tab]);
        frame->setObjectName(QLatin1String(name));
        frame->setGeometry(px(left), 0, px(width), px(620));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(6, 0, 6, 2);
        left += width + 100;
        return frame;
    };
    // Listens to clicked, which Qt sends for the user's clicks but not for setChecked, so choosing
    // the defaults while the window is built loads no list.
    auto option = [this](QGroupBox* frame, const QString& name, const char* caption,
                         int searchButton) {
        auto* o = new QRadioButton(QString::fromLatin1(caption), frame);
        o->setObjectName(name);
        frame->layout()->addWidget(o);
        connect(o, &QRadioButton::clicked, this,
                [this, searchButton] { filterClicked(searchButton); });
        return o;
    };
    // Here g is the position of the group in optAll_, optMale_ and optFemale_. The calls must come
    // in the order 0, 1, 2, because the options are appended and optAll_[g] is read straight
    // after. The Search button is g + 1, which is the tab of the group: 1, 2 and 3.
    auto sexGroup = [&](int g, int tab, const char* name, const char* caption) {
        QGroupBox* frame = group(tab, name, caption, 3300);
        optAll_.append(option(frame, listArrayName("optAll", g), "All", g + 1));
        optMale_.append(option(frame, listArrayName("optMale", g), "Male", g + 1));
        optFemale_.append(option(frame, listArrayName("optFemale", g), "Female", g + 1));
        optAll_[g]->setChecked(true);
    };

    // Tab 1: registration and sex.
    QGroupBox* registration = group(1, "fraRegistration", "&D. Registration", 2200);
    optCurrent_ = option(registration, QStringLiteral("optCurrent"), "Current", 1);
    optPast_ = option(registration, QStringLiteral("optPast"), "Past", 1);
    optCurrent_->setChecked(true);
    sexGroup(0, 1, "fraListBy(0)", "&E. List by");

    // Tab 2: sex.
    left = 7200;
    sexGroup(1, 2, "fraListBy(1)", "&H. List by");

    // Tab 3: patient type, sex, computed today.
    left = 7200;
    QGroupBox* inOut = group(3, "fraPatientType(0)", "&L. Patient Type", 1900);
    optInOut_.append(option(inOut, listArrayName("optInOut", 0), "I.P.", 3));
    optInOut_.append(option(inOut, listArrayName("optInOut", 1), "O.P.", 3));
    optInOut_[0]->setChecked(true);
    sexGroup(2, 3, "fraListBy(2)", "&M. List by");
    chkRecent_ = new QCheckBox(QStringLiteral("Show patients computed today"), frmMain_[3]);
    chkRecent_->setObjectName(QStringLiteral("chkRecent"));
    chkRecent_->setGeometry(px(left), px(200), px(3700), px(375));
    chkRecent_->setChecked(true);
    cmdPrintCM_->setGeometry(px(left + 3800), px(200), px(1200), px(375));

    // Tab 4: patient type, membership type, with payments.
    left = 7200;
    QGroupBox* pt = group(4, "fraPatientType(1)", "&P. Patient Type", 3600);
    optPT_.append(option(pt, listArrayName("optPT", 0), "I.P.", 4));
    optPT_.append(option(pt, listArrayName("optPT", 1), "O.P.", 4));
    optPT_.append(option(pt, listArrayName("optPT", 2), "Direct Filer", 4));
    optPT_[0]->setChecked(true);
    QGroupBox* type = group(4, "fraType", "&Q. Type", 2600);
    // Changing a widget's parent hides it in Qt, hence the setVisible after it has been put in the
    // layout.
    cmbType_->setParent(type);
    type->layout()->addWidget(cmbType_);
    cmbType_->setVisible(true);
    // Qt sends activated only when the user picks an entry, not when code fills the box or sets
    // its index.
    connect(cmbType_, &QComboBox::activated, this, [this] {
        // A new membership type acts at once only until the window is first activated.
        if (blnJustLoaded) {
            filterClicked(4);
        }
    });
    chkWithPayments_ =
        new QCheckBox(QStringLiteral("Show patients with posted payments"), frmMain_[4]);
    chkWithPayments_->setObjectName(QStringLiteral("chkWithPayments"));
    chkWithPayments_->setGeometry(px(left), px(200), px(4000), px(375));
}

// Gives the code that ListOutPatients is called with: 1 for current, 2 for past, 0 when neither is
// chosen.
int frmDavrelon::optRegistration() const {
    int code = 0;
    if (optCurrent_->isChecked()) {
        code = 1;
    }
    if (optPast_->isChecked()) {
        code = 2;
    }
    return code;
}

// Gives 1 for all, 2 for male, 3 for female and 0 for none. Group 0 belongs to tab 1, group 1 to
// tab 2 and group 2 to tab 3. QList::value gives null for a group that has not been built, so
// asking early yields 0 and not a failure.
int frmDavrelon::optSex(int group) const {
    int code = 0;
    if (optAll_.value(group) && optAll_[group]->isChecked()) {
        code = 1;
    }
    if (optMale_.value(group) && optMale_[group]->isChecked()) {
        code = 2;
    }
    if (optFemale_.value(group) && optFemale_[group]->isChecked()) {
        code = 3;
    }
    return code;
}

// The code is the position of the option plus one: 1 for in-patients, 2 for out-patients, 3 for
// direct filers, 0 when none is chosen. The order in which the options are appended therefore
// decides what the posted-claims procedures receive.
int frmDavrelon::optPatientType() const {
    int code = 0;
    for (int i = 0; i < optPT_.size(); ++i) {
        if (optPT_[i]->isChecked()) {
            code = i + 1;
        }
    }
    return code;
}

// Counts like optPatientType: 1 for in-patients, 2 for out-patients, 0 for neither.
int frmDavrelon::optInOutCode() const {
    int code = 0;
    for (int i = 0; i < optInOut_.size(); ++i) {
        if (optInOut_[i]->isChecked()) {
            code = i + 1;
        }
    }
    return code;
}

// With automatic search the change loads the selected tab at once, and searchButton is not used.
// Otherwise it only enables that tab's Search button, and the list keeps its rows until the user
// presses it.
void frmDavrelon::filterClicked(int searchButton) {
    if (autoSearch()) {
        LoadLists(selectedTab());
    } else {
        cmdSearch_[searchButton]->setEnabled(true);
    }
}

void frmDavrelon::searchTextChanged(int index) {
    if (autoSearch()) {
        LoadLists(selectedTab());
    } else {
        cmdSearch_[index]->setEnabled(true);
    }
}

// Enter in a search box comes here as well as the button. The button is disabled after the load,
// and a later change of the text or of a filter enables it again when automatic search is off.
void frmDavrelon::cmdSearch_Click(int index) {
    LoadLists(selectedTab());
    cmdSearch_[index]->setEnabled(false);
}

// Enter searches; an apostrophe becomes a blank (it cannot reach a source); every other
// character is typed in upper case.
bool frmDavrelon::searchBoxKey(QLineEdit* box, QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The boxes were appended in tab order, so the position of the box in txtSearch_ is its
        // tab.
        cmdSearch_Click(static_cast<int>(txtSearch_.indexOf(box)));
        return true;
    }
    const QString text = event->text();
    // Keys without printable text, such as Backspace or the arrows, are left to the box itself.
    if (text.isEmpty() || !text.at(0).isPrint()) {
        return false;
    }
    QString typed = text.toUpper();
    typed.replace(QLatin1Char('\''), QLatin1Char(' '));
    // Only a character that changes is typed here: "a" goes in as "A" and returns true, while "7"
    // or "A" returns false and takes the normal way.
    if (typed == text) {
        return false;
    }
    // QLineEdit::insert replaces a selection just as typing does, and the textChanged it sends
    // leads to searchTextChanged.
    box->insert(typed);
    return true;
}

// ---- loading ----

void frmDavrelon::guarded(const std::function<void()>& handler) {
    // Only exceptions derived from std::exception stop here. Calls may be nested: LoadLists guards
    // itself, so when it fails inside another guarded handler the message is shown once and the
    // outer handler carries on after the call.
    try {
        handler();
    } catch (const std::exception& e) {
        // The handler's hourglass has gone with it.
        setStatusPanelText(1, QString());
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical + ui::vbOKOnly,
                        QStringLiteral("Message"));
    }
}

void frmDavrelon::LoadLists(int intTab) {
    guarded([this, intTab] {
        ui::HourGlass wait;
        setStatusPanelText(1, QStringLiteral("Loading List..."));
        const bool more = loadList(intTab);
        // Replaces "Loading List..." either with the note that more rows were found or with
        // nothing.
        setStatusPanelText(1, more ? QString::fromLatin1(data::lists::kNameListMore) : QString());
    });
}

// Leaves the header and one blank row. The value of which is an index into listTitles: the tab, or
// kTabCount for the confinement sub-list. The padded titles, joined with "|", form the grid's
// format string.
void frmDavrelon::showEmptyList(ui::FlexGrid& grid, int which) {
    QStringList titles;
    for (const Title& t : listTitles()[which]) {
        titles << padded(t);
    }
    grid.Clear();
    grid.setRows(2);
    grid.setFormatString(titles.join(QLatin1Char('|')));
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setTextMatrix(1, c, QString());
    }
}

// Runs the query of the tab, cuts the result to the bound, reads the colours, and only then
// touches the grid. Returns true when rows were left out. Failures pass through to LoadLists,
// which reports them.
bool frmDavrelon::loadList(int tab) {
    ui::FlexGrid* grid = flexMSHList_.value(tab);
    // QList::value gives null for a tab out of range, such as -1 when no tab is selected, so
    // nothing is loaded then.
    if (grid == nullptr) {
        return false;
    }
    outside::ClaimRecord& claims = state::ensure(outside::components().objClaimRecord);
    data::Db& db = data::connection();
    const QString search = txtSearch_[tab]->text();
    data::RecordSet source;
    switch (tab) {
        case 0:
            source = claims.ListConfined(search);
            break;
        case 1: {
            // An out-patient visit number is its digits followed by "B".
            bool numeric = false;
            // "1234" is searched as "1234B". A name, an empty box or a number already typed with
            // its "B" does not convert and is passed on as it stands.
            search.toLongLong(&numeric);
            source = claims.ListOutPatients(numeric ? search + QLatin1Char('B') : search,
                                            optRegistration(), optSex(0));
            break;
        }
        case 2:
            grid->setBackColorSel(0xFFC0C0);
            source = claims.ListDischarged(search, optSex(1));
            break;
        case 3: {
            const QString trimmed = search.trimmed();
            // The first character that is not a blank picks the procedure: " 12345" searches by
            // number, "SMITH" by name. The text itself is passed on untrimmed.
            const bool byNumber = !trimmed.isEmpty() && trimmed.at(0).isDigit();
            source =
                db.call(byNumber ? QStringLiteral("Davrelon..Davre_PatientComputedListInOutByID")
                                 : QStringLiteral("Davrelon..Davre_PatientComputedInOutList"),
                        {search, QString::number(optSex(2)), QString::number(optInOutCode()),
                         QString::number(chkRecent_->isChecked() ? 1 : 0)});
            break;
        }
        case 4: {
            const QString trimmed = search.trimmed();
            const bool byNumber = !trimmed.isEmpty() && trimmed.at(0).isDigit();
            // For "ALL" the procedure gets 1 and an empty type. For another entry it gets 2 and
            // the position of the entry in the box, so reordering the entries changes what is
            // asked for.
            const bool all = cmbType_->currentText().trimmed() == QLatin1String("ALL");
            source = db.call(
                byNumber ? QStringLiteral("Davrelon..Davre_PatientPostedListIPByID")
                         : QStringLiteral("Davrelon..Davre_PatientPostedIPList"),
                {search, all ? 1 : 2, all ? QString() : QString::number(cmbType_->currentIndex()),
                 QString::number(optPatientType()), chkWithPayments_->isChecked() ? 1 : 0});
            break;
        }
        default:
            return false;
    }
    // The out-patients, the discharged, the computed and the posted claims searched by name hold
    // one row more than they show when the search found more.
    const bool searched = tab >= 1 && !search.trimmed().isEmpty();
    // One row beyond the bound is the sign that the search found more. A result of exactly
    // kNameListBound rows is complete, and nothing is said about it.
    const bool more = searched && source.recordCount() > data::lists::kNameListBound;
    if (more) {
        // Keeps the columns and drops the extra row, so that neither the colours nor the grid ever
        // see it.
        source =
            data::RecordSet(source.columns(), source.rows().first(data::lists::kNameListBound));
    }
    // The colours are read before the list changes, so that a failing read leaves the list as
    // it was.
    RowColours colours;
    if (source.recordCount() > 0) {
        colours = readRowColours(tab, source);
    }
    // One record set serves all five tabs: it holds the list loaded last, whichever tab that was.
    // The old one is closed before it is replaced.
    if (recMainList && recMainList->isOpen()) {
        recMainList->close();
    }
    recMainList = std::make_shared<data::RecordSet>(source);

    // Switching redraw off also quiets the RowColChange handler of connectLists, which would
    // otherwise load confinements while the Discharge list is being filled.
    grid->setRedraw(false);
    if (source.recordCount() == 0) {
        showEmptyList(*grid, tab);
    } else {
        data::setDataSource(*grid, source);
        applyWidths(*grid, listTitles()[tab]);
        // Must come after applyWidths. The computed list has five titles, for columns 0 to 4, so
        // columns 5 and 6 have just been given the default width. Column 5 now gets 1500 twips,
        // and the marker column gets width 0, which hides it but keeps its values.
        if (tab == 3 && grid->Cols() > kMarkerColumn) {
            grid->setColWidth(kMarkerColumn - 1, 1500);
            grid->setColWidth(kMarkerColumn, 0);
        }
        // Painted after the data is in place: record 1 stands in grid row 1, below the header,
        // which is how the colours are keyed.
        paintRowColours(*grid, colours);
    }
    grid->setRedraw(true);
    if (grid->Rows() > 1) {
        grid->setRow(1);
    }
    // The confinements follow the hospital number in column 2 of the row just made current. The
    // call is made outright, so the sub-list matches even if setting the row raised no
    // RowColChange. After an empty search the cell is blank and the sub-list is asked for a blank
    // number.
    if (tab == 2) {
        LoadSubReceivableList(cellAt(2, ListOf::Tab, 2, Trim::AsShown));
    }
    modTemp::ResetGridHighlight(*grid, false, 0);
    return more;
}

// Fills the confinement sub-list for one hospital number. It catches nothing itself; loadList,
// reached through LoadLists, and the RowColChange handler both call it under guarded.
void frmDavrelon::LoadSubReceivableList(const QString& HospNum) {
    ui::FlexGrid& grid = *flexMSHSubList_;
    grid.setRedraw(false);
    const data::RecordSet source =
        state::ensure(outside::components().objClaimRecord).ListConfinements(HospNum);
    if (recSubList && recSubList->isOpen()) {
        recSubList->close();
    }
    recSubList = std::make_shared<data::RecordSet>(source);
    if (source.recordCount() == 0) {
        showEmptyList(grid, kTabCount);
    } else {
        data::setDataSource(grid, source);
        applyWidths(grid, listTitles()[kTabCount]);
        grid.setRow(1);
        grid.setCol(0);
    }
    grid.setRedraw(true);
    modTemp::ResetGridHighlight(grid, false, 0);
}

// ---- the list events ----

void frmDavrelon::listenForChanges() {
    connect(
        &data::Changes::instance(), &data::Changes::changed, this,
        [this](data::Change kind, const QString&) {
            // Changes to the master file or to doctors do not reload the lists. The flag folds a
            // burst into one reload: three changes announced in a row queue a single call, which
            // runs once control is back in the event loop.
            if (kind == data::Change::MasterFile || kind == data::Change::Doctor || reloadQueued_) {
                return;
            }
            reloadQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before the reload, so that a change announced while the list loads
                // queues another one instead of being lost.
                reloadQueued_ = false;
                reloadAfterChange();
            });
        });
}

// Reloads the selected tab and returns to the row the user was on. The key is read before the
// load, because loadList puts the current row back to 1. While the window is hidden nothing is
// reloaded.
void frmDavrelon::reloadAfterChange() {
    const int tab = selectedTab();
    ui::FlexGrid* grid = flexMSHList_.value(tab);
    if (grid == nullptr || !isVisible()) {
        return;
    }
    // The column naming a row: the admission, or the patient on the Discharge tab.
    const int keyColumn = tab == 0 || tab == 4 ? 4 : (tab == 2 ? 2 : 1);
    const QString shown = cellAt(tab, ListOf::Tab, keyColumn, Trim::Trimmed);
    LoadLists(tab);
    if (shown.isEmpty()) {
        return;
    }
    // Starts below the header and stops at the first match. If the row is no longer in the list,
    // the current row stays where loadList left it.
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        if (grid->TextMatrix(row, keyColumn).trimmed() == shown) {
            grid->setRow(row);
            return;
        }
    }
}

void frmDavrelon::connectLists() {
    listenForChanges();
    // The index runs one past the tabs: kTabCount stands for the confinement sub-list in these
    // handlers and in listEvent.
    for (int i = 0; i <= kTabCount; ++i) {
        ui::FlexGrid* grid = i < kTabCount ? flexMSHList_[i] : flexMSHSubList_;
        connect(grid, &ui::FlexGrid::GotFocus, this, [this, i] { flexMSHList_GotFocus(i); });
        connect(grid, &ui::FlexGrid::Click, this, [this, i] { flexMSHList_Click(i); });
        connect(grid, &ui::FlexGrid::DblClick, this, [this, i] { flexMSHList_DblClick(i); });
        connect(grid, &ui::FlexGrid::RowColChange, this, [this, i, grid] {
            // Moving to another discharged patient loads that patient's confinements, but only
            // while the grid redraws, which it does not while loadList fills it.
            if (i == 2 && grid->Redraw()) {
                guarded(
                    [this] { LoadSubReceivableList(cellAt(2, ListOf::Tab, 2, Trim::AsShown)); });
            }
            modTemp::ResetGridHighlight(*grid, false, 0);
        });
    }
}

void frmDavrelon::flexMSHList_GotFocus(int index) {
    guarded([this, index] { focusHandling(index); });
}

// The row that got the focus becomes the selection: its admission number, the therapy boxes
// and the marks stored for it.
void frmDavrelon::focusHandling(int index) {
    // The selection follows the selected tab, not index, which only tells whose highlight to
    // reset. On the Discharge tab the patient list and the sub-list therefore give the same
    // result: the admission of the current confinement.
    const int tab = selectedTab();
    QString selected;
    switch (tab) {
        case 0:
        case 4:
            selected = cellAt(tab, ListOf::Tab, 4, Trim::Trimmed);
            break;
        case 1:
        case 3:
            selected = cellAt(tab, ListOf::Tab, 1, Trim::Trimmed);
            break;
        case 2:
            // The selected confinement of the discharged patient.
            selected = cellAt(tab, ListOf::Confinements, 3, Trim::Trimmed);
            break;
        default:
            break;
    }
    // With no row to read, this clears the selection, and showTherapyMarks gets the empty number
    // too.
    strSelectedIdNum = selected;
    showTherapyMarks(selected);
    ui::FlexGrid* grid = index < kTabCount ? flexMSHList_[index] : flexMSHSubList_;
    modTemp::ResetGridHighlight(*grid, false, 0);
}

void frmDavrelon::flexMSHList_Click(int index) {
    guarded([this, index] {
        focusHandling(index);
        const int tab = selectedTab();
        // The sub-list arrives with index 5 while tab 2 is selected, so it stops here.
        if (index != tab) {
            return;  // the confinement sub-list
        }
        switch (tab) {
            case 3: {
                // Claim Form 3's items read the claim of the row current when they run.
                const QString id = cellAt(3, ListOf::Tab, 1, Trim::Trimmed);
                blnHasForm1 = mdlMembers::HasForm1(id);
                menuItem(QStringLiteral("mnuCF3MCP"))->setEnabled(true);
                menuItem(QStringLiteral("mnuCF3NonMCP"))->setEnabled(true);
                break;
            }
            case 0:
                blnHasForm1 = mdlMembers::HasForm1(cellAt(0, ListOf::Tab, 4, Trim::Trimmed));
                break;
            case 1:
                blnHasForm1 = mdlMembers::HasForm1(cellAt(1, ListOf::Tab, 1, Trim::Trimmed));
                break;
            default:
                // The Discharge and Posted tabs leave before the two lines below, so a click there
                // does not change the toolbar button or the menu item.
                return;
        }
        // Automatic computation is offered for the clicked row only when the admission has a Claim
        // Form 1; toolbar button and menu item are kept in step.
        toolbarButton(4)->setEnabled(blnHasForm1);
        menuItem(QStringLiteral("mnuAutomaticComputation"))->setEnabled(blnHasForm1);
    });
}

void frmDavrelon::flexMSHList_DblClick(int index) {
    guarded([this, index] {
        // On the Posted list a double-click offers to delete, and only while "Direct Filer" is
        // chosen. The question comes last in the condition, so a blank row or a number without the
        // final "D" never raises it.
        if (index == 4 && optPT_[2]->isChecked()) {
            const QString id = cellAt(4, ListOf::Tab, 4, Trim::Trimmed);
            // Only a direct filer's claim: the option may have changed since the list was
            // loaded, and the list may still show in-patient claims.
            if (!id.isEmpty() && id.endsWith(QLatin1Char('D')) &&
                ui::MsgBox(QStringLiteral("Are you sure you want to delete this record?"),
                           ui::vbYesNo + ui::vbInformation,
                           QStringLiteral("Message")) == ui::vbYes) {
                data::connection().call(QStringLiteral("Davrelon..Davre_DeleteDirectFiling"), {id});
                // Loads the list again without the deleted claim, before focusHandling below reads
                // the row that is current by then.
                cmdSearch_Click(4);
            }
        }
        focusHandling(index);
        const int tab = selectedTab();
        // Only the Admission and Out-patient lists open the patient's account; the other lists end
        // with the focus handling.
        if (index == tab && (tab == 0 || tab == 1)) {
            openTarget(targets::PatientAccount, {{QStringLiteral("HospNum"), GetSelectedHospNum()},
                                                 {QStringLiteral("IdNum"), IdNum()}});
        }
    });
}

// Up and Down in a list run the focus handling again once the current row has moved; the
// right mouse button pops up the "Data Entry" menu.
bool frmDavrelon::listEvent(QObject* watched, QEvent* event) {
    for (int i = 0; i <= kTabCount; ++i) {
        ui::FlexGrid* grid = i < kTabCount ? flexMSHList_[i] : flexMSHSubList_;
        // Keys are watched on the table and mouse presses on its viewport, where Qt delivers each.
        // The release is used because the press has already moved the row by then.
        if (watched == grid->table() && event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                flexMSHList_GotFocus(i);
            }
            return false;
        }
        if (watched == grid->table()->viewport() && event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (QMenu* dataEntry = menu(QStringLiteral("mnuDataEntry"))) {
                dataEntry->popup(at);
            }
            // Returning false lets the table handle the event as well.
            return false;
        }
    }
    return false;
}

}  // namespace mainwin
