#pragma once
// From a list of gait events to the valid strides of each foot: the fixed
// five-event pattern, its tolerance and the events the strides share. Every
// rule that turns a trial's records into events hands them on to these.
#include <cstdint>
#include <vector>

#include "c3d/C3dRecords.h"

namespace c3d {

// Orders the first count events by Time in place with an exchange sort; it is
// not stable, and the reports show the order it leaves equal times in.
void SortEventsByTime(int count, OneBased<GaitEvent>& events);
// Left gives Right, Right gives Left, any other side None.
SideCode OppositeSide(SideCode side);

// An event time held inside the walk: never below 0 or the walk's start, never past its end.
float HoldInsideWalk(float seconds, float walkStart, float walkEnd);
// The same for a time computed in double precision, held before it is
// rounded to single precision (a time beyond a single's range cannot be).
float HoldInsideWalk(double seconds, float walkStart, float walkEnd);
// How many of the steps fit in the seconds, at most `most` (a rate from a
// file can be any size).
std::size_t StepsIn(double seconds, double stepSeconds, std::size_t most);

// Events in record order, each put in the list of its kind (sided strike or
// off, other sided, not sided) and the counts set; totalCount is the number
// of records they came from.
TrialEvents ListEvents(int32_t totalCount, const std::vector<GaitEvent>& events);

// The valid strides among sided strikes and offs in time order, numbered per
// side: a strike, the other foot's off and strike, this foot's off and next
// strike, each more than 0.8 frame after the one before.
OneBased<ValidStride> FindValidStrides(const OneBased<GaitEvent>& sidedStrikeOff, float timeBetweenFrames);

// The distinct events of the strides, in time order.
OneBased<GaitEvent> ListStrideEvents(const OneBased<ValidStride>& strides);

// Listed events made whole: each list ordered by time, then the valid strides
// and their events.
TrialEvents FinishEvents(TrialEvents listed, float timeBetweenFrames);

}  // namespace c3d
