/*
 * Finds report templates on disk, with the site's own version winning over the common one. Each
 * call works the folders out again from the environment, the program folder and the hospital
 * settings, so a changed setting takes effect at the next look-up. A path from a window is first
 * reduced to a file name when it points into a report folder, then looked up by that name.
 */
#include "printing/engine/ReportFolders.h"

#include <QDir>
#include <QFileInfo>

#include "state/Hospital.h"
#include "state/Lifetime.h"

namespace engine {

namespace {

// The file of that name in a folder, letter case aside; empty when there is none.
QString findIn(const QString& folder, const QString& fileName) {
    if (folder.isEmpty() || fileName.isEmpty()) {
        return QString();
    }
    const QDir dir(folder);
    // The exact name is tried first; the folder is listed only when that fails, for file systems
    // that tell letter case apart.
    const QString exact = dir.filePath(fileName);
    if (QFileInfo(exact).isFile()) {
        return exact;
    }
    if (!dir.exists()) {
        return QString();
    }
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0) {
            return dir.filePath(entry);
        }
    }
    return QString();
}

}  // namespace

QString ReportFolders::reportsFolder() {
    const QString env = qEnvironmentVariable("DAVRELON_REPORTS_DIR");
    if (!env.isEmpty()) {
        return env;
    }
    const QDir program(state::programFolder());
    const QString upper = program.filePath(QStringLiteral("REPORTS"));
    if (QFileInfo(upper).isDir()) {
        return upper;
    }
    for (const QString& entry : program.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.compare(QLatin1String("reports"), Qt::CaseInsensitive) == 0) {
            return program.filePath(entry);
        }
    }
    // Without such a folder the upper-case path is still returned, so callers get a path that may
    // not exist.
    return upper;
}

QString ReportFolders::siteFolder() {
    const state::Hospital& g = state::hospital();
    if (!g.strSiteReportsPath.isEmpty()) {
        QString path = g.strSiteReportsPath;
        return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    // With neither a path nor a code there is no site folder; findIn then returns empty and locate
    // goes on to the report folder.
    if (g.strSiteCode.isEmpty()) {
        return QString();
    }
    return QDir(reportsFolder()).filePath(g.strSiteCode);
}

QString ReportFolders::locate(const QString& fileName) {
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = QFileInfo(name).fileName();
    QString found = findIn(siteFolder(), name);
    if (found.isEmpty()) {
        found = findIn(reportsFolder(), name);
    }
    return found;
}

QString ReportFolders::locatePath(const QString& path) {
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(p);
    // The last folder of the path: "C:\App\Reports\List.rpt" gives "Reports", so the file is
    // looked up as "List.rpt" and a site version can replace it.
    const QString folder = QFileInfo(info.path()).fileName();
    // A path into the program's report folder, or into the folder of the site, is looked up
    // by its file name; any other path is taken as it is.
    const bool reportsPath =
        !p.contains(QLatin1Char('/')) ||
        folder.compare(QLatin1String("reports"), Qt::CaseInsensitive) == 0 ||
        (!state::hospital().strSiteCode.isEmpty() && folder == state::hospital().strSiteCode);
    if (reportsPath) {
        return locate(info.fileName());
    }
    return info.isFile() ? p : QString();
}

}  // namespace engine
