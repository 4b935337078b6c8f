/*
 * Checks how the engine reads templates: which chains and nestings it refuses, how long a flat
 * condition may be, and when a template already read is read again. Chains and shared templates
 * are written as real files into a temporary directory, while nesting and conditions go through
 * reportFrom as text held in memory. Refusals pass through loadError, which turns the engine's
 * exception into text, so a test compares strings and "" means the template reads. Templates that
 * must print are drawn with capture, and their first page is searched for a marker word.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "EngineSupport.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/Template.h"

using engine::ReportError;
using printing_test::capture;
using printing_test::reportFrom;

namespace {

// The description of the error that reading a template gives, or "" when it reads.
QString loadError(const std::function<void()>& load) {
    // Catches ReportError alone: an exception of another type leaves this function and fails the
    // test instead of passing for a refusal.
    try {
        load();
    } catch (const ReportError& e) {
        return e.description();
    }
    return QString();
}

// The name of a case of a table: its label.
template <class Case>
std::string labelOf(const ::testing::TestParamInfo<Case>& c) {
    // GoogleTest builds the test's name from the label, so labels must be unique within a table
    // and hold only letters, digits and underscores.
    return c.param.label;
}

// ---- templates that read one another ----

struct File {
    // The file's name inside the temporary directory, the same one other templates use in their
    // base or file attribute.
    QByteArray name;
    QByteArray text;
};

struct Chain {
    const char* label;
    std::vector<File> files;  // the first one is opened
    const char* error;        // a part of the error; nullptr: it reads
};

class TemplateChains : public ::testing::TestWithParam<Chain> {};

// Each file is closed at the end of its turn in the loop, so its text is on disk before the first
// one is loaded. Only the start of the message and one part of it are compared, which leaves the
// wording in between open.
TEST_P(TemplateChains, LoopsAndTooDeepChainsAreRefusedWithTheEngineError) {
    const Chain& c = GetParam();
    QTemporaryDir dir;
    for (const File& f : c.files) {
        QFile out(QDir(dir.path()).filePath(QString::fromUtf8(f.name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.text);
    }
    const QString first = QDir(dir.path()).filePath(QString::fromUtf8(c.files.front().name));
    const QString error = loadError([&] { engine::loadTemplate(first); });
    if (c.error == nullptr) {
        EXPECT_EQ(error, "");
        return;
    }
    EXPECT_TRUE(error.startsWith("The report template ")) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
}

// The two ways one template reads another: as the base it starts from, or as the file of a
// sub-report it places.
enum class Link { Base, SubreportFile };

// A chain of n + 1 templates: T0.rpt starts from (or places) T1.rpt, ..., Tn.rpt reads no other.
std::vector<File> chain(Link link, int n) {
    std::vector<File> files;
    // The bound is inclusive: n counts the links, not the files. With n = 9 the files are T0.rpt
    // to T9.rpt, ten files and nine links.
    for (int i = 0; i <= n; ++i) {
        const QByteArray name = QStringLiteral("T%1.rpt").arg(i).toUtf8();
        const QByteArray next = QStringLiteral("T%1.rpt").arg(i + 1).toUtf8();
        // Stays as it is only for the last file, i = n, which ends the chain; the branches below
        // replace it for the others.
        QByteArray text = "<report><reportHeader><text>LAST</text></reportHeader></report>";
        if (i < n && link == Link::Base) {
            text = "<report base=\"" + next + "\"/>";
        } else if (i < n) {
            text = "<report><subreport name=\"S\" file=\"" + next +
                   "\"/><reportHeader><subreport name=\"S\"/></reportHeader></report>";
        }
        files.push_back(File{name, text});
    }
    return files;
}

// Whether this closes a loop depends on the name it is stored under: as A.rpt it places itself, as
// B.rpt it leads back to its caller.
const char* const placesA =
    "<report><subreport name=\"S\" file=\"A.rpt\"/>"
    "<reportHeader><subreport name=\"S\"/></reportHeader></report>";
const char* const placesB =
    "<report><subreport name=\"S\" file=\"B.rpt\"/>"
    "<reportHeader><subreport name=\"S\"/></reportHeader></report>";

INSTANTIATE_TEST_SUITE_P(
    Files, TemplateChains,
    ::testing::Values(Chain{"SubreportOfItself",
                            {{"A.rpt", placesA}},
                            "(line 1): the templates include one another: A.rpt > A.rpt"},
                      Chain{"SubreportsOfEachOther",
                            {{"A.rpt", placesB}, {"B.rpt", placesA}},
                            "the templates include one another: A.rpt > B.rpt > A.rpt"},
                      Chain{"SubreportStartingFromItsCaller",
                            {{"A.rpt", placesB}, {"B.rpt", "<report base=\"A.rpt\"/>"}},
                            "the templates include one another: A.rpt > B.rpt > A.rpt"},
                      Chain{"BasesOfEachOther",
                            {{"A.rpt", "<report base=\"B.rpt\"/>"},
                             {"B.rpt", "<report base=\"A.rpt\"/>"}},
                            "the templates include one another: A.rpt > B.rpt > A.rpt"},
                      Chain{"BasesNineDeep", chain(Link::Base, 9), nullptr},
                      Chain{"BasesTenDeep", chain(Link::Base, 10), "too many base templates"},
                      Chain{"SubreportFilesNineDeep", chain(Link::SubreportFile, 9), nullptr},
                      Chain{"SubreportFilesTenDeep", chain(Link::SubreportFile, 10),
                            "too many nested sub-reports"}),
    labelOf<Chain>);

// Sub-reports written inside one another, n deep, the innermost printing "INNER".
QString inlineSubreports(int n) {
    QString xml = QStringLiteral("<report>");
    // Each turn opens one sub-report and leaves it open, its header placing the next. For n = 1,
    // S0 places S1, and S1, written after the loop, prints INNER: n + 1 levels.
    for (int i = 0; i < n; ++i) {
        xml += QStringLiteral(
                   "<subreport name=\"S%1\"><reportHeader><subreport name=\"S%2\"/>"
                   "</reportHeader>")
                   .arg(i)
                   .arg(i + 1);
    }
    xml += QStringLiteral(
               "<subreport name=\"S%1\"><reportHeader><text>INNER</text>"
               "</reportHeader></subreport>")
               .arg(n);
    // Closes the n elements left open above; the innermost has closed itself.
    for (int i = 0; i < n; ++i) {
        xml += QStringLiteral("</subreport>");
    }
    return xml + QStringLiteral("<reportHeader><subreport name=\"S0\"/></reportHeader></report>");
}

// inlineSubreports(8) gives S0 to S8, nine levels, and must print; inlineSubreports(9) gives ten
// and is refused, the same limit as for sub-reports in files.
TEST(TemplateNesting, SubreportsInsideSubreportsPrintUpToTheLimit) {
    auto report = reportFrom(inlineSubreports(8));  // nine deep
    const auto pages = capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].has("INNER"));
    const QString error = loadError([] { reportFrom(inlineSubreports(9)); });
    EXPECT_TRUE(
        error.contains("The report template Test.rpt cannot be read (line 1): too many "
                       "nested sub-reports"))
        << error.toStdString();
}

// ---- nesting deep enough to overflow the stack of a recursive reader ----

constexpr int deep = 100000;

QString repeated(const char* part, int n) {
    return QString::fromLatin1(part).repeated(n);
}

struct Deep {
    const char* label;
    QString xml;
    const char* error;
};

class DeepTemplates : public ::testing::TestWithParam<Deep> {};

// The texts run to hundreds of thousands of characters, so the message may quote only a little of
// them. The failure output is cut to 300 characters for the same reason.
TEST_P(DeepTemplates, AreRefusedWithAClearMessage) {
    const Deep& d = GetParam();
    const QString error = loadError([&] { reportFrom(d.xml); });
    EXPECT_TRUE(error.startsWith("The report template Test.rpt cannot be read (line "))
        << error.left(300).toStdString();
    EXPECT_TRUE(error.contains(QString::fromLatin1(d.error))) << error.left(300).toStdString();
    EXPECT_LT(error.size(), 400) << "the message quotes too much of the text";
}

// The condition lands unescaped in a double-quoted XML attribute, so it must hold no double quote,
// "<" or "&".
QString conditionTemplate(const QString& condition) {
    return QStringLiteral(
               "<report><reportHeader><text if=\"%1\">SHOWN</text></reportHeader>"
               "</report>")
        .arg(condition);
}

// Brackets, "not" and "!" nest inside one condition and meet its limit of 100 levels; the last two
// cases nest XML elements and meet the limit of 64. InlineSubreports therefore expects the message
// about elements, not the one about nested sub-reports.
INSTANTIATE_TEST_SUITE_P(
    Texts, DeepTemplates,
    ::testing::Values(Deep{"Brackets",
                           conditionTemplate(repeated("(", deep) + "1 = 1" + repeated(")", deep)),
                           "it nests more than 100 levels deep"},
                      Deep{"Nots", conditionTemplate(repeated("not ", deep) + "true"),
                           "it nests more than 100 levels deep"},
                      Deep{"Exclamations", conditionTemplate(repeated("!", deep) + "true"),
                           "it nests more than 100 levels deep"},
                      Deep{"InlineSubreports",
                           "<report>" + repeated("<subreport name=\"S\">", deep) +
                               repeated("</subreport>", deep) + "</report>",
                           "its elements nest more than 64 levels deep"},
                      Deep{"Elements",
                           "<report><reportHeader><text>" + repeated("<b>", deep) +
                               repeated("</b>", deep) + "</text></reportHeader></report>",
                           "its elements nest more than 64 levels deep"}),
    labelOf<Deep>);

struct Flat {
    const char* label;
    QString condition;
    bool shown;
};

class LongConditions : public ::testing::TestWithParam<Flat> {};

// Long chains of "and" and "or" are no nesting: they read and print however long they are.
TEST_P(LongConditions, ChainsOfAndAndOrPrint) {
    const Flat& f = GetParam();
    // Read without loadError: a refusal here throws out of the test and fails it.
    auto report = reportFrom(conditionTemplate(f.condition));
    const auto pages = capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].has("SHOWN"), f.shown);
}

// The deciding term stands last: "and" has 100,000 true terms before 2 = 3, "or" as many false
// ones before 2 = 2, so the result is right only if the chain is evaluated to its end. The last
// two cases sit exactly at 100 levels, which still read; the 100 "not"s cancel in pairs, so true
// stays true.
INSTANTIATE_TEST_SUITE_P(
    Chains, LongConditions,
    ::testing::Values(Flat{"And", repeated("1 = 1 and ", deep) + "2 = 2", true},
                      Flat{"AndFalseAtTheEnd", repeated("1 = 1 and ", deep) + "2 = 3", false},
                      Flat{"Or", repeated("1 = 2 or ", deep) + "2 = 2", true},
                      Flat{"BracketsAtTheLimit", repeated("(", 100) + "1 = 1" + repeated(")", 100),
                           true},
                      Flat{"NotsAtTheLimit", repeated("not ", 100) + "true", true}),
    labelOf<Flat>);

// ---- templates read once ----

// Writes the file and gives it the modification time, so that a change shows whatever the
// file system's clock resolution.
void writeTemplateAt(const QString& path, const QByteArray& text, const QDateTime& at) {
    // Opening for writing alone empties an existing file, so the new text replaces the old. A
    // failed ASSERT leaves only this helper, not the test that called it.
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    // Written out first: a write left in the buffer would stamp the file with the time it is
    // closed at, the same millisecond for two quick writes.
    ASSERT_TRUE(out.flush());
    // Set while the file is still open, as setFileTime requires.
    ASSERT_TRUE(out.setFileTime(at, QFileDevice::FileModificationTime));
}

// A template is read once and shared by every report of it; a change to its file or to the
// base template it is read from reads it again; a file gone is the engine's error again.
TEST(SharedTemplates, ReadOnceAndAgainWhenTheirFilesChange) {
    QTemporaryDir dir;
    const QString base = QDir(dir.path()).filePath("Base.rpt");
    const QString form = QDir(dir.path()).filePath("Form.rpt");
    const QDateTime t0(QDate(2026, 1, 5), QTime(8, 0));
    writeTemplateAt(
        base,
        R"(<report><reportHeader height="10"><text x="0" y="0" w="50">BASE</text></reportHeader></report>)",
        t0);
    writeTemplateAt(form, R"(<report base="Base.rpt"><param name="X"/></report>)", t0);
    const auto first = engine::sharedTemplate(form);
    EXPECT_EQ(engine::sharedTemplate(form), first) << "read once";

    // Only the form changes, one second later than before. Finding Y shows that the new text was
    // read, not just that another object came back.
    writeTemplateAt(form, R"(<report base="Base.rpt"><param name="Y"/></report>)", t0.addSecs(1));
    const auto second = engine::sharedTemplate(form);
    EXPECT_NE(second, first);
    EXPECT_NE(second->findParam("Y"), nullptr);

    // Now only the base changes and the form keeps its time, so comparing the form's own time
    // would miss it.
    writeTemplateAt(
        base,
        R"(<report><reportHeader height="10"><text x="0" y="0" w="50">NEW</text></reportHeader></report>)",
        t0.addSecs(2));
    const auto third = engine::sharedTemplate(form);
    EXPECT_NE(third, second) << "the base template changed";
    EXPECT_EQ(engine::sharedTemplate(form), third);

    // A template already read must not be handed out once its file is gone.
    ASSERT_TRUE(QFile::remove(form));
    EXPECT_NE(loadError([&] { engine::sharedTemplate(form); }), "");
}

}  // namespace
