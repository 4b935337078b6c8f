// What Claim Form 1 may hold: each text within its box's length and without control
// characters, real dates, and amounts of the confinements in other hospitals.
#include "claims/Form1Save.h"
#include "data/FieldChecks.h"
#include "ui/values/Conversions.h"

namespace claims::form1 {

namespace {

// One entry of a length check. The label goes behind the prefix into the clerk's message and is
// read as Latin-1, so it must hold no other characters.
struct Form1Text {
    const char* label;
    QString text;
    int maxLength;
};

// The other-hospital grid's period (two dates and a hyphen) and the longest hospital name.
constexpr int kForm1PeriodLength = 21;
constexpr int kForm1HospitalNameLength = 100;

// The other-hospital amounts: not negative, up to what their column holds.
data::AmountRule form1AmountRule() {
    data::AmountRule rule;
    // The raw value counts ten-thousandths, so its last four digits are decimals:
    // 999999999999999900 / 10000 = 99,999,999,999,999.99.
    rule.largest = ui::Money::fromRaw(999999999999999900);  // 99,999,999,999,999.99
    return rule;
}

// Stops at the first text that is refused, so the order of the list decides which message the
// clerk sees; an empty result means that every text fits.
QString form1TextsRefusal(const QList<Form1Text>& texts, const QString& prefix = QString()) {
    for (const Form1Text& t : texts) {
        const QString r =
            data::textRefusal(prefix + QString::fromLatin1(t.label), t.text, t.maxLength);
        if (!r.isEmpty()) {
            return r;
        }
    }
    return QString();
}

// Checks the two texts before the amounts and keeps the first refusal. The place counts from 1 and
// goes into the prefix, so the clerk can tell which row is meant.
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
            r = data::amountRefusal(prefix + QString::fromLatin1(label), *text, form1AmountRule());
        }
    }
    return r;
}

}  // namespace

QString form1AmountText(const QString& typed) {
    const QString t = typed.trimmed();
    // A blank cell ends here as the empty text, before checkAmount, so it is stored as none and
    // not read as an amount.
    return t.isEmpty() ? t : ui::CStr(data::checkAmount(QString(), t, form1AmountRule()));
}

// Each step runs only while r is still empty, so the clerk gets one message at a time: first what
// must be given, then the lengths, the dates and last the grid. A new check needs the same guard,
// or it would overwrite an earlier refusal.
QString form1Refusal(const Form1Input& in, const QDate& today) {
    // What the clerk left unchosen is refused, never taken for a choice.
    QString r = in.relationshipChosen
                    ? QString()
                    : data::requiredRefusal(QStringLiteral("Relationship"), QString());
    if (r.isEmpty()) {
        r = data::requiredRefusal(QStringLiteral("PhilHealth #"), in.memberNumber);
    }
    if (r.isEmpty()) {
        r = data::requiredRefusal(QStringLiteral("Sex"), in.sex);
    }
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
        r = data::dateRefusal(QStringLiteral("Birthdate"), in.birthDate, QDate(1900, 1, 1), today);
    }
    // Only a date that is not valid is handed over, and without bounds; a valid received date
    // passes however old or far ahead it is.
    if (r.isEmpty() && !in.receivedDate.isValid()) {
        r = data::dateRefusal(QStringLiteral("Date received"), in.receivedDate, {}, {});
    }
    int place = 0;
    for (const OtherHospitalRow& row : in.otherHospitals) {
        // Skipped rows are counted as well, so the message names the place in the grid: with row 2
        // left blank, a refusal in the row below it still says row 3.
        ++place;
        // writeForm1 leaves out rows by this same test, so a row that goes unchecked here is not
        // stored either; the two conditions must change together.
        if (r.isEmpty() && !row.hospitalName.trimmed().isEmpty()) {
            r = otherHospitalRefusal(row, place);
        }
    }
    return r;
}

}  // namespace claims::form1
