// The payment registers' window ("O.R. Information") as the report list opens it: the
// hospitals' ways at opening, the list procedure each filter asks for, "&Generate Report" after
// each click, the values handed to the viewers, the description panel and the breakdown, on a
// database built from the schema.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "data/Procedures.h"
#include "data/Session.h"
#include "payments/PaymentRegisterCalls.h"
#include "state/Hospital.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

const char* const kRegisterProcedures[] = {"Davre_ORList",           "Davre_ORListByDateRange",
                                           "Davre_ORListAll",        "Davre_ORListAllByDateRange",
                                           "Davre_APVList",          "Davre_APVListByDateRange",
                                           "Davre_APVListAll",       "Davre_APVListAllByDateRange",
                                           "Davre_ORBreakDownList",  "Davre_ORBreakDownListAll",
                                           "Davre_APVBreakDownList", "Davre_APVBreakDownListAll"};

TEST(PaymentRegisterCalls, TheListProcedureFollowsTheFilters) {
    // Each flag changes one part of the call: a period adds ByDateRange and the two dates, all
    // types adds All and drops the leading member type, and receipts chooses between OR and APV.
    // The arguments keep the order type, search, start, end.
    const struct {
        bool period;
        bool allTypes;
        bool receipts;
        const char* call;
    } cases[] = {
        {true, true, true, "Davre_ORListAllByDateRange S|A|B"},
        {true, true, false, "Davre_APVListAllByDateRange S|A|B"},
        {true, false, true, "Davre_ORListByDateRange 2|S|A|B"},
        {true, false, false, "Davre_APVListByDateRange 2|S|A|B"},
        {false, true, true, "Davre_ORListAll S"},
        {false, true, false, "Davre_APVListAll S"},
        {false, false, true, "Davre_ORList 2|S"},
        {false, false, false, "Davre_APVList 2|S"},
    };
    for (const auto& c : cases) {
        const payments::RegisterCall call =
            payments::registerListCall(c.period, c.allTypes, c.receipts, "2", "S", "A", "B");
        EXPECT_EQ(call.procedure + " " + QVariant(call.args).toStringList().join("|"), c.call);
    }
    // Blanks around the number are trimmed, so " OR-1 " is asked for as OR-1, followed by the
    // member type.
    const payments::RegisterCall one = payments::registerBreakdownCall(true, false, " OR-1 ", "3");
    EXPECT_EQ(one.procedure + " " + QVariant(one.args).toStringList().join("|"),
              "Davre_ORBreakDownList OR-1|3");
    // With all types the member type 3 is left out of the arguments.
    const payments::RegisterCall all = payments::registerBreakdownCall(false, true, "V-1 ", "3");
    EXPECT_EQ(all.procedure + " " + QVariant(all.args).toStringList().join("|"),
              "Davre_APVBreakDownListAll V-1");
}

