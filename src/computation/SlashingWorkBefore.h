#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

#include "computation/CategoryRespread.h"
#include "computation/LineVersions.h"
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
// these rows back, so that the step leaves nothing behind. The rows are read with the versions
// of the work rows and of the compensable lines, followed through the window's own steps: a
// write-back never undoes a change another save made of them meanwhile.
class SlashingWorkBefore {
  public:
    static SlashingWorkBefore read(data::Db& db, const QString& idNum);

    // Puts the claim's rows of the three tables back as they were read, in one transaction,
    // while the claim's computation is still the version the window opened (`opened`) and its
    // lines' versions are still the ones read or moved by the window's own steps; a line the
    // bill no longer holds is not put back. Once another workstation saved the computation
    // since, its save rewrote this work and it is left as it stands. The versions of the work
    // rows and the compensable lines move on (in the name of the user of the slashing undone).
    // Answers what the clerk is told: "" when the rows were put back or the computation was
    // saved since; where another save changed the lines meanwhile, that change, who made it and
    // that the slashing is left as it stands. In the same transaction the slashing `user` held
    // open on the claim ends (computation/SlashingOpen.h), whichever of these it was.
    QString restore(data::Db& db, const data::rowVersions::Opened& opened,
                    const QString& user) const;

    // In the save of the computation, after its amounts were written: the slashing rebuilt the
    // claim's compensable lines without the distribution of the insurer's amounts over them.
    // Where the claim was distributed, the lines take it back: lines left as they were (the same
    // bill lines claimed and slashed, the same quantities and amounts; their versions' stamps
    // aside) are put back whole, else each line still claimed keeps its own share by its bill
    // line's number (a line claimed anew has none, a line gone or slashed takes its share with
    // it); their version moves on in the name of `user`. A category whose lines' shares no longer
    // add up to its insurer amount is then spread again (spreadCategoriesAgain). Where
    // another save changed the compensable lines since they were read (a distribution saved
    // meanwhile, the claim purged), throws data::RowChanged naming it before anything is written
    // back, so that the whole save is refused.
    void keepDistribution(data::Db& db, const QString& user) const;

    // The claim's distribution by category as it stood before the slashing: what the save
    // tells the clerk the categories were (spreadCategoriesAgain).
    CategoryDistribution distributionBefore() const;

  private:
    // restore's write-back, inside its transaction.
    QString putBack(data::Db& db, const data::rowVersions::Opened& opened) const;
    QString idNum_;
    // The insurer's amounts by category the stored computation held (none when none was stored).
    std::optional<std::array<double, 4>> storedShares_;
    QList<QVariantList> slashingRows_;
    QList<QVariantList> compensableLines_;
    QList<QVariantList> computedRows_;
    lineVersions::Followed workVersion_;
    lineVersions::Followed linesVersion_;
};

}  // namespace computation
