/*
 * Decides whether a member registration or one of its dependents can be kept, and gives the reason
 * as text when it cannot. formTexts and dependentTexts lay out the texts with their box, label and
 * longest length; formRefusal and dependentRefusal run through these lists and stop at the first
 * fault, so the order of a list is also the order in which the clerk hears of problems. An empty
 * string means no objection, and callers must test for it. Nothing is changed or stored here, and
 * today's date comes from the caller.
 */
#include "claims/PmrfChecks.h"

#include "data/FieldChecks.h"

namespace claims::pmrf {

namespace {

// The longest texts the form's fields hold.
constexpr int kPmrfPinLength = 20;
constexpr int kPmrfNameLength = 60;
constexpr int kPmrfExtensionLength = 20;
// Also the limit for the guardian's name, the group enrollment, the proof of income and the entry
// under icOthers.
constexpr int kPmrfPlaceLength = 100;
// Also bounds the telephone contacts, the monthly income and a dependent's relationship and
// citizenship, so a change here reaches all of them.
constexpr int kPmrfNumberLength = 30;
constexpr int kPmrfStreetLength = 150;
constexpr int kPmrfBarangayLength = 60;
constexpr int kPmrfZipLength = 10;
constexpr int kPmrfEmailLength = 100;
constexpr int kPmrfAmendmentLength = 150;
constexpr int kPmrfProfessionLength = 60;

// Gives a box of a numbered group its name: "txtLastName" and 1 become "txtLastName(1)".
QString pmrfIndexedControl(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i);
}

// The lower bound is also the form's "no date", so a birth date left out passes this check.
QString pmrfBirthDateRefusal(const QString& label, const QDate& born, const QDate& today) {
    return data::dateRefusal(label, born, earliestBirthDate(), today);
}

}  // namespace

