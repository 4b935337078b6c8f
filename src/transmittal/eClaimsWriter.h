#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

#include "data/RecordSet.h"

class QIODevice;

namespace data {
class Db;
}

namespace transmittal {

class eClaimsValidator;

// Where the eClaims writer reads its rows: the claims of a transmittal, one row a claim in the
// order they are written, and the detail rows of one kind (1 ICD codes, 2 procedures,
// 3 professionals, 4 case rates, 6 drugs and medicines) of a claim. The claims come one at a
// time: `each` gets a record set whose current row is the claim, and the writer keeps nothing
// of a claim once it has written it, so a transmittal of any size takes the memory of one claim.
class eClaimsSource {
  public:
    using ClaimVisitor = std::function<void(const data::RecordSet& claim)>;
    virtual ~eClaimsSource() = default;
    virtual void claims(const QString& transmittalNum, const ClaimVisitor& each) = 0;
    virtual data::RecordSet details(const QString& pxId, int kind) = 0;
};

// The two report procedures on the session's database.
class eClaimsProcedures : public eClaimsSource {
  public:
    explicit eClaimsProcedures(data::Db& db) : db_(db) {}
    void claims(const QString& transmittalNum, const ClaimVisitor& each) override;
    data::RecordSet details(const QString& pxId, int kind) override;

  private:
    data::Db& db_;
};

// Why a file could not be written; the description is what the window shows.
class eClaimsError : public std::runtime_error {
  public:
    explicit eClaimsError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

  private:
    QString description_;
};

// Writes the eClaims document of the transmittal to `out`: UTF-8 with its declaration, one
// element a line, every value escaped. `documentUrl` is the address of the statement of account
// that every claim's DOCUMENT carries. A transmittal without claims, a character XML cannot
// carry, an amount that is no number or a failed write throws eClaimsError (a failed query
// throws the database's error); what was written by then is the caller's to discard.
// With a validator, each claim is also checked as it is written (the data a valid claim needs,
// then the insurer's document type), and when any claim fails the whole document is refused
// with an eClaimsError listing every claim and what is wrong with it.
void WriteTransmittalXML(QIODevice& out, eClaimsSource& source, const QString& transmittalNum,
                         const QString& documentUrl, const eClaimsValidator* validator = nullptr);

// The name suffix of a person as the eClaims document gives it: the suffix of the first name,
// else of the last name ("JR", "SR", "III", "II" or "").
QString eClaimsSuffix(const QString& firstName, const QString& lastName);

}  // namespace transmittal
