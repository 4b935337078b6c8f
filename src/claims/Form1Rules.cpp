/*
 * Decides the questions of Claim Form 1 from the values passed in, without reading the database or
 * the clock. The accreditation check is a chain of early returns, so each case relies on the
 * earlier ones having been ruled out, and its result tells the window what to do with Save. The
 * other functions stand alone and turn codes, list positions and typed texts into one another. The
 * save takes the name of its registration table from here.
 */
#include "claims/Form1Rules.h"

#include "claims/ClaimCodes.h"
#include "computation/DoctorFeeGrid.h"
#include "data/LookupSupport.h"
#include "ui/values/Conversions.h"

namespace claims::form1 {

namespace {

// A text that cannot be read gives a null date, which the caller has to test before comparing.
QDate form1DateOf(const QString& text) {
    const QDateTime dt = data::lookup::readDateText(text.trimmed());
    return dt.isValid() ? dt.date() : QDate();
}

}  // namespace

// saveEnabled is set only for NotAccredited, Expired, Expiring and Valid; the other outcomes leave
// it empty, so Save stays as the window had it.
AccreditationResult checkAccreditation(const AccreditationInput& in) {
    AccreditationResult r;
    // Stands for an admission that could not be opened. A validity period starting in 2012, for
    // example, begins after 30 December 1899, so such an admission ends as OutOfPeriod.
    QDate admitted = kZeroDate;
    if (in.admission == AdmissionFound::NoDate) {
        r.outcome = AccreditationOutcome::InvalidAdmissionDate;
        r.message =
            QStringLiteral("Invalid Admission Date! Please contact EDP personnel for assistance.");
        return r;
    }
    if (in.admission == AdmissionFound::Dated) {
        admitted = in.admissionDate;
    }
    const QString name = in.doctorName.trimmed();
    // One missing end is enough to count as no period. Without a doctor code there is nobody to
    // warn about, so that case returns without a message.
    if (in.expiryText.isEmpty() || in.validFromText.isEmpty()) {
        if (in.doctorCode.isEmpty()) {
            r.outcome = AccreditationOutcome::NoDoctor;
            return r;
        }
        r.outcome = AccreditationOutcome::NotAccredited;
        r.saveEnabled = false;
        r.warning = true;
        r.message = QStringLiteral("Dr. ") + name +
                    QStringLiteral(
                        " is a Non-Philhealth Accredited. No Philhealth Validity "
                        "Period found.");
        return r;
    }
    if (in.expiryText == QStringLiteral("/1/1900") ||
        in.validFromText == QStringLiteral("1/1/1900")) {
        r.outcome = AccreditationOutcome::PlaceholderPeriod;
        r.message = QStringLiteral("Invalid Validity Period! ") + QStringLiteral(" ") +
                    in.validFromText + QStringLiteral(" to ") + in.expiryText +
                    QStringLiteral(". ") +
                    QStringLiteral(
                        "Please Verify the Doctor's validation period on the Build "
                        "File.");
        return r;
    }
    const QDate from = form1DateOf(in.validFromText);
    const QDate expiry = form1DateOf(in.expiryText);
    // Both ends belong to the period: an admission on the first or the last day passes. The
    // validity tests come first, as a date that could not be read must not be compared; it is
    // treated as out of the period.
    if (!from.isValid() || !expiry.isValid() || from > admitted || expiry < admitted) {
        r.outcome = AccreditationOutcome::OutOfPeriod;
        r.warning = true;
        r.message = QStringLiteral(
                        "Patient's confinement is out of the  Philhealth "
                        "Accreditation Validity Period of Dr. ") +
                    name + QStringLiteral(": ") + in.validFromText + QStringLiteral(" to ") +
                    in.expiryText;
        return r;
    }
    // The days left count from today and not from the admission, so a licence that covered the
    // confinement can still come out as expired. With today 10 June and expiry 25 June the first
    // argument is 15; after the expiry it is negative.
    const computation::AccreditationReminder reminder =
        computation::accreditationReminder(in.today.daysTo(expiry), ui::Val(in.daysToPromptText));
    // Holds for the two reminder cases; the None case takes it back.
    r.warning = true;
    switch (reminder) {
        case computation::AccreditationReminder::Expired:
            r.outcome = AccreditationOutcome::Expired;
            r.saveEnabled = false;
            r.message = QStringLiteral("PhilHealth Accreditation License for Dr. ") + name +
                        QStringLiteral(" was already expired : ") + in.expiryText;
            break;
        case computation::AccreditationReminder::Expiring:
            r.outcome = AccreditationOutcome::Expiring;
            r.saveEnabled = true;
            r.message = QStringLiteral("PhilHealth Accreditation License for Dr. ") + name +
                        QStringLiteral(" will be expired on : ") + in.expiryText;
            break;
        case computation::AccreditationReminder::None:
            r.outcome = AccreditationOutcome::Valid;
            r.saveEnabled = true;
            r.warning = false;
            break;
    }
    return r;
}

bool relationshipNeedsConfirmation(const QString& recorded, const QString& chosen) {
    return recorded != kNoRelationshipOnRecord && recorded != chosen;
}

int relationshipOptionOf(const QString& code) {
    if (code.isEmpty()) {
        return 0;
    }
    if (code == QStringLiteral("S")) {
        return 1;
    }
    if (code == QStringLiteral("C")) {
        return 2;
    }
    if (code == QStringLiteral("P")) {
        return 3;
    }
    // An unknown code, a lower-case "s" included, selects nothing, so it is not shown as SELF.
    return -1;
}

QString memberTypeCode(int listPosition) {
    // Positions start at 0 and codes at 1, which leaves "0" free for no selection: the first entry
    // gives "1".
    return QString::number(listPosition < 0 ? 0 : listPosition + 1);
}

QString usedPinTable(const QString& idNum) {
    // Returns one of two fixed names, which lets the save join the result into its statement,
    // where a table name cannot be a bound value.
    return isWhollyNumeric(idNum.trimmed()) ? QStringLiteral("Patient_Data.tbPatient")
                                            : QStringLiteral("Patient_Data.tbOutPatient");
}

QString replaceString(const QString& source, const QString& find, const QString& replacement) {
    if (find.isEmpty()) {
        // An empty text is found at every position, so the loop below would never end.
        return source;
    }
    QString result = source;
    qsizetype from = 0;
    while (true) {
        // For example, taking "ab" out of "aabb" first leaves "ab", which the restart from 0 finds
        // and removes too. Replacing "a" by "aa" instead continues behind the inserted text, as a
        // restart would find it again without end.
        const qsizetype at = result.indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0) {
            return result;
        }
        result.replace(at, find.size(), replacement);
        // The search starts over, as the text may hold a new occurrence where the two met;
        // after a replacement that holds the text itself it goes on behind it.
        from = replacement.contains(find, Qt::CaseInsensitive) ? at + replacement.size() : 0;
    }
}

bool otherHospitalPeriodValid(const QString& cell) {
    const QString text = cell.trimmed();
    if (text.size() < 10) {
        return false;
    }
    // The first and last ten characters are read as dates, and what stands between them is not
    // looked at. The blank editor text is long enough to get here and fails because its parts are
    // no dates.
    const QDate start = QDate::fromString(text.left(10), QStringLiteral("MM/dd/yyyy"));
    const QDate end = QDate::fromString(text.right(10), QStringLiteral("MM/dd/yyyy"));
    return start.isValid() && end.isValid() && start <= end;
}

// The thousands commas go before the number is read, and none are put back: "1,500.5" becomes
// "1500.50".
QString amountCellText(const QString& typed) {
    QString plain = typed.trimmed();
    plain.remove(QLatin1Char(','));
    return QString::number(ui::Val(plain), 'f', 2);
}

}  // namespace claims::form1
