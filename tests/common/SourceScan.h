#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Scans of this source tree for what its files register, call or compare.
namespace testing_support {

// Each match of the pattern's captures in the files below a folder of the tree, with the file
// it stands in (relative to the tree).
struct Found {
    QStringList captures;
    QString file;
};

QList<Found> scan(const QString& folder, const QStringList& nameFilters,
                  const QRegularExpression& pattern);

// The text of each file below a folder of the tree whose name passes the filters, with its path
// (relative to the tree).
struct SourceText {
    QString file;
    QString text;
};
QList<SourceText> sourceTexts(const QString& folder, const QStringList& nameFilters);

// The C++ sources and headers.
const QStringList& codeFiles();

// The captures and the file of a match, for a failure's message.
QString where(const Found& f);

}  // namespace testing_support
