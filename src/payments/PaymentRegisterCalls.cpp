/*
 * Builds a procedure's name and its argument list side by side, because each suffix changes which
 * arguments the procedure takes.
 */
#include "payments/PaymentRegisterCalls.h"

namespace payments {

RegisterCall registerListCall(bool withPeriod, bool allTypes, bool receipts, const QString& code,
                              const QString& search, const QString& start, const QString& end) {
    QString procedure = receipts ? QStringLiteral("Davre_ORList") : QStringLiteral("Davre_APVList");
    QVariantList args;
    if (allTypes) {
        procedure += QStringLiteral("All");
    } else {
        args << code;
    }
    // The arguments go by position as code, search, start, end. Receipts of one type with a period
    // give Davre_ORListByDateRange with all four; receipts of all types without a period give
    // Davre_ORListAll with the search alone.
    args << search;
    if (withPeriod) {
        procedure += QStringLiteral("ByDateRange");
        args << start << end;
    }
    return {procedure, args};
}

RegisterCall registerBreakdownCall(bool receipts, bool allTypes, const QString& number,
                                   const QString& code) {
    QString procedure = receipts ? QStringLiteral("Davre_ORBreakDownList")
                                 : QStringLiteral("Davre_APVBreakDownList");
    QVariantList args{number.trimmed()};
    if (allTypes) {
        procedure += QStringLiteral("All");
    } else {
        args << code;
    }
    return {procedure, args};
}

}  // namespace payments
