// The searches by name of the member picker and of the main window's out-patient, discharged
// and computed lists: each bounded read walks a name index from the typed prefix in the list's
// order (no sort of all the matches) and stops at its bound.
#include <QLineEdit>

#include "PlanCheck.h"
#include "Scripted.h"
#include "data/NameListBound.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/controls/MemberPicker.h"
#include "state/Lifetime.h"

namespace {

using queries_testing::QueryPlans;
using queries_testing::Statement;

class NameSearchPlans : public QueryPlans {
  protected:
    // Each bounded read of `table` among the statements `work` runs searches one of the
    // indexes (a range from the typed text) and sorts nothing but the right part of its order.
    void expectBoundedIndexWalks(const char* what, const QString& table,
                                 const QRegularExpression& indexes,
                                 const std::function<void()>& work) {
        SCOPED_TRACE(what);
        std::vector<Statement> bounded;
        // A read counts as bounded when its text holds both a LIMIT and the table's name, in
        // either case of letters. Other statements of the work are passed over without a check.
        for (const Statement& s : demo_.statementsOf(work)) {
            if (queries_testing::isQuery(s.sql) &&
                s.sql.contains(QLatin1String(" LIMIT "), Qt::CaseInsensitive) &&
                s.sql.contains(table, Qt::CaseInsensitive)) {
                bounded.push_back(s);
            }
        }
        queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
            for (const Statement& s : bounded) {
                // The plan is opened here as a record set because the check needs the parent
                // column as well as the detail text. Plan rows with the same parent are steps of
                // the same select.
                const data::RecordSet plan =
                    demo_.db().open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
                QStringList details;
                // Stays invalid until a plan row matches the wanted indexes, which is how a
                // missing walk is noticed; if several rows match, the last one counts.
                QVariant walkParent;
                QVariantList sortParents;
                for (int r = 0; r < plan.recordCount(); ++r) {
                    const QString detail = data::variantText(plan.at(r, QStringLiteral("detail")));
                    details << detail;
                    if (indexes.match(detail).hasMatch()) {
                        walkParent = plan.at(r, QStringLiteral("parent"));
                    }
                    // SQLite words a partial sort differently, as a B-tree for the right part or
                    // last term of ORDER BY. That text does not match here, so sorting ties within
                    // the index order is allowed.
                    if (detail.contains(QLatin1String("TEMP B-TREE FOR ORDER BY"))) {
                        sortParents << plan.at(r, QStringLiteral("parent"));
                    }
                }
                const std::string text = details.join(QLatin1Char('\n')).toStdString() +
                                         "\n  in: " + s.sql.toStdString();
                // The walk of the index, and no sort of all its rows beside it (a sort of the
                // bounded reads' rows above them is no such sort).
                EXPECT_TRUE(walkParent.isValid()) << text;
                // A walk and a full sort both under parent 5 fail, because each match would be
                // read and sorted before the LIMIT could cut the list. A walk under parent 5 with
                // a sort under parent 0 passes, as that sort sees just the rows the bounded read
                // let through.
                EXPECT_FALSE(walkParent.isValid() && sortParents.contains(walkParent)) << text;
            }
        });
        // A renamed table or a lost LIMIT would leave nothing to check, and the test must fail
        // then.
        EXPECT_FALSE(bounded.empty()) << "no bounded read of " << table.toStdString();
    }

    // The member picker opened, then searched for each text in turn.
    void expectPickerWalks(std::initializer_list<const char*> typed,
                           const QRegularExpression& indexes) {
        const QStringList texts = [&typed] {
            QStringList all;
            for (const char* t : typed) {
                all << QString::fromLatin1(t);
            }
            return all;
        }();
        testing_support::ScriptedDialogs dialogs;
        // The script has to be in place before PickMember is called, because the handler works on
        // the dialog while that call is still running. It refers to texts by reference, which
        // outlives the call.
        dialogs.expect("frmMemberPicker", [&texts](QDialog& d) {
            auto* search = d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            for (const QString& text : texts) {
                // QLineEdit signals a change at each new text, and no button is pressed, so the
                // statements captured are those of the opening and of the typing itself.
                search->setText(text);
            }
            // Closes the dialog as cancelled, so no member is picked.
            d.reject();
            return d.result();
        });
        outside::MemberPicker& picker = state::ensure(outside::components().objMemberPicker);
        expectBoundedIndexWalks("member picker", QStringLiteral("tbMedMember"), indexes,
                                [&] { picker.PickMember(QString(), QStringLiteral("0")); });
    }
};

TEST_F(NameSearchPlans, MemberPickerNamesWalkTheirIndexesFromTheTypedText) {
    // The typed texts go from one letter to a surname, a surname with its comma, and a surname
    // with the start of a given name; DELA CRUZ adds a space inside the surname. SCAN is accepted
    // beside SEARCH because the list opens with no text to start from and then reads the index in
    // order up to its bound.
    expectPickerWalks(
        {"S", "SANTOS", "CRUZ", "SANTOS, ", "SANTOS, A", "DELA CRUZ, J"},
        QRegularExpression(QStringLiteral(
            "(SCAN|SEARCH) [\\w.]+ USING (COVERING )?INDEX ix_tbMedMember_Upper\\w*Name")));
}

TEST_F(NameSearchPlans, MemberPickerNumbersWalkTheNumberIndexFromTheTypedDigits) {
    // (the list as it opens walks the name index)
    expectPickerWalks(
        {"1", "12", "99-9", "0"},
        QRegularExpression(QStringLiteral("SCAN [\\w.]+ USING INDEX ix_tbMedMember_UpperName|"
                                          "SEARCH [\\w.]+ USING INDEX ix_tbMedMember_MemberKey")));
}

