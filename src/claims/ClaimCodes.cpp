/*
 * Translates between option indexes and the short codes a claim stores. Most pairs of functions
 * hold the same ordered list of codes, one indexing into it and the other searching it, so a list
 * must be changed in both places or a saved choice loads as another. The searches are exact and
 * case-sensitive. Unknown codes give -1 unless the function picks a default option.
 */
#include "claims/ClaimCodes.h"

#include <QStringList>

namespace claims {

namespace {

// An index outside the list, -1 included, gives an empty code, which is how "none selected" is
// stored.
QString codeAt(const QStringList& codes, int option) {
    return option >= 0 && option < codes.size() ? codes.at(option) : QString();
}

// The option of an exact code; -1 when no option has it.
int optionOf(const QStringList& codes, const QString& code) {
    return codes.indexOf(code);
}

// With the letters "ENH" and the first and third boxes ticked, the result is "EBH": the unticked
// second position takes its own filler, B.
QString positional(const Ticks& ticked, const char* letters) {
    static const char* const off = "ABC";
    QString code;
    for (int i = 0; i < 3; ++i)
        code += QLatin1Char(ticked[i] ? letters[i] : off[i]);
    return code;
}

// Taking the last character from the right lets a short code work: "H" fails the first test, has
// no second character, and still ticks the third box. "EBH" ticks the first and third.
Ticks ticksOf(const QString& code, const char* letters) {
    return Ticks{code.left(1) == QLatin1Char(letters[0]), code.mid(1, 1) == QLatin1Char(letters[1]),
                 code.right(1) == QLatin1Char(letters[2])};
}

}  // namespace

// Empty text is refused explicitly, as the loop would otherwise accept it.
bool isWhollyNumeric(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

QString sexCode(bool femaleSelected) {
    return femaleSelected ? QStringLiteral("F") : QStringLiteral("M");
}

// Surrounding blanks are ignored. With 5 entries, "3" gives index 2, while "6", "0" and "x" give
// -1.
int memberTypeOption(const QString& code, int entries) {
    bool number = false;
    const int n = code.trimmed().toInt(&number);
    return number && n >= 1 && n <= entries ? n - 1 : -1;
}

// "Self" and no selection both give an empty code, so whether a choice was made cannot be told
// from the code afterwards.
QString relationshipCode(int option) {
    return codeAt({"", "S", "C", "P"}, option);
}
int relationshipOption(const QString& code) {
    const int option = optionOf({"", "S", "C", "P"}, code);
    return option < 0 ? 0 : option;
}
QString relationshipText(const QString& code) {
    const int option = optionOf({"S", "C", "P"}, code);
    return codeAt({"Spouse", "Child", "Parent"}, option);
}

QString conditionCode(int option) {
    return codeAt({"D", "E"}, option);
}

QString caseCode(int option) {
    return codeAt({"O", "I", "C", "D"}, option);
}
int caseOption(const QString& code) {
    return optionOf({"O", "I", "C", "D"}, code);
}
// Goes through the option index: "I" is option 1 and so is captioned "B".
QString caseCaption(const QString& code) {
    return codeAt({"A", "B", "C", "D"}, caseOption(code));
}

QString dispositionCode(int option) {
    return codeAt({"I", "R", "H", "A", "E", "T"}, option);
}
// An unknown or empty code falls back to option 0, so saving that selection again writes "I".
int dispositionOption(const QString& code) {
    const int option = optionOf({"I", "R", "H", "A", "E", "T"}, code);
    return option < 0 ? 0 : option;
}

QString accommodationCode(int option) {
    return option == 0 ? QStringLiteral("P") : QStringLiteral("N");
}
int accommodationOption(const QString& code) {
    return code == QLatin1String("P") ? 0 : 1;
}

QString tbDotsCode(int option) {
    return codeAt({"I", "M"}, option);
}
int tbDotsOption(const QString& code) {
    return optionOf({"I", "M"}, code);
}

QString newbornCareCode(const Ticks& ticked) {
    return positional(ticked, "ENH");
}
QString paidByCode(const Ticks& ticked) {
    return positional(ticked, "MHO");
}
Ticks newbornCareTicks(const QString& code) {
    return ticksOf(code, "ENH");
}
Ticks paidByTicks(const QString& code) {
    return ticksOf(code, "MHO");
}
// Matches one-letter codes only; a three-letter code such as "EBH" gives -1 and belongs to
// newbornCareTicks.
int newbornCareOption(const QString& code) {
    return optionOf({"E", "N", "H"}, code);
}

QString hearingCode(int ticked) {
    return codeAt({"P", "R", "X"}, ticked);
}
int hearingOption(const QString& code) {
    return optionOf({"P", "R", "X"}, code);
}

QString consentRelationshipCode(int option) {
    return codeAt({"S", "C", "P", "I", "O"}, option);
}
// The empty entry at the end makes an empty code load as option 5. The saving side needs no such
// entry, because index 5 is past its list and gives an empty code anyway.
int consentRelationshipOption(const QString& code) {
    return optionOf({"S", "C", "P", "I", "O", ""}, code);
}
QString consentReasonCode(int option) {
    return codeAt({"I", "O"}, option);
}
int consentReasonOption(const QString& code) {
    return optionOf({"I", "O", ""}, code);
}
QString consentThumbmarkCode(int option) {
    return codeAt({"P", "R"}, option);
}
int consentThumbmarkOption(const QString& code) {
    return optionOf({"P", "R", ""}, code);
}
QString consentSignedByCode(int option) {
    return codeAt({"P", "R"}, option);
}
// There is no empty entry here, so an empty code selects neither option.
int consentSignedByOption(const QString& code) {
    return optionOf({"P", "R"}, code);
}

QString transmittalLetter(TransCategory selected, const QString& memberTypeName) {
    switch (selected) {
        case TransCategory::Employed:
            return QStringLiteral("E");
        case TransCategory::Pensioner:
            return QStringLiteral("P");
        case TransCategory::Nhts:
            return QStringLiteral("N");
        case TransCategory::FourPs:
            return QStringLiteral("M");
        case TransCategory::Poc:
            return QStringLiteral("T");
        case TransCategory::Lgu:
            return QStringLiteral("L");
        case TransCategory::None:
        case TransCategory::Third:
            // Neither of these options has a letter of its own, so the membership type name
            // decides below.
            break;
    }
    const int type =
        optionOf({"SSS", "GSIS", "Senior Citizen", "Others"}, memberTypeName.trimmed());
    return codeAt({"S", "I", "C", "X"}, type);
}

TransCategory transmittalOption(const QString& letter) {
    // The two arrays are matched by position and must keep the same length and order. "S" and "I"
    // both lead to the third option: "GSIS" under it is saved as "I" and loads back as Third.
    static const QStringList letters{"E", "P", "S", "I", "N", "M", "T", "L"};
    static const TransCategory options[] = {TransCategory::Employed, TransCategory::Pensioner,
                                            TransCategory::Third,    TransCategory::Third,
                                            TransCategory::Nhts,     TransCategory::FourPs,
                                            TransCategory::Poc,      TransCategory::Lgu};
    const int i = letters.indexOf(letter);
    return i < 0 ? TransCategory::None : options[i];
}

}  // namespace claims
