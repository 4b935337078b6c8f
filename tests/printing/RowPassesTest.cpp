// A report's rows read in passes: the first for the groups and totals, then again in order for
// the pages (a query of few rows is kept whole after its first reading). Each test prints a
// report both ways and checks that the pages are the same and right.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "EngineSupport.h"
#include "TestDb.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportViewer.h"
#include "printing/engine/Rows.h"
#include "printing/engine/RtfExport.h"
#include "printing/engine/XlsxExport.h"

using printing_test::capture;
using printing_test::CapturedPage;
using printing_test::reportFrom;

namespace {

// How the rows are read: kept whole after the first pass, or read from the database again for
// each pass.
enum class Reading { Whole, Passes };

// Sets how rows are read while it lives.
class ReadingScope {
  public:
    // setKeepLimit returns the limit it replaces, which is kept for the destructor. A limit of
    // 1000000 is above the row count of every test here, so the rows stay in memory; a limit of 0
    // makes a query with rows go back to the database for each pass. The limit is static and not
    // tied to a report, so the scope must last as long as the rows are being read.
    explicit ReadingScope(Reading reading)
        : before_(engine::FrameRows::setKeepLimit(reading == Reading::Whole ? 1000000 : 0)) {}
    ~ReadingScope() { engine::FrameRows::setKeepLimit(before_); }
    // A copy would put the old limit back a second time, possibly while another scope is in force.
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

