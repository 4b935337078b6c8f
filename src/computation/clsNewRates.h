#pragma once

#include <QString>
#include <array>

namespace computation {

// The insurer's benefit schedule of one claim: the room-and-board, drugs and others ceilings of
// a member category and case type at one applied date, and the operating-room rates of the four
// bands of relative-value units (0-30, 31-80, 81-200, 201-500), read from
// Davrelon.tbMedNewRates and Davrelon.tbMedNewORRates. The computation windows load it, then
// read the rates. Database errors pass to the caller.
class clsNewRates {
  public:
    double RoomandBoardRates() const { return roomAndBoard_; }
    double OtherRates() const { return others_; }
    double DrugRates() const { return drugs_; }
    // O.R. rate rows of the member category of the last load, over every applied date.
    qint16 ORRatesCount() const { return orRatesCount_; }
    // The band rate at index 1 to 4; 0 and 5 are always 0; any other index throws
    // std::out_of_range ("Subscript out of range").
    double ORRates(int intORNum) const;

    // Loads the schedule of the case type ("O", "I", "C", "D") and member category at the
    // applied date ("MM/DD/YYYY", exactly the stored date). A category that has no schedule row
    // for the case type at any date is read as category "1", and strMemberType becomes "1".
    // Returns True when the schedule has a row at that date; otherwise the three rates keep
    // their values. The O.R. count (of the category) and the four band rates (always of
    // category "1", at the date) are loaded either way.
    bool LoadNewRates(const QString& strCaseType, QString& strMemberType,
                      const QString& strAppliedDate);

  private:
    bool HasRates(const QString& caseType, const QString& memberType) const;
    void CountORRates(const QString& memberType);
    double GetORBandRate(int from, int to, const QString& appliedDate) const;

    double roomAndBoard_ = 0.0;
    double others_ = 0.0;
    double drugs_ = 0.0;
    std::array<double, 6> orRates_{};
    qint16 orRatesCount_ = 0;
};

}  // namespace computation
