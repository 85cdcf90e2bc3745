/*
 * Turns CSV text into Python columns in two passes. Split cuts the text into fields and files them
 * by column, copying only where quotes were doubled. CsvColumns then tries each column as whole
 * numbers, next as floats, and otherwise keeps it as text. The fields are mostly views, so the
 * table's memory must stay in place until the columns are built.
 */
#include "python/src/CsvColumns.h"

#include <pybind11/numpy.h>

#include <charconv>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace py = pybind11;

namespace pybinding {

namespace {

// The fields column by column, the header row first: views into the table,
// or into unquoted copies of the quoted fields that held a doubled quote.
struct Fields {
    std::vector<std::vector<std::string_view>> columns;
    // A deque leaves its elements where they are when it grows. In a vector, short strings would
    // move with their characters and the views in columns would dangle.
    std::deque<std::string> unquoted;
};

Fields Split(std::string_view table) {
    Fields fields;
    std::size_t column = 0;
    for (std::size_t i = 0; i < table.size();) {
        std::string_view field;
        if (table[i] == '"') {
            std::string text;
            bool copied = false;
            std::size_t k = i + 1;
            for (; k < table.size(); ++k) {
                if (table[k] != '"') continue;
                if (k + 1 < table.size() && table[k + 1] == '"') {
                    // Takes the text up to and including the first quote of a pair, then restarts
                    // behind the second. In "a""b" this appends a" and moves i to the second inner
                    // quote; the closing quote later adds b, giving a"b.
                    text.append(table.substr(i + 1, k + 1 - (i + 1)));
                    i = k + 1;
                    k = k + 1;
                    copied = true;
                    continue;
                }
                break;
            }
            text.append(table.substr(i + 1, k - (i + 1)));
            // Without a doubled quote the field is a plain view between its quotes, and the text
            // built on the side is dropped.
            field = copied ? std::string_view(fields.unquoted.emplace_back(std::move(text)))
                           : table.substr(i + 1, k - (i + 1));
            i = k + 1;
        } else {
            std::size_t end = i;
            while (end < table.size() && table[end] != ',' && table[end] != '\n') ++end;
            field = table.substr(i, end - i);
            i = end;
        }
        if (fields.columns.size() <= column) fields.columns.resize(column + 1);
        fields.columns[column].push_back(field);
        // A line end closing the table leaves i at the table's size after the step below, so no
        // empty row follows.
        const bool rowEnds = i >= table.size() || table[i] == '\n';
        column = rowEnds ? 0 : column + 1;
        ++i;  // past the comma or the line end
    }
    return fields;
}

template <typename T>
bool Parse(std::string_view field, T& value) {
    // The whole field has to be consumed: "12abc" fails, as does a number out of range for T. A
    // whole number too large for int64 therefore goes on to the float attempt.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

// The fields after the name as numbers of T, or nothing when one is no such number.
template <typename T>
py::object Numbers(const std::vector<std::string_view>& column) {
    // The first entry is the column's name. A column is created only when a field is about to be
    // added, so the size is at least 1.
    const auto count = static_cast<py::ssize_t>(column.size() - 1);
    py::array_t<T> values(count);
    py::array_t<bool> empty(count);
    T* v = values.mutable_data();
    bool* e = empty.mutable_data();
    bool anyEmpty = false;
    for (py::ssize_t r = 0; r < count; ++r) {
        const std::string_view field = column[static_cast<std::size_t>(r + 1)];
        e[r] = field.empty();
        // An empty field reads as 0 and is told apart only by its mark. A column of nothing but
        // empty fields thus comes out as int64 zeros with every mark set.
        v[r] = T{};
        anyEmpty = anyEmpty || field.empty();
        // One field that does not parse gives up the whole attempt; the caller then tries the next
        // type.
        if (!field.empty() && !Parse(field, v[r])) return py::none();
    }
    return py::make_tuple(values, anyEmpty ? py::object(empty) : py::none());
}

}  // namespace

py::list CsvColumns(std::string_view table) {
    const Fields fields = Split(table);
    py::list columns;
    for (const std::vector<std::string_view>& column : fields.columns) {
        // The narrower type goes first: "1" and "2" become int64, whereas "1" and "2.5" fail here
        // and become float32. The other way round, whole numbers would turn into floats too.
        py::object parts = Numbers<int64_t>(column);
        if (parts.is_none()) parts = Numbers<float>(column);
        if (parts.is_none()) {
            // A file's name stands on each of its rows: one string for a run of equal fields.
            py::list texts(column.size() - 1);
            py::str text;
            for (std::size_t r = 1; r < column.size(); ++r) {
                // A new Python string is made only where the value changes; equal neighbours share
                // one object, which saves time and memory on long runs.
                if (r == 1 || column[r] != column[r - 1]) text = py::str(column[r].data(), column[r].size());
                texts[r - 1] = text;
            }
            // Text columns carry no marks, since an empty field is simply an empty string.
            parts = py::make_tuple(texts, py::none());
        }
        const py::tuple numbersOrTexts = parts;
        columns.append(
            py::make_tuple(py::str(column[0].data(), column[0].size()), numbersOrTexts[0], numbersOrTexts[1]));
    }
    return columns;
}

}  // namespace pybinding
