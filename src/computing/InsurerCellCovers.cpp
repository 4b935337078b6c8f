/*
 * Lays read-only boxes over the cells in column 2 of a grid and keeps them aligned. cover() turns
 * the state on or off, and place() does the geometry: the scroll bar and header signals and the
 * event filter lead to it, and it returns at once while covering_ is false. The boxes belong to
 * the grid's parent, so cell positions are mapped from the viewport into that parent.
 */
#include "computing/InsurerCellCovers.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include "computing/ComputationKit.h"
#include "outside/controls/EntryGrid.h"

namespace computing {

InsurerCellCovers::InsurerCellCovers(outside::EntryGrid& grid, int rows)
    : QObject(&grid), grid_(grid) {
    // The grid must already have its parent here, because the boxes become that parent's children
    // and place() maps into its coordinates.
    QWidget* frame = grid.parentWidget();
    for (int j = 0; j < rows; ++j) {
        auto* box = named(new QLineEdit(QStringLiteral("0.00"), frame),
                          QStringLiteral("txtHidePackage(%1)").arg(j));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFrame(false);
        box->setVisible(false);
        boxes_.push_back(box);
    }
    // What moves a cell: the grid itself, its drawing area, its scroll bars and its headers.
    grid.installEventFilter(this);
    grid.viewport()->installEventFilter(this);
    for (QScrollBar* bar : grid.findChildren<QScrollBar*>()) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { place(); });
    }
    for (QHeaderView* header : grid.findChildren<QHeaderView*>()) {
        connect(header, &QHeaderView::sectionResized, this, [this] { place(); });
        connect(header, &QHeaderView::geometriesChanged, this, [this] { place(); });
    }
}

void InsurerCellCovers::cover(bool on) {
    grid_.setCol(2);
    covering_ = on;
    if (!on) {
        for (QLineEdit* box : boxes_) {
            box->setVisible(false);
        }
        return;
    }
    // Row 0 is the heading, so with three boxes the current row ends at 3.
    for (std::size_t j = 0; j < boxes_.size(); ++j) {
        grid_.setRow(static_cast<int>(j) + 1);
    }
    place();
}

void InsurerCellCovers::place() {
    if (!covering_) {
        return;
    }
    QWidget* area = grid_.viewport();
    for (std::size_t j = 0; j < boxes_.size(); ++j) {
        QLineEdit* box = boxes_[j];
        // Only the part of the cell the grid shows: a cell scrolled away hides its box.
        const QRect cell = grid_.cellRect(static_cast<int>(j) + 1, 2).intersected(area->rect());
        if (cell.isEmpty()) {
            box->setVisible(false);
            continue;
        }
        box->setGeometry(QRect(area->mapTo(box->parentWidget(), cell.topLeft()), cell.size()));
        // The boxes are siblings of the grid and could otherwise lie beneath it.
        box->raise();
        box->setVisible(true);
    }
}

bool InsurerCellCovers::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            place();
            break;
        default:
            break;
    }
    // Passing the event on lets the grid still handle its own move or resize.
    return QObject::eventFilter(watched, event);
}

}  // namespace computing
