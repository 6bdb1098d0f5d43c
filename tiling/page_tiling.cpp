// The sheets of a full-size layout: how many, where each starts, and where they register.
#include "tiling/page_tiling.h"

#include <cmath>
#include <stdexcept>

namespace dir5 {
namespace {

// The fewest sheets, each `step` further than the last and showing `area`, that cover `length`:
// n sheets cover n * step + overlap. A length that is an exact multiple must not spill onto one
// more sheet through the rounding of the division, hence the small allowance below the ceiling.
std::int64_t sheets_for(double length, double area, double step) {
    if (length <= area) {
        return 1;
    }
    return static_cast<std::int64_t>(std::ceil((length - tile_overlap) / step - 1e-9));
}

} // namespace

PaperSize paper_size(Paper paper) {
    // Letter is 8.5 by 11 inches.
    return paper == Paper::a4 ? PaperSize{210, 297} : PaperSize{215.9, 279.4};
}

Tiling::Tiling(double width, double height, Paper paper)
    : width_(width), height_(height), paper_(paper) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        throw std::invalid_argument("a layout to print needs a positive width and height");
    }
    // Counted in floating point first: a huge layout must not overflow the count.
    const double columns = std::ceil((width - tile_overlap) / step_x());
    const double rows = std::ceil((height - tile_overlap) / step_y());
    if (columns * rows > static_cast<double>(most_tiles)) {
        columns_ = static_cast<std::int64_t>(std::fmin(columns, 1e9));
        rows_ = static_cast<std::int64_t>(std::fmin(rows, 1e9));
        return;
    }
    columns_ = sheets_for(width, area_width(), step_x());
    rows_ = sheets_for(height, area_height(), step_y());
}

double Tiling::area_width() const {
    return paper_size(paper_).width - 2 * page_margin;
}

double Tiling::area_height() const {
    return paper_size(paper_).height - 2 * page_margin - page_footer;
}

SheetPoint Tiling::grid_origin() const {
    const double covered_x = static_cast<double>(columns_) * step_x() + tile_overlap;
    const double covered_y = static_cast<double>(rows_) * step_y() + tile_overlap;
    return {-(covered_x - width_) / 2, -(covered_y - height_) / 2};
}

Tile Tiling::tile(int row, int column) const {
    if (row < 1 || column < 1 || row > rows_ || column > columns_) {
        throw std::out_of_range("no such sheet in the tiling");
    }
    Tile t;
    t.row = row;
    t.column = column;
    t.number = static_cast<int>((row - 1) * columns_ + column);
    const SheetPoint grid = grid_origin();
    t.origin = {grid.x + (column - 1) * step_x(), grid.y + (row - 1) * step_y()};
    // The corners of the sheet, inset to the middle of its overlap strips; a corner is shared
    // when a neighbour lies beside, above or below it.
    const double left = t.origin.x + tile_overlap / 2;
    const double right = t.origin.x + step_x() + tile_overlap / 2;
    const double top = t.origin.y + tile_overlap / 2;
    const double bottom = t.origin.y + step_y() + tile_overlap / 2;
    const bool has_left = column > 1, has_right = column < columns_;
    const bool has_above = row > 1, has_below = row < rows_;
    if (has_left || has_above) {
        t.crosses.push_back({left, top});
    }
    if (has_right || has_above) {
        t.crosses.push_back({right, top});
    }
    if (has_left || has_below) {
        t.crosses.push_back({left, bottom});
    }
    if (has_right || has_below) {
        t.crosses.push_back({right, bottom});
    }
    return t;
}

Tile Tiling::tile(int number) const {
    if (number < 1 || number > count()) {
        throw std::out_of_range("no such sheet in the tiling");
    }
    return tile(static_cast<int>((number - 1) / columns_) + 1,
                static_cast<int>((number - 1) % columns_) + 1);
}

SheetPoint Tiling::on_page(const Tile& tile, SheetPoint layout_point) const {
    return {layout_point.x - tile.origin.x + page_margin,
            layout_point.y - tile.origin.y + page_margin};
}

std::string Tiling::label(const Tile& tile) const {
    return "row " + std::to_string(tile.row) + ", column " + std::to_string(tile.column) +
           " \u2014 page " + std::to_string(tile.number) + " of " + std::to_string(count());
}

} // namespace dir5
