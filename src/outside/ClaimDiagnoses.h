#pragma once

#include <QString>
#include <deque>

namespace data {
class Db;
}

namespace outside {

// One final diagnosis of the claim.
class DiagnosisRow {
  public:
    DiagnosisRow(int diagId, const QString& description, const QString& icdCode)
        : diagId_(diagId), description_(description), icdCode_(icdCode) {}

    const QString& Description() const { return description_; }
    void setDescription(const QString& v) { description_ = v; }
    const QString& ICDCode() const { return icdCode_; }
    void setICDCode(const QString& v) { icdCode_ = v; }
    // The key of the row in Davrelon.tbMedDiagnosis; for an entry added since the claim was
    // loaded, the position it will be saved under.
    int DiagID() const { return diagId_; }

    // No description and no code: the entry is not stored.
    bool isEmpty() const;

  private:
    friend class ClaimDiagnoses;
    int diagId_;
    QString description_;
    QString icdCode_;
};

// The final diagnoses, addressed from 1.
class DiagnosisList {
  public:
    int Count() const { return static_cast<int>(rows_.size()); }
    // Throws OutsideError outside 1..Count.
    DiagnosisRow& Item(int i);
    const DiagnosisRow& Item(int i) const;
    // Appends entry `index`, which must be Count() + 1 (OutsideError otherwise).
    DiagnosisRow& Add(int index, const QString& description, const QString& icdCode);

    void clear() { rows_.clear(); }

  private:
    friend class ClaimDiagnoses;
    std::deque<DiagnosisRow> rows_;  // references stay valid when entries are appended
};

// The admitting diagnosis and the final diagnoses of the claim.
class ClaimDiagnoses {
  public:
    const QString& AdmittingDiagnosis() const { return admittingDiagnosis_; }
    void setAdmittingDiagnosis(const QString& v) { admittingDiagnosis_ = v; }
    DiagnosisList& FinalDiagnoses() { return finalDiagnoses_; }
    const DiagnosisList& FinalDiagnoses() const { return finalDiagnoses_; }

    void clear();
    // Reads the final diagnoses of the claim, ordered by DiagID as a number.
    void load(data::Db& db, const QString& idKey);
    // Makes the stored rows exactly the non-empty entries at their positions: a non-empty
    // entry i is the row (IDNum, DiagID i), updated in place (its other details kept) or
    // inserted; the row of an empty entry and every row beyond Count are deleted.
    void save(data::Db& db, const QString& idKey);

  private:
    QString admittingDiagnosis_;
    DiagnosisList finalDiagnoses_;
};

}  // namespace outside
