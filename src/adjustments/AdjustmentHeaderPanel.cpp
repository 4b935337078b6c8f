/*
 * Builds four caption and value pairs in a grid and fills the values from the header looked up for
 * a claim number. build has to run before show, which uses the label pointers set there. The
 * widgets belong to their Qt parents, so copying the struct copies only pointers.
 */
#include "adjustments/AdjustmentHeaderPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "adjustments/AdjustmentHeader.h"

namespace adjustments {

AdjustmentHeaderPanel AdjustmentHeaderPanel::build(QWidget& window) {
    AdjustmentHeaderPanel h;
    h.panel = new QWidget(&window);
    h.panel->setObjectName(QStringLiteral("picHeader"));
    auto* grid = new QGridLayout(h.panel);
    // Each call takes two neighbouring columns: a pair added at column 2 has its value in column
    // 3, so columns 1 and 3 get the stretch.
    const auto add = [&](int row, int col, const QString& caption, const QString& name) {
        grid->addWidget(new QLabel(caption, h.panel), row, col);
        auto* value = new QLabel(h.panel);
        value->setObjectName(name);
        grid->addWidget(value, row, col + 1);
        return value;
    };
    h.lblName = add(0, 0, QStringLiteral("Patient Name:"), QStringLiteral("lblName"));
    h.lblIDNum = add(1, 0, QStringLiteral("Admission #   :"), QStringLiteral("lblIDNum"));
    h.lblAdmDate = add(0, 2, QStringLiteral("Adm. Date   :"), QStringLiteral("lblAdmDate"));
    h.lblDcrDate = add(1, 2, QStringLiteral("Dcr. Date     :"), QStringLiteral("lblDcrDate"));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return h;
}

void AdjustmentHeaderPanel::show(const QString& idNum) {
    // Cleared before the lookup, or an unknown claim would keep the previous patient's texts.
    for (QLabel* l : {lblName, lblIDNum, lblAdmDate, lblDcrDate}) {
        l->clear();
    }
    const AdjustmentHeader h = adjustmentHeaderOf(idNum);
    if (!h.found) {
        return;
    }
    lblName->setText(h.name);
    lblIDNum->setText(h.number);
    lblAdmDate->setText(h.admitted);
    lblDcrDate->setText(h.discharged);
}

}  // namespace adjustments
