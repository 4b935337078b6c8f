/*
 * Turns libxml2's validity messages about one CLAIM element into lines for a clerk. The
 * constructor parses the document type twice, once as shipped and once with two content models
 * rewritten, and check() runs a claim through both, gathering the messages in one text. That text
 * is split into lines, matched against three patterns, worded through the two tables and freed of
 * repeats. The parsed types are kept between calls, so one validator serves a whole transmittal.
 */
#include "transmittal/eClaimsValidation.h"

#include <libxml/parser.h>
#include <libxml/valid.h>

#include <QFile>
#include <QRegularExpression>
#include <cstdarg>
#include <cstdio>

#include "transmittal/eClaimsWriter.h"

namespace transmittal {

QString eClaimsFieldWords(const QString& attribute) {
    static const QHash<QString, QString> words = {
        {"pMemberLastName", "the member's last name"},
        {"pMemberFirstName", "the member's first name"},
        {"pMemberMiddleName", "the member's middle name"},
        {"pMemberBirthDate", "the member's birth date"},
        {"pMailingAddress", "the mailing address"},
        {"pZipCode", "the zip code"},
        {"pPatientPIN", "the patient's PIN"},
        {"pPatientLastName", "the patient's last name"},
        {"pPatientFirstName", "the patient's first name"},
        {"pPatientMiddleName", "the patient's middle name"},
        {"pPatientBirthDate", "the patient's birth date"},
        {"pEmployerName", "the employer's name"},
        {"pAdmissionDiagnosis", "the admitting diagnosis"},
        {"pDischargeDiagnosis", "the final diagnosis"},
        {"pReferralReasons", "the reason for referral"},
        {"pRelatedProcedure", "a procedure's description"},
        {"pDoctorLastName", "a doctor's last name"},
        {"pDoctorFirstName", "a doctor's first name"},
        {"pDoctorMiddleName", "a doctor's middle name"},
        {"pGenericName", "a drug's generic name"},
        {"pBrandName", "a drug's brand name"},
        {"pPreparation", "a drug's preparation"},
        {"pPhilhealthClaimType", "the claim type"},
        {"pPatientType", "the patient type (in- or out-patient)"},
        {"pIsEmergency", "the emergency mark"},
        {"pMemberPIN", "the member's PIN"},
        {"pMemberShipType", "the membership type"},
        {"pMemberSex", "the member's sex"},
        {"pPatientIs", "the patient's relation to the member"},
        {"pPatientSex", "the patient's sex"},
        {"pPatientReferred", "the referral mark"},
        {"pDisposition", "the disposition"},
        {"pAccommodationType", "the accommodation (private or non-private)"},
        {"pLaterality", "the laterality of a procedure"},
        {"pEssentialNewbornCare", "newborn care: essential newborn care"},
        {"pNewbornHearingScreeningTest", "newborn care: the hearing screening test"},
        {"pNewbornScreeningTest", "newborn care: the newborn screening test"},
        {"pDrying", "newborn care: drying"},
        {"pSkinToSkin", "newborn care: skin-to-skin contact"},
        {"pCordClamping", "newborn care: cord clamping"},
        {"pProphylaxis", "newborn care: eye prophylaxis"},
        {"pWeighing", "newborn care: weighing"},
        {"pVitaminK", "newborn care: vitamin K"},
        {"pBCG", "newborn care: BCG"},
        {"pNonSeparation", "newborn care: non-separation of mother and baby"},
        {"pHepatitisB", "newborn care: hepatitis B vaccine"},
        {"pWithCoPay", "a doctor's co-pay mark"},
        {"pEnoughBenefits", "the consumption of benefits"},
        {"pMemberPatient", "paid by: member/patient"},
        {"pHMO", "paid by: HMO"},
        {"pOthers", "paid by: others"},
        {"pDrugsMedicinesSupplies", "drugs and medicines bought outside"},
        {"pExaminations", "examinations done outside"},
        {"pZBenefitCode", "the Z-benefit package code"},
        {"pDiagnosticType", "the kind of a diagnostic line"},
    };
    return words.value(attribute, attribute);
}

namespace {

// What each element of the layout means to a clerk.
QString elementWords(const QString& element) {
    static const QHash<QString, QString> words = {
        {"CLAIM", "the claim"},
        {"CF1", "Claim Form 1"},
        {"CF2", "Claim Form 2 (its diagnoses, doctors and consumption of benefits)"},
        {"DIAGNOSIS", "the diagnoses"},
        {"DISCHARGE", "a discharge diagnosis (its ICD-10 and RVS codes)"},
        {"SPECIAL", "the special considerations"},
        {"NCP", "newborn care"},
        {"CONSUMPTION", "the consumption of benefits"},
        {"ALLCASERATE", "the case rates"},
        {"CASERATE", "a case rate"},
        {"ZBENEFIT", "the Z benefit"},
        {"PARTICULARS", "the drugs and medicines"},
        {"DOCUMENTS", "the documents"},
    };
    return words.value(element, element);
}

// Validity messages of one check, as the validator gives them.
struct Collected {
    // Messages follow one another here without a separator of ours; check() splits them at
    // libxml2's own line feeds.
    QString text;
};

// The context is the pointer that check() stores as userData. A message longer than 4095 bytes is
// cut there, since the last byte of the buffer holds the terminator.
extern "C" void collectMessage(void* context, const char* format, ...) {
    char line[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    static_cast<Collected*>(context)->text += QString::fromUtf8(line);
}

extern "C" void ignoreMessage(void*, const char*, ...) {}

// The caller owns the result and must free it with xmlFreeDtd. A text that libxml2 cannot parse
// throws, so the result is not null.
xmlDtdPtr parseDtd(const QByteArray& text) {
    xmlParserInputBufferPtr input = xmlParserInputBufferCreateMem(
        text.constData(), static_cast<int>(text.size()), XML_CHAR_ENCODING_UTF8);
    // The buffer belongs to the DTD parser from here on.
    xmlDtdPtr dtd =
        input == nullptr ? nullptr : xmlIOParseDTD(nullptr, input, XML_CHAR_ENCODING_UTF8);
    if (dtd == nullptr) {
        throw eClaimsError(
            QStringLiteral("The insurer's eClaims document type could not be read; the program's "
                           "installation is incomplete."));
    }
    return dtd;
}

// The values an enumerated attribute of the document type accepts, "S, G, I".
QString acceptedValues(xmlDtdPtr dtd, const QString& element, const QString& attribute) {
    const QByteArray e = element.toUtf8();
    const QByteArray a = attribute.toUtf8();
    xmlAttributePtr declared =
        xmlGetDtdAttrDesc(dtd, reinterpret_cast<const xmlChar*>(e.constData()),
                          reinterpret_cast<const xmlChar*>(a.constData()));
    QStringList values;
    // An attribute that is undeclared or has no list of values skips the loop and gives an empty
    // text.
    for (xmlEnumerationPtr v = declared == nullptr ? nullptr : declared->tree; v != nullptr;
         v = v->next) {
        values << QString::fromUtf8(reinterpret_cast<const char*>(v->name));
    }
    return values.join(QStringLiteral(", "));
}

}  // namespace

QByteArray insurerDtd() {
    QFile f(QStringLiteral(":/eclaims/eClaimsDef-1.9.dtd"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Both rewrites must find their declaration. When one does not, the text is emptied and stays
// empty, so a type with just one model rewritten is not returned.
QByteArray deterministicDtd() {
    QString text = QString::fromUtf8(insurerDtd());
    const auto replace = [&](const char* element, const char* model) {
        const QRegularExpression declaration(
            QStringLiteral("<!ELEMENT %1 [^>]*>").arg(QString::fromLatin1(element)));
        if (!declaration.match(text).hasMatch()) {
            text.clear();
            return;
        }
        text.replace(declaration,
                     QStringLiteral("<!ELEMENT %1 %2>")
                         .arg(QString::fromLatin1(element), QString::fromLatin1(model)));
    };
    // The first child picks the branch, so one element of lookahead decides. ICDCODE ICDCODE
    // RVSCODES follows the left branch and a lone RVSCODES the right one; a DISCHARGE without
    // children fits neither.
    replace("DISCHARGE", "((ICDCODE+, RVSCODES*) | RVSCODES+)");
    // Here too the first child decides: DRGMED DRGMED XLSO and XLSO DRGMED pass, DRGMED XLSO
    // DRGMED does not.
    replace("PARTICULARS", "((DRGMED+, XLSO*) | (XLSO+, DRGMED*))");
    return text.toUtf8();
}

// Owns both parsed types. The null tests serve a constructor that stopped after the first parse or
// before it.
struct eClaimsValidator::Dtds {
    xmlDtdPtr insurer = nullptr;
    xmlDtdPtr twin = nullptr;
    ~Dtds() {
        if (insurer != nullptr) {
            xmlFreeDtd(insurer);
        }
        if (twin != nullptr) {
            xmlFreeDtd(twin);
        }
    }
};

eClaimsValidator::eClaimsValidator() : dtds_(std::make_unique<Dtds>()) {
    xmlInitParser();
    dtds_->insurer = parseDtd(insurerDtd());
    // If this parse throws, the validator's destructor does not run, but the member dtds_ is
    // already built and its destruction frees the insurer's type.
    dtds_->twin = parseDtd(deterministicDtd());
}

// Defined here because unique_ptr can delete Dtds only where the struct is complete.
eClaimsValidator::~eClaimsValidator() = default;

QStringList eClaimsValidator::check(const QByteArray& claimXml, const QString& claimNumber,
                                    const QStringList& alreadySaid) const {
    const QString prefix = QStringLiteral("Claim %1: ").arg(claimNumber);
    // The flags keep the parser off the network and stop it from printing errors itself. A claim
    // that cannot be parsed yields a single problem, as there is no tree to validate.
    xmlDocPtr doc =
        xmlReadMemory(claimXml.constData(), static_cast<int>(claimXml.size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        return {prefix + QStringLiteral("its eClaims text is not well-formed XML.")};
    }
    Collected collected;
    xmlValidCtxtPtr context = xmlNewValidCtxt();
    context->userData = &collected;
    context->error = collectMessage;
    context->warning = ignoreMessage;
    // The twin decides the two elements the first pass may skip. The attribute declarations are
    // the same in both, so a bad attribute is reported twice and reduced to one line below. The
    // return value is not needed: the gathered messages tell whether the claim is valid.
    for (xmlDtdPtr dtd : {dtds_->insurer, dtds_->twin}) {
        xmlValidateDtd(context, doc, dtd);
    }
    // The messages are copies in collected, so the tree can go before they are read.
    xmlFreeValidCtxt(context);
    xmlFreeDoc(doc);

    // The patterns depend on libxml2's English wording. For Value "X" for attribute pMemberSex of
    // CF1, the captures are X, pMemberSex and CF1, which become: the member's sex "X" is not one
    // the insurer accepts, followed by the accepted values in brackets.
    static const QRegularExpression badValue(
        QStringLiteral("^Value \"(.*)\" for attribute (\\w+) of (\\w+) is not among the "
                       "enumerated set"));
    static const QRegularExpression missing(
        QStringLiteral("^Element (\\w+) does not carry attribute (\\w+)"));
    static const QRegularExpression content(
        QStringLiteral("^Element (\\w+) content does not follow the DTD"));
    QStringList problems;
    for (const QString& raw : collected.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString message = raw.trimmed();
        // The validator's note that it cannot decide a model: the twin checks that element.
        if (message.startsWith(QLatin1String("Content model of"))) {
            continue;
        }
        // An empty value of a list of values: the message on the list says it for the clerk.
        if (message.startsWith(QLatin1String("Syntax of value for attribute"))) {
            continue;
        }
        QString problem;
        if (const auto m = badValue.match(message); m.hasMatch()) {
            // This branch and the next compare the attribute's name alone, whatever element
            // carries it; the content branch compares the element's name.
            if (alreadySaid.contains(m.captured(2))) {
                continue;
            }
            problem = QStringLiteral("%1 \"%2\" is not one the insurer accepts (%3).")
                          .arg(eClaimsFieldWords(m.captured(2)), m.captured(1),
                               acceptedValues(dtds_->insurer, m.captured(3), m.captured(2)));
        } else if (const auto a = missing.match(message); a.hasMatch()) {
            if (alreadySaid.contains(a.captured(2))) {
                continue;
            }
            problem = QStringLiteral("%1 is missing.").arg(eClaimsFieldWords(a.captured(2)));
        } else if (const auto c = content.match(message); c.hasMatch()) {
            if (alreadySaid.contains(c.captured(1))) {
                continue;
            }
            problem = QStringLiteral("the insurer's layout does not accept %1 as written.")
                          .arg(elementWords(c.captured(1)));
        } else {
            // A message that fits no pattern is passed on in libxml2's words, so the claim is
            // still refused.
            problem = message;
        }
        problem = prefix + problem;
        // Besides the repeats of the second pass, this merges equal mistakes within a claim: two
        // doctors with the same bad co-pay mark give one line, as the line does not say which
        // doctor. The order of first appearance is kept.
        if (!problems.contains(problem)) {
            problems << problem;
        }
    }
    return problems;
}

}  // namespace transmittal
