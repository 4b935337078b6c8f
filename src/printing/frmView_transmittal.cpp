// Report kind 3: the transmittal letter, in the format the transmittal window's clerk ticked
// (OldFormat, RtpcrFormat).
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/engine/ReportError.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"

using printing::frmView;

namespace {

// Chooses the template by precedence: a direct transmittal outranks every other choice, then comes
// the site's setting on PBEF, then refiled or not, then the old format. The RT-PCR tick counts
// only for a letter that is neither refiled nor in the old format, at a site that takes PBEF into
// account.
QString transmittalTemplate(const frmView& v) {
    if (v.Direct()) {
        return QStringLiteral("Transmittal3LongPaper.rpt");
    }
    const bool refiled = v.Refiled().toBool();
    const bool oldFormat = v.OldFormat();
    if (state::site().transmittalLetterIgnoresPbef) {
        if (!refiled) {
            return oldFormat ? QStringLiteral("Transmittal3.rpt")
                             : QStringLiteral("Transmittal5.rpt");
        }
        return oldFormat ? QStringLiteral("Transmittal3Refiled.rpt")
                         : QStringLiteral("Transmittal3Refiled5.rpt");
    }
    // Only the value 3 selects the templates without PBEF in their name. A value that does not
    // convert to a number gives 0 and so takes the PBEF one: a first filing in the new format gets
    // Transmittal5.rpt for 3 and Transmittal5PBEF.rpt for 0 or 1.
    const bool noPBEF = v.isPBEF().toInt() == 3;
    if (!refiled) {
        if (oldFormat) {
            return QStringLiteral("Transmittal3.rpt");
        }
        if (v.RtpcrFormat()) {
            return QStringLiteral("Transmittal_rtpcr.rpt");
        }
        return noPBEF ? QStringLiteral("Transmittal5.rpt") : QStringLiteral("Transmittal5PBEF.rpt");
    }
    if (oldFormat) {
        return QStringLiteral("Transmittal3Refiled.rpt");
    }
    return noPBEF ? QStringLiteral("Transmittal3Refiled5.rpt")
                  : QStringLiteral("Transmittal3Refiled5PBEF.rpt");
}

}  // namespace

// Opens the chosen template, sets its header and print date, then gathers the names in one list
// that grows with the site's settings and is bound once at the end.
DAVRELON_VIEW_KIND(3) {
    v.setWindowTitle(QStringLiteral("TRANSMITTAL REPORT"));
    engine::Report& r = v.openReport(transmittalTemplate(v));
    const state::Hospital& hospital = state::hospital();
    const state::Settings& settings = state::settings();
    r.setReportTitle(hospital.strHospitalName);
    r.setReportComments(hospital.strHospitalAddress);
    // The letter carries the date it was signed as its print date, not the day it is printed.
    r.setPrintDate(ui::CDate(v.DateSigned()).date());

    const bool zoph = state::site().transmittalsKeptApartByHemodialysisAndVoluntary;
    frmView::Bindings names{{QStringLiteral("MONTH"), v.Month()},
                            {QStringLiteral("ADDRESS1"), v.Address1()},
                            {QStringLiteral("ADDRESS2"), v.Address2()}};
    if (!zoph) {
        names += {{QStringLiteral("DAVRETYPE"), v.DavreType()}};
    } else {
        // Patient type "1" is fee for service and any other value is case rate. With type "1" and
        // the case type name "Surgery" the letter gets "FEE FOR SERVICE SURGERY".
        const QString kind = v.PatientType() == QLatin1String("1")
                                 ? QStringLiteral("FEE FOR SERVICE")
                                 : QStringLiteral("CASE RATE");
        names +=
            {{QStringLiteral("CASETYPENAME"), kind + QLatin1Char(' ') + v.CaseTypeName().toUpper()},
             {QStringLiteral("ISHEMO"), v.isHemo()},
             {QStringLiteral("ISVOLUNTARY"), v.isVoluntary()}};
    }
    if (state::site().transmittalLetterShowsTrackingNumber) {
        names += {{QStringLiteral("TRACKINGNUMBER"), v.TrackingNumber()}};
    }
    if (state::site().transmittalLetterShowsPatientType) {
        names += {{QStringLiteral("PATIENTTYPE"), v.PatientType()}};
    }
    names += {{QStringLiteral("TITLE"), v.Title()},
              {QStringLiteral("@STRUSERID"), v.UserID()},
              {QStringLiteral("DATESIGNED"), v.DateSigned()}};
    if (settings.blnAllowTransmittalRefiled) {
        names += {{QStringLiteral("REFILED"), v.Refiled().toBool()}};
    }
    if (state::site().printsNamePreparer) {
        // The session may be absent; the letter then gets an empty name instead of a null pointer
        // being followed.
        const auto& session = outside::components().objUserSession;
        names += {{QStringLiteral("USERNAME"), session ? session->EmployeeName() : QString()}};
    }
    // Every letter has the place for its transmittal's number (and lists that transmittal's
    // claims alone); a letter of no number lists the user's claims of the date.
    names += {{QStringLiteral("TRANSMITTALNUM"), v.TransmittalNum()}};
    frmView::bindByName(r, names);
}
