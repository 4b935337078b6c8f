#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "EngineSupport.h"

namespace data {
class Db;
}
namespace printing {
class frmView;
}
namespace testing_support {
class ScriptedDialogs;
class ScriptedMessages;
}  // namespace testing_support

namespace printing_test {

using KindParams = std::vector<std::pair<QString, QVariant>>;

// One use of the report viewer with a real template: what the caller sets and has the server
// prepare first, and what the viewer is expected to show.
struct ViewerKindCase {
    const char* name;
    const char* site;
    std::function<void(printing::frmView&)> props;
    std::function<void(data::Db&)> before;  // what the caller has the server prepare
    QString caption;
    QString file;            // below the report folder: "X.rpt", or "TGY/X.rpt" for a site's
    bool headers;            // the hospital's name and address set as the header texts
    KindParams bound;        // the fields that got a value, with its type
    QStringList unbound;     // fields of the template left without a value
    QStringList shows;       // texts of the pages
    QStringList omits;       // texts the pages must not hold
    QStringList rowNumbers;  // "text=number": the row that shows the text starts with the number
    int preparedRows = -1;   // kinds that read work rows: how many the user has after the viewer
};

// What the viewer showed.
struct SeenKind {
    QString caption;
    QString file;
    QString title;
    QString comments;
    QMap<QString, QVariant> bound;
    QStringList unbound;
    std::vector<CapturedPage> pages;
    bool groupTree = true;
    QMap<QString, QVariant> subBound;  // of the sub-report in the first holder, when one is open
    QStringList subUnbound;
};

// Shows the viewer (a single instance) after props, and reads what it shows through the
// dialog service; the viewer is closed at once.
SeenKind showViewerKind(testing_support::ScriptedDialogs& dialogs,
                        const std::function<void(printing::frmView&)>& props);

// The expectations of the case on what the viewer showed: caption, template, header texts,
// each parameter's value and type, the texts of the pages and the numbers of rows.
void expectViewerKind(const ViewerKindCase& c, const SeenKind& seen);

// The texts drawn on the line of the first text that contains part, joined by blanks.
QString drawnRowOf(const std::vector<CapturedPage>& pages, const QString& part);

// Whether a drawn text is an amount ("1,234.50", "-5.00", "(5.00)").
bool isDrawnAmount(const QString& text);
// The amounts drawn on each line of the pages that has a text equal to
// `text` (blanks around it aside), left to right; the lines sorted.
QList<QStringList> figureLinesOf(const std::vector<CapturedPage>& pages, const QString& text);

// The charges statement that "Print &Charges" of the computation window `window` opened on the
// claim `idNum` shows (nothing when no viewer showed a report).
std::vector<CapturedPage> chargesStatementOf(testing_support::ScriptedDialogs& dialogs,
                                             testing_support::ScriptedMessages& messages,
                                             const char* window, const char* idNum);

}  // namespace printing_test
