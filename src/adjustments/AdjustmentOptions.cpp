/*
 * Creates radio buttons that report the chosen index, and resets or reads that choice; a button's
 * place in the returned vector is its index throughout.
 */
#include "adjustments/AdjustmentOptions.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace adjustments {

std::vector<QRadioButton*> addAdjustmentOptions(QWidget& strip, QBoxLayout& layout,
                                                const QStringList& captions,
                                                const std::function<void(int)>& chosen) {
    std::vector<QRadioButton*> options;
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], &strip);
        option->setObjectName(QStringLiteral("optSearch(%1)").arg(i));
        layout.addWidget(option);
        options.push_back(option);
        QObject::connect(option, &QRadioButton::toggled, &strip, [chosen, i](bool on) {
            // Choosing another button toggles two of them, the old one off and the new one on;
            // passing on only the second runs `chosen` once per change.
            if (on) {
                chosen(i);
            }
        });
    }
    return options;
}

void chooseFirstAdjustmentOption(const std::vector<QRadioButton*>& options) {
    for (QRadioButton* option : options) {
        option->blockSignals(true);
    }
    // front() needs at least one button, so a window without options must not call this.
    options.front()->setChecked(true);
    for (QRadioButton* option : options) {
        option->blockSignals(false);
    }
}

int chosenAdjustmentOption(const std::vector<QRadioButton*>& options) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace adjustments
