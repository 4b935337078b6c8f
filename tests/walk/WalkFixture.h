// A clerk's day on the demo hospital: the demo data that davrelon-db makes (a small size, for
// today), the real start-up with the clerk's login, and the main window driven by object
// names, its menu items and its lists, as a clerk does.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>

#include "DemoStart.h"
#include "LoginWindow.h"
#include "Scripted.h"
#include "TestDb.h"
#include "app/Startup.h"
#include "data/Db.h"
#include "main/frmDavrelon.h"
#include "server/DemoData.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"

namespace walk {

using testing_support::Backend;
using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using testing_support::TestDb;

// The demo's logins.
inline constexpr const char* kClerk = "1001";
inline constexpr const char* kClerkPassword = "clerk";
inline constexpr const char* kSupervisor = "1002";
inline constexpr const char* kSupervisorPassword = "super";

inline Backend backendOf(Backend b) {
    return b;
}
template <class... T>
Backend backendOf(const std::tuple<Backend, T...>& param) {
    return std::get<0>(param);
}

// The patient kind's option of the Posted tab for an admission number: a direct filer's claim,
// a visit or an admission.
inline const char* kindOption(const QString& idNum) {
    return idNum.endsWith('D') ? "optPT(2)" : (idNum.endsWith('B') ? "optPT(1)" : "optPT(0)");
}

// The fixture, parameterised by the backend (alone or first of a tuple).
template <class Param>
class DemoDayOf : public ::testing::TestWithParam<Param> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(backendOf(this->GetParam()));
        REQUIRE_BACKEND(*tdb_);
        demo_ =
            std::make_unique<testing_support::DemoStart>(*tdb_, admissions(), QDate::currentDate());
    }
    void TearDown() override { demo_.reset(); }
    // The demo's size: small, with every era holding an admission at every stage.
    virtual int admissions() const { return 30; }

    data::Db& db() { return tdb_->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params);
    }

    // The program's start: the login window answered with the clerk's account.
    mainwin::frmDavrelon& logIn(const char* user = kClerk, const char* password = kClerkPassword) {
        testing_support::expectLogin(dialogs, QString::fromLatin1(user),
                                     QString::fromLatin1(password));
        EXPECT_EQ(modTemp::Main(), modTemp::StartResult::Started)
            << messages.texts().join("\n").toStdString();
        main_ = ui::Instances::existing<mainwin::frmDavrelon>();
        return *main_;
    }
    mainwin::frmDavrelon& main() { return *main_; }

    // The supervisor's sign-in that a guarded action asks for.
    void supervisorSignsIn() {
        dialogs.expect("frmTransaction_UserValidation", [](QDialog& d) {
            child<QLineEdit>(d, "txtUserID")->setText(QString::fromLatin1(kSupervisor));
            child<QLineEdit>(d, "txtAccessCode")->setText(QString::fromLatin1(kSupervisorPassword));
            child<QPlainTextEdit>(d, "txtRemarks")->setPlainText(QStringLiteral("Day's claims"));
            QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
            return d.result();
        });
    }

    // The computation window's Save clicked: true when the window closed with its computation
    // stored; else it is closed (its exit question answered Yes), unsaved.
    bool saveComputation(QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        if (!d.isVisible()) {
            return true;
        }
        messages.answer(ui::vbYes);
        d.reject();
        return false;
    }

    // The case-rate picker the computation window opens next: with `search` the code typed into
    // its search box (by ICD-10 code, or by RVS code for one that begins with a digit), then its
    // row chosen with Select; `opened` sees the picker first.
    void pickCaseRate(const QString& code, bool search = false,
                      std::function<void(QDialog&)> opened = {}) {
        dialogs.expect("frmLookUp", [code, search, opened](QDialog& d) {
            if (opened) {
                opened(d);
            }
            if (search) {
                const bool rvs = !code.isEmpty() && code.at(0).isDigit();
                QTest::mouseClick(
                    child<QRadioButton>(d, rvs ? "optSearchType(2)" : "optSearchType(1)"),
                    Qt::LeftButton, {}, QPoint(8, 8));
                QTest::keyClicks(child<QLineEdit>(d, "txtSearch"), code);
            }
            auto& grid = *child<ui::FlexGrid>(d, "flxPackage");
            int row = -1;
            for (int r = 1; r < grid.Rows() && row < 0; ++r) {
                if (grid.TextMatrix(r, 1).trimmed() == code) {
                    row = r;
                }
            }
            EXPECT_GT(row, 0) << "no case rate " << code.toStdString();
            if (row > 0) {
                grid.setRow(row);
                QTest::mouseClick(child<QPushButton>(d, "cmdOptions(1)"), Qt::LeftButton);
            }
            return d.result();
        });
    }

    // A menu item of the main window chosen as the user does (it acts only while reachable).
    void choose(const char* item) {
        QAction* action = main().menuItem(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }

    // Shows a tab, searches its list as the clerk types and presses Enter.
    void search(int tab, const QString& text) {
        main().ssTabMed()->setCurrentIndex(tab);
        QLineEdit* box = main().txtSearch(tab);
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    ui::FlexGrid& list(int index) {
        return index < 5 ? *main().flexMSHList(index) : *main().flexMSHSubList();
    }
    static QPoint cellCentre(ui::FlexGrid& grid, int row, int col) {
        return grid.table()->visualRect(grid.table()->model()->index(row, col)).center();
    }
    // The row of a list whose column holds the text; -1 (and the list's rows said) when none
    // does.
    int rowOf(int index, int col, const QString& text) {
        ui::FlexGrid& grid = list(index);
        QStringList rows;
        for (int r = 0; r < grid.Rows(); ++r) {
            if (r >= grid.FixedRows() && grid.TextMatrix(r, col).trimmed() == text) {
                return r;
            }
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c) {
                cells << grid.TextMatrix(r, c);
            }
            rows << cells.join(QStringLiteral(" | "));
        }
        ADD_FAILURE() << "no " << text.toStdString() << " in column " << col << " of list " << index
                      << ":\n"
                      << rows.join(QStringLiteral("\n")).toStdString();
        return -1;
    }
    void clickRow(int index, int row) {
        ui::FlexGrid& grid = list(index);
        grid.table()->scrollTo(grid.table()->model()->index(row, 0));
        QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, 0));
    }
    // The Discharge tab's patient whose column `col` reads `key` clicked, then the admission's
    // row of the patient's confinements.
    void selectConfinement(int col, const QString& key, const QString& idNum) {
        const int row = rowOf(2, col, key);
        ASSERT_GT(row, 0);
        clickRow(2, row);
        const int confinement = rowOf(5, 3, idNum);
        ASSERT_GT(confinement, 0);
        clickRow(5, confinement);
    }

    // The text of a PDF, page by page (pdftotext, the layout kept).
    static QStringList pdfPages(const QString& path) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    }

    std::unique_ptr<TestDb> tdb_;
    std::unique_ptr<testing_support::DemoStart> demo_;
    QTemporaryDir out_;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    mainwin::frmDavrelon* main_ = nullptr;
};

using DemoDay = DemoDayOf<Backend>;

}  // namespace walk
