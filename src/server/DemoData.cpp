#include "server/DemoData.h"

#include <stdexcept>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "server/BulkLoadCache.h"
#include "server/DemoAvailments.h"
#include "server/DemoLoader.h"
#include "server/DemoMembers.h"
#include "server/Schema.h"

namespace server {

namespace demodata {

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

std::optional<DemoSummary> Loader::run() {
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
                                 &actualPackage_,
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
    if (operatedByAttending_.isEmpty() && !doctorPaidInTwoRoles_ && !twoRolesClaim_.isEmpty()) {
        return std::nullopt;
    }
    // the bill lines were stored under their numbers: the lines billed from here on take the next
    continueKeyCounters(db_);
    leaveLatestDoctorsReceiptUnposted();
    writeLedgers();
    loadDemoRegistrations(db_);
    loadDemoAvailmentMembers(db_, opt_.today);
    tx.commit();
    return sum_;
}

}  // namespace demodata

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

// The payment list shows a doctor's payments role by role: the demo holds an in-patient's doctor
// paid in two roles. The random choices seldom leave none; then the demo is made again alike (the
// same choices, told no progress), but for the first claim that could have had one, whose
// attending physician operates himself.
DemoSummary loadDemoData(data::Db& db, const DemoOptions& options) {
    QString twoRoles;
    {
        demodata::Loader loader(db, options);
        if (std::optional<DemoSummary> made = loader.run()) {
            return *made;
        }
        twoRoles = loader.twoRolesClaim();
    }
    DemoOptions again = options;
    again.progress = nullptr;
    demodata::Loader loader(db, again, twoRoles);
    return *loader.run();
}

}  // namespace server
