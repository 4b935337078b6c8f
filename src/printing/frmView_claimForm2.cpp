// Report kinds printed with Claim Form 2: Part V (or Parts 4 and 5), the claim's final
// diagnoses and its out-patient discharges.

#include "printing/frmView.h"
#include "ui/values/Conversions.h"

using printing::frmView;

DAVRELON_VIEW_KIND(37) {
    static const char* const files[] = {"Part5.rpt", "Part5new.rpt", "Part5_Blank.rpt",
                                        "Part5newPreprinted.rpt", "Part4And5.rpt"};
    const QString type = v.DavreType();
    const int n = type.size() == 1 ? type.at(0).digitValue() : 0;
    // Another type opens no template: the viewer says that the report did not open.
    const QString file = n >= 1 && n <= 5 ? QString::fromLatin1(files[n - 1]) : QString();
    v.standardOpening(QStringLiteral("Part V"), file,
                      {{QStringLiteral("OPTIONTYPE"), v.Title()},
                       {QStringLiteral("@IDNUM"), v.IdNum()},
                       {QStringLiteral("TOTALPF"), ui::Val(v.TotalPF())},
                       {QStringLiteral("TOTALCASHMEDS"), ui::Val(v.TotalDeduction())},
                       {QStringLiteral("CAPACITY"), v.OffCap()},
                       {QStringLiteral("SIGNATORY"), v.Signatory()}});
}

DAVRELON_VIEW_KIND(45) {
    v.standardOpening(QStringLiteral("Final Diagnosis"), QStringLiteral("NewClaimDiagnosis.rpt"),
                      {{QStringLiteral("@IDNUM"), v.IdNum()}});
}

DAVRELON_VIEW_KIND(48) {
    v.standardOpening(QStringLiteral("Final Diagnosis"), QStringLiteral("NewClaimDischarges.rpt"),
                      {{QStringLiteral("@IDNUM"), v.IdNum()},
                       {QStringLiteral("STARTDATE"), v.StartDate()},
                       {QStringLiteral("ENDDATE"), v.EndDate()},
                       {QStringLiteral("@DOCID"), v.DoctorID()}});
}