  private:
    int before_;
};

// Groups of uneven sizes: the group of line i and its sub-group.
QString groupOf(int i) {
    return i <= 23 ? "A" : i <= 24 ? "B" : i <= 71 ? "C" : "D";
}
int subOf(int i) {
    return (i % 29) / 7;
}

// Creates the table as well as its rows, so it can be called once per test database. Lines are
// numbered from 1, and Seq keeps that number for the templates to filter and sort by.
void fillPassLines(data::Db& db, int count) {
    db.execute(
        "CREATE TABLE Davrelon.tbPassLines (Grp TEXT, Sub INTEGER, Item TEXT, Amount "
        "NUMERIC(18,4), Seq INTEGER)");
    // One transaction around all the inserts spares a commit for each row, which counts with the
    // 3000 lines of the longest test.
    data::Transaction tx(db);
    for (int i = 1; i <= count; ++i) {
        // The item text holds its own line number, group and sub-group, as in "Item 24 B/3", so
        // the tests can tell from a printed line alone where it belongs. Amounts are multiples of
        // 1.25: they are exact in binary and in two decimals, so sums read back from the pages can
        // be compared without rounding error.
        db.execute(
            "INSERT INTO Davrelon.tbPassLines (Grp, Sub, Item, Amount, Seq) VALUES (?, ?, ?, ?, ?)",
            {groupOf(i), subOf(i),
             QStringLiteral("Item %1 %2/%3").arg(i).arg(groupOf(i)).arg(subOf(i)), i * 1.25, i});
    }
    tx.commit();
}

// Two levels of groups whose headers repeat on each page, "Page n of m", page and report totals.
const char* const linesTemplate = R"(
<report page="148x210" size="9" margins="10">
  <param name="UPTO" type="number" default="100000"/>
  <data>SELECT Grp, Sub, Item, Amount FROM Davrelon.tbPassLines WHERE Seq &lt;= {?UPTO}
        ORDER BY Grp, Sub, Seq</data>
  <reportHeader height="8"><text x="0" y="0" w="100" bold="true">LINES OF {?UPTO}</text></reportHeader>
  <pageHeader height="8">
    <text x="0" y="0" w="60">LINES</text>
    <text x="60" y="0" w="60" align="right">Page {PageNumber} of {TotalPages}</text>
  </pageHeader>
  <group key="{Grp}" repeat="true">
    <header height="6"><text x="0" y="0" w="120" bold="true">GROUP {Grp} ({count} lines, {sum:Amount|#,##0.00})</text></header>
    <footer height="6"><text x="0" y="0" w="120">END {Grp} {sum:Amount|#,##0.00}</text></footer>
  </group>
  <group key="{Sub}" repeat="true">
    <header height="6"><text x="5" y="0" w="120">SUB {Grp}/{Sub} ({count})</text></header>
    <footer height="6"><text x="5" y="0" w="120">SUBEND {Grp}/{Sub} {sum:Amount|#,##0.00}</text></footer>
  </group>
  <detail height="5">
    <text x="10" y="0" w="60">{Item}</text>
    <text x="70" y="0" w="30" align="right" format="#,##0.00">{Amount}</text>
    <text x="105" y="0" w="20">#{RecordNumber}</text>
  </detail>
  <pageFooter height="8"><text x="0" y="0" w="120">PAGE {sum:Amount|#,##0.00} IN {count}</text></pageFooter>
  <reportFooter height="8"><text x="0" y="0" w="120">GRAND {sum:Amount|#,##0.00} IN {count} LINES</text></reportFooter>
</report>)";

// Works by replacing the exact text of the template's detail tag. If that tag is changed in the
// template, the replacement finds nothing and every height prints as the template's own, so the
// two must be kept in step.
QString withDetailHeight(double mm) {
    return QString::fromLatin1(linesTemplate)
        .replace(QStringLiteral("<detail height=\"5\">"),
                 QStringLiteral("<detail height=\"%1\">").arg(mm));
}

// Every text of every page with its place, for comparing two printings.
QStringList described(const std::vector<CapturedPage>& pages) {
    // Positions are taken to two decimals, so two printings are equal only if their layout agrees
    // as well as their words. The printed text is filled in last, because a percent sign with a
    // digit inside it would otherwise be taken for a placeholder by a later arg call.
    QStringList out;
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const auto& t : pages[p].texts) {
            out.append(QStringLiteral("%1 %2,%3 %4")
                           .arg(p + 1)
                           .arg(t.at.x(), 0, 'f', 2)
                           .arg(t.at.y(), 0, 'f', 2)
                           .arg(t.text));
        }
        // This line is added even for a page without texts, so a difference in the number of pages
        // or in the drawn lines and boxes shows up too.
        out.append(QStringLiteral("%1 lines %2 rects %3")
                       .arg(p + 1)
                       .arg(pages[p].lines)
                       .arg(pages[p].rects.size()));
    }
    return out;
}

std::vector<CapturedPage> printed(const QString& xml, data::Db& db, Reading reading,
                                  const std::map<QString, QVariant>& values = {}) {
    // Declared before the report, so the limit is in force from its creation until capture has
    // drawn the last page.
    const ReadingScope scope(reading);
    auto report = reportFrom(xml, &db);
    for (const auto& [name, value] : values) {
        // Values must be in place before capture reads the query. The name has to be a parameter
        // of the template, since the result of find is used without a check.
        report->ParameterFields().find(name)->AddCurrentValue(value);
    }
    return capture(*report);
}

double amountIn(const QString& text) {
    // Takes the first number with two decimals and drops its thousands separators: "PAGE 1,234.50
    // IN 30" gives 1234.5. The count after IN has no decimals and cannot match. Text without such
    // a number gives 0.
    static const QRegularExpression number(QStringLiteral("(-?[\\d,]+\\.\\d\\d)"));
    return number.match(text).captured(1).remove(QLatin1Char(',')).toDouble();
}

class RowPasses : public ::testing::TestWithParam<testing_support::Backend> {
  protected:
    void SetUp() override {
        // Made here and not in the declaration, so each test gets a fresh database and can create
        // its table anew. The backend is checked at the same place, which is why the test bodies
        // do not repeat it.
        tdb_ = std::make_unique<testing_support::TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<testing_support::TestDb> tdb_;
};

// Prints the same 130 lines at ten detail heights, each time both ways. The two printings must
// agree in every text and position, and the pages are then checked against counts and totals
// worked out here without the engine.
TEST_P(RowPasses, GroupsAcrossPageBreaksPrintTheSameWhicheverWayTheRowsAreRead) {
    constexpr int lines = 130;
    fillPassLines(db(), lines);
    std::map<QString, int> groupCount;
    std::map<QString, int> subCount;
    double total = 0.0;
    for (int i = 1; i <= lines; ++i) {
        // The expected sizes come from the same functions that filled the table: 23, 1, 47 and 59
        // lines for A to D. The total is 1.25 times 8515, or 10643.75.
        ++groupCount[groupOf(i)];
        ++subCount[QStringLiteral("%1/%2").arg(groupOf(i)).arg(subOf(i))];
        total += i * 1.25;
    }
    // These two counters run over all the heights. They show at the end that the hard case, a page
    // that opens with a group's footer, really came up.
    int pagesBeginningWithAFooter = 0;
    int pagesBeginningWithAnOuterFooter = 0;
    // Detail heights move the page breaks: some fall just before a group's footer.
    for (double height : {3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5}) {
        SCOPED_TRACE(height);
        const QString xml = withDetailHeight(height);
        const auto whole = printed(xml, db(), Reading::Whole);
        const auto passes = printed(xml, db(), Reading::Passes);
        // With fewer pages there would be hardly any repeated headings to check.
        ASSERT_GE(passes.size(), 3u);
        EXPECT_EQ(described(passes), described(whole));

        // Each page's footer gives the sum and count of that page alone. Added up over the pages
        // they must equal the whole report, which fails if a row is missed or counted twice at a
        // page break.
        double pageTotals = 0.0;
        int pageCounts = 0;
        int items = 0;
        for (size_t p = 0; p < passes.size(); ++p) {
            const QStringList texts = passes[p].textList();
            EXPECT_TRUE(
                texts.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(passes.size())))
                << "page " << p + 1;
            const auto* foot = passes[p].find(QStringLiteral("PAGE "));
            // The footer is read through this pointer just below, so the test cannot go on without
            // it.
            ASSERT_NE(foot, nullptr);
            pageTotals += amountIn(foot->text);
            // The part after " IN " is the count, 30 in "PAGE 1,234.50 IN 30".
            pageCounts += foot->text.section(QStringLiteral(" IN "), 1).toInt();
            for (const QString& t : texts) {
                if (t.startsWith(QStringLiteral("Item "))) {
                    ++items;
                }
                // Every heading counts its whole group, wherever it prints.
                static const QRegularExpression heading(
                    QStringLiteral("^GROUP (\\w) \\((\\d+) lines"));
                static const QRegularExpression subHeading(
                    QStringLiteral("^SUB (\\w/\\d) \\((\\d+)\\)"));
                if (const auto m = heading.match(t); m.hasMatch()) {
                    // The heading prints before its group's lines, so its count has to come from
                    // the earlier pass. A repeated heading must still give the size of the whole
                    // group and not just what is left of it.
                    EXPECT_EQ(m.captured(2).toInt(), groupCount[m.captured(1)]) << t.toStdString();
                }
                if (const auto m = subHeading.match(t); m.hasMatch()) {
                    EXPECT_EQ(m.captured(2).toInt(), subCount[m.captured(1)]) << t.toStdString();
                }
            }
            // The first page opens with the report header and with new headings, so it has no
            // repeated ones to check.
            if (p == 0) {
                continue;
            }
            // The headings repeated at the top of a page are those of the group its first
            // line, or first footer, belongs to.
            int first = 0;
            // Steps over the page header and the headings to the first line or footer. The space
            // after each word matters: "SUB C/1" is a heading to be passed over, while "SUBEND
            // C/1" is a footer to stop at.
            while (first < texts.size() && !texts[first].startsWith(QStringLiteral("Item ")) &&
                   !texts[first].startsWith(QStringLiteral("END ")) &&
                   !texts[first].startsWith(QStringLiteral("SUBEND ")) &&
                   !texts[first].startsWith(QStringLiteral("GRAND "))) {
                ++first;
            }
            ASSERT_LT(first, texts.size());
            const QString& body = texts[first];
            // By the report footer all groups are closed, so such a page has no headings to look
            // for.
            if (body.startsWith(QStringLiteral("GRAND "))) {
                continue;
            }
            QString group;
            if (body.startsWith(QStringLiteral("Item "))) {
                // The third word of "Item 30 C/0" is C/0, the group and sub-group of the line.
                group = body.section(QLatin1Char(' '), 2, 2);
            } else {
                ++pagesBeginningWithAFooter;
                // The second word is the bare letter after END and letter and sub-group, such as
                // C/1, after SUBEND.
                group = body.section(QLatin1Char(' '), 1, 1);
                // An outer footer prints after its last sub-group has closed. Its group has no
                // slash, so only the GROUP heading is asked for below and no SUB heading.
                if (body.startsWith(QStringLiteral("END "))) {
                    ++pagesBeginningWithAnOuterFooter;
                }
            }
            const QString letter = group.left(1);
            // The page header puts two texts at places 0 and 1, so a first line or footer beyond
            // place 2 means that at least one heading stands before it.
            EXPECT_GT(first, 2) << "page " << p + 1 << " has no heading: " << body.toStdString();
            EXPECT_TRUE(
                texts.mid(0, first).join('|').contains(QStringLiteral("GROUP %1 (").arg(letter)))
                << "page " << p + 1 << ": " << texts.mid(0, first + 1).join('|').toStdString();
            // Lines and sub-group footers belong to an open sub-group, so its heading must be
            // repeated as well as the outer one.
            if (group.contains(QLatin1Char('/'))) {
                EXPECT_TRUE(
                    texts.mid(0, first).join('|').contains(QStringLiteral("SUB %1 (").arg(group)))
                    << "page " << p + 1 << ": " << texts.mid(0, first + 1).join('|').toStdString();
            }
        }
        EXPECT_EQ(items, lines);
        EXPECT_EQ(pageCounts, lines);
        // The comparison can be this strict because the amounts are exact quarters and the printed
        // page sums lose nothing.
        EXPECT_DOUBLE_EQ(pageTotals, total);
        EXPECT_TRUE(passes.back().has(QStringLiteral("GRAND %1 IN %2 LINES")
                                          .arg(QLocale(QLocale::English).toString(total, 'f', 2))
                                          .arg(lines)));
    }
    // Without these two checks a change of fonts or margins could move every page break away from
    // the footers, and the test would still pass without trying them.
    EXPECT_GT(pagesBeginningWithAFooter, 0);
    EXPECT_GT(pagesBeginningWithAnOuterFooter, 0);
}

TEST_P(RowPasses, AReportWithoutRowsPrintsItsHeadingsAndZeroTotals) {
    // The table has five lines but UPTO is 0 and Seq starts at 1, so the query itself is valid and
    // returns no row.
    fillPassLines(db(), 5);
    for (Reading reading : {Reading::Whole, Reading::Passes}) {
        const auto pages =
            printed(QString::fromLatin1(linesTemplate), db(), reading, {{"UPTO", 0}});
        ASSERT_EQ(pages.size(), 1u);
        const QStringList texts = pages[0].textList();
        // The exact list also proves that no group heading or footer prints without rows, and that
        // sums and counts come out as 0 and not blank. The report footer follows the report header
        // at once, and the page footer comes last.
        EXPECT_EQ(texts, (QStringList{"LINES", "Page 1 of 1", "LINES OF 0", "GRAND 0.00 IN 0 LINES",
                                      "PAGE 0.00 IN 0"}))
            << texts.join('|').toStdString();
    }
    // The exports too.
    const ReadingScope scope(Reading::Passes);
    QTemporaryDir dir;
    auto report = reportFrom(QString::fromLatin1(linesTemplate), &db());
    // The same report object serves both exports, so the second must work after the first has gone
    // through the empty rows.
    report->ParameterFields().find("UPTO")->AddCurrentValue(0);
    engine::exportXlsx(*report, dir.filePath("none.xlsx"));
    EXPECT_EQ(printing_test::xlsxCells(dir.filePath("none.xlsx")).value("A2").text, "LINES OF 0");
    engine::exportRtf(*report, dir.filePath("none.rtf"));
    EXPECT_TRUE(printing_test::rtfText(dir.filePath("none.rtf")).contains("GRAND 0.00 IN 0 LINES"));
}

// A sub-report placed on every line of the report around it, its parameter linked to that
// report's: its rows are read again for each placement.
const char* const linkedTemplate = R"(
<report page="148x210" size="9" margins="10">
  <param name="GRP" default="C"/>
  <data>SELECT Item, Amount FROM Davrelon.tbPassLines WHERE Seq &lt;= 12 ORDER BY Seq</data>
  <pageHeader height="8"><text x="60" y="0" w="60" align="right">Page {PageNumber} of {TotalPages}</text></pageHeader>
  <detail height="6">
    <text x="0" y="0" w="60" bold="true">{Item}</text>
    <subreport name="Lines.rpt" x="10"/>
  </detail>
  <reportFooter height="6"><text x="0" y="0" w="100">MAIN {sum:Amount|#,##0.00}</text></reportFooter>
  <subreport name="Lines.rpt">
    <param name="GRP"/>
    <link param="GRP" value="{?GRP}"/>
    <data>SELECT Item, Amount FROM Davrelon.tbPassLines WHERE Grp = {?GRP} AND Sub = 1 ORDER BY Seq</data>
    <detail height="5"><text x="0" y="0" w="60">sub {Item}</text></detail>
    <reportFooter height="5"><text x="0" y="0" w="60">SUB TOTAL {sum:Amount|#,##0.00} IN {count}</text></reportFooter>
  </subreport>
</report>)";

TEST_P(RowPasses, ASubReportOnEveryLineReadsItsRowsForEachPlacement) {
    fillPassLines(db(), 80);
    const auto whole = printed(linkedTemplate, db(), Reading::Whole);
    const auto passes = printed(linkedTemplate, db(), Reading::Passes);
    ASSERT_GE(passes.size(), 2u);
    EXPECT_EQ(described(passes), described(whole));

    QStringList subLines;
    double subTotal = 0.0;
    for (int i = 1; i <= 80; ++i) {
        // Of 80 lines this picks 36 to 42 and 65 to 71, 14 in all, whose amounts add up to 936.25.
        // The order is that of Seq, as in the sub-report's query.
        if (groupOf(i) == "C" && subOf(i) == 1) {
            subLines.append(QStringLiteral("sub Item %1 C/1").arg(i));
            subTotal += i * 1.25;
        }
    }
    ASSERT_FALSE(subLines.isEmpty());
    QStringList all;
    for (const auto& p : passes) {
        // The pages are joined into one list because a sub-report may begin on one page and end on
        // the next.
        all += p.textList();
    }
    // Each of the 12 lines is followed by the whole sub-report.
    for (int i = 1; i <= 12; ++i) {
        const QString item = QStringLiteral("Item %1 %2/%3").arg(i).arg(groupOf(i)).arg(subOf(i));
        // The search is for the whole text, so "Item 1 A/0" matches neither "Item 10 A/1" nor a
        // sub-report line, which begins with "sub".
        const int at = all.indexOf(item);
        ASSERT_GE(at, 0) << item.toStdString();
        int next = at + 1;
        for (const QString& line : subLines) {
            // A page break inside the sub-report puts the page header between two of its lines. It
            // is stepped over, as are empty texts.
            while (next < all.size() && (all[next].startsWith("Page ") || all[next].isEmpty())) {
                ++next;
            }
            ASSERT_LT(next, all.size());
            EXPECT_EQ(all[next], line) << "after " << item.toStdString();
            ++next;
        }
        while (next < all.size() && all[next].startsWith("Page ")) {
            ++next;
        }
        // The value call gives an empty string past the end of the list, so a missing total fails
        // the comparison and does not read out of range.
        EXPECT_EQ(all.value(next), QStringLiteral("SUB TOTAL %1 IN %2")
                                       .arg(QLocale(QLocale::English).toString(subTotal, 'f', 2))
                                       .arg(subLines.size()));
    }
    // The loop finds a total after each line; this rules out any extra placement.
    EXPECT_EQ(all.filter(QRegularExpression("^SUB TOTAL")).size(), 12);
}

// Measures the cost of the reading and not just its result: how many times the query runs, and how
// many rows are in memory at once.
TEST_P(RowPasses, ALongReportHoldsAPageOfRowsAndReadsItsQueryOncePerPass) {
    constexpr int lines = 3000;
    fillPassLines(db(), lines);
    int queries = 0;
    // Set after the table is filled, so the inserts are not counted. The observer holds a
    // reference to the local counter and is therefore removed at the end of the test, before the
    // counter goes away.
    db().setStatementObserver([&queries](const QString& sql, const QVariantList&) {
        if (sql.contains(QStringLiteral("tbPassLines"))) {
            ++queries;
        }
    });
    // The default way: a long query is read in passes, whatever the keep limit of few rows.
    ASSERT_LT(engine::FrameRows::keepLimit(), lines);
    auto report = reportFrom(QString::fromLatin1(linesTemplate), &db());
    // Rows may already be held elsewhere, so the peak is measured from this starting point.
    const int before = engine::RowsHeld::now();
    engine::RowsHeld::resetPeak();
    const auto pages = capture(*report);
    const int held = engine::RowsHeld::peak() - before;
    ASSERT_GE(pages.size(), 60u);
    int mostOnAPage = 0;
    for (const auto& p : pages) {
        // The fullest page sets the measure for the rows held, since that number depends on the
        // fonts and the layout.
        mostOnAPage = std::max(mostOnAPage, static_cast<int>(p.textList().filter("Item ").size()));
    }
    // The first pass and the drawing: every band has its own height and always prints, so
    // the pages are counted without reading the rows.
    EXPECT_EQ(queries, 2);
    // The bound follows the size of a page and not of the report: holding all 3000 rows would far
    // exceed it.
    EXPECT_LE(held, mostOnAPage + 4) << "rows held at once";
    // A peak of 0 would mean that the counter was not counting, and the bound above would then
    // pass for nothing.
    EXPECT_GT(held, 0);
    // The report object is still alive here, so its rows must have been let go when the drawing
    // ended and not when the report is destroyed.
    EXPECT_EQ(engine::RowsHeld::now(), before);

    // A band that a condition leaves out moves the page breaks by the rows' values: the pages
    // are counted reading the rows, and come out the same.
    queries = 0;
    // The condition is true for every row, as the smallest amount is 1.25, so the pages must not
    // change. The engine can only learn that by reading the rows, which is what costs the extra
    // pass.
    const QString conditional =
        QString::fromLatin1(linesTemplate)
            .replace(QStringLiteral("<detail height=\"5\">"),
                     QStringLiteral("<detail height=\"5\" if=\"{Amount} &gt; 0\">"));
    const auto counted = capture(*reportFrom(conditional, &db()));
    // One reading for the groups and totals, one to count the pages and one to draw them.
    EXPECT_EQ(queries, 3);
    EXPECT_EQ(described(counted), described(pages));

    // A short query is read once and kept.
    queries = 0;
    auto shortReport = reportFrom(QString::fromLatin1(linesTemplate), &db());
    // Cuts the query to 40 lines, few enough to be kept under the default limit, so the later
    // passes need no further query.
    shortReport->ParameterFields().find("UPTO")->AddCurrentValue(40);
    EXPECT_GE(capture(*shortReport).size(), 1u);
    EXPECT_EQ(queries, 1);
    db().setStatementObserver({});
}

// The first pass fixes the totals and the group counts. If the rows differ in a later one, the
// headings would no longer fit the lines, so the print must end in an error.
TEST_P(RowPasses, RowsThatChangeBetweenPassesStopThePrintWithAMessage) {
    fillPassLines(db(), 60);
    const ReadingScope scope(Reading::Passes);
    // A second connection to the same database, so the change comes from outside the one that
    // prints and does not pass through its observer.
    data::Db other(tdb_->location());
    // One change adds a row, one alters an amount and one removes a row. The update leaves the
    // number of rows as it was, so counting them would not be enough to notice it. The changes are
    // not undone, and each print starts from the rows the previous one left.
    for (const char* change : {"INSERT INTO Davrelon.tbPassLines (Grp, Sub, Item, Amount, Seq) "
                               "VALUES ('D', 9, 'late', 1, 61)",
                               "UPDATE Davrelon.tbPassLines SET Amount = Amount + 1 WHERE Seq = 30",
                               "DELETE FROM Davrelon.tbPassLines WHERE Seq = 60"}) {
        SCOPED_TRACE(change);
        int queries = 0;
        db().setStatementObserver([&](const QString& sql, const QVariantList&) {
            // Another workstation changes the rows after the first pass.
            if (sql.contains(QStringLiteral("tbPassLines")) && ++queries == 2) {
                other.execute(QString::fromLatin1(change));
            }
        });
        auto report = reportFrom(QString::fromLatin1(linesTemplate), &db());
        try {
            capture(*report);
            // Reached only if capture returns normally, which means that the change went
            // unnoticed.
            ADD_FAILURE() << "printed rows other than those it counted";
        } catch (const engine::ReportError& e) {
            EXPECT_EQ(e.description(),
                      "The rows of the report Test.rpt changed while it was "
                      "being printed: print it again.");
        }
        // The observer refers to the counter of this turn of the loop, so it has to go before the
        // turn ends.
        db().setStatementObserver({});
    }
}

// Compares the two ways of reading in the places other than a plain print: the spreadsheet and
// text exports, and a viewer whose pages are asked for out of order.
TEST_P(RowPasses, ExportsAndTheViewerShowTheSameWhicheverWayTheRowsAreRead) {
    fillPassLines(db(), 200);
    QTemporaryDir dir;
    auto exported = [&](Reading reading) {
        const ReadingScope scope(reading);
        auto report = reportFrom(QString::fromLatin1(linesTemplate), &db());
        // A fixed date and time keep the clock from making a difference between the two runs.
        report->setPrintDate(QDate(2014, 3, 5));
        report->setPrintTime(QTime(9, 30));
        const QString name = reading == Reading::Whole ? "whole" : "passes";
        engine::exportXlsx(*report, dir.filePath(name + ".xlsx"));
        engine::exportRtf(*report, dir.filePath(name + ".rtf"));
        QStringList cells;
        const auto xlsx = printing_test::xlsxCells(dir.filePath(name + ".xlsx"));
        for (auto it = xlsx.cbegin(); it != xlsx.cend(); ++it) {
            // Each entry joins the cell's address and its text, so a text that moved to another
            // cell counts as a difference.
            cells.append(it.key() + "=" + it.value().text);
        }
        return std::make_pair(cells, printing_test::rtfText(dir.filePath(name + ".rtf")));
    };
    const auto whole = exported(Reading::Whole);
    const auto passes = exported(Reading::Passes);
    // The two results could also be equal by both being empty. More cells than there are lines,
    // and the last line found in the text export, rule that out.
    EXPECT_GT(whole.first.size(), 200);
    EXPECT_EQ(passes.first, whole.first);
    EXPECT_TRUE(whole.second.contains("Item 200 D/3"));
    EXPECT_EQ(passes.second, whole.second);

    // The viewer goes back and forth between its pages.
    auto shown = [&](Reading reading, const std::vector<int>& order) {
        // Declared before the report and the viewer and so destroyed after them: pages drawn later
        // by showPage still read their rows under this limit.
        const ReadingScope scope(reading);
        auto report = reportFrom(QString::fromLatin1(linesTemplate), &db());
        report->setPrintDate(QDate(2014, 3, 5));
        report->setPrintTime(QTime(9, 30));
        engine::ReportViewer viewer;
        // Both viewers get the same size, so that their page images can be compared pixel by
        // pixel.
        viewer.resize(600, 500);
        viewer.setReportSource(report);
        viewer.ViewReport();
        std::map<int, QImage> images;
        for (int page : order) {
            viewer.showPage(page);
            // Images are filed by page number, so for a page shown twice the last image is the one
            // compared.
            images[page] = viewer.pageImage();
        }
        return std::make_pair(viewer.pageCount(), images);
    };
    const auto inOrder = shown(Reading::Whole, {1, 2, 3, 4, 5, 6, 7});
    // Begins in the middle, goes back and forth, and returns to page 3 at the end. A page drawn
    // after a later one has to find its rows again from an earlier place in the query.
    const auto jumping = shown(Reading::Passes, {5, 2, 7, 1, 3, 6, 4, 3});
    // Page 7 is the highest asked for, so the report must have at least that many pages.
    ASSERT_GE(inOrder.first, 7);
    EXPECT_EQ(jumping.first, inOrder.first);
    for (int page = 1; page <= 7; ++page) {
        // Both orders include pages 1 to 7, so at finds an image for each of them. Comparing
        // QImage objects compares their contents.
        EXPECT_TRUE(jumping.second.at(page) == inOrder.second.at(page)) << "page " << page;
    }
}

// Each test here runs on both databases, as the repeated reading of a query goes through a
// different driver in each.
INSTANTIATE_TEST_SUITE_P(Backends, RowPasses,
                         ::testing::Values(testing_support::Backend::SQLite,
                                           testing_support::Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
