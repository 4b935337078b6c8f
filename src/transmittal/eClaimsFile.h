#pragma once

#include <QString>

namespace transmittal {

class eClaimsSource;

// Where eClaims files go: the setting "eClaims/Folder" of the program's settings; "" when the
// hospital has not named one yet.
QString eClaimsFolder();

// Remembers the folder the user chose for eClaims files as the setting.
void setEClaimsFolder(const QString& folder);

// The folder proposed when none is set: "eClaims" in the user's documents.
QString defaultEClaimsFolder();

// The path of the eClaims file of a number: the folder, "XML", the number and ".xml".
QString eClaimsFilePath(const QString& folder, const QString& xmlNum);

// Writes the transmittal's eClaims document to the path as one step: the file appears whole,
// readable by its owner only (it carries the eClaims password), replacing an earlier one of the
// name. Every claim is checked against the insurer's document type first: a transmittal with a
// claim the insurer would refuse gets no file, and the eClaimsError lists each such claim and
// what is wrong. On any failure it throws eClaimsError (or the database's error) and an earlier
// file stays as it was.
void writeEClaimsFile(const QString& path, eClaimsSource& source, const QString& transmittalNum,
                      const QString& documentUrl);

}  // namespace transmittal
