/*
 * Opens a report for one kind: openKind sets the window caption, loads the template, fills the
 * header texts, binds the parameters by name and hands the report back. The setters that take a
 * variant check or convert it before storing, so a refused value changes nothing. The export
 * builds a file name and passes it to offerExport.
 */
#include "printing/KindViewer.h"

#include <QDate>
#include <QDir>

#include "state/Hospital.h"
#include "ui/values/ConversionError.h"
#include "ui/values/Conversions.h"

namespace printing {

KindViewer::KindViewer(const QString& name, const QString& designCaption, QWidget* parent)
    : ViewerCore(name, designCaption, parent, false) {}

int KindViewer::ReportOption() const {
    return ui::CInt(reportOption_.value_or(QString()));
}

void KindViewer::setCaptionName(const QVariant& value) {
    // A null string passes and is stored as empty text; an invalid variant, or a null of another
    // type, is refused.
    if (value.isNull() && value.typeId() != QMetaType::QString) {
        throw ui::ConversionError(ui::ConversionError::TypeMismatch);
    }
    captionName_ = value.toString();
}

void KindViewer::setRefiled(const QVariant& value) {
    refiled_ = ui::CBool(value);
}

engine::Report& KindViewer::openKind(const std::optional<QString>& caption, const QString& file,
                                     Headers headers, const Bindings& names) {
    if (caption) {
        setWindowTitle(*caption);
    }
    engine::Report& r = openReport(file);
    const state::Hospital& g = state::hospital();
    if (headers != Headers::None) {
        r.setReportTitle(g.strHospitalName);
    }
    if (headers == Headers::Both) {
        r.setReportComments(g.strHospitalAddress);
    }
    bindByName(r, names);
    return r;
}

QString KindViewer::exportFileName(const QString& folder, const QString& baseName,
                                   const QDate& date) {
    QString base = baseName;
    // The caption "A/B: C" becomes "A_B_ C" before the date digits follow; control characters are
    // replaced too.
    for (QChar& c : base) {
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32) {
            c = QLatin1Char('_');
        }
    }
    const QString file = base + date.toString(QStringLiteral("MMddyyyy")) + QStringLiteral(".xlsx");
    // An empty folder gives the bare file name, a relative path.
    return folder.isEmpty() ? file : QDir(folder).filePath(file);
}

void KindViewer::exportToDisk(const QString& folder, const QString& baseName) {
    offerExport(exportFileName(folder, baseName, QDate::currentDate()));
}

}  // namespace printing
