#pragma once

#include <QList>
#include <QString>

#include "outside/Component.h"

namespace outside {

// One membership type of the insurer (Davrelon.tbMedType).
class MemberType {
  public:
    MemberType() = default;
    MemberType(int code, QString description) : code_(code), description_(std::move(description)) {}
    int Code() const { return code_; }
    const QString& Description() const { return description_; }

  private:
    int code_ = 0;
    QString description_;
};

// The membership types in code order: position p (from 1) holds code p, so that a list filled
// from it gives the code as its entry's position + 1.
class MemberTypeList {
  public:
    int Count() const { return int(items_.size()); }
    // The type at a position from 1; outside 1..Count an empty entry (code 0, "").
    const MemberType& Item(int position) const;

    // Fills the list from the types read: each type at the position of its code; a code
    // missing from the table leaves an empty entry (code 0) at its position.
    void assign(const QList<MemberType>& types);

  private:
    QList<MemberType> items_;
};

// Oldest benefit limits of one case type for the loaded membership type.
class CaseTypeRates {
  public:
    double RoomAndBoard() const { return roomAndBoard_; }
    double Drugs() const { return drugs_; }
    double Others() const { return others_; }
    void set(double roomAndBoard, double drugs, double others) {
        roomAndBoard_ = roomAndBoard;
        drugs_ = drugs;
        others_ = others;
    }

  private:
    double roomAndBoard_ = 0.0;
    double drugs_ = 0.0;
    double others_ = 0.0;
};

class ORRate {
  public:
    ORRate() = default;
    explicit ORRate(double rate) : rate_(rate) {}
    double Rate() const { return rate_; }

  private:
    double rate_ = 0.0;
};

// Operating-room rates of the loaded membership type by case number 1 to 4 (O, I, C, D).
class ORRateList {
  public:
    // The number of case types that have a rate row.
    int Count() const;
    // The rate of a case number; rate 0 for a case number without a row.
    const ORRate& Item(int caseNumber) const;
    void set(int caseNumber, double rate);
    void clear();

  private:
    ORRate rates_[4];
    bool present_[4] = {false, false, false, false};
};

// The insurer's membership types, their transmittal-letter data and the oldest benefit rates
// per membership type and case type (Davrelon.tbMedType, Davrelon.tbMedRates).
class MemberTypeCatalog : public Component {
  public:
    // Checks the tables and loads the list of types.
    bool Connect(const QString& connectionString) override;

    // The types in code order (read on first use when Connect has not read them).
    const MemberTypeList& MemberTypes();

    // Selects one membership type (its code as text); true when it exists. Afterwards the
    // letter data and the rates answer for it. An unknown code keeps the previous values.
    bool LoadMemberType(const QString& code);

    // Insurer-office address lines and type name printed on the transmittal letter.
    const QString& Address1() const { return address1_; }
    const QString& Address2() const { return address2_; }
    const QString& TypeName() const { return typeName_; }

    const CaseTypeRates& OrdinaryRates() const { return ordinary_; }
    const CaseTypeRates& IntensiveRates() const { return intensive_; }
    const CaseTypeRates& CatastrophicRates() const { return catastrophic_; }
    const ORRateList& ORRates() const { return orRates_; }

  protected:
    QStringList ownTables() const override {
        return {QStringLiteral("Davrelon.tbMedType"), QStringLiteral("Davrelon.tbMedRates")};
    }

  private:
    void loadTypes();

    MemberTypeList types_;
    bool loaded_ = false;
    QString address1_;
    QString address2_;
    QString typeName_;
    CaseTypeRates ordinary_;
    CaseTypeRates intensive_;
    CaseTypeRates catastrophic_;
    ORRateList orRates_;
};

}  // namespace outside