// Member types 1 SSS, 2 GSIS, 3 OWWA; receipts OR-100 (two claims, 03/05 and 03/10/2024),
// OR-200 (03/31/2024) and the vouchers V-1, V-2 under them.
class PaymentRegisters : public ::testing::Test {
  protected:
    // Builds the database first, then the recorders, then the viewers. A skip returns before the
    // last two exist; TearDown still runs then and finds empty lists.
    void SetUp() override {
        // backend() is virtual and is called here rather than in a constructor, so a derived
        // fixture's engine is the one used.
        db_ = std::make_unique<testing_support::LookupDb>(backend());
        if (!db_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        for (const auto& [code, name] :
             {std::pair{1, "SSS"}, std::pair{2, "GSIS"}, std::pair{3, "OWWA"}}) {
            db_->insert("Davrelon.tbMedType", {{"code", code}, {"Name", name}});
        }
        // OR-100 covers two claims on different days, so its list row has to add 600 + 300.5 and
        // pick one of two dates. OR-300 belongs to type 2 and must stay out of the first type's
        // list. The apostrophe in O'NEIL has to survive the way into the table and back.
        claim("101", "1", "DELA CRUZ", "OR-100", "V-1", QDate(2024, 3, 5), "600");
        claim("102", "1", "O'NEIL", "OR-100", "V-1", QDate(2024, 3, 10), "300.5");
        claim("103", "1", "REYES", "OR-200", "V-2", QDate(2024, 3, 31), "100");
        claim("104", "2", "SANTOS", "OR-300", "V-3", QDate(2024, 3, 1), "50");
        for (const char* name : kRegisterProcedures) {
            const data::Procedure real = *data::Procedures::find(name);
            const QString procedure = QString::fromLatin1(name);
            recorders_.push_back(
                std::make_unique<data::Procedures::StandIn>(data::Procedures::standIn(
                    name, [this, real, procedure](data::Db& d, const QVariantList& a) {
                        // Logged before the real procedure runs, as its name, a blank and the
                        // arguments joined by bars. An empty last argument shows as a trailing
                        // bar: type 1 with no search is "Davre_ORList 1|".
                        calls << procedure + " " + QVariant(a).toStringList().join("|");
                        return real(d, a);
                    })));
        }
        for (const char* viewerName : {"frmView", "frmView3"}) {
            // Opening either viewer opens no window; it leaves its name and arguments in the
            // fixture for generate() and handedText().
            const QString name = QString::fromLatin1(viewerName);
            viewers_.push_back(std::make_unique<ui::Windows::StandIn>(ui::Windows::standIn(
                name, ui::WindowEntry{[this, name](const ui::WindowArgs& args) {
                                          viewer = name;
                                          handed = args;
                                          return QVariant();
                                      },
                                      {}})));
        }
    }
    // The engine of the database.
    virtual testing_support::Backend backend() const { return testing_support::Backend::SQLite; }
    void TearDown() override {
        viewers_.clear();
        recorders_.clear();
        ui::Instances::unloadAll();
        db_.reset();
    }
    // Adds one claim with a single payment of order 1. The id must be new for each call, and the
    // index number is made from it (101 gives IX-101). Every claim gets the same admission and
    // discharge, so the confinement column reads alike for all of them.
    void claim(const char* id, const char* type, const char* last, const char* receipt,
               const char* voucher, const QDate& paid, const char* amount) {
        db_->insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                              {"MemberType", type},
                                              {"LastName", last},
                                              {"FirstName", "ANA"},
                                              {"IndexNumber", QString("IX-") + id},
                                              {"AdmDate", testing_support::at(2024, 2, 27, 8)},
                                              {"DcrDate", testing_support::at(2024, 3, 2, 10)}});
        db_->insert("Davrelon.tbMedPayment", {{"IDNum", id},
                                              {"PaymentOrder", "1"},
                                              {"ORNumber", receipt},
                                              {"APVNum", voucher},
                                              {"DatePaid", paid},
                                              {"Amount", QString::fromLatin1(amount)}});
    }
    // Opens the window at the site as the report list does and runs `drive` in it.
    void open(const char* site, int reportType, const std::function<void(QDialog&)>& drive) {
        // The site is set before the window is opened because the window arranges itself by it
        // while opening.
        state::hospital().strSiteCode = QString::fromLatin1(site);
        // Cleared before the window opens, so the lists asked for during opening are in `calls`
        // when `drive` starts.
        calls.clear();
        // The script is queued first and runs when the dialog comes up. Returning Rejected ends
        // the dialog without any button being pressed.
        dialogs_.expect("frmORList", [drive](QDialog& d) {
            drive(d);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmORList", {{"DescriptionType", 29}, {"ReportType", reportType}});
    }
    // Reads a column from row 1 on, as row 0 holds the headings; a grid with no data rows gives an
    // empty list.
    static QStringList column(ui::FlexGrid& g, int col) {
        QStringList cells;
        for (int r = 1; r < g.Rows(); ++r) {
            cells << g.TextMatrix(r, col);
        }
        return cells;
    }
    // Clicks four pixels from the left edge at mid height, where the box or the round button is
    // drawn. A check box or radio button wider than its text would ignore a click at its centre.
    static void click(QDialog& d, const char* name) {
        QAbstractButton* b = child<QAbstractButton>(d, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    static bool generating(QDialog& d) { return child<QPushButton>(d, "cmdGenerate")->isEnabled(); }
    // Empties the last hand-over first. Qt drops a mouse click on a disabled button, so an empty
    // `viewer` afterwards means that nothing was generated.
    void generate(QDialog& d) {
        viewer.clear();
        handed.clear();
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerate"), Qt::LeftButton);
    }
    // Writes the hand-over as the viewer's name and key=value pairs in key order, so a test
    // compares the whole set at once and an argument too many or too few shows up.
    QString handedText() const {
        QStringList parts;
        for (auto it = handed.cbegin(); it != handed.cend(); ++it) {
            parts << it.key() + "=" + it.value().toString();
        }
        return viewer + " " + parts.join(";");
    }

    // The procedure calls since the last clear, in the order they were made.
    QStringList calls;
    // The name of the viewer opened last, empty when none was opened since generate() cleared it.
    QString viewer;
    ui::WindowArgs handed;
    ScriptedDialogs dialogs_;
    ScriptedMessages messages_;

  private:
    std::unique_ptr<testing_support::LookupDb> db_;
    std::vector<std::unique_ptr<data::Procedures::StandIn>> recorders_;
    std::vector<std::unique_ptr<ui::Windows::StandIn>> viewers_;
};

TEST_F(PaymentRegisters, EachHospitalsWayAtOpening) {
    // `apv` and `dates` say whether the voucher and date options are offered, `allReceipts`
    // whether that box starts ticked. A ticked box turns the search and the list off, which is why
    // both are compared with its opposite.
    const struct {
        const char* site;
        bool apv;
        bool dates;
        bool allReceipts;
        bool pickersOn;
        QDate pickers;
    } cases[] = {
        {"", false, false, true, false, QDate(1990, 1, 1)},
        {"KVW", false, false, true, false, QDate(1990, 1, 1)},
        {"OVYRK", true, false, false, false, QDate(1990, 1, 1)},
        {"YRQ", false, true, false, true, QDate(1999, 10, 19)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        open(c.site, 3, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "O.R. Information");
            EXPECT_TRUE(child<QRadioButton>(d, "OptByOR")->isChecked());
            // isVisibleTo asks whether the control would show along with the dialog, so the answer
            // does not depend on the dialog being on screen.
            EXPECT_EQ(child<QRadioButton>(d, "optByAPV")->isVisibleTo(&d), c.apv);
            EXPECT_EQ(child<QRadioButton>(d, "OptByDate")->isVisibleTo(&d), c.dates);
            EXPECT_EQ(child<QCheckBox>(d, "chkAllOR")->isChecked(), c.allReceipts);
            EXPECT_EQ(child<QLineEdit>(d, "txtSearch")->isEnabled(), !c.allReceipts);
            EXPECT_EQ(child<ui::FlexGrid>(d, "flexMSHORList")->isEnabled(), !c.allReceipts);
            for (const char* name : {"dpStart", "dpEnd"}) {
                auto* picker = child<QDateEdit>(d, name);
                EXPECT_TRUE(picker->isVisibleTo(&d));
                EXPECT_EQ(picker->isEnabled(), c.pickersOn);
                EXPECT_EQ(picker->date(), c.pickers);
                EXPECT_EQ(picker->maximumDate(), QDate::currentDate());
            }
            // The first activation lists the receipts of the first member type.
            EXPECT_EQ(calls, QStringList({"Davre_ORList 1|", "Davre_ORBreakDownList OR-200|1"}));
            // The latest receipt comes first. OR-100 shows the later of its two dates, 03/10, and
            // the sum 600 + 300.5 = 900.50. The breakdown belongs to the first row, OR-200, and so
            // lists claim 103.
            auto& list = *child<ui::FlexGrid>(d, "flexMSHORList");
            EXPECT_EQ(column(list, 0), QStringList({"OR-200", "OR-100"}));
            EXPECT_EQ(column(list, 1), QStringList({"03/31/2024", "03/10/2024"}));
            EXPECT_EQ(column(list, 2), QStringList({"100.00", "900.50"}));
            EXPECT_EQ(column(*child<ui::FlexGrid>(d, "flexMSHORDetails"), 0), QStringList({"103"}));
            EXPECT_TRUE(generating(d));
            if (QString(c.site) == "OVYRK") {
                testing_support::screenshot(d, "frmORList");
            }
        });
    }
    // The report type the window is opened with decides its caption.
    for (const auto& [type, caption] :
         {std::pair{1, "Refundable by O.R. #"}, std::pair{2, "Payment Register"},
          std::pair{3, "O.R. Information"}}) {
        open("", type, [&](QDialog& d) { EXPECT_EQ(d.windowTitle(), caption); });
    }
}

TEST_F(PaymentRegisters, FiltersAskForTheirListAndOptionsReloadWithTheFirstType) {
    open("OVYRK", 2, [&](QDialog& d) {
        auto* search = child<QLineEdit>(d, "txtSearch");
        calls.clear();
        // The box turns the text to capitals but keeps the leading blank; the blank is trimmed
        // when the list is asked for. Each key reloads, so the call is looked for among several
        // and just the last breakdown is compared.
        QTest::keyClicks(search, " or-1");
        EXPECT_EQ(search->text(), " OR-1");
        EXPECT_EQ(calls.last(), "Davre_ORBreakDownList OR-100|1");
        EXPECT_TRUE(calls.contains("Davre_ORList 1|OR-1"));
        // Ticking the period first lists with the first type, no search and no dates.
        calls.clear();
        click(d, "chkDate");
        EXPECT_EQ(calls.first(), "Davre_ORListByDateRange 1|||");
        calls.clear();
        // Changing a date brings the typed search back into the call. The end date has not been
        // touched yet, so it still goes out as 01/01/1990.
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 3, 1));
        EXPECT_EQ(calls.first(), "Davre_ORListByDateRange 1|OR-1|03/01/2024|01/01/1990");
        child<QComboBox>(d, "cmbType")->setCurrentIndex(1);
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 3, 31));
        calls.clear();
        click(d, "chkAll");
        EXPECT_FALSE(child<QComboBox>(d, "cmbType")->isEnabled());
        // Compared as a whole, so the number and order of calls count too: one list without a
        // member type, then the breakdown of its first receipt twice. OR-1 matches OR-100 alone.
        EXPECT_EQ(calls, QStringList({"Davre_ORListAllByDateRange OR-1|03/01/2024|03/31/2024",
                                      "Davre_ORBreakDownListAll OR-100",
                                      "Davre_ORBreakDownListAll OR-100"}));
        calls.clear();
        // Unticking all types returns to the chosen type 2 and keeps the search, but this first
        // call goes out with empty dates.
        click(d, "chkAll");
        EXPECT_EQ(calls.first(), "Davre_ORListByDateRange 2|OR-1||");
        // Vouchers: the first member type, no search, no dates.
        calls.clear();
        click(d, "optByAPV");
        EXPECT_TRUE(calls.contains("Davre_APVListByDateRange 1|||"));
        EXPECT_EQ(calls.last(), "Davre_APVBreakDownList V-2|2");
        EXPECT_EQ(child<QGroupBox>(d, "Frame1")->title(), "APV List");
        EXPECT_TRUE(search->text().isEmpty());
        calls.clear();
        // Unticking the period goes back to the list without dates, turns the pickers off and
        // resets the start to 1990.
        click(d, "chkDate");
        EXPECT_EQ(calls.first(), "Davre_APVList 1|");
        EXPECT_FALSE(child<QDateEdit>(d, "dpStart")->isEnabled());
        EXPECT_EQ(child<QDateEdit>(d, "dpStart")->date(), QDate(1990, 1, 1));
        calls.clear();
        click(d, "OptByOR");
        EXPECT_EQ(calls.first(), "Davre_ORList 1|");
        EXPECT_EQ(child<QGroupBox>(d, "Frame1")->title(), "OR List");
        // OVYRK shows the period with the receipts.
        EXPECT_TRUE(child<QDateEdit>(d, "dpStart")->isVisibleTo(&d));
    });
    open("", 2, [&](QDialog& d) {
        // This site opens with all receipts ticked, so the click unticks the box.
        click(d, "chkAllOR");
        // Only the receipts are offered here: the option's click as the window runs it.
        QMetaObject::invokeMethod(&d, "OptByOR_Click");
        EXPECT_FALSE(child<QDateEdit>(d, "dpStart")->isVisibleTo(&d));
    });
}

