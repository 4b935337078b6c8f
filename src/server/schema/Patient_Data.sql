-- The Patient_Data database: admissions, visits and persons of the registration system.
-- Types: text TEXT, int INTEGER, bool SMALLINT (0/1), money and quantities NUMERIC(18,4),
-- date DATE, date and time TIMESTAMP. Identifiers are never quoted. Each statement ends with
-- a semicolon and holds none inside it (the loader splits the file on them).

-- in-patient admissions
CREATE TABLE Patient_Data.tbPatient (
    IDNum TEXT,
    HospNum TEXT,
    AdmDate TIMESTAMP,
    DcrDate TIMESTAMP,
    AccountNum TEXT,
    RoomID TEXT,
    DavrelonType TEXT,
    IsHemodialysis SMALLINT,
    IsChemo SMALLINT,
    IsRadiotherapy SMALLINT,
    InvoiceNumber TEXT,
    isAdjust SMALLINT,
    Used_PHICMemberNumber TEXT,
    RoomRate NUMERIC(18,4),
    CreditLimit NUMERIC(18,4),
    BillingDate TIMESTAMP,
    Condition TEXT,
    AttendingDr1 TEXT,
    Company TEXT,
    Remarks TEXT,
    PRIMARY KEY (IDNum)
);
CREATE INDEX ix_tbPatient_HospNum ON Patient_Data.tbPatient (HospNum);
CREATE INDEX ix_tbPatient_AdmDate ON Patient_Data.tbPatient (AdmDate);
CREATE INDEX ix_tbPatient_DcrDate ON Patient_Data.tbPatient (DcrDate);
CREATE INDEX ix_tbPatient_HospNum_DcrDate ON Patient_Data.tbPatient (HospNum, DcrDate);
CREATE INDEX ix_tbPatient_Used_PHICMemberNumber ON Patient_Data.tbPatient (Used_PHICMemberNumber);

-- out-patient visits
CREATE TABLE Patient_Data.tbOutPatient (
    IDNum TEXT,
    HospNum TEXT,
    AdmDate TIMESTAMP,
    DcrDate TIMESTAMP,
    AccountNum TEXT,
    DavrelonType TEXT,
    IsChemo SMALLINT,
    IsRadiotherapy SMALLINT,
    InvoiceNumber TEXT,
    ERNum TEXT,
    HemoNum TEXT,
    ishemodialysis INTEGER,
    isAdjust SMALLINT,
    Used_PHICMemberNumber TEXT,
    RoomRate NUMERIC(18,4),
    CreditLimit NUMERIC(18,4),
    BillingDate TIMESTAMP,
    Condition TEXT,
    AttendingDr1 TEXT,
    Company TEXT,
    Remarks TEXT,
    PRIMARY KEY (IDNum)
);
CREATE INDEX ix_tbOutPatient_HospNum ON Patient_Data.tbOutPatient (HospNum);
CREATE INDEX ix_tbOutPatient_AdmDate ON Patient_Data.tbOutPatient (AdmDate);
CREATE INDEX ix_tbOutPatient_DcrDate ON Patient_Data.tbOutPatient (DcrDate);
CREATE INDEX ix_tbOutPatient_Used_PHICMemberNumber ON Patient_Data.tbOutPatient (Used_PHICMemberNumber);

-- persons
CREATE TABLE Patient_Data.tbMaster (
    HospNum TEXT,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    BirthDate DATE,
    Own_PHICMemberNumber TEXT,
    Sex TEXT,
    HouseStreet TEXT,
    Barangay TEXT,
    ZipCode TEXT,
    SSSGSIS TEXT,
    PRIMARY KEY (HospNum)
);
CREATE INDEX ix_tbMaster_LastName_FirstName ON Patient_Data.tbMaster (LastName, FirstName);
CREATE INDEX ix_tbMaster_Own_PHICMemberNumber ON Patient_Data.tbMaster (Own_PHICMemberNumber);
-- the name searches of the patient lists compare upper-cased names, and list persons in their
-- order
CREATE INDEX ix_tbMaster_UpperName ON Patient_Data.tbMaster (UPPER(LastName), UPPER(FirstName), HospNum);
CREATE INDEX ix_tbMaster_SSSGSIS ON Patient_Data.tbMaster (SSSGSIS);

