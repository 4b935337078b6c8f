#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "../entry/PickerFixture.h"
#include "WindowSteps.h"
#include "outside/controls/EntryGrid.h"
#include "ui/Windows.h"

namespace testing_support {

// The in-patient case-rate computation window on a small confinement: room and board 4,000,
// drugs 6,000, laboratory 2,000 (12,000 in all) and a case rate of 10,000 of which 3,000 is
// the doctors' fee.
class ComputationACRTest : public PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        window_steps::computationSettings("XWF");
        window_steps::insertConfinement(db(), "1001", QDateTime(QDate(2024, 3, 10), QTime()),
                                        QDateTime(QDate(2024, 3, 14), QTime()));
        bill("RM", "RA", 4000);
        bill("PAR", "PH", 6000);
        bill("CBC", "LB", 2000);
    }
    // A billing line; the pharmacy's lines (location "20") are drugs.
    void bill(const char* item, const char* revenue, double amount) {
        window_steps::insertBill(db(), "1001", item, revenue, amount);
    }

    // Opens the window and runs `steps` in it; answers whether it was saved.
    bool open(std::function<void(QDialog&)> steps) {
        return window_steps::openComputation(dialogs, "frmMedComputationACR", "1001",
                                             std::move(steps));
    }
    // The case-rate picker's hand-over to this window.
    static void pick(int index, int packageId, const char* caption) {
        window_steps::pick("INPATIENT", index, packageId, caption);
    }
    int count(const char* table) {
        return db().scalar(QString("SELECT COUNT(*) FROM ") + table).toInt();
    }
};

}  // namespace testing_support
