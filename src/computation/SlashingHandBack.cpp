/*
 * Works out, from texts and flags alone, what a slashing window's posts and its closing mean for a
 * computation window. A post is turned into a window name, a row and two cell texts; a closing is
 * turned into an effect for a named window. No window is touched here: the caller applies the
 * results to its own grid and buttons.
 */
#include "computation/SlashingHandBack.h"

#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

bool isInPatientType(const QString& patientType) {
    return patientType == QLatin1String("INPATIENT");
}

}  // namespace

QStringList slashingTargetNames(const QString& patientType, bool newCircularPatient) {
    // The match is exact, so any other text, an empty one or another letter case included, is
    // taken as out-patient.
    if (isInPatientType(patientType)) {
        return newCircularPatient ? QStringList{QStringLiteral("frmMedComputationNew"),
                                                QStringLiteral("frmMedComputationACR")}
                                  : QStringList{QStringLiteral("frmMedComputation")};
    }
    return newCircularPatient ? QStringList{QStringLiteral("frmMedComputationOPNew"),
                                            QStringLiteral("frmMedComputationOPACR")}
                              : QStringList{QStringLiteral("frmMedComputationOP")};
}

SlashingCloseEffect slashingCloseEffect(const SlashingClose& close, const QString& window) {
    using Kind = SlashingCloseEffect::Kind;
    // The department is compared only for the department variant; the other variants go on to the
    // window check whatever it holds.
    if ((close.variant == SlashingVariant::Department &&
         close.department == QLatin1String("PHARMA")) ||
        !slashingTargetNames(close.patientType, close.newCircularPatient).contains(window)) {
        return {};
    }
    // Viewing only is decided before the variant, so a window that saves when asked locks too when
    // it was only viewed, and never unlocks in that case.
    if (close.viewingOnly) {
        return {Kind::Lock, close.variant != SlashingVariant::ExplicitSave};
    }
    if (close.variant == SlashingVariant::ExplicitSave) {
        return {Kind::UnlockSaveAndPrint, false};
    }
    return {Kind::RewriteTotals, false};
}

bool slashingPostsPosition(const QString& position) {
    return position == QLatin1String("2") || position == QLatin1String("3");
}

QString slashingPostWindow(const QString& patientType, bool newCircularPatient) {
    if (isInPatientType(patientType)) {
        return newCircularPatient ? QStringLiteral("frmMedComputationNew")
                                  : QStringLiteral("frmMedComputation");
    }
    return newCircularPatient ? QStringLiteral("frmMedComputationOPNew")
                              : QStringLiteral("frmMedComputationOP");
}

int slashingPostRow(const QString& position, const QString& patientType) {
    if (!slashingPostsPosition(position)) {
        return 0;
    }
    // Out-patient rows stand one higher, as that grid has no room and board row: position "3" is
    // row 3 for an in-patient and row 2 otherwise.
    return (position == QLatin1String("2") ? 2 : 3) - (isInPatientType(patientType) ? 0 : 1);
}

SlashingPostCells slashingPostCells(const SlashingPost& post, const QString& actualText) {
    // Any position but "2" takes the formats of the others category here; slashingPostsPosition is
    // the check that turns unknown positions away.
    const bool drugs = post.position == QLatin1String("2");
    const QString insurerFormat =
        drugs ? QStringLiteral("###,###.00") : QStringLiteral("###,##0.00");
    const QString patientFormat =
        drugs ? QStringLiteral("###,##0.00") : QStringLiteral("####,##0.00");
    // The difference is formatted and read back so that it is rounded to the cent before it gets
    // the patient format. With "1,234.50" and an insurer amount of 1000 the patient cell becomes
    // 234.50.
    const double difference = slashingCellValue(ui::Format(
        slashingCellValue(actualText) - post.insurerAmount, QStringLiteral("###,###.00")));
    return {ui::Format(post.insurerAmount, insurerFormat), ui::Format(difference, patientFormat)};
}

double slashingCellValue(const QString& text) {
    // The separators go before the number is read, so "1,234.50" counts as 1234.50 and a cell of
    // blanks as 0.
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    return plain.isEmpty() ? 0.0 : ui::Val(plain);
}

QString slashingTotalText(double amount) {
    return ui::Format(amount, QStringLiteral("###,###.00"));
}

// Adds the cells as numbers and formats only the sum; an empty list gives the text of 0, ".00".
QString slashingColumnTotal(const QStringList& cells) {
    double sum = 0.0;
    for (const QString& cell : cells) {
        sum += slashingCellValue(cell);
    }
    return slashingTotalText(sum);
}

}  // namespace computation
