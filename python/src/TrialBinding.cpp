/*
 * Gives Python a Trial class over one open C3D file and turns the core's results into numpy
 * arrays, dicts and strings. The array and parameter reads work in two stages: a lambda given to
 * ReadTrial collects plain C++ values while the interpreter is free, then the caller builds the
 * Python objects with the interpreter's lock held again. A lookup that the core refuses leaves its
 * text in a string, which is raised as LookupError only after the read has ended.
 */
#include "python/src/TrialBinding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/reports/DataReports.h"
#include "app/reports/GaitReports.h"
#include "app/reports/ParamOutline.h"
#include "c3d/events/EventChoice.h"
#include "clinic/Analog.h"
#include "gait/TrialSplines.h"
#include "python/src/Errors.h"
#include "text/CsvText.h"

namespace py = pybind11;

namespace pybinding {

namespace {

// One open file. Its view is read by one thread at a time: every read holds
// the trial's lock, taken once the interpreter's lock is let go.
struct Trial {
    c3d::modKelvane core;
    std::mutex reading;
};

// Runs the read with the interpreter free, then raises OpenError when the
// file changed meanwhile: what was read from it is not to be used.
template <typename Read>
auto ReadTrial(Trial& trial, Read read) {
    // An optional lets the result outlive the locked block without asking that its type have a
    // default constructor.
    std::optional<decltype(read(trial.core))> result;
    bool changed = false;
    {
        // The interpreter's lock must go first: a thread waiting for the trial's lock while
        // holding the interpreter's would block the reader that needs the interpreter back. On
        // leaving the block the order reverses, so the trial's lock is released before the
        // interpreter's is awaited.
        py::gil_scoped_release free;
        std::lock_guard lock(trial.reading);
        result.emplace(read(trial.core));
        // Asked after the read and under the same lock, so that a change during the read is
        // noticed before its result is handed out.
        changed = trial.core.FileChanged();
    }
    // Raised outside the block because setting a Python exception needs the interpreter's lock.
    if (changed) RaiseOpenError(c3d::kOpenFileChanged);
    return std::move(*result);
}

// The values as an array of the shape, first index fastest when columnMajor
// (as C3D parameters store them), else last fastest; the array owns them.
template <typename T>
py::array_t<T> ArrayOf(std::vector<T> values, const std::vector<py::ssize_t>& shape, bool columnMajor = false) {
    // Strides count bytes. For floats of shape {2, 3} the column-major strides are {4, 8}, and the
    // others are {12, 4}.
    std::vector<py::ssize_t> strides(shape.size());
    py::ssize_t step = sizeof(T);
    for (std::size_t k = 0; k < shape.size(); ++k) {
        const std::size_t d = columnMajor ? k : shape.size() - 1 - k;
        strides[d] = step;
        step *= shape[d];
    }
    // The vector moves to the heap and the capsule deletes it once no array refers to it any more.
    // Without the capsule as base, pybind11 would copy the data instead of using it in place.
    auto* held = new std::vector<T>(std::move(values));
    const py::capsule owner(held, [](void* p) { delete static_cast<std::vector<T>*>(p); });
    return py::array_t<T>(shape, strides, held->data(), owner);
}

// A text of the file as Python's str: the bytes as they are when they are
// UTF-8, else each byte as its Latin-1 character, as the CSV tables write them.
py::str Text(std::string_view bytes) { return py::str(text::Utf8Text(bytes)); }

py::list Texts(const std::vector<std::string>& texts) {
    py::list list;
    for (const std::string& t : texts) list.append(Text(t));
    return list;
}

// The keys are part of what Python code relies on, so renaming one breaks callers. Reserved areas
// go out as raw bytes, while the event labels and the prefix are decoded through Text.
py::dict Header(const c3d::C3dHeader& h) {
    py::dict d;
    d["ParamBlockPointer"] = h.ParamBlockPointer;
    d["FileID"] = h.FileID;
    d["PointLabelCount"] = h.PointLabelCount;
    d["AnalogValuesPerFrame"] = h.AnalogValuesPerFrame;
    d["FirstPointFrameNumber"] = h.FirstPointFrameNumber;
    d["LastPointFrameNumber"] = h.LastPointFrameNumber;
    d["MaxInterpolationGapAllowed"] = h.MaxInterpolationGapAllowed;
    d["ScaleFactor"] = h.ScaleFactor;
    d["FirstMarkerAndAnalogBlockPointer"] = h.FirstMarkerAndAnalogBlockPointer;
    d["AnalogSamplesPerChannel"] = h.AnalogSamplesPerChannel;
    d["PointFrameRate"] = h.PointFrameRate;
    d["Reserved1"] = py::bytes(h.Reserved1);
    d["EventDataFlag"] = h.EventDataFlag;
    d["TimedEventsCount"] = h.TimedEventsCount;
    d["Reserved2"] = py::bytes(h.Reserved2);
    d["EventTimes"] = h.EventTimes.Items();
    d["EventDisplaySwitches"] = h.EventDisplaySwitches.Items();
    d["Reserved3"] = py::bytes(h.Reserved3);
    d["EventLabels"] = Texts(h.EventLabels.Items());
    d["Reserved4"] = py::bytes(h.Reserved4);
    d["AnalogChannelsCount"] = h.AnalogChannelsCount;
    d["AnalogFrameRate"] = h.AnalogFrameRate;
    d["SeekPtrForFirstC3dParam"] = h.SeekPtrForFirstC3dParam;
    d["SeekPtrForFirstFrameData"] = h.SeekPtrForFirstFrameData;
    d["ProcessorType"] = h.ProcessorType;
    d["DataStoredAsIntegerOrSingle"] = h.DataStoredAsIntegerOrSingle;
    d["PointFrameCount"] = h.PointFrameCount;
    d["UsesPrefixes"] = h.UsesPrefixes;
    d["LabelPrefix"] = Text(h.LabelPrefix);
    d["ElapsedTimeOfWalk"] = h.ElapsedTimeOfWalk;
    d["WalkStartTime"] = h.WalkStartTime;
    d["WalkEndTime"] = h.WalkEndTime;
    d["TimeBetweenFrames"] = h.TimeBetweenFrames;
    return d;
}

// The record's dimensions (for characters those after the string length),
// or nothing when the record does not hold as many values as they count.
std::optional<std::vector<py::ssize_t>> ShapeOf(const c3d::ParamRecord& r, std::size_t held) {
    // A count of zero or less leaves the shape empty and the product at 1, so a record with a
    // single value becomes a zero-dimensional array or a bare string, not a list of one.
    const int count = r.DataType == c3d::kTypeChar ? r.DimensionCount - 1 : r.DimensionCount;
    std::vector<py::ssize_t> shape;
    std::size_t values = 1;
    for (int d = 1; d <= count; ++d) {
        shape.push_back(r.Dimension(d));
        values *= static_cast<std::size_t>(r.Dimension(d));
    }
    // Dimensions {2, 3} need exactly 6 values held; with 5 there is no shape, and the callers fall
    // back to a flat list or array. A zero dimension matches only a record that holds nothing.
    if (values != held) return std::nullopt;
    return shape;
}

// Strings nested by their dimensions, the first outermost: strings[i][j] is
// string (i, j). The first index varies fastest in the file.
py::object NestedStrings(const c3d::CharStrings& strings, const std::vector<py::ssize_t>& shape, std::size_t dim,
                         std::size_t flat, std::size_t step) {
    // flat is the index reached so far and step the distance between neighbours along dim. With
    // shape {2, 3}, strings[1][2] starts at 0, adds 1 * 1, then 2 * 2 with the step grown to 2,
    // and ends at index 5.
    if (dim == shape.size()) return Text(strings[flat]);
    py::list nested;
    for (py::ssize_t i = 0; i < shape[dim]; ++i)
        nested.append(NestedStrings(strings, shape, dim + 1, flat + static_cast<std::size_t>(i) * step,
                                    step * static_cast<std::size_t>(shape[dim])));
    return nested;
}

// Gives the values in the record's shape, or as one flat dimension when the shape does not fit.
// ArrayOf takes its vector by value, so the array holds its own copy and may outlive the record.
template <typename T>
py::object Numbers(const std::vector<T>& values, const c3d::ParamRecord& r) {
    const auto shape = ShapeOf(r, values.size());
    return ArrayOf(values, shape.value_or(std::vector<py::ssize_t>{static_cast<py::ssize_t>(values.size())}), true);
}

py::object ParameterValue(const c3d::ParamRecord& r) {
    switch (r.DataType) {
        case c3d::kTypeChar: {
            const auto shape = ShapeOf(r, r.CharValues.size());
            // An empty shape ends the recursion at once and returns the one string itself.
            if (shape) return NestedStrings(r.CharValues, *shape, 0, 0, 1);
            py::list held;
            for (std::string_view s : r.CharValues) held.append(Text(s));
            return held;
        }
        case c3d::kTypeByte: return Numbers(r.ByteValues, r);
        case c3d::kTypeInt: return Numbers(r.IntValues, r);
        case c3d::kTypeReal: return Numbers(r.RealValues, r);
        // A type outside the four becomes None instead of an error, so the file's other parameters
        // still reach Python.
        default: return py::none();
    }
}

py::dict Parameters(Trial& trial) {
    // Whole records are copied out here because the lambda runs without the interpreter's lock and
    // may not build dicts. The positions from the outline are used within the same locked read, so
    // no open or close can come between.
    const auto records = ReadTrial(trial, [](const c3d::modKelvane& core) {
        std::vector<std::pair<std::string, std::vector<c3d::ParamRecord>>> groups;
        for (const app::OutlineGroup& group : app::BuildParamOutline(core, false)) {
            auto& [name, parameters] = groups.emplace_back(group.Record.Name, std::vector<c3d::ParamRecord>{});
            for (const app::OutlineParameter& p : group.Parameters)
                parameters.push_back(core.ReadParamRecord(p.Position));
        }
        return groups;
    });
    py::dict groups;
    for (const auto& [name, parameters] : records) {
        if (groups.contains(Text(name))) continue;  // a second group of one name: the first counts, as for lookups
        py::dict values;
        // As with groups, the first parameter of a name is kept. Names are compared after decoding
        // by Text, the same form in which Python looks them up.
        for (const c3d::ParamRecord& r : parameters)
            if (!values.contains(Text(r.Name))) values[Text(r.Name)] = ParameterValue(r);
        groups[Text(name)] = values;
    }
    return groups;
}

// Without a label the array has the shape (frames, points, 3), with one it is (frames, 3).
py::array_t<float> Points(Trial& trial, const std::optional<std::string>& label) {
    if (!label) {
        const c3d::C3dHeader& h = trial.core.Header();
        // Tested before the array is made, so a refused file costs no allocation of the size its
        // header claims.
        if (trial.core.AllPointCoordinateCount() == 0)
            RaiseLookupError("The file holds fewer values than its header counts.");
        py::array_t<float> all({py::ssize_t{h.PointFrameCount}, py::ssize_t{h.PointLabelCount}, py::ssize_t{3}});
        // The array's memory is taken while the interpreter's lock is held; the read then fills it
        // through the plain span, with no second copy. If the file changed, ReadTrial throws and
        // the array is dropped unseen.
        const std::span<float> values(all.mutable_data(), static_cast<std::size_t>(all.size()));
        ReadTrial(trial, [&](const c3d::modKelvane& core) {
            core.ReadAllPointCoordinates(values);
            // ReadTrial keeps the lambda's result in an optional, which cannot hold void, so some
            // value has to be returned.
            return true;
        });
        return all;
    }
    // Filled inside the read but raised after it, when the interpreter's lock is back. When the
    // file has changed as well, ReadTrial throws first and OpenError wins over the refusal.
    std::string refusal;
    auto xyz = ReadTrial(trial, [&](const c3d::modKelvane& core) {
        std::vector<float> values;
        refusal = app::PointDataRefusal(core, *label);
        if (!refusal.empty()) return values;
        for (const c3d::PointSample& s : core.GetPointSeriesByLabel(*label))
            values.insert(values.end(), {s.X, s.Y, s.Z});
        return values;
    });
    if (!refusal.empty()) RaiseLookupError(refusal);
    // Each sample added three floats, so 15 values make 5 frames.
    const auto frames = static_cast<py::ssize_t>(xyz.size() / 3);
    return ArrayOf(std::move(xyz), {frames, 3});
}

// Gives one flag per sample of the point, in the order of the rows that Points returns for the
// same label.
py::array_t<bool> Valid(Trial& trial, const std::string& label) {
    std::string refusal;
    auto valid = ReadTrial(trial, [&](const c3d::modKelvane& core) {
        std::vector<uint8_t> flags;
        refusal = app::PointDataRefusal(core, label);
        if (!refusal.empty()) return flags;
        for (const c3d::PointSample& s : core.GetPointSeriesByLabel(label)) flags.push_back(s.Valid() ? 1 : 0);
        return flags;
    });
    if (!refusal.empty()) RaiseLookupError(refusal);
    // The mask is made here and not in the lambda, because creating a numpy array needs the
    // interpreter's lock.
    py::array_t<bool> mask(static_cast<py::ssize_t>(valid.size()));
    std::copy(valid.begin(), valid.end(), mask.mutable_data());
    return mask;
}

// Joins the values of the series entries end to end into one dimension: 5 entries of 10 values
// give an array of 50. With scaled false the stored numbers go out unchanged.
py::array_t<float> Analog(Trial& trial, const std::string& label, bool scaled) {
    std::string refusal;
    auto values = ReadTrial(trial, [&](const c3d::modKelvane& core) {
        std::vector<float> samples;
        refusal = app::AnalogDataRefusal(core, label);
        if (!refusal.empty()) return samples;
        // The channel is looked up only after the refusal test has accepted the label, and the
        // scaling is worked out once for the whole series.
        const int channel = core.FindAnalogLabel(label);
        const clinic::AnalogScaling scaling = clinic::AnalogScalingOf(core, channel);
        for (const c3d::AnalogSample& s : core.GetAnalogSeries(channel))
            for (const float stored : s.Values) samples.push_back(scaled ? scaling.InUnits(stored) : stored);
        return samples;
    });
    if (!refusal.empty()) RaiseLookupError(refusal);
    const auto count = static_cast<py::ssize_t>(values.size());
    return ArrayOf(std::move(values), {count});
}

py::array_t<float> Normalized(Trial& trial, const std::string& label) {
    std::string refusal;
    auto values = ReadTrial(trial, [&](const c3d::modKelvane& core) {
        std::vector<float> xyz;
        refusal = app::NormalizedCurvesRefusal(core, label);
        if (!refusal.empty()) return xyz;
        // calcs is built on splines, so splines is declared first and destroyed last.
        gait::TrialSplines splines(core);
        gait::clsGcdCalcs calcs(splines);
        // Strides are numbered from 1, so the last one is included. Their curves follow one
        // another in the vector, which makes the stride the first dimension of the result.
        for (int i = 1; i <= calcs.ValidStrideCount(); ++i)
            for (const gait::NormalizedSample& p : calcs.GetNormalizedCurve(label, i))
                xyz.insert(xyz.end(), {p.X, p.Y, p.Z});
        return xyz;
    });
    if (!refusal.empty()) RaiseLookupError(refusal);
    // Relies on each curve having exactly kCurveSamples points: two strides give 2 * 3 *
    // kCurveSamples floats, and the division returns 2. A curve of another length would make the
    // shape disagree with the data.
    const auto strides = static_cast<py::ssize_t>(values.size() / (3 * gait::kCurveSamples));
    return ArrayOf(std::move(values), {strides, gait::kCurveSamples, 3});
}

// Turns the list of strides into columns, where index i in each column belongs to the same stride.
// The sides become a list of str and the rest one-dimensional arrays; with no valid strides the
// columns are empty.
py::dict Strides(const c3d::TrialEvents& events) {
    std::vector<std::string> sides;
    std::vector<int32_t> numbers;
    std::vector<float> start, oppositeOff, oppositeStrike, sameOff, stop;
    for (const c3d::ValidStride& s : events.ValidStrides) {
        sides.push_back(c3d::SideName(s.Side));
        numbers.push_back(s.Number);
        start.push_back(s.StartStrikeTime);
        oppositeOff.push_back(s.OppositeFootOffTime);
        oppositeStrike.push_back(s.OppositeFootStrikeTime);
        sameOff.push_back(s.SameFootOffTime);
        stop.push_back(s.StopStrikeTime);
    }
    // Counted before the vectors are moved from, since their sizes are not to be relied on
    // afterwards.
    const auto n = static_cast<py::ssize_t>(numbers.size());
    py::dict columns;
    columns["side"] = sides;
    columns["stride"] = ArrayOf(std::move(numbers), {n});
    columns["start_strike"] = ArrayOf(std::move(start), {n});
    columns["opposite_foot_off"] = ArrayOf(std::move(oppositeOff), {n});
    columns["opposite_foot_strike"] = ArrayOf(std::move(oppositeStrike), {n});
    columns["same_foot_off"] = ArrayOf(std::move(sameOff), {n});
    columns["stop_strike"] = ArrayOf(std::move(stop), {n});
    return columns;
}

}  // namespace

// The argument names and defaults given here are the ones Python callers may use as keywords.
void BindTrial(py::module_& module) {
    py::class_<Trial>(module, "Trial", "One open C3D file, read only.")
        .def(py::init<>())
        .def(
            "open",
            [](Trial& trial, const std::string& path, const std::string& events, const std::string& markers) {
                c3d::EventChoice choice;
                // Both words are checked before the core is called, so a wrong argument raises
                // ValueError and leaves a trial that is already open as it was.
                const std::optional<c3d::EventMethod> method = c3d::EventMethodNamed(events);
                if (!method) throw py::value_error("events: one of " + std::string(c3d::kEventMethodWords));
                choice.Method = *method;
                if (!markers.empty()) {
                    std::optional<std::vector<std::string>> names = c3d::MarkerListNamed(markers);
                    if (!names)
                        throw py::value_error("markers: LHEEL,RHEEL,LTOE,RTOE[,PELVIS...], not '" + markers + "'");
                    choice.Markers = std::move(*names);
                }
                // The events are applied in the same locked read as the open, so no other read
                // through ReadTrial can come between the two. A refused open skips them.
                const c3d::OpenResult code = ReadTrial(trial, [&](c3d::modKelvane& core) {
                    const c3d::OpenResult opened = core.OpenC3dFile(path);
                    if (opened == c3d::kOpenOk) c3d::ApplyEventChoice(core, choice);
                    return opened;
                });
                if (code != c3d::kOpenOk) RaiseOpenError(code);
            },
            py::arg("path"), py::arg("events") = "standard", py::arg("markers") = "",
            "Opens the file and gives it the events of the rule (standard, any or found; with found, the markers of "
            "the comma-separated list, else the table of common names); raises OpenError with the open code when "
            "it cannot.")
        .def(
            "close",
            [](Trial& trial) {
                // Waits for a running read to end, letting the interpreter go first for the same
                // reason as ReadTrial. Going round ReadTrial means that a file changed on disk can
                // still be closed without raising OpenError.
                py::gil_scoped_release free;
                std::lock_guard lock(trial.reading);
                trial.core.CloseC3dFile();
            },
            "Closes the file.")
        .def_property_readonly("is_open", [](const Trial& trial) { return trial.core.IsOpen(); })
        .def_property_readonly("path", [](const Trial& trial) { return trial.core.Trial().OpenC3dFileSpec; })
        .def_property_readonly("header", [](const Trial& trial) { return Header(trial.core.Header()); })
        .def("parameters", &Parameters)
        .def_property_readonly("point_labels",
                               [](const Trial& trial) { return Texts(trial.core.PointLabels().Items()); })
        .def_property_readonly("analog_labels",
                               [](const Trial& trial) { return Texts(trial.core.AnalogLabels().Items()); })
        .def("points", &Points, py::arg("label") = py::none())
        .def("valid", &Valid, py::arg("label"))
        .def("analog", &Analog, py::arg("label"), py::arg("scaled") = true)
        .def("normalized", &Normalized, py::arg("label"))
        .def("strides", [](const Trial& trial) { return Strides(trial.core.Trial().Events); });
}

}  // namespace pybinding
