#pragma once
// The strides a report, table or picture takes, with why each one is in or
// out. Every report of the program takes all the trial's valid strides
// (AllValid); a picture or table that leaves some out says which and why.
#include <cstdint>
#include <span>
#include <vector>

#include "c3d/modKelvane.h"

namespace gait {

// Why a stride is left out; Counted for one that is in. A new rule adds its
// reason here, and whatever shows a stride set can name it.
enum class StrideReason : uint8_t {
    Counted = 0,
    MissingSamples,  // the label's samples between the stride's foot strikes are not all valid
    NoPlateContact,  // the label's kinetics are not valid, or all zero, over the stance
};

struct StrideChoice {
    int Index = 0;  // in the trial's ValidStrides, from 1
    c3d::SideCode Side = c3d::SideCode::None;
    int32_t Number = 0;  // the stride's number on its side
    StrideReason Reason = StrideReason::Counted;
    bool Counts() const { return Reason == StrideReason::Counted; }
};

class StrideSet {
  public:
    // Every valid stride of the trial, in the trial's order, each counted.
    static StrideSet AllValid(const c3d::modKelvane& trial);

    std::span<const StrideChoice> All() const { return strides_; }
    // The counted strides, in order.
    std::vector<StrideChoice> Counted() const;
    // Leaves stride `index` out for the reason; a stride already out keeps its
    // first reason, and an index the set does not hold changes nothing.
    void LeaveOut(int index, StrideReason reason);

    // Strides of a side: all of them, the counted ones, those left out for the reason.
    int Total(c3d::SideCode side) const;
    int CountedOn(c3d::SideCode side) const { return With(side, StrideReason::Counted); }
    int With(c3d::SideCode side, StrideReason reason) const;

  private:
    std::vector<StrideChoice> strides_;
};

}  // namespace gait
