#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace data {
class Db;
}

namespace server {

struct DemoOptions {
    // In-patient admissions to make (at least 12; from 30 every era holds an admission at every
    // stage a clerk meets); out-patient visits, direct-filer claims and persons follow from it.
    int admissions = 300;
    // The same seed, size and day always give the same data.
    quint32 seed = 20090405;
    // The day the data is made for: confinements still open, claims near their filing
    // deadline, accreditations about to expire and the counters' year are relative to it.
    // Must be 2014-01-01 or later.
    QDate today = QDate(2024, 6, 15);
    // Called with 10, 20, ... 100 as that share of the admissions, visits and direct-filer
    // claims is made (nothing is called when it is empty).
    std::function<void(int percent)> progress;
};

// A login of the demo data (the password is kept here in clear only because it is a demo
// password that davrelon-db prints; the database holds it enciphered).
struct DemoAccount {
    QString employeeId;
    QString password;
    QString departmentId;
    QString rightCode1;
    QString rightCode2;
    QString lastName;
    QString firstName;
    QString middleName;
    QString initial;
    QString role;  // what the account is for
};

const std::vector<DemoAccount>& demoAccounts();

// A claim one of the demo's receipts with money left pays: its admission number, the patient,
// the part of the claim the receipt pays and the claim's whole (both in centavos, net of the tax
// the insurer withholds).
struct DemoReceiptClaim {
    QString idNum;
    QString patient;  // "Last, First"
    qint64 part = 0;
    qint64 whole = 0;
};

// An insurer's receipt of the data's day with money left, none of it posted yet: its number as
// the cashier wrote it ("OR5900011"), the insurer's account it is written under, its amount in
// centavos and the claims it pays.
struct DemoOpenReceipt {
    QString number;
    QString account;
    qint64 amount = 0;
    std::vector<DemoReceiptClaim> claims;
};

struct DemoSummary {
    qint64 persons = 0;
    qint64 inPatients = 0;
    qint64 outPatients = 0;
    qint64 directFilers = 0;
    qint64 claims = 0;    // claim headers entered
    qint64 computed = 0;  // claims with a saved computation
    qint64 rows = 0;      // rows written in all
    std::vector<DemoOpenReceipt> openReceipts;
};

// Fills an empty database, whose schema has been created, with a hospital's settings, codes,
// accounts, patients, bills and claims. Runs in one transaction; throws data::DbError when a
// statement fails (nothing is kept then) and std::invalid_argument for unusable options.
DemoSummary loadDemoData(data::Db& db, const DemoOptions& options = {});

}  // namespace server
