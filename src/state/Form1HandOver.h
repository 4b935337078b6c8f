#pragma once

#include <QString>

namespace state {

// The patient handed to the Claim Form 1 window: strForm1Selection the hospital number (or the
// main window's selected admission number), strForm1IdNum the admission number; "" when none.
struct Form1HandOver {
    QString strForm1Selection;
    QString strForm1IdNum;
};

// The program's one hand-over.
Form1HandOver& form1HandOver();

}  // namespace state
