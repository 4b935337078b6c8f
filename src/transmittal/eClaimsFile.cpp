#include "transmittal/eClaimsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QSettings>

#include "transmittal/eClaimsWriter.h"

namespace transmittal {

QString eClaimsFolder() {
    QSettings settings;
    const QString folder = settings.value(QStringLiteral("eClaims/Folder")).toString().trimmed();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString eClaimsFilePath(const QString& folder, const QString& xmlNum) {
    return QDir(folder).filePath(QStringLiteral("XML") + xmlNum + QStringLiteral(".xml"));
}

void writeEClaimsFile(const QString& path, eClaimsSource& source, const QString& transmittalNum,
                      const QString& documentUrl) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw eClaimsError(QStringLiteral("The eClaims file %1 could not be created: %2")
                               .arg(path, file.errorString()));
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        WriteTransmittalXML(file, source, transmittalNum, documentUrl);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit()) {
        throw eClaimsError(QStringLiteral("The eClaims file %1 could not be written: %2")
                               .arg(path, file.errorString()));
    }
}

}  // namespace transmittal
