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

// Each case builds one exception and passes it through both ways of showing a failure, with the
// message boxes recorded instead of shown. The icon column does double duty: vbExclamation marks a
// sentence meant for the clerk, which must appear unchanged, and vbCritical marks a failure that
// gets a prefix.
TEST(SaveFailure, EachKindOfFailureIsShownWithItsText) {
    const QString changed =
        "This claim was changed by E200 at 06/01/2024 10:00 AM since you opened it; nothing "
        "was saved.";
    // These two are built ahead of the table because their expected text is taken from their own
    // description(); the cases then make copies of them.
    const data::DuplicateKey duplicate("duplicate key value violates unique constraint");
    const data::ConnectionLost lost(data::ConnectionLost::During::Save, "server closed");
    const struct {
        const char* what;
        // A factory returning a pointer to the base keeps the real type of each exception, which
        // the display functions need to tell the kinds apart; storing std::exception by value
        // would slice it off.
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
        {"a full disk",
         [] {
             // The expected text comes from the cause, so the database's own wording given here
             // must not reach the clerk.
             return std::make_unique<data::StorageRefused>(data::StorageRefused::Cause::DiskFull,
                                                           "database or disk is full");
         },
         data::StorageRefused::plainText(data::StorageRefused::Cause::DiskFull), ui::vbExclamation},
        {"a commit the disk failed, its outcome not known",
         [] { return std::make_unique<data::CommitNotKnown>("disk I/O error"); },
         data::CommitNotKnown::plainText(), ui::vbExclamation},
        {"a disk turned read-only or failing",
         [] {
             return std::make_unique<data::StorageRefused>(data::StorageRefused::Cause::WriteFailed,
                                                           "disk I/O error");
         },
         data::StorageRefused::plainText(data::StorageRefused::Cause::WriteFailed),
         ui::vbExclamation},
        // A member that traps the failure and raises it again (as the doctors' fee payment's
        // did) keeps the clerk's sentence.
        {"a refused disk raised again",
         [] {
             // The wrapper has to carry the kind of the failure inside it: this one keeps its
             // plain sentence, while the wrapped DbError further down is still shown behind the
             // prefix.
             return std::make_unique<data::RaisedError>(
                 data::StorageRefused(data::StorageRefused::Cause::ReadOnly, "readonly"),
                 "UPDATE Davrelon.tbMedDoctors");
         },
         data::StorageRefused::plainText(data::StorageRefused::Cause::ReadOnly), ui::vbExclamation},
        {"a lost connection raised again",
         [&] { return std::make_unique<data::RaisedError>(lost, "ListMembers.ShowList"); },
         lost.description(), ui::vbExclamation},
        {"a database failure", [] { return std::make_unique<data::DbError>("disk full"); },
         "Unable to save. Please check disk full", ui::vbCritical},
        {"a failure raised again",
         [] { return std::make_unique<data::RaisedError>("the server is busy", "modTemp"); },
         "Unable to save. Please check the server is busy", ui::vbCritical},
        {"another failure raised again",
         [] {
             return std::make_unique<data::RaisedError>(data::DbError("no such table: tbX"),
                                                        "modTemp");
         },
         "Unable to save. Please check no such table: tbX", ui::vbCritical},
        {"any other failure", [] { return std::make_unique<std::runtime_error>("out of memory"); },
         "Unable to save. Please check out of memory", ui::vbCritical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<std::exception> failure = c.make();
        // A new recorder for each case, so the counts below start from zero.
        testing_support::ScriptedMessages messages;
        ui::showSaveFailure(*failure, QStringLiteral("MESSAGE"));
        // Asserted rather than expected, since last() is read next and needs a recorded message.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, c.shown);
        EXPECT_EQ(messages.last().title, "MESSAGE");
        // In a message box style the bits under 0x70 hold the icon and the low four bits the
        // buttons, so only the icon is compared here.
        EXPECT_EQ(messages.last().style & 0x70, c.icon);
        // The text can also be had without a box, and must be the same as the one shown.
        EXPECT_EQ(ui::saveFailureText(*failure), c.shown);
        // A sentence for the clerk is never put behind the prefix.
        EXPECT_EQ(ui::isClerkMessage(*failure), c.icon == ui::vbExclamation);
        // Nor behind a window's own prefix ("ERROR : "); the window's buttons stay.
        messages.answer(ui::vbOK);
        // The caller asks for the critical icon in every case. For a clerk's sentence only the
        // icon part may be replaced: 16 + 1 goes in and 48 + 1 is expected, so OK and Cancel are
        // still offered.
        ui::showFailure(*failure, QStringLiteral("ERROR : "), ui::vbCritical + ui::vbOKCancel,
                        QStringLiteral("Message"));
        ASSERT_EQ(messages.count(), 2);
        // For the other failures the window's prefix takes the place of the save prefix and is
        // followed by the bare description, so the two prefixes never add up.
        const QString shown = c.icon == ui::vbExclamation
                                  ? c.shown
                                  : QStringLiteral("ERROR : ") + data::errorDescription(*failure);
        EXPECT_EQ(messages.last().text, shown);
        EXPECT_EQ(messages.last().title, "Message");
        EXPECT_EQ(messages.last().style, c.icon + ui::vbOKCancel);
    }
}

}  // namespace
