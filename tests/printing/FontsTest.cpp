// The program's own fonts, and texts fitted into their boxes.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "EngineSupport.h"
#include "printing/engine/Layout.h"
#include "printing/engine/ProgramFonts.h"
#include "printing/engine/Template.h"

using engine::ProgramFonts;

namespace {

// The file of the program's fonts that a family and style are drawn from.
QString programFile(const QString& name) {
    // Folders are tried in order and the first that holds the file wins; an empty string means
    // that none does.
    for (const QString& folder : ProgramFonts::folders()) {
        const QString path = QDir(folder).filePath(name);
        if (QFile::exists(path)) {
            return path;
        }
    }
    return QString();
}

// The font file's own header table: it tells one font file from another.
QByteArray headOfFile(const QString& path) {
    // The table holds a checksum over the whole file and its dates, so two fonts of the same
    // family name still differ. The size of 12 has no bearing on it. A file that cannot be loaded
    // gives an empty table, which is why the family test first asserts that the path was found.
    return QRawFont(path, 12).fontTable("head");
}

QByteArray headOfFont(const QFont& font) {
    // Goes through Qt's font matching, so this is the table of the font really drawn with, not of
    // the one asked for.
    return QRawFont::fromFont(font).fontTable("head");
}

// The families the templates of the report folder name.
QStringList templateFamilies() {
    QStringList out;
    // Takes the name between the quotes of each font="..." attribute, so font="Arial" gives Arial.
    static const QRegularExpression font(QStringLiteral("font=\"([^\"]+)\""));
    QDirIterator it(qEnvironmentVariable("DAVRELON_REPORTS_DIR"), {QStringLiteral("*.rpt")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) {
            continue;
        }
        auto m = font.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext()) {
            const QString family = m.next().captured(1);
            // Each family is kept once, in the order first met, however many templates name it.
            if (!out.contains(family)) {
                out.append(family);
            }
        }
    }
    return out;
}

// Both members are bare pointers, so whoever builds a case at run time has to keep its text alive.
struct FamilyCase {
    const char* requested;
    const char* file;  // its regular style
};

// What templates, windows and the insurer's forms name, and what the program draws them in.
const FamilyCase familyCases[] = {
    {"Arial", "LiberationSans"},
    {"Helvetica", "LiberationSans"},
    {"MS Sans Serif", "LiberationSans"},
    {"Tahoma", "LiberationSans"},
    {"Some Font Nobody Has", "LiberationSans"},
    {"Times New Roman", "LiberationSerif"},
    {"Georgia", "LiberationSerif"},
    {"Courier New", "LiberationMono"},
    {"courier", "LiberationMono"},
};

TEST(ProgramFonts, EveryFamilyIsDrawnFromTheProgramsOwnFontFile) {
    std::vector<FamilyCase> cases(std::begin(familyCases), std::end(familyCases));
    const QStringList fromTemplates = templateFamilies();
    // Owns the bytes that the added cases point to. When the list grows, the byte arrays move but
    // their heap buffers do not, so pointers taken earlier stay valid.
    QList<QByteArray> keep;
    for (const QString& family : fromTemplates) {
        keep.append(family.toUtf8());
        // Every family a template names is expected in the sans font. A template that names a
        // serif or fixed-width family fails here until this expectation is changed.
        cases.push_back({keep.back().constData(), "LiberationSans"});
    }
    // A text without a font attribute takes the family of a default style, so that one is checked
    // as well.
    const engine::TextStyle defaults;
    keep.append(defaults.family.toUtf8());
    cases.push_back({keep.back().constData(), "LiberationSans"});

    for (const FamilyCase& c : cases) {
        // Each family is tried in four styles, whose names are also the file suffixes: "Courier
        // New" in bold has to come from LiberationMono-Bold.ttf.
        for (const auto& [bold, italic, style] :
             {std::tuple{false, false, "Regular"}, std::tuple{true, false, "Bold"},
              std::tuple{false, true, "Italic"}, std::tuple{true, true, "BoldItalic"}}) {
            SCOPED_TRACE(std::string(c.requested) + " " + style);
            const QString file = programFile(
                QStringLiteral("%1-%2.ttf").arg(QLatin1String(c.file), QLatin1String(style)));
            ASSERT_FALSE(file.isEmpty()) << "the program's font files are missing";
            engine::TextStyle s;
            s.family = QString::fromUtf8(c.requested);
            s.size = 9;
            s.bold = bold;
            s.italic = italic;
            const QFont f = engine::Measurer::font(s, 72.0);
            // With kerning on, the width of a text would depend on its letter pairs.
            EXPECT_FALSE(f.kerning());
            EXPECT_EQ(QRawFont::fromFont(f).familyName(), QRawFont(file, 12).familyName());
            // The family name alone would also match a copy of the font installed on the machine;
            // the header table tells the two apart.
            EXPECT_EQ(headOfFont(f), headOfFile(file)) << "not drawn from " << file.toStdString();
        }
    }
    // Shows that the scan found templates at all; with a wrong folder the list would be empty and
    // the loop would pass without having checked them.
    EXPECT_TRUE(fromTemplates.contains(QStringLiteral("Arial")));
}

