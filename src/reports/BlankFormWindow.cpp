// The blank claim forms reached by name, as the report list's items open them: the argument
// "Code" is the form (1 old Claim Form 2, 2 new Claim Form 2, 3 Form IV, ...).
#include <QVariant>

#include "printing/Form2Driver.h"
#include "ui/Windows.h"

DAVRELON_WINDOW(PrintBlankForm) {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            printing::PrintBlankForm(args.value(QStringLiteral("Code")).toInt());
            return QVariant();
        },
        {},
    };
}
