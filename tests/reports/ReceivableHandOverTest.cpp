/*
 * Checks the plan that receivableHandOver makes from a ReceivableChoice: the statements to run
 * before the viewer, the viewer with its values, and the statements to run after it. Each plan is
 * flattened into one line of text and compared with an expected line, so that a wrong procedure,
 * argument, viewer, value or order shows up in a single comparison. The plan is only read here:
 * its statements are not run and its viewer is not opened. A last test looks at the category
 * alone.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "reports/ReceivableHandOver.h"

namespace {

using reports::ReceivableChoice;

// Writes each statement as its procedure, a blank and its arguments joined with "|", and puts ", "
// between statements. An empty list gives an empty text, which is why an expected line with
// nothing to prepare starts with " / " and one with nothing to clean up ends with it.
QString receivableStatementsText(const QList<reports::Statement>& statements) {
    QStringList parts;
    for (const reports::Statement& s : statements) {
        QStringList values;
        for (const QVariant& v : s.args) {
            // Arguments are compared as text, so the number 3 and the string "3" look the same
            // here.
            values << v.toString();
        }
        parts << s.procedure + QLatin1Char(' ') + values.join(QLatin1Char('|'));
    }
    return parts.join(QStringLiteral(", "));
}

// "prepare / viewer values / clean-up", or "refused".
QString receivableHandOverText(const ReceivableChoice& choice) {
    const reports::ReceivableHandOver h = reports::receivableHandOver(choice);
    // A refusal replaces the whole line: whatever else the plan holds is not looked at, so the
    // expected text is the bare word.
    if (h.refused) {
        return QStringLiteral("refused");
    }
    return receivableStatementsText(h.prepare) + QStringLiteral(" / ") + h.viewer +
           QLatin1Char(' ') + reports::viewerValuesText(h.values) + QStringLiteral(" / ") +
           receivableStatementsText(h.cleanUp);
}

// The values for one membership type, in the order the viewer is to get them. They follow from the
// choice filled in below: "I" is its patient type, OWWA its description and 3 its code, while
// category 2 comes from leaving perDoctor alone.
const char* const kStd =
    "PatientName=I;StartDate=01/01/2024;Category=2;EndDate=01/31/2024;Agency=OWWA;DavreType=3";
// The same values with "view all" set: both the description and the code give way to ALL, though
// the choice still carries OWWA and 3.
const char* const kStdAll =
    "PatientName=I;StartDate=01/01/2024;Category=2;EndDate=01/31/2024;Agency=ALL;DavreType=ALL";
// The period alone, for the reports that take no patient name or category. Most of those rows add
// Agency and DavreType, or strOptType, after it.
const char* const kPeriod = "StartDate=01/01/2024;EndDate=01/31/2024";

// The Part's worked cases: which statement prepares the rows, which viewer and kind get which
// values in order, and whether the rows are removed after.
TEST(ReceivableHandOver, EachTypeAtRoutingAndOtherSites) {
    // The clean-up is keyed by the employee code of the choice, E100, the same code that ends the
    // arguments of each preparing statement in the table.
    const QString del = "DavreRep_DeleteUnderPaid E100";
    const QString period = QString::fromLatin1(kPeriod);
    const struct {
        const char* name;
        int type;
        // The flags in the order the rows give them. For example "false, false, true, true, false"
        // is a routed TB-DOTS site whose user lacks the doctors right: with type 11 that is
        // refused, while the same row with routed false goes through.
        bool updated, all, routed, tbDots, right;
        // Reaches the viewer as IntFormatType only in the routed row of type 9. The row for the
        // same type elsewhere also has 3 here, and its expected values end at strOptType=2.
        int format;
        // Preparation and clean-up vary independently: types 1 to 4 have both, type 7 only the
        // clean-up, and type 6 neither. Type 6 also changes its own number, going over as
        // ReportType 8 with "view all" and as 6 without.
        QString expected;
    } receivableCases[] = {
        {"underpaid, all", 1, false, true, false, false, false, 0,
         "DavreRep_GetUnderPaidAll 01/01/2024|01/31/2024|ALL|E100 / frmView "
         "WhatReport=5;ReportType=1;" +
             QString(kStdAll) + " / " + del},
        {"underpaid, one type", 1, false, false, true, false, false, 0,
         "DavreRep_GetUnderPaid 01/01/2024|01/31/2024|3|E100 / frmView WhatReport=5;ReportType=1;" +
             QString(kStd) + " / " + del},
        {"underpaid updated, all", 1, true, true, false, false, false, 0,
         "DavreRep_GetUnderPaidUpdated 01/01/2024|01/31/2024|ALL|E100 / frmView "
         "WhatReport=5;ReportType=1;" +
             QString(kStdAll) + " / " + del},
        {"overpaid, all", 2, false, true, false, false, false, 0,
         "DavreRep_GetOverPaidAll 01/01/2024|01/31/2024|ALL|E100 / frmView "
         "WhatReport=5;ReportType=2;" +
             QString(kStdAll) + " / " + del},
        {"fully paid never all", 3, false, true, false, false, false, 0,
         "DavreRep_GetFullyPaid 01/01/2024|01/31/2024|ALL|E100 / frmView "
         "WhatReport=5;ReportType=3;" +
             QString(kStdAll) + " / " + del},
        {"unpaid, routed", 4, false, false, true, false, false, 0,
         "DavreRep_GetUnPaid 01/01/2024|01/31/2024|3|E100 / frmView2 WhatReport=6;ReportType=4;"
         "PatientName=I;StartDate=01/01/2024;Category=2;EndDate=01/31/2024;Agency=OWWA;DavreType=3 "
         "/ " +
             del},
        {"unpaid updated, elsewhere", 4, true, false, false, false, false, 0,
         "DavreRep_GetUnPaidUpdated 01/01/2024|01/31/2024|3|E100 / frmView "
         "WhatReport=5;ReportType=4;" +
             QString(kStd) + " / " + del},
        {"denied, all is 8", 6, false, true, true, false, false, 0,
         " / frmView WhatReport=5;ReportType=8;" + QString(kStdAll) + " / "},
        {"denied, one type", 6, false, false, false, false, false, 0,
         " / frmView WhatReport=5;ReportType=6;" + QString(kStd) + " / "},
        {"refunded", 7, false, false, false, false, false, 0,
         " / frmView WhatReport=5;ReportType=7;" + QString(kStd) + " / " + del},
        {"receivable, routed, all, format 3", 9, false, true, true, true, false, 3,
         " / frmView WhatReport=5;ReportType=9;PatientName=I;StartDate=01/01/2024;Category=2;"
         "EndDate=01/31/2024;Agency=ALL;DavreType=ALL;strOptType=2;IntFormatType=3 / "},
        {"receivable elsewhere: the option shown", 9, false, true, false, true, false, 3,
         " / frmView WhatReport=5;ReportType=9;" + QString(kStdAll) + ";strOptType=2 / "},
        {"doctors, TB-DOTS without the right", 11, false, false, true, true, false, 0, "refused"},
        {"doctors, TB-DOTS with the right", 11, false, false, true, true, true, 0,
         " / frmView WhatReport=5;ReportType=11;" + QString(kStd) + ";strOptType=2 / "},
        {"doctors elsewhere: no refusal", 11, false, false, false, true, false, 0,
         " / frmView WhatReport=5;ReportType=11;" + QString(kStd) + ";strOptType=2 / "},
        {"collections, routed", 14, false, false, true, false, false, 0,
         " / frmView2 WhatReport=8;ReportType=14;" + period + ";Agency=OWWA;DavreType=3 / "},
        {"claims in progress, routed", 15, false, false, true, false, false, 0,
         " / frmView2 WhatReport=9;ReportType=15;" + period + ";Agency=OWWA;DavreType=3 / "},
        {"tracking list at every site", 16, false, false, false, false, false, 0,
         " / frmView2 WhatReport=17;" + period + ";Agency=OWWA;DavreType=3 / "},
        {"over payment, routed", 17, false, false, true, false, false, 0,
         " / frmView2 WhatReport=22;ReportType=17;" + period + ";Agency=OWWA;DavreType=3 / "},
        {"withholding tax, routed", 20, false, false, true, false, false, 0,
         " / frmView2 WhatReport=25;ReportType=20;" + period + ";Agency=OWWA;DavreType=3 / "},
        {"withholding tax elsewhere", 20, false, false, false, false, false, 0,
         " / frmView WhatReport=5;ReportType=20;" + QString(kStd) + " / "},
        {"OPD payments, routed", 21, false, false, true, false, false, 0,
         " / frmView2 WhatReport=33;" + period + " / " + del},
        {"returned by RTH date, routed", 25, false, false, true, false, false, 0,
         " / frmView2 WhatReport=34;ReportType=25;" + period + ";Agency=OWWA;DavreType=3 / " + del},
        {"monitoring, hospital", 23, false, false, true, false, false, 0,
         " / frmView WhatReport=5;ReportType=14;" + period + ";strOptType=1 / " + del},
        {"monitoring, doctors", 24, false, false, true, false, false, 0,
         " / frmView WhatReport=5;ReportType=14;" + period + ";strOptType=2 / " + del},
        {"filed claims monitoring", 27, false, false, true, false, false, 0,
         " / frmView WhatReport=95;" + period + " / " + del},
    };
    for (const auto& c : receivableCases) {
        // A new choice for each row, so that no flag of the row before is carried over. perDoctor
        // is not set in this loop, which is what makes category 2 the expected one throughout.
        ReceivableChoice choice;
        choice.reportType = c.type;
        choice.isUpdated = c.updated;
        choice.viewAll = c.all;
        choice.start = "01/01/2024";
        choice.end = "01/31/2024";
        // The code and the description are the same in every row, also where "view all" is set, so
        // the ALL in those expected lines has to come from receivableHandOver itself.
        choice.code = "3";
        choice.description = "OWWA";
        choice.patientType = "I";
        choice.formatType = c.format;
        choice.tbDots = c.tbDots;
        choice.routed = c.routed;
        choice.tbDotsDoctorsRight = c.right;
        choice.employeeCode = "E100";
        // The row's name is added to a failure, since the rows share one test and the loop goes on
        // after a mismatch.
        EXPECT_EQ(receivableHandOverText(choice), c.expected) << c.name;
    }
}

// "Per Doctor" is category 1; without it, 2.
TEST(ReceivableHandOver, PerDoctorIsCategoryOne) {
    // Only the type and perDoctor are set. The check searches the values for the category instead
    // of comparing the whole line, so the empty period and names do not matter.
    ReceivableChoice choice;
    choice.reportType = 11;
    choice.perDoctor = true;
    EXPECT_TRUE(reports::viewerValuesText(reports::receivableHandOver(choice).values)
                    .contains("Category=1"));
}

}  // namespace
