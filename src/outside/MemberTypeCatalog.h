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
// from it gives the code as its entry's position.
class MemberTypeList {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    // The type at a position from 1; outside 1..Count an empty entry (code 0, "").
    const MemberType& Item(int position) const;

    // Fills the list: each type at the position of its code; a code missing from the table
    // leaves an empty entry at its position.
    void assign(const QList<MemberType>& types);

  private:
    QList<MemberType> items_;
};

// The insurer's membership types.
class MemberTypeCatalog : public Component {
  public:
    // Checks the table and loads the list of types.
    bool Connect(const QString& connectionString) override;

    // The types in code order (read on first use when Connect has not read them).
    const MemberTypeList& MemberTypes();

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedType")}; }

  private:
    void loadTypes();

    MemberTypeList types_;
    bool loaded_ = false;
};

}  // namespace outside
