// Report kinds of the hospital's monthly statistics: the mandatory monthly hospital report's
// front part (14) and back part (15), and the monthly summary of activities (35).
#include <QDate>

#include "data/mdlMembers_Receipts.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/clsSummary.h"
#include "printing/engine/ReportError.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"

using printing::frmView;

namespace {

// The front part's first day: "yyyy/mm/dd" as the mandatory report window hands it, or
// "mm/dd/yyyy" as the statistics window does.
QDate mandatoryFrontStart(const QString& text) {
    const QString trimmed = text.trimmed();
    // The formats are tried in order and the first valid date wins. In the slash forms that end in
    // the year, the month comes first: "3/1/2024" is 1 March, and "13/1/2024" matches none of the
    // four.
    for (const char* format : {"yyyy/MM/dd", "yyyy/M/d", "MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate date = QDate::fromString(trimmed, QString::fromLatin1(format));
        if (date.isValid()) {
            return date;
        }
    }
    // Empty text ends here too. Throwing keeps an invalid date from being bound as the report's
    // first day; the message quotes the text as received, before trimming.
    throw engine::ReportError(QStringLiteral("The report's first day \"") + text +
                              QStringLiteral("\" is not a date."));
}

// The hospital's category as the front part prints it; empty for none of 1 to 4.
QString mandatoryCategory(const QString& code) {
    // The code is compared as text, so surrounding spaces do not matter but "01" is not "1" and
    // gives an empty category.
    const QString c = code.trimmed();
    if (c == QLatin1String("1")) {
        return QStringLiteral("Level 1");
    }
    if (c == QLatin1String("2")) {
        return QStringLiteral("Level 2");
    }
    if (c == QLatin1String("3")) {
        return QStringLiteral("Level 3 - TERTIARY");
    }
    if (c == QLatin1String("4")) {
        return QStringLiteral("Level 4");
    }
    return QString();
}

}  // namespace

// The first day is parsed before anything else, so a bad date throws before the template is
// opened. It is bound as a QDate, while kind 15 hands its period on as the viewer's own text.
DAVRELON_VIEW_KIND(14) {
    const QDate start = mandatoryFrontStart(v.StartDate());
    outside::ClaimRecord& record = state::ensure(outside::components().objClaimRecord);
    const outside::HospitalHeader& h = record.HospitalHeader();
    frmView::Bindings names{
        {QStringLiteral("@STARTDATE"), start},
        {QStringLiteral("MONTH"), v.Month()},
        {QStringLiteral("ENCODER"), frmView::employeeName()},
        {QStringLiteral("SIGNATORY"), record.Signatories().SignatoryName().toUpper()},
        {QStringLiteral("ACCREDITATIONNO"), h.AccreditationNumber()},
        {QStringLiteral("HOSPITALNAME"), h.HospitalName()},
        {QStringLiteral("STREET"), h.Street()},
        {QStringLiteral("MUNICIPALITY"), h.Municipality()},
        {QStringLiteral("PROVINCE"), h.Province()},
        {QStringLiteral("ZIPCODE"), h.ZipCode()},
        {QStringLiteral("PHICACCREDITEDBEDS"), h.Beds()},
        {QStringLiteral("REGION"), QStringLiteral("I")},
        {QStringLiteral("DOHAUTHORIZEDBEDS"), mdlMembers::GetAuthorizedBeds()},
    };
    const QString category = mandatoryCategory(h.Category());
    // CATEGORY is bound only when the code is a known one; otherwise the name is left out of the
    // bindings instead of being bound to empty text.
    if (!category.isEmpty()) {
        names.append({QStringLiteral("CATEGORY"), category});
    }
    v.standardOpening(QStringLiteral("Mandatory Monthly Hospital Report (Front Portion)"),
                      QStringLiteral("MandatoryReportNewFrontNew.rpt"), names);
}

// Opens the main template, then fills its subreports one by one. The report option decides both
// the main template and how many sections follow: seven for 1, six for 2, five for any other.
DAVRELON_VIEW_KIND(15) {
    const int option = v.ReportOption();
    // Shared by the main report and each subreport, so all of them cover the same period;
    // ADMINISTRATOR is added for the main report only.
    const frmView::Bindings period{{QStringLiteral("@STARTDATE"), v.StartDate()},
                                   {QStringLiteral("@ENDDATE"), v.EndDate()}};
    v.standardOpening(QStringLiteral("Mandatory Monthly Hospital Report (Back Portion)"),
                      option == 1 ? QStringLiteral("MandatoryReportBackNEW.rpt")
                                  : QStringLiteral("MandatoryReportBack.rpt"),
                      period + frmView::Bindings{{QStringLiteral("ADMINISTRATOR"), v.Title()}});
    // The order matters: a section's place in this list picks its holder below, so new sections
    // belong at the end.
    QStringList sections{
        QStringLiteral("Top10CausesofConfinemet.rpt"), QStringLiteral("Top10Procedures.rpt"),
        QStringLiteral("ObstetricalProcedure.rpt"), QStringLiteral("CeasarianSection.rpt"),
        QStringLiteral("MortalityCensus.rpt")};
    if (option == 1) {
        sections << QStringLiteral("SurgicalSterilization.rpt")
                 << QStringLiteral("Top5Referrals.rpt");
    } else if (option == 2) {
        sections << QStringLiteral("Top5AdverseDrug.rpt");
    }
    // Paired with the sections by index, and not in numeric order: the sixth is subReport10. With
    // option 1, SurgicalSterilization (index 5) goes to subReport10 and Top5Referrals (index 6) to
    // subReport6; with option 2, Top5AdverseDrug takes subReport10.
    static const frmView::Holder holders[] = {
        frmView::subReport,  frmView::subReport2,  frmView::subReport3, frmView::subReport4,
        frmView::subReport5, frmView::subReport10, frmView::subReport6, frmView::subReport7};
    // The loop is bounded by the sections alone, so the holders must be at least as many.
    for (int i = 0; i < sections.size(); ++i) {
        frmView::bindByName(v.openSubreport(holders[i], sections.at(i)), period);
    }
}

namespace printing {

// Returns the one summary that the whole program shares, built on the first call and changeable
// through the reference.
clsSummary& objSummary() {
    static clsSummary summary;
    return summary;
}

}  // namespace printing

// Computes nothing itself: it prints the figures the shared summary holds at this moment, so they
// must be set through objSummary() before the report is opened.
DAVRELON_VIEW_KIND(35) {
    const printing::clsSummary& s = printing::objSummary();
    const state::Hospital& hospital = state::hospital();
    v.standardOpening(QStringLiteral("Summary of Activities for the Month"),
                      QStringLiteral("SummaryOfActivitiesForTheMonth.rpt"),
                      {{QStringLiteral("MONTH"), s.Month()},
                       {QStringLiteral("PREVMONTH"), s.PrevMonth()},
                       {QStringLiteral("ADMITTED"), s.Admitted()},
                       {QStringLiteral("NHIP"), s.NHIP()},
                       {QStringLiteral("DISCHARGED"), s.Discharged()},
                       {QStringLiteral("REMAINING"), s.Remaining()},
                       {QStringLiteral("DIRECTOR"), s.Director()},
                       {QStringLiteral("TOTALDISCHARGES"), s.TotalDischarges()},
                       {QStringLiteral("HOSPITALNAME"), hospital.strHospitalName},
                       {QStringLiteral("HOSPITALADDRESS"), hospital.strHospitalAddress}});
}
