/*
 * Keeps the employer boxes in step with the employer held by the shared claim record. Both entry
 * points load the employer into that record first and then copy it from there to the boxes, so
 * showEmployer is called only after a successful load.
 */
#include "outside/controls/EmployerBoxes.h"

#include <QLineEdit>

#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/controls/EmployerPicker.h"
#include "state/Lifetime.h"

namespace outside {

namespace {

// The claim record's employer, loaded with the number; whether it was found.
bool loadEmployer(const QString& number) {
    bool found = false;
    state::ensure(components().objClaimRecord).Member().Employer().Load(number, &found);
    return found;
}

void showEmployer(const EmployerBoxes& boxes) {
    const ClaimEmployer& employer = state::ensure(components().objClaimRecord).Member().Employer();
    boxes.number->setText(employer.EmployerNumber());
    boxes.name->setText(employer.Name());
    boxes.address->setText(employer.Address());
}

}  // namespace

void employerNumberEntered(const EmployerBoxes& boxes) {
    if (boxes.number->text().isEmpty()) {
        return;
    }
    if (loadEmployer(boxes.number->text())) {
        showEmployer(boxes);
        boxes.address->setFocus();
    } else {
        // The typed number stays in its box, so the user can go on to enter a name and address for
        // it.
        boxes.name->clear();
        boxes.address->clear();
        boxes.name->setFocus();
    }
}

bool pickEmployer(const EmployerBoxes& boxes) {
    const QString number = state::ensure(components().objEmployerPicker).PickEmployer();
    if (number.isEmpty()) {
        return false;
    }
    if (loadEmployer(number)) {
        showEmployer(boxes);
    }
    // True reports that a choice was made, even when the load did not find the employer and the
    // boxes kept their text.
    return true;
}

}  // namespace outside
