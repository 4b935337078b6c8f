#pragma once

#include <QObject>
#include <vector>

class QLineEdit;
class QWidget;

namespace outside {
class EntryGrid;
}

namespace computing {

// The boxes reading "0.00" that a computation window lays over the insurer's cells (column 2)
// of its charges grid's category rows while a package applies, where the hospital takes the
// package's own amounts: box j (txtHidePackage(j)) covers row j + 1. The boxes stand beside the
// grid in its frame and follow their cells when the grid moves, is resized or scrolled, or its
// columns or rows change size; a cell scrolled out of view takes its box out of view with it.
class InsurerCellCovers : public QObject {
  public:
    // `rows` boxes in the grid's parent widget, hidden.
    InsurerCellCovers(outside::EntryGrid& grid, int rows);

    QLineEdit* box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    bool covering() const { return covering_; }

    // With a package (`on`) the boxes are shown over their cells, the grid's current cell left
    // on the insurer's cell of the last covered row; without one they are hidden and the grid's
    // current column is the insurer's.
    void cover(bool on);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    outside::EntryGrid& grid_;
    std::vector<QLineEdit*> boxes_;
    bool covering_ = false;
};

}  // namespace computing
