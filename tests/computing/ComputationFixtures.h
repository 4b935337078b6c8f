// The fixtures of the computation windows' tests that run on both engines.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <memory>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "WindowSteps.h"
#include "ui/Instances.h"

namespace testing_support {

// A test over `Base`'s database whose `fill` adds the test's rows once the database is there
// (not where its engine is not available and the test is skipped).
template <class Base>
class FilledTest : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        if (!this->IsSkipped()) {
            fill();
        }
    }
    virtual void fill() = 0;
};

// A test of the computation windows on the engine of its parameter, with the picker tests'
// database, messages and dialogs.
class EnginePickerTest : public FilledTest<PickerTest>,
                         public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }
};

// What the tests of the out-patient computation windows on both engines share: the database of
// the engine, the scripted messages and dialogs, the billing lines of the visit 0007B, the
// window opened on the visit and the exit question answered.
class OutPatientWindowTest : public FilledTest<BackendTest> {
  protected:
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }
    int count(const char* table) { return fx().count(table); }
    // A billing line of the visit; the pharmacy's lines (location "20") are drugs.
    void bill(const char* item, const char* revenue, double amount) {
        window_steps::insertVisitBill(db(), "0007B", item, revenue, amount);
    }
    // Opens the computation window `window` on the visit and runs `steps` in it; answers whether
    // it was saved.
    bool openOnVisit(const char* window, std::function<void(QDialog&)> steps) {
        return window_steps::openComputation(dialogs, window, "0007B", std::move(steps));
    }
    // Closes the window answering Yes to the exit question.
    void closeAsking(QDialog& d) {
        messages.answer(ui::vbYes);
        window_steps::click(d, "cmdCancel");
    }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
};

}  // namespace testing_support
