#pragma once

#include <QString>

namespace transmittal {

class eClaimsSource;

// Where eClaims files go: the setting "eClaims/Folder" of the program's settings, else the
// program's own folder.
QString eClaimsFolder();

// The path of the eClaims file of a number: the folder, "XML", the number and ".xml".
QString eClaimsFilePath(const QString& folder, const QString& xmlNum);

// Writes the transmittal's eClaims document to the path as one step: the file appears whole,
// readable by its owner only (it carries the eClaims password), replacing an earlier one of the
// name; on any failure it throws eClaimsError (or the database's error) and an earlier file
// stays as it was.
void writeEClaimsFile(const QString& path, eClaimsSource& source, const QString& transmittalNum,
                      const QString& documentUrl);

}  // namespace transmittal
