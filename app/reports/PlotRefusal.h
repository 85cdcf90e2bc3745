#pragma once
// Why a picture cannot be drawn from the trial, decided before anything is
// drawn, in the words the text reports use for the same lack.
#include <string>

#include "c3d/modKelvane.h"
#include "plot/PlotRequest.h"

namespace app {

// "" when the picture can be drawn.
std::string PlotRefusal(const c3d::modKelvane& trial, const plot::PlotRequest& request);

}  // namespace app
