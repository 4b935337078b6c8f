/*
 * Lets the user pick a member by number or name, optionally within one membership type. PickMember
 * normalises the type once, and the pick list calls loadMembers back with a text and a row limit.
 * The return value and `number` both come from PickList::chooseCode.
 */
#include "outside/MemberPicker.h"

#include "app/Globals.h"
#include "data/Db.h"
#include "outside/Lookup.h"
#include "outside/PickList.h"

namespace outside {

namespace {

QStringList headings() {
    return {QStringLiteral("Member No."), QStringLiteral("Member Name"), QStringLiteral("Type"),
            QStringLiteral("Birth Date")};
}

// The membership code as the member rows hold it ("05" is "5"); "" for every type.
QString typeKey(const QString& memberTypeCode) {
    const QString code = blankTrimmed(memberTypeCode);
    bool numeric = false;
    const int n = code.toInt(&numeric);
    // Zero means no type filter, the same as a blank code, which is not numeric and is returned as
    // the empty text below.
    if (numeric) {
        return n == 0 ? QStringLiteral("") : QString::number(n);
    }
    return code;
}

data::RecordSet loadMembers(const QString& type, const QString& text, int limit) {
    QString sql = QStringLiteral(
                      "SELECT MemberNumber, LastName, FirstName, MiddleName, MemberType, "
                      "BirthDate FROM Davrelon.tbMedMember WHERE (") +
                  upperLike(QStringLiteral("REPLACE(MemberNumber, '-', '')")) +
                  QStringLiteral(" OR ") + upperLike(personNameSql()) + QStringLiteral(")");
    // Hyphens are dropped from the stored number and from the typed text, so "12-345" finds
    // "12-34567-8", because 12345678 starts with 12345. The name is searched with the text as
    // typed.
    QVariantList params{likeStartsWith(QString(text).remove(QLatin1Char('-'))), likeContains(text)};
    // The parentheses around the two text conditions make this filter apply to both of them.
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND RTRIM(MemberType) = ?");
        params.append(type);
    }
    sql += QStringLiteral(" ORDER BY LastName, FirstName, MiddleName, MemberNumber LIMIT ?");
    params.append(limit);
    data::RecordSet found = app::sqlConnection().open(sql, params);
    data::RecordSet rows(headings());
    for (; !found.eof(); found.moveNext()) {
        const QDate birth = found.toDate(QStringLiteral("BirthDate"));
        rows.addRow(
            {rtrimmed(found.text(QStringLiteral("MemberNumber"))),
             personName(found.text(QStringLiteral("LastName")),
                        found.text(QStringLiteral("FirstName")),
                        found.text(QStringLiteral("MiddleName"))),
             blankTrimmed(found.text(QStringLiteral("MemberType"))),
             birth.isValid() ? birth.toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral("")});
    }
    return rows;
}

}  // namespace

QString MemberPicker::PickMember(const QString& searchText, const QString& memberTypeCode,
                                 QString* number) {
    // The lambda below copies this key, so it does not depend on the local variable.
    const QString type = typeKey(memberTypeCode);
    return PickList::chooseCode(
        QStringLiteral("frmMemberPicker"), QStringLiteral("Members"), headings(),
        [type](const QString& text, int limit) { return loadMembers(type, text, limit); },
        searchText, number);
}

}  // namespace outside
