// The doctors of Claim Form 2: the claim record's three roles, the dates of the physicians' and
// anesthesiologists' fee lists, the cardiologists, and where the form prints them the HMO part
// and the discount (the FD charge as it takes effect) of each doctor row and the operation date.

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
            }
        }
    }
    if (form.site.form2ShowsPatientShareOfEachFee && !caseRate) {
        for (const data::doctorMoney::Line& l : data::doctorMoney::linesOf(db, form.idNum)) {
            form.doctorHmo.insert(l.role, l.hmo.toDouble());
            form.doctorFd.insert(l.role, l.discount.toDouble());
        }
    }
    if (form.site.form2SurgeonLineShowsOperationDate && !form.settings.allowShowPerformedDate &&
        anyValidDoctor(form.surgeons)) {
        form.operationDate = mdlMembers::GetOperationDate(form.idNum, QString());
    }
}

}  // namespace claims
