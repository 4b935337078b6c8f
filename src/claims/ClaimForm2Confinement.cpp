// The confinement information block of the case-rate Claim Form 2, read for the form.

#include "claims/ClaimForm2Parts.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace claims {

// Turns one row of a stored procedure's answer into the position blocks of the case-rate form.
// loadForm2Confinement makes the single database call, and small lambdas built on form2Text shape
// each column as plain text, a text cut to 255 characters, a dashed date or a yes/no flag.
// form2Text also serves the loading of the diagnoses, for the operation date, so a change to how
// it treats nulls and dates shows there too.
QString form2Text(const data::RecordSet& rs, const QString& column) {
    if (rs.isNull(column)) {
        return QString();
    }
    const QVariant v = rs.value(column);
    // The type of the value decides, not the column's name: a date the server sends as text skips
    // this branch and is returned as it stands.
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime) {
        // The server's no-date value (01/01/1900) is a date not recorded: it prints empty.
        const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        return d.isValid() && d > ui::NullDate ? ui::Format(v, QStringLiteral("mm/dd/yyyy"))
                                               : QString();
    }
    return rs.text(column);
}

std::optional<Form2Confinement> loadForm2Confinement(data::Db& db, const QString& idNum) {
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon..Davre_GetConfinementInfo"), {idNum.trimmed()});
    // No row gives none, which differs from a block whose fields are all empty.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    const auto text = [&](const char* c) { return form2Text(rs, QString::fromLatin1(c)); };
    const auto first255 = [&](const char* c) { return text(c).left(255); };
    // form2Text has already written a date with slashes, so 03/05/2024 becomes 03-05-2024 here.
    const auto dashes = [&](const char* c) {
        return text(c).replace(QLatin1Char('/'), QLatin1Char('-'));
    };
    // True only for a text that ui::Val reads as a number other than zero, so null and "0" are
    // both false.
    const auto flag = [&](const char* c) {
        const QString t = text(c).trimmed();
        return !t.isEmpty() && t != QLatin1String("0") && ui::Val(t) != 0.0;
    };
    Form2Confinement block;
    // The order of the entries is the position: entry i, from 0, is position 110 + i.
    // HemoProcedureDates, entry 14, is position 124, and an entry added or dropped would shift all
    // those after it.
    block.fromPosition110 = {text("PatientDisposition"),
                             flag("isPatientReferred"),
                             first255("NameOfReferralHCI"),
                             first255("ReferralAddress"),
                             first255("ReferralReason"),
                             text("AccomodationType"),
                             flag("isHemoProcedure"),
                             flag("isPDProcedure"),
                             flag("isRLINACProcedure"),
                             flag("isRCOBALTProcedure"),
                             flag("isBTProcedure"),
                             flag("isBrachyProcedure"),
                             flag("isChemoProcedure"),
                             flag("isSDProcedure"),
                             first255("HemoProcedureDates"),
                             first255("PDProcedureDates"),
                             first255("RLINACProcedureDates"),
                             first255("RCOBALTProcedureDates"),
                             first255("BTProcedureDates"),
                             first255("BrachyProcedureDates"),
                             first255("ChemoProcedureDates"),
                             first255("SDProcedureDates"),
                             text("ZBPCode"),
                             dashes("ABPackageDayZero"),
                             dashes("ABPackageDayThree"),
                             dashes("ABPackageDaySeven"),
                             dashes("ABPackageRIG"),
                             dashes("ABPackageOthers")};
    block.fromPosition150 = {dashes("MCPPackageFirst"), dashes("MCPPackageSecond"),
                             dashes("MCPPackageThird"), dashes("MCPPackageFourth")};
    // Twelve entries in position order again, from 138 up to LaboratoryNumber at 149.
    block.fromPosition138 = {
        text("ENewbornCareIDON"), text("ENewbornCareEStSC"),      text("ENewbornCareTCC"),
        text("ENewbornCareEP"),   text("ENewbornCareWotN"),       text("ENewbornCareVkA"),
        text("ENewbornCareBCGV"), text("ENewbornCareNsoMBfEBFI"), text("ENewbornCareHepaB"),
        text("TBDotsPackge"),     text("NewbornCarePackge"),      text("LaboratoryNumber")};
    block.referredBy = first255("ReferredByHCIName");
    return block;
}

}  // namespace claims
