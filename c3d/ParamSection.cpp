/*
 * Decodes the chain of group and parameter records and answers lookups in it. WalkParamSection
 * follows the chain from the header's first position, having ReadParamRecordAt decode each record
 * and work out where the next starts; position 0 or an empty record ends it. FindParameter walks
 * once for the group and again for the parameter, then rereads the match with its values. The
 * remaining functions map the file's 1-based indices onto a record's flat value arrays.
 */
#include <algorithm>
#include <cstdint>

#include "c3d/modKelvane.h"
#include "text/Strings.h"

namespace c3d {

// With dimensions 3 x 4, indices (2, 3) give 1 + 2 * 3 = 7. An empty index list gives 0.
long ParamRecord::FlatIndex(const std::vector<int>& indices) const {
    long flat = 0;
    long stride = 1;
    for (std::size_t d = 0; d < indices.size(); ++d) {
        const int size = Dimension(static_cast<int>(d) + 1);
        if (indices[d] < 1 || indices[d] > size) return -1;
        flat += (indices[d] - 1) * stride;
        stride *= size;
    }
    return flat;
}

// For dimensions 2 x 3 the visits run (1,1), (1,2), (1,3), (2,1) and so on, with flat indices 0,
// 2, 4, 1, 3, 5. The index array has seven places, so `dimensions` must not exceed 7; unused
// places stay 1.
void ParamRecord::ForEachInListingOrder(
    int dimensions, std::size_t valueCount,
    const std::function<void(const std::array<int, 7>& index, std::size_t flat)>& visit) const {
    std::array<int, 7> size{};
    std::size_t count = 1;
    for (int d = 0; d < dimensions; ++d) {
        size[d] = Dimension(d + 1);
        count *= static_cast<std::size_t>(size[d]);
    }
    // This equality keeps every flat index passed to the visitor inside the stored values.
    if (count != valueCount) return;
    std::array<int, 7> index;
    index.fill(1);
    for (std::size_t n = 0; n < count; ++n) {
        std::size_t flat = 0;
        std::size_t stride = 1;
        for (int d = 0; d < dimensions; ++d) {
            flat += static_cast<std::size_t>(index[d] - 1) * stride;
            stride *= static_cast<std::size_t>(size[d]);
        }
        visit(index, flat);
        // Counts like an odometer: a place that passes its size returns to 1 and carries into the
        // place before it.
        for (int d = dimensions - 1; d >= 0 && ++index[d] > size[d]; --d) index[d] = 1;
    }
}

void modKelvane::WalkParamSection(bool withValues, const std::function<bool(ParamRecord&, int32_t)>& visit) const {
    for (int32_t at = state_.Header.SeekPtrForFirstC3dParam; at != 0;) {
        ParamRecord record = ReadParamRecordAt(at, withValues);
        if (record.GroupNumber == 0) return;
        const int32_t position = at;
        // Taken before the visit because the visitor gets the record by mutable reference and may
        // change or move from it.
        at = record.NextPosition;
        if (!visit(record, position)) return;
    }
}

std::string_view CharStrings::operator[](std::size_t k) const {
    // With length 4, string 2 starts at byte 8. The view points into bytes_, so nothing is copied.
    return text::TrimmedView(std::string_view(bytes_).substr(k * length_, length_));
}

namespace {
// The index of value i of the first column, or nothing when it is not held.
std::optional<std::size_t> FirstColumnIndex(const ParamRecord& r, std::size_t valueCount, int i) {
    // Both limits matter: a record with more than seven dimensions keeps its sizes and type but
    // holds no values, so passing the dimension test alone does not prove the value exists.
    if (i < 1 || i > r.Dimension(1)) return std::nullopt;
    const auto at = static_cast<std::size_t>(i - 1);
    return at < valueCount ? std::optional(at) : std::nullopt;
}
template <typename T>
const T* FirstColumnAt(const ParamRecord& r, const std::vector<T>& values, int i) {
    const auto at = FirstColumnIndex(r, values.size(), i);
    return at ? &values[*at] : nullptr;
}
}  // namespace

std::optional<std::string_view> ParamRecord::CharAt(int i) const {
    if (DataType != kTypeChar) return std::nullopt;
    const auto at = FirstColumnIndex(*this, CharValues.size(), i);
    return at ? std::optional(CharValues[*at]) : std::nullopt;
}
const int16_t* ParamRecord::IntAt(int i) const {
    return DataType == kTypeInt ? FirstColumnAt(*this, IntValues, i) : nullptr;
}
const float* ParamRecord::RealAt(int i) const {
    return DataType == kTypeReal ? FirstColumnAt(*this, RealValues, i) : nullptr;
}

ParamRecord modKelvane::ReadParamRecord(int32_t position) const { return ReadParamRecordAt(position, true); }

ParamRecord modKelvane::ReadParamRecordAt(int32_t position, bool withValues) const {
    const auto& file = state_.C3dFile;
    ParamRecord r;
    uint8_t nameLength = file.ByteAt(position);
    // The sign of the length byte is the lock flag, so it must be read before AbsSignedByte
    // removes it.
    r.Locked = nameLength > 127;
    AbsSignedByte(nameLength);
    uint8_t id = file.ByteAt(int64_t{position} + 1);
    // A negative id marks a group: 253 is group 3, while 3 is a parameter belonging to group 3.
    // This too must come before the sign is dropped.
    const uint8_t kind = id > 128 ? kKindGroup : kKindParameter;
    AbsSignedByte(id);
    // An id of 0 ends the section; the empty record's GroupNumber of 0 tells the walk to stop.
    if (id == 0) return ParamRecord{};
    r.NameLength = nameLength;
    r.GroupNumber = id;
    r.Kind = kind;
    r.Name = text::Trim(file.ReadText(int64_t{position} + 2, nameLength));

    const int64_t offsetField = int64_t{position} + 2 + nameLength;
    r.NextOffset = file.ReadInt16(offsetField);
    // The offset counts from its own field: a record at 513 with a 5-character name has the field
    // at 520, and an offset of 20 leads to 540.
    const int64_t nextPosition = offsetField + r.NextOffset;
    int64_t descriptionAt = offsetField + 2;

    if (r.Kind == kKindParameter && withValues) {
        r.DataType = file.ByteAt(offsetField + 2);
        r.DimensionCount = file.ByteAt(offsetField + 3);
        const int64_t dimensionsAt = offsetField + 4;
        // Unused dimensions are 1, so the product below can always run over all seven.
        r.Dimensions.assign(7, 1);
        for (int d = 0; d < std::min<int>(r.DimensionCount, 7); ++d) r.Dimensions[d] = file.ByteAt(dimensionsAt + d);
        const int64_t valuesAt = dimensionsAt + r.DimensionCount;
        descriptionAt = valuesAt;

        // 64 bits suffice: seven sizes of 255 multiply to about 7e16, and four bytes each still
        // fit.
        int64_t count = 1;
        for (uint8_t size : r.Dimensions) count *= size;
        const int elementSize = r.DataType == kTypeChar || r.DataType == kTypeByte ? 1
                                : r.DataType == kTypeInt                           ? 2
                                : r.DataType == kTypeReal                          ? 4
                                                                                   : 0;
        // A dimension of 0 leaves no values; clearing the type makes CharAt, IntAt and RealAt
        // report them absent.
        if (count == 0) {
            r.DataType = 0;
        } else if (elementSize != 0 && r.DimensionCount <= 7) {
            const int64_t bytes = count * elementSize;
            descriptionAt = valuesAt + bytes;
            // Values that would run past the end of the file are not there at all.
            if (valuesAt - 1 + bytes > file.Size()) {
                r.DataType = 0;
            } else if (r.DataType == kTypeChar) {
                r.StringLength = r.Dimensions[0];
                // With the string length removed, the first dimension counts strings: 10 x 3
                // becomes length 10 and a leading dimension of 3, so CharAt(2) is the second
                // string.
                r.Dimensions.erase(r.Dimensions.begin());
                r.CharValues = CharStrings(file.ReadText(valuesAt, static_cast<std::size_t>(bytes)),
                                           static_cast<std::size_t>(r.StringLength));
            } else if (r.DataType == kTypeByte) {
                r.ByteValues.resize(static_cast<std::size_t>(count));
                file.Read(valuesAt, r.ByteValues.data(), r.ByteValues.size());
            } else if (r.DataType == kTypeInt) {
                r.IntValues.resize(static_cast<std::size_t>(count));
                for (std::size_t k = 0; k < r.IntValues.size(); ++k)
                    r.IntValues[k] = file.ReadInt16(valuesAt + 2 * static_cast<int64_t>(k));
            } else {
                r.RealValues.resize(static_cast<std::size_t>(count));
                for (std::size_t k = 0; k < r.RealValues.size(); ++k)
                    r.RealValues[k] = ReadReal(valuesAt + 4 * static_cast<int64_t>(k));
            }
        }
    }

    if (withValues) {
        uint8_t descriptionLength = file.ByteAt(descriptionAt);
        AbsSignedByte(descriptionLength);
        r.DescriptionLength = descriptionLength;
        if (descriptionLength != 0) r.Description = text::Trim(file.ReadText(descriptionAt + 1, descriptionLength));
    }

    // An offset of at least 2 puts the next record at least 4 bytes further on, so a walk cannot
    // loop. A smaller one, negatives included, ends the chain.
    bool last = r.NextOffset < 2;
    if (!last) {
        uint8_t nextId = file.ByteAt(nextPosition + 1);
        AbsSignedByte(nextId);
        // A next record with id 0, or one beyond what the 32-bit NextPosition can hold, also makes
        // this record the last.
        last = nextId == 0 || nextPosition > INT32_MAX;
    }
    r.NextPosition = last ? 0 : static_cast<int32_t>(nextPosition);
    return r;
}

// The walks of a lookup read names only: a section of many large records is
// decoded just for the record found, never for every record passed.
GroupAndParam modKelvane::FindParameter(std::string_view groupName, std::string_view paramName) const {
    const std::string g = text::NameKey(groupName);
    const std::string p = text::NameKey(paramName);
    // Returns the first match in file order, or an empty record when the walk ends without one.
    const auto find = [&](auto matches) {
        ParamRecord found;
        WalkParamSection(false, [&](const ParamRecord& r, int32_t position) {
            if (!matches(r)) return true;
            found = ReadParamRecord(position);
            return false;
        });
        return found;
    };
    GroupAndParam result;
    result.Group = find([&](const ParamRecord& r) { return r.Kind == kKindGroup && text::Upper(r.Name) == g; });
    if (result.Group.GroupNumber == 0) return GroupAndParam{};
    const uint8_t group = result.Group.GroupNumber;
    // Parameters refer to their group by number, not by place, and this walk starts again from the
    // first record, so a parameter stored ahead of its group is still found. If none matches,
    // Group stays filled, Param is empty and Found() is false.
    result.Param = find([&](const ParamRecord& r) {
        return r.Kind == kKindParameter && r.GroupNumber == group && text::Upper(r.Name) == p;
    });
    return result;
}

}  // namespace c3d
