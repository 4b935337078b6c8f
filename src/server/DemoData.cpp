#include "server/DemoData.h"

#include <QDateTime>
#include <QMap>
#include <QVariant>
#include <deque>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "data/BatchInsert.h"
#include "data/Db.h"
#include "data/HospitalSettings.h"
#include "data/modEncryption.h"
#include "server/DemoAvailments.h"
#include "server/DemoCatalog.h"
#include "server/DemoMainWindow.h"
#include "server/DemoMembers.h"
#include "server/DemoRights.h"
#include "server/TempActualAmounts.h"
#include "state/DemoSite.h"
#include "state/Globals.h"

namespace server {

namespace {

using namespace demo;
using Cents = qint64;  // amounts are kept in centavos and written as exact decimal text

// The hospital's era boundaries and other dates of its settings.
const QDate kFirstAdmission(2007, 1, 2);
const QDate kFormsDate(2009, 4, 5);     // newer forms and benefit rules from here
const QDate kCaseRateDate(2013, 9, 1);  // case rates from here
const QDate kBenefitsDate(2011, 1, 1);  // second benefit schedule
const QDate kTermsDate(2015, 1, 1);     // case-rate terms
const QDate kPbefDate(2015, 6, 1);      // benefit-eligibility forms
const QDate kEClaimsDate(2016, 1, 1);   // tracking numbers
const QDate kAdmittedNoticeDate(2016, 1, 1);
const QDate kPfCutOffDate(2018, 1, 1);
const QDate kCf4Date(2018, 2, 1);
constexpr int kPcf = 40;  // pesos per relative-value unit

const char* const kEncoders[] = {"1001", "1002"};
// Company accounts admissions are charged to: employers, then health maintenance organisations,
// which also take a share of the bill.
const char* const kCompanies[] = {
    "Marikina Shoe Trading Corporation", "Sierra Madre Foods Inc.",
    "Bayanihan Transport Cooperative",   "Kalayaan Security Agency",
    "Kalinga Health Maintenance Inc.",   "Bayan Medical Care HMO Corp."};
constexpr int kFirstHmo = 5;  // company number of the first HMO
// Hospitals where members were confined before (Claim Form 1's other confinements).
const char* const kOtherHospitals[] = {
    "Santa Lucia General Hospital", "Our Lady of Peace Medical Center",
    "Bagong Silang Community Hospital", "Sierra Madre Doctors Hospital"};
// Diagnoses that come with the complex cases of older patients.
const char* const kComorbidities[][2] = {
    {"I10", "Essential hypertension"},
    {"E11.9", "Type 2 diabetes mellitus"},
    {"I50.0", "Congestive heart failure"},
    {"J44.1", "Chronic obstructive pulmonary disease with acute exacerbation"},
    {"K29.7", "Gastritis"},
    {"N39.0", "Urinary tract infection"},
};
constexpr int kSecondCaseRate = 14;            // hypertension, claimed as the second case rate
const char* const kAccountNum = "0000104512";  // the hospital's account with the insurer

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The account the insurer pays a claim through: the hospital's own account for a direct filer,
// else the insurer's accounts of the membership, named differently before case rates.
QString paymentAccount(bool directFiler, bool caseRate, int memberType) {
    if (directFiler) {
        return s(kAccountNum);
    }
    const char* const current[] = {"PHIC", "PHGS", "PHOW"};
    const char* const older[] = {"PHIC-SSS", "PHIC-GSI", "PHIC-OWW"};
    const int i = memberType >= 1 && memberType <= 3 ? memberType - 1 : 0;
    return s(caseRate || memberType > 3 ? current[i] : older[i]);
}

// The most claims one receipt of the insurer pays: its payments come in batches.
constexpr int kReceiptClaims = 25;

// A number drawn from the seed and a receipt's serial alone (the day of the receipt), so that
// the receipts take nothing from the sequence of the other random choices.
quint32 demoReceiptDraw(quint32 seed, int serial) {
    quint64 z = (quint64(seed) << 32) + static_cast<quint32>(serial) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<quint32>((z ^ (z >> 31)) >> 32);
}

QString companyAccount(int company) {
    return QStringLiteral("C%1").arg(company, 4, 10, QLatin1Char('0'));
}

QStringList cols(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// An amount as the database receives it: centavos / 100 is the nearest double of the exact
// decimal, which both backends store as that decimal.
QVariant money(Cents c) {
    return static_cast<double>(c) / 100.0;
}

QVariant orNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant orNull(const QDateTime& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// A date and time of the hospital's clock. Made without a time zone, so that no local-time
// rule of the machine moves it (and no zone is looked up for each of millions of rows);
// the database stores the digits only.
QDateTime stamp(const QDate& d, int hour, int minute) {
    return QDateTime(d, QTime(hour, minute), Qt::UTC);
}

QVariant flag(bool b) {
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

int eraOf(const QDate& d) {
    return d < kFormsDate ? 1 : (d < kCaseRateDate ? 2 : 3);
}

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

// Whether the clerk can compute the showcase's claim: the member's Claim Form 1 is on file and
// billing has not endorsed the account (a claim not computed yet, or the computed one opened
// again for adjustment). The others show the refusals: no Claim Form 1, an endorsed account.
bool computableShowcase(int showcase) {
    const Showcase& c = kShowcases[showcase / 3];
    return c.stage == Stage::Computed ||
           (c.form1 && (c.stage == Stage::Admitted || c.stage == Stage::Entered));
}

// The insurer's code of a Z-benefit package (the demo's one: breast cancer).
const char* zBenefitCode(const Package& package) {
    return package.zBenefit ? "Z0021" : "";
}
constexpr int kOutPatientShowcases = kInPatientShowcases - 3;

// Pesos a day of a room class (ward, semi-private, private) at the data's day.
int roomRate(int roomClass) {
    return 800 + 700 * roomClass;
}

// Prices rise about 2.5% a year up to the data's day.
Cents priced(int pesos, int year, int todayYear) {
    const int pct = std::max(55, 100 - (todayYear - year) * 5 / 2);
    return static_cast<Cents>(pesos) * pct;
}

// The common case of a patient kind: pneumonia, a sutured wound.
const Condition& commonCase(Kind kind) {
    const char* icd = kind == Kind::OutPatient ? "S01.8" : "J18.9";
    for (const Condition& c :
         kind == Kind::OutPatient ? outPatientConditions() : inPatientConditions()) {
        if (qstrcmp(c.icd, icd) == 0) {
            return c;
        }
    }
    return inPatientConditions()[0];
}

// The first out-patient condition a case rate pays for.
const Condition& claimableOutPatientCondition() {
    for (const Condition& c : outPatientConditions()) {
        if (c.packageId != 0) {
            return c;
        }
    }
    return inPatientConditions()[0];
}

const Package& packageById(int id) {
    for (const Package& p : packages()) {
        if (p.id == id) {
            return p;
        }
    }
    return packages().front();
}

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

const MemberTypeInfo& memberTypeInfo(int code) {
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

int caseIndex(char caseType) {
    switch (caseType) {
        case 'I':
            return 1;
        case 'C':
            return 2;
        case 'D':
            return 3;
        default:
            return 0;
    }
}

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
    bool dashed = false;
};

std::span<const char* const> firstNames(char sex) {
    return sex == 'F' ? femaleNames() : maleNames();
}

QString lastNameOf(const Person& p) {
    return s(lastNames()[static_cast<size_t>(p.last)]);
}

QString firstNameOf(const Person& p) {
    return s(firstNames(p.sex)[static_cast<size_t>(p.first)]);
}

QString middleNameOf(const Person& p) {
    return s(lastNames()[static_cast<size_t>(p.middle)]);
}

QString streetOf(const Person& p) {
    return QStringLiteral("%1 %2").arg(p.houseNo).arg(s(streets()[static_cast<size_t>(p.street)]));
}

// The relative-value points of a condition's procedure (0 for a medical case).
int ruvOf(const Condition& c) {
    for (const RvsCode& r : rvsCodes()) {
        if (qstrcmp(r.code, c.rvs) == 0) {
            return r.newUnit != 0 ? r.newUnit : r.unit;
        }
    }
    return 0;
}

QString doctorTin(int d) {
    return QStringLiteral("%1-%2-%3-000").arg(100 + d * 7).arg(200 + d * 11).arg(300 + d * 13);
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
    // how far the claim went
    Stage stage = Stage::Random;
    bool entered = false, computed = false, printed = false;
    bool form1 = false;  // the member's Claim Form 1 is on file
    QDate claimDate, printDate;
};

class Loader {
  public:
    Loader(data::Db& db, const DemoOptions& options)
        : db_(db), opt_(options), rng_(options.seed), todayYear_(options.today.year()) {}

    DemoSummary run();

  private:
    // fixed settings and codes
    void loadSettings();
    void loadAccounts();
    void loadRights();
    void loadCodes();
    void loadRates();
    void loadMasterFiles();
    void loadDoctors();
    // people and their confinements
    void makePersons(int count);
    void loadPersons();
    void makeVisits(Kind kind, int count);
    // Counts one visit made and reports each tenth of all of them.
    void visitMade();
    void writeVisit(Visit& v);
    void charge(Visit& v);
    void compute(Visit& v);
    void writeRegistration(const Visit& v);
    void writeBill(Visit& v);
    void writeClaim(Visit& v);
    void writeForm1(const Visit& v, const QString& memberNumber, const QString& encoder,
                    const QDate& day);
    void writeLedgers();

    int choosePerson(const Condition& c, const QDate& adm, bool needMember);
    int weekShowcasePerson(const Condition& c, const QDate& adm, int chosen, bool first);
    int readmittedPerson(const QDate& adm);
    int newborn(const QDate& adm);
    void planDiagnoses(Visit& v);
    void writeWork(const Visit& v, const QString& encoder);
    void writeOtherHospitals(const QString& memberNumber, const QDate& before);
    int chooseDoctor(const char* specialty);
    int ageAt(int p, const QDate& d) const;
    QString pin(int memberPerson, bool dashed) const;
    QString doctorName(int d) const;
    QString doctorAccreditation(int d) const;
    QDateTime at(const QDate& d, int hourFrom, int hourTo);
    void billLine(Visit& v, const char* revenue, const QString& item, const QString& text, int qty,
                  Cents amount, const char* location = nullptr);
    void insertOne(const char* table, const QList<QPair<QString, QVariant>>& values);
    void insertAll(const char* table, const char* columns, const QList<QVariantList>& rows);

    data::Db& db_;
    DemoOptions opt_;
    Rng rng_;
    int todayYear_;
    DemoSummary sum_;
    qint64 visitsPlanned_ = 0;
    qint64 visitsMade_ = 0;
    std::vector<Person> persons_;
    std::vector<int> members_;
    std::map<QString, std::vector<int>> doctorsBySpecialty_;
    // the persons insured through each member, the member among them
    std::map<int, std::vector<int>> family_;
    // in-patients of the last months with a computed claim, in admission order
    struct Confinement {
        int person;
        QDate adm;
        QDate dcr;
    };
    std::deque<Confinement> recent_;
    std::set<int> weekShowcasePersons_;
    std::set<QString> otherHospitalMembers_;
    bool purgeMarked_ = false;
    int worked_ = 0;  // claims with work rows
    int voucher_ = 0;
    qint64 slip_ = 0;
    qint64 invoice_ = 0;
    // transmittal numbers by month and patient kind
    std::map<QString, int> transmittals_;
    int refiled_ = 0;
    // the insurer's official receipts, in the order they were issued: one for each batch of at
    // most kReceiptClaims claims an account is paid in a month, dated on a day of that month;
    // the batch still open of each month and account
    struct Receipt {
        QString number;
        QString account;
        Cents amount = 0;
        QDate date;
        int claims = 0;
    };
    std::deque<Receipt> receipts_;
    std::map<QString, size_t> openReceipts_;
    Receipt& receiptFor(const QDate& paid, const QString& account);

    data::BatchInsert master_{
        db_, "Patient_Data.tbMaster",
        cols("HospNum LastName FirstName MiddleName BirthDate "
             "Own_PHICMemberNumber Sex HouseStreet Barangay ZipCode SSSGSIS")};
    data::BatchInsert member_{db_, "Davrelon.tbMedMember",
                              cols("MemberNumber Sex MemberType LastName FirstName MiddleName "
                                   "HouseStreet Barangay ZipCode BirthDate EmployerNum HospNum")};
    data::BatchInsert patient_{
        db_, "Patient_Data.tbPatient",
        cols("IDNum HospNum AdmDate DcrDate AccountNum RoomID DavrelonType IsHemodialysis "
             "IsChemo IsRadiotherapy InvoiceNumber isAdjust Used_PHICMemberNumber RoomRate "
             "CreditLimit BillingDate Condition AttendingDr1 Company Remarks")};
    data::BatchInsert outPatient_{
        db_, "Patient_Data.tbOutPatient",
        cols("IDNum HospNum AdmDate DcrDate AccountNum DavrelonType IsChemo IsRadiotherapy "
             "InvoiceNumber ERNum HemoNum ishemodialysis isAdjust Used_PHICMemberNumber "
             "BillingDate Condition AttendingDr1 Company Remarks")};
    data::BatchInsert history_{db_, "Patient_Data.tbPatientHistory",
                               cols("IDNum AdmDiagnosis FinalDiagnosis")};
    data::BatchInsert opHistory_{db_, "Patient_Data.tbOutPatientHistory",
                                 cols("IDNum Findings DiagnosisID1")};
    data::BatchInsert patientDiagnosis_{db_, "Patient_Data.tbPatientDiagnosis",
                                        cols("IDNum ICDCode ICDDescription ICDDiagnosis SeqNo")};
    data::BatchInsert patientProcedure_{
        db_, "Patient_Data.tbPatientProcedure",
        cols("IDNum Description RVSCode WrittenProcedures ProcedureDate SeqNo")};
    data::BatchInsert bill_{db_, "Billing.tbBillDailyBill",
                            cols("IDNum ItemID RevenueID Quantity Amount RefNum TransDate "
                                 "LocationID Description")};
    data::BatchInsert opBill_{db_, "Billing.tbBillOPDailyOut",
                              cols("IDNum ItemID RevenueID Quantity Amount RefNum TransDate "
                                   "LocationID Description")};
    data::BatchInsert operation_{db_, "Station.tbORMasterFile", cols("IdNum OperationDate")};
    data::BatchInsert dischargeNotice_{db_, "Station.tbNurseDischargeNotice",
                                       cols("IDNum OperationDate")};
    data::BatchInsert stock_{db_, "Inventory.TBINVSTOCKCARD",
                             cols("IDNUM Quantity PackageID Status RefNum LocationID RevenueID")};
    data::BatchInsert claim_{
        db_, "Davrelon.tbMedPatient",
        cols("IDNum HospNum AdmDate DcrDate MemberType Age PatientDays IllnessCode RVS "
             "FirstICDRVS isCashMeds isFiled isForm2Printed Form2Printed TrackingNumber "
             "DavrelonType AdmittingDiagnosis FiledBy FiledDate LastName FirstName MiddleName "
             "Sex Relationship Condition CaseType HouseStreet Barangay ZipCode MemberNumber "
             "AgeText EncoderID PTB ClaimDate TransmittalNum RefiledNum TransDate RefiledDate "
             "TagTransmittal TagRefiled TransBatch RefiledBatch BatchType isPBEF PHICReceived "
             "PHICRefiledReceived isTagRTH RTHDate RTHRemarks IsUnderpaid IsDenied "
             "DateDenied ReasonDenied LateSubmission ForPurging TransUserID SecondICDRVS "
             "UpdateUserID IsRefunded RefundDate TotalRefunded VoucherNum")};
    data::BatchInsert diagnosis_{
        db_, "Davrelon.tbMedDiagnosis",
        cols("IDNum DiagID Laterality RVSCode RelatedOperation DateOfOperation Diagnosis "
             "ICDCode")};
    data::BatchInsert doctors_{
        db_, "Davrelon.tbMedDoctors",
        cols("IDNum DocType DocCode DoctorName ServicePerformed TinNumber PHICNumber "
             "DatePerformed ActualPF DavrelonPF PatientPF ORNumber Payment DatePaid TaxRate WTax "
             "Net VAT TaxablePF WithDeduction DatePosted Voucher")};
    data::BatchInsert actual_{
        db_, "Davrelon.tbMedActual",
        cols("IDNum HospNum UserID CaseType isPTB isMaximize isCataract PackageID "
             "PackageIDSecondary FirstMultiplier SecondMultiplier FirstICDRVS "
             "FirstICDRVSAmount OperationType AppVersion CountPrinting RVS RUVPoints "
             "MedRoomBoard MedDrug MedOthers MedOR ActualRoomBoard ActualDrug ActualOthers "
             "ActualOR PatRoomBoard PatDrug PatOthers PatOR SubmissionCode PatientKind "
             "DateComputed SecondICDRVS SecondICDRVSAmount")};
    data::BatchInsert actualDoctor_{
        db_, "Davrelon.tbMedActualDoctor",
        cols("IDNum DoctorID DocType ActualPF DavrelonPF FirstCase SecondCase OrderNum UserID")};
    data::BatchInsert entered_{
        db_, "Davrelon.tbMedClaim",
        cols("IDNum ActualRoomBoard ActualDrug ActualOthers ActualOR ActualOutside "
             "ClaimRoomBoard ClaimDrug ClaimOthers ClaimOR ClaimOutside PatientRoomBoard "
             "PatientDrug PatientOthers PatientOR PatientOutside")};
    data::BatchInsert form1_{db_, "Davrelon.tbMedForm1",
                             cols("IDNum MemberNumber DoctorID Cancelled Form1User Form1Date")};
    data::BatchInsert relationship_{db_, "Davrelon.tbMedRelationship",
                                    cols("IDNum Membernumber Relationship")};
    data::BatchInsert processor_{
        db_, "Davrelon.tbMedClaimProcessor",
        cols("idnum CF1ProcessedBy CF1ProcessedName CF1ProcessedDate CF2ProcessedBy "
             "CF2ProcessedName CF2ProcessedDate")};
    data::BatchInsert transmittal_{
        db_, "Davrelon.tbMedTransmittal",
        cols("IDNum UserID Category AdmDate TransDate Refiled ListKind PBEF RecordedDate")};
    data::BatchInsert payment_{
        db_, "Davrelon.tbMedPayment",
        cols("IDNum ORNumber PaymentOrder Amount Tax RoomBoardAmt DrugAmt OthersAmt ORAmt "
             "APVNum DatePaid UserID DatePosted Voucher IsInstallment")};
    data::BatchInsert cf4_{db_, "Davrelon.tbMedCF4",
                           cols("IDNum StationID Data EncodedBy Status DateEncoded")};
    data::BatchInsert doctorPayment_{
        db_, "Davrelon.tbMedDoctorPayment",
        cols("IDNum ORNumber Amount DatePosted DocCode UserID APV Voucher DatePaid TaxRate WTax "
             "Net VAT TaxablePF DavrelonPF WithDeduction")};
    data::BatchInsert hmo_{db_, "Billing.tbBillHMOChargesDetailed",
                           cols("IDNum ItemID RevenueID HMO")};
    data::BatchInsert confinement_{
        db_, "Davrelon.tbMedConfinementInfo",
        cols("IDNum isPatientReferred PatientDisposition AccomodationType isHemoProcedure "
             "isChemoProcedure HemoProcedureDates ChemoProcedureDates ZBPCode")};
    data::BatchInsert outDischarges_{db_, "Davrelon.tbDavreOutDischarges",
                                     cols("IDNum DocID OrderNum DateDischarges GroupNum")};
    data::BatchInsert otherHospital_{
        db_, "Davrelon.tbPHICOtherHospital",
        cols("MemberNumber OrderNum ConfinementPeriod HospitalName RoomAndBoard Drugs Others "
             "ORFee PhysicianFee SurgeonFee AnesFee")};
    data::BatchInsert dumpCompensable_{
        db_, "Davrelon.Davre_DumpCompensable",
        cols("IDNum UserID Code Description RevenueID RefNum LocationID Position Quantity Amount "
             "isCompensable QtyAllowed AmountAllowed isHMO SlashedDate CaseType")};
    data::BatchInsert compensable_{db_, "Davrelon.Davre_Compensable",
                                   cols("IDNum Code RevenueID Description Quantity Amount "
                                        "isCompensable Position isDistribute PHICAmount")};
    data::BatchInsert dumpTable_{db_, "Davrelon.davre_dumptable",
                                 cols("idnum RevenueID Code Position UserID Amount Quantity")};
    data::BatchInsert soa_{db_, "Davrelon.tbMedSOA",
                           cols("IDNum UserID PHICAmount Code Description RevenueID Position "
                                "LineNo Amount PatientAmount IsPackage")};
};

// ---------------------------------------------------------------------------------------
// Settings, accounts and codes

void Loader::insertOne(const char* table, const QList<QPair<QString, QVariant>>& values) {
    QStringList names;
    QVariantList row;
    for (const auto& [name, value] : values) {
        names << name;
        row << value;
    }
    data::BatchInsert out(db_, QString::fromLatin1(table), names);
    out.add(row);
    out.finish();
    ++sum_.rows;
}

void Loader::insertAll(const char* table, const char* columns, const QList<QVariantList>& rows) {
    data::BatchInsert out(db_, QString::fromLatin1(table), cols(columns));
    for (const QVariantList& row : rows) {
        out.add(row);
    }
    out.finish();
    sum_.rows += out.rowsWritten();
}

// The demo hospital's settings as start-up reads them.
state::Globals demoSettings() {
    const auto day = [](const QDate& d) { return QDateTime(d, QTime(0, 0)); };
    state::Globals g;
    g.strAdministrator = QStringLiteral("Dr. Ernesto L. Villanueva");
    g.strAdminTitle = QStringLiteral("Medical Center Chief");
    g.blnAllowCashMeds = true;
    g.intAllowedPrintOutDiagnosis = 5;
    g.blnAllowShowElapsedClaims = true;
    g.blnAllowShowRTHClaims = true;
    g.blnAllowMaximize = true;
    g.blnAllowLateSubmission = true;
    g.strSlashingForm = QStringLiteral("1");
    g.blnAllowSlashing = true;
    g.datFormsImplementationDate = day(kFormsDate);
    g.datACRFormsImplementationDate = day(kCaseRateDate);
    g.blnAllowEditPatientDays = true;
    g.strAccountNum = s(kAccountNum);
    g.datBenefitsImplementationDate = day(kBenefitsDate);
    g.blnAllowCaseRateTerms = true;
    g.datCaseRateTermsImplementationDate = day(kTermsDate);
    g.blnValidate90DaysCaseRate = true;
    g.datShowAdmittedPHICPxDate = day(kAdmittedNoticeDate);
    g.blnAllowSplitCaseRate = true;
    // The patient's share follows the insurer's (actual charges less the insurer's share), for
    // hospital-filed and directly filed claims alike, as a claims office works it.
    g.blnAllowPatientAutomaticCompute = true;
    g.blnAllowDirectAutomaticCompute = true;
    return g;
}

void Loader::loadSettings() {
    const QString hospital = QStringLiteral("San Roque General Hospital");
    const QString address =
        QStringLiteral("88 J.P. Rizal Street, Barangay San Roque, Marikina City 1800");
    QList<QPair<QString, QVariant>> row{
        {"PCF", money(kPcf * 100)},
        {"HospitalCode", QStringLiteral("H91004512")},
        {"isPBEFImplementationDate", kPbefDate},
        {"ActivatePhase1", 0},
        {"ActivatePhase1_2", 0},
        {"ActivatePhase2", 0},
        {"isAllowShowReportDescription", 1},
        {"AuthorizedBeds", QStringLiteral("300")},
        {"MSSD", QStringLiteral("Perla M. Ramos, RSW")},
        {"DaysToPromptPFExpiry", 30},
        {"NewBornPackageID", QStringLiteral("NB")},
        {"HospitalName", hospital},
        {"Address", address},
        {"Category", QStringLiteral("3")},
        {"Street", QStringLiteral("88 J.P. Rizal Street")},
        {"Barangay", QStringLiteral("San Roque")},
        {"Municipality", QStringLiteral("Marikina City")},
        {"Province", QStringLiteral("Metro Manila")},
        {"ZipCode", QStringLiteral("1800")},
        {"PHICBeds", QStringLiteral("250")},
        {"EClaimsUserName", QStringLiteral("sanroque-eclaims")},
        {"HospitalEmail", QStringLiteral("philhealth@sanroque-hospital.example")},
        // Where the insurer reads each claim's statement of account: a placeholder address.
        {"EClaimsDocumentURL", QStringLiteral("https://sanroque-hospital.example/eclaims/soa")},
        {"PFPaymentCutOffDate", kPfCutOffDate},
    };
    // The 45 start-up settings (the account number among them), written from the values below.
    const state::Globals settings = demoSettings();
    for (const data::HospitalSetting& setting : data::hospitalSettings()) {
        row.append({setting.column, data::hospitalSettingValue(setting, settings)});
    }
    insertOne("Davrelon.tbMedHospital", row);
    insertOne(
        "Patient_Data.tbHospitalInfo",
        {{"Company", hospital}, {"Address1", address}, {"ClientName", state::demoSiteCode()}});
    insertOne("Build_File.tbcoBuildFileSetting", {{"isAllowUserVerification", 1}});
    insertAll("Davrelon.tbMed_ModuleSettings", "ModSet_ID ModSet_Status",
              {{"5", 1}, {"6", 1}, {"7", 1}, {"21", 1}, {"22", 1}, {"23", 0}});
    insertAll("Davrelon.tbmed_uservalidation", "validid status", {{"v2", 1}, {"v3", 1}});
    insertOne("Davrelon.tbMedIndexNumber", {{"TransNumFFS", QStringLiteral("1")},
                                            {"RefiledNumFFS", QStringLiteral("1")},
                                            {"TransNumCaseRate", QStringLiteral("1")},
                                            {"RefiledNumCaseRate", QStringLiteral("1")},
                                            {"Sequence", QStringLiteral("0")},
                                            {"YearNow", QString::number(todayYear_)}});
    insertAll("Davrelon.tbMedDefaultDocument", "code Description Document",
              {{"1", "Standard letter",
                "We acknowledge the payment of the claim of the patient named below. The amount "
                "paid is less than the amount claimed under the applicable benefit schedule. We "
                "respectfully request a review of the claim and the payment of the balance."},
               {"2", "Letter with computation",
                "Attached is our computation of the benefits due for the confinement named "
                "below, showing the difference between the amount claimed and the amount "
                "paid. We request the payment of the difference."}});
    insertAll("Davrelon.tbMedSignatory", "Code SignatoryName OfficialCapacity isActive",
              {{1, "Perla M. Ramos, RSW", "Head, Medical Social Service", 0},
               {2, "Dr. Ernesto L. Villanueva", "Medical Center Chief", 1}});
    insertAll("Station.tbNurseSetup", "Field Value Status",
              {{"CF4RequireStart", kCf4Date.toString(QStringLiteral("MM/dd/yyyy")), 1}});
    QList<QVariantList> descriptions;
    for (const ReportDescription& r : reportDescriptions()) {
        descriptions.append({r.id, s(r.name), s(r.description)});
    }
    insertAll("Davrelon.tbReportsDescription", "ReportID Name Description", descriptions);
    // newborn counts of each month
    QList<QVariantList> newborn;
    for (QDate m(kFirstAdmission.year(), 1, 1); m <= opt_.today; m = m.addMonths(1)) {
        newborn.append({m, rng_.between(20, 60), rng_.between(5, 25)});
    }
    insertAll("Davrelon.Davre_NewBornMandatory", "ReportMonth NHIP NONNHIP", newborn);
    // the mandatory report's counted lines: sterilizations (H) and deliveries (I)
    QList<QVariantList> mandatoryCodes;
    const struct {
        const char* type;
        int line;
        const char* description;
        const char* kind;
        const char* codes;
    } mandatoryLines[] = {
        {"H", 1, "BILATERAL TUBAL LIGATION", "RVS", "58600 58605 58615"},
        {"H", 2, "VASECTOMY", "RVS", "55250"},
        {"I", 1, "TOTAL NUMBER OF DELIVERIES", "ICD", "O80 O82 O84"},
        {"I", 1, "TOTAL NUMBER OF DELIVERIES", "RVS", "59400 59409 59510 59514 59515"},
        {"I", 2, "TOTAL NUMBER OF CEASARIAN CASES", "ICD", "O82"},
        {"I", 2, "TOTAL NUMBER OF CEASARIAN CASES", "RVS", "59510 59514 59515"},
    };
    for (const auto& m : mandatoryLines) {
        for (const QString& code : QString::fromLatin1(m.codes).split(QLatin1Char(' '))) {
            mandatoryCodes.append({s(m.type), m.line, s(m.description), s(m.kind), code});
        }
    }
    insertAll("Davrelon.tbMedMandatoryCodes", "TransType LineNo Description CodeKind Code",
              mandatoryCodes);
}

void Loader::loadAccounts() {
    QList<QVariantList> main;
    QList<QVariantList> master;
    for (const DemoAccount& a : demoAccounts()) {
        main.append({a.employeeId,
                     modEncryption::EncryptString(QStringLiteral("E"), modEncryption::CipherKey(),
                                                  a.password),
                     a.departmentId, a.rightCode1, a.rightCode2, a.firstName, a.middleName,
                     a.lastName});
        master.append({a.employeeId, a.initial});
    }
    insertAll("Password.tbPasswordMain",
              "EmployeeID Password DepartmentID Right_Code1 Right_Code2 FirstName MiddleName "
              "LastName",
              main);
    insertAll("Password.tbPasswordMaster", "EmployeeID Initial", master);
}

void Loader::loadRights() {
    // Site rows for every menu ID, and the employees' rights (the clerk with fewer).
    loadDemoRights(db_);
}

void Loader::loadCodes() {
    QList<QVariantList> types;
    QList<QVariantList> categories;
    int sequence = 0;
    for (const MemberTypeInfo& t : kMemberTypes) {
        types.append({t.code, s(t.name), QStringLiteral("PhilHealth Regional Office - NCR"),
                      QStringLiteral("17/F City State Centre, Shaw Blvd., Pasig City")});
        categories.append(
            {s(t.memberCategory), QStringLiteral("%1 Member").arg(s(t.name)), ++sequence, 1});
        if (qstrcmp(t.memberCategory, t.dependentCategory) != 0) {
            categories.append({s(t.dependentCategory),
                               QStringLiteral("%1 Dependent").arg(s(t.name)), ++sequence, 0});
        }
    }
    insertAll("Davrelon.tbMedType", "code Name Address1 Address2", types);
    insertAll("Davrelon.tbAdmPHICTable", "PHICCode PHICDescription Sequence Member", categories);
    insertAll("Davrelon.tbCaseType", "Code Name", {{1, "Medical"}, {2, "Surgical"}, {3, "Others"}});

    QList<QVariantList> rows;
    for (const Package& p : packages()) {
        const Cents amount = Cents(p.amount) * 100;
        const Cents pf = Cents(p.pf) * 100;
        const Cents hci = amount - pf;
        const int share = p.caseRate ? (p.secondCaseRate ? 50 : 100) : 0;
        // before case rates the hospital part is split over the categories
        const bool split = !p.caseRate && p.id != 1;
        const Cents room = split ? hci * 25 / 100 : hci;
        const Cents drugs = split ? hci * 35 / 100 : 0;
        const Cents others = split ? hci * 25 / 100 : 0;
        rows.append({p.id, s(p.name), money(amount), money(pf), money(room), money(drugs),
                     money(others), money(split ? hci - room - drugs - others : 0),
                     p.caseRate ? 100 : 0, share, share, flag(p.secondCaseRate),
                     flag(p.canMultiple), flag(p.caseRate), 1, flag(p.zBenefit), flag(p.active),
                     s(p.caseType), s(p.type)});
    }
    insertAll("Davrelon.tbMedPackage",
              "PackageID Package Amount PF MedRoomBoard MedDrugs MedOthers MedOR "
              "CaseRatePercentage HCIPercentage PFPercentage isAllowSecondCR canMultiple isACR "
              "IsAllowSlashing isZBenefit Status CaseType Type",
              rows);

    QList<QVariantList> icd;
    QList<QVariantList> icdRates;
    for (const IcdCode& c : icdCodes()) {
        icd.append({s(c.code), s(c.description), "Y", "Y", c.active ? "1" : "0"});
        if (c.packageId != 0) {
            const Package& p = packageById(c.packageId);
            icdRates.append({s(c.code), s(c.description), s(p.name), p.id, flag(p.active)});
        }
    }
    insertAll("Build_File.tbIcdDiagMain",
              "Code Description AllowasPrimary AllowCauseOfDeath Status", icd);
    insertAll("Davrelon.tbMed_MedicalCaseRates", "ICDCode Description CaseType PackageID Status",
              icdRates);
    QList<QVariantList> rvs;
    QList<QVariantList> procedures;
    for (const RvsCode& c : rvsCodes()) {
        rvs.append({s(c.code), s(c.parent), s(c.description), c.unit,
                    c.newUnit != 0 ? QVariant(c.newUnit) : QVariant(), flag(c.category)});
        if (c.packageId != 0) {
            procedures.append({s(c.code), s(c.description), c.packageId, 1});
        }
    }
    insertAll("Davrelon.tbMedRVS", "Node_Key Parent_Key Description Unit NewUnit IsCategory", rvs);
    insertAll("Davrelon.tbMed_Procedures", "RVSCode Description PackageID Status", procedures);
    insertAll("Davrelon.tbmed_CaseRateTerms", "CRCode Age Terms Hours Status TermNum",
              {{"J18.9", "5", 1, "24", 1, 1},
               {"J18.9", "5", 2, "48", 1, 2},  // a child under five stays two days
               {"A09", "", 4, "24", 1, 1}});

    QList<QVariantList> zip;
    for (const Place& p : places()) {
        zip.append({s(p.zipCode), s(p.city), s(p.province)});
    }
    insertAll("Build_File.tbCoZipCode", "ZipCode CityName Province", zip);
    QList<QVariantList> companies;
    for (int i = 0; i < static_cast<int>(std::size(kCompanies)); ++i) {
        companies.append({companyAccount(i + 1), s(kCompanies[i])});
    }
    // the hospital's own account, under which the cashier receipts the insurer's payments
    companies.append({s(kAccountNum), QStringLiteral("Philippine Health Insurance Corporation")});
    insertAll("Patient_Data.tbCompany", "AccountNum CompanyName", companies);
    insertAll("Patient_Data.tbAdmPackage", "code Description",
              {{"NSD", "Normal delivery package"},
               {"CS1", "Caesarean section package, ward"},
               {"CS2", "Caesarean section package, private room"},
               {"EXEC", "Executive check-up"},
               {"CAT", "Cataract surgery package"},
               {"NB", "Newborn care package"}});
}

void Loader::loadRates() {
    const char* const categories[] = {"O", "I", "C", "D"};
    QList<QVariantList> oldRates;
    QList<QVariantList> orRates;
    for (const MemberTypeInfo& t : kMemberTypes) {
        for (int c = 0; c < 4; ++c) {
            oldRates.append({categories[c], QString::number(t.code),
                             money(kOldRates[c].roomPerDay * 100), money(kOldRates[c].drugs * 100),
                             money(kOldRates[c].others * 100), money(kOldOrRates[c] * 100)});
        }
    }
    insertAll("Davrelon.tbMedRates", "Category Type RoomAndBoard Drugs Others ORRate", oldRates);
    QList<QVariantList> newRates;
    for (const char* type : {"1", "2"}) {
        for (int c = 0; c < 4; ++c) {
            newRates.append({type, categories[c], QDate(2000, 1, 1),
                             money(kNewRates1[c].roomPerDay * 100),
                             money(kNewRates1[c].drugs * 100), money(kNewRates1[c].others * 100)});
            newRates.append({type, categories[c], kBenefitsDate,
                             money(kNewRates2[c].roomPerDay * 100),
                             money(kNewRates2[c].drugs * 100), money(kNewRates2[c].others * 100)});
        }
    }
    insertAll("Davrelon.tbMedNewRates", "Type Category AppliedDate RoomAndBoard Drugs Others",
              newRates);
    QList<QVariantList> newOr;
    for (int type = 1; type <= 4; ++type) {
        for (const Band& b : kOrBands) {
            newOr.append({QString::number(type), b.from, b.to, money(b.rate * 100 * (4 + type) / 5),
                          QDate(2000, 1, 1)});
            orRates.append(
                {QString::number(type), b.from, b.to, money(b.rate * 100 * (3 + type) / 5)});
        }
    }
    insertAll("Davrelon.tbMedNewORRates", "Type FromRUV ToRUV RUVRate AppliedDate", newOr);
    insertAll("Davrelon.tbMedORRates", "Type FromRUV ToRUV RUVRate", orRates);
    QList<QVariantList> doctorRates;
    for (const char* group : {"1", "2", "3"}) {
        for (int c = 0; c < 4; ++c) {
            const int base = 300 + c * 100 + (group[0] - '1') * 50;
            doctorRates.append({group, categories[c], money(base * 100 * 20), money(base * 100),
                                money(base * 100 * 20), money(base * 100 * 40),
                                money(base * 100 * 6), money(base * 100 * 12)});
        }
    }
    insertAll("Davrelon.tbMedDoctorRates",
              "GroupCode CaseType MaxDailyVisit DailyVisit SurgeonBelow500 SurgeonUp500 "
              "AnesBelow500 AnesUp500",
              doctorRates);
}

void Loader::loadMasterFiles() {
    QList<QVariantList> revenue;
    for (const RevenueCentre& r : revenueCentres()) {
        revenue.append({s(r.id), s(r.name), s(r.locationId), s(r.group)});
    }
    insertAll("Build_File.tbcoRevenueCode", "RevenueID ItemName LocationID LGRP", revenue);
    QList<QVariantList> items;
    QList<QVariantList> classes;
    QList<QVariantList> exams;
    QList<QVariantList> labExams;
    for (const ChargeItem& i : chargeItems()) {
        items.append({s(i.revenueCode), s(i.itemCode), s(i.description), s(i.sectionId),
                      s(i.medType), s(i.genericName)});
        classes.append({s(i.revenueCode), s(i.itemCode), "M", s(i.chargeType), ""});
        if (qstrcmp(i.revenueCode, "LB") == 0 || qstrcmp(i.revenueCode, "XR") == 0) {
            exams.append({s(i.itemCode), s(i.revenueCode),
                          qstrcmp(i.itemCode, "LB-008") == 0 ? "4" : "1", s(i.description)});
        }
        if (qstrcmp(i.revenueCode, "LB") == 0) {
            // blood components count as blood bags
            labExams.append({s(i.itemCode), qstrcmp(i.sectionId, "BLD") == 0 ? "2" : "1"});
        }
    }
    insertAll("Build_File.tbCoChargeItem",
              "RevenueCode ItemCode Description SectionID MedType GenericName", items);
    insertAll("Davrelon.tbMedItemClass", "RevenueCode ItemCode Compensable ChargeType Category",
              classes);
    // The classification log: the first two items of each revenue centre were marked in the
    // past week, by the clerk and the supervisor in turn.
    QList<QVariantList> classLog;
    QMap<QString, int> loggedOfCentre;
    for (const ChargeItem& i : chargeItems()) {
        int& logged = loggedOfCentre[s(i.revenueCode)];
        if (logged >= 2) {
            continue;
        }
        ++logged;
        const int n = static_cast<int>(classLog.size());
        const QString employee = s(kEncoders[n % 2]);
        const data::RecordSet name = db_.call(QStringLiteral("Davre_GetUserName"), {employee});
        classLog.append({s(i.itemCode), s(i.revenueCode), employee,
                         name.text(QStringLiteral("UserName")),
                         qstrcmp(i.chargeType, "2") == 0
                             ? QStringLiteral("Davrelon Type was changed under Drugs")
                             : QStringLiteral("Davrelon Type was changed under Others"),
                         stamp(opt_.today.addDays(-1 - n % 6), 9 + n % 8, (n * 7) % 60)});
    }
    insertAll("Davrelon.tbMedBuildFileLog",
              "ItemCode RevenueCode UserID UserName Remarks ChangeDate", classLog);
    insertAll("Billing.tbBillExamListing", "ItemID RevenueID NM_DavrelonType Description", exams);
    insertAll("Build_File.tbCoLabExam", "LabExamID DavrelonType", labExams);
    insertAll("Build_File.tbCoOtherRevenue",
              "OtherRevenueID SectionID OtherSectionID NM_Compensable Description",
              {{"OR01", "ORM", "OR", "Y", "Operating room fee, major"},
               {"OR02", "ORM", "OR", "Y", "Operating room fee, minor"},
               {"DR01", "DR", "OR", "Y", "Delivery room fee"},
               {"EQ01", "ORM", "EQ", "Y", "Cardiac monitor, per hour"},
               {"EQ02", "ORM", "EQ", "N", "Infusion pump, per day"},
               {"MR01", "MRD", "MR", "N", "Medical certificate"}});
    insertAll("Build_File.tbCoSection", "SectionID SectionName RevenueID",
              {{"ORM", "Main Operating Room", "OR"},
               {"DR", "Delivery Room", "OR"},
               {"ENDO", "Endoscopy Unit", "OR"},
               {"LAB", "Laboratory", "LB"},
               {"BLD", "Blood Bank", "LB"},
               {"CARD", "Heart Station", "EA"},
               {"RAD", "Radiology", "XR"},
               {"PHA", "Pharmacy", "PH"},
               {"SUP", "Central Supply", "KS"},
               {"MRD", "Medical Records", "MR"}});
}

void Loader::loadDoctors() {
    QList<QVariantList> rows;
    const auto list = doctors();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const Doctor& d = list[static_cast<size_t>(i)];
        doctorsBySpecialty_[s(d.specialty)].push_back(i);
        QDate from = opt_.today.addDays(-200);
        QDate to = opt_.today.addDays(165);
        QString number = doctorAccreditation(i);
        if (i == 2) {
            to = opt_.today.addDays(20);  // expires within the warning period
        } else if (i == 5) {
            from = opt_.today.addDays(-410);
            to = opt_.today.addDays(-45);  // expired
        } else if (i == static_cast<int>(list.size()) - 1) {
            number.clear();  // not accredited
            from = QDate();
            to = QDate();
        }
        rows.append({s(d.id), s(d.specialty), number, orNull(from), orNull(to),
                     QString::number(1 + i % 3), flag(i % 4 == 0), i % 4 == 0 ? 15 : 10,
                     s(d.lastName), s(d.firstName), s(d.middleName), doctorTin(i),
                     s(d.specialization)});
    }
    insertAll("Build_File.tbcoDoctor",
              "DoctorID PMCC PhilHealthNum PHICValidFrom PHICExpireDate PHICClaimGroup vat "
              "taxwithheld LastName FirstName MiddleName TIN Specialization",
              rows);
}

// ---------------------------------------------------------------------------------------
// Persons and members

constexpr const char* kPrivateEmployers[] = {
    "Marikina Shoe Trading Corporation", "Rizal Agro Industries Inc.",
    "Pasig River Logistics Corporation", "Sierra Madre Foods Inc.",
    "Bayanihan Transport Cooperative",   "Kalayaan Security Agency",
    "Sampaguita Garments Inc.",          "Mayon Hardware and Construction Supply",
    "Taal Lakeside Resort Corporation",  "Banaue Business Process Services Inc.",
    "Maharlika Call Center Solutions",   "Bagong Lipunan Bakery",
};
constexpr const char* kGovernmentEmployers[] = {
    "Department of Education - Division of Marikina",
    "City Government of Marikina",
    "Philippine National Police - Eastern Police District",
    "Bureau of Fire Protection - Marikina",
};
constexpr int kEmployerCount =
    static_cast<int>(std::size(kPrivateEmployers) + std::size(kGovernmentEmployers));

QString employerNumber(int e) {
    return QStringLiteral("%1").arg(200000000000LL + e * 7919LL * 1000 + 17, 12, 10,
                                    QLatin1Char('0'));
}

void Loader::makePersons(int count) {
    const int lastCount = static_cast<int>(lastNames().size());
    persons_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Person& p = persons_[static_cast<size_t>(i)];
        p.sex = rng_.percent(52) ? 'F' : 'M';
        p.last = rng_.between(0, lastCount - 1);
        p.middle = rng_.between(0, lastCount - 1);
        p.first = rng_.between(0, static_cast<int>(firstNames(p.sex).size()) - 1);
        p.birth = QDate(1928, 1, 1).addDays(rng_.between(0, 33000));
        p.street = rng_.between(0, static_cast<int>(streets().size()) - 1);
        p.houseNo = rng_.between(1, 250);
        p.barangay = rng_.between(0, static_cast<int>(barangays().size()) - 1);
        // most patients live near the hospital
        p.place = rng_.percent(60) ? 0 : rng_.between(1, static_cast<int>(places().size()) - 1);
        if (rng_.percent(55) && p.birth.year() < 2004) {
            p.member = i;
            p.memberType = rng_.weighted(std::span<const MemberTypeInfo>(kMemberTypes)).code;
            if (p.memberType == 6 && p.birth.year() > 1958) {
                p.memberType = 5;
            }
            if (p.memberType == 1) {
                p.employer = rng_.between(0, static_cast<int>(std::size(kPrivateEmployers)) - 1);
            } else if (p.memberType == 2) {
                p.employer = static_cast<int>(std::size(kPrivateEmployers)) +
                             rng_.between(0, static_cast<int>(std::size(kGovernmentEmployers)) - 1);
            }
            p.dashed = rng_.percent(30);
            members_.push_back(i);
        }
    }
    // dependents: spouses, children and parents of members
    for (int i = 0; i < count; ++i) {
        Person& p = persons_[static_cast<size_t>(i)];
        if (p.member >= 0 || members_.empty() || !rng_.percent(60)) {
            continue;
        }
        const int m =
            members_[static_cast<size_t>(rng_.between(0, static_cast<int>(members_.size()) - 1))];
        const Person& mp = persons_[static_cast<size_t>(m)];
        const int years = mp.birth.daysTo(p.birth) / 365;
        p.member = m;
        p.relation = years > 15 ? 'C' : (years < -15 ? 'P' : 'S');
        p.last = p.relation == 'P' ? p.last : mp.last;
    }
    for (int i = 0; i < count; ++i) {
        const int m = persons_[static_cast<size_t>(i)].member;
        if (m >= 0) {
            family_[m].push_back(i);
        }
    }
}

QString Loader::pin(int memberPerson, bool dashed) const {
    const qint64 region = 1 + memberPerson % 19;
    const qint64 middle = (memberPerson * 7919LL + 123456789LL) % 1000000000LL;
    const qint64 check = (region + middle) % 10;
    const QString r = QStringLiteral("%1").arg(region, 2, 10, QLatin1Char('0'));
    const QString m = QStringLiteral("%1").arg(middle, 9, 10, QLatin1Char('0'));
    return dashed ? QStringLiteral("%1-%2-%3").arg(r, m).arg(check)
                  : r + m + QString::number(check);
}

QString hospNum(int person) {
    return QStringLiteral("%1").arg(100001 + person, 8, 10, QLatin1Char('0'));
}

int Loader::ageAt(int p, const QDate& d) const {
    const QDate& b = persons_[static_cast<size_t>(p)].birth;
    int age = d.year() - b.year();
    if (d.month() < b.month() || (d.month() == b.month() && d.day() < b.day())) {
        --age;
    }
    return age;
}

void Loader::loadPersons() {
    for (int i = 0; i < static_cast<int>(persons_.size()); ++i) {
        const Person& p = persons_[static_cast<size_t>(i)];
        const Place& place = places()[static_cast<size_t>(p.place)];
        const QString street = streetOf(p);
        const QString barangay = s(barangays()[static_cast<size_t>(p.barangay)]);
        const bool own = p.member == i;
        master_.add({hospNum(i), lastNameOf(p), firstNameOf(p), middleNameOf(p), p.birth,
                     own ? pin(i, false) : QString(), QString(QLatin1Char(p.sex)), street, barangay,
                     s(place.zipCode), p.member >= 0 ? pin(p.member, false) : QString()});
        if (own) {
            member_.add({pin(i, p.dashed), QString(QLatin1Char(p.sex)),
                         QString::number(p.memberType), lastNameOf(p), firstNameOf(p),
                         middleNameOf(p), street, barangay, s(place.zipCode), p.birth,
                         p.employer >= 0 ? employerNumber(p.employer) : QString(), hospNum(i)});
        }
    }
    QList<QVariantList> employers;
    for (int e = 0; e < kEmployerCount; ++e) {
        const bool government = e >= static_cast<int>(std::size(kPrivateEmployers));
        const char* name =
            government ? kGovernmentEmployers[e - static_cast<int>(std::size(kPrivateEmployers))]
                       : kPrivateEmployers[e];
        employers.append({employerNumber(e), s(name),
                          QStringLiteral("%1 %2, Marikina City")
                              .arg(10 + e * 3)
                              .arg(s(streets()[static_cast<size_t>(e) % streets().size()]))});
    }
    insertAll("Davrelon.tbMedEmployer", "EmployerNum EmployerName EmployerAddress", employers);
}

// ---------------------------------------------------------------------------------------
// Confinements, bills and claims

int Loader::choosePerson(const Condition& c, const QDate& adm, bool needMember) {
    const int count = static_cast<int>(persons_.size());
    int fallback = -1;
    for (int attempt = 0; attempt < 60; ++attempt) {
        const int p = needMember && attempt < 40 && !members_.empty()
                          ? members_[static_cast<size_t>(
                                rng_.between(0, static_cast<int>(members_.size()) - 1))]
                          : rng_.between(0, count - 1);
        const Person& x = persons_[static_cast<size_t>(p)];
        const int age = ageAt(p, adm);
        if (age < 0) {
            continue;
        }
        if (fallback < 0) {
            fallback = p;
        }
        if ((c.sex == 0 || c.sex == x.sex) && age >= c.minAge && age <= c.maxAge &&
            (!needMember || x.member >= 0)) {
            return p;
        }
    }
    if (fallback >= 0) {
        return fallback;
    }
    // nobody was born yet: the oldest person
    return static_cast<int>(
        std::min_element(persons_.begin(), persons_.end(),
                         [](const Person& a, const Person& b) { return a.birth < b.birth; }) -
        persons_.begin());
}

int Loader::chooseDoctor(const char* specialty) {
    auto it = doctorsBySpecialty_.find(s(specialty));
    if (it == doctorsBySpecialty_.end()) {
        it = doctorsBySpecialty_.find(QStringLiteral("IM"));
    }
    const std::vector<int>& list = it->second;
    return list[static_cast<size_t>(rng_.between(0, static_cast<int>(list.size()) - 1))];
}

QString Loader::doctorName(int d) const {
    const Doctor& x = doctors()[static_cast<size_t>(d)];
    return s(x.lastName) + QStringLiteral(", ") + s(x.firstName) + QStringLiteral(" ") +
           s(x.middleName);
}

QString Loader::doctorAccreditation(int d) const {
    if (d == static_cast<int>(doctors().size()) - 1) {
        return QString();
    }
    return QStringLiteral("1102-%1-%2").arg(4510000 + d * 137, 7, 10, QLatin1Char('0')).arg(d % 10);
}

QDateTime Loader::at(const QDate& d, int hourFrom, int hourTo) {
    const int hour = rng_.between(hourFrom, hourTo);
    return stamp(d, hour, rng_.between(0, 59));
}

// The person of one of the week's showcases on the Discharge tab, which lists its patients by
// name: those the clerk can compute come first (the earliest name of the suitable members),
// the showcases of a refusal after them (the latest). Reads no random number; `chosen` when no
// member suits.
int Loader::weekShowcasePerson(const Condition& c, const QDate& adm, int chosen, bool first) {
    int best = -1;
    QStringList bestName;
    // The week's claims are plain ones: a patient without the senior citizen's discount where
    // the condition allows one (the first pass), else any suitable member.
    for (int pass = 0; pass < 2 && best < 0; ++pass) {
        for (int p = 0; p < static_cast<int>(persons_.size()); ++p) {
            const Person& x = persons_[static_cast<size_t>(p)];
            const int age = ageAt(p, adm);
            if (x.member < 0 || age < c.minAge || age > c.maxAge ||
                (c.sex != 0 && c.sex != x.sex) || weekShowcasePersons_.count(p) > 0) {
                continue;
            }
            const bool senior = age >= 60 || (x.member == p && x.memberType == 6);
            if (pass == 0 && senior) {
                continue;
            }
            const QStringList name{lastNameOf(x), firstNameOf(x), middleNameOf(x)};
            if (best < 0 || (first ? name < bestName : bestName < name)) {
                best = p;
                bestName = name;
            }
        }
    }
    const int person = best >= 0 ? best : chosen;
    weekShowcasePersons_.insert(person);
    return person;
}

// A patient coming back: the person of an in-patient confinement with a computed claim that
// ended within the 90 days before the admission day or, now and then, another person insured
// through the same member. -1 when nobody was discharged in that time.
int Loader::readmittedPerson(const QDate& adm) {
    while (!recent_.empty() && recent_.front().adm < adm.addDays(-120)) {
        recent_.pop_front();
    }
    std::vector<int> candidates;
    for (const Confinement& c : recent_) {
        if (c.dcr < adm && c.dcr >= adm.addDays(-90)) {
            candidates.push_back(c.person);
        }
    }
    if (candidates.empty()) {
        return -1;
    }
    int p =
        candidates[static_cast<size_t>(rng_.between(0, static_cast<int>(candidates.size()) - 1))];
    const int member = persons_[static_cast<size_t>(p)].member;
    if (member >= 0 && rng_.percent(35)) {
        const std::vector<int>& family = family_[member];
        const int other =
            family[static_cast<size_t>(rng_.between(0, static_cast<int>(family.size()) - 1))];
        if (ageAt(other, adm) >= 0) {
            p = other;
        }
    }
    return p;
}

// A newborn admitted within days of birth: a new person, the child of a woman of a member's
// family (the member or a dependent) when one of child-bearing age is found.
int Loader::newborn(const QDate& adm) {
    Person baby;
    baby.sex = rng_.percent(50) ? 'F' : 'M';
    baby.first = rng_.between(0, static_cast<int>(firstNames(baby.sex).size()) - 1);
    baby.middle = rng_.between(0, static_cast<int>(lastNames().size()) - 1);
    baby.last = rng_.between(0, static_cast<int>(lastNames().size()) - 1);
    baby.birth = adm.addDays(-rng_.between(0, 3));
    const auto anyMember = [&] {
        return members_[static_cast<size_t>(
            rng_.between(0, static_cast<int>(members_.size()) - 1))];
    };
    int mother = -1;
    for (int attempt = 0; attempt < 40 && mother < 0 && !members_.empty(); ++attempt) {
        const std::vector<int>& family = family_[anyMember()];
        const int c =
            family[static_cast<size_t>(rng_.between(0, static_cast<int>(family.size()) - 1))];
        const int age = ageAt(c, adm);
        if (persons_[static_cast<size_t>(c)].sex == 'F' && age >= 18 && age <= 42) {
            mother = c;
        }
    }
    const int parent = mother >= 0 ? mother : (members_.empty() ? -1 : anyMember());
    if (parent >= 0) {
        const Person& m = persons_[static_cast<size_t>(parent)];
        baby.last = m.last;
        baby.street = m.street;
        baby.houseNo = m.houseNo;
        baby.barangay = m.barangay;
        baby.place = m.place;
        baby.member = m.member;
        baby.relation = 'C';
    }
    persons_.push_back(baby);
    const int id = static_cast<int>(persons_.size()) - 1;
    if (baby.member >= 0) {
        family_[baby.member].push_back(id);
    }
    return id;
}

// The diagnoses after the first: a second case rate for hypertension beside a medical case
// rate, hypertension alone, and the other illnesses of older patients with a complex case.
void Loader::planDiagnoses(Visit& v) {
    const int age = ageAt(v.person, v.adm.date());
    const auto add = [&](const char* icd, const char* text) {
        if (qstrcmp(v.cond->icd, icd) == 0) {
            return;
        }
        for (const auto& [code, name] : v.diagnoses) {
            if (code == QLatin1String(icd)) {
                return;
            }
        }
        v.diagnoses.emplace_back(s(icd), s(text));
    };
    if (v.era == 3 && v.kind != Kind::OutPatient && v.cond->rvs[0] == '\0' &&
        v.cond->packageId != 0 && v.cond->packageId != kSecondCaseRate && age >= 40 &&
        rng_.percent(25)) {
        v.secondPackage = kSecondCaseRate;
        add("I10", "Essential hypertension");
    } else if (age >= 40 && rng_.percent(20)) {
        add("I10", "Essential hypertension");
    }
    if (v.cond->caseType == 'C' && age >= 50 && rng_.percent(50)) {
        const size_t wanted = static_cast<size_t>(rng_.between(4, 5));
        for (const auto& [icd, text] : kComorbidities) {
            if (v.diagnoses.size() < wanted) {
                add(icd, text);
            }
        }
    }
}

void Loader::visitMade() {
    ++visitsMade_;
    if (opt_.progress && visitsPlanned_ > 0 &&
        visitsMade_ * 10 / visitsPlanned_ > (visitsMade_ - 1) * 10 / visitsPlanned_) {
        opt_.progress(static_cast<int>(visitsMade_ * 10 / visitsPlanned_) * 10);
    }
}

void Loader::makeVisits(Kind kind, int count) {
    struct Slot {
        int day;       // days after the first admission day
        int showcase;  // -1, or which of the cases every era must hold
    };
    const int span = static_cast<int>(kFirstAdmission.daysTo(opt_.today));
    // every stage in every era: showcase i is of era i % 3 and stage i / 3
    // (a small demo holds the first of them: the claims to start with)
    const int showcases = std::min(count, kind == Kind::InPatient    ? kInPatientShowcases
                                          : kind == Kind::OutPatient ? kOutPatientShowcases
                                                                     : 3);
    std::vector<Slot> plan(static_cast<size_t>(count));
    const QDate eraStart[] = {kFirstAdmission, kFormsDate, kCaseRateDate};
    const QDate eraEnd[] = {kFormsDate.addDays(-1), kCaseRateDate.addDays(-1),
                            opt_.today.addDays(-1)};
    for (int i = 0; i < count; ++i) {
        Slot& slot = plan[static_cast<size_t>(i)];
        slot.showcase = i < showcases ? i : -1;
        if (slot.showcase >= 0) {
            const int era = i % 3;
            const Stage stage = kind == Kind::DirectFiler ? Stage::Random : kShowcases[i / 3].stage;
            QDate from = eraStart[era];
            QDate to = eraEnd[era];
            if (era == 2 && stage == Stage::Confined) {
                from = opt_.today.addDays(-6);  // confined now
            } else if (era == 2 && stage <= Stage::Printed) {
                // the claims the office works on: patients who went home this week (the main
                // window's lists show the week's discharges and computations)
                from = opt_.today.addDays(kind == Kind::OutPatient ? -6 : -12);
                to = opt_.today.addDays(kind == Kind::OutPatient ? -1 : -7);
            } else if (era == 2 && stage == Stage::Transmitted) {
                from = opt_.today.addDays(-60);
                to = opt_.today.addDays(-40);
            } else if (era == 2) {
                to = opt_.today.addDays(-300);  // discharged long enough to be paid
            }
            slot.day = static_cast<int>(kFirstAdmission.daysTo(from)) +
                       rng_.between(0, static_cast<int>(from.daysTo(to)));
        } else if (rng_.percent(8)) {
            slot.day = span - rng_.between(0, 120);  // the recent months are busier
        } else {
            slot.day = rng_.between(0, span);
        }
    }
    std::stable_sort(plan.begin(), plan.end(),
                     [](const Slot& a, const Slot& b) { return a.day < b.day; });
    const int firstNumber =
        kind == Kind::InPatient ? 1000001 : (kind == Kind::OutPatient ? 2000001 : 3000001);
    const QString suffix =
        kind == Kind::InPatient
            ? QString()
            : (kind == Kind::OutPatient ? QStringLiteral("B") : QStringLiteral("D"));
    for (int i = 0; i < count; ++i) {
        visitMade();
        const Slot& slot = plan[static_cast<size_t>(i)];
        Visit v;
        v.kind = kind;
        v.idNum = QString::number(firstNumber + i) + suffix;
        const QDate admDay = kFirstAdmission.addDays(slot.day);
        v.era = eraOf(admDay);
        v.cond = &rng_.weighted(kind == Kind::OutPatient ? outPatientConditions()
                                                         : inPatientConditions());
        // a showcase is a member's claimable case at its stage
        v.stage = kind != Kind::DirectFiler && slot.showcase >= 0
                      ? kShowcases[slot.showcase / 3].stage
                      : Stage::Random;
        const bool showcase = v.stage != Stage::Random;
        const bool forcedClaim = kind == Kind::DirectFiler || showcase;
        if (forcedClaim && v.cond->packageId == 0) {
            v.cond = kind == Kind::OutPatient ? &claimableOutPatientCondition()
                                              : &inPatientConditions()[0];
        }
        if (v.era == 3 && v.stage == Stage::Admitted && kShowcases[slot.showcase / 3].form1) {
            // the claim a new clerk starts with: a common case, the same every day
            v.cond = &commonCase(kind);
        }
        if (v.cond->maxAge == 0) {
            v.person = newborn(admDay);
        } else {
            const int again = kind == Kind::InPatient && slot.showcase < 0 && rng_.percent(6)
                                  ? readmittedPerson(admDay)
                                  : -1;
            if (again >= 0) {
                // back for what suits the person, else for pneumonia
                v.person = again;
                const Person& x = persons_[static_cast<size_t>(again)];
                const int age = ageAt(again, admDay);
                if ((v.cond->sex != 0 && v.cond->sex != x.sex) || age < v.cond->minAge ||
                    age > v.cond->maxAge) {
                    v.cond = &inPatientConditions()[0];
                }
            } else {
                v.person = choosePerson(*v.cond, admDay, forcedClaim || rng_.percent(70));
                if (kind == Kind::InPatient && v.era == 3 && showcase &&
                    v.stage <= Stage::Printed) {
                    v.person = weekShowcasePerson(*v.cond, admDay, v.person,
                                                  computableShowcase(slot.showcase));
                }
            }
        }
        const Person& person = persons_[static_cast<size_t>(v.person)];
        v.adm = at(admDay, kind == Kind::OutPatient ? 7 : 0, kind == Kind::OutPatient ? 16 : 23);
        if (kind == Kind::OutPatient) {
            v.days = 1;
            v.dcr = v.adm.addSecs(rng_.between(2, 6) * 3600);
            if (!showcase && admDay >= opt_.today.addDays(-1) && rng_.percent(50)) {
                v.dcr = QDateTime();  // still in the clinic
            }
        } else {
            v.days = rng_.between(v.cond->minDays, v.cond->maxDays);
            QDate dcrDay = admDay.addDays(v.days);
            if (v.era == 3 && v.stage <= Stage::Printed) {
                // home within the last days, the stay as long as it took
                dcrDay = opt_.today.addDays(-rng_.between(1, 5));
                v.days = static_cast<int>(admDay.daysTo(dcrDay));
            }
            const bool confined = kind == Kind::InPatient && (v.stage == Stage::Confined ||
                                                              (!showcase && dcrDay > opt_.today));
            v.dcr = confined ? QDateTime() : at(std::min(dcrDay, opt_.today), 8, 17);
            if (v.dcr.isValid() && v.dcr <= v.adm) {
                v.dcr = v.adm.addSecs(4 * 3600);
            }
            v.expired = !showcase && v.dcr.isValid() && rng_.percent(2) && v.cond->caseType != 'O';
        }
        v.member = person.member >= 0 && (forcedClaim || rng_.percent(93));
        if (v.member) {
            const Person& m = persons_[static_cast<size_t>(person.member)];
            const MemberTypeInfo& t = memberTypeInfo(m.memberType);
            v.category = s(person.member == v.person ? t.memberCategory : t.dependentCategory);
        }
        v.attending = chooseDoctor(v.cond->specialty);
        if (v.cond->surgeonSpecialty[0] != '\0') {
            v.surgeon = chooseDoctor(v.cond->surgeonSpecialty);
            if (kind != Kind::OutPatient || qstrcmp(v.cond->rvs, "66984") == 0) {
                v.anesthesiologist = chooseDoctor("ANES");
            }
        }
        if (qstrcmp(v.cond->icd, "N18.5") == 0) {
            // a session every other day of the confinement; a visit is one session
            v.sessions = kind == Kind::OutPatient ? 1 : std::max(2, (v.days + 1) / 2);
        }
        if (kind != Kind::DirectFiler && rng_.percent(5)) {
            v.company = rng_.between(1, static_cast<int>(std::size(kCompanies)));
        }
        planDiagnoses(v);
        charge(v);
        compute(v);
        // how far the claim went, by how long ago the patient went home
        const bool claimable = v.member && v.cond->packageId != 0;
        const int ago = v.dcr.isValid() ? static_cast<int>(v.dcr.date().daysTo(opt_.today)) : -1;
        if (showcase) {
            v.entered = v.stage >= Stage::Entered && v.stage != Stage::Confined;
            v.computed = v.stage >= Stage::Computed && v.stage != Stage::Confined;
            v.form1 = kShowcases[slot.showcase / 3].form1;
        } else if (kind == Kind::DirectFiler) {
            v.entered = true;
            v.computed = rng_.percent(ago > 60 ? 90 : 50);
        } else if (claimable && ago < 0) {
            v.entered = rng_.percent(15);
        } else if (claimable) {
            v.entered = rng_.percent(ago > 60 ? 92 : 55);
            v.computed = v.entered && rng_.percent(ago > 60 ? 90 : 50);
        }
        if (v.entered) {
            v.claimDate = (v.dcr.isValid() ? v.dcr.date() : v.adm.date())
                              .addDays(rng_.between(0, std::max(0, std::min(ago, 5))));
            v.claimDate = std::min(v.claimDate, opt_.today);
        }
        // A member's Claim Form 1 is on file once the claim is entered, and for the patients
        // of the Discharge tab's week, whom the clerk computes first.
        v.form1 = v.form1 || (!showcase && v.entered) ||
                  (!showcase && claimable && v.kind == Kind::InPatient && ago >= 0 &&
                   ago < kDischargeTabDays);
        v.printed = showcase ? v.stage >= Stage::Printed && v.computed
                             : v.computed && rng_.percent(ago > 30 ? 92 : 50);
        if (v.printed) {
            v.printDate = std::min(v.claimDate.addDays(rng_.between(0, 3)), opt_.today);
        }
        writeVisit(v);
        if (kind == Kind::InPatient && v.computed && v.dcr.isValid()) {
            recent_.push_back({v.person, admDay, v.dcr.date()});
        }
    }
}

void Loader::billLine(Visit& v, const char* revenue, const QString& item, const QString& text,
                      int qty, Cents amount, const char* location) {
    const bool outPatient = v.kind == Kind::OutPatient;
    const QDateTime end = v.dcr.isValid() ? v.dcr : stamp(opt_.today, 8, 0);
    const qint64 secs = std::max<qint64>(0, v.adm.secsTo(end));
    const QDateTime when = v.adm.addSecs(
        secs > 0 ? rng_.between(0, static_cast<int>(std::min<qint64>(secs, 2000000000))) : 0);
    if (location == nullptr) {
        location = "";
        for (const RevenueCentre& r : revenueCentres()) {
            if (qstrcmp(r.id, revenue) == 0) {
                location = r.locationId;
            }
        }
    }
    BillLine line;
    line.revenue = s(revenue);
    line.item = item;
    line.text = text;
    line.location = s(location);
    line.refNum = QStringLiteral("CS%1").arg(++slip_, 8, 10, QLatin1Char('0'));
    line.quantity = qty;
    line.amount = amount;
    line.category = server::proc::billingCategory(line.revenue, line.location, QString());
    (outPatient ? opBill_ : bill_)
        .add({v.idNum, item, line.revenue, qty, money(amount), line.refNum, when, line.location,
              text});
    v.lines.push_back(std::move(line));
}

const ChargeItem& itemByCode(const char* code) {
    for (const ChargeItem& i : chargeItems()) {
        if (qstrcmp(i.itemCode, code) == 0) {
            return i;
        }
    }
    return chargeItems().front();
}

void Loader::charge(Visit& v) {
    const int year = v.adm.date().year();
    const auto price = [&](int pesos) { return priced(pesos, year, todayYear_); };
    const QByteArray icd(v.cond->icd);
    if (v.kind != Kind::OutPatient) {
        v.roomClass = rng_.between(0, 2);
        v.room = price(roomRate(v.roomClass)) * v.days;
    }
    // drugs and supplies, laboratory and imaging
    const int drugLines = v.kind == Kind::OutPatient ? rng_.between(1, 2) : rng_.between(2, 4);
    for (int i = 0; i < drugLines; ++i) {
        v.drugs += price(rng_.between(150, 2500)) * std::max(1, v.days);
    }
    v.others = price(rng_.between(300, 3500)) + (rng_.percent(50) ? price(450) : 0);
    if (v.cond->rvs[0] != '\0' && v.cond->surgeonSpecialty[0] != '\0') {
        v.orFee = price(qstrcmp(v.cond->rvs, "59400") == 0 ? 4500 : rng_.between(6000, 18000));
    } else if (v.cond->rvs[0] != '\0') {
        v.others +=
            price(qstrcmp(v.cond->rvs, "90935") == 0 ? 2800 : 3500) * std::max(1, v.sessions);
    }
    // heart tests for hypertension, stroke and older patients; blood for bleeding, operations
    // and failing kidneys
    if (v.kind != Kind::OutPatient) {
        const bool heart = icd == "I10" || icd == "I63.9";
        if (heart ||
            ((icd == "E11.9" || ageAt(v.person, v.adm.date()) >= 50) && rng_.percent(30))) {
            v.ecg = price(itemByCode("EA-001").price);
        }
        if (heart && rng_.percent(40)) {
            v.echo = price(itemByCode("EC-001").price);
        }
        if ((icd == "A91" || icd == "O82" || icd == "K80.2" || icd == "N18.5") &&
            rng_.percent(60)) {
            const char* const forSurgery[] = {"228", "229", "230"};
            v.bloodItem = icd == "A91"     ? "234"
                          : icd == "N18.5" ? "228"
                                           : forSurgery[rng_.between(0, 2)];
            v.bloodBags = rng_.between(1, 3);
            v.blood = price(itemByCode(v.bloodItem).price) * v.bloodBags;
        }
        v.others += v.ecg + v.echo + v.blood;
    }
    const int ruv = ruvOf(*v.cond);
    v.pfAttending = price(v.kind == Kind::OutPatient ? 500 : 800) * std::max(1, v.days);
    if (v.surgeon >= 0) {
        v.pfSurgeon = Cents(ruv) * kPcf * 100 * rng_.between(20, 35) / 10;
    }
    if (v.anesthesiologist >= 0) {
        v.pfAnes = v.pfSurgeon * 4 / 10;
    }
}

void Loader::compute(Visit& v) {
    const int c = caseIndex(v.cond->caseType);
    Cents hci = 0;
    Cents pf = 0;
    v.packageId = 1;
    if (v.era == 3) {
        v.packageId = v.cond->packageId != 0 ? v.cond->packageId : 1;
    } else if (v.cond->oldPackageId != 1) {
        v.packageId = v.cond->oldPackageId;
    }
    if (v.packageId != 1) {
        const Package& p = packageById(v.packageId);
        // a package of repeated procedures is claimed once per session
        v.multiplier = p.canMultiple && v.era == 3 && v.sessions > 1 ? v.sessions : 1;
        hci = Cents(p.amount - p.pf) * 100 * v.multiplier;
        pf = Cents(p.pf) * 100 * v.multiplier;
        if (v.secondPackage != 1) {
            // the second case rate is paid at half its amount
            const Package& second = packageById(v.secondPackage);
            hci += Cents(second.amount - second.pf) * 50;
            pf += Cents(second.pf) * 50;
        }
        Cents left = hci;
        for (auto [actual, share] :
             {std::pair{&v.room, &v.medRoom}, std::pair{&v.drugs, &v.medDrugs},
              std::pair{&v.others, &v.medOthers}, std::pair{&v.orFee, &v.medOr}}) {
            *share = std::min(*actual, left);
            left -= *share;
        }
        // the professional-fee part: surgeon and anesthesiologist first, the rest to the
        // attending physician
        const Cents toSurgeon = v.surgeon >= 0 ? pf * (v.anesthesiologist >= 0 ? 6 : 9) / 10 : 0;
        const Cents toAnes = v.anesthesiologist >= 0 ? pf * 3 / 10 : 0;
        v.phSurgeon = std::min(v.pfSurgeon, toSurgeon);
        v.phAnes = std::min(v.pfAnes, toAnes);
        v.phAttending = std::min(v.pfAttending, pf - toSurgeon - toAnes);
        return;
    }
    const Limits& l =
        v.era == 1 ? kOldRates[c] : (v.adm.date() < kBenefitsDate ? kNewRates1[c] : kNewRates2[c]);
    v.medRoom = std::min(v.room, Cents(l.roomPerDay) * 100 * std::max(1, v.days));
    v.medDrugs = std::min(v.drugs, Cents(l.drugs) * 100);
    v.medOthers = std::min(v.others, Cents(l.others) * 100);
    v.medOr = std::min(v.orFee, Cents(kOldOrRates[c]) * 100);
    v.phAttending = std::min(v.pfAttending, Cents(300) * 100 * std::max(1, v.days));
    v.phSurgeon = v.pfSurgeon / 2;
    v.phAnes = v.phSurgeon * 3 / 10;
}

void Loader::writeVisit(Visit& v) {
    if (v.kind == Kind::InPatient) {
        ++sum_.inPatients;
    } else if (v.kind == Kind::OutPatient) {
        ++sum_.outPatients;
    } else {
        ++sum_.directFilers;
    }
    if (v.kind != Kind::DirectFiler) {
        writeRegistration(v);
        writeBill(v);
    }
    if (v.entered) {
        writeClaim(v);
    } else if (v.form1 && v.member) {
        // the member's Claim Form 1, filled in at admission, before any claim
        const Person& p = persons_[static_cast<size_t>(v.person)];
        const Person& m = persons_[static_cast<size_t>(p.member)];
        writeForm1(v, pin(p.member, m.dashed), s(kEncoders[0]), v.adm.date());
    }
}

void Loader::writeForm1(const Visit& v, const QString& memberNumber, const QString& encoder,
                        const QDate& day) {
    form1_.add({v.idNum, memberNumber, s(doctors()[static_cast<size_t>(v.attending)].id),
                QStringLiteral("0"), encoder, day});
}

// Billing's mark on a closed bill (one with an invoice number): 0 once a computation was saved,
// which endorses the account, so that it is not computed again unless billing allows it; no
// mark while the claim waits for its computation. The computed showcase is one billing has
// opened again for adjustment (1).
QVariant adjustFlag(const Visit& v) {
    if (!v.dcr.isValid() || !v.computed) {
        return {};
    }
    return v.stage == Stage::Computed ? 1 : 0;
}

void Loader::writeRegistration(const Visit& v) {
    const Person& p = persons_[static_cast<size_t>(v.person)];
    const bool discharged = v.dcr.isValid();
    const QString used = v.member ? pin(p.member, false) : QString();
    const QString company = v.company > 0 ? companyAccount(v.company) : QString();
    const QString companyName = v.company > 0 ? s(kCompanies[v.company - 1]) : QString();
    const QVariant billingDate = discharged ? QVariant(v.dcr.addSecs(-7200)) : QVariant();
    const QVariant invoice =
        discharged ? QVariant(QStringLiteral("INV%1").arg(++invoice_, 8, 10, QLatin1Char('0')))
                   : QVariant();
    const QVariant category = v.category.isEmpty() ? QVariant() : QVariant(v.category);
    const QString condition = v.expired ? QStringLiteral("4") : QStringLiteral("1");
    const QString attending = s(doctors()[static_cast<size_t>(v.attending)].id);
    if (v.kind == Kind::InPatient) {
        const char* const prefixes[] = {"W", "SP", "P"};
        patient_.add(
            {v.idNum,
             hospNum(v.person),
             v.adm,
             orNull(v.dcr),
             company.isEmpty() ? QStringLiteral("0") : company,
             QStringLiteral("%1-%2").arg(s(prefixes[v.roomClass])).arg(rng_.between(201, 420)),
             category,
             flag(qstrcmp(v.cond->icd, "N18.5") == 0),
             flag(qstrcmp(v.cond->icd, "C50.9") == 0),
             0,
             invoice,
             adjustFlag(v),
             used,
             money(priced(roomRate(v.roomClass), v.adm.date().year(), todayYear_)),
             money(company.isEmpty() ? 0 : 5000000),
             billingDate,
             condition,
             attending,
             companyName,
             QString()});
        history_.add({v.idNum, s(v.cond->admitting),
                      QStringLiteral("%1 (%2)").arg(s(v.cond->diagnosis), s(v.cond->icd))});
    } else {
        const bool hemo = qstrcmp(v.cond->icd, "N18.5") == 0;
        const bool er = qstrcmp(v.cond->icd, "S01.8") == 0;
        outPatient_.add(
            {v.idNum, hospNum(v.person), v.adm, orNull(v.dcr),
             company.isEmpty() ? QStringLiteral("0") : company, category,
             flag(qstrcmp(v.cond->icd, "C50.9") == 0), 0, invoice,
             // a visit without an emergency-room or hemodialysis number has none (null)
             er ? QVariant(QStringLiteral("ER%1").arg(v.idNum.left(v.idNum.size() - 1)))
                : QVariant(),
             hemo ? QVariant(QStringLiteral("HD%1").arg(v.person, 6, 10, QLatin1Char('0')))
                  : QVariant(),
             flag(hemo), adjustFlag(v), used, billingDate, condition, attending, companyName,
             QString()});
        opHistory_.add({v.idNum, s(v.cond->admitting), s(v.cond->icd)});
    }
    patientDiagnosis_.add({v.idNum, s(v.cond->icd), s(v.cond->diagnosis), s(v.cond->diagnosis), 1});
    if (v.cond->rvs[0] != '\0') {
        const QDate day = v.adm.date().addDays(v.kind == Kind::OutPatient ? 0 : 1);
        patientProcedure_.add(
            {v.idNum, s(v.cond->procedure), s(v.cond->rvs), s(v.cond->procedure), day, 1});
        if (v.kind == Kind::InPatient && v.surgeon >= 0) {
            operation_.add({v.idNum, stamp(day, 9, 0)});
            if (discharged) {
                dischargeNotice_.add({v.idNum, day});
            }
        }
    }
    if (v.sessions > 0) {
        // the dialysis kits central supply issued, one a session
        stock_.add({v.idNum, v.sessions, QVariant(), QString(),
                    QStringLiteral("IS%1").arg(slip_ + 1, 8, 10, QLatin1Char('0')),
                    QStringLiteral("21"), QStringLiteral("KS")});
    }
}

void Loader::writeBill(Visit& v) {
    const auto items = chargeItems();
    const auto pickItem = [&](const char* revenueCode, const char* section) -> const ChargeItem& {
        std::vector<const ChargeItem*> found;
        for (const ChargeItem& i : items) {
            if (qstrcmp(i.revenueCode, revenueCode) == 0 && qstrcmp(i.sectionId, section) == 0) {
                found.push_back(&i);
            }
        }
        return *found[static_cast<size_t>(rng_.between(0, static_cast<int>(found.size()) - 1))];
    };
    if (v.room > 0) {
        const char* const rooms[] = {"WARD", "SEMI", "PRIV"};
        const char* const names[] = {"Room and board, ward", "Room and board, semi-private",
                                     "Room and board, private"};
        billLine(v, "RA", s(rooms[v.roomClass]), s(names[v.roomClass]), v.days, v.room);
    }
    // the drug total split over a few items
    Cents left = v.drugs;
    for (int i = 0; left > 0; ++i) {
        const ChargeItem& item = pickItem("INV", "PHA");
        const Cents part = i >= 2 ? left : left / 2;
        billLine(v, "PH", s(item.itemCode), s(item.description), rng_.between(1, 20), part);
        left -= part;
    }
    // the other charges: supplies, the laboratory, heart tests and blood
    const Cents tests = v.others - v.ecg - v.echo - v.blood;
    const ChargeItem& supply = pickItem("INV", "SUP");
    const Cents supplies = tests / 5;
    billLine(v, "KS", s(supply.itemCode), s(supply.description), rng_.between(1, 10), supplies);
    const ChargeItem& lab = pickItem("LB", "LAB");
    billLine(v, "LB", s(lab.itemCode), s(lab.description), 1, tests - supplies);
    for (const auto& [revenue, code, amount] :
         {std::tuple{"EA", "EA-001", v.ecg}, std::tuple{"EC", "EC-001", v.echo}}) {
        if (amount > 0) {
            billLine(v, revenue, s(code), s(itemByCode(code).description), 1, amount);
        }
    }
    if (v.blood > 0) {
        billLine(v, "LB", s(v.bloodItem), s(itemByCode(v.bloodItem).description), v.bloodBags,
                 v.blood);
    }
    if (v.orFee > 0) {
        const bool delivery = qstrcmp(v.cond->icd, "O80") == 0;
        billLine(v, "OR", delivery ? QStringLiteral("DR01") : QStringLiteral("OR01"),
                 delivery ? QStringLiteral("Delivery room fee")
                          : QStringLiteral("Operating room fee, major"),
                 1, v.orFee);
    }
    const std::pair<int, Cents> fees[] = {
        {v.attending, v.pfAttending}, {v.surgeon, v.pfSurgeon}, {v.anesthesiologist, v.pfAnes}};
    for (const auto& [d, fee] : fees) {
        if (d >= 0 && fee > 0) {
            billLine(v, "MD", s(doctors()[static_cast<size_t>(d)].id), doctorName(d), 1, fee);
        }
    }
    const Person& p = persons_[static_cast<size_t>(v.person)];
    if (ageAt(v.person, v.adm.date()) >= 60 || (p.member == v.person && p.memberType == 6)) {
        // the senior citizen's discount: an out-patient's at the pharmacy, on the drugs bought
        // there; an in-patient's at billing, on the charges and the attending physician's fee
        if (v.kind == Kind::OutPatient) {
            billLine(v, "CF", QStringLiteral("SC"),
                     QStringLiteral("Senior citizen discount, drugs"), 1, -v.drugs / 5, "20");
        } else {
            billLine(v, "CF", QStringLiteral("SC"), QStringLiteral("Senior citizen discount"), 1,
                     -(v.drugs + v.others) / 5);
            billLine(v, "FD", s(doctors()[static_cast<size_t>(v.attending)].id),
                     QStringLiteral("Senior citizen discount, professional fee"), 1,
                     v.pfAttending / 5);
        }
    }
    if (v.computed) {
        billLine(v, "SS", QStringLiteral("PHIC"), QStringLiteral("PhilHealth share, hospital"), 1,
                 v.medRoom + v.medDrugs + v.medOthers + v.medOr);
        billLine(v, "MF", QStringLiteral("PHIC"), QStringLiteral("PhilHealth share, doctors"), 1,
                 v.phAttending + v.phSurgeon + v.phAnes);
    }
    if (v.company >= kFirstHmo) {
        // the HMO takes half of every charge and doctor's fee, item by item
        std::map<std::pair<QString, QString>, Cents> shares;
        for (const BillLine& line : v.lines) {
            if (line.amount > 0 &&
                (!line.category.isEmpty() || line.revenue == QLatin1String("MD"))) {
                shares[{line.item, line.revenue}] += line.amount / 2;
            }
        }
        for (const auto& [key, share] : shares) {
            hmo_.add({v.idNum, key.first, key.second, money(share)});
        }
    }
}

// Other confinements of the member in other hospitals, as Claim Form 1 lists them: one or two
// of the months before the admission.
void Loader::writeOtherHospitals(const QString& memberNumber, const QDate& before) {
    otherHospitalMembers_.insert(memberNumber);
    const int count = rng_.between(1, 2);
    QDate end = before.addDays(-rng_.between(15, 60));
    for (int order = 1; order <= count; ++order) {
        const QDate start = end.addDays(-rng_.between(2, 7));
        const QString period = start.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('-') +
                               end.toString(QStringLiteral("MM/dd/yyyy"));
        const bool operated = rng_.percent(20);
        otherHospital_.add(
            {memberNumber, order, period,
             s(kOtherHospitals[rng_.between(0, static_cast<int>(std::size(kOtherHospitals)) - 1)]),
             money(Cents(rng_.between(15, 60)) * 10000), money(Cents(rng_.between(20, 90)) * 10000),
             money(Cents(rng_.between(10, 50)) * 10000),
             money(operated ? Cents(rng_.between(40, 120)) * 10000 : 0),
             money(Cents(rng_.between(5, 30)) * 10000),
             operated ? money(Cents(rng_.between(50, 150)) * 10000) : QVariant(),
             operated ? money(Cents(rng_.between(20, 60)) * 10000) : QVariant()});
        end = start.addDays(-rng_.between(30, 120));
    }
}

// The work rows a saved computation leaves behind: for some claims the encoder slashed items
// (the slashing rows, the claimed lines with the insurer share distributed over them or not,
// and the insurer's statement), for others the encoder allocated the insurer share by hand
// (the prepared charge lines and the allocation rows, the last one saved on its own without
// its category).
void Loader::writeWork(const Visit& v, const QString& encoder) {
    // the first computations of the data left work rows, later ones now and then
    const int roll = rng_.between(0, 99);
    const bool slashing = worked_ < 4 ? worked_ % 2 == 0 : roll < 2;
    if (!slashing && worked_ >= 4 && roll != 2) {
        return;
    }
    ++worked_;
    const QDateTime when = stamp(v.claimDate, 10, rng_.between(0, 59));
    const QString caseType(QLatin1Char(v.cond->caseType));
    const Cents insurer[] = {0, v.medRoom, v.medDrugs, v.medOthers, v.medOr};
    const auto categoryOf = [](const BillLine& l) {
        const int c = l.category.toInt();
        return c >= 1 && c <= 4 ? c : 0;
    };
    if (slashing) {
        std::vector<std::pair<const BillLine*, bool>> items;  // line, slashed
        Cents claimed[5] = {};
        for (const BillLine& l : v.lines) {
            const int c = categoryOf(l);
            if (c >= 2) {  // the room is not slashed
                const bool slashed = rng_.percent(20);
                items.emplace_back(&l, slashed);
                claimed[c] += slashed ? 0 : l.amount;
            }
        }
        const bool distributed = rng_.percent(60);
        int lineNo = 0;
        for (const auto& [line, slashed] : items) {
            const BillLine& l = *line;
            const int c = categoryOf(l);
            const Cents share = slashed || claimed[c] == 0
                                    ? 0
                                    : std::min(l.amount, insurer[c] * l.amount / claimed[c]);
            dumpCompensable_.add({v.idNum, encoder, l.item, l.text, l.revenue, l.refNum, l.location,
                                  l.category, l.quantity, money(l.amount), flag(slashed),
                                  slashed ? 0 : l.quantity, money(slashed ? 0 : l.amount), 0, when,
                                  caseType});
            compensable_.add({v.idNum, l.item, l.revenue, l.text, l.quantity, money(l.amount),
                              flag(slashed), l.category, flag(distributed && !slashed),
                              money(distributed ? share : 0)});
            if (!slashed) {
                soa_.add({v.idNum, encoder, money(share), l.item, l.text, l.revenue, l.category,
                          ++lineNo, money(l.amount), money(l.amount - share), 0});
            }
        }
        return;
    }
    std::vector<const BillLine*> allocated;
    Cents total[5] = {};
    for (const BillLine& l : v.lines) {
        const int c = categoryOf(l);
        if (c == 0) {
            continue;
        }
        dumpTable_.add(
            {v.idNum, l.revenue, l.item, l.category, encoder, money(l.amount), l.quantity});
        if (c >= 2) {
            allocated.push_back(&l);
            total[c] += l.amount;
        }
    }
    for (size_t i = 0; i < allocated.size(); ++i) {
        const BillLine& l = *allocated[i];
        const int c = categoryOf(l);
        const Cents share = total[c] == 0 ? 0 : insurer[c] * l.amount / total[c];
        const bool alone = i + 1 == allocated.size();
        dumpCompensable_.add({v.idNum, encoder, l.item, l.text, l.revenue, l.refNum, l.location,
                              alone ? QVariant() : QVariant(l.category), 0, money(share),
                              QVariant(), QVariant(), QVariant(), QVariant(), when, caseType});
    }
}

void Loader::writeClaim(Visit& v) {
    ++sum_.claims;
    const Person& p = persons_[static_cast<size_t>(v.person)];
    const int memberPerson = p.member >= 0 ? p.member : v.person;
    const Person& m = persons_[static_cast<size_t>(memberPerson)];
    const QString memberNumber = pin(memberPerson, m.dashed);
    const QString encoder = s(kEncoders[rng_.between(0, 1)]);
    const QDate dcrDay = v.dcr.isValid() ? v.dcr.date() : QDate();
    const int age = ageAt(v.person, v.adm.date());
    const int ruvPoints = ruvOf(*v.cond);
    const bool cashMeds = rng_.percent(6);
    // drugs the patient had to buy outside the hospital, which the insurer does not pay
    const Cents outside =
        rng_.percent(8) ? priced(rng_.between(300, 2500), v.adm.date().year(), todayYear_) : 0;
    // the computation's PTB answer: mostly no, some yes, a few not answered
    const int ptbRoll = rng_.between(0, 99);
    QString ptb =
        ptbRoll < 80 ? QStringLiteral("N") : (ptbRoll < 95 ? QStringLiteral("Y") : QString());
    if (v.kind == Kind::InPatient && v.stage == Stage::Computed) {
        // The computed showcase billing opened again: this week's is claimed by the hospital, so
        // that the clerk can compute it again; an older era's is not, and its open bill shows
        // the unpaid-bill refusal.
        ptb = v.era == 3 ? QStringLiteral("Y") : QStringLiteral("N");
    }
    // one old claim, entered but never computed, waits to be purged
    const bool purge = !purgeMarked_ && v.era == 1 && v.kind == Kind::InPatient && !v.computed;
    purgeMarked_ = purgeMarked_ || purge;
    const QString secondCode = v.secondPackage != 1 ? QStringLiteral("I10") : QString();
    // what happened after the claim form was printed
    QDate transDate, received, rthDate, denied, refiledDate, paidDate;
    QString transNum, refiledNum;
    enum class Paid { No, Fully, Under, Over } paid = Paid::No;
    const bool caseRate = v.era == 3;
    const bool showcase = v.stage != Stage::Random;
    if (showcase) {
        if (v.stage >= Stage::Transmitted && v.stage <= Stage::Denied) {
            transDate = std::min(v.printDate.addDays(rng_.between(5, 30)), opt_.today);
        }
    } else if (v.printed) {
        transDate =
            v.printDate.addDays(rng_.percent(3) ? rng_.between(61, 90) : rng_.between(5, 45));
        if (transDate > opt_.today || !rng_.percent(95)) {
            transDate = QDate();
        }
    }
    const QString kindLetter =
        v.kind == Kind::InPatient
            ? QStringLiteral("H")
            : (v.kind == Kind::OutPatient ? QStringLiteral("O") : QStringLiteral("D"));
    if (transDate.isValid()) {
        const QString key = transDate.toString(QStringLiteral("yyyyMM")) + kindLetter;
        auto it = transmittals_.find(key);
        if (it == transmittals_.end()) {
            it = transmittals_.emplace(key, static_cast<int>(transmittals_.size()) + 1).first;
        }
        transNum = QString::number(it->second);
        received = transDate.addDays(rng_.between(3, 20));
        if (received > opt_.today || v.stage == Stage::Transmitted ||
            (!showcase && !rng_.percent(95))) {
            received = QDate();
        }
    }
    if (showcase && received.isValid()) {
        // the insurer's answer, well before the data's day
        if (v.stage == Stage::Denied) {
            denied = std::min(received.addDays(rng_.between(20, 45)), opt_.today);
        } else {
            paidDate = std::min(received.addDays(rng_.between(30, 60)), opt_.today);
            paid = Paid::Fully;
        }
    } else if (!showcase && received.isValid() && received.daysTo(opt_.today) > 45) {
        const int r = rng_.between(0, 99);
        if (r < 5) {
            denied = received.addDays(rng_.between(20, 45));
        } else if (r < 9) {
            rthDate = received.addDays(rng_.between(10, 40));
            if (rng_.percent(50)) {
                refiledDate = rthDate.addDays(rng_.between(7, 30));
                if (refiledDate <= opt_.today) {
                    refiledNum = QString::number(++refiled_);
                } else {
                    refiledDate = QDate();
                }
            }
        } else if (r < 96) {
            paidDate = received.addDays(rng_.between(30, 120));
            if (paidDate > opt_.today) {
                paidDate = QDate();
            } else {
                paid = r < 79 ? Paid::Fully : (r < 91 ? Paid::Under : Paid::Over);
            }
        }
    }
    // the insurer's receipt for this payment (the direct filers' claims are paid to the
    // hospital's own account): the claim is paid on the day of the receipt of its batch
    Receipt* receipt = nullptr;
    if (paid != Paid::No) {
        receipt = &receiptFor(paidDate,
                              paymentAccount(v.kind == Kind::DirectFiler, caseRate, m.memberType));
        paidDate = receipt->date;
    }
    const Cents hci = v.medRoom + v.medDrugs + v.medOthers + v.medOr;
    // an over-paid claim's excess is refunded three weeks after the payment
    const bool refunded =
        paid == Paid::Over && paidDate.isValid() && paidDate.addDays(21) <= opt_.today;
    const QString firstCode =
        caseRate ? s(v.cond->rvs[0] != '\0' ? v.cond->rvs : v.cond->icd) : QString();
    const QString tracking =
        caseRate && transDate.isValid() && transDate >= kEClaimsDate
            ? QStringLiteral("%1%2")
                  .arg(transDate.toString(QStringLiteral("yyMMdd")))
                  .arg(v.idNum.left(v.idNum.size() - (v.kind == Kind::InPatient ? 0 : 1))
                           .right(6)
                           .rightJustified(6, QLatin1Char('0')))
            : QString();
    const int pbef = !transDate.isValid() ? 2 : (transDate >= kPbefDate ? 1 : 2);
    claim_.add({v.idNum,
                hospNum(v.person),
                v.adm,
                orNull(v.dcr),
                QString::number(m.memberType),
                age,
                v.kind == Kind::InPatient ? v.days : 1,
                caseRate ? QString() : s(v.cond->icd),
                caseRate ? QString() : s(v.cond->rvs),
                firstCode,
                flag(cashMeds),
                flag(v.printed),
                flag(v.printed),
                v.printed ? QStringLiteral("12") : QString(),
                tracking,
                v.category.isEmpty() ? QVariant() : QVariant(v.category),
                s(v.cond->admitting),
                v.printed ? QVariant(encoder) : QVariant(),
                v.printed ? QVariant(stamp(v.printDate, 15, 0)) : QVariant(),
                lastNameOf(p),
                firstNameOf(p),
                middleNameOf(p),
                QString(QLatin1Char(p.sex)),
                p.relation == 0 ? QString() : QString(QLatin1Char(p.relation)),
                v.expired ? QStringLiteral("E") : QStringLiteral("D"),
                QString(QLatin1Char(v.cond->caseType)),
                streetOf(p),
                s(barangays()[static_cast<size_t>(p.barangay)]),
                s(places()[static_cast<size_t>(p.place)].zipCode),
                memberNumber,
                QString::number(age),
                encoder,
                flag(ptb == QLatin1String("Y")),
                v.claimDate,
                transNum.isEmpty() ? QVariant() : QVariant(transNum),
                refiledNum.isEmpty() ? QVariant() : QVariant(refiledNum),
                transDate.isValid() ? QVariant(stamp(transDate, 10, 0)) : QVariant(),
                refiledDate.isValid() ? QVariant(stamp(refiledDate, 10, 0)) : QVariant(),
                flag(transDate.isValid()),
                flag(refiledDate.isValid()),
                transDate.isValid() ? QVariant(1) : QVariant(),
                refiledDate.isValid() ? QVariant(1) : QVariant(),
                kindLetter,
                pbef,
                received.isValid() ? QVariant(stamp(received, 9, 30)) : QVariant(),
                QVariant(),
                flag(rthDate.isValid()),
                orNull(rthDate),
                rthDate.isValid() ? QVariant(QStringLiteral("Lacking documents: operative record "
                                                            "and certified true copy of the "
                                                            "member's data record"))
                                  : QVariant(),
                flag(paid == Paid::Under),
                flag(denied.isValid()),
                orNull(denied),
                denied.isValid() ? QVariant(QStringLiteral("Confinement not medically necessary"))
                                 : QVariant(),
                flag(transDate.isValid() && dcrDay.isValid() && dcrDay.daysTo(transDate) > 60),
                purge ? QStringLiteral("1") : QStringLiteral("0"),
                transDate.isValid() ? QVariant(encoder) : QVariant(),
                secondCode,
                purge ? QVariant(s(kEncoders[1])) : QVariant(),
                flag(refunded),
                orNull(refunded ? paidDate.addDays(21) : QDate()),
                refunded ? money(hci * 11 / 10 - hci) : QVariant(),
                refunded ? QVariant(QStringLiteral("V-%1").arg(v.idNum)) : QVariant()});
    // diagnoses and the claim form's doctors
    const QDate opDay = v.adm.date().addDays(v.kind == Kind::InPatient ? 1 : 0);
    const bool surgical = v.cond->rvs[0] != '\0';
    diagnosis_.add({v.idNum, QStringLiteral("1"),
                    qstrcmp(v.cond->icd, "H25.9") == 0 ? QStringLiteral("L") : QStringLiteral("N"),
                    surgical ? QVariant(s(v.cond->rvs)) : QVariant(),
                    surgical ? QVariant(s(v.cond->procedure)) : QVariant(),
                    surgical ? QVariant(opDay) : QVariant(), s(v.cond->diagnosis), s(v.cond->icd)});
    for (size_t i = 0; i < v.diagnoses.size(); ++i) {
        diagnosis_.add({v.idNum, QString::number(i + 2), QStringLiteral("N"), QVariant(),
                        QVariant(), QVariant(), v.diagnoses[i].second, v.diagnoses[i].first});
    }
    struct Slot {
        const char* type;
        int doctor;
        Cents actual;
        Cents insurer;
        const char* service;
    };
    const Slot doctorSlots[] = {
        {"P", v.attending, v.pfAttending, v.phAttending, "Attending physician"},
        {"S", v.surgeon, v.pfSurgeon, v.phSurgeon, v.cond->procedure},
        {"A", v.anesthesiologist, v.pfAnes, v.phAnes, "Anesthesia"}};
    Cents paidAmount = 0;
    Cents paidTax = 0;
    if (paid != Paid::No) {
        paidAmount =
            paid == Paid::Fully ? hci : (paid == Paid::Under ? hci * 8 / 10 : hci * 11 / 10);
        // the insurer withholds tax from case-rate payments
        paidTax = caseRate ? paidAmount * 2 / 100 : 0;
        receipt->amount += paidAmount - paidTax;
    }
    // payments older than a month are posted in accounting with a voucher
    const bool posted = paid != Paid::No && paidDate.daysTo(opt_.today) > 30;
    const QString voucher = posted ? QStringLiteral("CV%1-%2")
                                         .arg(paidDate.year())
                                         .arg(++voucher_, 6, 10, QLatin1Char('0'))
                                   : QString();
    for (const Slot& d : doctorSlots) {
        if (d.doctor < 0) {
            continue;
        }
        const QString doctorCode = s(doctors()[static_cast<size_t>(d.doctor)].id);
        const bool feePaid = paid == Paid::Fully && d.insurer > 0;
        const Cents tax = feePaid ? d.insurer / 10 : 0;
        if (feePaid) {
            receipt->amount += d.insurer;
        }
        // from the cut-off date the doctors' fee payments have a table of their own
        const bool newTable = feePaid && paidDate >= kPfCutOffDate;
        const bool pfPaid = feePaid && !newTable;
        const QString pfVoucher = posted ? QStringLiteral("PV%1").arg(receipt->number) : QString();
        if (newTable) {
            doctorPayment_.add({v.idNum, receipt->number, money(d.insurer), stamp(paidDate, 14, 0),
                                doctorCode, s(kEncoders[1]),
                                QStringLiteral("APV-%1").arg(receipt->number), pfVoucher, paidDate,
                                money(1000), money(tax), money(d.insurer - tax), money(0),
                                money(d.insurer), money(d.insurer), 1});
        }
        doctors_.add({v.idNum,
                      s(d.type),
                      doctorCode,
                      doctorName(d.doctor),
                      s(d.service),
                      doctorTin(d.doctor),
                      doctorAccreditation(d.doctor),
                      qstrcmp(d.type, "P") == 0 ? QVariant() : QVariant(opDay),
                      money(d.actual),
                      money(d.insurer),
                      money(d.actual - d.insurer),
                      pfPaid ? QVariant(receipt->number) : QVariant(),
                      pfPaid ? money(d.insurer) : QVariant(),
                      pfPaid ? QVariant(paidDate) : QVariant(),
                      pfPaid ? money(1000) : QVariant(),
                      pfPaid ? money(tax) : QVariant(),
                      pfPaid ? money(d.insurer - tax) : QVariant(),
                      pfPaid ? money(0) : QVariant(),
                      pfPaid ? money(d.insurer) : QVariant(),
                      pfPaid ? QVariant(1) : QVariant(),
                      pfPaid ? QVariant(stamp(paidDate, 14, 0)) : QVariant(),
                      pfPaid ? QVariant(pfVoucher) : QVariant()});
        if (v.computed) {
            actualDoctor_.add({v.idNum, doctorCode, s(d.type), money(d.actual), money(d.insurer),
                               money(d.insurer), money(0),
                               qstrcmp(d.type, "P") == 0 ? 1 : (qstrcmp(d.type, "S") == 0 ? 2 : 3),
                               encoder});
        }
    }
    // charges as entered on the claim form
    entered_.add({v.idNum, money(v.room), money(v.drugs), money(v.others), money(v.orFee),
                  money(outside), money(v.medRoom), money(v.medDrugs), money(v.medOthers),
                  money(v.medOr), money(0), money(v.room - v.medRoom), money(v.drugs - v.medDrugs),
                  money(v.others - v.medOthers), money(v.orFee - v.medOr), money(outside)});
    if (v.form1) {
        writeForm1(v, memberNumber, encoder, v.claimDate);
    }
    relationship_.add(
        {v.idNum, memberNumber, p.relation == 0 ? QString() : QString(QLatin1Char(p.relation))});
    const QString encoderName = [&] {
        for (const DemoAccount& a : demoAccounts()) {
            if (a.employeeId == encoder) {
                return a.firstName + QStringLiteral(" ") + a.lastName;
            }
        }
        return QString();
    }();
    processor_.add({v.idNum, encoder, encoderName, v.claimDate,
                    v.printed ? QVariant(encoder) : QVariant(),
                    v.printed ? QVariant(encoderName) : QVariant(), orNull(v.printDate)});
    if (v.computed) {
        ++sum_.computed;
        const Package& pkg = packageById(v.packageId);
        actual_.add({v.idNum,
                     hospNum(v.person),
                     encoder,
                     QString(QLatin1Char(v.cond->caseType)),
                     ptb,
                     0,
                     flag(qstrcmp(v.cond->icd, "H25.9") == 0),
                     v.packageId,
                     v.secondPackage,
                     v.multiplier,
                     1,
                     firstCode,
                     caseRate ? money(Cents(pkg.amount) * 100 * v.multiplier) : money(0),
                     v.surgeon >= 0 ? QStringLiteral("3") : QString(),
                     QStringLiteral("1.0.0"),
                     flag(v.printed),
                     s(v.cond->rvs),
                     ruvPoints,
                     money(v.medRoom),
                     money(v.medDrugs),
                     money(v.medOthers),
                     money(v.medOr),
                     money(v.room),
                     money(v.drugs),
                     money(v.others),
                     money(v.orFee),
                     money(v.room - v.medRoom),
                     money(v.drugs - v.medDrugs),
                     money(v.others - v.medOthers),
                     money(v.orFee - v.medOr),
                     1,
                     v.kind == Kind::OutPatient ? 2 : 1,
                     stamp(v.claimDate, 11, rng_.between(0, 59)),
                     secondCode,
                     v.secondPackage != 1 ? money(Cents(packageById(v.secondPackage).amount) * 50)
                                          : QVariant()});
    }
    if (transDate.isValid()) {
        transmittal_.add({v.idNum, encoder, v.category, v.adm.date(), transDate, 0, 1, pbef,
                          stamp(transDate, 10, 0)});
    }
    if (refiledDate.isValid()) {
        transmittal_.add({v.idNum, encoder, v.category, v.adm.date(), refiledDate, 1, 1, pbef,
                          stamp(refiledDate, 10, 0)});
    }
    if (paid != Paid::No) {
        const Cents room = hci > 0 ? paidAmount * v.medRoom / hci : 0;
        const Cents drugs = hci > 0 ? paidAmount * v.medDrugs / hci : 0;
        const Cents others = hci > 0 ? paidAmount * v.medOthers / hci : 0;
        payment_.add({v.idNum, receipt->number, QStringLiteral("1"), money(paidAmount - paidTax),
                      money(paidTax), money(room), money(drugs), money(others),
                      money(paidAmount - room - drugs - others),
                      QStringLiteral("APV-%1").arg(receipt->number), paidDate, s(kEncoders[1]),
                      stamp(paidDate, 14, 0), voucher, 0});
    }
    if (v.era == 3 && dcrDay.isValid() && dcrDay >= kCf4Date) {
        // Claim Form 4 is verified (state 1 or 2) before the claim is transmitted
        const int cf4 =
            transDate.isValid() ? (rng_.percent(40) ? 2 : 1) : (rng_.percent(30) ? 1 : 0);
        cf4_.add({v.idNum, QStringLiteral("NS-3A"), QString(), s(kEncoders[0]), cf4,
                  stamp(dcrDay, 16, 0)});
    }
    const bool hemo = qstrcmp(v.cond->icd, "N18.5") == 0;
    const bool chemo = qstrcmp(v.cond->rvs, "96408") == 0;
    if (caseRate) {
        // the confinement information of a case-rate claim, with the dialysis and chemotherapy
        // sessions
        QStringList sessions;
        for (int i = 0; i < std::max(1, v.sessions); ++i) {
            sessions << v.adm.date().addDays(2 * i).toString(QStringLiteral("MM/dd/yyyy"));
        }
        const QString disposition =
            !v.dcr.isValid()
                ? QString()
                : (v.expired ? QStringLiteral("E")
                             : (rng_.percent(70) ? QStringLiteral("I") : QStringLiteral("R")));
        // a Z-benefit claim names its package by the insurer's code, which its eClaims file
        // must carry
        const Package& package = packageById(v.packageId);
        confinement_.add({v.idNum, 0, disposition,
                          v.kind == Kind::InPatient && v.roomClass == 2 ? QStringLiteral("P")
                                                                        : QStringLiteral("N"),
                          flag(hemo), flag(chemo),
                          hemo ? QVariant(sessions.join(QStringLiteral(", "))) : QVariant(),
                          chemo ? QVariant(sessions.join(QStringLiteral(", "))) : QVariant(),
                          package.zBenefit ? QVariant(s(zBenefitCode(package))) : QVariant()});
    }
    if (v.kind == Kind::OutPatient && (hemo || chemo) && rng_.percent(30)) {
        // the doctor's service dates of the series the visit belongs to, the visit last
        const int count = rng_.between(2, 4);
        for (int k = 1; k <= count; ++k) {
            outDischarges_.add({v.idNum, s(doctors()[static_cast<size_t>(v.attending)].id), k,
                                v.adm.date().addDays(-(count - k) * (hemo ? 3 : 21)),
                                hemo ? 1 : 2});
        }
    }
    if (m.dashed && otherHospitalMembers_.count(memberNumber) == 0 && rng_.percent(40)) {
        writeOtherHospitals(memberNumber, v.adm.date());
    }
    if (v.computed) {
        writeWork(v, encoder);
    }
}

// The receipt of the batch a claim paid in the month of `paid` through `account` joins: the
// batch still open, else a new receipt with the next number, dated on a day of the month drawn
// from the seed and the number (never after the data's day). A hospital of 250 admissions a
// year gets one receipt an account a month, one of 25,000 several.
Loader::Receipt& Loader::receiptFor(const QDate& paid, const QString& account) {
    const QString key = paid.toString(QStringLiteral("yyyyMM")) + account;
    const auto open = openReceipts_.find(key);
    if (open != openReceipts_.end() && receipts_[open->second].claims < kReceiptClaims) {
        Receipt& r = receipts_[open->second];
        ++r.claims;
        return r;
    }
    Receipt r;
    const int serial = static_cast<int>(receipts_.size());
    r.number = QString::number(5000001 + serial);
    r.account = account;
    const QDate first(paid.year(), paid.month(), 1);
    const bool thisMonth = first.year() == opt_.today.year() && first.month() == opt_.today.month();
    const int days = thisMonth ? opt_.today.day() : first.daysInMonth();
    r.date = first.addDays(demoReceiptDraw(opt_.seed, serial) % static_cast<quint32>(days));
    r.claims = 1;
    openReceipts_[key] = receipts_.size();
    receipts_.push_back(r);
    return receipts_.back();
}

void Loader::writeLedgers() {
    QList<QVariantList> receipts;
    for (const Receipt& r : receipts_) {
        receipts.append({QStringLiteral("OR") + r.number, r.account, QStringLiteral("MU"),
                         money(r.amount), money(r.amount)});
    }
    insertAll("Billing.tbCashORMaster", "RefNum IDNum RevenueID Amount CheckAmount", receipts);
    // the cashier's lines of the receipts, as the receipt search lists them; and receipts of the
    // other ways hospitals take the insurer's payments (cash, check of the insurer's account)
    QList<QVariantList> receiptLines;
    for (const Receipt& r : receipts_) {
        receiptLines.append({r.account, QStringLiteral("PH"), money(r.amount),
                             QStringLiteral("OR") + r.number, stamp(r.date, 10, 0)});
    }
    const QDate yesterday = opt_.today.addDays(-1);
    receiptLines.append({QStringLiteral("CASH"), QStringLiteral("MU"), money(4500000),
                         QStringLiteral("OR6000001"), stamp(yesterday, 9, 30)});
    receiptLines.append({QStringLiteral("CASH"), QStringLiteral("PM"), money(1250000),
                         QStringLiteral("OR6000001"), stamp(yesterday, 9, 45)});
    receiptLines.append({QStringLiteral("P12"), QStringLiteral("CP"), money(9875050),
                         QStringLiteral("OR6000002"), stamp(yesterday, 14, 0)});
    insertAll("Billing.tbBillOPDailyOut", "IDNum RevenueID Amount RefNum TransDate", receiptLines);
    insertAll("Billing.tbCashLumpSum", "RefNum Amount",
              {{"OR9000001", money(125000000)}, {"OR9000002", money(87550000)}});
    db_.execute(QStringLiteral("UPDATE Davrelon.tbMedIndexNumber SET TransNum = ?, RefiledNum = ?"),
                {QString::number(static_cast<int>(transmittals_.size()) + 1),
                 QString::number(refiled_ + 1)});
}

// The memory of an SQLite load: a page cache of its own size for each database and no memory
// mapping while it lives (the pages a mapping has touched stay in the process's memory until
// the connection ends); the connection's usual settings afterwards. The dirty pages beyond the
// cache go to the database file as the load runs, inside its transaction.
class BulkLoadCache {
  public:
    explicit BulkLoadCache(data::Db& db) : db_(db) {
        if (db_.isPostgres()) {
            return;
        }
        for (const QString& name : data::Db::databaseNames()) {
            usual_.push_back(
                {db_.scalar(QStringLiteral("PRAGMA %1.cache_size").arg(name)).toInt(),
                 db_.scalar(QStringLiteral("PRAGMA %1.mmap_size").arg(name)).toLongLong()});
            set(name, -kLoadCacheKiB, 0);
        }
    }
    ~BulkLoadCache() {
        try {
            for (size_t i = 0; i < usual_.size(); ++i) {
                set(data::Db::databaseNames().at(static_cast<qsizetype>(i)), usual_[i].first,
                    usual_[i].second);
            }
        } catch (...) {  // NOLINT(bugprone-empty-catch): the connection is going away anyway
        }
    }
    BulkLoadCache(const BulkLoadCache&) = delete;
    BulkLoadCache& operator=(const BulkLoadCache&) = delete;

  private:
    static constexpr int kLoadCacheKiB = 16 * 1024;

    void set(const QString& name, int cacheSize, qint64 mmapSize) {
        db_.execute(QStringLiteral("PRAGMA %1.cache_size=%2").arg(name).arg(cacheSize));
        db_.execute(QStringLiteral("PRAGMA %1.mmap_size=%2").arg(name).arg(mmapSize));
    }

    data::Db& db_;
    std::vector<std::pair<int, qint64>> usual_;
};

DemoSummary Loader::run() {
    if (!opt_.today.isValid() || opt_.today < QDate(2014, 1, 1)) {
        throw std::invalid_argument("The demo data needs a day of 2014 or later.");
    }
    if (opt_.admissions < 0) {
        throw std::invalid_argument("The number of admissions cannot be negative.");
    }
    const int inPatients = std::max(12, opt_.admissions);
    const int outPatients = std::max(kOutPatientShowcases, inPatients * 2 / 5);
    const int directFilers = std::max(3, inPatients / 40);
    const int persons = std::max(40, (inPatients + outPatients) * 3 / 5);
    visitsPlanned_ = qint64(inPatients) + outPatients + directFilers;

    // Millions of rows with their indexes in bounded memory: on SQLite each database keeps a
    // page cache of its own size for the load and maps no pages.
    BulkLoadCache cache(db_);
    data::Transaction tx(db_);
    loadSettings();
    loadAccounts();
    loadRights();
    loadCodes();
    loadRates();
    loadMasterFiles();
    loadDoctors();
    // newborns join the persons while the visits are made
    persons_.reserve(static_cast<size_t>(persons + inPatients + directFilers));
    makePersons(persons);
    makeVisits(Kind::InPatient, inPatients);
    makeVisits(Kind::OutPatient, outPatients);
    makeVisits(Kind::DirectFiler, directFilers);
    loadPersons();
    sum_.persons = static_cast<qint64>(persons_.size());
    for (data::BatchInsert* t : {&master_,
                                 &member_,
                                 &patient_,
                                 &outPatient_,
                                 &history_,
                                 &opHistory_,
                                 &patientDiagnosis_,
                                 &patientProcedure_,
                                 &bill_,
                                 &opBill_,
                                 &operation_,
                                 &dischargeNotice_,
                                 &stock_,
                                 &claim_,
                                 &diagnosis_,
                                 &doctors_,
                                 &actual_,
                                 &actualDoctor_,
                                 &entered_,
                                 &form1_,
                                 &relationship_,
                                 &processor_,
                                 &transmittal_,
                                 &payment_,
                                 &cf4_,
                                 &doctorPayment_,
                                 &hmo_,
                                 &confinement_,
                                 &outDischarges_,
                                 &otherHospital_,
                                 &dumpCompensable_,
                                 &compensable_,
                                 &dumpTable_,
                                 &soa_}) {
        t->finish();
        sum_.rows += t->rowsWritten();
    }
    writeLedgers();
    loadDemoCreditMemos(db_);
    loadDemoRegistrations(db_);
    loadDemoAvailmentMembers(db_, opt_.today);
    tx.commit();
    return sum_;
}

}  // namespace

const std::vector<DemoAccount>& demoAccounts() {
    static const std::vector<DemoAccount> accounts{
        {"1000", "admin", "00", "A", "S", "Garcia", "Ana", "Lim", "ALG",
         "administrator of the claims office"},
        {"1001", "clerk", "8", "", "", "Santos", "Maria", "Reyes", "MRS", "claims clerk"},
        {"1002", "super", "8", "A", "S", "Bautista", "Jose", "Cruz", "JCB", "claims supervisor"},
        {"4600", "ward46", "46", "A", "S", "Villanueva", "Ramon", "Dizon", "RDV",
         "ward supervisor (supervisor prompts)"},
    };
    return accounts;
}

DemoSummary loadDemoData(data::Db& db, const DemoOptions& options) {
    Loader loader(db, options);
    return loader.run();
}

}  // namespace server
