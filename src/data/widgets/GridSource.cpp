/*
 * Shows a record set in a grid through a small adapter that passes the grid's questions straight
 * to the records and copies nothing itself.
 */
#include "data/widgets/GridSource.h"

#include "data/RecordSet.h"
#include "ui/FlexGrid.h"

namespace data {

namespace {

class RecordSetSource : public ui::GridSource {
  public:
    explicit RecordSetSource(const RecordSet& records) : records_(records) {}
    int fieldCount() const override { return records_.fieldCount(); }
    QString fieldName(int field) const override { return records_.fieldName(field); }
    int recordCount() const override { return records_.recordCount(); }
    QString text(int record, int field) const override {
        return variantText(records_.at(record, field));
    }

  private:
    // Held by reference: the records must outlive the adapter, which here lives just for the
    // setDataSource call.
    const RecordSet& records_;
};

}  // namespace

void setDataSource(ui::FlexGrid& grid, const RecordSet& records) {
    grid.setDataSource(RecordSetSource(records));
}

}  // namespace data
