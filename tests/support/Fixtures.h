#pragma once
// Small valid trials to start a fixture from; tests change what they test.
#include <string>
#include <vector>

#include "tools/c3dwriter/C3dWriter.h"

namespace testsupport {

// Points LHEE, RHEE, LTOE; 5 frames at 100 Hz stored as reals (scale -0.1);
// POINT parameters only, no analog, no events.
c3dwriter::C3dWriter SmallTrial(c3dwriter::Processor processor = c3dwriter::Processor::Intel);

}  // namespace testsupport
