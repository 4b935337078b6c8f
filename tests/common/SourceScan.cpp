/*
 * Reads the files below a folder of the source tree and collects a pattern's matches in them. The
 * tree's root comes from the environment on each call, and paths are handed back relative to it. A
 * file that cannot be opened is skipped without a word.
 */
#include "SourceScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace testing_support {

QList<Found> scan(const QString& folder, const QStringList& nameFilters,
                  const QRegularExpression& pattern) {
    QList<Found> found;
    for (const SourceText& source : sourceTexts(folder, nameFilters)) {
        for (const QRegularExpressionMatch& m : pattern.globalMatch(source.text)) {
            // mid(1) drops the whole match and keeps the groups: (\w+)\((\d+)\) on f(3) gives f
            // and 3.
            found.append({m.capturedTexts().mid(1), source.file});
        }
    }
    return found;
}

QList<SourceText> sourceTexts(const QString& folder, const QStringList& nameFilters) {
    const QString root = qEnvironmentVariable("DAVRELON_SOURCE_DIR");
    QList<SourceText> sources;
    QDirIterator it(QDir(root).filePath(folder), nameFilters, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            sources.append({QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll())});
        }
    }
    return sources;
}

const QStringList& codeFiles() {
    static const QStringList files{QStringLiteral("*.cpp"), QStringLiteral("*.h")};
    return files;
}

QString where(const Found& f) {
    // Captures f and 3 in src/a.cpp read "f 3 (src/a.cpp)".
    return f.captures.join(QLatin1Char(' ')) + QStringLiteral(" (") + f.file + QLatin1Char(')');
}

}  // namespace testing_support
