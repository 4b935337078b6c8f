/*
 * Reads, checks and saves an admission's petty cash voucher. A window reads the voucher together
 * with its version and hands that version back when saving; the save checks the entries, then
 * compares the version, writes and stamps inside one transaction. The read, the version and the
 * save all trim the admission number, so they address the same rows.
 */
#include "outside/PettyCashVoucher.h"

#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"

namespace outside {

namespace {

// Every voucher of an admission is kept; they are versioned together, by the admission.
const data::rowVersions::RowKind& pettyCashKind() {
    static const data::rowVersions::RowKind vouchers{
        "Davrelon.tbMedPettyCash",
        {"IDNum"},
        QStringLiteral("This admission's petty cash voucher")};
    return vouchers;
}

}  // namespace

QString pettyCashMemberName(const QString& memberType) {
    static const char* const names[] = {"SSS", "GSIS", "OWWA", "INDIGENT"};
    bool ok = false;
    const int code = memberType.trimmed().toInt(&ok);
    // Blanks around the code are tolerated, but "01" or "+1" has no name, because the text must
    // equal the number written back.
    if (!ok || code < 1 || code > 4 || memberType.trimmed() != QString::number(code)) {
        return {};
    }
    return QString::fromLatin1(names[code - 1]);
}

std::optional<SavedPettyCash> savedPettyCash(data::Db& db, const QString& idNum) {
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon.dbo.Davre_GetPettycash"), {idNum.trimmed()});
    // No voucher is told apart from a voucher whose fields are empty.
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return SavedPettyCash{rs.toDate(QStringLiteral("DatePaid")),
                          rs.text(QStringLiteral("ORNumber")),
                          rs.text(QStringLiteral("paymentfor")), rs.text(QStringLiteral("Entry"))};
}

qint64 pettyCashVersion(data::Db& db, const QString& idNum) {
    return data::rowVersions::read(db, pettyCashKind(), {idNum.trimmed()}).number;
}

void checkPettyCash(const PettyCashEntry& v) {
    using data::checkText;
    checkText(QStringLiteral("The O.R. number"), v.orNumber.trimmed(), 20);
    // The blank mask ("__/__/____", or its blanks) is no date; a date half typed is refused.
    QString typed = v.datePaid;
    // With mask characters gone, "__/__/____" leaves nothing and passes as no date, while
    // "01/__/____" leaves "01" and goes on to the date check, which refuses it.
    typed.remove(QLatin1Char('_')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    if (!typed.isEmpty()) {
        const QDate paid = QDate::fromString(v.datePaid.trimmed(), QStringLiteral("MM/dd/yyyy"));
        if (!paid.isValid() || paid.year() < 1900 ||
            paid.year() > QDate::currentDate().year() + 1) {
            throw data::ValueRefused(QStringLiteral("The date of payment is not a date from "
                                                    "01/01/1900 to the end of next year: %1.")
                                         .arg(v.datePaid.trimmed()));
        }
    }
    checkText(QStringLiteral("Payment for"), v.paymentFor.trimmed(), 100);
    checkText(QStringLiteral("The entry"), v.entry.trimmed(), 1000, data::Lines::Several);
}

qint64 savePettyCash(data::Db& db, const PettyCashEntry& v, qint64 opened,
                     const QString& employeeCode) {
    checkPettyCash(v);
    const data::rowVersions::OpenedRow vouchers{{v.idNum.trimmed()}, opened};
    data::Transaction save(db);
    // The comparison runs inside the transaction and before the write, so a voucher saved
    // elsewhere in the meantime stops this save before anything is stored.
    data::rowVersions::check(db, pettyCashKind(), vouchers);
    db.call(QStringLiteral("Davrelon.dbo.Davre_InsertPettyCash"),
            {v.idNum.trimmed(), v.orNumber.trimmed(), v.datePaid.trimmed(), v.paymentFor.trimmed(),
             v.entry.trimmed()});
    // Stamped before the commit, so the voucher and its new version become visible together;
    // otherwise another window could save over this voucher with an old version.
    data::rowVersions::stamp(db, pettyCashKind(), vouchers, employeeCode);
    save.commit();
    // The check has shown that the stored version was still the opened one, so the new one follows
    // without another read: a first voucher opened at 0 returns 1.
    return opened + 1;
}

}  // namespace outside
