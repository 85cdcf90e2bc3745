#include "text/CsvText.h"

#include <charconv>

namespace text {

namespace {

template <typename T>
void AppendChars(std::string& row, T value) {
    char chars[32];
    const auto result = std::to_chars(chars, chars + sizeof chars, value);
    row.append(chars, result.ptr);
}

// Well-formed UTF-8 only: no overlong form, no encoded surrogate (U+D800 to
// U+DFFF), nothing past U+10FFFF. The lead byte fixes the length and the
// range of the byte after it; every later byte is 80 to BF.
bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else
            return false;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        if (i + length > bytes.size()) return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < length; ++k)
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
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

}  // namespace text
