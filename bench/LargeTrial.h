#pragma once
// The large trial of the benchmarks: 200 points x 30,000 frames, 64 analog
// channels x 10 samples, reals, about 173 MB; labels M1..M200 and A1..A64,
// a valid stride at every other of 240 events.
#include <string>

namespace bench {

// The trial's file in the temp folder, written on first use.
std::string LargeTrialFile();

}  // namespace bench
