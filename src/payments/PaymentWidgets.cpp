#include "payments/PaymentWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "ui/values/Conversions.h"

namespace payments {

QLineEdit* paymentBox(QWidget* parent, const char* name, int maxLength, bool figures) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    if (figures) {
        box->setAlignment(Qt::AlignRight);
    }
    return box;
}

QPushButton* paymentButton(QWidget* parent, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QString postingUser() {
    auto& session = outside::components().objUserSession;
    return session ? session->EmployeeCode() : QString();
}

void showClaimPatient(QLabel* const (&labels)[6], outside::ClaimRecord& claim) {
    const QString day = QStringLiteral("MM/dd/yyyy");
    const QString blank = QStringLiteral(" ");
    labels[0]->setText(blank + claim.PatientName());
    labels[1]->setText(blank + claim.HospitalNumber());
    labels[2]->setText(blank + claim.AdmissionDate().toString(day) + QStringLiteral("-") +
                       ui::DateValue(claim.DischargeDate()).toString(day));
    labels[3]->setText(blank + claim.Member().MemberName());
    labels[4]->setText(blank + claim.Member().MemberNumber());
    labels[5]->setText(blank + claim.ClaimDate().toString(day));
}

}  // namespace payments