// The PIN must stay the first entry, since pinRefusal takes its label and length from there. It
// comes apart from the record, so the text is checked as typed.
QList<FieldText> formTexts(const QString& pinAsTyped, const PmrfRecord& f) {
    QList<FieldText> t{
        {QStringLiteral("txtPIN"), QStringLiteral("PIN"), pinAsTyped, kPmrfPinLength}};
    // Same order as the record's names: 0 member, 1 mother, 2 spouse. The index also numbers the
    // boxes, so the three must move together.
    const QString people[3] = {QStringLiteral("Member's"), QStringLiteral("Mother's maiden"),
                               QStringLiteral("Spouse's")};
    for (int i = 0; i < 3; ++i) {
        const PersonName& n = f.names[static_cast<size_t>(i)];
        const QString& who = people[i];
        t << FieldText{pmrfIndexedControl("txtLastName", i), who + QStringLiteral(" last name"),
                       n.last, kPmrfNameLength}
          << FieldText{pmrfIndexedControl("txtFirstName", i), who + QStringLiteral(" first name"),
                       n.first, kPmrfNameLength}
          << FieldText{pmrfIndexedControl("txtExtName", i), who + QStringLiteral(" name extension"),
                       n.extension, kPmrfExtensionLength}
          << FieldText{pmrfIndexedControl("txtMiddleName", i), who + QStringLiteral(" middle name"),
                       n.middle, kPmrfNameLength};
    }
    t << FieldText{QStringLiteral("txtBirthPlace"), QStringLiteral("Place of birth"), f.birthPlace,
                   kPmrfPlaceLength}
      << FieldText{QStringLiteral("txtPHILSYS_IDNum"), QStringLiteral("PhilSys ID number"),
                   f.philsysId, kPmrfNumberLength}
      << FieldText{QStringLiteral("txtTIN"), QStringLiteral("Tax payer identification no."), f.tin,
                   kPmrfNumberLength};
    // The entries refer to the addresses inside the record and do not copy them; they are used up
    // before the method returns.
    const struct {
        const Address& address;
        const char* prefix;
        QString name;
    } addresses[] = {{f.home, "PH", QStringLiteral("Permanent home address")},
                     {f.mailing, "MA", QStringLiteral("Mailing address")}};
    // The prefix joins with each part's name, so the mailing ZIP code belongs to txtMAZipCode.
    for (const auto& a : addresses) {
        const QString prefix = QStringLiteral("txt") + QString::fromLatin1(a.prefix);
        t << FieldText{prefix + QStringLiteral("HouseStreet"), a.name, a.address.street,
                       kPmrfStreetLength}
          << FieldText{prefix + QStringLiteral("Barangay"), a.name + QStringLiteral(": barangay"),
                       a.address.barangay, kPmrfBarangayLength}
          << FieldText{prefix + QStringLiteral("ZipCode"), a.name + QStringLiteral(": ZIP code"),
                       a.address.zipCode, kPmrfZipLength};
    }
    const QString contacts[4] = {QStringLiteral("Home telephone"), QStringLiteral("Mobile number"),
                                 QStringLiteral("Business telephone"),
                                 QStringLiteral("E-mail address")};
    // Index 3 is the e-mail address, which may have 100 characters where the telephone numbers
    // have 30.
    for (int k = 0; k < 4; ++k) {
        t << FieldText{pmrfIndexedControl("txtIfAbroadContact", k), contacts[k],
                       f.contacts[static_cast<size_t>(k)],
                       k == 3 ? kPmrfEmailLength : kPmrfNumberLength};
    }
    // Boxes count from 0 and the clerk's labels from 1: txtUpdateFrom(0) is "Updating/amendment 1:
    // FROM".
    for (int k = 0; k < 5; ++k) {
        const Amendment& a = f.amendments[static_cast<size_t>(k)];
        t << FieldText{pmrfIndexedControl("txtUpdateFrom", k),
                       QStringLiteral("Updating/amendment %1: FROM").arg(k + 1), a.from,
                       kPmrfAmendmentLength}
          << FieldText{pmrfIndexedControl("txtUpdateTo", k),
                       QStringLiteral("Updating/amendment %1: TO").arg(k + 1), a.to,
                       kPmrfAmendmentLength};
    }
    t << FieldText{QStringLiteral("txtGroupEnrollment"), QStringLiteral("Group enrollment"),
                   f.groupEnrollment, kPmrfPlaceLength}
      << FieldText{QStringLiteral("txtPRA"), QStringLiteral("PRA SRRV No."), f.pra,
                   kPmrfNumberLength}
      << FieldText{QStringLiteral("txtACR"), QStringLiteral("ACR I-Card No."), f.acr,
                   kPmrfNumberLength}
      << FieldText{QStringLiteral("txtICOthers"), QStringLiteral("Others"), f.icOthers,
                   kPmrfPlaceLength}
      << FieldText{QStringLiteral("txtIncome(0)"), QStringLiteral("Proof of income"), f.income[0],
                   kPmrfPlaceLength}
      << FieldText{QStringLiteral("txtIncome(1)"), QStringLiteral("Profession"), f.income[1],
                   kPmrfProfessionLength}
      << FieldText{QStringLiteral("txtIncome(2)"), QStringLiteral("Monthly income"), f.income[2],
                   kPmrfNumberLength}
      << FieldText{QStringLiteral("txtPWDNo"), QStringLiteral("PWD ID No."), f.pwdNo,
                   kPmrfNumberLength}
      << FieldText{QStringLiteral("txtGName"), QStringLiteral("Guardian's name"), f.guardianName,
                   kPmrfPlaceLength}
      << FieldText{QStringLiteral("txtGPAddress"), QStringLiteral("Guardian's address"),
                   f.guardianAddress, kPmrfStreetLength}
      << FieldText{QStringLiteral("txtGuardian(0)"), QStringLiteral("PIN of guardian"),
                   f.guardianPin, kPmrfPinLength};
    return t;
}

