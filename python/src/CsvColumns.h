#pragma once
// The columns of a CSV table as the command line writes it (a header row, LF
// line ends, a field quoted where it holds a comma, quote or line end), read
// back exactly: the numbers are the float32 values the text was made from.
#include <pybind11/pybind11.h>

#include <string_view>

namespace pybinding {

// Name -> column, in the table's order: an int64 array when every field is a
// whole number, else a float32 array when every field is a number, else a
// list of str; an empty field is 0 in an array, and the column's second item
// is then the boolean array of the empty fields (else None).
pybind11::list CsvColumns(std::string_view table);

}  // namespace pybinding
