#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "data/RowVersions.h"

namespace data {
class Db;
}

namespace computation {

// The slashing work of a claim as it stood before a computation window's slashing step: its
// slashing rows (the tagged rows of Davrelon.Davre_DumpCompensable, of every user; the manual
// allocation rows, which carry no tag, are not slashing work), its compensable lines
// (Davrelon.Davre_Compensable) and its computed rows (Davrelon.Davre_DumpCharges). The
// slashing windows write their work as the clerk tags; a computation window that slashed and
// then closes without a stored save (its save refused, cancelled, or never asked for) puts
// these rows back, so that the step leaves nothing behind.
class SlashingWorkBefore {
  public:
    static SlashingWorkBefore read(data::Db& db, const QString& idNum);

    // Puts the claim's rows of the three tables back as they were read, in one transaction,
    // while the claim's computation is still the version the window opened (`opened`): once
    // another workstation saved the computation since, its save rewrote this work and it is
    // left as it stands. Answers whether the rows were put back.
    bool restore(data::Db& db, const data::rowVersions::Opened& opened) const;

  private:
    QString idNum_;
    QList<QVariantList> slashingRows_;
    QList<QVariantList> compensableLines_;
    QList<QVariantList> computedRows_;
};

}  // namespace computation