TEST(ProgramFonts, TheFilesAreLoadedAndWindowsNamesMapToThem) {
    const ProgramFonts::Loaded& loaded = ProgramFonts::ensureLoaded();
    EXPECT_TRUE(loaded.problems.isEmpty()) << loaded.problems.join('\n').toStdString();
    for (const QString& family : {ProgramFonts::sans, ProgramFonts::serif, ProgramFonts::mono}) {
        EXPECT_TRUE(loaded.families.contains(family)) << family.toStdString();
    }
    // (Qt keeps the substitutes in lower case.)
    EXPECT_EQ(QFont::substitute(QStringLiteral("Arial")), ProgramFonts::sans.toLower());
    EXPECT_EQ(QFont::substitute(QStringLiteral("Georgia")), ProgramFonts::serif.toLower());
    EXPECT_EQ(QFont::substitute(QStringLiteral("Courier New")), ProgramFonts::mono.toLower());
}

TEST(ProgramFonts, AMissingOrBrokenFontFileIsALineNotAFailure) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const ProgramFonts::Loaded none = ProgramFonts::loadFrom({empty.path()});
    EXPECT_TRUE(none.families.isEmpty());
    // One problem line per expected file, in the order of fileNames(), so the first line is about
    // the regular sans font.
    ASSERT_EQ(none.problems.size(), ProgramFonts::fileNames().size());
    EXPECT_TRUE(none.problems.front().contains(QStringLiteral("LiberationSans-Regular.ttf")));
    EXPECT_TRUE(none.problems.front().contains(QStringLiteral("missing")));

    // Exactly one file now exists but is no font, so one line has to say "cannot be read" while
    // the files still absent do not count towards it.
    QFile broken(QDir(empty.path()).filePath(QStringLiteral("LiberationMono-Bold.ttf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a font");
    broken.close();
    const ProgramFonts::Loaded some = ProgramFonts::loadFrom({empty.path()});
    EXPECT_TRUE(some.problems.filter(QStringLiteral("cannot be read")).size() == 1)
        << some.problems.join('\n').toStdString();

    // The texts are still drawn.
    const QFont f = ProgramFonts::font(QStringLiteral("Arial"));
    QImage img(200, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(f);
    p.drawText(QPointF(2, 20), QStringLiteral("DELA CRUZ"));
    // Painting has to end before the pixels are read.
    p.end();
    int inked = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Counts every pixel that is not pure white, the grey edges of smoothed letters
            // included.
            inked += img.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 50);
}

// Run by GoldenPages.TheSamePagesWhateverFontsTheMachineHas under a font configuration in
// which "Arial" is another font: that configuration is in force, and the program's texts are
// still drawn from its own files (the tests above, in the same run).
TEST(ProgramFonts, TheMachinesArialIsAnotherFont) {
    if (qEnvironmentVariableIsEmpty("DAVRELON_STRANGE_FONTS")) {
        GTEST_SKIP() << "only under the font configuration of the golden pages' second run";
    }
    const QString liberation = programFile(QStringLiteral("LiberationSans-Regular.ttf"));
    // Qt uses a substitute only when the family asked for is not found. Here the machine has an
    // Arial, so a plain QFont gets that one, while the program's own font call must still reach
    // its own file.
    const QRawFont machines = QRawFont::fromFont(QFont(QStringLiteral("Arial")));
    EXPECT_NE(machines.familyName(), ProgramFonts::sans);
    EXPECT_NE(machines.fontTable("head"), headOfFile(liberation));
    EXPECT_EQ(headOfFont(ProgramFonts::font(QStringLiteral("Arial"))), headOfFile(liberation));
}

// ---- fitting ----

// The widths of the font in points, as the pages are drawn.
double advance(engine::TextStyle style, double size, const QString& text) {
    // Nothing is drawn on this image; it only gives the metrics a resolution of 72 dots per inch,
    // at which one pixel is one point. The setter takes whole dots per metre: 72 / 0.0254 is
    // 2834.6, rounded to 2835.
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(72.0 / 0.0254));
    device.setDotsPerMeterY(qRound(72.0 / 0.0254));
    style.size = size;
    return QFontMetricsF(engine::Measurer::font(style, 72.0), &device).horizontalAdvance(text);
}

