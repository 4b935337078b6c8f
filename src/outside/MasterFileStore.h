#pragma once

#include <QString>

#include "data/RecordSet.h"
#include "outside/Component.h"

namespace outside {

// The items of one revenue centre with their classification for the insurer
// (Davrelon.tbMedItemClass: counted "M" or not "N", charge type "1"-"4", category "A"-"D").
class ItemList {
  public:
    enum class Source {
        ChargeItems,     // Build_File.tbCoChargeItem rows of the list's revenue code
        OtherRevenues,   // Build_File.tbCoOtherRevenue, classified under the item's section
        RevenueCenters,  // tbCoChargeItem rows of no fixed centre, classified under their code
    };

    ItemList(Source source, QString revenueCode);
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    // Items whose code or description contains the text (as typed), ordered by description;
    // 12 columns: Code, Description, then "X" or "" for M, NM, RB, PH, OT, OR, A, B, C, D.
    data::RecordSet Search(const QString& text) const;
    // The same rows for the older window: the 12th column is NC, the other revenues'
    // NM_Compensable flag ("Y", "N" or ""), "" in the other lists.
    data::RecordSet SearchItems(const QString& text) const;
    // Search (or, `older`, SearchItems) with a 13th column, RowVersion: the version of each
    // item's classification, which the windows keep for a click's save.
    data::RecordSet SearchVersioned(const QString& text, bool older) const;

    // The revenue code the item is classified under: the list's fixed code, the item's own code
    // (revenue centres) or the other revenue item's section. Throws OutsideError for an other
    // revenue item that does not exist.
    QString classRevenueCode(const QString& itemCode) const;

    // Records the item as counted for the insurer; a value "1"-"4" sets its charge type,
    // "A"-"D" its category, "" neither. Throws OutsideError for an empty item code, another
    // value, or an other-revenue item that does not exist.
    void UpdateClassification(const QString& itemCode, const QString& value);

    Source source() const { return source_; }
    // The fixed revenue code of a charge-item list ("CT", "INV", ...).
    const QString& revenueCode() const { return revenueCode_; }

  private:
    data::RecordSet search(const QString& text, bool ncColumn, bool versions) const;

    Source source_;
    QString revenueCode_;
};

// One item list per revenue centre of the hospital, with the items' classification for the
// insurer; the build-file windows search and classify through it.
class MasterFileStore : public Component {
  public:
    MasterFileStore();

    ItemList& CTScan() { return ctScan_; }
    ItemList& DrugsSupplies() { return drugsSupplies_; }
    ItemList& HeartStation() { return heartStation_; }
    ItemList& Laboratory() { return laboratory_; }
    ItemList& NuclearMed() { return nuclearMed_; }
    ItemList& PhysicalTherapy() { return physicalTherapy_; }
    ItemList& Respiratory() { return respiratory_; }
    ItemList& Xray() { return xray_; }
    ItemList& Ultrasound() { return ultrasound_; }
    ItemList& Others() { return others_; }
    ItemList& RevenueCenters() { return revenueCenters_; }

    // The revenue codes of the charge-item lists, in the order of the lists above.
    static const QStringList& chargeItemCodes();

  protected:
    QStringList ownTables() const override {
        return {QStringLiteral("Build_File.tbCoChargeItem"),
                QStringLiteral("Build_File.tbCoOtherRevenue"),
                QStringLiteral("Davrelon.tbMedItemClass")};
    }

  private:
    ItemList ctScan_;
    ItemList drugsSupplies_;
    ItemList heartStation_;
    ItemList laboratory_;
    ItemList nuclearMed_;
    ItemList physicalTherapy_;
    ItemList respiratory_;
    ItemList xray_;
    ItemList ultrasound_;
    ItemList others_;
    ItemList revenueCenters_;
};

}  // namespace outside
