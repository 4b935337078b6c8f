// "All" ticked in a report dialog lists every member type, on the demo hospital, through the
// dialog as a clerk uses it: the page lists as many claims as the pages of the types one by one
// together (the doctors' receivable: the same total too), and its heading names the type it
// lists, or "ALL".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "DemoFixture.h"
#include "EngineSupport.h"
#include "TestDb.h"
#include "printing/frmView.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

namespace {

using testing_support::Backend;

template <class T>
T* childOf(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The first day of every period typed here: each page prints it in the heading that names the
// member type.
const QString kFirstDay = QStringLiteral("01/01/2000");

// What a page of the report showed: its claims (the texts under "Adm. No."), the headings with
// the period (which name the member type), and the rightmost amount of the "Grand Total" line (0
// without one).
struct ListedPage {
    int claims = 0;
    QStringList headings;
    double grandTotal = 0.0;
    QStringList memberTypes;  // the texts under "Member Type", where the list has the column
};

ListedPage listedPage(engine::Report& report) {
    ListedPage listed;
    for (const printing_test::CapturedPage& page : printing_test::capture(report)) {
        const printing_test::DrawnText* number = page.find(QStringLiteral("Adm. No."));
        const printing_test::DrawnText* type = page.find(QStringLiteral("Member Type"));
        const printing_test::DrawnText* total = page.find(QStringLiteral("Grand Total"));
        double totalX = -1.0;
        for (const printing_test::DrawnText& t : page.texts) {
            if (number != nullptr && !t.bold && std::abs(t.at.x() - number->at.x()) < 0.5 &&
                t.at.y() > number->at.y()) {
                ++listed.claims;
            }
            if (type != nullptr && !t.bold && std::abs(t.at.x() - type->at.x()) < 0.5 &&
                t.at.y() > type->at.y() && !listed.memberTypes.contains(t.text)) {
                listed.memberTypes << t.text;
            }
            if (total != nullptr && std::abs(t.at.y() - total->at.y()) < 0.5 && t.at.x() > totalX) {
                totalX = t.at.x();
                listed.grandTotal = ui::Val(QString(t.text).remove(QLatin1Char(',')));
            }
            if (t.text.contains(kFirstDay)) {
                listed.headings << t.text;
            }
        }
    }
    return listed;
}

// A date typed into a report dialog's date box as the clerk types it.
void typeDate(QDateEdit* box, const QDate& date) {
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, date.toString(QStringLiteral("MMddyyyy")));
    EXPECT_EQ(box->date(), date) << box->objectName().toStdString();
}

// One report dialog with an "All" box, how it opens and how its period is typed.
struct AllBoxDialog {
    const char* name;
    const char* caption;  // of the case, in the failures
    ui::WindowArgs args;
    std::function<void(QDialog&)> period;
    bool totals;
};

class AllMemberTypes : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<testing_support::TestDb>(GetParam());
        if (!tdb_->available()) {
            GTEST_SKIP() << "no PostgreSQL";
        }
        printing_test::signInOnDemo(*tdb_, 60);
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        state::resetGlobals();
    }

    // The dialog opened, the period typed, the member type chosen (-1: "All" ticked with the
    // key, the list left on `greyed`), generated; what the page of its report listed.
    ListedPage generate(const AllBoxDialog& dialog, int type, int greyed, int* types = nullptr) {
        ListedPage listed;
        dialogs_.expect(QString::fromLatin1(dialog.name), [&](QDialog& d) {
            dialog.period(d);
            auto* list = childOf<QComboBox>(d, "cmbType");
            if (types != nullptr) {
                *types = list->count();
                typeNames_.clear();
                for (int i = 0; i < list->count(); ++i) {
                    typeNames_ << list->itemText(i).trimmed();
                }
            }
            list->setCurrentIndex(type >= 0 ? type : greyed);
            auto* all = childOf<QCheckBox>(d, "chkViewAll");
            if (type < 0) {
                all->setFocus(Qt::TabFocusReason);
                QTest::keyClick(all, Qt::Key_Space);
                EXPECT_TRUE(all->isChecked());
                EXPECT_FALSE(list->isEnabled());
            }
            dialogs_.expect("frmView", [&](QDialog& v) {
                engine::Report* report = static_cast<printing::frmView&>(v).report();
                EXPECT_NE(report, nullptr);
                if (report != nullptr) {
                    listed = listedPage(*report);
                }
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(childOf<QPushButton>(d, "cmdGenerate"), Qt::LeftButton);
            d.reject();
            return int(QDialog::Rejected);
        });
        ui::Windows::open(QString::fromLatin1(dialog.name), dialog.args);
        EXPECT_FALSE(dialogs_.pending()) << dialog.caption;
        return listed;
    }

    std::unique_ptr<testing_support::TestDb> tdb_;
    QStringList typeNames_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

void wholePeriod(QDialog& d) {
    typeDate(childOf<QDateEdit>(d, "dpStart"), QDate::fromString(kFirstDay, "MM/dd/yyyy"));
    typeDate(childOf<QDateEdit>(d, "dpEnd"), QDate::currentDate());
}

const AllBoxDialog allBoxDialogs[] = {
    {"frmReport",
     "doctors' receivable, in-patients",
     {{"ReportType", 11}, {"PatientType", "I"}},
     wholePeriod,
     true},
    {"frmReport",
     "doctors' receivable per doctor",
     {{"ReportType", 11}, {"PatientType", "I"}},
     [](QDialog& d) {
         wholePeriod(d);
         auto* perDoctor = childOf<QCheckBox>(d, "chkPerDoctor");
         perDoctor->setFocus(Qt::TabFocusReason);
         QTest::keyClick(perDoctor, Qt::Key_Space);
     },
     true},
    {"frmReport", "general ledger", {{"ReportType", 10}}, wholePeriod, false},
    {"frmReport", "aging by range", {{"ReportType", 5}}, wholePeriod, false},
    {"frmReportWPatienttype",
     "unpaid accounts by patient type",
     {{"ReportType", "1"}},
     wholePeriod,
     false},
    {"frmReportNew", "unpaid charges", {{"ReportType", "1"}}, wholePeriod, false},
};

// Each dialog: "All" ticked (whichever type the list was left on) lists the claims of every
// type, as many as its pages of each type together, and says "ALL"; a type chosen says its
// name. The doctors' receivable: the grand total of "All" is the sum of the types' totals.
TEST_P(AllMemberTypes, AllListsEveryTypeAndThePageSaysWhichTypeItLists) {
    for (const AllBoxDialog& dialog : allBoxDialogs) {
        SCOPED_TRACE(dialog.caption);
        int types = 0;
        const ListedPage first = generate(dialog, 0, 0, &types);
        ASSERT_GE(types, 2);
        int claims = first.claims;
        double total = first.grandTotal;
        int typesListed = first.claims > 0 ? 1 : 0;
        EXPECT_TRUE(first.headings.filter(typeNames_.value(0)).size() > 0)
            << first.headings.join(QStringLiteral(" / ")).toStdString();
        for (int type = 1; type < types; ++type) {
            const ListedPage one = generate(dialog, type, 0);
            EXPECT_TRUE(one.headings.filter(typeNames_.value(type)).size() > 0)
                << one.headings.join(QStringLiteral(" / ")).toStdString();
            claims += one.claims;
            total += one.grandTotal;
            typesListed += one.claims > 0 ? 1 : 0;
        }
        ASSERT_GE(typesListed, 2) << "the demo lists claims of two types at least";
        for (const int greyed : {0, types - 1}) {
            const ListedPage all = generate(dialog, -1, greyed);
            EXPECT_EQ(all.claims, claims) << "greyed " << greyed;
            if (dialog.totals) {
                EXPECT_NEAR(all.grandTotal, total, 0.005) << "greyed " << greyed;
                EXPECT_GE(all.memberTypes.size(), 2);
            }
            EXPECT_TRUE(all.headings.filter(QStringLiteral("ALL")).size() > 0)
                << all.headings.join(QStringLiteral(" / ")).toStdString();
        }
        EXPECT_EQ(messages_.count(), 0) << messages_.texts().join(" / ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, AllMemberTypes,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
