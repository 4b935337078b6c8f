// The era rules (src/claims/Era.h) are the one place that compares an admission or a transmittal
// date with a date setting of the hospital. The other layers load and store the settings; the
// windows pass the settings value to the era rules and read the answer.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "SourceScan.h"

namespace {

const QString kEraDateSettings = QStringLiteral(
    R"re(\b(dat(?:Benefits|PBEF|Forms|ACRForms|CaseRateTerms)ImplementationDate|datFormsCutoverDate)\b)re");

// A comparison operator (not a shift, a stream or "->") next to an expression that names one of
// the settings, on either side.
QRegularExpression eraDateComparison() {
    const QString op = QStringLiteral(R"re((?<![-<>=!])(?:[<>]=?|[!=]=)(?![<>=]))re");
    return QRegularExpression(op + QStringLiteral(R"re(\s*[\w:().]*?)re") + kEraDateSettings +
                              QStringLiteral("|") + kEraDateSettings +
                              QStringLiteral(R"re([\w().]*\s*)re") + op);
}

TEST(EraDatesGuard, ThePatternFindsAComparisonAndNothingElse) {
    struct Case {
        const char* line;
        bool comparison;
    };
    const Case cases[] = {
        {"if (date >= state::hospital().datPBEFImplementationDate.date()) {", true},
        {"return QDateTime(d, QTime(0, 0)) >= g.datPBEFImplementationDate;", true},
        {"admitted > g.datBenefitsImplementationDate", true},
        {"g.datFormsCutoverDate.date() <= admitted", true},
        {"adm < s.datACRFormsImplementationDate.date()", true},
        {"g.datCaseRateTermsImplementationDate != when", true},
        {"g.datFormsImplementationDate == when", true},
        {"g.datFormsImplementationDate = day(kFormsDate);", false},
        {"setting(\"FormsImplementationDate\", &G::datFormsImplementationDate),", false},
        {"w->datFormsCutoverDate", false},
        {"qDebug() << g.datPBEFImplementationDate;", false},
        {"claims::transmittalDatesOf(state::hospital())", false},
    };
    const QRegularExpression pattern = eraDateComparison();
    for (const Case& c : cases) {
        EXPECT_EQ(pattern.match(QString::fromLatin1(c.line)).hasMatch(), c.comparison) << c.line;
    }
}

TEST(EraDatesGuard, NoFileOutsideTheEraRulesComparesADateSetting) {
    const QList<testing_support::Found> found = testing_support::scan(
        QStringLiteral("src"), testing_support::codeFiles(), eraDateComparison());
    QStringList outside;
    for (const testing_support::Found& f : found) {
        if (!f.file.startsWith(QLatin1String("src/claims/"))) {
            outside << testing_support::where(f);
        }
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
}

TEST(EraDatesGuard, NoWindowNamesADateSetting) {
    // The windows hand the settings value to eraSettingsOf, ruleDatesOf or transmittalDatesOf.
    const QStringList windowFolders{"entry",   "computing", "payments",    "transmittal", "members",
                                    "status",  "reports",   "adjustments", "doctors",     "main",
                                    "masters", "printing",  "rights",      "app"};
    QStringList named;
    for (const QString& folder : windowFolders) {
        const QString path = QStringLiteral("src/") + folder;
        for (const testing_support::Found& f : testing_support::scan(
                 path, testing_support::codeFiles(), QRegularExpression(kEraDateSettings))) {
            named << testing_support::where(f);
        }
    }
    EXPECT_TRUE(named.isEmpty()) << named.join(QLatin1Char('\n')).toStdString();
    // The scan reads the tree: the era rules themselves name every setting.
    EXPECT_GE(testing_support::scan(QStringLiteral("src/claims"), testing_support::codeFiles(),
                                    QRegularExpression(kEraDateSettings))
                  .size(),
              6);
}

}  // namespace
