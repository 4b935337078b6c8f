#pragma once

#include <QStringList>
#include <functional>
#include <vector>

class QBoxLayout;
class QRadioButton;
class QWidget;

namespace adjustments {

// The option buttons of an adjustment window (optSearch(0), optSearch(1), ...) into a strip;
// `chosen` runs with the index when the user chooses one.
std::vector<QRadioButton*> addAdjustmentOptions(QWidget& strip, QBoxLayout& layout,
                                                const QStringList& captions,
                                                const std::function<void(int)>& chosen);
// The first option chosen again without running `chosen` (a new opening).
void chooseFirstAdjustmentOption(const std::vector<QRadioButton*>& options);
// The index of the chosen option (0 when none).
int chosenAdjustmentOption(const std::vector<QRadioButton*>& options);

}  // namespace adjustments
