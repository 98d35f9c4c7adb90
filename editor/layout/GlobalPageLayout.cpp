/*
 * Builds the global page's controls at compile time from kRows. A heading row gives one strong
 * label, a key row one value field, and a line row a label followed by its field, bound to the
 * row's group and index. The count is taken first, so the array has exactly one slot per control,
 * and ids run on in row order.
 */
#include "editor/layout/GlobalPageTable.h"
#include "editor/layout/Layouts.h"

#include <array>

namespace layout {
namespace {

using namespace global_page;

// A heading alone, a key's field alone, a line's label and field.
constexpr int ControlsOf(const Row& row)
{
    // A heading or a key counts 1 control, a line counts 2.
    return row.header || row.kind == kKey ? 1 : 2;
}

constexpr int CountControls()
{
    int count = 0;
    for (const Row& row : kRows)
        count += ControlsOf(row);
    return count;
}

constexpr auto BuildControls()
{
    // The size comes from the same rule as the loop below, so id ends exactly at the array's size.
    std::array<Control, CountControls()> controls{};
    int id = 0;
    for (const Row& row : kRows) {
        const Place label = LabelPlace(row);
        // Every label spans kLabelColumns cells, whatever its text.
        const int labelWidth = kLabelColumns * kCellWidth;
        if (row.header) {
            controls[id] = {id, Kind::StaticText, label.x, label.y, labelWidth, kCellHeight, "LcdCharStrong", 0,
                            {}, row.label,        ""};
            ++id;
            continue;
        }
        if (row.kind == kLine) {
            controls[id] = {id, Kind::StaticText, label.x, label.y, labelWidth, kCellHeight, "LcdCharWhite", 0,
                            {}, row.label,        ""};
            ++id;
        }
        const Place value = ValuePlace(row);
        // The field's width is the row's value columns in cells, and it is bound to the row's
        // group and index.
        controls[id] = {id,
                        Kind::EditText,
                        value.x,
                        value.y,
                        ValueColumns(row) * kCellWidth,
                        kCellHeight,
                        "LcdCharWhiteBack",
                        0,
                        {row.group, row.index},
                        row.label,
                        ""};
        ++id;
    }
    return controls;
}

// Evaluated once at compile time; GlobalPageLayout hands out this table.
constexpr auto kGlobalPageControls = BuildControls();

}  // namespace

Window GlobalPageLayout()
{
    return {"GlobalPage", "BG_GlobalEditFav", 982, 630, 28, 133, kGlobalPageControls};
}

}  // namespace layout
