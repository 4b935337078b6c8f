-- The Billing database: charge lines and cashiering.
-- Types: text TEXT, int INTEGER, bool SMALLINT (0/1), money and quantities NUMERIC(18,4),
-- date DATE, date and time TIMESTAMP. Identifiers are never quoted. Each statement ends with
-- a semicolon and holds none inside it (the loader splits the file on them).

-- in-patient charge lines
CREATE TABLE Billing.tbBillDailyBill (
    IDNum TEXT,
    ItemID TEXT,
    RevenueID TEXT,
    Quantity NUMERIC(18,4),
    Amount NUMERIC(18,4),
    RefNum TEXT,
    TransDate TIMESTAMP,
    LocationID TEXT,
    Description TEXT,
    -- the line's number for good, given by the database as the line is inserted (the billing
    -- system's inserts name no such column): every table of the claims office that keeps a bill
    -- line keeps this number (LineNo); a later line takes a higher one, whatever its date, and a
    -- removed line's number is never given again
    LineNo AUTOID
);
CREATE INDEX ix_tbBillDailyBill_IDNum_RevenueID ON Billing.tbBillDailyBill (IDNum, RevenueID);
CREATE INDEX ix_tbBillDailyBill_RefNum ON Billing.tbBillDailyBill (RefNum);

-- out-patient charge lines (same columns)
CREATE TABLE Billing.tbBillOPDailyOut (
    IDNum TEXT,
    ItemID TEXT,
    RevenueID TEXT,
    Quantity NUMERIC(18,4),
    Amount NUMERIC(18,4),
    RefNum TEXT,
    TransDate TIMESTAMP,
    LocationID TEXT,
    Description TEXT,
    -- the line's number for good, as tbBillDailyBill.LineNo
    LineNo AUTOID
);
CREATE INDEX ix_tbBillOPDailyOut_IDNum_RevenueID ON Billing.tbBillOPDailyOut (IDNum, RevenueID);
CREATE INDEX ix_tbBillOPDailyOut_RefNum ON Billing.tbBillOPDailyOut (RefNum);

-- HMO shares of billed items
CREATE TABLE Billing.tbBillHMOChargesDetailed (
    IDNum TEXT,
    ItemID TEXT,
    RevenueID TEXT,
    HMO NUMERIC(18,4)
);
CREATE INDEX ix_tbBillHMOChargesDetailed_IDNum ON Billing.tbBillHMOChargesDetailed (IDNum);

-- examinations
CREATE TABLE Billing.tbBillExamListing (
    ItemID TEXT,
    RevenueID TEXT,
    NM_DavrelonType TEXT,
    Description TEXT
);
CREATE INDEX ix_tbBillExamListing_ItemID ON Billing.tbBillExamListing (ItemID);

-- official receipts of cashiering
CREATE TABLE Billing.tbCashORMaster (
    RefNum TEXT,
    IDNum TEXT,
    RevenueID TEXT,
    Amount NUMERIC(18,4),
    CheckAmount NUMERIC(18,4)
);
CREATE INDEX ix_tbCashORMaster_RefNum ON Billing.tbCashORMaster (RefNum);
-- an admission's receipts (its open balance, the computation's unpaid-bill check, a waiver's
-- receipts in their order): its rows alone, their numbers and amounts read from the index
CREATE INDEX ix_tbCashORMaster_IDNum_RefNum_Amount ON Billing.tbCashORMaster (IDNum, RefNum, Amount);

-- lump-sum receipts (hospitals whose cashier keeps a lump-sum register)
CREATE TABLE Billing.tbCashLumpSum (
    RefNum TEXT,
    Amount NUMERIC(18,4)
);

-- billing-side statement of account rows per user
CREATE TABLE Billing.tbBillSOAWork (
    IDNum TEXT,
    UserID TEXT,
    Variant TEXT,
    RevenueID TEXT,
    RevenueName TEXT,
    Description TEXT,
    Amount NUMERIC(18,4),
    Discount NUMERIC(18,4),
    HMO NUMERIC(18,4),
    PHIC1st NUMERIC(18,4),
    PHIC2nd NUMERIC(18,4),
    PHICPF NUMERIC(18,4),
    Excess NUMERIC(18,4),
    VAT NUMERIC(18,4),
    IncludePHIC TEXT
);
CREATE INDEX ix_tbBillSOAWork_IDNum_UserID ON Billing.tbBillSOAWork (IDNum, UserID);

-- the cashier's receipts of an account within a period (receipt search)
CREATE INDEX ix_tbBillOPDailyOut_IDNum_TransDate ON Billing.tbBillOPDailyOut (IDNum, TransDate);

-- the lines of one revenue centre charged within a period (the laboratory and X-ray logbooks)
CREATE INDEX ix_tbBillDailyBill_RevenueID_TransDate ON Billing.tbBillDailyBill (RevenueID, TransDate);
CREATE INDEX ix_tbBillOPDailyOut_RevenueID_TransDate ON Billing.tbBillOPDailyOut (RevenueID, TransDate);
