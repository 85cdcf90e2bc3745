#pragma once
// Several trials of one session seen as one: who walked, and the trials'
// stride tables pooled.
#include <span>
#include <string>
#include <vector>

#include "clinic/StrideTable.h"

namespace clinic {

// The subject of a session. The trials' SUBJECTS:NAMES name it; a trial
// without a name joins any. Where no trial names one, the start that the
// trials' file names share (without their ending and without the digits,
// blanks, '_', '-' and '.' it ends in) stands for it, marked as a guess, and
// "" where that is shorter than two characters.
struct SessionSubject {
    std::string Name;
    bool FromFileNames = false;
    // The names of the trials that name different subjects, "A (a.c3d), B (b.c3d)"; "" when they agree.
    std::string Conflict;
};
SessionSubject SubjectOfSession(std::span<const std::string> names, std::span<const std::string> fileNames);

// The trials' tables as one: each row's n, mean and sample SD over all the
// trials' strides, as if one table had been made of them. A trial whose row
// differs in name or unit from the first trial's stays out of that row;
// the lengths and speed of treadmill trials stay out unless every trial is
// one. The values stored in the trials (clinical table) are not pooled.
std::vector<StrideTableRow> PooledStrideTable(std::span<const std::vector<StrideTableRow>> trials);

}  // namespace clinic
