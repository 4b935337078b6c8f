// Which procedures a generated transmittal sends, and with what, for every site that changes
// them, before and from the PBEF date, refiled or not, with and without the admission-date box.
// Recording stand-ins take the place of the procedures under their names.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QRadioButton>
#include <optional>
#include <tuple>
#include <vector>

#include "TransmittalWindowFixture.h"
#include "data/Procedures.h"
#include "state/Hospital.h"
#include "ui/Messages.h"

namespace {

struct Call {
    QString name;
    QStringList args;
    bool operator==(const Call&) const = default;
};

void PrintTo(const Call& c, std::ostream* os) {
    *os << c.name.toStdString() << "(" << c.args.join(", ").toStdString() << ")";
}

// site, from the PBEF date on, refiled, admission-date box
using Path = std::tuple<const char*, bool, bool, bool>;

class TransmittalPaths : public testing_support::TransmittalWindow,
                         public ::testing::WithParamInterface<Path> {
  protected:
    // From here on the procedures only record what they are sent.
    void record() {
        for (const char* name :
             {"Davre_UpdateTransmittal", "Davre_UpdateTransmittal_PBEF",
              "Davre_UpdateTransmittalByAdmDate", "Davre_InsertTransmittal",
              "Davre_InsertTransmittal_PBEF", "Davre_InsertTransmittalbyAdmDate",
              "Davre_InsertTransmittalbyAdmDate_PBEF", "sp_Davre_UpdateQOTransmittal"}) {
            const QString procedure = QString::fromLatin1(name);
            standIns_.push_back(data::Procedures::standIn(
                procedure, [this, procedure](data::Db&, const QVariantList& args) {
                    QStringList texts;
                    for (const QVariant& a : args) {
                        texts << a.toString();
                    }
                    calls_.push_back({procedure, texts});
                    return data::RecordSet();
                }));
        }
    }
    void generate(const QString& site) {
        if (site == "PRUV") {
            dialogs.expect("frmTransmittalNumEntry",
                           [](QDialog&) { return int(QDialog::Rejected); });
        }
        dialogs.expect("frmView", [](QDialog&) { return int(QDialog::Accepted); });
        if (site == "JYB") {
            messages.answer(ui::vbNo);  // the viewer's export offer
        }
        click("cmdGenerate");
    }

    std::vector<data::Procedures::StandIn> standIns_;
    std::vector<Call> calls_;
};

TEST_P(TransmittalPaths, EachPathSendsItsProceduresAndArguments) {
    const auto [site, pbefPeriod, refiled, byAdmDate] = GetParam();
    state::Hospital& g = state::hospital();
    g.strSiteCode = site;
    const QDate today = QDate::currentDate();
    g.datPBEFImplementationDate = QDateTime(pbefPeriod ? today : today.addDays(1), QTime(0, 0));
    db().execute("UPDATE Davrelon.tbMedPatient SET isTagRTH = 1 WHERE IDNum = '1001'");
    // Where the list is of case types, the claim (no operation) is a medical case.
    int code = 1;
    for (const char* name : {"Medical", "Surgical", "Package"}) {
        insert("Davrelon.tbCaseType", {{"Code", code++}, {"Name", name}});
    }
    open();
    if (refiled) {
        click("chkRefiled");
    }
    at_<QDateEdit>("dpAdmDate").setDate(QDate(2024, 3, 1));
    if (pbefPeriod) {
        click("OptYes");
    }
    add("1001");
    ASSERT_EQ(grid().TextMatrix(1, 1).trimmed(), "1001") << messages.last().text.toStdString();
    if (byAdmDate) {
        // The admission-date box works on the transmitted claims of the date: the claim is
        // transmitted first, then listed by its admission date and generated once more.
        generate(site);
        click("optTransType(5)");
        click("chkAdmdate");
        at_<QDateEdit>("dpAdmDate").setDate(QDate(2024, 3, 1));
        ASSERT_EQ(grid().TextMatrix(1, 1).trimmed(), "1001");
    }
    record();
    generate(site);

    const QString t = today.toString("MM/dd/yyyy");
    const QString r = refiled ? "True" : "False";
    // Category letter: the SSS type with "Employed" chosen, none where the list is of case
    // types.
    const QString c = QString(site) == "JYB" || QString(site) == "ZOPH" ? "" : "E";
    std::vector<Call> expected;
    if (byAdmDate) {
        expected.push_back({"Davre_UpdateTransmittalByAdmDate", {"1001", "E100", t, r, "1", "O"}});
    } else if (pbefPeriod) {
        expected.push_back({"Davre_UpdateTransmittal_PBEF", {"1001", "E100", t, r, "1", "O", "1"}});
    } else {
        expected.push_back({"Davre_UpdateTransmittal", {"1001", "E100", t, r, "1", "O"}});
    }
    if (byAdmDate && pbefPeriod) {
        expected.push_back({"Davre_InsertTransmittalbyAdmDate_PBEF",
                            {"1001", "E100", t, r, "1", "03/01/2024", c, "1"}});
    } else if (byAdmDate) {
        expected.push_back(
            {"Davre_InsertTransmittalbyAdmDate", {"1001", "E100", t, r, "1", "03/01/2024", c}});
    } else if (pbefPeriod) {
        expected.push_back({"Davre_InsertTransmittal_PBEF", {"1001", "E100", t, r, "1", c, "1"}});
    } else {
        expected.push_back({"Davre_InsertTransmittal", {"1001", "E100", t, r, "1", c}});
    }
    if (QString(site) == "XWF") {
        expected.push_back({"sp_Davre_UpdateQOTransmittal", {"1001", "", t}});
    }
    EXPECT_EQ(calls_, expected);
    EXPECT_FALSE(dialogs.pending());
}

// The PBEF options show only at KORVAN and QTB: elsewhere the hospital's PBEF date lies ahead.
std::vector<Path> paths() {
    std::vector<Path> all;
    for (const char* site : {"DEMO", "JYB", "ZOPH", "XWF", "KORVAN", "QTB", "PRUV", "BIZUL"}) {
        const bool withPbef = QString(site) == "KORVAN" || QString(site) == "QTB";
        for (const bool pbef : {false, true}) {
            for (const bool refiled : {false, true}) {
                for (const bool byAdmDate : {false, true}) {
                    if (!pbef || withPbef) {
                        all.emplace_back(site, pbef, refiled, byAdmDate);
                    }
                }
            }
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Sites, TransmittalPaths, ::testing::ValuesIn(paths()));

}  // namespace
