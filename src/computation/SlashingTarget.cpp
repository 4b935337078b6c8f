/*
 * Carries a slashing window's results straight into the computation windows. Windows are
 * registered by name with a factory, and each call looks its target up again, so no pointer is
 * kept here. While the clerk tags, a post writes one category's insurer and patient cells; at the
 * close the hand-back either locks buttons, enables them or rewrites the TOTAL row. A name that
 * yields no window is passed over.
 */
#include "computation/SlashingTarget.h"

#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

ui::Registry<QString, SlashingTargets::Factory>& slashingTargetRegistry() {
    // The registry is a static inside a function so that it is built at first use; a registration
    // made while the program's other statics are being set up then still finds it ready.
    static ui::Registry<QString, SlashingTargets::Factory> entries;
    return entries;
}

bool isInPatientType(const QString& patientType) {
    return patientType == QLatin1String("INPATIENT");
}

}  // namespace

bool SlashingTargets::add(const QString& window, Factory factory) {
    return slashingTargetRegistry().add(window, std::move(factory));
}

SlashingTarget* SlashingTargets::find(const QString& window) {
    const Factory* factory = slashingTargetRegistry().find(window);
    // Null comes back for an unknown name, for an empty factory, and when the factory itself
    // answers null, so callers must test the result.
    return factory != nullptr && *factory ? (*factory)() : nullptr;
}

SlashingTargets::StandIn SlashingTargets::standIn(const QString& window, Factory factory) {
    return slashingTargetRegistry().standIn(window, std::move(factory));
}

// Both windows of the newer rules are named, in a fixed order; the hand-back tries each of them
// and does not stop at the first one found.
QStringList slashingTargetNames(const QString& patientType, bool newCircularPatient) {
    if (isInPatientType(patientType)) {
        return newCircularPatient ? QStringList{QStringLiteral("frmMedComputationNew"),
                                                QStringLiteral("frmMedComputationACR")}
                                  : QStringList{QStringLiteral("frmMedComputation")};
    }
    return newCircularPatient ? QStringList{QStringLiteral("frmMedComputationOPNew"),
                                            QStringLiteral("frmMedComputationOPACR")}
                              : QStringList{QStringLiteral("frmMedComputationOP")};
}

double slashingCellValue(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    // Blank text is answered as 0 before any parsing, so cells not filled in yet do not disturb a
    // sum.
    return plain.isEmpty() ? 0.0 : ui::Val(plain);
}

QString slashingTotalText(double amount) {
    return ui::Format(amount, QStringLiteral("###,###.00"));
}

void rewriteSlashingTotals(SlashingTarget& target) {
    const int rows = target.categoryRows();
    // Columns 2 and 3 are the insurer and patient amounts, the same ones a post writes; column 1,
    // the actual amount, is left alone. The total goes into the row right after the categories:
    // with three of them, into row 4.
    for (int column = 2; column <= 3; ++column) {
        double sum = 0.0;
        for (int row = 1; row <= rows; ++row) {
            sum += slashingCellValue(target.cell(row, column));
        }
        target.setCell(rows + 1, column, slashingTotalText(sum));
    }
}

void handBackSlashing(const SlashingClose& close) {
    // The pharmacy's department window leaves before any lookup, so no target is changed, even
    // when it was only viewing.
    if (close.variant == SlashingVariant::Department &&
        close.department == QLatin1String("PHARMA")) {
        return;
    }
    for (const QString& name : slashingTargetNames(close.patientType, close.newCircularPatient)) {
        SlashingTarget* target = SlashingTargets::find(name);
        if (target == nullptr) {
            continue;
        }
        // Viewing only comes first and outranks the variant: it disables Save and the Part 3 and 4
        // printing for each variant, while Distribute stays as it was for the window that saves
        // when asked.
        if (close.viewingOnly) {
            target->setSaveEnabled(false);
            if (close.variant != SlashingVariant::ExplicitSave) {
                target->setDistributeEnabled(false);
            }
            target->setPrint34Enabled(false);
        } else if (close.variant == SlashingVariant::ExplicitSave) {
            target->setSaveEnabled(true);
            target->setPrint34Enabled(true);
        } else {
            // The totals are computed from the target's own cells, so posts must have been written
            // before the close for their amounts to count.
            rewriteSlashingTotals(*target);
            target->uncheckRecompute();
        }
    }
}

void postSlashingCategory(const QString& patientType, bool newCircularPatient,
                          const QString& position, double insurerAmount) {
    const bool drugs = position == QLatin1String("2");
    // Only "2" and "3" have a row to write; any other position leaves before a window is looked
    // up.
    if (!drugs && position != QLatin1String("3")) {
        return;
    }
    const bool inPatient = isInPatientType(patientType);
    // A post goes to one window only, and never to a case-rate one, unlike the close, which also
    // addresses those under the newer rules.
    const QString window = inPatient
                               ? (newCircularPatient ? QStringLiteral("frmMedComputationNew")
                                                     : QStringLiteral("frmMedComputation"))
                               : (newCircularPatient ? QStringLiteral("frmMedComputationOPNew")
                                                     : QStringLiteral("frmMedComputationOP"));
    SlashingTarget* target = SlashingTargets::find(window);
    if (target == nullptr) {
        return;
    }
    // The out-patient grid lacks the room and board row, so drugs are row 2 for an in-patient and
    // row 1 otherwise.
    const int row = (drugs ? 2 : 3) - (inPatient ? 0 : 1);
    const QString insurerFormat =
        drugs ? QStringLiteral("###,###.00") : QStringLiteral("###,##0.00");
    const QString patientFormat =
        drugs ? QStringLiteral("###,##0.00") : QStringLiteral("####,##0.00");
    target->setCell(row, 2, ui::Format(insurerAmount, insurerFormat));
    // The patient cell is the actual amount in column 1 less the insurer amount, rounded to the
    // cent by formatting and reading back: "500.00" less 120.25 gives 379.75.
    const double difference = slashingCellValue(ui::Format(
        slashingCellValue(target->cell(row, 1)) - insurerAmount, QStringLiteral("###,###.00")));
    target->setCell(row, 3, ui::Format(difference, patientFormat));
    // The target is told once, after both cells are written, so it does not see a new insurer
    // amount beside an old patient amount.
    target->gridChanged();
}

}  // namespace computation
