/*
 * Keeps the output folder in the program's settings, derives file names from it, and writes the
 * document to a temporary file that takes the target's place on commit. The insurer's document
 * type is parsed before anything touches the disk, so a failure there leaves no new folder or file
 * behind.
 */
#include "transmittal/eClaimsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "transmittal/eClaimsValidation.h"
#include "transmittal/eClaimsWriter.h"

namespace transmittal {

QString eClaimsFolder() {
    return QSettings().value(QStringLiteral("eClaims/Folder")).toString().trimmed();
}

void setEClaimsFolder(const QString& folder) {
    QSettings().setValue(QStringLiteral("eClaims/Folder"), folder);
}

QString defaultEClaimsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("eClaims"));
}

QString eClaimsFilePath(const QString& folder, const QString& xmlNum) {
    return QDir(folder).filePath(QStringLiteral("XML") + xmlNum + QStringLiteral(".xml"));
}

void writeEClaimsFile(const QString& path, eClaimsSource& source, const QString& transmittalNum,
                      const QString& documentUrl) {
    const eClaimsValidator validator;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw eClaimsError(QStringLiteral("The eClaims file %1 could not be created: %2")
                               .arg(path, file.errorString()));
    }
    // Narrowed before any content is written, because the head of the document already holds the
    // password.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        WriteTransmittalXML(file, source, transmittalNum, documentUrl, &validator);
    } catch (...) {
        file.cancelWriting();
        // The bare rethrow keeps the exception's type, so a database error reaches the caller as
        // itself.
        throw;
    }
    if (!file.commit()) {
        throw eClaimsError(QStringLiteral("The eClaims file %1 could not be written: %2")
                               .arg(path, file.errorString()));
    }
}

}  // namespace transmittal
