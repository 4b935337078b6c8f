/*
 * Describes the zip-code query and leaves the window, the search and the handing back of the
 * chosen code to PickList.
 */
#include "outside/controls/ZipCodePicker.h"

#include "outside/controls/PickList.h"

namespace outside {

QString ZipCodePicker::PickZipCode(const QString& startText, QString* zip) {
    PickQuery query;
    query.select = QStringLiteral(
        "SELECT ZipCode, TRIM(CityName), TRIM(Province) FROM Build_File.tbCoZipCode");
    query.codeColumns = {QStringLiteral("ZipCode")};
    // The search columns are given by their bare names, without the TRIM the select puts around
    // them for the list.
    query.nameColumns = {QStringLiteral("CityName"), QStringLiteral("Province")};
    query.orderBy = QStringLiteral("ZipCode");
    return PickList::chooseCode(
        QStringLiteral("frmZipCodePicker"), QStringLiteral("Zip Codes"),
        {QStringLiteral("Zip Code"), QStringLiteral("Town/City"), QStringLiteral("Province")},
        PickList::fromQuery(query), startText, zip);
}

}  // namespace outside
