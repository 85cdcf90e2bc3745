/*
 * Appends fields and numbers to a CSV row and turns text of unknown encoding into UTF-8. Bytes
 * that pass the UTF-8 check are kept, and all others are converted one by one as Latin-1.
 */
#include "text/CsvText.h"

#include <charconv>

namespace text {

namespace {

template <typename T>
void AppendChars(std::string& row, T value) {
    // Room enough for both uses: a 64-bit whole number takes at most 20 characters, the shortest
    // form of a float fewer.
    char chars[32];
    const auto result = std::to_chars(chars, chars + sizeof chars, value);
    row.append(chars, result.ptr);
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // Leads C0 and C1 could only start overlong forms. The length test keeps the loop below
        // inside the text: for Kn followed by E9, 2 + 3 exceeds 3, so the text counts as Latin-1.
        if (length == 0 || (length > 1 && lead < 0xC2) || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

void AppendCsvField(std::string& row, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        row.append(field);
        return;
    }
    row += '"';
    for (char c : field) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

void AppendCsvNumber(std::string& row, float value) { AppendChars(row, value); }

void AppendCsvWhole(std::string& row, int64_t value) { AppendChars(row, value); }

std::string Utf8Text(std::string_view bytes) { return IsUtf8(bytes) ? std::string(bytes) : Latin1Utf8(bytes); }

std::string Latin1Utf8(std::string_view bytes) {
    std::string utf8;
    for (char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            utf8 += c;
        } else {
            // Two bytes carry the upper two and lower six bits: E9 becomes C3 A9.
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

}  // namespace text
