// What Claim Form 1 may hold: each text within its box's length and without control
// characters, real dates, and amounts of the confinements in other hospitals.
#include "claims/Form1Save.h"
#include "ui/values/FieldChecks.h"

namespace claims::form1 {

namespace {

struct Form1Text {
    const char* label;
    QString text;
    int maxLength;
};

// The other-hospital grid's period (two dates and a hyphen) and the longest hospital name.
constexpr int kForm1PeriodLength = 21;
constexpr int kForm1HospitalNameLength = 100;

QString form1TextsRefusal(const QList<Form1Text>& texts, const QString& prefix = QString()) {
    for (const Form1Text& t : texts) {
        const QString r =
            ui::checks::textRefusal(prefix + QString::fromLatin1(t.label), t.text, t.maxLength);
        if (!r.isEmpty()) {
            return r;
        }
    }
    return QString();
}

QString otherHospitalRefusal(const OtherHospitalRow& row, int place) {
    const QString prefix = QStringLiteral("Conf. in Other Hosp., row %1: ").arg(place);
    QString r =
        form1TextsRefusal({{"Confinement Period", row.period, kForm1PeriodLength},
                           {"Hospital Name", row.hospitalName.trimmed(), kForm1HospitalNameLength}},
                          prefix);
    const std::pair<const char*, const QString*> amounts[] = {{"Room and Board", &row.roomAndBoard},
                                                              {"Drugs and Medicine", &row.drugs},
                                                              {"Xray/Labs/Others", &row.others},
                                                              {"O.R. Fee", &row.orFee},
                                                              {"Physician Fee", &row.physicianFee},
                                                              {"Surgeon Fee", &row.surgeonFee},
                                                              {"Anes Fee", &row.anesFee}};
    for (const auto& [label, text] : amounts) {
        // An amount left empty is stored as none.
        if (r.isEmpty() && !text->trimmed().isEmpty()) {
            r = ui::checks::amountRefusal(prefix + QString::fromLatin1(label), *text);
        }
    }
    return r;
}

}  // namespace

QString form1Refusal(const Form1Input& in, const QDate& today) {
    QString r = ui::checks::requiredRefusal(QStringLiteral("PhilHealth #"), in.memberNumber);
    if (r.isEmpty()) {
        r = form1TextsRefusal({{"PhilHealth #", in.memberNumber, 20},
                               {"Patient's PIN #", in.patientPin, 20},
                               {"Last Name", in.lastName, 60},
                               {"First Name", in.firstName, 60},
                               {"Middle Name", in.middleName, 60},
                               {"Street", in.street, 60},
                               {"Barangay", in.barangay, 60},
                               {"ZipCode", in.zipCode, 4},
                               {"Employer #", in.employerNumber, 20},
                               {"Employer", in.employerName, 60},
                               {"Employer Address", in.employerAddress, 70},
                               {"Attending Doctor", in.doctorCode, 20}});
    }
    if (r.isEmpty()) {
        r = ui::checks::dateRefusal(QStringLiteral("Birthdate"), in.birthDate, QDate(1900, 1, 1),
                                    today);
    }
    if (r.isEmpty() && !in.receivedDate.isValid()) {
        r = ui::checks::dateRefusal(QStringLiteral("Date received"), in.receivedDate, {}, {});
    }
    int place = 0;
    for (const OtherHospitalRow& row : in.otherHospitals) {
        ++place;
        if (r.isEmpty() && !row.hospitalName.trimmed().isEmpty()) {
            r = otherHospitalRefusal(row, place);
        }
    }
    return r;
}

}  // namespace claims::form1
