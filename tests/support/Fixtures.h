#pragma once
// Small valid trials to start a fixture from; tests change what they test.
#include <string>
#include <vector>

#include "c3d/modKelvane.h"
#include "tests/support/TestFiles.h"
#include "tools/c3dwriter/C3dWriter.h"

namespace testsupport {

// Points LHEE, RHEE, LTOE; 5 frames at 100 Hz stored as reals (scale -0.1);
// POINT parameters only, no analog, no events.
c3dwriter::C3dWriter SmallTrial(c3dwriter::Processor processor = c3dwriter::Processor::Intel);

// A trial written to a file of its own and opened; code is the open's result.
struct OpenedTrial {
    TempDir dir;
    std::string path;
    c3d::modKelvane trial;
    c3d::OpenResult code;
    explicit OpenedTrial(const std::vector<uint8_t>& bytes, const std::string& name = "walk.c3d");
    explicit OpenedTrial(const c3dwriter::C3dWriter& writer, const std::string& name = "walk.c3d");
};

// Change a built file in place: the byte, or the little-endian 16-bit word, at
// a 1-based file position (c3d::HeaderPosition names those of the header).
void PatchByte(std::vector<uint8_t>& bytes, int64_t position, uint8_t value);
void PatchWord(std::vector<uint8_t>& bytes, int64_t position, uint16_t value);

// SmallTrial stored as 16-bit integers (scale 0.1) with analog channels EMG1..EMG4
// of 10 samples: channel c, sample s of frame k holds 1000 (k - 1) + 10 (s - 1) + (c - 1).
c3dwriter::C3dWriter AnalogTrial();

// SmallTrial lengthened to 300 frames (0 to 2.99 s at 100 Hz when numbered
// from 1), with the events given.
c3dwriter::C3dWriter LongWalk(const std::vector<c3dwriter::TrialEvent>& events, int16_t firstFrame = 1);

// LongWalk with the worked example's events as short names in LABELS (LHS,
// RTO, ...) and CONTEXTS blank: the EVENT group's own convention reads no
// stride of it, the writers' conventions two.
c3dwriter::C3dWriter ShortNamesWalk();

// The trial with 64 analog channels of 20 samples (all zero) added: 5 KB a
// frame, so that the frame data of a few hundred frames lie far beyond what
// the open reads, and a file changed after the open is found by the first
// report that reads its frames.
c3dwriter::C3dWriter Widened(c3dwriter::C3dWriter trial);

// The 100 Hz stride example: L strike 1.00, R off 1.10 (or rightOff), R strike
// 1.50, L off 1.62, L strike 2.00, R off 2.10, R strike 2.50, stored left
// events first so that the open has to sort them.
std::vector<c3dwriter::TrialEvent> WorkedExampleEvents(float rightOff = 1.10f);

}  // namespace testsupport
