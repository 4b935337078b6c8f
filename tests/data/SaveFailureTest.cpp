// How a window tells the clerk that a save failed: a sentence for the clerk as it stands, any
// other failure after "Unable to save. Please check ".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "Scripted.h"
#include "data/DbError.h"
#include "data/FieldChecks.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/widgets/SaveFailure.h"

namespace {

TEST(SaveFailure, EachKindOfFailureIsShownWithItsText) {
    const QString changed =
        "This claim was changed by E200 at 06/01/2024 10:00 AM since you opened it; nothing "
        "was saved.";
    const data::DuplicateKey duplicate("duplicate key value violates unique constraint");
    const data::ConnectionLost lost(data::ConnectionLost::During::Save, "server closed");
    const struct {
        const char* what;
        std::function<std::unique_ptr<std::exception>()> make;
        QString shown;
        int icon;
    } cases[] = {
        {"another workstation's save", [&] { return std::make_unique<data::RowChanged>(changed); },
         changed, ui::vbExclamation},
        {"a value the store refuses",
         [] {
             return std::make_unique<data::ValueRefused>(
                 "Member's Last Name is longer than 60 characters; please shorten it.");
         },
         "Member's Last Name is longer than 60 characters; please shorten it.", ui::vbExclamation},
        {"a key already there", [&] { return std::make_unique<data::DuplicateKey>(duplicate); },
         duplicate.description(), ui::vbExclamation},
        {"the connection lost", [&] { return std::make_unique<data::ConnectionLost>(lost); },
         lost.description(), ui::vbExclamation},
        {"a database failure", [] { return std::make_unique<data::DbError>("disk full"); },
         "Unable to save. Please check disk full", ui::vbCritical},
        {"a failure raised again",
         [] { return std::make_unique<data::RaisedError>("the server is busy", "modTemp"); },
         "Unable to save. Please check the server is busy", ui::vbCritical},
        {"any other failure", [] { return std::make_unique<std::runtime_error>("out of memory"); },
         "Unable to save. Please check out of memory", ui::vbCritical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<std::exception> failure = c.make();
        testing_support::ScriptedMessages messages;
        ui::showSaveFailure(*failure, QStringLiteral("MESSAGE"));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, c.shown);
        EXPECT_EQ(messages.last().title, "MESSAGE");
        EXPECT_EQ(messages.last().style & 0x70, c.icon);
        EXPECT_EQ(ui::saveFailureText(*failure), c.shown);
        // A sentence for the clerk is never put behind the prefix.
        EXPECT_EQ(ui::isClerkMessage(*failure), c.icon == ui::vbExclamation);
    }
}

}  // namespace
