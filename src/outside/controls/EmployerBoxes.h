#pragma once

class QLineEdit;

namespace outside {

// The employer boxes of a claim's member, as the claim windows show them: the employer's
// number, name and address.
struct EmployerBoxes {
    QLineEdit* number = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* address = nullptr;
};

// The employer typed in the number box, loaded into the claim record's member: when found, the
// boxes show it and the address box takes the focus; when not, the name and address are
// emptied and the name box takes the focus. Nothing happens on an empty number. Throws what the
// look-up throws.
void employerNumberEntered(const EmployerBoxes& boxes);

// The employer picker: the chosen employer, loaded into the claim record's member, fills the
// boxes. False when nothing was chosen. Throws what the look-up throws.
bool pickEmployer(const EmployerBoxes& boxes);

}  // namespace outside
