#pragma once

// The demo loader: makes the hospital's persons, confinements, bills and claims from one seeded
// sequence of random choices and writes them in batches. Its parts live in the DemoSettings,
// DemoPersons, DemoVisits, DemoComputation, DemoClaims, DemoTransmittals and DemoPayments files.

#include <QDate>
#include <QString>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "computation/CaseRateSpread.h"
#include "computation/OutPatientComputation.h"
#include "computation/PackageBeforeCaseRates.h"
#include "computation/ScheduleInForce.h"
#include "data/BatchInsert.h"
#include "data/Db.h"
#include "data/Session.h"
#include "server/DemoBasics.h"
#include "server/DemoData.h"
#include "state/Globals.h"

namespace data {
class Db;
}

namespace server::demodata {

// An official receipt of the insurer: one for each batch of at most 25 claims an account is paid
// in a month, dated on a day of that month. Its number as the cashier wrote it and as the
// program stores the payments under it ("OR" in front, as mdlMembers::LoadORAmount gives it),
// and its digits alone, which the vouchers of its payments carry.
struct Receipt {
    QString number;
    QString digits;
    // the accounts-payable voucher of its payments, and the payment voucher accounting posts
    QString apvNumber() const { return QStringLiteral("APV-") + digits; }
    QString paymentVoucher() const { return QStringLiteral("PV") + digits; }
    QString account;
    Cents amount = 0;
    QDate date;
    int claims = 0;
};

// A day of the visits of a patient kind, and which showcase it holds.
struct VisitSlot {
    int day;       // days after the first admission day
    int showcase;  // -1, or which of the cases every era must hold
};

enum class Paid { No, Fully, Under, Over };

// The package a visit's computation takes and how many times it is claimed.
struct VisitPackage {
    int id = 1;
    int multiplier = 1;
};
VisitPackage packageOf(const Visit& v);

// The insurer's shares of the doctors' fees of a visit computed with a package.
struct DoctorShares {
    Cents attending = 0;
    Cents surgeon = 0;
    Cents anes = 0;
};
DoctorShares doctorSharesOf(const Visit& v, const VisitPackage& package);

// What the rows of a claim share: its patient and member, its encoder, the answers of its
// computation and its codes.
struct ClaimFacts {
    const Person* p = nullptr;
    const Person* m = nullptr;  // the member
    // the member's PIN as the claim stores it (without dashes), and as Claim Form 1 was typed
    QString memberNumber;
    QString form1Number;
    QString encoder;
    QDate dcrDay;
    int age = 0;
    bool cashMeds = false;
    Cents outside = 0;  // drugs bought outside the hospital
    QString ptb;
    bool purge = false;
    QString secondCode;
    bool caseRate = false;
    QString firstCode;
    QString kindLetter;
    Cents hci = 0;  // the insurer's share of the hospital's charges
    QDate opDay;
};

// What happened after the claim form was printed: transmitted, received, answered, paid.
struct ClaimOutcome {
    QDate transDate, received, rthDate, denied, refiledDate, paidDate;
    QString transNum, refiledNum;
    QString tracking;
    int pbef = 2;
    Paid paid = Paid::No;
    Receipt* receipt = nullptr;  // the insurer's receipt of a paid claim
    bool refunded = false;
};

// What the insurer paid of the hospital's part.
struct ClaimPayment {
    Cents amount = 0;
    Cents tax = 0;
    bool posted = false;
    QString voucher;
};

// The hospital number of a person.
QString hospNum(int person);

// The code of a case-rate claim's first case rate: the condition's RVS code, else its ICD-10
// code ("" before case rates).
QString firstCaseRateCode(const Visit& v);
// The package of the visit's first case rate.
int firstCaseRatePackage(const Visit& v);

// A doctor's fee paid (in centavos) as the doctors' fee payment window stores it for the doctor
// (by the doctors' file's VAT and rate, doctorTax) and a patient of the age: the columns TaxRate,
// WTax, Net, VAT and TaxablePF, in that order.
QVariantList doctorFeeTaxColumns(int doctor, int patientAge, Cents amount);

// Whether the clerk went through the slashing before saving the visit's computation.
bool slashedBeforeSaving(const Visit& v);
// Whether the visit's saved computation carries slashing rows (the clerk slashed, or went
// through the slashing to save).
bool carriesSlashing(const Visit& v);
// The insurer's share of each bill line as the distribution of a slashed claim saved it.
std::vector<Cents> distributedShares(const Visit& v);

// The demo hospital's settings as start-up reads them.
state::Globals demoSettings();

// The program's look-ups read the session's connection: while the demo asks them, that is the
// database the demo fills (its rates are in by then); the session before is put back after.
class DemoLookups {
  public:
    explicit DemoLookups(data::Db& db) : before_(data::sessionProvider()) {
        data::setSessionProvider({[&db]() -> data::Db& { return db; }, [] { return QString(); }});
    }
    ~DemoLookups() { data::setSessionProvider(before_); }
    DemoLookups(const DemoLookups&) = delete;
    DemoLookups& operator=(const DemoLookups&) = delete;

