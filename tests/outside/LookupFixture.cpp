/*
 * Gives each lookup test a clean start and drives pick lists through their real widgets. SetUp
 * resets the shared state, opens a database for the backend under test, logs a session in on it
 * and only then calls seed(), because seeding may already need the session. The free functions
 * work on an open dialog, typically inside a scripted handler, and find its list, search box and
 * buttons by object name.
 */
#include "LookupFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Lifetime.h"

namespace testing_support {

namespace {

QTableWidget* listOf(QDialog& dialog) {
    return child<QTableWidget>(dialog, QStringLiteral("lstItems"));
}

}  // namespace

void LookupTest::SetUp() {
    state::resetGlobals();
    tdb_ = std::make_unique<TestDb>(GetParam());
    // Skipping returns from SetUp at once, so neither the login nor seed() runs, and the test body
    // is skipped too. TearDown still runs and must cope with this state.
    if (!tdb_->available()) {
        GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
    }
    state::ensure(outside::components().objUserSession).connectForTest(tdb_->shared(), "TESTER");
    seed();
}

void LookupTest::TearDown() {
    // The shared state holds the session that was connected to this database, so it is cleared
    // before the database is released.
    state::resetGlobals();
    tdb_.reset();
}

void LookupTest::insert(const QString& table, const QStringList& columns,
                        const QVariantList& values) {
    // One mark per column, so three columns give "?, ?, ?". Only the values are bound; the table
    // and column names go into the statement as they are, and the values must follow the order of
    // the columns.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        marks.append(QStringLiteral("?"));
    }
    db().execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
}

QStringList listedCodes(QDialog& dialog) {
    QStringList codes;
    QTableWidget* list = listOf(dialog);
    // A dialog without the list gives an empty result instead of a crash, so the caller's
    // comparison fails with a readable message.
    for (int row = 0; list != nullptr && row < list->rowCount(); ++row) {
        codes.append(list->item(row, 0)->text());
    }
    return codes;
}

int chooseRow(QDialog& dialog, const QString& code, const QString& typed) {
    // Null and empty differ here: a null text leaves the search box as the dialog opened it, while
    // an empty one clears it.
    if (!typed.isNull()) {
        auto* search = child<QLineEdit>(dialog, QStringLiteral("txtSearch"));
        search->clear();
        QTest::keyClicks(search, typed);
    }
    // The row is looked up after the typing because the filter changes which rows exist and where
    // they stand. When the code is missing, the test is marked as failed and OK is never pressed.
    const int row = int(listedCodes(dialog).indexOf(code));
    if (row < 0) {
        ADD_FAILURE() << code.toStdString() << " is not listed in "
                      << dialog.objectName().toStdString();
        return QDialog::Rejected;
    }
    listOf(dialog)->setCurrentCell(row, 0);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdOK")), Qt::LeftButton);
    return dialog.result();
}

int cancelList(QDialog& dialog) {
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdCancel")), Qt::LeftButton);
    return dialog.result();
}

}  // namespace testing_support