// The registers' search on each engine.
class PaymentRegisterSearch : public PaymentRegisters,
                              public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    // SetUp asks for the engine through this override, so the same claims and recorders are set up
    // on each one.
    testing_support::Backend backend() const override { return GetParam(); }
};

// A receipt is searched by the start of its number as the payment windows read a typed receipt:
// "OR" in front when it is typed without, the "N" of a hospital whose receipts carry it neither
// needed nor in the way (a receipt stored without it is found by its number typed with it); a
// voucher by the text typed.
TEST_P(PaymentRegisterSearch, AReceiptIsSearchedByItsNumberWithOrWithoutItsOR) {
    // The payment dates run downwards from 04/02 to 03/27 so that the latest-first order of the
    // lists is known: for 59000 that is OR5900011, OR5900012, OR5900021N.
    claim("105", "1", "LUNA", "OR5900011", "V-5", QDate(2024, 4, 2), "6174");
    claim("106", "1", "MERCADO", "OR5900012", "V-6", QDate(2024, 4, 1), "2500");
    claim("107", "1", "NAVARRO", "OR5900021N", "V-7", QDate(2024, 3, 30), "1234.5");
    // This claim and the next hold one receipt, stored with and without its OR. They must appear
    // as a single list row, OR5000548, with both claims 108 and 109 in the breakdown.
    claim("108", "1", "OCAMPO", "OR5000548", "V-8", QDate(2024, 3, 29), "900");
    claim("109", "1", "PASCUAL", "5000548", "V-8", QDate(2024, 3, 28), "100");
    // Begins with the same digits as OR5000548 but goes on by one. A search for OR5000548N must
    // not bring it up.
    claim("110", "1", "QUIZON", "OR50005481", "V-9", QDate(2024, 3, 27), "50");
    const struct {
        const char* site;
        bool vouchers;
        const char* typed;
        const char* call;  // the last list asked for
        QStringList listed;
        QStringList breakdown;  // the first one's claims
    } cases[] = {
        {"OVYRK", false, "5900011", "Davre_ORList 1|OR5900011", {"OR5900011"}, {"105"}},
        {"OVYRK", false, "OR5900011", "Davre_ORList 1|OR5900011", {"OR5900011"}, {"105"}},
        {"OVYRK",
         false,
         "or59000",
         "Davre_ORList 1|OR59000",
         {"OR5900011", "OR5900012", "OR5900021N"},
         {"105"}},
        {"OVYRK",
         false,
         "59000",
         "Davre_ORList 1|OR59000",
         {"OR5900011", "OR5900012", "OR5900021N"},
         {"105"}},
        {"OVYRK", true, "v-6", "Davre_APVList 1|V-6", {"V-6"}, {"106"}},
        // ZOPH's receipts carry the "N": a number typed without it still finds its receipt.
        {"ZOPH", false, "5900021", "Davre_ORList 1|OR5900021", {"OR5900021N"}, {"107"}},
        {"ZOPH", false, "OR5900021N", "Davre_ORList 1|OR5900021N", {"OR5900021N"}, {"107"}},
        // A receipt stored without the "N" (and, by an older version, bare), found by its number
        // typed with it; not another receipt whose number goes on past it.
        {"ZOPH", false, "OR5000548N", "Davre_ORList 1|OR5000548N", {"OR5000548"}, {"108", "109"}},
        {"ZOPH", false, "5000548n", "Davre_ORList 1|OR5000548N", {"OR5000548"}, {"108", "109"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " typed \"" + c.typed + "\"");
        open(c.site, 2, [&](QDialog& d) {
            // While all receipts is ticked the search box is disabled and would ignore the keys.
            if (child<QCheckBox>(d, "chkAllOR")->isChecked()) {
                click(d, "chkAllOR");  // the search box taken into use
            }
            if (c.vouchers) {
                click(d, "optByAPV");
            }
            auto* search = child<QLineEdit>(d, "txtSearch");
            search->setFocus();
            calls.clear();
            QTest::keyClicks(search, c.typed);
            // The blank at the end of the pattern keeps out the breakdowns and the All and
            // ByDateRange lists, whose names go on after List or differ before it.
            const QStringList lists =
                calls.filter(QRegularExpression(QStringLiteral("^Davre_(OR|APV)List ")));
            // value() gives an empty string for an index out of range, so the comparison fails
            // cleanly when no list was asked for.
            EXPECT_EQ(lists.value(lists.size() - 1), c.call);
            auto& list = *child<ui::FlexGrid>(d, "flexMSHORList");
            EXPECT_EQ(column(list, 0), c.listed);
            EXPECT_EQ(column(*child<ui::FlexGrid>(d, "flexMSHORDetails"), 0), c.breakdown);
            EXPECT_TRUE(generating(d));
        });
    }
}

TEST_F(PaymentRegisters, GenerateIsOffOnlyWhereNoRegisterCanBePrinted) {
    open("", 2, [&](QDialog& d) {
        // chkDate, chkAllOR, chkAll after each click.
        const struct {
            // The clicks add up from the opening state, with just chkAllOR ticked. The button goes
            // off exactly when all types and all receipts are ticked without a period: the first
            // click reaches that state, the period lifts it, and unticking the period brings it
            // back.
            const char* box;
            bool enabled;
        } steps[] = {{"chkAll", false},  {"chkDate", true},   {"chkDate", false},
                     {"chkAllOR", true}, {"chkAllOR", false}, {"chkAll", true},
                     {"chkAllOR", true}, {"chkAll", true},    {"chkAllOR", false}};
        for (const auto& s : steps) {
            click(d, s.box);
            EXPECT_EQ(generating(d), s.enabled) << s.box;
        }
    });
    open("OVYRK", 2, [&](QDialog& d) {
        click(d, "optByAPV");
        EXPECT_TRUE(generating(d));
        click(d, "chkAllOR");
        EXPECT_FALSE(generating(d));  // every receipt with vouchers has no register
        click(d, "chkAllOR");
        EXPECT_TRUE(generating(d));
        // A reload that finds nothing: the two-column list, nothing to print, breakdown kept.
        const QStringList breakdown = column(*child<ui::FlexGrid>(d, "flexMSHORDetails"), 0);
        // No receipt or voucher starts with ZZ, so the reload comes back empty and the amount
        // column goes with it.
        QTest::keyClicks(child<QLineEdit>(d, "txtSearch"), "zz");
        auto& list = *child<ui::FlexGrid>(d, "flexMSHORList");
        EXPECT_EQ(list.FormatString(), "<OR. # |<Date");
        EXPECT_EQ(list.Cols(), 2);
        EXPECT_FALSE(generating(d));
        EXPECT_EQ(column(*child<ui::FlexGrid>(d, "flexMSHORDetails"), 0), breakdown);
    });
    open("YRQ", 2, [&](QDialog& d) {
        click(d, "OptByDate");
        EXPECT_FALSE(generating(d));
        EXPECT_FALSE(child<QLineEdit>(d, "txtSearch")->isVisibleTo(&d));
        EXPECT_FALSE(child<ui::FlexGrid>(d, "flexMSHORList")->isEnabled());
        // The button is off, so the click does nothing and no viewer is opened.
        generate(d);
        EXPECT_TRUE(viewer.isEmpty());
    });
}

TEST_F(PaymentRegisters, TheRegisterHandedToTheViewer) {
    open("", 2, [&](QDialog& d) {
        // The ReportType handed on follows the filters, not the 2 the window was opened with: it
        // is 1 here and 2 below, once a period and all types are chosen. The dates go along even
        // without a period, as the pickers' 01/01/1990.
        generate(d);
        EXPECT_EQ(handedText(),
                  "frmView Agency=SSS;DavreType=1;EndDate=01/01/1990;ORNumber=OR-200;"
                  "PaymentByAPV=false;ReportType=1;StartDate=01/01/1990;WhatReport=80");
        click(d, "chkDate");
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 3, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 3, 31));
        // With all types the agency becomes "ALL - ", while DavreType keeps the type selected in
        // the combo box.
        click(d, "chkAll");
        generate(d);
        EXPECT_EQ(handedText(),
                  "frmView Agency=ALL - ;DavreType=1;EndDate=03/31/2024;ORNumber=OR-200;"
                  "PaymentByAPV=false;ReportType=2;StartDate=03/01/2024;WhatReport=80");
    });
    // This site's register carries no dates. Its ReportType is 3 for one type and 5 for all types
    // with receipts, and 2 for all types and 3 for one with vouchers.
    open("OVYRK", 3, [&](QDialog& d) {
        child<QComboBox>(d, "cmbType")->setCurrentIndex(1);
        generate(d);
        EXPECT_EQ(handedText(),
                  "frmView Agency=GSIS;DavreType=2;ORNumber=OR-300;"
                  "PaymentByAPV=false;ReportType=3;WhatReport=24");
        click(d, "chkAll");
        generate(d);
        EXPECT_EQ(handedText(),
                  "frmView Agency=ALL - ;DavreType=2;ORNumber=OR-200;"
                  "PaymentByAPV=false;ReportType=5;WhatReport=24");
        // With vouchers, APVNumber takes the place of ORNumber and PaymentByAPV turns true.
        click(d, "optByAPV");
        generate(d);
        EXPECT_EQ(handedText(),
                  "frmView APVNumber=V-2;Agency=ALL - ;DavreType=2;"
                  "PaymentByAPV=true;ReportType=2;WhatReport=24");
        // Back on the single type GSIS, the first voucher is V-3, the one on its only claim.
        click(d, "chkAll");
        generate(d);
        EXPECT_EQ(handedText(),
                  "frmView APVNumber=V-3;Agency=GSIS;DavreType=2;"
                  "PaymentByAPV=true;ReportType=3;WhatReport=24");
    });
}

