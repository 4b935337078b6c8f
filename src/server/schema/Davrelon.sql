-- The Davrelon database: the claims office's own tables.
-- Types: text TEXT, int INTEGER, bool SMALLINT (0/1), money and quantities NUMERIC(18,4),
-- date DATE, date and time TIMESTAMP. Identifiers are never quoted. Each statement ends with
-- a semicolon and holds none inside it (the loader splits the file on them).

-- the hospital's settings (one row)
CREATE TABLE Davrelon.tbMedHospital (
    PCF NUMERIC(18,4),
    HospitalCode TEXT,
    isPBEFImplementationDate DATE,
    ActivatePhase1 SMALLINT,
    ActivatePhase1_2 SMALLINT,
    ActivatePhase2 SMALLINT,
    isAllowShowReportDescription SMALLINT,
    AuthorizedBeds TEXT,
    MSSD TEXT,
    DaysToPromptPFExpiry INTEGER,
    AccountNum TEXT,
    NewBornPackageID TEXT,
    HospitalName TEXT,
    Address TEXT,
    Category TEXT,
    Street TEXT,
    Barangay TEXT,
    Municipality TEXT,
    Province TEXT,
    ZipCode TEXT,
    PHICBeds TEXT,
    EClaimsUserName TEXT,
    HospitalEmail TEXT,
    EClaimsPassword TEXT,
    EClaimsPrefix TEXT,
    EClaimsDocumentURL TEXT,
    PFPaymentCutOffDate DATE,
    Administrator TEXT,
    AdminTitle TEXT,
    isAllowCashMeds SMALLINT,
    isAllowOperationDate SMALLINT,
    isAllowUpdateSlashingCharges SMALLINT,
    isAllowDistributeSlashing SMALLINT,
    isAllowPrintOutDiagnosis SMALLINT,
    AllowedPrintOutDiagnosis INTEGER,
    isAllowTentativeTransmittal SMALLINT,
    isAllowShowElapsedClaims SMALLINT,
    isAllowShowRTHClaims SMALLINT,
    isAllowMaximize SMALLINT,
    isAllowPrintPartV SMALLINT,
    isAllowUpdateDoctorPF SMALLINT,
    isAllowLateSubmission SMALLINT,
    isAllowTransmittalRefiled SMALLINT,
    SlashingForm TEXT,
    isAllowSlashing SMALLINT,
    isAllowSignatoryUserAccount SMALLINT,
    isAllowPatientAutomaticCompute SMALLINT,
    isAllowEntryAutomaticCompute SMALLINT,
    isAllowBuildFileNew SMALLINT,
    IsAllowIndexNumber SMALLINT,
    isAllowDirectAutomaticCompute SMALLINT,
    IsAllowDeleteTransmittal SMALLINT,
    IsAllowShowPerformedDate SMALLINT,
    IsAllowLockedFormsPrinting SMALLINT,
    FormsImplementationDate DATE,
    ACRFormsImplementationDate DATE,
    IsAllowSeparatePart45 SMALLINT,
    IsAllowEditPatientDays SMALLINT,
    IsAllowPart23Signatory SMALLINT,
    BenefitsImplementationDate DATE,
    isPart34onEntry SMALLINT,
    isAllowCaseRateTerms SMALLINT,
    AllowCaseRateTermsImplementationDate DATE,
    isAllowFieldsCF2 SMALLINT,
    EnablePFPHICValidCF1 SMALLINT,
    isValidate90daysCaserate SMALLINT,
    isAllowShowAdmittedPHICPx SMALLINT,
    isAllowShowAdmittedPHICPx_ImplementationDate DATE,
    isallowSplitCaserate SMALLINT,
    isDistributeWholeCaserate SMALLINT,
    isValidateVerifiedCF4_Transmittal SMALLINT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP
);

-- module switches by numeric ID
CREATE TABLE Davrelon.tbMed_ModuleSettings (
    ModSet_ID TEXT,
    ModSet_Status SMALLINT,
    PRIMARY KEY (ModSet_ID)
);

-- which guarded actions ask for a supervisor
CREATE TABLE Davrelon.tbmed_uservalidation (
    validid TEXT,
    status SMALLINT,
    PRIMARY KEY (validid)
);

-- site-wide menu visibility
CREATE TABLE Davrelon.tbMedMenu (
    MenuID TEXT,
    Status SMALLINT,
    MenuDescription TEXT,
    MenuGroup TEXT,
    MenuType TEXT,
    PRIMARY KEY (MenuID)
);

-- per-employee rights
CREATE TABLE Davrelon.tbMedUserSetting (
    EmployeeID TEXT,
    MenuID TEXT,
    Status SMALLINT,
    PRIMARY KEY (EmployeeID, MenuID)
);

-- report descriptions
CREATE TABLE Davrelon.tbReportsDescription (
    ReportID INTEGER,
    Name TEXT,
    Description TEXT,
    PRIMARY KEY (ReportID)
);

-- underpayment letter formats
CREATE TABLE Davrelon.tbMedDefaultDocument (
    code TEXT,
    Description TEXT,
    Document TEXT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP
);

-- transmittal counters (exactly one row)
CREATE TABLE Davrelon.tbMedIndexNumber (
    TransNum TEXT,
    RefiledNum TEXT,
    TransNumFFS TEXT,
    RefiledNumFFS TEXT,
    TransNumCaseRate TEXT,
    RefiledNumCaseRate TEXT,
    Sequence TEXT,
    YearNow TEXT
);

-- numbering counters: the last number each counter gave, one row per counter and key ('' for a
-- counter of the whole hospital, an admission number for a numbering per claim); drawn only
-- through the numbering service of the data layer
CREATE TABLE Davrelon.tbMedCounter (
    CounterName TEXT NOT NULL,
    CounterKey TEXT NOT NULL,
    LastNumber INTEGER NOT NULL,
    PRIMARY KEY (CounterName, CounterKey)
);

-- membership types
CREATE TABLE Davrelon.tbMedType (
    code INTEGER,
    Name TEXT,
    Address1 TEXT,
    Address2 TEXT,
    PRIMARY KEY (code)
);

-- the insurer's eClaims letter of each membership type (MemberType as tbMedPatient holds it):
-- S employed private, G employed government, I indigent or sponsored, NS individually paying,
-- NO overseas worker, PS non-paying private, PG non-paying government, P lifetime member. Its
-- first rows are in Davrelon.seed.sql; a hospital keeps its own here.
CREATE TABLE Davrelon.tbMedTypeEClaims (
    MemberType TEXT NOT NULL,
    EClaimsType TEXT NOT NULL,
    PRIMARY KEY (MemberType)
);

-- case kinds of the transmittal lists (hospitals that list transmittals by case kind)
CREATE TABLE Davrelon.tbCaseType (
    Code INTEGER,
    Name TEXT
);

-- admitting insurer categories
CREATE TABLE Davrelon.tbAdmPHICTable (
    PHICCode TEXT,
    PHICDescription TEXT,
    Sequence INTEGER,
    Member SMALLINT,
    PRIMARY KEY (PHICCode)
);

-- packages and case-rate packages
CREATE TABLE Davrelon.tbMedPackage (
    PackageID INTEGER,
    Package TEXT,
    Amount NUMERIC(18,4),
    PF NUMERIC(18,4),
    MedRoomBoard NUMERIC(18,4),
    MedDrugs NUMERIC(18,4),
    MedOthers NUMERIC(18,4),
    MedOR NUMERIC(18,4),
    CaseRatePercentage NUMERIC(18,4),
    HCIPercentage NUMERIC(18,4),
    PFPercentage NUMERIC(18,4),
    isAllowSecondCR SMALLINT,
    canMultiple SMALLINT,
    isACR SMALLINT,
    IsAllowSlashing SMALLINT,
    isZBenefit SMALLINT,
    Status SMALLINT,
    CaseType TEXT,
    Type TEXT,
    PatientCategory TEXT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (PackageID)
);

