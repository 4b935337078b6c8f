/*
 * Shows the relative value scale as a tree and hands back the code the user picks. LoadRVS builds
 * the tree from two result sets, categories then codes, and indexes the nodes by key. Clicks,
 * arrow keys and searches lead to showSelected, which fills the read-outs, remembers the node in
 * shownNode_ and enables OK only for a code. cmdOK_Click copies that node's values into the result
 * fields and closes the window. The first character of a key tells the kinds apart: "|" marks a
 * code, "_" the root.
 */
#include "masters/frmRVS.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "data/Db.h"
#include "data/MasterFileLookups.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "masters/frmRVSSearch.h"
#include "ui/CancelButton.h"
#include "ui/Dialogs.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace masters {

namespace {

// The item text shows only the description, so the key is kept beside it under this role.
constexpr int kRvsKeyRole = Qt::UserRole;

// A null item gives an empty key, which lets cmdOK_Click ask for the parent of a top-level node
// without a check of its own.
QString rvsNodeKey(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(0, kRvsKeyRole).toString() : QString();
}

}  // namespace

frmRVS::frmRVS(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmRVS"));
    setWindowTitle(QStringLiteral("Relative Value Scale New Version"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Relative Value Scale Structure"), this));
    tvRVS_ = new QTreeWidget(this);
    tvRVS_->setObjectName(QStringLiteral("tvRVS"));
    tvRVS_->setHeaderHidden(true);
    tvRVS_->installEventFilter(this);
    layout->addWidget(tvRVS_, 1);

    auto* searchRow = new QHBoxLayout;
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    txtSearch_->installEventFilter(this);
    cmdSearch_ = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    searchRow->addWidget(txtSearch_, 1);
    searchRow->addWidget(cmdSearch_);
    layout->addLayout(searchRow);

    auto* shown = new QGridLayout;
    shown->addWidget(new QLabel(QStringLiteral("RVS Code"), this), 0, 0);
    lblRVSCode_ = new QLabel(this);
    lblRVSCode_->setObjectName(QStringLiteral("lblRVSCode"));
    lblRVSCode_->setFrameShape(QFrame::StyledPanel);
    shown->addWidget(lblRVSCode_, 0, 1);
    shown->addWidget(new QLabel(QStringLiteral("RUV Points"), this), 0, 2);
    lblRUV_ = new QLabel(this);
    lblRUV_->setObjectName(QStringLiteral("lblRUV"));
    lblRUV_->setFrameShape(QFrame::StyledPanel);
    lblRUV_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->addWidget(lblRUV_, 0, 3);
    shown->addWidget(new QLabel(QStringLiteral("Description"), this), 1, 0);
    txtDescription_ = new QLineEdit(this);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->setReadOnly(true);
    shown->addWidget(txtDescription_, 1, 1, 1, 3);
    shown->setColumnStretch(1, 1);
    shown->setColumnStretch(3, 1);
    layout->addLayout(shown);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdExit_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    ui::markCancelButton(cmdExit_);
    for (QPushButton* b : {cmdSearch_, cmdOK_, cmdExit_}) {
        b->setAutoDefault(false);
    }
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdExit_);
    layout->addLayout(buttons);
    resize(ui::twipsSize(8400, 7800));

    // itemClicked comes from the mouse only; keyboard moves are picked up in eventFilter, and the
    // search calls showSelected itself.
    connect(tvRVS_, &QTreeWidget::itemClicked, this, [this] { showSelected(); });
    connect(tvRVS_, &QTreeWidget::itemCollapsed, this, &frmRVS::collapsed);
    connect(txtSearch_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSearch_->setEnabled(!text.isEmpty()); });
    connect(cmdSearch_, &QPushButton::clicked, this, &frmRVS::cmdSearch_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmRVS::cmdOK_Click);
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRVS::Form_Load() {
    theresSelection_ = false;
    txtSearch_->clear();
    // Set explicitly because clearing a box that is already empty sends no textChanged, and the
    // button would keep its earlier state.
    cmdSearch_->setEnabled(false);
    lblRVSCode_->clear();
    txtDescription_->clear();
    lblRUV_->clear();
    cmdOK_->setEnabled(false);
    LoadRVS();
}

void frmRVS::setBrowse(bool browse) {
    browse_ = browse;
    cmdOK_->setVisible(!browse);
}

// Adds one node and records it in both nodes_ and added_. An empty parent key makes a top-level
// node. A parent has to be added before its children, because one that is not yet in nodes_ counts
// as unknown.
QTreeWidgetItem* frmRVS::addNode(const QString& parentKey, const QString& key,
                                 const QString& text) {
    if (nodes_.contains(key)) {
        return nullptr;  // a key stands once in the tree
    }
    QTreeWidgetItem* parent = nodes_.value(parentKey);
    if (!parentKey.isEmpty() && parent == nullptr) {
        parent = nodes_.value(QStringLiteral("_0"));  // an unknown parent: under the root
    }
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvRVS_);
    item->setText(0, text);
    item->setData(0, kRvsKeyRole, key);
    nodes_.insert(key, item);
    added_.append(item);
    return item;
}