TEST_F(PaymentRegisters, ThePaymentSummaryTakesTheMemberTypesCode) {
    open("ZOPH", 2, [&](QDialog& d) {
        // Every type's receipts, so that each member type below has the same first receipt.
        click(d, "chkAllOR");
        click(d, "chkAll");
        // The first two types are handed on by their code, the third by its name, OWWA, and not as
        // 3.
        const struct {
            int index;
            const char* memberType;
        } cases[] = {{0, "1"}, {1, "2"}, {2, "OWWA"}};
        for (const auto& c : cases) {
            child<QComboBox>(d, "cmbType")->setCurrentIndex(c.index);
            generate(d);
            EXPECT_EQ(viewer, "frmView3");
            EXPECT_EQ(handed.value("WhatReport").toInt(), 16);
            EXPECT_EQ(handed.value("MemberType").toString(), c.memberType);
            EXPECT_EQ(handed.value("TotalORAmount").toDouble(), 0.0)
                << "the cashier has no receipt of that number";
        }
        // Still the latest receipt of all types although the combo box now stands on OWWA, which
        // has no payments. The start date is the day OR-200 was paid.
        EXPECT_EQ(handed.value("ORNumber").toString(), "OR-200");
        EXPECT_EQ(handed.value("StartDate").toString(), "03/31/2024");
    });
}

