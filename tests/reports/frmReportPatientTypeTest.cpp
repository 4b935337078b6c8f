/*
 * Opens the dialog frmReportPatientType and checks what it passes to the report viewer. Each case
 * picks an entry in Combo1, sets both dates and clicks cmdGenerate; the callback registered just
 * before the click turns the viewer's values into one text, which lands in seen and is compared as
 * a whole. A second test covers the heights, Escape and a type that leaves seen empty.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>

#include "ReportDialogFixture.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

class ReportPatientTypeTest : public testing_support::ReportDialogFixture {};

QString patientTypeViewer(printing::frmView& v) {
    QString option;
    // ReportOption throws when it holds no value; "unset" keeps that case apart from a real option
    // such as 1 or 2.
    try {
        option = QString::number(v.ReportOption());
    } catch (const std::exception&) {
        option = QStringLiteral("unset");
    }
    return QStringLiteral("WhatReport=%1;ReportType=%2;strOptType=%3;ReportOption=%4;%5-%6")
        .arg(v.WhatReport())
        .arg(v.ReportType())
        .arg(v.strOptType(), option, v.StartDate(), v.EndDate());
}

// Each type: its list of patient types, the kind, and what of the choice goes over (the
// position from 1 for 1 to 3, the text for 4 and 5, a fixed option for 6 and 7).
TEST_F(ReportPatientTypeTest, EachTypeHandsItsKindAndThePatientType) {
    const QStringList six{"Inpatient", "Outpatient", "Dialysis", "Covid", "RT-PCR", "All"};
    const QStringList four{"Inpatient", "Outpatient", "Dialysis", "All"};
    const QString p = "01/01/2024-01/31/2024";
    // Types 1 to 3 hand over the index plus one: index 5 gives ReportType 6, index 1 gives 2, and
    // no choice, -1, gives 0.
    const struct {
        int type;
        QStringList items;
        int choose;  // -1: nothing chosen
        bool typeFrame;
        QString seen;
    } typeCases[] = {
        {1, six, 5, true, "WhatReport=98;ReportType=6;strOptType=;ReportOption=unset;" + p},
        {2, six, -1, true, "WhatReport=97;ReportType=0;strOptType=;ReportOption=unset;" + p},
        {3, six, 1, true, "WhatReport=99;ReportType=2;strOptType=;ReportOption=unset;" + p},
        {4, four, 3, true, "WhatReport=78;ReportType=0;strOptType=All;ReportOption=unset;" + p},
        {5, four, -1, true, "WhatReport=79;ReportType=0;strOptType=;ReportOption=unset;" + p},
        {6, four, 0, false, "WhatReport=92;ReportType=0;strOptType=;ReportOption=1;" + p},
        {7, four, 2, false, "WhatReport=92;ReportType=0;strOptType=;ReportOption=2;" + p},
    };
    for (const auto& c : typeCases) {
        SCOPED_TRACE(c.type);
        // Without this reset and the cleared log, the viewer text of the case before would still
        // be in seen and the comparison with a single entry would fail.
        ui::Instances::unloadAll();
        seen.clear();
        open("frmReportPatientType", {{"ReportType", c.type}}, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Davrelon Reports");
            auto* list = child<QComboBox>(d, "Combo1");
            QStringList items;
            for (int i = 0; i < list->count(); ++i) {
                items << list->itemText(i);
            }
            EXPECT_EQ(items, c.items);
            EXPECT_EQ(list->currentIndex(), -1);
            EXPECT_EQ(child<QGroupBox>(d, "fraType")->isEnabled(), c.typeFrame);
            list->setCurrentIndex(c.choose);
            child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 1));
            child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 1, 31));
            expectViewer([](printing::frmView& v) {
                // An override cursor applies to the whole application, so a wait cursor still set
                // here would also show over the viewer.
                EXPECT_EQ(QApplication::overrideCursor(), nullptr);
                return patientTypeViewer(v);
            });
            click(d, "cmdGenerate");
        });
        EXPECT_EQ(seen, QStringList{"frmView " + c.seen});
    }
}

// Heights with the description on and off; Esc closes; another type shows nothing.
TEST_F(ReportPatientTypeTest, HeightsEscapeAndAnUnknownType) {
    for (bool show : {true, false}) {
        state::hospital().blnShowReportDescription = show;
        open("frmReportPatientType", {{"ReportType", 8}}, [&](QDialog& d) {
            EXPECT_EQ(child<QGroupBox>(d, "frmDescription")->isVisible(), show);
            // At 96 dpi a pixel is 15 twips, so 5280 is 352 pixels and 3045 is 203. The check is a
            // lower bound; a taller layout passes.
            EXPECT_GE(d.height(), ui::twipsToPixels(show ? 5280 : 3045));
            // No viewer is registered for this click, and seen must still be empty after both
            // passes.
            click(d, "cmdGenerate");
            QTest::keyClick(child<QComboBox>(d, "Combo1"), Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
    }
    EXPECT_EQ(seen, QStringList());
}

}  // namespace
