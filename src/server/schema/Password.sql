-- The Password database: user accounts.
-- Types: text TEXT, int INTEGER, bool SMALLINT (0/1), money and quantities NUMERIC(18,4),
-- date DATE, date and time TIMESTAMP. Identifiers are never quoted. Each statement ends with
-- a semicolon and holds none inside it (the loader splits the file on them).

-- user accounts (never written)
CREATE TABLE Password.tbPasswordMain (
    EmployeeID TEXT,
    Password TEXT,
    DepartmentID TEXT,
    Right_Code1 TEXT,
    Right_Code2 TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    LastName TEXT,
    PRIMARY KEY (EmployeeID)
);

-- the users' initials
CREATE TABLE Password.tbPasswordMaster (
    EmployeeID TEXT,
    Initial TEXT,
    PRIMARY KEY (EmployeeID)
);
