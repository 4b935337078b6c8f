#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace data {
class Db;
}

namespace transmittal {

// What a transmittal letter is requested with: the report viewer's letter kind and the values
// its parameters take. A value left unset (the trial letter's month, ...) keeps the viewer's
// previous one; the trial letter's number is always empty.
struct Letter {
    bool caseKinds = false;  // sites with case kinds: the case-type name and two flags
    QString memberTypeCode;  // the membership code whose name and addresses are printed
    QString fexorKind;       // "HEMODIALYSIS" or "CHEMOTHERAPY" by cancer treatment, else ""
    QString caseTypeName;
    bool hemo = false;
    bool voluntary = false;
    bool withPBEF = false;  // the PBEF code is passed (kept apart by it)
    int pbef = 3;
    QString userId;
    QDate dateSigned;
    bool direct = false;
    // The formats the clerk ticked on the transmittal window ("Old Format", "RT-PCR Format").
    bool oldFormat = false;
    bool rtpcrFormat = false;
    bool full = true;  // false: the trial letter, without a number
    bool refiled = false;
    QString transmittalNum;
    QString patientType;
    bool eclaims = false;
    // The month and year printed ("For the month of"): the transmittal's own month (of
    // dateSigned), or the admission month monthOf when the claims were chosen by admission date.
    bool byAdmissionDate = false;
    QDate monthOf;
    // The rows the letter is shown from: a private copy taken before it is shown (the trial
    // letter's); none: the hospital's database.
    std::shared_ptr<data::Db> rows;
};

// The letter's month text: the month name and year of the transmittal date, or of the
// admission month when the claims were chosen by it ("March 2014"; "" without a date).
QString letterMonth(const Letter& letter);

// The letter's type text where kept apart by cancer treatment, of the patient kind chosen: Hemo,
// else Chemo, else "".
QString fexorKind(bool hemo, bool chemo);

// The transmittal milestone of each claim's quality objective, after its letter.
void updateQualityObjectives(const QStringList& ids, const QString& user, const QString& date);

// Sets the viewer's properties for the letter in their order and shows it modal; a letter of
// copied rows is shown from them and lets go of them when the viewer closes.
void showLetter(const Letter& letter);

}  // namespace transmittal
