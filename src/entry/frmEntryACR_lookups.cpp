#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "claims/DoctorRules.h"
#include "claims/EntryReads.h"
#include "claims/HistorySplit.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/modTemp_Fees.h"
#include "entry/frmEntryACR.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// What the entry window reads for the screen besides the claim itself: the case-rate package
// lists, the claim's codes, the medical records' diagnoses and the admission's doctors.
namespace entry {

// ---- Case-rate package lists

void frmEntryACR::fillPackageList(int e) {
    cmbpackage[e]->clear();
    cmbPackageID[e]->clear();
    // The active case-rate packages, both lists alike, in the order they were made.
    const data::RecordSet rs = claims::readActiveCaseRatePackages(data::connection());
    for (int i = 0; i < rs.recordCount(); ++i) {
        cmbPackageID[e]->addItem(rs.at(i, QStringLiteral("PackageID")).toString());
        cmbpackage[e]->addItem(rs.at(i, QStringLiteral("Package")).toString());
    }
    // A filled list shows no choice until the stored package is put in place.
    cmbpackage[e]->setCurrentIndex(-1);
    cmbPackageID[e]->setCurrentIndex(-1);
}

void frmEntryACR::LoadFirstPackageList() {
    fillPackageList(0);
}

void frmEntryACR::LoadSecondPackageList() {
    fillPackageList(1);
}

// Shows one stored package in the boxes of element e: the first case rate whatever its status,
// the second only while it is active. The id box keeps the stored id in every case, listed or
// not, so that a print writes back the id the claim holds.
void frmEntryACR::loadPackageByID(int e, const QString& packageId) {
    const QString stored = packageId.trimmed();
    cmbPackageID[e]->setEditText(stored);
    bool number = false;
    const int id = stored.toInt(&number);
    if (!number)
        return;
    const data::RecordSet rs = claims::readCaseRatePackage(data::connection(), id, e != 0);
    if (rs.recordCount() == 0)
        return;
    cmbpackage[e]->setEditText(rs.text(QStringLiteral("Package")));
    cmbPackageID[e]->setEditText(stored);
    cmbTotalPF[e]->setEditText(rs.text(QStringLiteral("PF")));
    cmbTotalDavrelon[e]->setEditText(rs.text(QStringLiteral("Amount")));
}

void frmEntryACR::LoadFirstPackageByID(const QString& packageId) {
    loadPackageByID(0, packageId);
}

void frmEntryACR::LoadSecondPackageByID(const QString& packageId) {
    loadPackageByID(1, packageId);
}

// ---- The medical records' final diagnoses

// ---- The doctors, after their order was changed

}  // namespace entry
