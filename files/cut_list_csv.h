// The cut list as CSV, for spreadsheets and workshop tools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/cut_list.h"

namespace dir5 {

// RFC 4180 CSV: a header row, then one row per line to cut, then a "total" row per row letter
// and one for all; comma-separated, numbers with the decimal point, lines ended by CR LF.
// The range columns are empty in cascade bridling and for a line that fits at no length; a
// line that fits however long has its fits_from and an empty fits_to. `kite_fits_from` and
// `kite_fits_to` are the lengths of the line at which the whole kite fits, empty (both) when
// the design does not fit as it stands. `fits` is yes or no;
// `misfit_cm` is by how much a line that does not fit must change, negative when it is too
// short, empty when it fits or no change of its own length makes it fit.
// Every length is in the list's workshop unit with that unit's decimals: in cm the columns
// bear their plain names, as the file has always had them; in mm or inches each length
// column's name ends in the unit ("cut_length_mm", "cut_length_in", "misfit_in"). `loops` is
// the line's own number of loops; `line_type` names the line it is cut from, and
// `stretch_correction` is what its stretch in flight changes in the cut length (0.00 without a kite
// load), so that cut_length = design_length + stretch_correction + loops x loop_allowance +
// sleeve_allowance.
std::string cut_list_csv(const CutList& list);

// The same table as tab-separated text with `separator` as the decimal separator, as a
// spreadsheet of the user's locale takes it from the clipboard.
std::string cut_list_tsv(const CutList& list, char separator);

// Any table as the same RFC 4180 CSV (CR LF) and as the same tab-separated text (LF). Every
// CSV the program writes is made here, each cell by spreadsheet_text.
std::string csv_text(const std::vector<std::vector<std::string>>& rows);
std::string tsv_text(const std::vector<std::vector<std::string>>& rows);

// A cell of a CSV as a spreadsheet reads it as text. A spreadsheet runs a cell that begins
// with =, +, - or @ as a formula; such a cell gets a leading apostrophe, which it reads as
// "text follows" and does not show ("'=A1", "'-x", "'@SUM(B2)"). A number stays as it is:
// "-0.50", a deviation, is a number with a sign (digits with at most one decimal point after
// an optional sign), no formula. A cell that already begins with apostrophes before one of
// those characters gets one more, so that plain_text gives back exactly the cell.
std::string spreadsheet_text(const std::string& cell);

// The cell spreadsheet_text wrote, as it was: one leading apostrophe taken away where
// spreadsheet_text adds one; any other cell as it is.
std::string plain_text(const std::string& cell);

// The table both are written from: a header row, the lines, the totals; numbers with
// `separator`. The header holds the CSV's names, or with `for_people` the column titles the
// window and the clipboard show.
// With `sixteenths`, a list in inches gives its lengths as a tape measure reads them, to the
// nearest sixteenth of an inch ("139 5/8"), as the printed sheet shows them.
std::vector<std::vector<std::string>> cut_list_table(const CutList& list, char separator,
                                                     bool for_people, bool sixteenths = false);

// The places in each row of that table: the line's name first, numbers from the quantity on,
// the two range columns of a standard bridle and the two of the whole kite, whether the line fits
// and by how much it misses (for people the fits column says what is wrong); and the first field of
// a total row.
inline constexpr std::size_t cut_list_columns = 18;
inline constexpr std::size_t line_column = 0;
inline constexpr std::size_t first_number_column = 2;
inline constexpr std::size_t fits_from_column = 5;
inline constexpr std::size_t fits_to_column = 6;
inline constexpr std::size_t kite_fits_from_column = 7;
inline constexpr std::size_t kite_fits_to_column = 8;
inline constexpr std::size_t fits_column = 9;
inline constexpr std::size_t misfit_column = 10;
inline constexpr std::size_t loops_column = 11;
inline constexpr std::size_t line_type_column = 14;
inline constexpr std::size_t stretch_correction_column = 15;
inline constexpr std::size_t cut_length_column = cut_list_columns - 2;
inline constexpr std::string_view total_label = "total";

} // namespace dir5
