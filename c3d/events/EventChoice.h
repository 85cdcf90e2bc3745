#pragma once
// Which rule gives a trial its gait events: the open's own reading of the
// EVENT group (the default, every byte of every report as without a choice),
// the conventions of any common writer, or events found from the trial's
// force plates and markers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace c3d {

class modKelvane;

enum class EventMethod { EventGroup, AnyWriter, Found };

// The words a user chooses by: "standard", "any", "found".
std::optional<EventMethod> EventMethodNamed(std::string_view word);
// "standard|any|found", for usage texts.
extern const std::string_view kEventMethodWords;

struct EventChoice {
    EventMethod Method = EventMethod::EventGroup;
    // Found from markers: left heel, right heel, left toe, right toe, then
    // one or more pelvis markers whose mean stands for the sacrum; empty for
    // the table of common names.
    std::vector<std::string> Markers;
    float PlateThresholdNewtons = 20;
    // Found from markers: the measured constant offsets per kind applied.
    bool MarkerOffsets = true;
};

// The marker list of --markers: four or more names separated by commas; nothing when it has fewer.
std::optional<std::vector<std::string>> MarkerListNamed(std::string_view list);

// Gives the opened trial the events of the chosen rule, with their origin;
// the EVENT group's rule gives it again the events the open read.
void ApplyEventChoice(modKelvane& trial, const EventChoice& choice);

}  // namespace c3d