void frmRVS::LoadRVS() {
    ui::HourGlass wait;
    tvRVS_->clear();
    // Clearing the tree deletes its items, so every stored pointer to them is dropped before new
    // nodes are added.
    shownNode_ = nullptr;
    nodes_.clear();
    added_.clear();
    // Added first, so it is top-level item 0, which rootSelected relies on. It cannot come back
    // null, as nodes_ was just emptied.
    QTreeWidgetItem* root =
        addNode(QString(), QStringLiteral("_0"), QStringLiteral("Relative Value Service"));
    try {
        data::Db& db = data::connection();
        // Categories are loaded before codes so that the codes find their parents in nodes_.
        data::RecordSet categories = db.call(QStringLiteral("Med_ListRVSTree"), {1});
        for (; !categories.eof(); categories.moveNext()) {
            addNode(categories.text(QStringLiteral("Parent_Key")).trimmed(),
                    categories.text(QStringLiteral("Node_Key")).trimmed(),
                    categories.text(QStringLiteral("Description")));
        }
        data::RecordSet codes = db.call(QStringLiteral("Med_ListRVSTree"), {2});
        for (; !codes.eof(); codes.moveNext()) {
            const QString parent = codes.text(QStringLiteral("Parent_Key")).trimmed();
            // The parent key is part of a code's key, so one code can stand under several
            // categories. Code 12345 under "_7" becomes "|12345_7" and under "_8" becomes
            // "|12345_8".
            addNode(parent,
                    QLatin1Char('|') + codes.text(QStringLiteral("Node_Key")).trimmed() + parent,
                    codes.text(QStringLiteral("Description")).toUpper());
        }
    } catch (const std::exception& e) {
        // Nodes added before the failure stay in the tree, and the root is still opened and
        // selected.
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
    }
    root->setExpanded(true);
    tvRVS_->setCurrentItem(root);
}

// Drops the bar and keeps what precedes the first underscore: "|12345_7" gives "12345". A category
// key such as "_7" gives an empty string, and a code that itself held an underscore would be cut
// short there.
QString frmRVS::codeOfKey(const QString& key) {
    QString bare = key;
    bare.remove(QLatin1Char('|'));
    return bare.section(QLatin1Char('_'), 0, 0);
}

// For example 2.5 gives "3", while 0.4 rounds to 0 and gives an empty string.
QString frmRVS::pointsText(const QVariant& units) {
    if (!units.isValid() || units.isNull()) {
        return QString();
    }
    const double whole = std::round(units.toDouble());
    return whole == 0 ? QString() : QString::number(whole, 'f', 0);
}

// Resets rvsPoints_ as a side effect and leaves it at 0; the chosen points are stored only by
// cmdOK_Click.
QVariant frmRVS::GetRVSPoints(const QString& code) {
    rvsPoints_ = 0;
    return data::masterfiles::rvsUnits(data::connection(), code);
}

bool frmRVS::rootSelected() const {
    const QTreeWidgetItem* current = tvRVS_->currentItem();
    return current != nullptr && current == tvRVS_->topLevelItem(0);
}

// Fills the read-outs from the current node. A category shows "n/a" and disables OK.
void frmRVS::showSelected() {
    QTreeWidgetItem* current = tvRVS_->currentItem();
    if (current == nullptr) {
        return;
    }
    if (rootSelected() && !current->isExpanded()) {
        current->setExpanded(true);
    }
    shownNode_ = current;
    const QString key = rvsNodeKey(current);
    if (key.startsWith(QLatin1Char('|'))) {
        const QString code = codeOfKey(key);
        lblRVSCode_->setText(code);
        txtDescription_->setText(current->text(0));
        // Stays invalid if the lookup fails, so the points are blank, yet the code can still be
        // chosen.
        QVariant units;
        try {
            units = GetRVSPoints(code);
        } catch (const std::exception& e) {
            ui::MsgBox(data::errorDescription(e), ui::vbCritical);
        }
        lblRUV_->setText(pointsText(units));
        cmdOK_->setEnabled(true);
    } else {
        lblRVSCode_->setText(QStringLiteral("n/a"));
        txtDescription_->setText(QStringLiteral("n/a"));
        lblRUV_->clear();
        cmdOK_->setEnabled(false);
    }
}

