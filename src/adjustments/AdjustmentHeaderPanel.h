#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace adjustments {

// The patient header of the over-medication and distribution windows: "Patient Name:",
// "Admission #   :", "Adm. Date   :", "Dcr. Date     :" with lblName, lblIDNum, lblAdmDate and
// lblDcrDate.
struct AdjustmentHeaderPanel {
    QWidget* panel = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblIDNum = nullptr;
    QLabel* lblAdmDate = nullptr;
    QLabel* lblDcrDate = nullptr;

    static AdjustmentHeaderPanel build(QWidget& window);
    // LoadInfo: the admission's or visit's patient; a claim not found leaves the labels empty.
    void show(const QString& idNum);
};

}  // namespace adjustments
