// The professional-fee blocks, the cardiologist line and the confinement information of
// Claim Form 2, from the claim's form.

#include "printing/Form2Fill.h"

#include "printing/Form2Support.h"
#include "printing/engine/Report.h"
#include "ui/values/Formats.h"

namespace printing::form2 {

namespace {

const QString kNA = QStringLiteral("n/a");

using claims::ClaimForm2;
using claims::Form2Doctor;

template <class T>
QString amount(T v) {
    return amountText(v);
}

bool onOrAfterFormsOf(const ClaimForm2& form, const QDate& admission) {
    return claims::eraOf(admission, form.settings.eras).onNewerForms;
}

// A doctor's date: "n/a" for no date and for 01/01/1900 or earlier.
QString doctorDate(const QDate& d) {
    if (!d.isValid() || d <= QDate(1900, 1, 1)) {
        return kNA;
    }
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// The surgeon's date performed where the form shows it beside the operation: blank for no date
// (01/01/1900 or earlier included), as the line of no surgeon leaves it.
QString performedDateOrBlank(const QDate& d) {
    const QString date = doctorDate(d);
    return date == kNA ? QString() : date;
}

// Whether a services text is replaced by "SEE ATTACHED" where the site asks for it: above the
// long limit, or above the short one (for a claim from the forms implementation date, or
// where there is no long limit).
bool seeAttached(const ClaimForm2& form, const QString& text, const QDate& admission,
                 int shortLimit, int longLimit) {
    if (!form.site.form2LongServicesSeeAttached) {
        return false;
    }
    const qsizetype n = text.trimmed().size();
    return (longLimit > 0 && n > longLimit) ||
           (n > shortLimit && onOrAfterFormsOf(form, admission)) ||
           (longLimit == 0 && n > shortLimit);
}

QString servicesText(const ClaimForm2& form, const QString& text, const QDate& admission,
                     int shortLimit, int longLimit) {
    return seeAttached(form, text, admission, shortLimit, longLimit)
               ? QStringLiteral("SEE ATTACHED")
               : text;
}

// The doctor of line n of a role when the line has one with a valid code.
const Form2Doctor* validDoctor(const std::vector<Form2Doctor>& list, int line) {
    if (line < 1 || static_cast<int>(list.size()) < line) {
        return nullptr;
    }
    const Form2Doctor& d = list[static_cast<size_t>(line - 1)];
    return claims::form2DoctorCodeValid(d.code) ? &d : nullptr;
}

bool reaches(const std::vector<Form2Doctor>& list, int line) {
    return static_cast<int>(list.size()) >= line;
}

void writeAbsent(engine::Report& report, int first) {
    for (int p = first; p < first + 7; ++p) {
        put(report, p, kNA);
    }
}

// The role (DocType) of line n of a role's doctors: the role's letter, numbered from line 2.
QString roleOfLine(QChar letter, int line) {
    return line == 1 ? QString(letter) : QString(letter) + QString::number(line);
}

// The patient part beside a fee (where the form shows it): what the doctor's role leaves to the
// patient after the insurer part, the discount (the doctor's FD charge as it takes effect) and
// the HMO part; writes the HMO and discount amounts at their two positions.
QString patientPartLessHmo(engine::Report& report, const ClaimForm2& form, const QString& role,
                           int hmoPosition) {
    const claims::Form2FeeShares shares = form.feeSharesOf(role);
    put(report, hmoPosition, amount(shares.hmo));
    put(report, hmoPosition + 1, amount(shares.discount));
    return amount(shares.due);
}

void writeZerosOfOwnLayout(engine::Report& report, const ClaimForm2& form, int hmoPosition) {
    if (form.site.form2OldFormsOnOwnLayout && !form.onNewerForms) {
        put(report, hmoPosition, QStringLiteral("0.00"));
        put(report, hmoPosition + 1, QStringLiteral("0.00"));
    }
}

// Name, accreditation number, TIN, services, actual fee and insurer part of a valid line.
void writeDoctor(engine::Report& report, const ClaimForm2& form, int first, const Form2Doctor& d) {
    put(report, first, d.name);
    put(report, first + 1, d.phicNumber);
    put(report, first + 2, d.tinNumber);
    put(report, first + 3, servicesText(form, d.services, form.admission, 110, 137));
    put(report, first + 4, amount(d.actualPF));
    put(report, first + 5, amount(d.davrelonPF));
}

// The positions of a role's line: its first (the name), its date, its first patient-share amount.
struct FeeLinePositions {
    int first;
    int date;
    int hmo;
};

// A role line: its valid doctor written (name to insurer part), else "n/a" in the line and its
// date.
const Form2Doctor* roleLine(engine::Report& report, const ClaimForm2& form,
                            const std::vector<Form2Doctor>& list, int line, FeeLinePositions at) {
    const Form2Doctor* d = validDoctor(list, line);
    if (d == nullptr) {
        writeAbsent(report, at.first);
        put(report, at.date, kNA);
        writeZerosOfOwnLayout(report, form, at.hmo);
        return nullptr;
    }
    writeDoctor(report, form, at.first, *d);
    return d;
}

// The date of line n of a fee list, or none (the list has no doctor) to let the caller fall
// back.
std::optional<QDate> feeListDate(const std::optional<std::array<QDate, 6>>& dates, int line) {
    if (!dates) {
        return std::nullopt;
    }
    if (line < 1 || line > 5) {
        return QDate();
    }
    return (*dates)[static_cast<size_t>(line)];
}

// The physician's date: at its position and in the field of the physician's Date/s box, which
// the templates keep apart from that position (the tracking number's barcode text takes it on the
// forms before the case rates).
void putPhysicianDate(engine::Report& report, const QString& date) {
    put(report, 109, date);
    if (engine::ParameterField* box =
            report.ParameterFields().find(QStringLiteral("PHYSICIANDATE"))) {
        box->AddCurrentValue(date);
    }
}

}  // namespace

void put(engine::Report& report, int position, const QVariant& value) {
    report.ParameterFields().Item(position).AddCurrentValue(value);
}

void FillClaimForm2PhysicianPF(engine::Report& report, const ClaimForm2& form, int line) {
    const Form2Doctor* d = validDoctor(form.physicians, line);
    if (d == nullptr) {
        writeAbsent(report, 53);
        if (form.site.form2ShowsDoctorDates && form.onNewerForms) {
            putPhysicianDate(report, kNA);
        }
        writeZerosOfOwnLayout(report, form, 120);
        return;
    }
    writeDoctor(report, form, 53, *d);
    if (form.site.form2ShowsDoctorDates && form.layout != Era::OldForms) {
        const std::optional<QDate> date = feeListDate(form.physicianDates, line);
        putPhysicianDate(report, date ? doctorDate(*date) : kNA);
    }
    put(report, 59,
        form.site.form2ShowsPatientShareOfEachFee && form.layout != Era::CaseRate
            ? patientPartLessHmo(report, form, roleOfLine(QLatin1Char('P'), line), 120)
            : amount(d->patientPF));
    if (form.site.form2LabelsPhysicianFeeLines) {
        put(report, 94,
            line <= 2 ? QStringLiteral("Medical Fee") : QStringLiteral("Referral Date"));
    }
}

void FillClaimForm2SurgeonPF(engine::Report& report, const ClaimForm2& form, int line) {
    const Form2Doctor* d = roleLine(report, form, form.surgeons, line, {60, 99, 122});
    if (d == nullptr) {
        if (!reaches(form.surgeons, line) && form.settings.allowOperationDate) {
            put(report, 93, QString());
        }
        return;
    }
    put(report, 99, doctorDate(d->datePerformed));
    put(report, 66,
        form.site.form2ShowsPatientShareOfEachFee && !form.onNewerForms
            ? patientPartLessHmo(report, form, roleOfLine(QLatin1Char('S'), line), 122)
            : amount(d->patientPF));
    if (form.site.form2SurgeonLineShowsOperationDate) {
        put(report, 93,
            form.settings.allowShowPerformedDate ? performedDateOrBlank(d->datePerformed)
                                                 : form.operationDate);
    }
}

void FillClaimForm2AnesthesiologistPF(engine::Report& report, const ClaimForm2& form, int line) {
    const Form2Doctor* d = roleLine(report, form, form.anesthesiologists, line, {67, 100, 124});
    if (d == nullptr) {
        return;
    }
    std::optional<QDate> date = feeListDate(form.anesthesiologistDates, line);
    if (!date) {
        date = reaches(form.surgeons, line)
                   ? form.surgeons[static_cast<size_t>(line - 1)].datePerformed
                   : QDate();
    }
    put(report, 100, doctorDate(*date));
    put(report, 73,
        form.site.form2ShowsPatientShareOfEachFee && !form.onNewerForms
            ? patientPartLessHmo(report, form, roleOfLine(QLatin1Char('A'), line), 124)
            : amount(d->patientPF));
}

void FillClaimForm2OtherPF(engine::Report& report, const ClaimForm2& form, int line) {
    const Form2Doctor* d = validDoctor(form.cardiologists, line);
    if (d == nullptr) {
        for (int p = 101; p <= 107; ++p) {
            put(report, p, kNA);
        }
        return;
    }
    put(report, 101, d->name);
    put(report, 102, d->phicNumber);
    put(report, 103, servicesText(form, d->services, QDate(), 110, 0));
    put(report, 104, amount(d->actualPF));
    put(report, 105, amount(d->davrelonPF));
    put(report, 106, amount(d->patientPF));
    put(report, 107, doctorDate(d->datePerformed));
}

void FillClaimForm2ConfinementInfo(engine::Report& report, const ClaimForm2& form) {
    if (!form.confinement) {
        return;
    }
    const claims::Form2Confinement& c = *form.confinement;
    for (int i = 0; i < c.fromPosition110.size(); ++i) {
        put(report, 110 + i, c.fromPosition110[i]);
    }
    for (int i = 0; i < c.fromPosition150.size(); ++i) {
        put(report, 150 + i, c.fromPosition150[i]);
    }
    for (int i = 0; i < c.fromPosition138.size(); ++i) {
        put(report, 138 + i, c.fromPosition138[i]);
    }
    put(report, 201, c.referredBy);
}

InsurerFeeParts insurerFeeParts(const ClaimForm2& form, int line) {
    InsurerFeeParts f;
    const auto sum = [&f] { f.total = f.physician + f.surgeon + f.anesthesiologist; };
    // The roles a line does not reach count nothing.
    const auto clearAbsent = [&] {
        if (!reaches(form.anesthesiologists, line)) {
            f.anesthesiologist = 0.0;
        }
        if (!reaches(form.surgeons, line)) {
            f.surgeon = 0.0;
        }
        if (!reaches(form.physicians, line)) {
            f.physician = 0.0;
        }
    };
    // The physician's line starts the line's parts afresh. Each part is the insurer's share of
    // that role's fee: a doctor in two roles counts each role's own.
    if (const Form2Doctor* d = validDoctor(form.physicians, line)) {
        f = {};
        f.physician = d->davrelonPF.toDouble();
        sum();
    } else if (reaches(form.physicians, line)) {
        f = {};
    } else {
        f.total = 0.0;
        clearAbsent();
    }
    // The surgeon's and the anesthesiologist's lines: a doctor's part, 0 for an invalid code.
    const auto role = [&](const std::vector<Form2Doctor>& list, double& part) {
        if (const Form2Doctor* d = validDoctor(list, line)) {
            part = d->davrelonPF.toDouble();
            sum();
        } else if (reaches(list, line)) {
            part = 0.0;
            sum();
        } else {
            clearAbsent();
        }
    };
    role(form.surgeons, f.surgeon);
    role(form.anesthesiologists, f.anesthesiologist);
    return f;
}

bool servicesSeeAttached(const ClaimForm2& form, int line, bool withCardiologist) {
    for (const std::vector<Form2Doctor>* list :
         {&form.physicians, &form.surgeons, &form.anesthesiologists}) {
        const Form2Doctor* d = validDoctor(*list, line);
        if (d != nullptr && seeAttached(form, d->services, form.admission, 110, 137)) {
            return true;
        }
    }
    const Form2Doctor* c = withCardiologist ? validDoctor(form.cardiologists, line) : nullptr;
    return c != nullptr && seeAttached(form, c->services, QDate(), 110, 0);
}

}  // namespace printing::form2
