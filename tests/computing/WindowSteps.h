// What the tests of the computation windows do to them: grids and cells by name, buttons
// clicked with the mouse, the case-rate picker's hand-over, the role menu of the doctors' grid,
// the report viewer and the distribution window stood in for.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVariant>

#include "computation/CaseRateTarget.h"
#include "outside/EntryGrid.h"
#include "printing/frmView.h"
#include "ui/Windows.h"

namespace window_steps {

inline outside::EntryGrid& grid(QDialog& d, const char* name = "geCompute") {
    return *d.findChild<outside::EntryGrid*>(name);
}
inline QString cell(QDialog& d, int row, int col, const char* name = "geCompute") {
    return grid(d, name).TextMatrix(row, col);
}
inline QPushButton& buttonOf(QDialog& d, const char* name) {
    return *d.findChild<QPushButton*>(name);
}
inline void click(QDialog& d, const char* name) {
    QTest::mouseClick(&buttonOf(d, name), Qt::LeftButton);
}

// The case-rate picker's hand-over to the window of a patient type: multiplier, caption,
// package (ID less one).
inline void pick(const char* patType, int index, int packageId, const char* caption) {
    computation::CaseRateTarget* target = computation::CaseRateTargets::find(patType);
    ASSERT_NE(target, nullptr);
    target->setProcMultiplier(index, 1);
    target->setCaseRateCaption(index, caption);
    target->ComputePackage(index, QString::number(packageId - 1));
}

// A right click on a doctor's row and the role menu's item.
inline void chooseRole(QDialog& d, int row, const char* item) {
    auto& doctors = grid(d, "geDoctor");
    doctors.setRow(row);
    doctors.setCol(1);
    QTest::mouseClick(doctors.viewport(), Qt::RightButton, {}, doctors.cellRect(row, 1).center());
    auto* menu = d.findChild<QMenu*>("mnuDoctors");
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>(item)->trigger();
    menu->hide();
}

// What the report viewer was shown with: kind, sub-kind, the two totals, hospital number,
// room and patient.
inline QList<QVariant> viewed(QDialog& v) {
    auto& view = static_cast<printing::frmView&>(v);
    return {view.WhatReport(), view.ReportType(), view.TotalDeduction(), view.TotalPF(),
            view.HospNum(),    view.RoomID(),     view.PatientName()};
}

// The distribution window, counted and its admission checked.
[[nodiscard]] inline ui::Windows::StandIn countDistributions(int& count, const QString& idNum) {
    return ui::Windows::standIn(
        "frmPHICAmountNew", ui::WindowEntry{[&count, idNum](const ui::WindowArgs& args) {
                                                EXPECT_EQ(args.value("IdNum").toString(), idNum);
                                                ++count;
                                                return QVariant();
                                            },
                                            [] { return static_cast<QWidget*>(nullptr); }});
}

}  // namespace window_steps
