#pragma once

#include <QString>
#include <functional>

namespace ui {

// What an edit of a box added to its text: the part of `after` between what it has in common
// with `before` at their start and at their end. Answers `after` with that part replaced by what
// `change` makes of it (given the part and the text that follows it in the box); `cursor`, a
// position in `after`, keeps its place in what is answered.
QString changeAdded(
    const QString& before, const QString& after, int& cursor,
    const std::function<QString(const QString& added, const QString& following)>& change);

}  // namespace ui
