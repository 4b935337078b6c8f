-- The Build_File database: master files.
-- Types: text TEXT, int INTEGER, bool SMALLINT (0/1), money and quantities NUMERIC(18,4),
-- date DATE, date and time TIMESTAMP. Identifiers are never quoted. Each statement ends with
-- a semicolon and holds none inside it (the loader splits the file on them).

-- master-file settings (one row)
CREATE TABLE Build_File.tbcoBuildFileSetting (
    isAllowUserVerification SMALLINT
);

-- revenue centres
CREATE TABLE Build_File.tbcoRevenueCode (
    RevenueID TEXT,
    ItemName TEXT,
    LocationID TEXT,
    LGRP TEXT
);
CREATE INDEX ix_tbcoRevenueCode_RevenueID ON Build_File.tbcoRevenueCode (RevenueID);

-- laboratory examinations
CREATE TABLE Build_File.tbCoLabExam (
    LabExamID TEXT,
    DavrelonType TEXT
);
CREATE INDEX ix_tbCoLabExam_LabExamID ON Build_File.tbCoLabExam (LabExamID);

-- doctors
CREATE TABLE Build_File.tbcoDoctor (
    DoctorID TEXT,
    PMCC TEXT,
    PhilHealthNum TEXT,
    PHICValidFrom DATE,
    PHICExpireDate DATE,
    PHICClaimGroup TEXT,
    vat SMALLINT,
    taxwithheld NUMERIC(18,4),
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    TIN TEXT,
    Specialization TEXT,
    RowVersion INTEGER,
    RowVersionUser TEXT,
    RowVersionAt TIMESTAMP,
    PRIMARY KEY (DoctorID)
);
CREATE INDEX ix_tbcoDoctor_LastName_FirstName ON Build_File.tbcoDoctor (LastName, FirstName);

-- other revenue items
CREATE TABLE Build_File.tbCoOtherRevenue (
    OtherRevenueID TEXT,
    SectionID TEXT,
    OtherSectionID TEXT,
    NM_Compensable TEXT,
    Description TEXT
);
CREATE INDEX ix_tbCoOtherRevenue_OtherRevenueID ON Build_File.tbCoOtherRevenue (OtherRevenueID);

-- ICD-10 master
CREATE TABLE Build_File.tbIcdDiagMain (
    Code TEXT,
    Description TEXT,
    AllowasPrimary TEXT,
    AllowCauseOfDeath TEXT,
    Status TEXT,
    PRIMARY KEY (Code)
);

-- sections
CREATE TABLE Build_File.tbCoSection (
    SectionID TEXT,
    SectionName TEXT,
    RevenueID TEXT
);

-- zip codes
CREATE TABLE Build_File.tbCoZipCode (
    ZipCode TEXT,
    CityName TEXT,
    Province TEXT,
    PRIMARY KEY (ZipCode)
);

-- charge items of the revenue centres
CREATE TABLE Build_File.tbCoChargeItem (
    RevenueCode TEXT,
    ItemCode TEXT,
    Description TEXT,
    SectionID TEXT,
    MedType TEXT,
    GenericName TEXT,
    PRIMARY KEY (RevenueCode, ItemCode)
);