-- ICD-10 codes with a case rate
CREATE TABLE Davrelon.tbMed_MedicalCaseRates (
    ICDCode TEXT,
    Description TEXT,
    CaseType TEXT,
    PackageID INTEGER,
    Status SMALLINT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (ICDCode)
);
CREATE INDEX ix_tbMed_MedicalCaseRates_PackageID ON Davrelon.tbMed_MedicalCaseRates (PackageID);

-- RVS codes with a case rate
CREATE TABLE Davrelon.tbMed_Procedures (
    RVSCode TEXT,
    Description TEXT,
    PackageID INTEGER,
    Status SMALLINT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (RVSCode)
);
CREATE INDEX ix_tbMed_Procedures_PackageID ON Davrelon.tbMed_Procedures (PackageID);

-- age/hours terms of a case-rate code
CREATE TABLE Davrelon.tbmed_CaseRateTerms (
    CRCode TEXT,
    Age TEXT,
    Terms INTEGER,
    Hours TEXT,
    Status SMALLINT,
    TermNum INTEGER,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (CRCode, TermNum)
);

-- benefit schedules before case rates
CREATE TABLE Davrelon.tbMedNewRates (
    Type TEXT,
    Category TEXT,
    AppliedDate DATE,
    RoomAndBoard NUMERIC(18,4),
    Drugs NUMERIC(18,4),
    Others NUMERIC(18,4),
    PRIMARY KEY (Type, Category, AppliedDate)
);

-- operating-room rates by RUV band, before case rates
CREATE TABLE Davrelon.tbMedNewORRates (
    Type TEXT,
    FromRUV NUMERIC(18,4),
    ToRUV NUMERIC(18,4),
    RUVRate NUMERIC(18,4),
    AppliedDate DATE
);

-- oldest rate table and the "D" (super catastrophic) row
CREATE TABLE Davrelon.tbMedRates (
    Category TEXT,
    Type TEXT,
    RoomAndBoard NUMERIC(18,4),
    Drugs NUMERIC(18,4),
    Others NUMERIC(18,4),
    ORRate NUMERIC(18,4),
    PRIMARY KEY (Category, Type)
);

-- oldest operating-room brackets
CREATE TABLE Davrelon.tbMedORRates (
    Type TEXT,
    FromRUV NUMERIC(18,4),
    ToRUV NUMERIC(18,4),
    RUVRate NUMERIC(18,4)
);

-- doctors' fee rates by claim group
CREATE TABLE Davrelon.tbMedDoctorRates (
    GroupCode TEXT,
    CaseType TEXT,
    MaxDailyVisit NUMERIC(18,4),
    DailyVisit NUMERIC(18,4),
    SurgeonBelow500 NUMERIC(18,4),
    SurgeonUp500 NUMERIC(18,4),
    AnesBelow500 NUMERIC(18,4),
    AnesUp500 NUMERIC(18,4)
);

-- relative value scale units
CREATE TABLE Davrelon.tbMedRVS (
    Node_Key TEXT,
    Parent_Key TEXT,
    Description TEXT,
    Unit NUMERIC(18,4),
    NewUnit NUMERIC(18,4),
    IsCategory SMALLINT
);
CREATE INDEX ix_tbMedRVS_Node_Key ON Davrelon.tbMedRVS (Node_Key);
CREATE INDEX ix_tbMedRVS_Parent_Key ON Davrelon.tbMedRVS (Parent_Key);

