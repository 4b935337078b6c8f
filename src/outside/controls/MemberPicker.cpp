#include "outside/controls/MemberPicker.h"

#include "outside/Lookup.h"
#include "outside/controls/PickList.h"

namespace outside {

namespace {

// The letters a name's first word is made of: what follows them is its later words.
const QString kMemberPickerLetters = QStringLiteral("'ABCDEFGHIJKLMNOPQRSTUVWXYZ'");

// An upper-cased text from its second word on ("DELA CRUZ, JUAN" gives "CRUZ, JUAN"; a text
// of one word gives what follows the word).
QString memberPickerLaterWords(const QString& upper) {
    return QStringLiteral("LTRIM(LTRIM(%1, %2), ' ')").arg(upper, kMemberPickerLetters);
}

// The first column of the members' index of the last name's later words (the schema holds
// the same expression).
QString memberPickerLaterName() {
    return memberPickerLaterWords(QStringLiteral("UPPER(LastName)"));
}

}  // namespace

QString MemberPicker::PickMember(const QString& searchText, const QString& memberTypeCode,
                                 QString* number) {
    PickQuery query;
    query.select = QStringLiteral(
                       "SELECT MemberNumber, RTRIM%1, MemberType, BirthDate, "
                       "UPPER(LastName) AS SortLast, UPPER(FirstName) AS SortFirst, "
                       "UPPER(MiddleName) AS SortMiddle FROM Davrelon.tbMedMember")
                       .arg(personNameSql());
    query.codeColumns = {QStringLiteral("REPLACE(MemberNumber, '-', '')")};
    query.codeIgnoresDashes = true;
    query.digitsSearchCodesOnly = true;
    query.nameColumns = {personNameSql()};
    // The columns of the members' name index: the list reads its first rows in index order.
    query.orderBy =
        QStringLiteral("UPPER(LastName), UPPER(FirstName), UPPER(MiddleName), MemberNumber");
    // A name is found by the start of its last name ("San", "Santos, An") or of the last
    // name's second word ("Cruz, J" finds "Dela Cruz, Juan"), each through its index.
    const QString rest = QStringLiteral("UPPER(FirstName), UPPER(MiddleName), MemberNumber");
    const QString shown = QStringLiteral("UPPER%1").arg(personNameSql());
    query.nameKeys = {
        {QStringLiteral("UPPER(LastName)"), QStringLiteral("UPPER(FirstName)"), shown, rest},
        {memberPickerLaterName(), QStringLiteral("UPPER(FirstName)"), memberPickerLaterWords(shown),
         rest},
    };
    query.sortColumns = {4, 5, 6, 0};
    // The membership code as the member rows hold it ("05" is "5"); "0" or "" is every type.
    const QString type = blankTrimmed(memberTypeCode);
    bool numeric = false;
    const int code = type.toInt(&numeric);
    if (numeric ? code != 0 : !type.isEmpty()) {
        query.condition = QStringLiteral("RTRIM(MemberType) = ?");
        query.values = {numeric ? QString::number(code) : type};
    }
    return PickList::chooseCode(QStringLiteral("frmMemberPicker"), QStringLiteral("Members"),
                                {QStringLiteral("Member No."), QStringLiteral("Member Name"),
                                 QStringLiteral("Type"), QStringLiteral("Birth Date")},
                                PickList::fromQuery(query), searchText, number);
}

}  // namespace outside
