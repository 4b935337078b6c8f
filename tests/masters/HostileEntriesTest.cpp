// What a clerk may type into the boxes of the master files, the letter, the voucher and the
// mandatory report, called the way their windows call the stores, both engines: control
// characters, 2,000 characters, ' " & < > Ñ, -1, 1e12, 1.005, "abc" and nothing, each refused
// with the clerk's message naming the box and no row changed, or stored exactly.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <optional>

#include "LookupDb.h"
#include "MasterRecordTables.h"
#include "SaveChecks.h"
#include "claims/MandatoryReport.h"
#include "data/CaseRateCodes.h"
#include "data/CaseRatePackages.h"
#include "data/CaseRateTerms.h"
#include "data/Db.h"
#include "data/DoctorAccreditation.h"
#include "data/EntryChecks.h"
#include "data/MasterFileLookups.h"
#include "data/Signatories.h"
#include "outside/PettyCashVoucher.h"
#include "outside/UnderpaymentLetter.h"
#include "ui/values/Money.h"

namespace {

namespace entries = data::entries;

// The kind picks the list of typed values and expected results in outcomesOf. Text and
// SeveralLines share one list and differ in the tab, which only SeveralLines accepts.
enum class EntryKind { Text, SeveralLines, Amount, Count };

// One value to type and what must come of it. The stored text is compared only when no refusal is
// expected, so refused rows leave it empty.
struct Outcome {
    QString typed;
    std::optional<QString> refusal;  // nothing: stored
    QString stored;
};

// One box of one window: how its store is called with a value typed into it (the record opened
// afresh, the other boxes valid) and what is stored of it.
struct Box {
    // The constructor takes the parts that each box must give; the members with defaults are
    // changed afterwards where a box departs from them.
    Box(const char* n, QString f, EntryKind k, int l,
        std::function<void(data::Db&, const QString&)> sv, std::function<QString(data::Db&)> st)
        : name(n),
          field(std::move(f)),
          kind(k),
          longest(l),
          save(std::move(sv)),
          stored(std::move(st)) {}
    const char* name;
    QString field;  // as the messages name it
    EntryKind kind;
    // Amounts pass 0 here, as their limit is the text in largestAmount.
    int longest = 0;  // the longest text, or the largest count
    std::function<void(data::Db&, const QString&)> save;
    std::function<QString(data::Db&)> stored;
    // A valid text holding ' " & < > Ñ, short enough for the box.
    QString special = QString::fromUtf8("O'Brien \"Jr\" & <Sons> Peña");
    std::optional<QString> emptyRefusal;  // nothing typed: refused so, or stored
    std::optional<QString> emptyStored;   // what nothing typed is stored as ("" by default)
    QString largestAmount = QStringLiteral("99,999,999.99");
    QString validAmount = QStringLiteral("1234.50");
    // When this list is filled, outcomesOf returns it as it is, and the kind, the special text and
    // the rules for nothing typed have no effect.
    std::vector<Outcome> outcomes;  // a box of its own rules: its outcomes instead
};

// Turns a box into the values to type, with the expected message built from the box's field name.
// A changed wording or a wrong field name therefore shows up as a failed comparison.
std::vector<Outcome> outcomesOf(const Box& b) {
    if (!b.outcomes.empty()) {
        return b.outcomes;
    }
    const QString notAmount =
        b.field + QStringLiteral(" is not an amount: type digits with at most one decimal point.");
    const QString notWhole = b.field + QStringLiteral(" is not a whole number.");
    const QString negative = b.field + QStringLiteral(" cannot be negative.");
    // Nothing typed is refused if the box has an emptyRefusal. Otherwise it is stored as
    // emptyStored, or as the default of the kind handed in here: an empty text for texts and
    // counts, 0 for amounts.
    const auto emptyOutcome = [&](const QString& stored) {
        return Outcome{QString(), b.emptyRefusal, b.emptyStored.value_or(stored)};
    };
    switch (b.kind) {
        case EntryKind::Text:
        case EntryKind::SeveralLines: {
            const bool several = b.kind == EntryKind::SeveralLines;
            // Whether this length is refused depends on the box: a limit of 100 or 1000 gives the
            // too-long message, while the letters with 100000 must store all 2,000 characters.
            const QString long2000(2000, QLatin1Char('x'));
            return {
                {QStringLiteral("A") + QChar(0x01) + QStringLiteral("B"),
                 entries::controlCharacterMessage(b.field),
                 {}},
                {QStringLiteral("A\tB"),
                 several ? std::nullopt : std::optional(entries::controlCharacterMessage(b.field)),
                 QStringLiteral("A\tB")},
                {long2000,
                 b.longest < 2000 ? std::optional(entries::tooLongMessage(b.field, b.longest))
                                  : std::nullopt,
                 long2000},
                {b.special, std::nullopt, b.special},
                emptyOutcome(QString()),
            };
        }
        // Each bad amount has a message of its own. 1e12 is no amount because of its letter, while
        // the same size written in digits is an amount above the limit; 1.005 fails on its third
        // decimal. The valid text is compared after a pass through Money, so 1234.50 is expected
        // as 1234.5.
        case EntryKind::Amount:
            return {
                {QStringLiteral("-1"), negative, {}},
                {QStringLiteral("-1000"), negative, {}},
                {QStringLiteral("1e12"), notAmount, {}},
                {QStringLiteral("1000000000000"),
                 b.field + QStringLiteral(" cannot be more than ") + b.largestAmount +
                     QStringLiteral("."),
                 {}},
                {QStringLiteral("1.005"),
                 b.field + QStringLiteral(" has more than two decimals."),
                 {}},
                {QStringLiteral("abc"), notAmount, {}},
                {b.validAmount, std::nullopt,
                 ui::Money::parse(b.validAmount).value_or(ui::Money()).toString()},
                emptyOutcome(QStringLiteral("0")),
            };
        // Counts take whole numbers without a sign, so 1.5 and 1e12 get the same message as abc,
        // and -1 gets the one for negatives.
        case EntryKind::Count:
            return {
                {QStringLiteral("-1"), negative, {}},
                {QStringLiteral("1e12"), notWhole, {}},
                {QStringLiteral("1.5"), notWhole, {}},
                {QStringLiteral("abc"), notWhole, {}},
                {QStringLiteral("12"), std::nullopt, QStringLiteral("12")},
                emptyOutcome(QString()),
            };
    }
    // Every kind returns inside the switch; this line gives the function a result for a value
    // outside the enumeration.
    return {};
}

// The stored amount as plain text, the same on both engines.
QString amountText(const QVariant& v) {
    return ui::Money::fromVariant(v).toString();
}

// A NULL column and an empty text both come out as an empty string here, so the comparisons do not
// tell the two apart.
QString scalarText(data::Db& db, const QString& sql) {
    return db.scalar(sql).toString();
}

const QDate kHostileStart(2009, 5, 1);
const QDate kHostileEnd(2009, 5, 31);

// The entries of each window, the box under test given the typed value.
data::masterfiles::HospitalEntry hospitalWith(const char* box, const QString& v) {
    data::masterfiles::HospitalEntry e;
    e.name = QStringLiteral("KORVAN GENERAL");
    e.beds = QStringLiteral("100");
    e.category = QStringLiteral("3");
    e.pcf = QStringLiteral("45.50");
    e.formsDate = QDate(2009, 4, 5);
    e.benefitsDate = QDate(2010, 1, 1);
    const QString name = QString::fromLatin1(box);
    // The two arrays belong together by position: the name at index i must stand for the text at
    // index i, and the loop's bound must follow when a box is added. A name found in neither
    // leaves the entry valid and the typed value unused.
    QString* const texts[] = {&e.name,          &e.address,  &e.accreditation, &e.beds,
                              &e.category,      &e.pcf,      &e.account,       &e.package,
                              &e.administrator, &e.position, &e.mssd};
    const char* const names[] = {"name",          "address",  "accreditation", "beds",
                                 "category",      "pcf",      "account",       "package",
                                 "administrator", "position", "mssd"};
    for (int i = 0; i < 11; ++i) {
        if (name == QLatin1String(names[i])) {
            *texts[i] = v;
        }
    }
    return e;
}

void saveHospital(data::Db& db, const char* box, const QString& v) {
    // The version is read anew for each save, because the saves before it in the same test have
    // changed the row. Without a row 0 is passed.
    const auto info = data::masterfiles::readHospitalInfo(db);
    data::masterfiles::saveHospitalInfo(db, hospitalWith(box, v), info ? info->version : 0, "E100");
}

data::caserates::CodeEntry codeWith(data::Db& db, const char* box, const QString& v) {
    data::caserates::CodeEntry e;
    e.code = QStringLiteral("J18.9");
    e.description = QStringLiteral("PNEUMONIA");
    e.caseType = QStringLiteral("PNEUMONIA");
    e.packageId = QStringLiteral("7");
    // The code and its package are separate rows with separate versions, and the save gets both.
    // The reads are used without a check, so J18.9 and package 7 from SetUp have to be there.
    const auto row = data::caserates::readCode(db, e.kind, e.code);
    e.codeVersion = row->version;
    e.packageVersion = data::caserates::readPackageAmounts(db, "7")->version;
    const QString name = QString::fromLatin1(box);
    // Positions must agree with the names below, as in hospitalWith, with 8 as the loop's bound.
    // The amounts not under test stay empty.
    QString* const texts[] = {&e.description,   &e.caseType,    &e.amount,
                              &e.hci,           &e.pf,          &e.caseRatePercentage,
                              &e.hciPercentage, &e.pfPercentage};
    const char* const names[] = {"description", "caseType",     "amount",        "hci",
                                 "pf",          "crPercentage", "hciPercentage", "pfPercentage"};
    for (int i = 0; i < 8; ++i) {
        if (name == QLatin1String(names[i])) {
            *texts[i] = v;
        }
    }
    return e;
}

void savePackageWith(data::Db& db, const char* box, const QString& v) {
    // The package is loaded whole and one member is replaced, so the others go back as they were
    // and the version is the current one.
    data::packages::Package p = *data::packages::loadPackage(db, "7");
    const QString name = QString::fromLatin1(box);
    if (name == QLatin1String("name")) {
        p.name = v;
    } else if (name == QLatin1String("pf")) {
        // As the window reads the fee box.
        p.pf = entries::checkAmount(QStringLiteral("The professional fee"), v);
    } else {
        p.hospital = entries::checkAmount(QStringLiteral("The hospital care institution fee"), v);
    }
    data::packages::savePackage(db, "7", p, p.version, "E100");
}

void saveTermWith(data::Db& db, const char* box, const QString& v) {
    // Condition 1 is "Above", which needs an age; that is why the age box expects a refusal when
    // nothing is typed.
    data::caserateterms::Term t{QStringLiteral("J18.9"), QStringLiteral("5"), 1,
                                QStringLiteral("24"), true};
    if (QLatin1String(box) == QLatin1String("hours")) {
        t.hours = v;
    } else {
        t.age = v;
    }
    // The term's present version, read before each save for the same reason as in saveHospital.
    const qint64 opened =
        data::caserateterms::loadTerm(db, "J18.9", "ICD", 1).at(0, "RowVersion").toLongLong();
    data::caserateterms::updateTerm(db, "E100", t, 1, opened);
}

// Each voucher of the test is the first of an admission of its own, so that the one just
// saved is known.
QString& lastVoucherAdmission() {
    static QString id;
    return id;
}

QString lastVoucherText(data::Db& db, const char* column) {
    // A column name cannot be a bound parameter, so it is put into the statement; the admission is
    // bound.
    return db
        .scalar(QStringLiteral("SELECT %1 FROM Davrelon.tbMedPettyCash WHERE IDNum = ?")
                    .arg(QLatin1String(column)),
                {lastVoucherAdmission()})
        .toString();
}

void savePettyCashWith(data::Db& db, const char* box, const QString& v) {
    // The counter runs on for the whole process, so V1, V2 and so on do not repeat between boxes
    // or tests.
    static int vouchers = 0;
    // Set before the save, so it already names the new admission when the save is refused. A read
    // after a stored voucher then finds that one and not an older row.
    lastVoucherAdmission() = QStringLiteral("V%1").arg(++vouchers);
    outside::PettyCashEntry e{lastVoucherAdmission(), QStringLiteral("OR-1"),
                              QStringLiteral("03/05/2024"), QStringLiteral("Refund"),
                              QStringLiteral("Cash 1,000.00")};
    const QString name = QString::fromLatin1(box);
    if (name == QLatin1String("or")) {
        e.orNumber = v;
    } else if (name == QLatin1String("for")) {
        e.paymentFor = v;
    } else if (name == QLatin1String("entry")) {
        e.entry = v;
    } else {
        e.datePaid = v;
    }
    // The version is asked for the admission just numbered.
    outside::savePettyCash(db, e, outside::pettyCashVersion(db, e.idNum), "E100");
}

void storeMandatoryWith(data::Db& db, const char* box, const QString& v) {
    claims::mandatory::Line line{QLatin1Char('A'), 1, QStringLiteral("PNEUMONIA"),
                                 QStringLiteral("3"), QStringLiteral("1")};
    const QString name = QString::fromLatin1(box);
    if (name == QLatin1String("description")) {
        line.description = v;
    } else if (name == QLatin1String("nhip")) {
        line.nhip = v;
    } else {
        line.nonNhip = v;
    }
    // The period is opened again for each store, so the lines go in against its present state
    // after the earlier stores of the test.
    claims::mandatory::storeLines(db, kHostileStart, kHostileEnd, {line}, true,
                                  claims::mandatory::openPeriod(db, kHostileStart, kHostileEnd),
                                  "E100");
}

std::vector<Box> boxes() {
    // The six characters fit the boxes too short for the usual special text, which has 26.
    const QString shortSpecial = QString::fromUtf8("Ñ'&<>\"");
    std::vector<Box> all;
    // The list grows to 34 boxes. If it outgrew the reserved room, push_back would move them and a
    // pointer returned by text would no longer be valid.
    all.reserve(64);  // the boxes below are completed through pointers to them
    const auto text = [&](const char* name, const char* field, int longest,
                          std::function<void(data::Db&, const QString&)> save,
                          std::function<QString(data::Db&)> stored) {
        Box b{name,
              QString::fromLatin1(field),
              EntryKind::Text,
              longest,
              std::move(save),
              std::move(stored)};
        // A limit of 20 or 10 takes all six characters of the short text, and the category with
        // its limit of 1 takes just the Ñ.
        if (longest < b.special.size()) {
            b.special = shortSpecial.left(longest);
        }
        all.push_back(b);
        // The caller completes the box through this pointer; the box is already in the list, so
        // changing a local copy would have no effect.
        return &all.back();
    };
    const auto of = [](const char* sql) {
        // The pointer is captured by value and points to a string literal, so it is still good
        // when the function runs long after boxes has returned.
        return [sql](data::Db& db) { return scalarText(db, QString::fromLatin1(sql)); };
    };
    const auto amountOf = [](const char* sql) {
        return [sql](data::Db& db) { return amountText(db.scalar(QString::fromLatin1(sql))); };
    };
    // Signatories, added.
    const auto latestSignatory = [](const char* column) {
        // Every accepted name or capacity adds a signatory, so the row to compare is the one with
        // the highest code.
        return [column](data::Db& db) {
            return scalarText(db, QStringLiteral("SELECT %1 FROM Davrelon.tbMedSignatory ORDER BY "
                                                 "Code DESC LIMIT 1")
                                      .arg(QLatin1String(column)));
        };
    };
    text(
        "signatory name", "The signatory's name", 100,
        [](data::Db& db, const QString& v) { data::signatories::add(db, v, "Head", "E100"); },
        latestSignatory("SignatoryName"))
        ->emptyRefusal = entries::requiredMessage(QStringLiteral("The signatory's name"));
    // Unlike the name, the capacity may stay empty and is then stored as an empty text.
    text(
        "signatory capacity", "The official capacity", 100,
        [](data::Db& db, const QString& v) { data::signatories::add(db, "Perla", v, "E100"); },
        latestSignatory("OfficialCapacity"));
    // The hospital information.
    const struct {
        const char* box;
        const char* field;
        int longest;
        const char* column;
    } hospitalTexts[] = {
        {"name", "The hospital name", 100, "HospitalName"},
        {"address", "The address", 100, "Address"},
        {"accreditation", "The accreditation number", 20, "HospitalCode"},
        {"category", "The category", 1, "Category"},
        {"account", "The account code", 10, "AccountNum"},
        {"package", "The newborn package code", 10, "NewBornPackageID"},
        {"administrator", "The administrator", 50, "Administrator"},
        {"position", "The administrator's position", 50, "AdminTitle"},
        {"mssd", "The medical social service division OIC", 50, "MSSD"},
    };
    for (const auto& h : hospitalTexts) {
        // The lambdas outlive this local table, so they capture the pointer and a copy of the
        // column name and not the loop's reference.
        const char* box = h.box;
        const QString column = QString::fromLatin1(h.column);
        text(
            h.box, h.field, h.longest,
            [box](data::Db& db, const QString& v) { saveHospital(db, box, v); },
            [column](data::Db& db) {
                return scalarText(
                    db, QStringLiteral("SELECT %1 FROM Davrelon.tbMedHospital").arg(column));
            });
    }
    all.push_back({"beds", QStringLiteral("The number of beds"), EntryKind::Count, 99999,
                   [](data::Db& db, const QString& v) { saveHospital(db, "beds", v); },
                   of("SELECT PHICBeds FROM Davrelon.tbMedHospital")});
    Box pcf{"pcf",
            QStringLiteral("The PCF"),
            EntryKind::Amount,
            0,
            [](data::Db& db, const QString& v) { saveHospital(db, "pcf", v); },
            amountOf("SELECT PCF FROM Davrelon.tbMedHospital")};
    // The limit of the PCF is lower than that of the other amounts. The typed 1000000000000 is
    // above both, so the difference shows in the limit that the message names.
    pcf.largestAmount = QStringLiteral("9,999,999.99");
    all.push_back(pcf);
    // The case-rate code editor: a code added, the others edited.
    text(
        "code", "The code", 20,
        [](data::Db& db, const QString& v) {
            // The code box is tested by adding, and the new row is found by its description. Of
            // the values typed, just the special text is accepted, so at most one such row exists.
            data::caserates::CodeEntry e;
            e.code = v;
            e.description = QStringLiteral("HOSTILE");
            e.amount = QStringLiteral("100");
            data::caserates::addCode(db, e, "E100");
        },
        of("SELECT ICDCode FROM Davrelon.tbMed_MedicalCaseRates WHERE Description = 'HOSTILE'"))
        ->emptyRefusal = entries::requiredMessage(QStringLiteral("The code"));
    // The description is changed on the existing code J18.9. It has no emptyRefusal, so nothing
    // typed is expected to be stored as an empty text.
    text(
        "description", "The description", 250,
        [](data::Db& db, const QString& v) {
            data::caserates::updateCode(db, codeWith(db, "description", v), "E100");
        },
        of("SELECT Description FROM Davrelon.tbMed_MedicalCaseRates WHERE ICDCode = 'J18.9'"));
    text(
        "case type", "The case type", 100,
        [](data::Db& db, const QString& v) {
            data::caserates::updateCode(db, codeWith(db, "caseType", v), "E100");
        },
        of("SELECT CaseType FROM Davrelon.tbMed_MedicalCaseRates WHERE ICDCode = 'J18.9'"));
    const struct {
        const char* box;
        const char* field;
        const char* column;
        bool percentage;
    } codeAmounts[] = {
        {"amount", "The case rate", "Amount", false},
        {"hci", "The hospital care institution fee", "MedRoomBoard", false},
        {"pf", "The professional fee", "PF", false},
        {"crPercentage", "The case rate percentage", "CaseRatePercentage", true},
        {"hciPercentage", "The hospital care institution fee percentage", "HCIPercentage", true},
        {"pfPercentage", "The professional fee percentage", "PFPercentage", true},
    };
    for (const auto& a : codeAmounts) {
        // Copied for the same reason as in the hospital loop. The value is typed into the code's
        // window but read from package 7, where the amounts of a code are kept.
        const char* box = a.box;
        const QString column = QString::fromLatin1(a.column);
        Box b{a.box,
              QString::fromLatin1(a.field),
              EntryKind::Amount,
              0,
              [box](data::Db& db, const QString& v) {
                  data::caserates::updateCode(db, codeWith(db, box, v), "E100");
              },
              [column](data::Db& db) {
                  return amountText(db.scalar(
                      QStringLiteral("SELECT %1 FROM Davrelon.tbMedPackage WHERE PackageID = 7")
                          .arg(column)));
              }};
        // A percentage ends at 100.00, so the usual valid amount of 1234.50 would be refused;
        // 12.50 takes its place.
        if (a.percentage) {
            b.largestAmount = QStringLiteral("100.00");
            b.validAmount = QStringLiteral("12.50");
        }
        all.push_back(b);
    }
    // The package editor.
    text(
        "package name", "The case rate name", 100,
        [](data::Db& db, const QString& v) { savePackageWith(db, "name", v); },
        of("SELECT Package FROM Davrelon.tbMedPackage WHERE PackageID = 7"))
        ->emptyRefusal = entries::requiredMessage(QStringLiteral("The case rate name"));
    // The same message name as the fee in the code editor, but another path: here the text is
    // checked in savePackageWith before the package is saved.
    all.push_back({"package fee", QStringLiteral("The professional fee"), EntryKind::Amount, 0,
                   [](data::Db& db, const QString& v) { savePackageWith(db, "pf", v); },
                   amountOf("SELECT PF FROM Davrelon.tbMedPackage WHERE PackageID = 7")});
    // The terms of a code.
    Box hours{"hours",
              QStringLiteral("The hours"),
              EntryKind::Count,
              9999,
              [](data::Db& db, const QString& v) { saveTermWith(db, "hours", v); },
              of("SELECT Hours FROM Davrelon.tbmed_CaseRateTerms")};
    // The hours are required whatever the condition is, as fieldsFilled also has it.
    hours.emptyRefusal = entries::requiredMessage(QStringLiteral("The hours"));
    all.push_back(hours);
    Box age{"age",
            QStringLiteral("The age"),
            EntryKind::Count,
            150,
            [](data::Db& db, const QString& v) { saveTermWith(db, "age", v); },
            of("SELECT Age FROM Davrelon.tbmed_CaseRateTerms")};
    age.emptyRefusal = entries::requiredMessage(QStringLiteral("The age"));  // "Above 5"
    all.push_back(age);
    // The doctor's accreditation number: 12 to 14 characters.
    Box* accreditation = text(
        "accreditation number", "The PHIC accreditation number", 14,
        [](data::Db& db, const QString& v) {
            // The doctor's row carries the version; two of the accreditation outcomes would
            // otherwise depend on what was saved before them.
            const qint64 opened =
                data::accreditation::loadDoctorInfo(db, "D1").at(0, "RowVersion").toLongLong();
            data::accreditation::save(db, "E100", "D1", v, QDate(2024, 1, 1), QDate(2026, 1, 1),
                                      opened);
        },
        of("SELECT PhilHealthNum FROM Build_File.tbcoDoctor"));
    // 12 to 14 characters first (the window's message), then no control character.
    const QString wrongLength = QStringLiteral("Invalid PHIC Accreditation Number! Please verify.");
    // Thirteen characters, so the length passes and the quotes, signs and the Ñ are what is
    // tested.
    const QString special = QString::fromUtf8("12-34'&<>Ñ\"90");
    // The first two texts also have 13 characters with their control character counted, so they
    // pass the length check and get the other message. The 2,000 digits, the 11 digits and the
    // empty text stop at the length.
    accreditation->outcomes = {
        {QStringLiteral("12-3456") + QChar(0x01) + QStringLiteral("-7890"),
         entries::controlCharacterMessage(accreditation->field),
         {}},
        {QStringLiteral("12-3456\t-7890"),
         entries::controlCharacterMessage(accreditation->field),
         {}},
        {QString(2000, QLatin1Char('1')), wrongLength, {}},
        {QStringLiteral("12345678901"), wrongLength, {}},
        {QString(), wrongLength, {}},
        {special, std::nullopt, special},
    };
    // The underpayment letter and its formats.
    all.push_back({"letter", QStringLiteral("The letter"), EntryKind::SeveralLines, 100000,
                   [](data::Db& db, const QString& v) {
                       // The letter is saved again for each accepted text, the tab, the 2,000
                       // characters, the special text and nothing, so its version is fetched each
                       // time.
                       outside::saveUnderpaymentLetter(
                           db, "5005", v, "E100", outside::underpaymentLetterVersion(db, "5005"));
                   },
                   of("SELECT Document FROM Davrelon.tbMedLetterOfUnderpaid")});
    all.push_back({"letter format", QStringLiteral("The letter"), EntryKind::SeveralLines, 100000,
                   [](data::Db& db, const QString& v) {
                       // The format with code 1 is inserted by SetUp, and its text "old" is what
                       // the first save replaces.
                       outside::saveLetterFormatText(db, "1", v,
                                                     outside::letterFormatVersion(db, "1"), "E100");
                   },
                   of("SELECT Document FROM Davrelon.tbMedDefaultDocument")});
    // The petty cash voucher.
    const auto newestVoucher = [](const char* column) {
        return [column](data::Db& db) { return lastVoucherText(db, column); };
    };
    text(
        "O.R. number", "The O.R. number", 20,
        [](data::Db& db, const QString& v) { savePettyCashWith(db, "or", v); },
        newestVoucher("ORNumber"));
    text(
        "payment for", "Payment for", 100,
        [](data::Db& db, const QString& v) { savePettyCashWith(db, "for", v); },
        newestVoucher("PaymentFor"));
    // This box takes a tab like the letters, but its limit of 1000 refuses the 2,000 characters.
    all.push_back({"entry", QStringLiteral("The entry"), EntryKind::SeveralLines, 1000,
                   [](data::Db& db, const QString& v) { savePettyCashWith(db, "entry", v); },
                   newestVoucher("Entry")});
    // The mandatory report's lines.
    text(
        "mandatory description", "The description of line 1 (A)", 500,
        [](data::Db& db, const QString& v) { storeMandatoryWith(db, "description", v); },
        of("SELECT Description FROM Davrelon.tbMedStatisticsReport"))
        ->special = QString::fromUtf8("O`Brien \"Jr\" & <Sons> Peña");  // no apostrophe: stored as
                                                                        // typed
    all.push_back({"NHIP figure", QStringLiteral("The NHIP figure of line 1 (A)"), EntryKind::Count,
                   99999, [](data::Db& db, const QString& v) { storeMandatoryWith(db, "nhip", v); },
                   of("SELECT NHIP FROM Davrelon.tbMedStatisticsReport")});
    // An empty figure is stored as 0, where the other counts that may stay empty keep an empty
    // text.
    all.back().emptyStored = QStringLiteral("0");
    return all;
}

class HostileEntries : public testing_support::BackendTest {
  protected:
    // The rows that the helpers above read without a check: the hospital, package 7, the code
    // J18.9 with its term 1, the doctor D1 and the letter format 1.
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedHospital", {{"HospitalName", "KORVAN GENERAL"}, {"PCF", 0}});
        // The parts add up to the whole: 4500 for the professional fee and 10500 for the hospital
        // make the amount of 15000.
        insert("Davrelon.tbMedPackage", {{"PackageID", 7},
                                         {"Package", "PNEUMONIA"},
                                         {"Amount", 15000},
                                         {"PF", 4500},
                                         {"MedRoomBoard", 10500},
                                         {"CaseType", "1"},
                                         {"Status", 1}});
        insert("Davrelon.tbMed_MedicalCaseRates",
               {{"ICDCode", "J18.9"}, {"Description", "PNEUMONIA"}, {"PackageID", 7}});
        insert("Davrelon.tbmed_CaseRateTerms", {{"CRCode", "J18.9"},
                                                {"TermNum", 1},
                                                {"Age", "5"},
                                                {"Terms", 1},
                                                {"Hours", "24"},
                                                {"Status", 1}});
        insert("Build_File.tbcoDoctor", {{"DoctorID", "D1"}, {"LastName", "Reyes"}});
        insert("Davrelon.tbMedDefaultDocument",
               {{"code", "1"}, {"Description", "Short"}, {"Document", "old"}});
    }
};

