/*
 * Feeds the zip code pick list. PickList::chooseCode is handed the headings and loadZipCodes as
 * its row source; loadZipCodes turns a search text and a row limit into one query and copies the
 * result into a fresh record set laid out under those headings.
 */
#include "outside/ZipCodePicker.h"

#include "app/Globals.h"
#include "data/Db.h"
#include "outside/Lookup.h"
#include "outside/PickList.h"

namespace outside {

namespace {

QStringList headings() {
    return {QStringLiteral("Zip Code"), QStringLiteral("Town/City"), QStringLiteral("Province")};
}

data::RecordSet loadZipCodes(const QString& text, int limit) {
    const QString sql =
        QStringLiteral("SELECT ZipCode, CityName, Province FROM Build_File.tbCoZipCode WHERE ") +
        upperLike(QStringLiteral("ZipCode")) + QStringLiteral(" OR ") +
        upperLike(QStringLiteral("CityName")) + QStringLiteral(" OR ") +
        upperLike(QStringLiteral("Province")) + QStringLiteral(" ORDER BY ZipCode LIMIT ?");
    // The arguments follow the order of the conditions: the zip code must start with the text,
    // town and province need only contain it, and the limit comes last.
    const QString contains = likeContains(text);
    data::RecordSet found =
        app::sqlConnection().open(sql, {likeStartsWith(text), contains, contains, limit});
    data::RecordSet rows(headings());
    for (; !found.eof(); found.moveNext()) {
        rows.addRow({rtrimmed(found.text(QStringLiteral("ZipCode"))),
                     blankTrimmed(found.text(QStringLiteral("CityName"))),
                     blankTrimmed(found.text(QStringLiteral("Province")))});
    }
    return rows;
}

}  // namespace

QString ZipCodePicker::PickZipCode(const QString& startText, QString* zip) {
    return PickList::chooseCode(QStringLiteral("frmZipCodePicker"), QStringLiteral("Zip Codes"),
                                headings(), loadZipCodes, startText, zip);
}

}  // namespace outside