-- medical-records history of an admission
CREATE TABLE Patient_Data.tbPatientHistory (
    IDNum TEXT,
    AdmDiagnosis TEXT,
    FinalDiagnosis TEXT
);
CREATE INDEX ix_tbPatientHistory_IDNum ON Patient_Data.tbPatientHistory (IDNum);

-- medical-records history of a visit
CREATE TABLE Patient_Data.tbOutPatientHistory (
    IDNum TEXT,
    Findings TEXT,
    DiagnosisID1 TEXT
);
CREATE INDEX ix_tbOutPatientHistory_IDNum ON Patient_Data.tbOutPatientHistory (IDNum);

-- the hospital's identity (one row)
CREATE TABLE Patient_Data.tbHospitalInfo (
    Company TEXT,
    Address1 TEXT,
    ClientName TEXT
);

-- registration-change log
CREATE TABLE Patient_Data.tbAdmPatientInfoUpdate (
    Hospnum TEXT,
    IDNum TEXT,
    UserID TEXT,
    TransDate TIMESTAMP,
    Remarks TEXT,
    Module TEXT,
    Version TEXT
);

-- the day's discharges
CREATE TABLE Patient_Data.tbDailyDischarges (
    ReportDate DATE,
    IDNum TEXT,
    HospNum TEXT,
    PatientName TEXT,
    RoomID TEXT,
    DavrelonType TEXT,
    DcrDate TIMESTAMP
);
CREATE INDEX ix_tbDailyDischarges_ReportDate ON Patient_Data.tbDailyDischarges (ReportDate);

-- coded diagnoses of medical records
CREATE TABLE Patient_Data.tbPatientDiagnosis (
    IDNum TEXT,
    ICDCode TEXT,
    ICDDescription TEXT,
    ICDDiagnosis TEXT,
    SeqNo INTEGER
);
CREATE INDEX ix_tbPatientDiagnosis_IDNum ON Patient_Data.tbPatientDiagnosis (IDNum);

-- procedures of medical records
CREATE TABLE Patient_Data.tbPatientProcedure (
    IDNum TEXT,
    Description TEXT,
    RVSCode TEXT,
    WrittenProcedures TEXT,
    ProcedureDate DATE,
    SeqNo INTEGER
);
CREATE INDEX ix_tbPatientProcedure_IDNum ON Patient_Data.tbPatientProcedure (IDNum);

-- company accounts
CREATE TABLE Patient_Data.tbCompany (
    AccountNum TEXT,
    CompanyName TEXT,
    PRIMARY KEY (AccountNum)
);

-- admission packages
CREATE TABLE Patient_Data.tbAdmPackage (
    code TEXT,
    Description TEXT,
    PRIMARY KEY (code)
);
-- the lists searched by name read the persons in the lists' order, bounded; the names are
-- compared by code point (on SQLite the binary order is already that), so that a prefix is a range
CREATE INDEX ix_tbMaster_UpperFullNameC ON Patient_Data.tbMaster ((UPPER(LastName) COLLATE ucs_basic), (UPPER(FirstName) COLLATE ucs_basic), (UPPER(MiddleName) COLLATE ucs_basic), HospNum);
-- the stays still in the hospital when a month began, counted from the index alone
CREATE INDEX ix_tbPatient_DcrDate_AdmDate_IDNum ON Patient_Data.tbPatient (DcrDate, AdmDate, IDNum);
-- the lists of admissions, visits and claims read each person's name, birth date and sex by the
-- hospital number from this index alone: a leaf page holds a hundred persons, where the rows hold
-- forty and the key's own index leads to them one page more
CREATE INDEX ix_tbMaster_HospNum_Name ON Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex);