-- the claim header (one row per claim)
CREATE TABLE Davrelon.tbMedPatient (
    IDNum TEXT,
    HospNum TEXT,
    AdmDate TIMESTAMP,
    DcrDate TIMESTAMP,
    MemberType TEXT,
    TransMemberType TEXT,
    Age INTEGER,
    PatientDays INTEGER,
    IllnessCode TEXT,
    RVS TEXT,
    FirstICDRVS TEXT,
    SecondICDRVS TEXT,
    isCashMeds SMALLINT,
    isFiled SMALLINT,
    isForm2Printed SMALLINT,
    Form2Printed TEXT,
    TrackingNumber TEXT,
    SOAFooter TEXT,
    FooterRemarks TEXT,
    DavrelonType TEXT,
    AdmittingDiagnosis TEXT,
    FinalDx TEXT,
    FinalDxVersion TEXT,
    FinalDxUser TEXT,
    FiledBy TEXT,
    FiledDate TIMESTAMP,
    TransUserID TEXT,
    PharmacyCaseType TEXT,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    Sex TEXT,
    Relationship TEXT,
    Condition TEXT,
    CaseType TEXT,
    HouseStreet TEXT,
    Barangay TEXT,
    ZipCode TEXT,
    MemberNumber TEXT,
    AgeText TEXT,
    EncoderID TEXT,
    PTB SMALLINT,
    ClaimDate DATE,
    AprDateSigned TIMESTAMP,
    AprRelCode TEXT,
    AprRelDesc TEXT,
    AprReasonDesc TEXT,
    APRAuthRep TEXT,
    AprReasonCode TEXT,
    AprThumbmarkedBy TEXT,
    APRSignedBy TEXT,
    TransmittalNum TEXT,
    RefiledNum TEXT,
    IndexNumber TEXT,
    TransDate TIMESTAMP,
    RefiledDate TIMESTAMP,
    TagTransmittal SMALLINT,
    TagRefiled SMALLINT,
    TransBatch INTEGER,
    RefiledBatch INTEGER,
    BatchType TEXT,
    isPBEF INTEGER,
    PHICReceived TIMESTAMP,
    PHICRefiledReceived DATE,
    isTBDotsPatient SMALLINT,
    isTagRTH SMALLINT,
    RTHDate DATE,
    RTHRemarks TEXT,
    isLetterPrinted SMALLINT,
    isLetterPrintedRTH SMALLINT,
    IsUnderpaid SMALLINT,
    TotalRefunded NUMERIC(18,4),
    DoctorRefunded NUMERIC(18,4),
    VoucherNum TEXT,
    DebitMemo TEXT,
    IsRefunded SMALLINT,
    RefundDate DATE,
    IsDenied SMALLINT,
    DateDenied DATE,
    DateAppealMain DATE,
    DateApproved DATE,
    DateDeniedMain DATE,
    ReasonDenied TEXT,
    ReasonDeniedMain TEXT,
    DeniedRemarks TEXT,
    DeniedBy TEXT,
    LateSubmission SMALLINT,
    ForPurging TEXT,
    UpdateUserID TEXT,
    -- the row version: moved on by every save of the claim header, with who and when
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    -- the version of the claim's doctor rows (tbMedDoctors of the claim, tbMedActualDoctor of
    -- its computation): moved on by every save that writes them, with who and when
    DoctorsRowVersion INTEGER,
    DoctorsRowVersionUser TEXT,
    DoctorsRowVersionAt TIMESTAMP,
    PRIMARY KEY (IDNum)
);
CREATE INDEX ix_tbMedPatient_HospNum ON Davrelon.tbMedPatient (HospNum);
CREATE INDEX ix_tbMedPatient_AdmDate ON Davrelon.tbMedPatient (AdmDate);
CREATE INDEX ix_tbMedPatient_DcrDate ON Davrelon.tbMedPatient (DcrDate);
CREATE INDEX ix_tbMedPatient_MemberNumber ON Davrelon.tbMedPatient (MemberNumber);
CREATE INDEX ix_tbMedPatient_TransDate ON Davrelon.tbMedPatient (TransDate);
-- the batch reprint windows' search by last name
CREATE INDEX ix_tbMedPatient_LastName ON Davrelon.tbMedPatient (LastName, FirstName);
-- claims not yet transmitted, by discharge (the nearly-elapsed claims)
CREATE INDEX ix_tbMedPatient_TransDate_DcrDate ON Davrelon.tbMedPatient (TransDate, DcrDate);
-- the transmittal window's claim picker: printed, untransmitted claims of a type, by name
CREATE INDEX ix_tbMedPatient_ReadyForTransmittal ON Davrelon.tbMedPatient (MemberType, isForm2Printed, TransDate, LastName, FirstName, IDNum);
CREATE INDEX ix_tbMedPatient_TransmittalNum ON Davrelon.tbMedPatient (TransmittalNum);
CREATE INDEX ix_tbMedPatient_RefiledNum ON Davrelon.tbMedPatient (RefiledNum);
CREATE INDEX ix_tbMedPatient_RefiledDate ON Davrelon.tbMedPatient (RefiledDate);
CREATE INDEX ix_tbMedPatient_RTHDate ON Davrelon.tbMedPatient (RTHDate);
CREATE INDEX ix_tbMedPatient_RefundDate ON Davrelon.tbMedPatient (RefundDate);
CREATE INDEX ix_tbMedPatient_LastName_FirstName ON Davrelon.tbMedPatient (LastName, FirstName);
-- the posted list's name search, in the list's order (the read stops at the list's bound)
CREATE INDEX ix_tbMedPatient_UpperName ON Davrelon.tbMedPatient (UPPER(LastName), FirstName, MiddleName, IDNum);
-- The returned claims in the list's order with every column the list shows: the list reads
-- its rows together, however far apart the years put them in the table.
CREATE INDEX ix_tbMedPatient_RTHList ON Davrelon.tbMedPatient (isTagRTH, RTHDate, IDNum, LastName, FirstName, MiddleName, MemberNumber, AdmDate, DcrDate);

-- insurer members
CREATE TABLE Davrelon.tbMedMember (
    MemberNumber TEXT,
    Sex TEXT,
    MemberType TEXT,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    HouseStreet TEXT,
    Barangay TEXT,
    ZipCode TEXT,
    BirthDate DATE,
    EmployerNum TEXT,
    HospNum TEXT,
    PRIMARY KEY (MemberNumber)
);
CREATE INDEX ix_tbMedMember_LastName_FirstName ON Davrelon.tbMedMember (LastName, FirstName);
CREATE INDEX ix_tbMedMember_HospNum ON Davrelon.tbMedMember (HospNum);
CREATE INDEX ix_tbMedMember_EmployerNum ON Davrelon.tbMedMember (EmployerNum);
-- member numbers are compared without their dashes
CREATE INDEX ix_tbMedMember_MemberKey ON Davrelon.tbMedMember (REPLACE(MemberNumber, '-', ''));
-- the member pick list reads its first rows in this order
CREATE INDEX ix_tbMedMember_UpperName ON Davrelon.tbMedMember (UPPER(LastName), UPPER(FirstName), UPPER(MiddleName), MemberNumber);

-- employers
CREATE TABLE Davrelon.tbMedEmployer (
    EmployerNum TEXT,
    EmployerName TEXT,
    EmployerAddress TEXT,
    PRIMARY KEY (EmployerNum)
);

-- patient's relationship to the member, per claim
CREATE TABLE Davrelon.tbMedRelationship (
    IDNum TEXT,
    Membernumber TEXT,
    Relationship TEXT,
    PRIMARY KEY (IDNum)
);
CREATE INDEX ix_tbMedRelationship_Membernumber ON Davrelon.tbMedRelationship (Membernumber);

-- Claim Form 1 of a claim
CREATE TABLE Davrelon.tbMedForm1 (
    IDNum TEXT,
    MemberNumber TEXT,
    DoctorID TEXT,
    Cancelled TEXT,
    CancelledRemarks TEXT,
    CancelledBy TEXT,
    UncancelledBy TEXT,
    CancelledDate TIMESTAMP,
    UncancelledDate TIMESTAMP,
    Form1User TEXT,
    Form1Date DATE,
    ExpStartDate DATE,
    ExpEndDate DATE,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (IDNum)
);
CREATE INDEX ix_tbMedForm1_MemberNumber ON Davrelon.tbMedForm1 (MemberNumber);
CREATE INDEX ix_tbMedForm1_MemberKey ON Davrelon.tbMedForm1 (REPLACE(MemberNumber, '-', ''));

-- diagnoses of a claim
CREATE TABLE Davrelon.tbMedDiagnosis (
    IDNum TEXT,
    DiagID TEXT,
    Laterality TEXT,
    RVSCode TEXT,
    RelatedOperation TEXT,
    DateOfOperation DATE,
    Diagnosis TEXT,
    ICDCode TEXT,
    PRIMARY KEY (IDNum, DiagID)
);

-- the claimed charges by category
CREATE TABLE Davrelon.tbMedClaim (
    IDNum TEXT,
    ActualRoomBoard NUMERIC(18,4),
    ActualDrug NUMERIC(18,4),
    ActualOthers NUMERIC(18,4),
    ActualOR NUMERIC(18,4),
    ActualOutside NUMERIC(18,4),
    ClaimRoomBoard NUMERIC(18,4),
    ClaimDrug NUMERIC(18,4),
    ClaimOthers NUMERIC(18,4),
    ClaimOR NUMERIC(18,4),
    ClaimOutside NUMERIC(18,4),
    PatientRoomBoard NUMERIC(18,4),
    PatientDrug NUMERIC(18,4),
    PatientOthers NUMERIC(18,4),
    PatientOR NUMERIC(18,4),
    PatientOutside NUMERIC(18,4),
    PRIMARY KEY (IDNum)
);

-- confinement information of a case-rate claim
CREATE TABLE Davrelon.tbMedConfinementInfo (
    IDNum TEXT,
    isPatientReferred SMALLINT,
    NameOfReferralHCI TEXT,
    ReferralAddress TEXT,
    ReferralReason TEXT,
    PatientDisposition TEXT,
    AccomodationType TEXT,
    isHemoProcedure SMALLINT,
    isPDProcedure SMALLINT,
    isRLINACProcedure SMALLINT,
    isRCOBALTProcedure SMALLINT,
    isBTProcedure SMALLINT,
    isBrachyProcedure SMALLINT,
    isChemoProcedure SMALLINT,
    isSDProcedure SMALLINT,
    isIMRTProcedure SMALLINT,
    HemoProcedureDates TEXT,
    PDProcedureDates TEXT,
    RLINACProcedureDates TEXT,
    RCOBALTProcedureDates TEXT,
    BTProcedureDates TEXT,
    BrachyProcedureDates TEXT,
    ChemoProcedureDates TEXT,
    SDProcedureDates TEXT,
    IMRTProcedureDates TEXT,
    ZBPCode TEXT,
    ABPackageDayZero DATE,
    ABPackageDayThree DATE,
    ABPackageDaySeven DATE,
    ABPackageRIG DATE,
    ABPackageOthers DATE,
    MCPPackageFirst DATE,
    MCPPackageSecond DATE,
    MCPPackageThird DATE,
    MCPPackageFourth DATE,
    ENewbornCareIDON TEXT,
    ENewbornCareEStSC TEXT,
    ENewbornCareTCC TEXT,
    ENewbornCareEP TEXT,
    ENewbornCareWotN TEXT,
    ENewbornCareVkA TEXT,
    ENewbornCareBCGV TEXT,
    ENewbornCareNsoMBfEBFI TEXT,
    ENewbornCareHepaB TEXT,
    TBDotsPackge TEXT,
    NewbornCarePackge TEXT,
    LaboratoryNumber TEXT,
    NCPFilterCardNo TEXT,
    NTPCardNo TEXT,
    pReferredIHCPAccreCode TEXT,
    ReferredByHCIName TEXT,
    LMPPackage DATE,
    CataractPreAuth TEXT,
    LeftEyeIOLStickerNumber TEXT,
    RightEyeIOLStickerNumber TEXT,
    LeftEyeIOLExpiryDate DATE,
    RightEyeIOLExpiryDate DATE,
    NewbornHearingScreeningRegistryCardNo TEXT,
    NewbornHearingScreeningTestRightEar TEXT,
    NewbornHearingScreeningTestLeftEar TEXT,
    PRIMARY KEY (IDNum)
);

-- who processed each claim form
CREATE TABLE Davrelon.tbMedClaimProcessor (
    idnum TEXT,
    CF1ProcessedBy TEXT,
    CF2ProcessedBy TEXT,
    CF3ProcessedBy TEXT,
    CF4ProcessedBy TEXT,
    CSFProcessedBy TEXT,
    CF1ProcessedName TEXT,
    CF2ProcessedName TEXT,
    CF3ProcessedName TEXT,
    CF4ProcessedName TEXT,
    CSFProcessedName TEXT,
    CF1ProcessedDate DATE,
    CF2ProcessedDate DATE,
    CF3ProcessedDate DATE,
    CF4ProcessedDate DATE,
    CSFProcessedDate DATE,
    CF1ChangedBy TEXT,
    CF2ChangedBy TEXT,
    CF3ChangedBy TEXT,
    CF4ChangedBy TEXT,
    CSFChangedBy TEXT,
    PRIMARY KEY (idnum)
);

-- a member's confinements in other hospitals
CREATE TABLE Davrelon.tbPHICOtherHospital (
    MemberNumber TEXT,
    OrderNum INTEGER,
    ConfinementPeriod TEXT,
    HospitalName TEXT,
    RoomAndBoard NUMERIC(18,4),
    Drugs NUMERIC(18,4),
    Others NUMERIC(18,4),
    ORFee NUMERIC(18,4),
    PhysicianFee NUMERIC(18,4),
    SurgeonFee NUMERIC(18,4),
    AnesFee NUMERIC(18,4),
    PRIMARY KEY (MemberNumber, OrderNum)
);
CREATE INDEX ix_tbPHICOtherHospital_MemberKey ON Davrelon.tbPHICOtherHospital (REPLACE(MemberNumber, '-', ''));

-- dependents of a member registration (PMRF)
CREATE TABLE Davrelon.tbMed_Dependents (
    PIN TEXT,
    ID INTEGER,
    LastName TEXT,
    FirstName TEXT,
    ExtensionName TEXT,
    MiddleName TEXT,
    Relationship TEXT,
    Citizenship TEXT,
    BirthDate DATE,
    IsNoMiddleName SMALLINT,
    IsMononym SMALLINT,
    isPermanentDisabled SMALLINT,
    UserID TEXT,
    PRIMARY KEY (PIN, ID)
);

-- quality-objective milestones of a claim (hospitals that track them)
CREATE TABLE Davrelon.tbQualityObjective (
    IDNum TEXT,
    Remarks TEXT,
    CancelForm1 TEXT,
    Step1Date TIMESTAMP,
    Step2Date TIMESTAMP,
    Step3Date TIMESTAMP,
    TransmittedDate TIMESTAMP,
    Step1User TEXT,
    Step2User TEXT,
    Step3User TEXT,
    TransmittedUser TEXT,
    MemberPIN TEXT,
    PRIMARY KEY (IDNum)
);

-- printed PBEF notices
CREATE TABLE Davrelon.tbmed_PBEF (
    idnum TEXT,
    printeddate TIMESTAMP,
    userid TEXT
);
CREATE INDEX ix_tbmed_PBEF_idnum ON Davrelon.tbmed_PBEF (idnum);
CREATE INDEX ix_tbmed_PBEF_printeddate ON Davrelon.tbmed_PBEF (printeddate);

-- the saved computation of a claim (one row per claim)
CREATE TABLE Davrelon.tbMedActual (
    IDNum TEXT,
    HospNum TEXT,
    UserID TEXT,
    CaseType TEXT,
    isPTB TEXT,
    isMaximize SMALLINT,
    isCataract SMALLINT,
    PackageID INTEGER,
    PackageIDSecondary INTEGER,
    FirstMultiplier INTEGER,
    SecondMultiplier INTEGER,
    FirstICDRVS TEXT,
    SecondICDRVS TEXT,
    FirstICDRVSAmount NUMERIC(18,4),
    SecondICDRVSAmount NUMERIC(18,4),
    OperationType TEXT,
    AppVersion TEXT,
    CountPrinting INTEGER,
    PaidBy TEXT,
    DocPaidBy TEXT,
    DrugsOutside NUMERIC(18,4),
    LabOutside NUMERIC(18,4),
    RVS TEXT,
    RUVPoints NUMERIC(18,4),
    MedRoomBoard NUMERIC(18,4),
    MedDrug NUMERIC(18,4),
    MedOthers NUMERIC(18,4),
    MedOR NUMERIC(18,4),
    ActualRoomBoard NUMERIC(18,4),
    ActualDrug NUMERIC(18,4),
    ActualOthers NUMERIC(18,4),
    ActualOR NUMERIC(18,4),
    PatRoomBoard NUMERIC(18,4),
    PatDrug NUMERIC(18,4),
    PatOthers NUMERIC(18,4),
    PatOR NUMERIC(18,4),
    RefundRoomBoard NUMERIC(18,4),
    RefundDrug NUMERIC(18,4),
    RefundOthers NUMERIC(18,4),
    RefundOR NUMERIC(18,4),
    SubmissionCode INTEGER,
    PatientKind INTEGER,
    DateComputed TIMESTAMP,
    -- the row version: moved on by every save of the computation, with who and when
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (IDNum)
);
-- the computed list: by person and by the day of computation
CREATE INDEX ix_tbMedActual_HospNum ON Davrelon.tbMedActual (HospNum);
CREATE INDEX ix_tbMedActual_DateComputed ON Davrelon.tbMedActual (DateComputed);

-- the package (split case-rate) copy of the computation
CREATE TABLE Davrelon.tbMedActual_Package (
    IDNum TEXT,
    PackageID INTEGER,
    PackageIDSecondary INTEGER,
    FirstMultiplier INTEGER,
    SecondMultiplier INTEGER,
    FirstICDRVS TEXT,
    SecondICDRVS TEXT,
    FirstICDRVSAmount NUMERIC(18,4),
    SecondICDRVSAmount NUMERIC(18,4),
    ActualRoomBoard NUMERIC(18,4),
    ActualDrug NUMERIC(18,4),
    ActualOthers NUMERIC(18,4),
    ActualOR NUMERIC(18,4),
    FirstMedRoomBoard NUMERIC(18,4),
    FirstMedDrug NUMERIC(18,4),
    FirstMedOthers NUMERIC(18,4),
    FirstMedOR NUMERIC(18,4),
    SecondMedRoomBoard NUMERIC(18,4),
    SecondMedDrug NUMERIC(18,4),
    SecondMedOthers NUMERIC(18,4),
    SecondMedOR NUMERIC(18,4),
    PatRoomBoard NUMERIC(18,4),
    PatDrug NUMERIC(18,4),
    PatOthers NUMERIC(18,4),
    PatOR NUMERIC(18,4),
    UserID TEXT,
    SubmissionCode INTEGER,
    PRIMARY KEY (IDNum)
);

-- the doctors of a claim with their roles and fees
CREATE TABLE Davrelon.tbMedActualDoctor (
    IDNum TEXT,
    DoctorID TEXT,
    DocType TEXT,
    ActualPF NUMERIC(18,4),
    DavrelonPF NUMERIC(18,4),
    FirstCase NUMERIC(18,4),
    SecondCase NUMERIC(18,4),
    OrderNum INTEGER,
    UserID TEXT
);
CREATE INDEX ix_tbMedActualDoctor_IDNum ON Davrelon.tbMedActualDoctor (IDNum);

-- doctor rows of the claim form and their fee payments
CREATE TABLE Davrelon.tbMedDoctors (
    IDNum TEXT,
    DocType TEXT,
    DocCode TEXT,
    DoctorName TEXT,
    ServicePerformed TEXT,
    TinNumber TEXT,
    PHICNumber TEXT,
    DatePerformed DATE,
    ActualPF NUMERIC(18,4),
    DavrelonPF NUMERIC(18,4),
    PatientPF NUMERIC(18,4),
    ORNumber TEXT,
    Payment NUMERIC(18,4),
    DatePaid DATE,
    TaxRate NUMERIC(18,4),
    WTax NUMERIC(18,4),
    Net NUMERIC(18,4),
    VAT NUMERIC(18,4),
    TaxablePF NUMERIC(18,4),
    WithDeduction SMALLINT,
    DatePosted TIMESTAMP,
    Voucher TEXT,
    PRIMARY KEY (IDNum, DocType)
);
-- A doctor's claims by code; with the name the claims write, so that a doctor's name is one
-- seek (the doctors' aging names each doctor of its snapshot).
CREATE INDEX ix_tbMedDoctors_DocCode_DoctorName ON Davrelon.tbMedDoctors (DocCode, DoctorName);
-- A claim's doctor by code: a doctor has thousands of claims, a claim a few doctors.
CREATE INDEX ix_tbMedDoctors_IDNum_DocCode ON Davrelon.tbMedDoctors (IDNum, DocCode);

-- the insurer's statement of account lines
CREATE TABLE Davrelon.tbMedSOA (
    IDNum TEXT,
    UserID TEXT,
    PHICAmount NUMERIC(18,4),
    Code TEXT,
    Description TEXT,
    RevenueID TEXT,
    Position TEXT,
    -- the statement line's bill line (Davre_Compensable.LineNo)
    LineNo INTEGER,
    Amount NUMERIC(18,4),
    PatientAmount NUMERIC(18,4),
    IsPackage SMALLINT
);
CREATE INDEX ix_tbMedSOA_IDNum_UserID ON Davrelon.tbMedSOA (IDNum, UserID);
-- One plain and one package statement line per bill line.
CREATE UNIQUE INDEX ux_tbMedSOA_IDNum_IsPackage_LineNo ON Davrelon.tbMedSOA (IDNum, IsPackage, LineNo);

-- credit memo of a claim
CREATE TABLE Davrelon.tbMedCM (
    IdNum TEXT,
    CMNumber TEXT,
    CMRoomBoard NUMERIC(18,4),
    CMDrugs NUMERIC(18,4),
    CMOthers NUMERIC(18,4),
    CMOR NUMERIC(18,4),
    UserID TEXT,
    PRIMARY KEY (IdNum)
);

-- doctors' service dates of a confinement
CREATE TABLE Davrelon.tbDavreOutDischarges (
    IDNum TEXT,
    DocID TEXT,
    OrderNum INTEGER,
    DateDischarges DATE,
    GroupNum INTEGER
);
CREATE INDEX ix_tbDavreOutDischarges_IDNum ON Davrelon.tbDavreOutDischarges (IDNum);

-- the insurer's payments of the hospital share
CREATE TABLE Davrelon.tbMedPayment (
    IDNum TEXT,
    ORNumber TEXT,
    PaymentOrder TEXT,
    Amount NUMERIC(18,4),
    Tax NUMERIC(18,4),
    RoomBoardAmt NUMERIC(18,4),
    DrugAmt NUMERIC(18,4),
    OthersAmt NUMERIC(18,4),
    ORAmt NUMERIC(18,4),
    APVNum TEXT,
    DatePaid DATE,
    UserID TEXT,
    DatePosted TIMESTAMP,
    Voucher TEXT,
    IsInstallment SMALLINT,
    PRIMARY KEY (IDNum, PaymentOrder)
);
CREATE INDEX ix_tbMedPayment_DatePaid ON Davrelon.tbMedPayment (DatePaid);

-- the insurer's payments of doctors' fees
CREATE TABLE Davrelon.tbMedDoctorPayment (
    IDNum TEXT,
    ORNumber TEXT,
    Amount NUMERIC(18,4),
    DatePosted TIMESTAMP,
    DocCode TEXT,
    UserID TEXT,
    APV TEXT,
    Voucher TEXT,
    DatePaid DATE,
    TaxRate NUMERIC(18,4),
    WTax NUMERIC(18,4),
    Net NUMERIC(18,4),
    VAT NUMERIC(18,4),
    TaxablePF NUMERIC(18,4),
    DavrelonPF NUMERIC(18,4),
    WithDeduction SMALLINT,
    -- the doctor's row of the claim the fee is paid for (tbMedDoctors.DocType): a doctor in
    -- two roles is paid for each; empty on payments recorded before it was kept
    DocType TEXT
);
-- A claim's fees paid under one receipt: a receipt of the insurer pays thousands of fees,
-- so the claim's own payments are found first.
CREATE INDEX ix_tbMedDoctorPayment_IDNum_ORNumber ON Davrelon.tbMedDoctorPayment (IDNum, ORNumber);
-- a receipt's fees under any stored form of its number (data/ReceiptForms.h)
CREATE INDEX ix_tbMedDoctorPayment_UpperORNumber ON Davrelon.tbMedDoctorPayment (UPPER(ORNumber));
CREATE INDEX ix_tbMedDoctorPayment_DatePaid ON Davrelon.tbMedDoctorPayment (DatePaid);

-- saved underpayment letters
CREATE TABLE Davrelon.tbMedLetterOfUnderpaid (
    Idnum TEXT,
    Document TEXT,
    UserID TEXT,
    SavedDate TIMESTAMP,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP
);
CREATE INDEX ix_tbMedLetterOfUnderpaid_Idnum ON Davrelon.tbMedLetterOfUnderpaid (Idnum);

-- the audit table
CREATE TABLE Davrelon.tbMedLogs (
    UserID TEXT,
    Remarks TEXT,
    LoginPeriod TIMESTAMP,
    IDNum TEXT
);

-- doctors' accreditation changes
CREATE TABLE Davrelon.tbmedLogs_BuildfileDoctors (
    UserID TEXT,
    Remarks TEXT,
    TransDate TIMESTAMP
);

-- stored lines of the mandatory report and the statistics window
CREATE TABLE Davrelon.tbMedStatisticsReport (
    StartDate DATE,
    EndDate DATE,
    TransType TEXT,
    Description TEXT,
    NHIP INTEGER,
    NONNHIP INTEGER,
    LineNo INTEGER,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (StartDate, EndDate, TransType, LineNo)
);

-- newborn counts per month
CREATE TABLE Davrelon.Davre_NewBornMandatory (
    ReportMonth DATE,
    NHIP INTEGER,
    NONNHIP INTEGER
);

-- stored monthly summaries
CREATE TABLE Davrelon.Davre_SummaryMonthlyActivities (
    StartMonth DATE,
    Section INTEGER,
    Value INTEGER
);

-- transmittal quality-objective report table
CREATE TABLE Davrelon.tbmedQO (
    ReportMonth DATE,
    IDNum TEXT,
    PatientName TEXT,
    TransmittalNum TEXT,
    DischargeDate DATE,
    TransDate DATE,
    DaysToTransmit INTEGER,
    WithinTarget SMALLINT
);

-- doctors' receivable aging snapshot by month
CREATE TABLE Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth (
    For_Month TEXT,
    For_Year INTEGER,
    DoctorID TEXT,
    Bucket TEXT,
    Amount NUMERIC(18,4),
    UserID TEXT
);
-- a stored month's rows, by doctor (the print's look-up, its doctors' names, its deletion)
CREATE INDEX ix_tbMed_DoctorsReceivable_AgingReport_byMonth_Period ON Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth (For_Year, For_Month, DoctorID);

-- doctors' receivable aging snapshot by year
CREATE TABLE Davrelon.tbMed_DoctorsReceivable_AgingReport_byYear (
    For_Year INTEGER,
    DoctorID TEXT,
    Bucket TEXT,
    Amount NUMERIC(18,4),
    UserID TEXT
);
-- a stored year's rows, by doctor
CREATE INDEX ix_tbMed_DoctorsReceivable_AgingReport_byYear_Period ON Davrelon.tbMed_DoctorsReceivable_AgingReport_byYear (For_Year, DoctorID);

-- slashing items and manual allocations (per claim, per user)
CREATE TABLE Davrelon.Davre_DumpCompensable (
    IDNum TEXT,
    UserID TEXT,
    Code TEXT,
    Description TEXT,
    RevenueID TEXT,
    RefNum TEXT,
    LocationID TEXT,
    Position TEXT,
    Quantity NUMERIC(18,4),
    Amount NUMERIC(18,4),
    isCompensable SMALLINT,
    QtyAllowed NUMERIC(18,4),
    AmountAllowed NUMERIC(18,4),
    isHMO SMALLINT,
    SlashedDate TIMESTAMP,
    CaseType TEXT,
    MedType TEXT,
    ItemType TEXT,
    PharmacyUser TEXT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    -- the row's bill line: the line's own number (Billing.tbBillDailyBill.LineNo, of a visit
    -- tbBillOPDailyOut.LineNo); none on a manual-allocation row
    LineNo INTEGER,
    -- what the save that moved the version on did (computation/LineVersions.h)
    RowVersionChange TEXT
);
-- One work row per bill line and user: a line taken in twice is refused.
CREATE UNIQUE INDEX ux_Davre_DumpCompensable_IDNum_UserID_LineNo ON Davrelon.Davre_DumpCompensable (IDNum, UserID, LineNo);

-- compensable lines of a claim (per claim)
CREATE TABLE Davrelon.Davre_Compensable (
    IDNum TEXT,
    Code TEXT,
    RevenueID TEXT,
    Description TEXT,
    Quantity NUMERIC(18,4),
    Amount NUMERIC(18,4),
    isCompensable SMALLINT,
    Position TEXT,
    isDistribute SMALLINT,
    PHICAmount NUMERIC(18,4),
    -- the line's bill line: the line's own number (Billing.tbBillDailyBill.LineNo, of a visit
    -- tbBillOPDailyOut.LineNo)
    LineNo INTEGER,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    -- what the save that moved the version on did (computation/LineVersions.h)
    RowVersionChange TEXT
);
-- One compensable line per bill line: a line taken in twice is refused.
CREATE UNIQUE INDEX ux_Davre_Compensable_IDNum_LineNo ON Davrelon.Davre_Compensable (IDNum, LineNo);

-- the version of a claim's lines (computation/LineVersions.h): one row a claim and kind of lines,
-- kept when the lines are deleted, so that a version never goes back to one a window read before
CREATE TABLE Davrelon.Davre_LinesVersion (
    IDNum TEXT,
    -- 'compensable' (Davre_Compensable) or 'work' (Davre_DumpCompensable)
    LineKind TEXT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    -- what the save that moved the version on did
    RowVersionChange TEXT
);
-- One version a claim and kind of lines.
CREATE UNIQUE INDEX ux_Davre_LinesVersion_IDNum_LineKind ON Davrelon.Davre_LinesVersion (IDNum, LineKind);

-- a slashing open on a claim in a computation window (computation/SlashingOpen.h): from the
-- slashing step's start to the computation's save or the window's close, who holds it
-- (RowVersionUser) and since when by the server's clock (RowVersionAt); no row, none open
CREATE TABLE Davrelon.Davre_SlashingOpen (
    IDNum TEXT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP
);
-- One slashing open a claim.
CREATE UNIQUE INDEX ux_Davre_SlashingOpen_IDNum ON Davrelon.Davre_SlashingOpen (IDNum);

-- computed insurer amounts per item (per claim, per user)
CREATE TABLE Davrelon.Davre_DumpCharges (
    code TEXT,
    Description TEXT,
    RevenueID TEXT,
    Position TEXT,
    IDNum TEXT,
    UserID TEXT,
    Category TEXT,
    Quantity NUMERIC(18,4),
    counter INTEGER,
    Amount NUMERIC(18,4),
    ActualDrug NUMERIC(18,4),
    ActualOthers NUMERIC(18,4),
    PatDrug NUMERIC(18,4),
    PatOthers NUMERIC(18,4),
    MedDrug NUMERIC(18,4),
    MedOthers NUMERIC(18,4),
    TotalActualDed NUMERIC(18,4),
    ClaimMedDrug NUMERIC(18,4),
    ClaimMedOthers NUMERIC(18,4),
    TotalAmount NUMERIC(18,4),
    PHICAmount NUMERIC(18,4),
    PHICAmount2 NUMERIC(18,4),
    -- the row's bill line (Davre_DumpCompensable.LineNo): one computed row per line
    LineNo INTEGER
);
CREATE INDEX ix_Davre_DumpCharges_IDNum_UserID ON Davrelon.Davre_DumpCharges (IDNum, UserID);
CREATE UNIQUE INDEX ux_Davre_DumpCharges_IDNum_LineNo ON Davrelon.Davre_DumpCharges (IDNum, LineNo);

-- working copy of an unsaved computation (per claim)
CREATE TABLE Davrelon.Davre_DumpActual (
    IDNum TEXT,
    HospNum TEXT,
    UserID TEXT,
    CaseType TEXT,
    RVS TEXT,
    ActualRoomBoard NUMERIC(18,4),
    ActualDrug NUMERIC(18,4),
    ActualOthers NUMERIC(18,4),
    ActualOR NUMERIC(18,4),
    MedRoomBoard NUMERIC(18,4),
    MedDrug NUMERIC(18,4),
    MedOthers NUMERIC(18,4),
    MedOR NUMERIC(18,4),
    PatRoomBoard NUMERIC(18,4),
    PatDrug NUMERIC(18,4),
    PatOthers NUMERIC(18,4),
    PatOR NUMERIC(18,4),
    RUV NUMERIC(18,4),
    MemberType TEXT,
    isMaximize SMALLINT
);
CREATE INDEX ix_Davre_DumpActual_IDNum ON Davrelon.Davre_DumpActual (IDNum);

-- a claim's charge lines by position (per claim, per user)
CREATE TABLE Davrelon.davre_dumptable (
    idnum TEXT,
    RevenueID TEXT,
    Code TEXT,
    Position TEXT,
    UserID TEXT,
    Amount NUMERIC(18,4),
    Quantity NUMERIC(18,4)
);
CREATE INDEX ix_davre_dumptable_idnum_UserID ON Davrelon.davre_dumptable (idnum, UserID);

-- claims waiting for the next transmittal (shared)
CREATE TABLE Davrelon.Davre_DumpTransmittal (
    IdNum TEXT,
    PatientName TEXT,
    MemberName TEXT,
    PackageID INTEGER,
    TrackingNumber TEXT,
    isRefiled TEXT,
    MemberType TEXT,
    isPBEF TEXT,
    UserID TEXT,
    ishemo SMALLINT,
    isVoluntary SMALLINT,
    Spare TEXT
);
CREATE INDEX ix_Davre_DumpTransmittal_IdNum ON Davrelon.Davre_DumpTransmittal (IdNum);

-- transmittals chosen for one eClaims file (per user)
CREATE TABLE Davrelon.tbmed_dumpXMLTransmittal (
    userid TEXT,
    transmittalnum TEXT,
    Transdate DATE
);

-- payment-status work table
CREATE TABLE Davrelon.Davre_Underpaid (
    IDnum TEXT,
    PatientName TEXT,
    MemberNumber TEXT,
    HospitalClaim NUMERIC(18,4),
    Payments NUMERIC(18,4),
    Balance NUMERIC(18,4),
    Confinement TEXT,
    UserID TEXT,
    ReportKind TEXT,
    MemberType TEXT,
    PatientType TEXT
);
CREATE INDEX ix_Davre_Underpaid_UserID ON Davrelon.Davre_Underpaid (UserID);

-- per-user charges work table of the charges reports
CREATE TABLE Davrelon.tbMedRepCharges (
    IDNum TEXT,
    UserID TEXT,
    RevenueID TEXT,
    RevenueName TEXT,
    ItemCode TEXT,
    Description TEXT,
    RefNum TEXT,
    TransDate TIMESTAMP,
    Quantity NUMERIC(18,4),
    Amount NUMERIC(18,4),
    Discount NUMERIC(18,4),
    PHICAmount NUMERIC(18,4),
    Position TEXT,
    -- the row's bill line (Billing.tbBillDailyBill.LineNo); a row of a category's share that
    -- stands on no line numbered after the user's lines
    LineNo INTEGER
);
CREATE INDEX ix_tbMedRepCharges_IDNum_UserID ON Davrelon.tbMedRepCharges (IDNum, UserID);

-- claim-form Parts II to IV work rows per user
CREATE TABLE Davrelon.tbMedRepClaimParts (
    IDNum TEXT,
    UserID TEXT,
    Position TEXT,
    Category TEXT,
    Actual NUMERIC(18,4),
    Davrelon NUMERIC(18,4),
    Patient NUMERIC(18,4),
    Discount NUMERIC(18,4),
    PRIMARY KEY (IDNum, UserID, Position)
);

-- maternity care record (lists of values are one text, a line feed between values)
CREATE TABLE Davrelon.tbMedMaternity (
    IDNum TEXT,
    PrenatalDate DATE,
    PrenatalVitalSigns SMALLINT,
    PrenatalAscertain SMALLINT,
    MenstrualHistLMP DATE,
    MenarcheAge TEXT,
    ObstetricHist TEXT,
    ObstetricRisk TEXT,
    MedSurgRisk TEXT,
    AdmDiagnosis TEXT,
    BenefitsAvailment TEXT,
    ExpectedDeliveryDate DATE,
    VisitDate TEXT,
    AOG TEXT,
    Weight TEXT,
    CR TEXT,
    RR TEXT,
    BP TEXT,
    Temperature TEXT,
    DeliveryDate TIMESTAMP,
    ObstetricIndex TEXT,
    AOGbyLMP TEXT,
    DeliveryManner TEXT,
    Presentation TEXT,
    FetalOutcome TEXT,
    Sex TEXT,
    BirthWeight TEXT,
    APGARScore TEXT,
    PostpartumDate DATE,
    DCRDate TIMESTAMP,
    PostpartumCare TEXT,
    PospartumRemarks TEXT,
    PRIMARY KEY (IDNum)
);

-- dialysis patient database
CREATE TABLE Davrelon.tbMedPDD (
    PDDNum TEXT,
    PIN TEXT,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    Status TEXT,
    AddedBy TEXT,
    PDDRegDate DATE,
    AddedDate TIMESTAMP,
    PRIMARY KEY (PDDNum)
);
CREATE INDEX ix_tbMedPDD_UpperLastName ON Davrelon.tbMedPDD (UPPER(LastName));
CREATE INDEX ix_tbMedPDD_PINKey ON Davrelon.tbMedPDD (REPLACE(PIN, '-', ''));

-- signatories (at most one active)
CREATE TABLE Davrelon.tbMedSignatory (
    Code INTEGER,
    SignatoryName TEXT,
    OfficialCapacity TEXT,
    isActive SMALLINT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (Code)
);

-- master-file change log
CREATE TABLE Davrelon.tbMedBuildFileLog (
    ItemCode TEXT,
    RevenueCode TEXT,
    UserID TEXT,
    UserName TEXT,
    Remarks TEXT,
    ChangeDate TIMESTAMP
);

-- computation log
CREATE TABLE Davrelon.tbMedComputedLog (
    IDNum TEXT,
    UserID TEXT,
    Remarks TEXT,
    LogDate TIMESTAMP
);

-- one record per claim per transmittal
CREATE TABLE Davrelon.tbMedTransmittal (
    IDNum TEXT,
    UserID TEXT,
    Category TEXT,
    AdmDate DATE,
    TransDate DATE,
    Refiled SMALLINT,
    ListKind INTEGER,
    PBEF INTEGER,
    RecordedDate TIMESTAMP
);
-- A claim's record of one date and kind is found by all three: with the date index alone a
-- transmittal's replace of each claim's record read every record of that date.
CREATE INDEX ix_tbMedTransmittal_IDNum_TransDate ON Davrelon.tbMedTransmittal (IDNum, TransDate, Refiled);
CREATE INDEX ix_tbMedTransmittal_TransDate ON Davrelon.tbMedTransmittal (TransDate);

-- log of transmittal removals
CREATE TABLE Davrelon.tbMedTransmittalLog (
    IDNum TEXT,
    UserID TEXT,
    Refiled SMALLINT,
    LogDate TIMESTAMP
);

-- member registration form (columns in the order of its save)
CREATE TABLE Davrelon.tbMedPMRF (
    PIN TEXT,
    Purpose TEXT,
    MLastName TEXT,
    MFirstName TEXT,
    MExtName TEXT,
    MMiddleName TEXT,
    isMNoMiddleName SMALLINT,
    isMMononym SMALLINT,
    MoLastName TEXT,
    MoFirstName TEXT,
    MoExtName TEXT,
    MoMiddleName TEXT,
    isMoNoMiddleName SMALLINT,
    isMoMononym SMALLINT,
    SLastName TEXT,
    SFirstName TEXT,
    SExtName TEXT,
    SMiddleName TEXT,
    isSNoMiddleName SMALLINT,
    isSMononym SMALLINT,
    BirthDate DATE,
    BirthPlace TEXT,
    Sex TEXT,
    CivilStatus TEXT,
    Citizenship TEXT,
    PhilsysID TEXT,
    TIN TEXT,
    PHStreet TEXT,
    PHBarangay TEXT,
    PHCity TEXT,
    PHProvince TEXT,
    PHZipCode TEXT,
    MisSameAsPHAddress SMALLINT,
    MStreet TEXT,
    MBarangay TEXT,
    MCity TEXT,
    MProvince TEXT,
    MZipCode TEXT,
    HomeTelNum TEXT,
    MobileNum TEXT,
    BusinessTelNum TEXT,
    eMail TEXT,
    UpdateFrom_0 TEXT,
    UpdateFrom_1 TEXT,
    UpdateFrom_2 TEXT,
    UpdateFrom_3 TEXT,
    UpdateFrom_4 TEXT,
    UpdateTo_0 TEXT,
    UpdateTo_1 TEXT,
    UpdateTo_2 TEXT,
    UpdateTo_3 TEXT,
    UpdateTo_4 TEXT,
    MemberType TEXT,
    GroupEnrollment TEXT,
    PRA TEXT,
    ACR TEXT,
    ICOthers TEXT,
    ProofOfIncome TEXT,
    Profession TEXT,
    MonthlyIncome TEXT,
    GuardianName TEXT,
    GuardianBDate DATE,
    GuardianAddress TEXT,
    GuardianPIN TEXT,
    PWDNo TEXT,
    FPU TEXT,
    UserID TEXT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (PIN)
);

-- petty cash refund vouchers
CREATE TABLE Davrelon.tbMedPettyCash (
    IDNum TEXT,
    ORNumber TEXT,
    PaymentFor TEXT,
    Entry TEXT,
    DatePaid DATE,
    SavedDate TIMESTAMP,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP
);
CREATE INDEX ix_tbMedPettyCash_IDNum ON Davrelon.tbMedPettyCash (IDNum);

-- insurer classification of master-file items
CREATE TABLE Davrelon.tbMedItemClass (
    RevenueCode TEXT,
    ItemCode TEXT,
    Compensable TEXT,
    ChargeType TEXT,
    Category TEXT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (RevenueCode, ItemCode)
);

-- section logbook rows per user
CREATE TABLE Davrelon.tbMedRepLogBook (
    UserID TEXT,
    BookType TEXT,
    IDNum TEXT,
    HospNum TEXT,
    PatientName TEXT,
    ExamName TEXT,
    Doctor TEXT,
    MemberType TEXT,
    ExamDate TIMESTAMP,
    Amount NUMERIC(18,4),
    SeqNo INTEGER
);
CREATE INDEX ix_tbMedRepLogBook_UserID ON Davrelon.tbMedRepLogBook (UserID);

-- detailed claims logbook rows per user
CREATE TABLE Davrelon.tbMedRepClaimsLog (
    UserID TEXT,
    IDNum TEXT,
    PatientName TEXT,
    MemberNumber TEXT,
    MemberType TEXT,
    AdmDate DATE,
    DcrDate DATE,
    TransDate DATE,
    HospitalClaim NUMERIC(18,4),
    PFClaim NUMERIC(18,4),
    SeqNo INTEGER
);
CREATE INDEX ix_tbMedRepClaimsLog_UserID ON Davrelon.tbMedRepClaimsLog (UserID);

-- deduction report rows per user
CREATE TABLE Davrelon.tbMedRepDailyDavrelon (
    UserID TEXT,
    Variant TEXT,
    IDNum TEXT,
    PatientName TEXT,
    MemberType TEXT,
    DcrDate DATE,
    RoomBoard NUMERIC(18,4),
    Drugs NUMERIC(18,4),
    Others NUMERIC(18,4),
    ORAmt NUMERIC(18,4),
    PF NUMERIC(18,4),
    Total NUMERIC(18,4)
);
CREATE INDEX ix_tbMedRepDailyDavrelon_UserID ON Davrelon.tbMedRepDailyDavrelon (UserID);

-- Claim Form 4 of a claim
CREATE TABLE Davrelon.tbMedCF4 (
    IDNum TEXT,
    StationID TEXT,
    Data TEXT,
    ChiefComplaint TEXT,
    PresentIllness TEXT,
    PhysicalFindings TEXT,
    CourseInWard TEXT,
    DrugsAndMedicines TEXT,
    EncodedBy TEXT,
    Status INTEGER,
    DateEncoded TIMESTAMP,
    PRIMARY KEY (IDNum)
);

-- eClaims requests
CREATE TABLE Davrelon.tbMedEClaimsLog (
    RequestDate TIMESTAMP,
    UserID TEXT,
    MemberPIN TEXT,
    TrackingNumber TEXT,
    RequestKind INTEGER,
    TotalActualCharges NUMERIC(18,4),
    TotalClaimAmount NUMERIC(18,4)
);

-- insurer payments: a receipt's use is summed over the doctors' fees paid under it too, under
-- any stored form of its number (data/ReceiptForms.h)
CREATE INDEX ix_tbMedDoctors_UpperORNumber ON Davrelon.tbMedDoctors (UPPER(ORNumber));
-- the payment registers of a period: the doctors' fees paid on the claim's doctor rows
CREATE INDEX ix_tbMedDoctors_DatePaid ON Davrelon.tbMedDoctors (DatePaid);

-- the build-file change log, read by revenue centre and day or by employee
CREATE INDEX ix_tbMedBuildFileLog_RevenueCode_ChangeDate ON Davrelon.tbMedBuildFileLog (RevenueCode, ChangeDate);
CREATE INDEX ix_tbMedBuildFileLog_UpperUserID ON Davrelon.tbMedBuildFileLog (UPPER(UserID));

-- code lists of the mandatory report's counted lines: a patient counts on a line when one of
-- the final diagnoses (ICD) or procedures (RVS) of the admission carries one of its codes
CREATE TABLE Davrelon.tbMedMandatoryCodes (
    TransType TEXT,
    LineNo INTEGER,
    Description TEXT,
    CodeKind TEXT,
    Code TEXT,
    PRIMARY KEY (TransType, LineNo, CodeKind, Code)
);
-- the monthly summary is looked for by its date, the newborns by their month
CREATE INDEX ix_Davre_SummaryMonthlyActivities_StartMonth ON Davrelon.Davre_SummaryMonthlyActivities (StartMonth, Section);
CREATE INDEX ix_Davre_NewBornMandatory_ReportMonth ON Davrelon.Davre_NewBornMandatory (ReportMonth);
-- the claims denied in a period
CREATE INDEX ix_tbMedPatient_DateDenied ON Davrelon.tbMedPatient (DateDenied);
-- the claims filed on a day
CREATE INDEX ix_tbMedPatient_FiledDate ON Davrelon.tbMedPatient (FiledDate);
-- the payment registers by voucher
CREATE INDEX ix_tbMedPayment_APVNum ON Davrelon.tbMedPayment (APVNum);
CREATE INDEX ix_tbMedDoctorPayment_APV ON Davrelon.tbMedDoctorPayment (APV);
-- the direct filers' claim numbers ("<number>D"): the largest is found along the number's last
-- letter, longest first
CREATE INDEX ix_tbMedPatient_DirectFilerNumber ON Davrelon.tbMedPatient (substr(IDNum, length(IDNum)), length(IDNum), IDNum);
-- the member pick list finds a name by the start of its last name's second word too
CREATE INDEX ix_tbMedMember_UpperLaterName ON Davrelon.tbMedMember (LTRIM(LTRIM(UPPER(LastName), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'), ' '), UPPER(FirstName), UPPER(MiddleName), MemberNumber);
-- the payment registers' lists read from indexes alone: the numbers paid last with the claims
-- paid (a member type's list) and the amounts summed as they are walked, each shown number's
-- payments the walk did not reach (day, claim, amount), and the member type of each claim paid;
-- a receipt's payments under any stored form of its number, in either letter case
-- (data/ReceiptForms.h)
CREATE INDEX ix_tbMedPayment_DatePaid_ORNumber_IDNum_Amount ON Davrelon.tbMedPayment (DatePaid, ORNumber, IDNum, Amount);
CREATE INDEX ix_tbMedPayment_DatePaid_APVNum_IDNum_Amount ON Davrelon.tbMedPayment (DatePaid, APVNum, IDNum, Amount);
CREATE INDEX ix_tbMedPayment_UpperORNumber_DatePaid_IDNum_Amount_ORNumber ON Davrelon.tbMedPayment (UPPER(ORNumber), DatePaid, IDNum, Amount, ORNumber);
CREATE INDEX ix_tbMedPayment_APVNum_DatePaid_IDNum_Amount ON Davrelon.tbMedPayment (APVNum, DatePaid, IDNum, Amount);
CREATE INDEX ix_tbMedPatient_IDNum_MemberType ON Davrelon.tbMedPatient (IDNum, MemberType);
-- the transmittal window's claim picker for a refiled transmittal: not refiled, returned, by name
-- (with the member type the picker asks for); not led by the returned mark, which the
-- returned-claims list reads along ix_tbMedPatient_RTHList
CREATE INDEX ix_tbMedPatient_ReadyForRefiling ON Davrelon.tbMedPatient (RefiledDate, isTagRTH, LastName, FirstName, IDNum, MemberType);

-- wrong passwords typed at the login, per account: after the first few each try waits longer
CREATE TABLE Davrelon.tbMedLoginFailure (
    EmployeeID TEXT PRIMARY KEY,
    Failures INTEGER NOT NULL,
    LastFailureAt TIMESTAMP NOT NULL
);
