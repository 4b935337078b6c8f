/*
 * Lets the user pick a doctor by code or name. PickDoctor hands the headings and the loader to
 * PickList::chooseCode and returns its result; the loader turns a search text and a row limit into
 * display rows.
 */
#include "outside/DoctorPicker.h"

#include "app/Globals.h"
#include "data/Db.h"
#include "outside/Lookup.h"
#include "outside/PickList.h"

namespace outside {

namespace {

QStringList headings() {
    return {QStringLiteral("Code"), QStringLiteral("Doctor Name"), QStringLiteral("PHIC No.")};
}

data::RecordSet loadDoctors(const QString& text, int limit) {
    // The text must begin the code or occur anywhere in the joined name, so "cruz, j" finds "Cruz,
    // Juan". DoctorID as the last sort column fixes the order of namesakes, and so which of them
    // the limit cuts off.
    const QString sql =
        QStringLiteral(
            "SELECT DoctorID, LastName, FirstName, MiddleName, PhilHealthNum "
            "FROM Build_File.tbcoDoctor WHERE ") +
        upperLike(QStringLiteral("DoctorID")) + QStringLiteral(" OR ") +
        upperLike(personNameSql()) +
        QStringLiteral(" ORDER BY LastName, FirstName, MiddleName, DoctorID LIMIT ?");
    data::RecordSet found =
        app::sqlConnection().open(sql, {likeStartsWith(text), likeContains(text), limit});
    data::RecordSet rows(headings());
    for (; !found.eof(); found.moveNext()) {
        // Values are added in the order of headings(), the code first.
        rows.addRow({rtrimmed(found.text(QStringLiteral("DoctorID"))),
                     personName(found.text(QStringLiteral("LastName")),
                                found.text(QStringLiteral("FirstName")),
                                found.text(QStringLiteral("MiddleName"))),
                     rtrimmed(found.text(QStringLiteral("PhilHealthNum")))});
    }
    return rows;
}

}  // namespace

QString DoctorPicker::PickDoctor(const QString& searchText, QString* code) {
    return PickList::chooseCode(QStringLiteral("frmDoctorPicker"), QStringLiteral("Doctors"),
                                headings(), loadDoctors, searchText, code);
}

}  // namespace outside
