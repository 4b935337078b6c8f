/*
 * Checks the report engine from the outside: a typical test parses a template, sets parameter
 * values or formula texts, renders the report into memory and compares the recorded texts and
 * positions. Bad values and formulas are expected to show up in capture() rather than where they
 * are set, and one report can be rendered again after a change. The EngineData tests run against
 * database backends, with forty rows laid down before each of them. The template lookup test
 * changes the environment and global state and sets both again at its end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EngineSupport.h"
#include "TestDb.h"
#include "printing/engine/Barcode.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportFolders.h"
#include "printing/engine/Template.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"

using engine::ReportError;
using printing_test::capture;
using printing_test::reportFrom;

namespace {

// Rows for the list reports: groups A and B.
void fillLines(data::Db& db, int count) {
    db.execute(
        "CREATE TABLE IF NOT EXISTS Davrelon.tbTestLines (Grp TEXT, Item TEXT, Amount "
        "NUMERIC(18,4), TDate DATE, Seq INTEGER)");
    data::Transaction tx(db);
    for (int i = 1; i <= count; ++i) {
        // Integer division splits the rows: with count 40, rows 1 to 20 go to A and 21 to 40 to B.
        // Amounts then run from 10.5 to 420, and dates start at 02/02/2014, since i starts at 1.
        db.execute(
            "INSERT INTO Davrelon.tbTestLines (Grp, Item, Amount, TDate, Seq) VALUES "
            "(?, ?, ?, ?, ?)",
            {i <= count / 2 ? "A" : "B", QStringLiteral("Item %1").arg(i), i * 10.5,
             QDate(2014, 2, 1).addDays(i), i});
    }
    tx.commit();
}

// Declares one field of each kind the tests convert. The spaces in " StartDate " are part of the
// name and must appear in lookups and placeholders alike. AMOUNT, ISHEMO and STAMP have no
// default, which the defaults test relies on.
const char* const paramTemplate = R"(
<report page="A4" size="9">
  <parameters>
    <param name="@STRIDNUM" type="string" default="none"/>
    <param name=" StartDate " type="date" default="01/01/1900"/>
    <param name="AMOUNT" type="currency"/>
    <param name="ISHEMO" type="boolean"/>
    <param name="COUNT" type="number" default="7"/>
    <param name="STAMP" type="datetime"/>
  </parameters>
  <reportHeader>
    <text x="0" y="0" w="100">ID={?@STRIDNUM}</text>
    <text x="0" y="6" w="100">DATE={? StartDate |yyyy-mm-dd}</text>
    <text x="0" y="12" w="100">AMOUNT={?AMOUNT}</text>
    <text x="0" y="18" w="100">HEMO={?ISHEMO}</text>
    <text x="0" y="24" w="100">COUNT={?COUNT}</text>
    <text x="0" y="30" w="100">STAMP={?STAMP|mm/dd/yyyy hh:mm AM/PM}</text>
    <text x="0" y="36" w="100" if="{?ISHEMO}">HEMODIALYSIS</text>
  </reportHeader>
</report>)";

TEST(EngineParameters, FieldsKeepTheTemplateOrderAndAnswerByPosition) {
    auto report = reportFrom(paramTemplate);
    engine::ParameterFieldList& fields = report->ParameterFields();
    ASSERT_EQ(fields.Count(), 6);
    EXPECT_EQ(fields.Item(1).ParameterFieldName(), "@STRIDNUM");
    EXPECT_EQ(fields.Item(2).ParameterFieldName(), " StartDate ");
    EXPECT_EQ(fields.Item(6).ParameterFieldName(), "STAMP");
    // Positions count from 1, so with six fields both 0 and 7 lie outside and must throw.
    EXPECT_THROW(fields.Item(0), ReportError);
    EXPECT_THROW(fields.Item(7), ReportError);

    fields.Item(1).AddCurrentValue("1001");
    fields.Item(1).AddCurrentValue("1002");  // a later value replaces the first
    const auto pages = capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].has("ID=1002"));
}

// Fields without a default are expected to print their type's empty value: 0.00 for a currency,
// False for a boolean, nothing for a datetime. The false ISHEMO also keeps the conditional text
// off the page.
TEST(EngineParameters, UnsetFieldsKeepTheirDefaults) {
    auto report = reportFrom(paramTemplate);
    const auto pages = capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList t = pages[0].textList();
    EXPECT_TRUE(t.contains("ID=none")) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("DATE=1900-01-01"));
    EXPECT_TRUE(t.contains("AMOUNT=0.00"));
    EXPECT_TRUE(t.contains("HEMO=False"));
    EXPECT_TRUE(t.contains("COUNT=7"));
    EXPECT_TRUE(t.contains("STAMP="));
    EXPECT_FALSE(t.contains("HEMODIALYSIS"));
}

// One field, the value it is set to, and the whole text its line must then print. The field must
// name a parameter of paramTemplate, because the test dereferences what find() returns.
struct Conversion {
    const char* field;
    QVariant value;
    const char* printed;
};

class EngineConversions : public ::testing::TestWithParam<Conversion> {};

TEST_P(EngineConversions, ValuesOfEveryTypeAreConvertedWhenPrinted) {
    const Conversion& c = GetParam();
    auto report = reportFrom(paramTemplate);
    report->ParameterFields().find(c.field)->AddCurrentValue(c.value);
    const auto pages = capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].has(c.printed)) << pages[0].textList().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Values, EngineConversions,
    ::testing::Values(
        Conversion{"@STRIDNUM", QVariant(true), "ID=True"},
        Conversion{"@STRIDNUM", QVariant(12.5), "ID=12.5"},
        Conversion{"@STRIDNUM", QVariant(42), "ID=42"},
        Conversion{"@STRIDNUM", QVariant(QDate(2014, 3, 5)), "ID=03/05/2014"},
        Conversion{" StartDate ", QVariant("3/5/2014"), "DATE=2014-03-05"},
        Conversion{" StartDate ", QVariant(QDateTime(QDate(2014, 3, 5), QTime(14, 7))),
                   "DATE=2014-03-05"},
        Conversion{"AMOUNT", QVariant("1,234,567.125"), "AMOUNT=1,234,567.13"},
        Conversion{"AMOUNT", QVariant(-0.005), "AMOUNT=-0.01"},
        Conversion{"AMOUNT", QVariant(static_cast<qint16>(300)), "AMOUNT=300.00"},
        Conversion{"ISHEMO", QVariant("True"), "HEMO=True"},
        Conversion{"ISHEMO", QVariant(-1), "HEMO=True"},
        Conversion{"ISHEMO", QVariant("0"), "HEMO=False"},
        Conversion{"COUNT", QVariant(""), "COUNT=0"},
        Conversion{"COUNT", QVariant(true), "COUNT=1"},
        Conversion{"STAMP", QVariant("03/05/2014 02:07 pm"), "STAMP=03/05/2014 02:07 PM"}));

TEST(EngineParameters, AValueThatDoesNotFitItsFieldFailsWithItsName) {
    auto report = reportFrom(paramTemplate);
    // Setting the value must not throw: this call stands outside the try block, and the error is
    // expected from rendering.
    report->ParameterFields().find("AMOUNT")->AddCurrentValue("twelve");
    try {
        capture(*report);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.description().contains("AMOUNT")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("twelve"));
    }
    report->ParameterFields().find("AMOUNT")->AddCurrentValue("12");
    report->ParameterFields().find(" StartDate ")->AddCurrentValue("31/31/2014");
    EXPECT_THROW(capture(*report), ReportError);
}

// The conditions use the variable that the Options formula assigns, so replacing that formula's
// text switches the two lines. The formula's own value is printed after the caption, which shows
// that the assignment yields True or False.
TEST(EngineFormulas, TheTrackingNumberSwitchIsUnderstoodInBothSpellings) {
    const QString xml = R"(
<report>
  <formula name="Options">BooleanVar ShowTrackingNumber:=false</formula>
  <formula name="Caption">"Claim " </formula>
  <reportHeader>
    <text x="0" y="0" w="80" if="ShowTrackingNumber">TRACKING 1234</text>
    <text x="0" y="6" w="80" if="not ShowTrackingNumber">NO TRACKING</text>
    <text x="0" y="12" w="80">{@Caption}{@Options}</text>
  </reportHeader>
</report>)";
    struct Case {
        QString text;
        bool shown;
    };
    for (const Case& c : {Case{"BooleanVar ShowTrackingNumber:= True as boolean", true},
                          Case{"BooleanVar ShowTrackingNumber:= False as boolean", false},
                          Case{"BooleanVar ShowTrackingNumber:=true", true},
                          Case{"BooleanVar ShowTrackingNumber:=false", false}}) {
        auto report = reportFrom(xml);
        engine::FormulaFieldList& formulas = report->FormulaFields();
        ASSERT_EQ(formulas.Count(), 2);
        EXPECT_EQ(formulas.Item(1).FormulaFieldName(), "{@Options}");
        formulas.Item(1).setText(c.text);
        const auto pages = capture(*report);
        EXPECT_EQ(pages[0].has("TRACKING 1234"), c.shown) << c.text.toStdString();
        EXPECT_EQ(pages[0].has("NO TRACKING"), !c.shown);
        EXPECT_TRUE(pages[0].has(c.shown ? "Claim True" : "Claim False"));
    }
    auto bad = reportFrom(xml);
    bad->FormulaFields().find("{@Options}")->setText("BooleanVar ShowTrackingNumber:= maybe");
    EXPECT_THROW(capture(*bad), ReportError);
}

// Gives each test a TestDb object for the backend under test. Reports borrow the connection
// through db(), and as locals of the test body they are gone before tdb_ is destroyed.
class EngineData : public ::testing::TestWithParam<testing_support::Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<testing_support::TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        fillLines(db(), 40);
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<testing_support::TestDb> tdb_;
};

// The same aggregate placeholders appear in several bands and cover what the band closes: a group,
// a page or the whole report. The query orders by Grp first, which keeps the rows of a group
// together. One test replaces the detail height by searching for its exact text, so a change to
// that tag must be made in both places.
const char* const groupedTemplate = R"(
<report page="A4" size="9" margins="10">
  <param name="FROM" type="number" default="0"/>
  <data>SELECT Grp, Item, Amount, TDate FROM Davrelon.tbTestLines WHERE Seq > {?FROM}
        ORDER BY Grp, Seq</data>
  <pageHeader height="12">
    <text x="0" y="0" w="100" bold="true">LINES REGISTER</text>
    <text x="120" y="0" w="60" align="right">Page {PageNumber} of {TotalPages}</text>
  </pageHeader>
  <group key="{Grp}" repeat="true">
    <header height="6"><text x="0" y="0" w="80" bold="true">GROUP {Grp} ({count} lines)</text></header>
    <footer height="6"><text x="0" y="0" w="80">SUBTOTAL {Grp} {sum:Amount|#,##0.00}</text></footer>
  </group>
  <detail height="10">
    <text x="0" y="0" w="60">{Item}</text>
    <text x="60" y="0" w="30" align="right" format="#,##0.00">{Amount}</text>
    <text x="100" y="0" w="30">{TDate|mm/dd/yyyy}</text>
  </detail>
  <pageFooter height="8"><text x="0" y="0" w="100">PAGE TOTAL {sum:Amount|#,##0.00}</text></pageFooter>
  <reportFooter height="8">
    <text x="0" y="0" w="100">GRAND {sum:Amount|#,##0.00} IN {count} LINES, MAX {max:Amount}</text>
  </reportFooter>
</report>)";

TEST_P(EngineData, GroupsPrintHeadersFootersAndTotals) {
    auto report = reportFrom(groupedTemplate, &db());
    const auto pages = capture(*report);
    QStringList all;
    for (const auto& p : pages) {
        all += p.textList();
    }
    // 1..20 in A, 21..40 in B, amounts i * 10.5.
    EXPECT_TRUE(all.contains("GROUP A (20 lines)")) << all.join('|').toStdString();
    EXPECT_TRUE(all.contains("GROUP B (20 lines)"));
    // 1 to 20 add up to 210, and 210 * 10.5 = 2,205; 21 to 40 add up to 610, which gives 6,405.
    // Together they make the grand total of 8,610.
    EXPECT_TRUE(all.contains("SUBTOTAL A 2,205.00"));
    EXPECT_TRUE(all.contains("SUBTOTAL B 6,405.00"));
    EXPECT_TRUE(all.contains("GRAND 8,610.00 IN 40 LINES, MAX 420"));
    EXPECT_TRUE(all.contains("02/02/2014"));
    // The footer of A comes before the header of B.
    EXPECT_LT(all.indexOf("SUBTOTAL A 2,205.00"), all.indexOf("GROUP B (20 lines)"));
    EXPECT_LT(all.indexOf("Item 20"), all.indexOf("SUBTOTAL A 2,205.00"));
}

TEST_P(EngineData, PagesBreakWithTheirHeadersRepeated) {
    auto report = reportFrom(groupedTemplate, &db());
    const auto pages = capture(*report);
    // Forty rows of 10 mm need 400 mm, more than the 297 mm of an A4 page, so there must be a
    // break.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(report->pageCount(), static_cast<int>(pages.size()));
    // The page totals must add up to the grand total; a row left out or counted on two pages would
    // show here.
    double pageTotals = 0.0;
    int items = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto& p = pages[i];
        EXPECT_TRUE(p.has("LINES REGISTER")) << "page " << i + 1;
        EXPECT_TRUE(p.has(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())));
        // The page header is at the top, the page footer at the bottom of every page.
        const auto* head = p.find("LINES REGISTER");
        const auto* foot = p.find("PAGE TOTAL");
        ASSERT_NE(head, nullptr);
        ASSERT_NE(foot, nullptr);
        // In points, an A4 page is about 842 high with margins of 28. A footer band of 8 mm, about
        // 23, resting on the bottom margin begins near 791, which leaves some room above 780.
        EXPECT_LT(head->at.y(), 50);
        EXPECT_GT(foot->at.y(), 780);
        for (const auto& t : p.texts) {
            if (t.text.startsWith("Item ")) {
                ++items;
                EXPECT_LT(t.at.y(), foot->at.y());
                EXPECT_GT(t.at.y(), head->at.y());
            }
        }
        pageTotals += QString(foot->text).remove("PAGE TOTAL ").remove(',').toDouble();
        // A page that continues a group starts with that group's header again.
        if (i > 0 && !p.find("GROUP")) {
            ADD_FAILURE() << "page " << i + 1 << " has no group header";
        }
    }
    EXPECT_EQ(items, 40);
    EXPECT_DOUBLE_EQ(pageTotals, 8610.0);
}

TEST_P(EngineData, APageThatBeginsWithAGroupsFooterRepeatsThatGroupsHeading) {
    // Detail heights and first rows vary where the page breaks; some break just before the
    // footer of group A. The heading repeated on such a page is A's, with A's count.
    int pagesBeginningWithAFooter = 0;
    for (int height = 9; height <= 14; ++height) {
        for (int from : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
            QString xml = QString::fromLatin1(groupedTemplate);
            xml.replace(QStringLiteral("<detail height=\"10\">"),
                        QStringLiteral("<detail height=\"%1\">").arg(height));
            auto report = reportFrom(xml, &db());
            report->ParameterFields().find("FROM")->AddCurrentValue(QString::number(from));
            const auto pages = capture(*report);
            for (size_t i = 1; i < pages.size(); ++i) {
                const QStringList texts = pages[i].textList();
                // Gives the position of the first text with the prefix, or the number of texts
                // when there is none, which sorts after the real positions. The cast makes both
                // returns an int, as the lambda's deduced type needs.
                const auto first = [&texts](const QString& prefix) {
                    for (int t = 0; t < texts.size(); ++t) {
                        if (texts[t].startsWith(prefix)) {
                            return t;
                        }
                    }
                    return int(texts.size());
                };
                const int subtotal = first(QStringLiteral("SUBTOTAL A"));
                // True when an item comes before A's footer, and also when the page has no such
                // footer, because its position is then the list size. What goes on is a page where
                // the footer precedes the first item.
                if (subtotal >= first(QStringLiteral("Item "))) {
                    continue;
                }
                ++pagesBeginningWithAFooter;
                const int heading = first(QStringLiteral("GROUP "));
                ASSERT_LT(heading, subtotal) << "height " << height << ", from " << from;
                // FROM drops the first rows of A: with from = 3 the query keeps rows 4 to 20 of
                // that group, and the heading must say 17 lines.
                EXPECT_EQ(texts[heading], QStringLiteral("GROUP A (%1 lines)").arg(20 - from))
                    << "height " << height << ", from " << from;
            }
        }
    }
    // Guards against a layout change that leaves no page of this kind, where the loop would pass
    // without checking a heading.
    EXPECT_GT(pagesBeginningWithAFooter, 0);
}

TEST_P(EngineData, QueryParametersAreBoundValues) {
    auto report = reportFrom(groupedTemplate, &db());
    // Seq > 35 leaves rows 36 to 40; their numbers add up to 190, and 190 * 10.5 = 1,995.
    report->ParameterFields().find("FROM")->AddCurrentValue("35");
    const auto pages = capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].has("GRAND 1,995.00 IN 5 LINES, MAX 420"));
    EXPECT_FALSE(pages[0].has("GROUP A (20 lines)"));
    // A text that would break a pasted query is only a value.
    report->ParameterFields().find("FROM")->AddCurrentValue("0 OR 1=1");
    // FROM is declared as a number and this text is none, so rendering must stop with an error.
    EXPECT_THROW(capture(*report), ReportError);
}

TEST_P(EngineData, AFailingDataSourceGivesTheDatabaseError) {
    auto report = reportFrom(R"(
<report><data>SELECT Anything FROM Davrelon.tbNoSuchTable</data>
  <detail><text>{Anything}</text></detail></report>)",
                             &db());
    try {
        capture(*report);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        // PostgreSQL folds unquoted names to lower case, so its message may spell the table
        // differently.
        EXPECT_TRUE(e.description().contains("tbNoSuchTable", Qt::CaseInsensitive))
            << e.description().toStdString();
    }
    auto missingField = reportFrom(R"(
<report><data>SELECT Item FROM Davrelon.tbTestLines</data>
  <detail><text>{Itme}</text></detail></report>)",
                                   &db());
    EXPECT_THROW(capture(*missingField), ReportError);
}

// Main report and sub-report both have a parameter @STRIDNUM, with values of their own. GRP of the
// sub-report is linked to GROUPTOTAL, whose default is B. The placement in the footer and the
// definition further down share the name Summary.rpt. A less-than sign in a query has to be
// escaped, as the template is XML.
const char* const subreportTemplate = R"(
<report size="9">
  <param name="@STRIDNUM"/>
  <param name="GROUPTOTAL" type="string" default="B"/>
  <data>SELECT Item FROM Davrelon.tbTestLines WHERE Seq &lt;= 3 ORDER BY Seq</data>
  <detail height="6"><text x="0" y="0" w="80">{Item}</text></detail>
  <reportFooter height="8">
    <text x="0" y="0" w="80">SUMMARY OF {?@STRIDNUM}</text>
    <subreport name="Summary.rpt" x="20" y="8"/>
  </reportFooter>
  <subreport name="Summary.rpt">
    <param name="@STRIDNUM"/>
    <param name="GRP"/>
    <link param="GRP" value="{?GROUPTOTAL}"/>
    <data>SELECT Grp, COUNT(*) AS N, SUM(Amount) AS Total FROM Davrelon.tbTestLines
          WHERE Grp = {?GRP} GROUP BY Grp</data>
    <reportHeader height="6"><text x="0" y="0" w="80">SUB FOR {?@STRIDNUM}</text></reportHeader>
    <detail height="6"><text x="0" y="0" w="80">{Grp}: {N} lines, {Total|#,##0.00}</text></detail>
  </subreport>
</report>)";

TEST_P(EngineData, ASubReportHasItsOwnParametersAndData) {
    auto report = reportFrom(subreportTemplate, &db());
    report->ParameterFields().find("@STRIDNUM")->AddCurrentValue("MAIN");
    // The name is given in another case than in the template and must still be found.
    auto sub = report->OpenSubreport("summary.rpt");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub, report->OpenSubreport("Summary.rpt"));  // the same object each time
    ASSERT_EQ(sub->ParameterFields().Count(), 2);
    sub->ParameterFields().Item(1).AddCurrentValue("SUB");
    const auto pages = capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    EXPECT_TRUE(p.has("SUMMARY OF MAIN"));
    EXPECT_TRUE(p.has("SUB FOR SUB"));
    // GRP was not set: it takes the main report's GROUPTOTAL through the link.
    EXPECT_TRUE(p.has("B: 20 lines, 6,405.00"));
    // The sub-report flows below its band, at its own left edge.
    const auto* summary = p.find("SUMMARY OF MAIN");
    const auto* subLine = p.find("SUB FOR SUB");
    EXPECT_GT(subLine->at.y(), summary->at.y());
    // The sub-report is placed 20 mm to the right, about 56.7 points, so 50 is a lower bound with
    // some room.
    EXPECT_GT(subLine->at.x(), summary->at.x() + 50);

    // A value set on the sub-report itself takes precedence over the link, so the second render
    // shows group A.
    sub->ParameterFields().Item(2).AddCurrentValue("A");
    EXPECT_TRUE(capture(*report)[0].has("A: 20 lines, 2,205.00"));
    EXPECT_THROW(report->OpenSubreport("Missing.rpt"), ReportError);
}

INSTANTIATE_TEST_SUITE_P(Backends, EngineData,
                         ::testing::Values(testing_support::Backend::SQLite,
                                           testing_support::Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

TEST(EngineBarcode, Code128OfAFramedTrackingNumber) {
    // Start character, data, check character, stop character, as the claim form frames them.
    const QString framed = QString(QChar(0x0161)) + "ABC" + QChar(0x0161) + QChar(0x0153);
    EXPECT_EQ(engine::Barcode::payload(framed), "ABC");
    EXPECT_EQ(engine::Barcode::payload("ABC"), "ABC");

    const auto symbol = engine::Barcode::encode("ABC");
    ASSERT_TRUE(symbol.ok()) << symbol.error.toStdString();
    // Start B, three characters and the check character of 11 modules, stop of 13.
    ASSERT_EQ(symbol.modules.size(), 68u);
    // A 1 is a dark module and a 0 a light one. Five symbols of 11 modules and the stop of 13 make
    // the 68 asserted above; the iterator arithmetic below relies on that size.
    const std::vector<bool> startB{1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(startB.begin(), startB.end(), symbol.modules.begin()));
    const std::vector<bool> stop{1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 1};
    EXPECT_TRUE(std::equal(stop.begin(), stop.end(), symbol.modules.end() - 13));
    // A character outside the Code 128 set must be reported through ok(), not by an exception.
    EXPECT_FALSE(engine::Barcode::encode(QString(QChar(0x4E2D))).ok());
}

TEST(EngineBarcode, TheBarcodeElementDrawsTheBarsOfItsField) {
    auto report = reportFrom(R"(
<report><param name="TRACKING"/>
  <reportHeader height="30"><barcode x="10" y="5" w="60" h="15">{?TRACKING}</barcode></reportHeader>
</report>)");
    report->ParameterFields().Item(1).AddCurrentValue(QString(QChar(0x0161)) + "ABC" +
                                                      QChar(0x0161) + QChar(0x0153));
    const auto pages = capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    const auto symbol = engine::Barcode::encode("ABC");
    int bars = 0;
    for (size_t i = 0; i < symbol.modules.size(); ++i) {
        // Adjacent dark modules form one bar, so a bar is counted where a dark module follows a
        // light one or starts the symbol. The start pattern 11010010000 has three bars.
        if (symbol.modules[i] && (i == 0 || !symbol.modules[i - 1])) {
            ++bars;
        }
    }
    EXPECT_EQ(static_cast<int>(pages[0].rects.size()), bars);
    EXPECT_TRUE(pages[0].has("ABC"));  // the readable text under the bars
    for (const QRectF& r : pages[0].rects) {
        // Element positions are in mm from the margin, and 72 / 25.4 turns mm into points. The
        // 28.3 is a left margin of 10 mm; the bars must stay between 10 mm and 70 mm (x plus w)
        // from it.
        EXPECT_GE(r.left(), 28.3 + 10 * 72 / 25.4 - 0.01);
        EXPECT_LE(r.right(), 28.3 + 70 * 72 / 25.4 + 0.01);
    }
}

TEST(EngineElements, ImagesLinesAndBoxesAreDrawnAtTheirPlaces) {
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(QDir(dir.path()).filePath("logo.png")));
    QFile f(QDir(dir.path()).filePath("Letterhead.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<report margins="10">
      <reportHeader height="40">
        <image x="0" y="0" w="40" h="40" src="logo.png"/>
        <image x="50" y="0" w="10" h="10" src="missing.png"/>
        <line x="0" y="30" w="100" thick="1"/>
        <box x="0" y="32" w="100" h="6" fill="#eeeeee"/>
        <text x="2" y="32" w="96" h="6" if="1 = 2">HIDDEN</text>
      </reportHeader></report>)");
    f.close();
    auto def = engine::loadTemplate(f.fileName());
    engine::Report report(def, f.fileName());
    const auto pages = capture(report);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].images.size(), 1u);  // the missing image draws nothing
    const double mm = 72 / 25.4;
    // 40 x 20 scaled into 40 mm square: 40 x 20 mm, centred vertically.
    EXPECT_NEAR(pages[0].images[0].left(), 10 * mm, 0.1);
    EXPECT_NEAR(pages[0].images[0].width(), 40 * mm, 0.1);
    // The 10 mm margin plus half of the 20 mm left over in the 40 mm high frame gives 20 mm.
    EXPECT_NEAR(pages[0].images[0].top(), 20 * mm, 0.1);
    EXPECT_EQ(pages[0].lines, 1);
    ASSERT_EQ(pages[0].rects.size(), 1u);
    // The 10 mm margin plus y = 32 gives 42 mm. The count of one above also shows that the line
    // element is not drawn as a thin rectangle.
    EXPECT_NEAR(pages[0].rects[0].top(), 42 * mm, 0.1);
    EXPECT_FALSE(pages[0].has("HIDDEN"));
}

TEST(EngineTemplates, SiteFolderOverridesAndBaseTemplatesAreRead) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("SITE");
    auto write = [&](const QString& rel, const QByteArray& text) {
        QFile f(QDir(dir.path()).filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("Letter.rpt",
          "<report><formula name=\"Kind\">\"PLAIN\"</formula><reportHeader><text>{@Kind} "
          "LETTER</text></reportHeader></report>");
    write("LetterLong.rpt",
          "<report base=\"Letter.rpt\" page=\"Long\"><formula name=\"Kind\">\"LONG\"</formula>"
          "</report>");
    // The file name differs in case from the name asked for later and must still match.
    write("SITE/letter.RPT",
          "<report><reportHeader><text>SITE LETTER</text></reportHeader></report>");
    const QByteArray saved = qgetenv("DAVRELON_REPORTS_DIR");
    qputenv("DAVRELON_REPORTS_DIR", dir.path().toLocal8Bit());
    // Starts from fresh globals, as a site code left over from another test could change which
    // template is found.
    state::resetGlobals();
    engine::Application crx;

    // The folder part of the path must not matter: the file is found by its name in the folder set
    // above.
    auto plain = crx.OpenReport("C:\\Program\\Reports\\Letter.rpt");
    EXPECT_TRUE(capture(*plain)[0].has("PLAIN LETTER"));
    auto longer = crx.OpenReport("LetterLong.rpt");
    EXPECT_TRUE(capture(*longer)[0].has("LONG LETTER"));
    // Long is 13 inches high here, and 13 * 72 = 936 points.
    EXPECT_NEAR(longer->definition().page.sizePoints().height(), 13 * 72, 0.5);

    // The application object stays the same, so the site code has to take effect at the next
    // OpenReport() call.
    state::hospital().strSiteCode = "SITE";
    auto site = crx.OpenReport("Letter.rpt");
    EXPECT_TRUE(capture(*site)[0].has("SITE LETTER"));
    state::hospital().strSiteCode = "site";  // site folders are named exactly
    EXPECT_TRUE(capture(*crx.OpenReport("Letter.rpt"))[0].has("PLAIN LETTER"));

    try {
        crx.OpenReport("Missing.rpt");
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.description().contains("Missing.rpt"));
    }
    write("Broken.rpt", "<report><detail><text>{Unclosed</text></detail></report>");
    EXPECT_THROW(crx.OpenReport("Broken.rpt"), ReportError);
    // The globals and the environment variable are shared by the whole process, so later tests
    // would see what is left here.
    state::resetGlobals();
    qputenv("DAVRELON_REPORTS_DIR", saved);
}

}  // namespace
