/*
 * Derives a trial's working values from its header and parameters: frame rate, scale, labels and
 * walk times, and then has the events detected. The stage stops at the first check that fails and
 * returns its code; header fields set up to then keep their new values. The label prefix has to be
 * settled before either label list is filled, because RemovePrefix reads it from the shared state.
 * The walk times come before the events, since ReadEventGroup takes them from the header to hold
 * event times inside the walk.
 */
#include <cmath>
#include <optional>

#include "c3d/modKelvane.h"
#include "text/Strings.h"

namespace c3d {

namespace {

// The first value of a parameter when it is present and holds that kind.
template <typename T>
std::optional<T> First(const GroupAndParam& found, const T* (ParamRecord::*at)(int) const) {
    if (!found.Found()) return std::nullopt;
    const T* value = (found.Param.*at)(1);
    return value ? std::optional<T>(*value) : std::nullopt;
}
std::optional<float> FirstReal(const GroupAndParam& found) { return First(found, &ParamRecord::RealAt); }
std::optional<int16_t> FirstInt(const GroupAndParam& found) { return First(found, &ParamRecord::IntAt); }
std::optional<std::string> FirstString(const GroupAndParam& found) {
    if (!found.Found()) return std::nullopt;
    const auto value = found.Param.CharAt(1);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace

// Compares without regard to case but returns the rest as stored: with prefix "ab:", "AB:Heel"
// becomes "Heel". An empty prefix matches every label and removes nothing.
std::string modKelvane::RemovePrefix(const std::string& label) const {
    const std::string& prefix = state_.Header.LabelPrefix;
    if (label.size() >= prefix.size() && text::Upper(label.substr(0, prefix.size())) == text::Upper(prefix))
        return label.substr(prefix.size());
    return label;
}

OpenResult modKelvane::TrialSetupStage() {
    C3dHeader& h = state_.Header;

    if (const auto rate = FirstReal(FindParameter("TRIAL", "CAMERA_RATE"))) h.PointFrameRate = *rate;
    // Negated so that a NaN rate is refused along with those below 1; the division by the rate
    // further down relies on it.
    if (!(h.PointFrameRate >= 1.0f)) return kOpenNoFrameRate;

    if (const auto used = FirstInt(FindParameter("SUBJECTS", "USED")); used && *used > 1) return kOpenSeveralSubjects;

    const GroupAndParam scale = FindParameter("POINT", "SCALE");
    if (!scale.Found()) return kOpenBadScale;
    const float s = FirstReal(scale).value_or(0.0f);
    // The parameter must equal the header's scale exactly, sign included; a SCALE without a real
    // value reads as 0 and is refused too.
    if (s != h.ScaleFactor || s == 0.0f) return kOpenBadScale;

    // The sign has to be read before fabs drops it: -0.1 gives 2 and a scale of 0.1.
    h.DataStoredAsIntegerOrSingle = h.ScaleFactor < 0 ? 2 : 1;
    h.ScaleFactor = std::fabs(h.ScaleFactor);

    h.UsesPrefixes = false;
    h.LabelPrefix.clear();
    if (const auto uses = FirstInt(FindParameter("SUBJECTS", "USES_PREFIXES"))) h.UsesPrefixes = *uses != 0;
    if (h.UsesPrefixes) {
        if (const auto prefix = FirstString(FindParameter("SUBJECTS", "LABEL_PREFIXES"))) h.LabelPrefix = *prefix;
    }

    if (h.PointLabelCount < 1) return kOpenNoPointLabels;

    state_.PointLabels = OneBased<std::string>(static_cast<std::size_t>(h.PointLabelCount));
    const GroupAndParam pointLabels = FindParameter("POINT", "LABELS");
    if (pointLabels.Found())
        for (int i = 1; i <= h.PointLabelCount; ++i)
            if (const auto label = pointLabels.Param.CharAt(i))
                state_.PointLabels(i) = RemovePrefix(std::string(*label));

    state_.AnalogLabels.Clear();
    if (h.AnalogChannelsCount != 0) {
        const long long n = RoundHalfEven(static_cast<double>(h.AnalogChannelsCount));
        if (n > 0) {
            state_.AnalogLabels = OneBased<std::string>(static_cast<std::size_t>(n));
            const GroupAndParam labels = FindParameter("ANALOG", "LABELS");
            if (labels.Found() && FindParameter("ANALOG", "DESCRIPTIONS").Found())
                for (int i = 1; i <= n; ++i)
                    if (const auto label = labels.Param.CharAt(i))
                        state_.AnalogLabels(i) = RemovePrefix(std::string(*label));
        }
    }

    const double secondsPerFrame = 1.0 / static_cast<double>(h.PointFrameRate);
    h.TimeBetweenFrames = static_cast<float>(secondsPerFrame);
    h.ElapsedTimeOfWalk = static_cast<float>(secondsPerFrame * (h.PointFrameCount - 1));
    // Start and end multiply the rounded float step, not the double: at 100 frames per second, a
    // first frame of 51 starts at 0.5 s.
    const auto step = static_cast<double>(h.TimeBetweenFrames);
    h.WalkStartTime =
        static_cast<float>(static_cast<double>(static_cast<float>(int32_t{h.FirstPointFrameNumber} - 1)) * step);
    h.WalkEndTime =
        static_cast<float>(static_cast<double>(static_cast<float>(int32_t{h.LastPointFrameNumber} - 1)) * step);

    DetectGaitEvents();
    BuildFrameEventList();
    return kOpenOk;
}

}  // namespace c3d