TEST_F(NameSearchPlans, ListsByNameWalkThePersonsNameIndexInTheirOrder) {
    // SEARCH alone is accepted, so each read has to begin at the typed text. The word boundary at
    // the end keeps an index with a longer name from matching.
    const QRegularExpression persons(
        QStringLiteral("SEARCH m USING (COVERING )?INDEX ix_tbMaster_UpperFullNameC\\b"));
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    // Each list is searched with a longer prefix and with the single letter S, whose wide range
    // would make a sort of the matches cost the most.
    expectBoundedIndexWalks("out-patients", QStringLiteral("tbOutPatient"), persons, [&] {
        claim.ListOutPatients(QStringLiteral("SANT"), 0, 0);
        claim.ListOutPatients(QStringLiteral("S"), 2, 3);
    });
    expectBoundedIndexWalks("discharged", QStringLiteral("tbMaster"), persons, [&] {
        claim.ListDischarged(QStringLiteral("SANT"), 1);
        claim.ListDischarged(QStringLiteral("S"), 2);
    });
    expectBoundedIndexWalks("computed", QStringLiteral("tbMedActual"), persons, [&] {
        for (const char* sex : {"1", "3"}) {
            demo_.db().call(QStringLiteral("Davrelon..Davre_PatientComputedInOutList"),
                            {QStringLiteral("SANT"), QString::fromLatin1(sex), QStringLiteral("0"),
                             QStringLiteral("0")});
        }
    });
    // The posted claims by the claims' own names, whatever the type, kind or payments asked.
    expectBoundedIndexWalks(
        "posted", QStringLiteral("tbMedPatient"),
        QRegularExpression(
            QStringLiteral("SEARCH p USING (COVERING )?INDEX ix_tbMedPatient_UpperName\\b")),
        [&] {
            for (const QVariantList& args :
                 {QVariantList{QStringLiteral("SANT"), 1, QString(), QStringLiteral("0"), 0},
                  QVariantList{QStringLiteral("S"), 2, QStringLiteral("1"), QStringLiteral("1"), 1},
                  QVariantList{QStringLiteral("SANTOS"), 2, QStringLiteral("2"),
                               QStringLiteral("3"), 0}}) {
                demo_.db().call(QStringLiteral("Davrelon..Davre_PatientPostedIPList"), args);
            }
        });
}

TEST_F(NameSearchPlans, ComputedListByNameReadsTheClaimRowOnlyAsALookUpOfItsRow) {
    // The claim's row (tbMedPatient) is no join of every row listed: a correlated look-up,
    // made for the rows whose admission has no discharge date.
    std::vector<Statement> searches;
    // Keeps the bounded read of the computed list. LIMIT and the table's name are matched here
    // with their exact case.
    for (const Statement& s : demo_.statementsOf([&] {
             demo_.db().call(QStringLiteral("Davrelon..Davre_PatientComputedInOutList"),
                             {QStringLiteral("SANT"), QStringLiteral("1"), QStringLiteral("0"),
                              QStringLiteral("0")});
         })) {
        if (s.sql.contains(QLatin1String("tbMedActual")) &&
            s.sql.contains(QLatin1String(" LIMIT "))) {
            searches.push_back(s);
        }
    }
    // The plan checks below loop over this list, so an empty one would pass them unseen.
    EXPECT_EQ(searches.size(), 1U);
    queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
        for (const Statement& s : searches) {
            const data::RecordSet plan =
                demo_.db().open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
            int claimRows = 0;
            for (int r = 0; r < plan.recordCount(); ++r) {
                const QString detail = data::variantText(plan.at(r, QStringLiteral("detail")));
                if (detail.startsWith(QLatin1String("SEARCH p "))) {
                    ++claimRows;
                    // In SQLite's plan the steps of the outermost select have parent 0, while
                    // those of a correlated subquery have the subquery's own row as parent. A
                    // search of p at parent 0 would therefore be a join made for each row listed.
                    EXPECT_NE(plan.at(r, QStringLiteral("parent")).toInt(), 0)
                        << "a join of the claim's row: " << detail.toStdString();
                    EXPECT_TRUE(detail.contains(QLatin1String("(IDNum=?)")))
                        << detail.toStdString();
                }
            }
            // Also catches a plan that reads p by a SCAN: such a row is not counted, so the total
            // would be 0. A total of 2 would mean a second look-up of the claim.
            EXPECT_EQ(claimRows, 1) << s.sql.toStdString();
        }
    });
}

// With a bound of 200, for example, the parameter must be 201: a 201st row coming back shows that
// there are more matches than the list holds, which 200 rows alone could not tell.
TEST_F(NameSearchPlans, ListsByNameReadOneRowMoreThanTheirBound) {
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    for (const Statement& s : demo_.statementsOf([&] {
             claim.ListOutPatients(QStringLiteral("SANT"), 0, 0);
             claim.ListDischarged(QStringLiteral("SANT"), 1);
             demo_.db().call(QStringLiteral("Davrelon..Davre_PatientComputedInOutList"),
                             {QStringLiteral("SANT"), QStringLiteral("1"), QStringLiteral("0"),
                              QStringLiteral("0")});
             demo_.db().call(QStringLiteral("Davrelon..Davre_PatientPostedIPList"),
                             {QStringLiteral("SANT"), 1, QString(), QStringLiteral("0"), 0});
         })) {
        // Looks at the statements whose LIMIT is a bound parameter; one with a number written in
        // the SQL is not checked here.
        if (s.sql.contains(QLatin1String("LIMIT ?"))) {
            EXPECT_TRUE(s.params.contains(QVariant(data::lists::kNameListBound + 1)))
                << s.sql.toStdString();
        }
    }
}

}  // namespace
