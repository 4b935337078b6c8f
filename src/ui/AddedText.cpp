/*
 * Isolates what an edit inserted by stripping the common start and then the common end, and
 * rebuilds the text around the changed part.
 */
#include "ui/AddedText.h"

#include <algorithm>

namespace ui {

QString changeAdded(
    const QString& before, const QString& after, int& cursor,
    const std::function<QString(const QString& added, const QString& following)>& change) {
    qsizetype head = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (head < shorter && before.at(head) == after.at(head)) {
        ++head;
    }
    qsizetype tail = 0;
    // The limit keeps head and tail from overlapping: "aa" to "aaa" gives head 2, tail 0, added
    // "a".
    while (tail < shorter - head &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail)) {
        ++tail;
    }
    const qsizetype addedEnd = after.size() - tail;
    const QString following = after.mid(addedEnd);
    const QString added = change(after.mid(head, addedEnd - head), following);
    if (cursor >= addedEnd) {
        cursor -= static_cast<int>(addedEnd - head - added.size());
    } else if (cursor > head) {
        // Calls change a second time, on the part before the cursor, so change must be free of
        // side effects.
        cursor = static_cast<int>(head +
                                  change(after.mid(head, cursor - head), after.mid(cursor)).size());
    }
    return after.left(head) + added + following;
}

}  // namespace ui