TEST_F(PaymentRegisters, TheBreakdownFollowsTheChosenReceipt) {
    open("OVYRK", 2, [&](QDialog& d) {
        auto& list = *child<ui::FlexGrid>(d, "flexMSHORList");
        QTableWidget* t = list.table();
        // The mouse event goes to the viewport because that is the widget of a table that receives
        // clicks on cells. Row 2 is the second receipt, OR-100, as row 0 holds the headings.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualItemRect(t->item(2, 0)).center());
        EXPECT_EQ(child<QGroupBox>(d, "fraOrDetails")->title(), "O.R. # OR-100 Details");
        auto& details = *child<ui::FlexGrid>(d, "flexMSHORDetails");
        EXPECT_EQ(details.FormatString(),
                  "<Adm. # |<Patient Name |<Amount |<Confinement |<Index #");
        EXPECT_EQ(column(details, 0), QStringList({"101", "102"}));
        // The blank after the first name is part of the text shown, so the expected names carry
        // it.
        EXPECT_EQ(column(details, 1), QStringList({"DELA CRUZ, ANA ", "O'NEIL, ANA "}));
        EXPECT_EQ(column(details, 2), QStringList({"600.00", "300.50"}));
        // The times of admission and discharge, 8 and 10 o'clock, are dropped from the
        // confinement.
        EXPECT_EQ(column(details, 3),
                  QStringList({"02/27/2024 - 03/02/2024", "02/27/2024 - 03/02/2024"}));
        EXPECT_EQ(column(details, 4), QStringList({"IX-101", "IX-102"}));
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(PaymentRegisters, TheDescriptionPanelSplitsAtTheFirstDash) {
    // The hospital's settings are shared by the whole program, so the flag is set before the
    // window opens and turned off again further down.
    state::hospital().blnShowReportDescription = true;
    // "Payments - by receipt" is cut at its dash: the text box gets "Payments ", and the caption
    // gets the rest, a dash and the name, " by receipt-Register". The blanks around the dash stay.
    const struct {
        const char* name;
        const char* description;
        int id;
        const char* caption;
        const char* text;
    } cases[] = {
        {"Register", "Payments - by receipt", 29, " by receipt-Register", "Payments "},
        {"", "", 99, "", "0"},  // no description: the text box shows the look-up's "0"
    };
    for (const auto& c : cases) {
        if (c.id == 29) {
            testing_support::insertRow(
                data::connection(), "Davrelon.tbReportsDescription",
                {{"ReportID", c.id}, {"Name", c.name}, {"Description", c.description}});
        }
        state::hospital().strSiteCode.clear();
        calls.clear();
        // The dialog is scripted here directly because open() passes DescriptionType 29 each time,
        // while the second case needs 99, which has no row.
        dialogs_.expect("frmORList", [&](QDialog& d) {
            EXPECT_TRUE(child<QGroupBox>(d, "frmDescription")->isVisibleTo(&d));
            EXPECT_EQ(child<QGroupBox>(d, "frmDescription")->title(), c.caption);
            EXPECT_EQ(child<QPlainTextEdit>(d, "txtDescription")->toPlainText(), c.text);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmORList", {{"DescriptionType", c.id}, {"ReportType", 2}});
    }
    // Turned off before the last opening, which shows that the panel stays hidden then, and so
    // that the flag does not carry over into later tests.
    state::hospital().blnShowReportDescription = false;
    open("", 2,
         [&](QDialog& d) { EXPECT_FALSE(child<QGroupBox>(d, "frmDescription")->isVisibleTo(&d)); });
}

// Runs the search test on each engine. The tests of the base fixture are plain TEST_F and run
// once, on SQLite.
INSTANTIATE_BACKENDS(PaymentRegisterSearch);

}  // namespace
