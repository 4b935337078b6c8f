// A print made again after other prints shows what it showed right after the start: each print
// takes a new viewer, and nothing an earlier print gave the viewer (a claim's figure, a report
// type) reaches the next. Walked on the demo from the main window's lists and menus.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMetaProperty>
#include <QRadioButton>

#include "WalkFixture.h"
#include "printing/engine/Report.h"
#include "printing/frmView.h"
#include "state/Settings.h"
#include "ui/values/Conversions.h"

namespace {

using walk::Backend;
using walk::child;

// What a print showed: every property of its viewer and every parameter of its report, by
// name.
using Shown = std::map<std::string, std::string>;

Shown shownBy(QDialog& d) {
    Shown shown;
    const QMetaObject& meta = *d.metaObject();
    for (int i = QDialog::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
        const char* name = meta.property(i).name();
        QString text;
        try {
            text = d.property(name).toString();
        } catch (const std::exception& e) {
            text = QStringLiteral("refused: ") + QString::fromUtf8(e.what());  // a reading getter
        }
        shown[name] = text.toStdString();
    }
    if (auto* viewer = qobject_cast<printing::frmView*>(&d); viewer && viewer->report()) {
        shown["report"] = viewer->report()->fileName().toStdString();
        for (engine::ParameterField& p : viewer->report()->ParameterFields()) {
            shown["param " + p.ParameterFieldName().toStdString()] =
                p.CurrentValue().toString().toStdString();
        }
    }
    return shown;
}

class FreshPrintsWalk : public walk::DemoDayOf<Backend> {
  protected:
    QString claim(const QString& sql, const QVariantList& params) {
        return value(sql, params).toString().trimmed();
    }
    // The claim selected in a list (the Computed list: its column 1; the Posted list: its
    // column 4), then the menu item chosen; the viewer it shows is read and closed.
    Shown print(int tab, const QString& idNum, const char* item) {
        main().ssTabMed()->setCurrentIndex(tab);
        if (tab == 3) {
            child<QCheckBox>(main(), "chkRecent")->setChecked(false);
            QTest::mouseClick(child<QRadioButton>(main(), "optInOut(0)"), Qt::LeftButton, {},
                              QPoint(8, 8));
        } else {
            QTest::mouseClick(child<QRadioButton>(main(), "optPT(0)"), Qt::LeftButton, {},
                              QPoint(8, 8));
        }
        search(tab, idNum);
        const int row = rowOf(tab, tab == 3 ? 1 : 4, idNum);
        EXPECT_GT(row, 0);
        if (row > 0) {
            clickRow(tab, row);
        }
        Shown shown;
        dialogs.expect("frmView", [&shown](QDialog& d) {
            shown = shownBy(d);
            return int(QDialog::Rejected);
        });
        choose(item);
        EXPECT_FALSE(dialogs.pending())
            << item
            << " showed no viewer; messages: " << messages.texts().join(" / ").toStdString();
        return shown;
    }
};

TEST_P(FreshPrintsWalk, APrintAfterAnotherClaimsPrintsShowsWhatItShowedAtTheStart) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    const state::Settings& g = state::settings();
    // A posted claim of the older forms (mnuPartVStandard prints its back page) and a
    // computed claim of the case rates not yet transmitted.
    const auto claimOf = [this](const char* transmitted, const QVariant& from, const QVariant& to) {
        return claim(QStringLiteral("SELECT C.IDNum FROM Davrelon.tbMedPatient C JOIN "
                                    "Patient_Data.tbPatient P ON P.IDNum = C.IDNum JOIN "
                                    "Davrelon.tbMedActual A ON A.IDNum = C.IDNum WHERE P.AdmDate "
                                    ">= ? AND P.AdmDate < ? AND C.TransDate IS ") +
                         QLatin1String(transmitted) + QStringLiteral(" ORDER BY C.IDNum"),
                     {from, to});
    };
    const QVariant first = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    const QVariant last = QDateTime(QDate(9999, 1, 1), QTime(0, 0));
    const QString older = claimOf("NOT NULL", first, g.datFormsImplementationDate);
    const QString computed = claimOf("NULL", g.datACRFormsImplementationDate, last);
    ASSERT_FALSE(older.isEmpty());
    ASSERT_FALSE(computed.isEmpty());

    Shown partV = print(4, older, "mnuPartVStandard");
    Shown parts = print(3, computed, "mnuNewFormat");
    ASSERT_EQ(partV["report"], "Part5new.rpt");
    ASSERT_EQ(QString::fromStdString(parts["IdNum"]), computed);
    // mnuNewFormat gives the viewer the claim's insurer figures: a later mnuPartVStandard that took
    // them would print them as the other claim's.
    ASSERT_NE(ui::Val(QString::fromStdString(parts["TotalDeduction"])), 0.0);

    // A statement with a report type of its own, then each print again.
    Shown statement = print(3, computed, "mnu_SOACompleteVer2");
    ASSERT_EQ(statement.at("ReportType"), "4");
    EXPECT_EQ(print(3, computed, "mnuNewFormat"), parts);
    EXPECT_EQ(print(4, older, "mnuPartVStandard"), partV);
    EXPECT_EQ(partV["TotalDeduction"], "");
    EXPECT_EQ(ui::Val(QString::fromStdString(partV["param TOTALCASHMEDS"])), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Backends, FreshPrintsWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