// All values go through one database in sequence, and accepted ones stay in it. The helpers
// therefore read versions anew, and the comparison for a refusal starts from a snapshot taken just
// before that save.
TEST_P(HostileEntries, EachBoxRefusesWhatCannotBeStoredAndStoresTheRestExactly) {
    for (const Box& b : boxes()) {
        for (const Outcome& o : outcomesOf(b)) {
            // Names the box and the start of the typed value in a failure; the cut at 20
            // characters keeps the long text out of the output.
            SCOPED_TRACE(std::string(b.name) + ": " + o.typed.left(20).toStdString());
            const QStringList before =
                testing_support::tableSnapshot(db(), masters_test::masterRecordTables());
            std::optional<QString> refusal;
            // Only a refusal of the entry is caught. Another error, such as one from the database,
            // leaves the loop and fails the test.
            try {
                b.save(db(), o.typed);
            } catch (const data::EntryRefused& e) {
                refusal = e.description();
            }
            // A refusal thrown inside a save must not leave its transaction open, or the saves
            // that follow would run within it.
            EXPECT_EQ(db().transactionDepth(), 0);
            // Both sides are optional, so this covers three cases: stored as expected, refused
            // with the exact message, and one where the other was expected.
            EXPECT_EQ(refusal, o.refusal);
            if (o.refusal) {
                EXPECT_EQ(testing_support::tableSnapshot(db(), masters_test::masterRecordTables()),
                          before);
            } else if (!refusal) {
                EXPECT_EQ(b.stored(db()), o.stored);
            }
        }
    }
}

