// The doctors of Claim Form 2: the claim record's three roles, the dates of the physicians' and
// anesthesiologists' fee lists, the cardiologists, each with the co-pay of its role as every
// output reads it (data/DoctorMoney.h), where the form prints them the HMO part, the discount
// (the FD charge as it takes effect) and what is left to the patient of each doctor row, and
// the operation date.

#include "claims/ClaimForm2Parts.h"
#include "computation/DoctorFeeList.h"
#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/mdlMembers_Dates.h"
#include "outside/ClaimRecord.h"

namespace claims {

namespace {

std::vector<Form2Doctor> form2DoctorsOf(const outside::DoctorList& list) {
    std::vector<Form2Doctor> doctors;
    for (int n = 1; n <= list.Count(); ++n) {
        const outside::DoctorRow& row = list.Item(n);
        doctors.push_back({row.Code(), row.Name(), row.PHICNumber(), row.TinNumber(),
                           row.ServicesPerformed(), row.DatePerformed(), row.ActualPF(),
                           row.DavrelonPF(), row.PatientPF()});
    }
    return doctors;
}

// The role (DocType) of entry k of a role's list: the letter, numbered from entry 2.
QString roleOfEntry(QChar letter, std::size_t k) {
    return k == 1 ? QString(letter) : QString(letter) + QString::number(k);
}

// Each entry's co-pay, the entry k of the list being the role's slot k (the claim record's
// lists keep an empty entry for a slot without a doctor).
void putCoPays(std::vector<Form2Doctor>& list, QChar letter,
               const QHash<QString, data::doctorMoney::Line>& byRole) {
    for (std::size_t k = 1; k <= list.size(); ++k) {
        const auto line = byRole.constFind(roleOfEntry(letter, k));
        if (line != byRole.cend()) {
            list[k - 1].patientPF = line->coPay();
        }
    }
}

bool anyValidDoctor(const std::vector<Form2Doctor>& doctors) {
    for (const Form2Doctor& d : doctors) {
        if (form2DoctorCodeValid(d.code)) {
            return true;
        }
    }
    return false;
}

// The dates of a fee list's entries 1 to 5; none when the list has no doctor.
std::optional<std::array<QDate, 6>> feeListDates(computation::DoctorFeeList& list, bool found) {
    if (!found) {
        return std::nullopt;
    }
    std::array<QDate, 6> dates;
    for (int line = 1; line <= computation::DoctorFeeList::kMaxDoctors; ++line) {
        dates[static_cast<size_t>(line)] = list.DatePeformed(line);
    }
    return dates;
}

}  // namespace

bool form2DoctorCodeValid(const QString& code) {
    return !code.isEmpty() && code != QLatin1String("36M") && code != QLatin1String("37M");
}

void loadForm2Doctors(data::Db& db, ClaimForm2& form, outside::ClaimRecord& record) {
    const outside::ClaimDoctors& doctors = record.Doctors();
    form.physicians = form2DoctorsOf(doctors.Physicians());
    form.surgeons = form2DoctorsOf(doctors.Surgeons());
    form.anesthesiologists = form2DoctorsOf(doctors.Anesthesiologists());
    const bool caseRate = form.layout == Form2Layout::CaseRate;
    const std::vector<data::doctorMoney::Line> lines = data::doctorMoney::linesOf(db, form.idNum);
    QHash<QString, data::doctorMoney::Line> byRole;
    std::vector<const data::doctorMoney::Line*> cardiologistLines;  // in role order
    for (const data::doctorMoney::Line& l : lines) {
        byRole.insert(l.role, l);
        if (l.role.startsWith(QLatin1Char('C'))) {
            cardiologistLines.push_back(&l);
        }
    }
    putCoPays(form.physicians, QLatin1Char('P'), byRole);
    putCoPays(form.surgeons, QLatin1Char('S'), byRole);
    putCoPays(form.anesthesiologists, QLatin1Char('A'), byRole);

    if (form.site.form2ShowsDoctorDates && form.layout != Form2Layout::OldForms &&
        anyValidDoctor(form.physicians)) {
        computation::clsPhysician physicians;
        physicians.setIdNum(form.idNum);
        form.physicianDates = feeListDates(physicians, physicians.LoadPhysicianInfo());
    }
    if (anyValidDoctor(form.anesthesiologists)) {
        computation::clsAnesthesiologist anesthesiologists;
        anesthesiologists.setIdNum(form.idNum);
        form.anesthesiologistDates =
            feeListDates(anesthesiologists, anesthesiologists.LoadAnesInfo());
    }
    if (form.layout == Form2Layout::Form2) {
        computation::clsCardiologist cardiologists;
        cardiologists.setIdNum(form.options.idNum);
        if (cardiologists.LoadCardioInfo()) {
            for (int line = 1; line <= cardiologists.count(); ++line) {
                form.cardiologists.push_back(
                    {cardiologists.DocCode(line), cardiologists.DocName(line),
                     cardiologists.PHICNumber(line), cardiologists.TinNumber(line),
                     cardiologists.ServicePerformed(line), cardiologists.DatePeformed(line),
                     cardiologists.ActualPF(line), cardiologists.DavrelonPF(line),
                     cardiologists.PatientPF(line)});
                // The fee list gives the role's doctors in the order of their roles.
                if (static_cast<std::size_t>(line) <= cardiologistLines.size()) {
                    form.cardiologists.back().patientPF =
                        cardiologistLines[static_cast<std::size_t>(line) - 1]->coPay();
                }
            }
        }
    }
    if (form.site.form2ShowsPatientShareOfEachFee && !caseRate) {
        for (const data::doctorMoney::Line& l : lines) {
            form.feeShares.insert(l.role, {l.hmo, l.discount, l.due()});
        }
    }
    if (form.site.form2SurgeonLineShowsOperationDate && !form.settings.allowShowPerformedDate &&
        anyValidDoctor(form.surgeons)) {
        form.operationDate = mdlMembers::GetOperationDate(form.idNum, QString());
    }
}

}  // namespace claims
