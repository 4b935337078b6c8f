/*
 * Turns the choice made in the receivable dialog into a plan: the statements to run first, the
 * viewer with its values, and the statements to run afterwards. It runs and opens nothing itself,
 * so the caller has to carry out the parts in that order. A default for frmView is set first, and
 * the hospital's routing or the report type may then replace it. Whether the work rows are deleted
 * at the end is decided apart from the viewer chosen.
 */
#include "reports/ReceivableHandOver.h"

namespace reports {

namespace {

// The payment-status procedure that prepares the user's rows of types 1 to 4.
QString paymentStatusProcedure(int type, bool updated, bool viewAll) {
    // A row for each type from 1 to 4; the columns are updated, all and plain. Fully paid has no
    // procedure of its own for all, so its last two columns are the same.
    static const char* const procedures[4][3] = {
        {"DavreRep_GetUnderPaidUpdated", "DavreRep_GetUnderPaidAll", "DavreRep_GetUnderPaid"},
        {"DavreRep_GetOverPaidUpdated", "DavreRep_GetOverPaidAll", "DavreRep_GetOverPaid"},
        {"DavreRep_GetFullyPaidUpdated", "DavreRep_GetFullyPaid", "DavreRep_GetFullyPaid"},
        {"DavreRep_GetUnPaidUpdated", "DavreRep_GetUnPaidAll", "DavreRep_GetUnPaid"},
    };
    // Updated outranks "All". Type 2 with "All" ticked and not updated takes column 1,
    // DavreRep_GetOverPaidAll; with both set it takes column 0. The type must be 1 to 4, which the
    // caller checks.
    const int column = updated ? 0 : viewAll ? 1 : 2;
    return QString::fromLatin1(procedures[type - 1][column]);
}

// Types after whose report the user's work rows stay.
bool keepsWorkRows(int handed) {
    return handed == 6 || (handed >= 8 && handed <= 20);
}

}  // namespace

ReceivableHandOver receivableHandOver(const ReceivableChoice& c) {
    ReceivableHandOver h;
    const int type = c.reportType;
    // "All" ticked hands "ALL" over as the type's text and its code, at every hospital and to
    // every statement and report, so that every member type is listed and the page says so.
    const QString text = c.viewAll ? QStringLiteral("ALL") : c.description;
    const QString code = c.viewAll ? QStringLiteral("ALL") : c.code;
    const QString category = c.perDoctor ? QStringLiteral("1") : QStringLiteral("2");
    const QString option = c.tbDots ? QStringLiteral("2") : QStringLiteral("1");
    // Type 6 with "All" ticked goes to the default viewer as report type 8. The routing below
    // still goes by the type chosen.
    const int handed = type == 6 && c.viewAll ? 8 : type;

    // Tested before anything is added, so a refused choice returns with no statements, viewer or
    // values. Only a hospital that routes its reports asks for this right.
    if (c.routed && type == 11 && c.tbDots && !c.tbDotsDoctorsRight) {
        h.refused = true;
        return h;
    }
    if (type >= 1 && type <= 4) {
        h.prepare << Statement{paymentStatusProcedure(type, c.isUpdated, c.viewAll),
                               {c.start, c.end, code, c.employeeCode}};
    }
    const ViewerValues standard = {{QStringLiteral("WhatReport"), 5},
                                   {QStringLiteral("ReportType"), handed},
                                   {QStringLiteral("PatientName"), c.patientType},
                                   {QStringLiteral("StartDate"), c.start},
                                   {QStringLiteral("Category"), category},
                                   {QStringLiteral("EndDate"), c.end},
                                   {QStringLiteral("Agency"), text},
                                   {QStringLiteral("DavreType"), code}};
    const ViewerValues period = {{QStringLiteral("StartDate"), c.start},
                                 {QStringLiteral("EndDate"), c.end}};
    const ViewerValues membership = {{QStringLiteral("Agency"), text},
                                     {QStringLiteral("DavreType"), code}};
    // Replaces the viewer and the whole list of values, so nothing of the default set earlier is
    // left over. The same holds for `first`.
    const auto second = [&](int kind, const ViewerValues& rest) {
        h.viewer = QStringLiteral("frmView2");
        h.values = ViewerValues{{QStringLiteral("WhatReport"), kind}} + rest;
    };
    const auto first = [&](const ViewerValues& values) {
        h.viewer = QStringLiteral("frmView");
        h.values = values;
    };
    // The default: kind 5 with the standard values; the receivable reports also tell the
    // option shown (at every hospital, so that no earlier report's option is taken).
    first(standard);
    if (type == 9 || type == 11) {
        h.values << ViewerValue{QStringLiteral("strOptType"), option};
        if (type == 9 && c.routed) {
            h.values << ViewerValue{QStringLiteral("IntFormatType"), c.formatType};
        }
    }
    // Type 16 goes to kind 17 of the second viewer whether or not the hospital routes its reports.
    if (type == 16) {
        second(17, period + membership);
    } else if (c.routed) {
        const ViewerValues typed = {{QStringLiteral("ReportType"), type}};
        // A type without a case here, such as 1 or 9, keeps the default, with the option values
        // added above.
        switch (type) {
            case 4:
                // Carries the same values as the default; what changes is the viewer and the kind,
                // 6 instead of 5.
                second(6, ViewerValues{{QStringLiteral("ReportType"), 4},
                                       {QStringLiteral("PatientName"), c.patientType},
                                       {QStringLiteral("StartDate"), c.start},
                                       {QStringLiteral("Category"), category},
                                       {QStringLiteral("EndDate"), c.end}} +
                              membership);
                break;
            case 14:
                second(8, typed + period + membership);
                break;
            case 15:
                second(9, typed + period + membership);
                break;
            case 17:
            case 18:
            case 19:
            case 20:
                // The kinds follow the types at a distance of five: type 17 opens kind 22 and type
                // 20 opens kind 25.
                second(type + 5, typed + period + membership);
                break;
            case 21:
                second(33, period);
                break;
            case 22:
            case 25:
            case 26:
                // The three types share one kind, which can tell them apart by the report type
                // handed over.
                second(34, typed + period + membership);
                break;
            case 23:
            case 24:
                // Both types are handed over as report type 14 of kind 5, and strOptType alone
                // separates them. It comes from the type here, not from the TB-DOTS tick.
                first(ViewerValues{{QStringLiteral("WhatReport"), 5},
                                   {QStringLiteral("ReportType"), 14}} +
                      period +
                      ViewerValues{{QStringLiteral("strOptType"),
                                    type == 23 ? QStringLiteral("1") : QStringLiteral("2")}});
                break;
            case 27:
                first(ViewerValues{{QStringLiteral("WhatReport"), 95}} + period);
                break;
            default:
                break;
        }
    }
    // Goes by the dialog's type, not by the ReportType a route hands over: type 23 goes out as 14
    // but is tested as 23, so its rows are deleted. Types 1 to 5 and 7 are cleaned up as well.
    if (!keepsWorkRows(handed)) {
        h.cleanUp << Statement{QStringLiteral("DavreRep_DeleteUnderPaid"), {c.employeeCode}};
    }
    return h;
}

}  // namespace reports
