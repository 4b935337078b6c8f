/*
 * Drives the report viewer through scripted dialogs and turns what it shows into plain values that
 * tests can compare. A handler is registered for the viewer before it is opened; it copies
 * caption, parameters and captured pages while the window is up, then rejects the dialog to close
 * it. The row and amount helpers work on those captured pages afterwards, and rebuild lines from
 * the positions of the drawn texts. expectViewerKind then checks one copied result against its
 * case.
 */
#include "ViewerKindCheck.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "../computing/WindowSteps.h"
#include "Scripted.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "ui/Instances.h"

namespace printing_test {

namespace {

// Names are trimmed and put in upper case, so a case must list its parameters in that form. If two
// fields end up with the same name, the map keeps the later value. Fields without a current value
// go to unbound, which must not be null.
QMap<QString, QVariant> viewerKindBoundValues(engine::Report& r, QStringList* unbound) {
    QMap<QString, QVariant> out;
    for (engine::ParameterField& f : r.ParameterFields()) {
        const QString name = f.ParameterFieldName().trimmed().toUpper();
        if (f.HasCurrentValue()) {
            out.insert(name, f.CurrentValue());
        } else {
            unbound->append(name);
        }
    }
    return out;
}

}  // namespace

SeenKind showViewerKind(testing_support::ScriptedDialogs& dialogs,
                        const std::function<void(printing::frmView&)>& props) {
    printing::frmView& v = ui::Instances::get<printing::frmView>();
    props(v);
    SeenKind seen;
    // The handler writes to the local seen by reference, which works because it has run by the
    // time Show() returns.
    dialogs.expect("frmView", [&](QDialog& d) {
        auto& w = static_cast<printing::frmView&>(d);
        seen.caption = w.windowTitle();
        seen.groupTree = w.CRViewer1()->DisplayGroupTree();
        // With no report held, file, title and pages stay empty, and expectViewerKind then stops
        // at its check for pages.
        if (engine::Report* r = w.report()) {
            // Below the report folder: "LogBook.rpt", or "TGY/LogBook.rpt" for a site's.
            const QFileInfo path(r->filePath());
            const QString site = path.dir().dirName();
            seen.file = site != state::hospital().strSiteCode
                            ? r->fileName()
                            : site + QLatin1Char('/') + r->fileName();
            seen.title = r->ReportTitle();
            seen.comments = r->ReportComments();
            seen.bound = viewerKindBoundValues(*r, &seen.unbound);
            seen.pages = capture(*r);
        }
        if (engine::Report* sub = w.heldSubreport(printing::frmView::subReport)) {
            seen.subBound = viewerKindBoundValues(*sub, &seen.subUnbound);
        }
        return QDialog::Rejected;
    });
    v.Show();
    return seen;
}

// The row keeps the order in which the texts were drawn and is not sorted from left to right. The
// result is empty when no page holds part.
QString drawnRowOf(const std::vector<CapturedPage>& pages, const QString& part) {
    for (const CapturedPage& p : pages) {
        if (const DrawnText* t = p.find(part)) {
            QStringList row;
            for (const DrawnText& o : p.texts) {
                // Texts belong to one line when their heights differ by less than 0.5: 100.0 and
                // 100.4 do, 100.0 and 100.5 do not.
                if (qAbs(o.at.y() - t->at.y()) < 0.5) {
                    row << o.text;
                }
            }
            return row.join(QLatin1Char(' '));
        }
    }
    return QString();
}

bool isDrawnAmount(const QString& text) {
    // Two decimals are required, so a row number such as "12" or a date is not taken for an
    // amount.
    static const QRegularExpression figure(QStringLiteral("^\\(?-?[0-9,]+\\.[0-9]{2}\\)?$"));
    return figure.match(text.trimmed()).hasMatch();
}

QList<QStringList> figureLinesOf(const std::vector<CapturedPage>& pages, const QString& text) {
    QList<QStringList> lines;
    for (const CapturedPage& page : pages) {
        for (const DrawnText& t : page.texts) {
            if (t.text.trimmed() != text) {
                continue;
            }
            // Each amount is paired with its horizontal position, so the sort below puts the
            // amounts in left-to-right order whatever order they were drawn in.
            std::vector<std::pair<double, QString>> figures;
            for (const DrawnText& o : page.texts) {
                if (qAbs(o.at.y() - t.at.y()) < 0.5 && isDrawnAmount(o.text)) {
                    figures.push_back({o.at.x(), o.text.trimmed()});
                }
            }
            std::sort(figures.begin(), figures.end());
            QStringList line;
            for (const auto& f : figures) {
                line << f.second;
            }
            lines << line;
        }
    }
    // The lines are compared as text, so "10.00" comes before "9.00"; expected lists must follow
    // that order. It makes the result independent of the order of the pages.
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<CapturedPage> chargesStatementOf(testing_support::ScriptedDialogs& dialogs,
                                             testing_support::ScriptedMessages& messages,
                                             const char* window, const char* idNum) {
    std::vector<CapturedPage> pages;
    window_steps::openComputation(dialogs, window, idNum, [&](QDialog& d) {
        // Registered from inside the computation window's handler and before the click, because
        // the click is what opens the viewer.
        dialogs.expect("frmView", [&pages](QDialog& v) {
            if (engine::Report* r = static_cast<printing::frmView&>(v).report()) {
                pages = capture(*r);
            }
            return int(QDialog::Rejected);
        });
        window_steps::click(d, "cmdCharges");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    });
    return pages;
}

void expectViewerKind(const ViewerKindCase& c, const SeenKind& seen) {
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_EQ(seen.file, c.file);
    EXPECT_EQ(seen.title, c.headers ? QString("DEMO HOSPITAL") : QString());
    EXPECT_EQ(seen.comments, c.headers ? QString("1 Rizal Street, Manila") : QString());
    // The equal count, together with the lookups below, means that no parameter beyond the listed
    // ones may have a value. The unbound list is looser: extra names there pass.
    EXPECT_EQ(seen.bound.size(), qsizetype(c.bound.size()))
        << QStringList(seen.bound.keys()).join(", ").toStdString();
    for (const auto& [name, value] : c.bound) {
        ASSERT_TRUE(seen.bound.contains(name)) << name.toStdString();
        EXPECT_EQ(seen.bound.value(name), value)
            << name.toStdString() << ": " << seen.bound.value(name).toString().toStdString();
        // Checked apart from the value, since QVariant finds an int 1 and a double 1.0 equal.
        EXPECT_EQ(seen.bound.value(name).typeId(), value.typeId()) << name.toStdString();
    }
    for (const QString& name : c.unbound) {
        EXPECT_TRUE(seen.unbound.contains(name)) << name.toStdString();
    }
    // Without pages every text in omits would count as absent, so the check ends here.
    ASSERT_FALSE(seen.pages.empty());
    QStringList drawn;
    for (const auto& p : seen.pages) {
        drawn += p.textList();
    }
    const QString all = drawn.join(QLatin1Char('\n'));
    for (const QString& text : c.shows) {
        EXPECT_TRUE(all.contains(text)) << text.toStdString();
    }
    for (const QString& text : c.omits) {
        EXPECT_FALSE(all.contains(text)) << text.toStdString();
    }
    // For "SANTOS=2" the row holding SANTOS must start with "2 "; the blank keeps 21 from passing
    // as 2. A text that is not drawn gives an empty row, which fails.
    for (const QString& rowNumber : c.rowNumbers) {
        const QString text = rowNumber.section(QLatin1Char('='), 0, 0);
        const QString number = rowNumber.section(QLatin1Char('='), 1);
        const QString row = drawnRowOf(seen.pages, text);
        EXPECT_TRUE(row.startsWith(number + QLatin1Char(' '))) << row.toStdString();
    }
}

}  // namespace printing_test
