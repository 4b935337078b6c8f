#include "SourceScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace testing_support {

QList<Found> scan(const QString& folder, const QStringList& nameFilters,
                  const QRegularExpression& pattern) {
    const QString root = qEnvironmentVariable("DAVRELON_SOURCE_DIR");
    QList<Found> found;
    QDirIterator it(QDir(root).filePath(folder), nameFilters, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : pattern.globalMatch(text)) {
            found.append({m.capturedTexts().mid(1), QDir(root).relativeFilePath(path)});
        }
    }
    return found;
}

const QStringList& codeFiles() {
    static const QStringList files{QStringLiteral("*.cpp"), QStringLiteral("*.h")};
    return files;
}

QString where(const Found& f) {
    return f.captures.join(QLatin1Char(' ')) + QStringLiteral(" (") + f.file + QLatin1Char(')');
}

}  // namespace testing_support
