/*
 * Passes the values of a transmittal letter to a fresh report viewer and shows it, from the
 * hospital's database or from a private copy of the rows. It also works out the letter's month and
 * treatment texts and records the transmittal for quality objectives. showLetter calls letterMonth
 * itself, while the treatment text arrives ready in the Letter.
 */
#include "transmittal/TransmittalLetter.h"

#include <QLocale>

#include "claims/TransmittalCore.h"
#include "data/Db.h"
#include "data/modTemp_People.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "printing/ReportRows.h"
#include "printing/frmView.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "transmittal/TransmittalGrid.h"
#include "ui/Instances.h"

namespace transmittal {

QString fexorKind(bool hemo, bool chemo) {
    if (!state::site().transmittalsKeptApartByCancerTreatment) {
        return QString();
    }
    return hemo    ? QStringLiteral("HEMODIALYSIS")
           : chemo ? QStringLiteral("CHEMOTHERAPY")
                   : QString();
}

// One transaction covers the whole list, so a failure at one claim undoes those before it.
// saveInTransaction shows the error itself, and callers get no result.
void updateQualityObjectives(const QStringList& ids, const QString& user, const QString& date) {
    const QString userName = modTemp::GetUserName(user);
    saveInTransaction([&](data::Db& db) {
        for (const QString& id : ids) {
            db.call(QStringLiteral("sp_Davre_UpdateQOTransmittal"), {id, userName, date});
        }
    });
}

QString letterMonth(const Letter& l) {
    // With claims chosen by admission date, monthOf in March 2014 and a signing date in April give
    // "March 2014"; without a valid monthOf the same letter says "April 2014". The English locale
    // keeps the month name independent of the computer's language.
    const QDate month = l.byAdmissionDate && l.monthOf.isValid() ? l.monthOf : l.dateSigned;
    if (!month.isValid()) {
        return QString();
    }
    return QLocale(QLocale::English).monthName(month.month()) + QLatin1Char(' ') +
           month.toString(QStringLiteral("yyyy"));
}

void showLetter(const Letter& l) {
    outside::MemberTypeCatalog& catalog = state::ensure(outside::components().objMemberTypeCatalog);
    auto& v = ui::Instances::fresh<printing::frmView>();
    v.setWhatReport(3);
    if (!l.caseKinds) {
        catalog.LoadMemberType(l.memberTypeCode);
        v.setAddress1(catalog.Address1());
        v.setAddress2(catalog.Address2());
        v.setDavreType(catalog.TypeName().trimmed());
        // The treatment kind replaces the type name set just above, so it must come second; the
        // title keeps the catalog's name.
        if (!l.fexorKind.isEmpty()) {
            v.setDavreType(l.fexorKind);
        }
        v.setTitle(QStringLiteral("Transmittal Letter (") + catalog.TypeName().trimmed() +
                   QStringLiteral(" Members)"));
    } else {
        v.setCaseTypeName(l.caseTypeName);
        v.setisHemo(l.hemo);
        v.setisVoluntary(l.voluntary);
    }
    if (l.withPBEF) {
        v.setisPBEF(QString::number(l.pbef));
    }
    v.setUserID(l.userId);
    v.setDateSigned(callDate(l.dateSigned));
    v.setDirect(l.direct);
    v.setOldFormat(l.oldFormat);
    v.setRtpcrFormat(l.rtpcrFormat);
    // A trial letter has no number: it never shows (nor lists by) the number of the letter
    // printed before it.
    v.setTransmittalNum(l.full ? l.transmittalNum.trimmed() : QString());
    // A trial letter is the letter the window would print: its listing, kind and month.
    v.setRefiled(l.refiled);
    v.setPatientType(l.patientType);
    v.setTrackingNumber(l.eclaims ? QStringLiteral("True") : QStringLiteral("False"));
    v.setMonth(letterMonth(l));
    if (!l.rows) {
        v.Show(true);
        return;
    }
    {
        // The scope object must live for the whole modal Show, since the viewer reads the copied
        // rows through it. The inner block ends it before Set_Nothing.
        const printing::ReportRowsScope rows(l.rows);
        v.Show(true);
    }
    // The report read the copy, which goes with the letter.
    v.Set_Nothing();
}

}  // namespace transmittal
