-- The Station database: the nursing station.
-- Types: text TEXT, int INTEGER, bool SMALLINT (0/1), money and quantities NUMERIC(18,4),
-- date DATE, date and time TIMESTAMP. Identifiers are never quoted. Each statement ends with
-- a semicolon and holds none inside it (the loader splits the file on them).

-- discharge notices of the nursing station
CREATE TABLE Station.tbNurseDischargeNotice (
    IDNum TEXT,
    OperationDate DATE
);
CREATE INDEX ix_tbNurseDischargeNotice_IDNum ON Station.tbNurseDischargeNotice (IDNum);

-- nursing-station settings
CREATE TABLE Station.tbNurseSetup (
    Field TEXT,
    Value TEXT,
    Status SMALLINT
);

-- operating-room records
CREATE TABLE Station.tbORMasterFile (
    IdNum TEXT,
    OperationDate TIMESTAMP
);
CREATE INDEX ix_tbORMasterFile_IdNum ON Station.tbORMasterFile (IdNum);
-- the operations of a period
CREATE INDEX ix_tbORMasterFile_OperationDate ON Station.tbORMasterFile (OperationDate);
