#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace transmittal {

// What an attribute of the eClaims layout means to a clerk ("pMemberSex": "the member's sex");
// the attribute's own name when it has no words here.
QString eClaimsFieldWords(const QString& attribute);

// The insurer's eClaims document type (version 1.9) as the program ships it.
QByteArray insurerDtd();

// The same document type with its two content models that are not deterministic (DISCHARGE
// and PARTICULARS) written in an equivalent deterministic form: a validator skips a model it
// cannot decide, so a claim is checked against both.
QByteArray deterministicDtd();

// Checks the claims of an eClaims file against the insurer's document type and its
// deterministic twin, one CLAIM element at a time, and says what is wrong in words a clerk
// understands, each line beginning "Claim <number>: ".
class eClaimsValidator {
  public:
    eClaimsValidator();
    ~eClaimsValidator();
    eClaimsValidator(const eClaimsValidator&) = delete;
    eClaimsValidator& operator=(const eClaimsValidator&) = delete;

    // The problems of one claim: `claimXml` is the CLAIM element whole (UTF-8). Problems of
    // the elements and attributes named in `alreadySaid` (said by the writer in its own words)
    // are left out.
    QStringList check(const QByteArray& claimXml, const QString& claimNumber,
                      const QStringList& alreadySaid = {}) const;

  private:
    struct Dtds;
    std::unique_ptr<Dtds> dtds_;
};

}  // namespace transmittal
