// How a drawing at full size is cut into sheets of home-printer paper that tape back together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dir5 {

// The sheets a home printer takes, upright.
enum class Paper { a4, letter };

// A sheet's width and height in mm.
struct PaperSize {
    double width = 0;
    double height = 0;
    bool operator==(const PaperSize&) const = default;
};

PaperSize paper_size(Paper paper);

// A point of the layout (or of a page) in mm, x to the right and y down from the top left:
// the order in which the builder reads the pages.
struct SheetPoint {
    double x = 0;
    double y = 0;
    bool operator==(const SheetPoint&) const = default;
};

// What every sheet keeps clear of the drawing, in mm. The printer cannot ink the edge of the
// paper, so the drawing keeps a margin; below it a strip holds the sheet's place and the
// 10 cm check bar. Neighbouring sheets show the same 10 mm of the layout, the strip along
// which they are laid over each other and taped.
constexpr double page_margin = 10;
constexpr double page_footer = 15;
constexpr double tile_overlap = 10;
// The check bar, which the builder measures to see that the sheet printed at 100 %.
constexpr double check_bar_length = 100;

// Beyond this many sheets the layout is no job for a home printer (and a wrong size typed into
// A would otherwise send thousands of pages to it).
constexpr std::int64_t most_tiles = 500;

// One sheet of the tiling.
struct Tile {
    int row = 0;    // 1 at the top of the layout
    int column = 0; // 1 at its left
    int number = 0; // counted along the rows from the top left, 1 first
    // The layout's point at the top left of the sheet's drawing area.
    SheetPoint origin;
    // The registration crosses the sheet shares with its neighbours, in layout mm. Each stands
    // in the middle of the overlap strips at a corner of the sheet, so that it prints whole on
    // every sheet that meets there and the builder lays one cross exactly over the other.
    std::vector<SheetPoint> crosses;
};

// A layout `width` by `height` mm laid over rows and columns of sheets.
class Tiling {
public:
    // Throws std::invalid_argument for a size that is not a positive finite number.
    Tiling(double width, double height, Paper paper);

    Paper paper() const { return paper_; }
    double layout_width() const { return width_; }
    double layout_height() const { return height_; }
    // The part of the layout each sheet shows: the paper less its margins and its foot strip.
    double area_width() const;
    double area_height() const;
    // How far the next sheet's drawing starts: its area less the overlap strip.
    double step_x() const { return area_width() - tile_overlap; }
    double step_y() const { return area_height() - tile_overlap; }

    std::int64_t rows() const { return rows_; }
    std::int64_t columns() const { return columns_; }
    std::int64_t count() const { return rows_ * columns_; }
    // Whether the tiling is small enough to print (see most_tiles).
    bool printable() const { return count() <= most_tiles; }

    // The layout's point at the top left of the first sheet's drawing area: the sheets cover a
    // little more than the layout, and the layout stands in the middle of them.
    SheetPoint grid_origin() const;

    // The sheet at `row`, `column` (from 1); `number` from 1.
    Tile tile(int row, int column) const;
    Tile tile(int number) const;

    // Where a point of the layout falls on the sheet `tile`, in page mm.
    SheetPoint on_page(const Tile& tile, SheetPoint layout_point) const;

    // The sheet's place as it is printed on it: "row 2, column 3 — page 7 of 12".
    std::string label(const Tile& tile) const;

private:
    double width_;
    double height_;
    Paper paper_;
    std::int64_t rows_;
    std::int64_t columns_;
};

} // namespace dir5
