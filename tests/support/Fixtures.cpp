#include "tests/support/Fixtures.h"

namespace testsupport {

c3dwriter::C3dWriter SmallTrial(c3dwriter::Processor processor) {
    c3dwriter::C3dWriter w;
    w.processor = processor;
    w.pointCount = 3;
    w.frameCount = 5;
    w.scale = -0.1f;
    w.frameRate = 100;
    for (int f = 0; f < w.frameCount; ++f)
        for (int p = 0; p < w.pointCount; ++p)
            for (float v : {100.0f * p + f, 10.0f * f, 1.5f * p, 0.0f}) w.points.push_back(v);
    w.AddStandardParameters({"LHEE", "RHEE", "LTOE"});
    return w;
}

}  // namespace testsupport
