/*
 * Lets the user pick an employer by number or name. PickEmployer gives PickList::chooseCode the
 * headings and the loader, and the loader runs the query for a search text and a row limit.
 */
#include "outside/EmployerPicker.h"

#include "app/Globals.h"
#include "data/Db.h"
#include "outside/Lookup.h"
#include "outside/PickList.h"

namespace outside {

namespace {

QStringList headings() {
    return {QStringLiteral("Employer No."), QStringLiteral("Employer Name"),
            QStringLiteral("Address")};
}

data::RecordSet loadEmployers(const QString& text, int limit) {
    const QString sql = QStringLiteral(
                            "SELECT EmployerNum, EmployerName, EmployerAddress "
                            "FROM Davrelon.tbMedEmployer WHERE ") +
                        upperLike(QStringLiteral("EmployerNum")) + QStringLiteral(" OR ") +
                        upperLike(QStringLiteral("EmployerName")) +
                        QStringLiteral(" ORDER BY EmployerName, EmployerNum LIMIT ?");
    // The values follow the placeholders: the prefix pattern for the number, the contains pattern
    // for the name, then the limit.
    data::RecordSet found =
        app::sqlConnection().open(sql, {likeStartsWith(text), likeContains(text), limit});
    // The rows are copied into a set whose columns are the display headings, so addRow must keep
    // the order of headings().
    data::RecordSet rows(headings());
    for (; !found.eof(); found.moveNext()) {
        // The number keeps its leading blanks because they count in a key; name and address lose
        // blanks on both sides.
        rows.addRow({rtrimmed(found.text(QStringLiteral("EmployerNum"))),
                     blankTrimmed(found.text(QStringLiteral("EmployerName"))),
                     blankTrimmed(found.text(QStringLiteral("EmployerAddress")))});
    }
    return rows;
}

}  // namespace

QString EmployerPicker::PickEmployer(QString* number) {
    return PickList::chooseCode(QStringLiteral("frmEmployerPicker"), QStringLiteral("Employers"),
                                headings(), loadEmployers, QStringLiteral(""), number);
}

}  // namespace outside