  private:
    data::SessionProvider before_;
};

class Loader {
  public:
    // `operatedByAttending`: the admission whose attending physician is also its surgeon (see
    // run)
    Loader(data::Db& db, const DemoOptions& options, QString operatedByAttending = {})
        : db_(db),
          opt_(options),
          rng_(options.seed),
          todayYear_(options.today.year()),
          operatedByAttending_(std::move(operatedByAttending)) {}

    // Fills the database in one transaction. Nothing, the transaction rolled back, when no
    // in-patient's doctor was paid in two roles though one of its claims could have been: made
    // again with twoRolesClaim() as operatedByAttending, it is.
    std::optional<DemoSummary> run();
    const QString& twoRolesClaim() const { return twoRolesClaim_; }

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
    std::vector<VisitSlot> planVisits(Kind kind, int count);
    void choosePatient(Visit& v, const VisitSlot& slot, const QDate& admDay);
    void placeStay(Visit& v, const QDate& admDay);
    void staffVisit(Visit& v);
    void planClaim(Visit& v, int showcaseNumber);
    void planSelfFiledReopened(Visit& v, int ago);
    bool seniorCitizen(const Visit& v) const;
    // Counts one visit made and reports each tenth of all of them.
    void visitMade();
    void writeVisit(Visit& v);
    void charge(Visit& v);
    void compute(Visit& v);
    std::array<Cents, 4> computeCaseRates(Visit& v, const std::array<Cents, 4>& billed,
                                          const std::array<Cents, 4>& claimable);
    std::array<Cents, 4> computeBeforeCaseRates(Visit& v, const std::array<Cents, 4>& billed,
                                                const std::array<Cents, 4>& claimable);
    std::array<Cents, 4> computeOldest(Visit& v, const std::array<Cents, 4>& billed,
                                       const std::array<Cents, 4>& claimable);
    void computeDoctors(Visit& v);
    computation::CaseRateAmounts caseRateAmounts(int first, int second, int firstMultiplier,
                                                 int secondMultiplier);
    std::optional<computation::ScheduleLimits> scheduleOf(const Visit& v, int memberType,
                                                          const QString& ruv);
    std::optional<computation::OutPatientSchedule> visitScheduleOf(const Visit& v, int memberType,
                                                                   const QString& ruv);
    QString oldestBracketOf(const QString& ruv, int caseNumber);
    std::optional<computation::PackageCategoryAmounts> packageAmountsOf(int packageId);
    void writeRegistration(const Visit& v);
    void writeBill(Visit& v);
    void writeBillShares(Visit& v);
    void planWork(Visit& v);
    void writeClaim(Visit& v);
    ClaimFacts claimFacts(const Visit& v);
    void writeClaimHeader(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o);
    void writeClaimDiagnoses(const Visit& v, const ClaimFacts& c);
    void writeClaimDoctors(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o,
                           const ClaimPayment& pay);
    void writeClaimForms(const Visit& v, const ClaimFacts& c);
    void writeComputation(const Visit& v, const ClaimFacts& c);
    void writeStatement(const Visit& v, const ClaimFacts& c);
    void writePatientReceipt(const Visit& v);
    void writeTransmittalRows(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o);
    void writeClaimPayment(const Visit& v, const ClaimOutcome& o, const ClaimPayment& pay);
    void writeConfinementInfo(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o);
    void writeForm1(const Visit& v, const QString& memberNumber, const QString& encoder,
                    const QDate& day);
    void writeLedgers();