struct FitCase {
    const char* name;
    const char* attributes;  // of the <text>: w, h, size, shrink, wrap
    const char* text;
    double size;  // expected size; 0: smaller than the own size, at least 6 pt
    // What is drawn, lines joined by one blank: "" the text itself; "…" the beginning of the
    // text cut with "…"; "#" a row of "#"s; else this text.
    const char* expected;
};

const QString longSurname = QStringLiteral("DE LOS SANTOS-VILLANUEVA Y MACAPAGAL ARRO");
const QString longFirstName = QStringLiteral("MARIA CONCEPCION ESPERANZA DEL ROSARIO J");

// Amounts use shrink="false" and turn into "#" when too wide, because a number cut short would
// read as another amount. In the minSize case the expected text has a blank after "MACAPAGAL-":
// the line breaks at the hyphen, and the test joins lines with a blank.
const FitCase fitCases[] = {
    {"a text that fits keeps its size", R"(w="60" size="9")", "DELA CRUZ, JUAN", 9, ""},
    {"a longer one is drawn smaller", R"(w="55" size="9")", "DELA CRUZ-VILLANUEVA, JUAN CARLOS", 0,
     ""},
    {"at 6 pt it is cut", R"(w="25" size="9")", "DELA CRUZ-VILLANUEVA, JUAN CARLOS", 6, "…"},
    {"a high box takes it on two lines", R"(w="48" h="5" size="7.5")",
     "DE LOS SANTOS-VILLANUEVA Y MACAPAGAL ARRO", 0, ""},
    {"an amount that fits keeps its size", R"(w="20" size="7.5" align="right" shrink="false")",
     "1,234,567.89", 7.5, ""},
    {"an amount that does not fit shows #", R"(w="10" size="7.5" align="right" shrink="false")",
     "1,234,567.89", 7.5, "#"},
    {"a small text is never made larger", R"(w="100" size="5")", "DELA CRUZ", 5, ""},
    {"a 60-character name in a form's box is cut at 6 pt",
     R"(w="42" h="6.5" size="8" border="true")",
     "DELOS SANTOS-VILLANUEVA MACAPAGAL-ARROYO Y DE LA PAZ-ROSALES", 6, "…"},
    {"with a smallest size of its own it is drawn whole below 6 pt",
     R"(w="42" h="6.5" size="8" minSize="4.5" border="true")",
     "DELOS SANTOS-VILLANUEVA MACAPAGAL-ARROYO Y DE LA PAZ-ROSALES", 0,
     "DELOS SANTOS-VILLANUEVA MACAPAGAL- ARROYO Y DE LA PAZ-ROSALES"},
    {"a wrapped text shrinks to its box's height", R"(w="40" h="8" size="9" wrap="true")",
     "Payment of the claims of the month of March with the hospital's statement of account "
     "attached for each patient",
     0, ""},
};

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, TheTextStaysInsideItsBoxAndWhole) {
    const FitCase& c = GetParam();
    // The attributes go in as they are, so they must be valid XML, while the text is escaped. Both
    // are filled in by one arg() call, so a "%1" inside a text would not be replaced.
    const QString xml =
        QStringLiteral(
            R"(<report page="A4" margins="10"><reportHeader><text x="20" y="0" %1>%2</text>)"
            R"(</reportHeader></report>)")
            .arg(QLatin1String(c.attributes), QString::fromUtf8(c.text).toHtmlEscaped());
    auto report = printing_test::reportFrom(xml);
    const auto pages = printing_test::capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    const auto& texts = pages[0].texts;
    ASSERT_FALSE(texts.empty());

    // The box and style are read back from the parsed report, so defaults that a case leaves out
    // are the engine's own.
    const engine::ElementDef& el = report->definition().reportHeader.front().elements.front();
    // The page margin of 10 mm is 10 * 72 / 25.4 = 28.35 points, and the element's box is measured
    // from there.
    const double left = 28.35 + el.rect.left();
    const double right = 28.35 + el.rect.right();
    QStringList drawn;
    for (const auto& t : texts) {
        drawn.append(t.text.trimmed());
        EXPECT_GE(t.at.x(), left - 0.1) << t.text.toStdString();
        EXPECT_LE(t.at.x() + advance(el.style, t.size, t.text), right + 0.1)
            << t.text.toStdString();
        // The floor is the box's own smallest size, or else 6, but never above the text's own
        // size: minSize 4.5 gives 4.5, and a text of size 5 gives min(6, 5) = 5, so it may not
        // change at all.
        EXPECT_GE(t.size, std::min(el.minSize > 0 ? el.minSize : 6.0, el.style.size));
        EXPECT_LE(t.size, el.style.size);
        if (c.size > 0) {
            EXPECT_DOUBLE_EQ(t.size, c.size);
        } else {
            EXPECT_LT(t.size, el.style.size);
        }
    }
    const QString all = drawn.join(QLatin1Char(' ')).simplified();
    const QString expected = QString::fromUtf8(c.expected);
    if (expected == QStringLiteral("…")) {
        ASSERT_TRUE(all.endsWith(expected)) << all.toStdString();
        EXPECT_GT(all.size(), 5);
        // Without its closing "…", what was drawn must be an unchanged beginning of the text; the
        // length check above rules out a cut that leaves almost nothing.
        EXPECT_TRUE(QString::fromUtf8(c.text).startsWith(all.chopped(1))) << all.toStdString();
    } else if (expected == QStringLiteral("#")) {
        EXPECT_GE(all.size(), 3);
        EXPECT_EQ(all, QString(all.size(), QLatin1Char('#')));
    } else {
        EXPECT_EQ(all, (expected.isEmpty() ? QString::fromUtf8(c.text) : expected).simplified());
    }
    // The lines of one text do not run into each other.
    for (size_t i = 1; i < texts.size(); ++i) {
        // Successive lines must lie at least one font size apart; a text on a single line skips
        // the loop.
        EXPECT_GE(texts[i].at.y() - texts[i - 1].at.y(), texts[i].size) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFit, ::testing::ValuesIn(fitCases),
                         [](const ::testing::TestParamInfo<FitCase>& c) {
                             // Test names may hold only letters, digits and underscores, so "at 6
                             // pt it is cut" becomes "at_6_pt_it_is_cut". Case names must
                             // therefore differ in more than punctuation.
                             QString n = QString::fromLatin1(c.param.name);
                             n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), "_");
                             return n.toStdString();
                         });

