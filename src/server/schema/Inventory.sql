-- The Inventory database: stock.
-- Types: text TEXT, int INTEGER, bool SMALLINT (0/1), money and quantities NUMERIC(18,4),
-- date DATE, date and time TIMESTAMP. Identifiers are never quoted. Each statement ends with
-- a semicolon and holds none inside it (the loader splits the file on them).

-- stock issues
CREATE TABLE Inventory.TBINVSTOCKCARD (
    IDNUM TEXT,
    Quantity NUMERIC(18,4),
    PackageID INTEGER,
    Status TEXT,
    RefNum TEXT,
    LocationID TEXT,
    RevenueID TEXT
);
CREATE INDEX ix_TBINVSTOCKCARD_IDNUM ON Inventory.TBINVSTOCKCARD (IDNUM);