    int choosePerson(const Condition& c, const QDate& adm, bool needMember);
    int weekShowcasePerson(const Condition& c, const QDate& adm, int chosen, bool first);
    int weekShowcaseCandidate(const Condition& c, const QDate& adm, bool first,
                              const std::set<int>& taken = {}) const;
    QStringList nameKey(int person) const;
    bool listedBeforeLeading(const Visit& v) const;
    int readmittedPerson(const QDate& adm);
    int newborn(const QDate& adm);
    void planDiagnoses(Visit& v);
    void writeWork(const Visit& v, const ClaimFacts& c);
    void writeOtherHospitals(const QString& memberNumber, const QDate& before);
    int chooseDoctor(const char* specialty);
    int ageAt(int p, const QDate& d) const;
    QString pin(int memberPerson, bool dashed) const;
    QString doctorName(int d) const;
    QString doctorAccreditation(int d) const;
    QDateTime at(const QDate& d, int hourFrom, int hourTo);
    void billLine(Visit& v, const char* revenue, const QString& item, const QString& text, int qty,
                  Cents amount, const char* location = nullptr, bool held = false);
    // Stores a bill line under the next number of its bill table (`line.lineNo`).
    void storeBillLine(const Visit& v, BillLine& line);
    std::map<QString, Cents> leftByPart(const Visit& v) const;
    std::map<QString, Cents> writeHeldDiscounts(Visit& v, const std::map<QString, Cents>& left);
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
    // The insured persons (a member and those insured through one) in the order the main
    // window's lists name them, each way: the ranks of the last, first and middle name, then the
    // person (up: the earliest name first; down: the ranks negated, the latest name first), the
    // person made first leading among equal names either way. Kept as the persons are made.
    using NameOrder = std::array<int, 4>;
    std::set<NameOrder> insuredUp_;
    std::set<NameOrder> insuredDown_;
    void indexInsured(int person);
    // The names of the accounts that lead each list at start (Visit::leading), and the
    // admission days of those still to be made: no other patient of the list is named before
    // them.
    std::map<StartList, std::vector<QStringList>> leadingNames_;
    std::multimap<StartList, QDate> leadingToMake_;
    // the eras that have their claim a member files himself, reopened by billing
    std::array<bool, 3> selfFiledReopened_{};
    std::array<bool, 3> ownClaimPlanned_{};
    int seniorMember(const QDate& adm, int maxAge);
    // The case rates of each person's claims so far (code, as the second case rate, discharge
    // day), and the persons the visit being made may not take: the case-rate picker would refuse
    // its case rate, or another claim's case rate because of it.
    struct CaseRateUse {
        QString code;
        bool second = false;
        QDate dcr;
    };
    std::map<int, std::vector<CaseRateUse>> caseRateUses_;
    std::set<int> refusedPersons_;
    // The look-ups of the hours of stay a first case rate needs, each asked once.
    std::map<QString, int> requiredHours_;
    std::map<QString, bool> unrestricted_;
    bool caseRateRepeats(int person, const QString& code, bool second, const QDate& dcr) const;
    bool firstCaseRateRefused(const Visit& v) const;
    bool secondCaseRateAllowed(const Visit& v) const;
    void keepHoursOfStay(Visit& v);
    void noteCaseRates(const Visit& v);
    // the last day of each person's latest in-patient stay so far (a day far ahead while the
    // person is still confined): a showcase patient is in no other stay at the time
    std::map<int, QDate> stayUntil_;
    std::set<QString> otherHospitalMembers_;
    // The patient of each member's latest save of a claim or Claim Form 1, and its day: the
    // member's row keeps the hospital number of the patient its last save was for.
    std::map<int, std::pair<QDate, int>> memberSaved_;
    void noteMemberSave(int patient, const QDate& day);
    // The program's look-ups of the rates and case rates the computations ask, each asked once
    // (their answers depend on the packages, case type, member type, schedule and points alone).
    std::map<std::array<int, 4>, computation::CaseRateAmounts> caseRates_;
    std::map<QString, std::optional<computation::ScheduleLimits>> schedules_;
    std::map<QString, std::optional<computation::OutPatientSchedule>> visitSchedules_;
    std::map<QString, QString> oldestBrackets_;
    std::map<int, std::optional<computation::PackageCategoryAmounts>> packageAmounts_;
    bool purgeMarked_ = false;
    int slashed_ = 0;    // claims with slashing work rows
    int allocated_ = 0;  // claims with an allocation by hand
    // the cashier's receipts of bills the patients paid in full
    QList<QVariantList> patientReceipts_;
    int patientReceipt_ = 0;
    int voucher_ = 0;
    qint64 slip_ = 0;
    // the last numbers given to the lines of the two bill tables (Billing.tbBillDailyBill.LineNo,
    // tbBillOPDailyOut.LineNo), in the order the lines are stored
    int billLineNo_ = 0;
    int opBillLineNo_ = 0;
    qint64 invoice_ = 0;
    // transmittal numbers by month and patient kind
    std::map<QString, int> transmittals_;
    int refiled_ = 0;
    // the insurer's official receipts, in the order they were issued, and the batch still open
    // of each month and account
    std::deque<Receipt> receipts_;
    std::map<QString, size_t> openReceipts_;
    Receipt& receiptFor(const QDate& paid, const QString& account);
    ClaimOutcome transmitClaim(const Visit& v, const ClaimFacts& c);
    void answerClaim(const Visit& v, const ClaimFacts& c, ClaimOutcome& o);
    ClaimPayment claimPayment(const ClaimFacts& c, const ClaimOutcome& o);
    bool payDoctorFee(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o,
                      const ClaimPayment& pay, int doctor, const QString& role, Cents amount);
    // the latest receipt (by its day, then its number) of the in-patients' doctors' fees
    // paid in a table of their own
    const Receipt* latestDoctorsReceipt_ = nullptr;
    void leaveLatestDoctorsReceiptUnposted();
    // The payments of receipt `number`, the claims' and the doctors', lose their vouchers.
    void clearReceiptVouchers(const QString& number) {
        for (const char* table :
             {"Davrelon.tbMedPayment", "Davrelon.tbMedDoctors", "Davrelon.tbMedDoctorPayment"}) {
            db_.execute(QStringLiteral("UPDATE %1 SET Voucher = ? WHERE ORNumber = ?")
                            .arg(QString::fromLatin1(table)),
                        {QString(QLatin1String("")), number});
        }
    }
    // An in-patient's doctor paid in two roles of a claim the insurer paid in full (from the
    // doctors' fee cut-off, in the fee payments' own table), and the first such claim whose
    // surgeon, of the attending physician's specialty, is another doctor.
    QString operatedByAttending_;
    bool doctorPaidInTwoRoles_ = false;
    QString twoRolesClaim_;
    void noteDoctorsPaid(const Visit& v, const ClaimOutcome& o);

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
                                 "LocationID Description LineNo")};
    data::BatchInsert opBill_{db_, "Billing.tbBillOPDailyOut",
                              cols("IDNum ItemID RevenueID Quantity Amount RefNum TransDate "
                                   "LocationID Description LineNo")};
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
             "DateComputed SecondICDRVS SecondICDRVSAmount RefundRoomBoard RefundDrug "
             "RefundOthers RefundOR PaidBy DocPaidBy DrugsOutside LabOutside")};
    data::BatchInsert actualPackage_{
        db_, "Davrelon.tbMedActual_Package",
        cols("IDNum PackageID PackageIDSecondary FirstMultiplier SecondMultiplier FirstICDRVS "
             "SecondICDRVS FirstICDRVSAmount SecondICDRVSAmount ActualRoomBoard ActualDrug "
             "ActualOthers ActualOR FirstMedRoomBoard FirstMedDrug FirstMedOthers FirstMedOR "
             "SecondMedRoomBoard SecondMedDrug SecondMedOthers SecondMedOR PatRoomBoard PatDrug "
             "PatOthers PatOR UserID SubmissionCode")};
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
             "Net VAT TaxablePF DavrelonPF WithDeduction DocType")};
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
             "isCompensable QtyAllowed AmountAllowed isHMO SlashedDate CaseType MedType ItemType "
             "PharmacyUser LineNo")};
    data::BatchInsert compensable_{db_, "Davrelon.Davre_Compensable",
                                   cols("IDNum Code RevenueID Description Quantity Amount "
                                        "isCompensable Position isDistribute PHICAmount LineNo")};
    data::BatchInsert dumpTable_{db_, "Davrelon.davre_dumptable",
                                 cols("idnum RevenueID Code Position UserID Amount Quantity")};
    data::BatchInsert soa_{db_, "Davrelon.tbMedSOA",
                           cols("IDNum UserID PHICAmount Code Description RevenueID Position "
                                "LineNo Amount PatientAmount IsPackage")};
};

}  // namespace server::demodata
