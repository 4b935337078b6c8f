#include "outside/controls/MemberPicker.h"

#include "outside/Lookup.h"
#include "outside/controls/PickList.h"

namespace outside {

QString MemberPicker::PickMember(const QString& searchText, const QString& memberTypeCode,
                                 QString* number) {
    PickQuery query;
    query.select = QStringLiteral(
                       "SELECT MemberNumber, RTRIM%1, MemberType, BirthDate "
                       "FROM Davrelon.tbMedMember")
                       .arg(personNameSql());
    query.codeColumns = {QStringLiteral("REPLACE(MemberNumber, '-', '')")};
    query.codeIgnoresDashes = true;
    query.digitsSearchCodesOnly = true;
    query.nameColumns = {personNameSql()};
    // The columns of the members' name index: the list reads its first rows in index order.
    query.orderBy =
        QStringLiteral("UPPER(LastName), UPPER(FirstName), UPPER(MiddleName), MemberNumber");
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
