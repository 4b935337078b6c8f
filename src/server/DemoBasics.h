#pragma once

// The demo loader's own vocabulary: the hospital's fixed dates and codes, the random choices,
// the persons and confinements it makes. Shared by the loader's files only.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "server/DemoCatalog.h"
#include "ui/values/Money.h"

namespace server::demodata {

using namespace demo;
using Cents = qint64;  // amounts are kept in centavos and written as exact decimal text

// The hospital's era boundaries and other dates of its settings.
inline const QDate kFirstAdmission(2007, 1, 2);
inline const QDate kFormsDate(2009, 4, 5);     // newer forms and benefit rules from here
inline const QDate kCaseRateDate(2013, 9, 1);  // case rates from here
inline const QDate kBenefitsDate(2011, 1, 1);  // second benefit schedule
inline const QDate kTermsDate(2015, 1, 1);     // case-rate terms
inline const QDate kPbefDate(2015, 6, 1);      // benefit-eligibility forms
inline const QDate kEClaimsDate(2016, 1, 1);   // tracking numbers
inline const QDate kAdmittedNoticeDate(2016, 1, 1);
inline const QDate kPfCutOffDate(2018, 1, 1);
inline const QDate kCf4Date(2018, 2, 1);
inline constexpr int kPcf = 40;  // pesos per relative-value unit

inline const char* const kEncoders[] = {"1001", "1002"};
// Company accounts admissions are charged to: employers, then health maintenance organisations,
// which also take a share of the bill.
inline const char* const kCompanies[] = {
    "Marikina Shoe Trading Corporation", "Sierra Madre Foods Inc.",
    "Bayanihan Transport Cooperative",   "Kalayaan Security Agency",
    "Kalinga Health Maintenance Inc.",   "Bayan Medical Care HMO Corp."};
inline constexpr int kFirstHmo = 5;  // company number of the first HMO
// Hospitals where members were confined before (Claim Form 1's other confinements).
inline const char* const kOtherHospitals[] = {
    "Santa Lucia General Hospital", "Our Lady of Peace Medical Center",
    "Bagong Silang Community Hospital", "Sierra Madre Doctors Hospital"};
// Diagnoses that come with the complex cases of older patients.
inline const char* const kComorbidities[][2] = {
    {"I10", "Essential hypertension"},
    {"E11.9", "Type 2 diabetes mellitus"},
    {"I50.0", "Congestive heart failure"},
    {"J44.1", "Chronic obstructive pulmonary disease with acute exacerbation"},
    {"K29.7", "Gastritis"},
    {"N39.0", "Urinary tract infection"},
};
inline constexpr int kSecondCaseRate = 14;  // hypertension, claimed as the second case rate
inline const char* const kAccountNum = "0000104512";  // the hospital's account with the insurer

// The day of a patient's operation: a visit's procedure on its day, an in-patient's operation
// the day after his admission, but never after his discharge nor after the data's day (one
// admitted on it is operated on the same day). The claim, the medical records and the operating
// room's log all give this day.
inline QDate operationDay(bool inPatient, const QDateTime& admission, const QDateTime& discharge,
                          const QDate& today) {
    if (!inPatient) {
        return admission.date();
    }
    return std::min(admission.date().addDays(1), discharge.isValid() ? discharge.date() : today);
}

// The percentages of a package's row (HCIPercentage, PFPercentage) that say what it pays as
// the second case rate: half of each part of the case rate, as a share of its whole amount (the
// demo's second case rates' fees are 30 % of them: 35 and 15); a case rate that is never a
// second one pays its parts whole (100), a package before case rates none.
inline std::pair<int, int> secondCaseRatePercentages(const Package& p) {
    if (!p.caseRate) {
        return {0, 0};
    }
    if (!p.secondCaseRate || p.amount == 0) {
        return {100, 100};
    }
    return {(p.amount - p.pf) * 50 / p.amount, p.pf * 50 / p.amount};
}

inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

inline QString companyAccount(int company) {
    return QStringLiteral("C%1").arg(company, 4, 10, QLatin1Char('0'));
}

inline QStringList cols(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// An amount as the database receives it: centavos / 100 is the nearest double of the exact
// decimal, which both backends store as that decimal.
inline QVariant money(Cents c) {
    return static_cast<double>(c) / 100.0;
}

// An amount in the program's money, as its computations take it.
inline ui::Money moneyOf(Cents c) {
    return ui::Money::fromRaw(c * (ui::Money::Scale / 100));
}

inline QVariant orNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

inline QVariant orNull(const QDateTime& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// A date and time of the hospital's clock. Made without a time zone, so that no local-time
// rule of the machine moves it (and no zone is looked up for each of millions of rows);
// the database stores the digits only.
inline QDateTime stamp(const QDate& d, int hour, int minute) {
    return QDateTime(d, QTime(hour, minute), Qt::UTC);
}

inline QVariant flag(bool b) {
    return b ? 1 : 0;
}

// The generator of every random choice: one seeded sequence, so that the same seed gives the
// same data on every machine (no standard distribution, whose results may differ by library).
class Rng {
  public:
    explicit Rng(quint32 seed) : engine_(seed) {}
    int between(int lo, int hi) {  // inclusive
        return lo + static_cast<int>(engine_() % static_cast<quint32>(hi - lo + 1));
    }
    bool percent(int p) { return static_cast<int>(engine_() % 100U) < p; }
    template <class T>
    const T& pick(std::span<const T> items) {
        return items[static_cast<size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }
    template <class T>
    const T& weighted(std::span<const T> items) {
        int total = 0;
        for (const T& item : items) {
            total += item.weight;
        }
        int r = between(0, total - 1);
        for (const T& item : items) {
            if (r < item.weight) {
                return item;
            }
            r -= item.weight;
        }
        return items.back();
    }

  private:
    std::mt19937 engine_;
};

enum class Kind { InPatient, OutPatient, DirectFiler };

// How far a claim went, as the clerk meets it: the showcase admissions of every era and patient
// kind hold each stage; the others go as far as chance and their age take them.
enum class Stage {
    Admitted,     // discharged, no claim entered yet
    Entered,      // claim entered, not computed
    Computed,     // computed, Claim Form 2 not printed
    Printed,      // printed, not transmitted
    Transmitted,  // transmitted, the insurer has not answered
    Paid,         // paid in full
    Denied,       // denied
    Confined,     // still in the hospital
    Random,       // not a showcase
};

// The showcases of each era, in this order: a stage and whether the member's Claim Form 1 is
// on file. The out-patient visits have all but the last (a visit is not confined for days).
struct Showcase {
    Stage stage;
    bool form1;
};
constexpr Showcase kShowcases[] = {
    {Stage::Admitted, true},    {Stage::Admitted, false}, {Stage::Entered, true},
    {Stage::Entered, false},    {Stage::Computed, true},  {Stage::Printed, true},
    {Stage::Transmitted, true}, {Stage::Paid, true},      {Stage::Denied, true},
    {Stage::Confined, false},
};
constexpr int kInPatientShowcases = 3 * static_cast<int>(std::size(kShowcases));

// The days the Discharge tab of the main window lists without a search.
constexpr int kDischargeTabDays = 7;
inline constexpr int kOutPatientShowcases = kInPatientShowcases - 3;

// The main window's lists a clerk meets at start, each by name: the Discharge tab's week, the
// Confined tab, and the Out-Patient tab's visits of the past days.
enum class StartList { None, Discharged, Confined, PastVisits };

// Pesos a day of a room class (ward, semi-private, private) at the data's day.
inline int roomRate(int roomClass) {
    return 800 + 700 * roomClass;
}

// Prices rise about 2.5% a year up to the data's day.
inline Cents priced(int pesos, int year, int todayYear) {
    const int pct = std::max(55, 100 - (todayYear - year) * 5 / 2);
    return static_cast<Cents>(pesos) * pct;
}

// The package of a package number (the first when there is none of that number).
const Package& packageById(int id);

// Insurer categories of admission: the member's and a dependent's code per membership type.
struct MemberTypeInfo {
    int code;
    const char* name;
    const char* memberCategory;
    const char* dependentCategory;
    int weight;
};

constexpr MemberTypeInfo kMemberTypes[] = {
    {1, "SSS", "SSS-M", "SSS-D", 33},       {2, "GSIS", "GSIS-M", "GSIS-D", 12},
    {3, "OWWA", "OWWA-M", "OWWA-D", 5},     {4, "Indigent", "IND", "IND", 25},
    {5, "Voluntary", "VOL-M", "VOL-D", 12}, {6, "Senior Citizen", "SC", "SC", 10},
    {7, "Others", "OTH", "OTH", 3},
};

inline const MemberTypeInfo& memberTypeInfo(int code) {
    return kMemberTypes[std::clamp(code, 1, 7) - 1];
}

// Benefit limits before case rates, by case type O, I, C, D: oldest rules (until the new
// forms) and the two schedules after them.
struct Limits {
    int roomPerDay;
    int drugs;
    int others;
};
constexpr Limits kOldRates[] = {
    {250, 2700, 1800}, {300, 5000, 3200}, {400, 9000, 6000}, {800, 30000, 24000}};
constexpr Limits kNewRates1[] = {
    {400, 4200, 3200}, {500, 7500, 5000}, {600, 12000, 9000}, {1100, 40000, 36000}};
constexpr Limits kNewRates2[] = {
    {450, 4600, 3500}, {550, 8200, 5500}, {650, 13000, 9900}, {1200, 44000, 40000}};
constexpr int kOldOrRates[] = {1500, 3000, 6000, 12000};  // flat O.R. rate by case type
struct Band {
    int from;
    int to;
    int rate;
};
constexpr Band kOrBands[] = {{0, 30, 1200}, {31, 80, 2400}, {81, 200, 4800}, {201, 500, 9600}};

int caseIndex(char caseType);

struct Person {
    int last = 0;
    int first = 0;
    int middle = 0;
    char sex = 'M';
    QDate birth;
    int street = 0;
    int houseNo = 1;
    int barangay = 0;
    int place = 0;
    int member = -1;    // the person whose insurance the person uses; itself for a member
    char relation = 0;  // 0 self, 'S' spouse, 'C' child, 'P' parent
    int memberType = 0;
    int employer = -1;
    // a member whose PIN was typed with dashes on Claim Form 1 (its form and the member's row
    // keep them; the claims store the PIN without them)
    bool dashed = false;
};

inline std::span<const char* const> firstNames(char sex) {
    return sex == 'F' ? femaleNames() : maleNames();
}

inline QString lastNameOf(const Person& p) {
    return s(lastNames()[static_cast<size_t>(p.last)]);
}

inline QString firstNameOf(const Person& p) {
    return s(firstNames(p.sex)[static_cast<size_t>(p.first)]);
}

inline QString middleNameOf(const Person& p) {
    return s(lastNames()[static_cast<size_t>(p.middle)]);
}

inline QString streetOf(const Person& p) {
    return QStringLiteral("%1 %2").arg(p.houseNo).arg(s(streets()[static_cast<size_t>(p.street)]));
}

// The relative-value points of a condition's procedure (0 for a medical case).
int ruvOf(const Condition& c);

inline QString doctorTin(int d) {
    return QStringLiteral("%1-%2-%3-000").arg(100 + d * 7).arg(200 + d * 11).arg(300 + d * 13);
}

// What the doctors' file says of a doctor's tax: every fourth doctor charges VAT and has 15 %
// withheld from his fees, the others 10 %.
struct DoctorTax {
    bool vat = false;
    int rate = 10;
};

inline DoctorTax doctorTax(int d) {
    return d % 4 == 0 ? DoctorTax{true, 15} : DoctorTax{false, 10};
}

// A charge line of the bill, kept while the admission's claim is written.
struct BillLine {
    QString revenue;
    QString item;
    QString text;
    QString location;
    QString refNum;
    int quantity = 1;
    Cents amount = 0;
    QString category;  // charge category of the insurer ("" for lines that are no charge)
    QDateTime when;
    // a discount billed at discharge: stored once the claim's shares tell what it takes
    bool held = false;
    // the line's number in its bill table, given as it is stored (0 until then)
    int lineNo = 0;
};

struct Visit {
    Kind kind = Kind::InPatient;
    QString idNum;
    int person = 0;
    QDateTime adm;
    QDateTime dcr;  // invalid while confined
    const Condition* cond = nullptr;
    int era = 3;
    int days = 1;
    int roomClass = 0;  // ward, semi-private, private
    int attending = 0;
    int surgeon = -1;
    int anesthesiologist = -1;
    bool member = false;
    bool expired = false;
    QString category;
    // actual charges per category and doctors' fees
    Cents room = 0, drugs = 0, others = 0, orFee = 0;
    Cents pfAttending = 0, pfSurgeon = 0, pfAnes = 0;
    // the insurer's shares
    Cents medRoom = 0, medDrugs = 0, medOthers = 0, medOr = 0;
    Cents phAttending = 0, phSurgeon = 0, phAnes = 0;
    // a case-rate computation: the hospital amounts of the first and second case rate and the
    // split of each category's share between them (the computation's package copy)
    Cents firstCase = 0, secondCase = 0;
    std::array<Cents, 4> firstShares{}, secondShares{};
    bool cataract = false;  // the computation's cataract answer
    int packageId = 1;
    int secondPackage = 1;               // a second case rate
    int multiplier = 1;                  // repetitions of the first case rate (dialysis sessions)
    int sessions = 0;                    // dialysis sessions issued
    Cents ecg = 0, echo = 0, blood = 0;  // parts of the other charges
    int bloodBags = 0;
    const char* bloodItem = "";
    int company = 0;  // kCompanies number, 0 = personal account
    // diagnoses after the first (ICD code and text)
    std::vector<std::pair<QString, QString>> diagnoses;
    std::vector<BillLine> lines;
    // the slashing work a computation left: none, items slashed (and the insurer's share
    // distributed over the rest or not), or an allocation by hand; the slashed bill lines
    enum class Work { None, Slashing, Allocation } work = Work::None;
    bool distributed = false;
    std::vector<bool> slashed;
    // how far the claim went
    Stage stage = Stage::Random;
    // one of the accounts a new clerk computes first, which lead their list of the main window
    // at start (the Discharge tab's week, the Confined tab, the Out-Patient tab's past days)
    bool leading = false;
    bool entered = false, computed = false, printed = false;
    bool form1 = false;  // the member's Claim Form 1 is on file
    // the claim the member files himself ("Hosp Claim: No"), his bill paid at the cashier, whose
    // computation billing opened again for adjustment
    bool selfFiledReopened = false;
    // the era's first admission that is no showcase, made to be that claim: a senior citizen's
    // personal account, computed
    bool ownClaimPlanned = false;
    QDate claimDate, printDate;
};

}  // namespace server::demodata
