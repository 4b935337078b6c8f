#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "TestPaths.h"
#include "transmittal/eClaimsValidation.h"

namespace testing_support {

// xmllint's verdict on an eClaims file against the insurer's document type (the copy in the
// source tree) and against its deterministic twin, which also checks DISCHARGE and
// PARTICULARS; "" when the file is valid against both.
inline QString eClaimsDtdProblems(const QByteArray& xml) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    const QString twin = dir.filePath(QStringLiteral("twin.dtd"));
    QFile t(twin);
    EXPECT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(transmittal::deterministicDtd());
    t.close();
    const QString insurer = QDir(QString::fromUtf8(sourceDir()))
                                .filePath(QStringLiteral("src/transmittal/eClaimsDef-1.9.dtd"));
    QString problems;
    for (const QString& dtd : {insurer, twin}) {
        QProcess lint;
        lint.start(QStringLiteral("xmllint"),
                   {QStringLiteral("--noout"), QStringLiteral("--dtdvalid"), dtd, path});
        if (!lint.waitForFinished(60000)) {
            return QStringLiteral("xmllint (package libxml2-utils) did not run: ") +
                   lint.errorString();
        }
        QString out = QString::fromUtf8(lint.readAllStandardError());
        // xmllint's note that it cannot decide the two models; the twin checks them.
        QStringList kept;
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.contains(QLatin1String("is not determinist"))) {
                kept << line;
            }
        }
        if (lint.exitCode() != 0 || !kept.isEmpty()) {
            problems +=
                dtd + QStringLiteral(": ") + kept.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
    }
    return problems;
}

}  // namespace testing_support