void frmRVS::cmdOK_Click() {
    // The node shown: collapsing a category may have moved the selection to it.
    QTreeWidgetItem* current = shownNode_;
    if (current == nullptr || !cmdOK_->isEnabled()) {
        return;
    }
    // The results are taken from the node except for the points, which are read back from the
    // label. They are therefore the rounded figure on screen, and a blank label gives 0.
    rvsCode_ = codeOfKey(rvsNodeKey(current));
    rvsClassification_ = rvsNodeKey(current->parent());
    rvsDescription_ = current->text(0);
    rvsPoints_ = lblRUV_->text().trimmed().toDouble();
    theresSelection_ = true;
    accept();
}

void frmRVS::collapsed(QTreeWidgetItem* item) {
    Q_UNUSED(item);
    if (rootSelected()) {
        // The root is opened again while it is the current node, which keeps the categories in
        // view.
        if (!tvRVS_->currentItem()->isExpanded()) {
            tvRVS_->currentItem()->setExpanded(true);
        }
    } else if (cmdOK_->isEnabled()) {
        cmdOK_Click();
    }
}

// Lets the user pick from the matches in a second window, then finds that pick in the tree. An
// empty answer means nothing was picked and leaves tree and search text as they were.
void frmRVS::cmdSearch_Click() {
    auto& search = ui::Instances::fresh<frmRVSSearch>();
    search.setSearchString(txtSearch_->text().trimmed());
    search.showModal();
    const QString rvs = search.RVS();
    if (rvs.isEmpty()) {
        return;
    }
    // Takes the first match in the order added, so a code listed under several categories is shown
    // at its earliest place. The answer may be a bare code or a whole category key, and the first
    // character decides which comparison applies.
    for (QTreeWidgetItem* node : added_) {
        const QString key = rvsNodeKey(node);
        const bool codeNode = codeOfKey(key) == rvs && key.startsWith(QLatin1Char('|'));
        const bool keyNode = key.startsWith(QLatin1Char('_')) && key == rvs;
        if (codeNode || keyNode) {
            tvRVS_->setCurrentItem(node);
            node->setExpanded(true);
            // Called directly because setting the current item from code sends no itemClicked.
            showSelected();
            txtSearch_->clear();
            return;
        }
    }
}

bool frmRVS::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtSearch_ && enter) {
            cmdSearch_Click();
            // Returning true stops the key here, so neither the text box nor the dialog acts on
            // Enter as well.
            return true;
        }
        if (watched == tvRVS_) {
            // Any key pressed in the tree first reopens a closed root that is current.
            if (rootSelected() && !tvRVS_->currentItem()->isExpanded()) {
                tvRVS_->currentItem()->setExpanded(true);
            }
            if (enter) {
                if (cmdOK_->isEnabled()) {
                    cmdOK_Click();
                }
                // Enter is consumed even when OK is disabled, so on a category it does nothing.
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyRelease && watched == tvRVS_) {
        // The arrow keys move the selection: show the node they reached.
        showSelected();
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

// The picker answers the code and points of this opening's choice (empty without one); a
// browsing opening hides the OK button until the picker has closed.
DAVRELON_WINDOW(frmRVS) {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            auto& window = ui::Instances::fresh<frmRVS>();
            // The arguments go in before the window is shown, so Browse has already hidden OK when
            // it appears. The results are read only after showModal returns.
            ui::setArguments(window, args);
            window.showModal();
            window.setBrowse(false);
            const bool chosen = window.TheresSelection();
            return QVariant(QVariantMap{
                {QStringLiteral("RVSCode"), chosen ? window.RVSCode() : QString()},
                {QStringLiteral("RVSPoints"),
                 chosen ? QVariant(window.RVSPoints()) : QVariant(QString())},
                {QStringLiteral("TheresSelection"), chosen},
            });
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<frmRVS>()); },
    };
}

}  // namespace masters
