#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "LookupDb.h"
#include "Scripted.h"
#include "data/Procedures.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

// Readable texts in the failures of these tests.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace testing_support {

// The membership types the report dialogs list: 1 SSS, 2 GSIS, 3 OWWA.
inline void insertMembershipTypes(LookupDb& db) {
    for (const auto& [code, name] :
         {std::pair{1, "SSS"}, std::pair{2, "GSIS"}, std::pair{3, "OWWA"}}) {
        db.insert("Davrelon.tbMedType", {{"code", code}, {"Name", name}});
    }
}

// Opens the dialog by name with the arguments; the handler drives it while it is open.
inline void openDialog(ScriptedDialogs& dialogs, const QString& name, const ui::WindowArgs& args,
                       std::function<void(QDialog&)> handler) {
    dialogs.expect(name, [handler](QDialog& d) {
        handler(d);
        return d.result();
    });
    ui::Windows::open(name, args);
}

// The report dialogs on a small database (three membership types, one report description):
// the dialogs run through the scripted dialog service; what the server procedures were asked
// and what the viewers were given is recorded in one log, in order.
class ReportDialogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<LookupDb>(Backend::SQLite);
        insertMembershipTypes(*db_);
        db_->insert("Davrelon.tbReportsDescription",
                    {{"ReportID", 127},
                     {"Name", "Discharge on the Day"},
                     {"Description", "Patients discharged on the day"}});
        for (const char* viewer : {"frmView2", "frmView3"}) {
            const QString name = QString::fromLatin1(viewer);
            viewers_.push_back(std::make_unique<ui::Windows::StandIn>(ui::Windows::standIn(
                name, ui::WindowEntry{[this, name](const ui::WindowArgs& args) {
                                          seen << name + QLatin1Char(' ') + argsText(args);
                                          return QVariant();
                                      },
                                      {}})));
        }
    }
    void TearDown() override {
        viewers_.clear();
        procedures_.clear();
        ui::Instances::unloadAll();
        db_.reset();
    }

    // The procedure answers (with no rows, or `rows`) and records its calls as
    // "name value|value|...".
    void logProcedure(const QString& name, data::RecordSet rows = {}) {
        procedures_.push_back(std::make_unique<data::Procedures::StandIn>(data::Procedures::standIn(
            name, [this, name, rows](data::Db&, const QVariantList& args) {
                QStringList values;
                for (const QVariant& a : args) {
                    values << a.toString();
                }
                seen << name + QLatin1Char(' ') + values.join(QLatin1Char('|'));
                return rows;
            })));
    }

    static QString argsText(const ui::WindowArgs& args) {
        QStringList parts;
        for (auto it = args.begin(); it != args.end(); ++it) {
            parts << it.key() + QLatin1Char('=') + it.value().toString();
        }
        return parts.join(QLatin1Char(';'));
    }

    // Opens the dialog by name with the arguments; the handler drives it while it is open.
    void open(const QString& name, const ui::WindowArgs& args,
              std::function<void(QDialog&)> handler) {
        openDialog(dialogs, name, args, std::move(handler));
    }

    // The next report viewer (frmView): `describe` tells what it was given, into `viewed`.
    void expectViewer(std::function<QString(printing::frmView&)> describe) {
        dialogs.expect("frmView", [this, describe](QDialog& d) {
            seen << QStringLiteral("frmView ") + describe(static_cast<printing::frmView&>(d));
            return QDialog::Rejected;
        });
    }

    // The messages of the dialogs, without those of the report viewer itself (a report kind
    // that cannot open its template here says so in its own message).
    QList<ui::Message> dialogMessages() const {
        QList<ui::Message> own;
        for (const ui::Message& m : messages.shown()) {
            if (!m.text.startsWith(QStringLiteral("Unable to open the report!"))) {
                own << m;
            }
        }
        return own;
    }

    static void click(QDialog& d, const char* button) {
        QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
    }

    std::unique_ptr<LookupDb> db_;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    // In order: "name value|value" of every procedure called, "viewer properties" of every
    // viewer shown.
    QStringList seen;

  private:
    std::vector<std::unique_ptr<ui::Windows::StandIn>> viewers_;
    std::vector<std::unique_ptr<data::Procedures::StandIn>> procedures_;
};

}  // namespace testing_support
