#pragma once

namespace ui {
class FlexGrid;
}

namespace data {

class RecordSet;

// Shows a record set in a grid as a bound list (ui::FlexGrid::setDataSource): field names in
// the last fixed row, each field as its text (data::variantText).
void setDataSource(ui::FlexGrid& grid, const RecordSet& records);

}  // namespace data