// Two long names side by side in their boxes, as on Claim Form 2: both whole, and apart.
TEST(TextFitSideBySide, LongNamesStayWholeAndApart) {
    const QString xml = QStringLiteral(R"(<report page="A4" margins="10"><reportHeader>)"
                                       R"(<text x="24" y="0" w="48" h="5" size="7.5">%1</text>)"
                                       R"(<text x="72" y="0" w="48" h="5" size="7.5">%2</text>)"
                                       R"(</reportHeader></report>)")
                            .arg(longSurname, longFirstName);
    auto report = printing_test::reportFrom(xml);
    const auto pages = printing_test::capture(*report);
    ASSERT_EQ(pages.size(), 1u);
    QStringList first;
    QStringList second;
    // The first box runs from 24 to 24 + 48 = 72 mm, exactly where the second begins. With the
    // margin that is 28.35 + 204.09 = 232.44 points, and the start of a text decides which name it
    // belongs to.
    const double middle = 28.35 + 72 * 72.0 / 25.4;
    for (const auto& t : pages[0].texts) {
        if (t.at.x() < middle - 0.1) {
            first.append(t.text.trimmed());
            // A default style will do for measuring, since these texts set nothing but their size.
            EXPECT_LE(t.at.x() + advance({}, t.size, t.text), middle + 0.1) << t.text.toStdString();
        } else {
            second.append(t.text.trimmed());
        }
    }
    EXPECT_EQ(first.join(' '), longSurname);
    EXPECT_EQ(second.join(' '), longFirstName);
}

}  // namespace