TEST_P(HostileEntries, APaymentDateOfTheVoucherIsARealDateOrNone) {
    // The blank mask and the empty text both mean no date. Refused are a day or month that does
    // not exist, a half-filled mask, and real dates outside the range, one on each side.
    const struct {
        const char* typed;
        bool refused;
        QDate stored;
    } cases[] = {
        {"03/05/2024", false, QDate(2024, 3, 5)},
        {"__/__/____", false, QDate()},
        {"", false, QDate()},
        {"02/30/2024", true, {}},
        {"01/01/1899", true, {}},
        {"01/01/2100", true, {}},
        {"03/__/2024", true, {}},
        {"13/01/2024", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QStringList before =
            testing_support::tableSnapshot(db(), masters_test::masterRecordTables());
        try {
            // The name "date" matches none of the named boxes in savePettyCashWith and so reaches
            // its last branch, which sets the date of payment.
            savePettyCashWith(db(), "date", QString::fromLatin1(c.typed));
            // If a bad date was stored, the failure is reported here, since the handler below is
            // then not entered.
            EXPECT_FALSE(c.refused);
            // A voucher without a date gives an invalid QDate, which equals the default one in the
            // table above.
            EXPECT_EQ(db().scalar("SELECT DatePaid FROM Davrelon.tbMedPettyCash WHERE IDNum = ?",
                                  {lastVoucherAdmission()})
                          .toDate(),
                      c.stored);
        } catch (const data::EntryRefused& e) {
            EXPECT_TRUE(c.refused);
            // The message repeats the text as typed, with the underscores of the mask, and not a
            // date made from it.
            EXPECT_EQ(e.description(), QStringLiteral("The date of payment is not a date from "
                                                      "01/01/1900 to the end of next year: %1.")
                                           .arg(QString::fromLatin1(c.typed)));
            EXPECT_EQ(testing_support::tableSnapshot(db(), masters_test::masterRecordTables()),
                      before);
        }
    }
}

INSTANTIATE_BACKENDS(HostileEntries);

}  // namespace
