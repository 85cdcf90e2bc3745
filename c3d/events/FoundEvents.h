#pragma once
// Gait events found from the trial's own data: from the markers by the
// coordinate method of Zeni et al. (2008), and from the force plates where a
// foot stands on one. Both only propose events; nothing is written to a file.
#include <optional>
#include <string>
#include <vector>

#include "c3d/C3dRecords.h"

namespace c3d {

class modKelvane;

struct FoundEvent {
    GaitEvent Event;
    std::string Source;  // "markers", "force plate 1", ...
};

// The markers the method reads, each an index into the point labels.
struct FootMarkers {
    int Heel[2] = {0, 0};  // left, right
    int Toe[2] = {0, 0};
    // Their mean stands for the sacrum; empty: the mean of the four foot markers.
    std::vector<int> Pelvis;
};

// The markers named (left heel, right heel, left toe, right toe, pelvis
// markers...), or else the first of each kind in the table of common model
// names; nothing when the trial lacks a heel or a toe marker of either foot.
std::optional<FootMarkers> ChooseFootMarkers(const modKelvane& trial, const std::vector<std::string>& named);

// The constant offsets the marker method's events take, per kind (seconds,
// added): measured against the stored events of the public trials, apart for
// the pelvis markers and for the mean of the feet that stands in for them.
struct MarkerOffsets {
    float Strike = 0;
    float Off = 0;
};
MarkerOffsets MeasuredMarkerOffsets(bool pelvis);

// Along the walking direction, a foot strike at each maximum of heel minus
// pelvis and a foot off at each minimum of toe minus pelvis; the events fall
// on frames.
std::vector<FoundEvent> EventsFromMarkers(const modKelvane& trial, const FootMarkers& markers, MarkerOffsets offsets);

// Strike and off where a plate's vertical force crosses the threshold, the
// foot the one whose heel stands on the plate at the strike. Plates without
// markers to tell the foot give nothing.
std::vector<FoundEvent> EventsFromPlates(const modKelvane& trial, const std::optional<FootMarkers>& markers,
                                         float thresholdNewtons);

}  // namespace c3d
