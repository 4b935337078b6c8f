/*
 * Finds a doctor by a typed code or through a pick list. PickDoctor describes the query and leaves
 * searching and display to PickList; doctorOfTypedCode asks the shared doctor store first and
 * opens the list only for a code the store does not find.
 */
#include "outside/controls/DoctorPicker.h"

#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/Lookup.h"
#include "outside/controls/PickList.h"
#include "state/Lifetime.h"

namespace outside {

QString DoctorPicker::PickDoctor(const QString& searchText, QString* code) {
    PickQuery query;
    // The name expression follows RTRIM directly, so personNameSql has to supply its own
    // parentheses.
    query.select =
        QStringLiteral("SELECT DoctorID, RTRIM%1, PhilHealthNum FROM Build_File.tbcoDoctor")
            .arg(personNameSql());
    query.codeColumns = {QStringLiteral("DoctorID")};
    query.nameColumns = {personNameSql()};
    // DoctorID comes last to give doctors of the same name a fixed order.
    query.orderBy =
        QStringLiteral("UPPER(LastName), UPPER(FirstName), UPPER(MiddleName), DoctorID");
    return PickList::chooseCode(
        QStringLiteral("frmDoctorPicker"), QStringLiteral("Doctors"),
        {QStringLiteral("Code"), QStringLiteral("Doctor Name"), QStringLiteral("PHIC No.")},
        PickList::fromQuery(query), searchText, code);
}

QString doctorOfTypedCode(const QString& typed) {
    const QString code = typed.trimmed();
    if (code.isEmpty()) {
        return {};
    }
    if (state::ensure(components().objDoctorStore).FindDoctor(code)) {
        return code;
    }
    return state::ensure(components().objDoctorPicker).PickDoctor(code);
}

}  // namespace outside
