/*
 * Describes the employer query, with its code and name columns, and hands it to PickList, which
 * runs the window and returns the chosen number.
 */
#include "outside/controls/EmployerPicker.h"

#include "outside/controls/PickList.h"

namespace outside {

QString EmployerPicker::PickEmployer(QString* number) {
    PickQuery query;
    query.select = QStringLiteral(
        "SELECT EmployerNum, EmployerName, EmployerAddress FROM Davrelon.tbMedEmployer");
    query.codeColumns = {QStringLiteral("EmployerNum")};
    query.nameColumns = {QStringLiteral("EmployerName")};
    query.orderBy = QStringLiteral("UPPER(EmployerName), EmployerNum");
    // The empty start text opens the list unfiltered. The headings follow the order of the
    // selected columns.
    return PickList::chooseCode(QStringLiteral("frmEmployerPicker"), QStringLiteral("Employers"),
                                {QStringLiteral("Employer No."), QStringLiteral("Employer Name"),
                                 QStringLiteral("Address")},
                                PickList::fromQuery(query), QStringLiteral(""), number);
}

}  // namespace outside
