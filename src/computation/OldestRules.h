#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "computation/BenefitSchedule.h"
#include "computation/DoctorFeeGrid.h"

namespace data {
class Db;
}

// The insurer's share of a confinement or visit admitted before the benefit schedule of
// 5 April 2009: the oldest benefit amounts of the member's type and case type.
namespace computation {

// The most days a confinement counts under these rules.
constexpr int OldestMaxConfinementDays = 45;

// The days of a confinement: the day boundaries from the admission to `until` (the discharge,
// or the server's date read as the window opened), at most 45. An admission late in the evening
// and a discharge early the next morning count one day; the same day counts none.
int oldestConfinementDays(const QDateTime& admitted, const QDateTime& until);

// The case number of a case type: O 1, I 2, C 3, D 4; 0 for none.
int oldestCaseNumber(const QString& caseType);

// The benefit amounts of one case type: room and board per day, drugs, X-ray, laboratory and
// others.
struct OldestCaseRates {
    double roomAndBoard = 0;
    double drugs = 0;
    double others = 0;
};

// The operating-room rate as the window finds it: how many case types the member type's list
// has (`count`), the rate of the list at the case number, and, where the in-patient window
// shows relative unit points, the rate of the bracket that holds them ("" when none does).
struct OldestORRate {
    int count = 0;
    double listed = 0;
    std::optional<QString> bracket;
};

// The limits of the schedule for these rules. In-patient: the O.R. limit is the bracket's rate
// when points are shown (no band holding them leaves the cell empty: no O.R. share, stored as 0),
// else the listed rate; with an empty list the O.R. cell keeps its text. Out-patient: the listed
// rate, "0.00" with an empty list; points are never consulted.
ScheduleLimits oldestScheduleLimits(const OldestCaseRates& rates, const OldestORRate& orRate,
                                    bool outPatient);

// The super catastrophic rates (case type D, the same for every member type): the rates
// table's row of category D and type 1; an empty amount reads 0. None when there is no such
// row (the window keeps the rates it had).
std::optional<OldestCaseRates> superCatastrophicRates(data::Db& db);

// The insurer's share of drugs or of X-ray, laboratory and others after slashing: the actual
// amount (`actual`, as the "Actual" cell shows it, thousands separators accepted) when the
// limit covers it, written "#########0.00", else the limit. An empty actual cell gives an empty
// share (it counts 0).
QString fixedAmountOfCategory(const QString& actual, double limit);

// The previous-confinement notice "w/in 90 days": another admission in the same calendar year
// and at most 90 days between the two confinements (none found counts 0).
bool within90DaysNotice(bool otherAdmissionThisYear, int daysBetween);

// The day warnings of each activation, in the order they are asked; each is the warning line,
// a line break and "Do you wish to continue?". In-patient: the OWWA count then the PhilHealth
// count, each from 45 days. Out-patient: the OWWA count; the PhilHealth count only for a
// hemodialysis visit, from 90 days with the 90-day text, else from 45.
QString oldestDaysWarning(int limit, bool owwa);
QStringList oldestDaysWarnings(bool outPatient, int owwaDays, bool hemodialysis,
                               int philHealthDays);

// ---- Doctors

// Whether a role may go on a doctor row (1-based) under these rules: as the other eras
// (chooseRole), with the out-patient window's own ways: its first slots are refused with "This
// item is already tag!" and its "A2" also needs the row not to hold "A".
RoleChoice oldestChooseRole(const QStringList& roles, int row, const QString& role,
                            bool outPatient);

// The fee a first slot brings where the hospital fixes it by rule (ruleFeeOfRole); the
// out-patient physician gets 250.00 whatever the visit.
std::optional<QString> oldestRuleFee(const QString& role, const QString& days,
                                     const QString& relativeUnits, bool outPatient);

// The fee cells of a doctor row: the actual fee, the insurer's fee and, where the hospital
// keeps the doctor's own fee beside the insurer's (doctorFeesRuledByDays), that own fee.
struct OldestFeeCells {
    QString actual;
    QString insurer;
    QString own;
};
// After Enter (in-patient): where the hospital lets the actual fee be changed, a zero actual fee
// takes the insurer's; where the own fee is kept apart, the actual fee then shows both
// ("#######0.00"). An empty or non-numeric actual fee is left alone.
void oldestFeesAfterEnter(OldestFeeCells& cells, bool allowUpdate, bool ownFeeApart);
// After the role menu closed: a zero actual fee takes the insurer's (`copied` keeps it); where
// the own fee is kept apart (in-patient), a charged row shows its own fee (as loaded, else as
// copied) plus the insurer's ("#######0.0"). An empty or non-numeric actual fee is left alone.
void oldestFeesAfterRoleMenu(OldestFeeCells& cells, bool ownFeeApart, double loaded,
                             double& copied);

// ---- Relative value scale

// The scale's new version is picked from for admissions of 1 April 2009 on; earlier ones (and
// an admission without a date) pick from the RVS component.
bool rvsFromNewScale(const QDate& admitted);
// The RUV caption of the RVS component's points: a blank, then the number's standard text
// (which begins with a blank for a number that is not negative).
QString ruvCaptionOfComponent(double points);
// The in-patient amount beside the points, the server's allowance for them
// ("#,###,###,##0.00"), empty for no points.
QString ruvAllowanceCaption(const QString& ruvCaption, double amount);

// ---- Layout

// The window's height in twips by the number of notices shown (0 to 2 in-patient, 0 or 1
// out-patient).
int oldestWindowHeight(bool outPatient, int notices);

}  // namespace computation
