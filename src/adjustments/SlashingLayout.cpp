/*
 * Creates the widgets common to the slashing windows and hands back pointers to those a window
 * drives later. Qt parentage makes the dialog own them, so the struct only borrows its pointers
 * and they last as long as the dialog. No signal is connected here; that is left to the caller.
 * The root layout stacks the activation frame, search row, grid frame, command panel and status
 * bar, and a window can insert its own parts between them by looking up a frame's index.
 */
#include "adjustments/SlashingLayout.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "adjustments/SlashingGrid.h"
#include "ui/FlexGrid.h"

namespace adjustments {

namespace {

// Returns the widget with its own type, so creating, naming and storing fit in one expression. The
// names matter at run time: frmNewSlashing finds "Label4" by name, since the struct has no pointer
// to it.
template <class W>
W* slashingLayoutNamed(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

SlashingLayout SlashingLayout::build(QDialog& window, const QString& slashedTotalName,
                                     const QStringList& extra) {
    SlashingLayout l;
    QDialog* w = &window;
    // Constructing the layout on the dialog installs it as layout(), so the dialog must not have
    // one yet. frmNewSlashing casts layout() to QVBoxLayout, which ties that cast to the type
    // chosen here.
    auto* root = new QVBoxLayout(w);

    l.fraActivate = slashingLayoutNamed(new QGroupBox(w), QStringLiteral("fraActivate"));
    auto* al = new QHBoxLayout(l.fraActivate);
    al->addWidget(new QLabel(QStringLiteral("Click Activate to proceed"), l.fraActivate));
    l.cmdActivate = slashingLayoutNamed(new QPushButton(QStringLiteral("ACTIVATE"), l.fraActivate),
                                        QStringLiteral("cmdActivate"));
    al->addWidget(l.cmdActivate);
    root->addWidget(l.fraActivate);

    auto* search = new QHBoxLayout;
    search->addWidget(
        slashingLayoutNamed(new QLabel(QStringLiteral("SEARCH"), w), QStringLiteral("Label4")));
    l.cmbSearch = slashingLayoutNamed(new QComboBox(w), QStringLiteral("cmbSearch"));
    l.cmbSearch->addItems({QStringLiteral("PHARMACY"), QStringLiteral("OTHERS"),
                           QStringLiteral("OR"), QStringLiteral("ALL")});
    // Adding entries to an empty combo box selects the first one. Resetting to -1 leaves nothing
    // chosen, so picking PHARMACY first still counts as a change.
    l.cmbSearch->setCurrentIndex(-1);
    l.cmbSearch->setEnabled(false);
    search->addWidget(l.cmbSearch);
    search->addStretch(1);
    root->addLayout(search);

    l.fraCompensable = slashingLayoutNamed(new QGroupBox(w), QStringLiteral("fraCompensable"));
    auto* gl = new QVBoxLayout(l.fraCompensable);
    l.grdCompensable =
        slashingLayoutNamed(new ui::FlexGrid(l.fraCompensable), QStringLiteral("grdCompensable"));
    gl->addWidget(l.grdCompensable);
    // Disabling the frame locks the grid inside it as well, because Qt disables the children of a
    // disabled widget.
    l.fraCompensable->setEnabled(false);
    // The stretch of 1 gives the grid frame the extra height when the dialog grows; the other root
    // entries have none.
    root->addWidget(l.fraCompensable, 1);

    auto* panel = slashingLayoutNamed(new QWidget(w), QStringLiteral("Picture1"));
    auto* pl = new QHBoxLayout(panel);
    auto* legend = new QVBoxLayout;
    legend->addWidget(slashingLayoutNamed(
        new QLabel(
            QStringLiteral("Double Click the selected items to tag as Non-Compensable  Item"),
            panel),
        QStringLiteral("Label1")));
    legend->addWidget(
        slashingLayoutNamed(new QLabel(slashingCheckMark() + QStringLiteral(" Compensable"), panel),
                            QStringLiteral("Label3")));
    legend->addWidget(slashingLayoutNamed(
        new QLabel(slashingCrossMark() + QStringLiteral(" Non Compensable"), panel),
        QStringLiteral("Label2")));
    pl->addLayout(legend);
    auto* totals = slashingLayoutNamed(new QWidget(panel), QStringLiteral("Picture2"));
    auto* tl = new QGridLayout(totals);
    tl->addWidget(new QLabel(QStringLiteral("TOTAL OF COMPENSABLE"), totals), 0, 0);
    // "0.00" is also what the format in showSlashingTotals gives for zero, so the label looks the
    // same before and after an empty list is totalled.
    l.claimedTotal = slashingLayoutNamed(new QLabel(QStringLiteral("0.00"), totals),
                                         QStringLiteral("lblTotal1"));
    tl->addWidget(l.claimedTotal, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("TOTAL OF NONCOMPENSABLE"), totals), 1, 0);
    l.slashedTotal =
        slashingLayoutNamed(new QLabel(QStringLiteral("0.00"), totals), slashedTotalName);
    tl->addWidget(l.slashedTotal, 1, 1);
    pl->addWidget(totals);
    auto* buttons = new QVBoxLayout;
    // Each entry is cut at its first "=": "cmdSave=Save" gives the object name "cmdSave" and the
    // caption "Save". The second section runs to the end, so a further "=" would stay in the
    // caption.
    for (const QString& entry : extra) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        auto* b =
            slashingLayoutNamed(new QPushButton(entry.section(QLatin1Char('='), 1), panel), name);
        // A child hidden explicitly stays hidden when the dialog is shown, so the window has to
        // reveal these buttons itself.
        b->setVisible(false);
        buttons->addWidget(b);
        l.extra.push_back(b);
    }
    l.cmdExit = slashingLayoutNamed(new QPushButton(QStringLiteral("Close"), panel),
                                    QStringLiteral("cmdExit"));
    l.cmdExit->setEnabled(false);
    buttons->addWidget(l.cmdExit);
    pl->addLayout(buttons);
    root->addWidget(panel);

    auto* status = slashingLayoutNamed(new QWidget(w), QStringLiteral("sbSlashing"));
    auto* sl = new QHBoxLayout(status);
    sl->setContentsMargins(2, 0, 2, 0);
    l.sbInitial = slashingLayoutNamed(new QLabel(status), QStringLiteral("sbSlashing(2)"));
    l.sbMode = slashingLayoutNamed(new QLabel(status), QStringLiteral("sbSlashing(3)"));
    l.pb1 = slashingLayoutNamed(new QProgressBar(status), QStringLiteral("pb1"));
    sl->addWidget(l.sbInitial);
    sl->addWidget(l.sbMode);
    sl->addWidget(l.pb1, 1);
    root->addWidget(status);
    w->resize(900, 600);
    return l;
}

}  // namespace adjustments