// Last and first name must stay entries 0 and 1, because dependentRefusal picks the required names
// by position.
QList<FieldText> dependentTexts(const Dependent& d, const QString& who) {
    return {{QStringLiteral("txDDtLastName(0)"), who + QStringLiteral(" last name"), d.last,
             kPmrfNameLength},
            {QStringLiteral("txtDDFirstName(0)"), who + QStringLiteral(" first name"), d.first,
             kPmrfNameLength},
            {QStringLiteral("txtDDExtName(0)"), who + QStringLiteral(" name extension"),
             d.extension, kPmrfExtensionLength},
            {QStringLiteral("txtDDMiddleName(0)"), who + QStringLiteral(" middle name"), d.middle,
             kPmrfNameLength},
            {QStringLiteral("txtDDRelationship(0)"), who + QStringLiteral(" relationship"),
             d.relationship, kPmrfNumberLength},
            {QStringLiteral("txtDDCitizenship(0)"), who + QStringLiteral(" citizenship"),
             d.citizenship, kPmrfNumberLength}};
}

QString formRefusal(const QString& pinAsTyped, const PmrfRecord& f, bool memberTypeChosen,
                    const QDate& today) {
    if (f.purpose.isEmpty()) {
        return QStringLiteral(
            "Is this intended for REGISTRATION or UPDATING/AMENDMENT? Kindly specify.");
    }
    if (f.sex.isEmpty()) {
        return QStringLiteral("Required Field: Sex");
    }
    if (f.civilStatus.isEmpty()) {
        return QStringLiteral("Required Field: Civil Status");
    }
    if (!memberTypeChosen) {
        return QStringLiteral("Required Field: Member Type");
    }
    // The PIN's length and characters are tested here as well, ahead of the citizenship, so the
    // loop below meets a PIN that has already passed.
    if (QString r = pinRefusal(pinAsTyped); !r.isEmpty()) {
        return r;
    }
    if (f.citizenship.isEmpty()) {
        return QStringLiteral("Required Field: Citizenship");
    }
    for (const FieldText& t : formTexts(pinAsTyped, f)) {
        if (QString r = data::textRefusal(t.label, t.text, t.maxLength); !r.isEmpty()) {
            return r;
        }
    }
    if (QString r = pmrfBirthDateRefusal(QStringLiteral("Date of birth"), f.birthDate, today);
        !r.isEmpty()) {
        return r;
    }
    // The last check's answer is the form's answer: empty when this date passes too.
    return pmrfBirthDateRefusal(QStringLiteral("Guardian's date of birth"), f.guardianBirthDate,
                                today);
}

QString pinRefusal(const QString& pinAsTyped) {
    if (!isValidPin(pinAsTyped)) {
        return QStringLiteral("Invalid PIN");
    }
    // An empty record is enough, as only the first entry is used; the length limit thus stays in
    // one place.
    const FieldText pin = formTexts(pinAsTyped, PmrfRecord()).first();
    return data::textRefusal(pin.label, pin.text, pin.maxLength);
}

QString dependentRefusal(const Dependent& d, const QDate& today, const QString& who) {
    const QList<FieldText> texts = dependentTexts(d, who);
    // A mononym with a blank last name and the first name "ANA" gives true and skips the required
    // names. With both blank it gives false, so the loop refuses the last name as for anyone else.
    // Spaces alone count as blank.
    const bool oneName = d.mononym && !(d.last.trimmed().isEmpty() && d.first.trimmed().isEmpty());
    if (!oneName) {
        for (int i = 0; i < 2; ++i) {
            if (QString r = data::requiredRefusal(texts[i].label, texts[i].text); !r.isEmpty()) {
                return r;
            }
        }
    }
    // Runs for a mononym too: a name that may be empty must still fit its field.
    for (const FieldText& t : texts) {
        if (QString r = data::textRefusal(t.label, t.text, t.maxLength); !r.isEmpty()) {
            return r;
        }
    }
    return pmrfBirthDateRefusal(who + QStringLiteral(" date of birth"), d.birthDate, today);
}

}  // namespace claims::pmrf
