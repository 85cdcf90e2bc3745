// GCD files: names, contents, curve sections, the overwrite question and
// files that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/reports/GaitReports.h"
#include "gait/clsGcdCalcs.h"
#include "platform/AtomicFile.h"
#include "platform/FileView.h"
#include "tests/gait/GaitFixtures.h"
#include "text/NumberText.h"

namespace {

using testsupport::GaitTrial;
using testsupport::OpenedTrial;
using testsupport::StillPoint;
using testsupport::TrackedPoint;
using testsupport::Xyz;

const std::vector<c3dwriter::TrialEvent> kOneLeftStride = testsupport::AlternatingEvents(1.0, 1.0, 1);
// Left 1, right 1, left 2.
const std::vector<c3dwriter::TrialEvent> kThreeStrides = testsupport::AlternatingEvents(0.5, 1.0, 2);

// Splits at CR LF and returns the lines without their endings. After the loop the start index
// equals the file size only if nothing follows the last CR LF; such a tail would fail the check
// and is not returned.
std::vector<std::string> FileLines(const std::string& path) {
    const std::string bytes = testsupport::ReadFileBytes(path);
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(bytes.substr(from, end - from));
    EXPECT_EQ(from, bytes.size()) << "every line ends with CR LF: " << path;
    return lines;
}

// The key lines of the curve sections, each checked to hold 51 values.
std::vector<std::string> SectionKeys(const std::vector<std::string>& lines) {
    std::vector<std::string> keys;
    // The sections begin after 5 header lines and 12 pairs of key and value, at index 5 + 24 = 29.
    // Each takes 52 lines, so keys stand at 29, 81, 133 and so on.
    for (std::size_t i = 29; i < lines.size(); i += 52) {
        keys.push_back(lines[i]);
        EXPECT_EQ(lines[i].substr(0, 1), "!") << "line " << i;
        // The second bound keeps a short last section from being read past the end; the remainder
        // check below then reports it.
        for (std::size_t j = i + 1; j <= i + 51 && j < lines.size(); ++j) EXPECT_NE(lines[j].substr(0, 1), "!");
    }
    EXPECT_EQ((lines.size() - 29) % 52, 0u);
    return keys;
}

// Gives the text a value should have in the file: a point as separator and at least one decimal,
// so 1 becomes "1.0". The tests compare whole strings, so a change of number format shows up here.
std::string Gcd(float value) { return text::PatternText(value, "0.0###########", '.'); }

// Toe markers walking along X (axis 1) or Y (axis 2), none for axis 0.
std::vector<TrackedPoint> Toes(int axis) {
    // With no toe markers the trial has no walking direction to take from them.
    if (axis == 0) return {};
    const auto toe = [axis](const std::string& label, double x0) {
        // Both toes advance 1200 per second along the chosen axis and stay at 500 on the other. At
        // 1.5 s LTOE is at 1800 and RTOE, which starts 600 ahead, at 2400.
        return TrackedPoint{label, [axis, x0](double t) {
                                const auto along = static_cast<float>(x0 + 1200 * t);
                                return axis == 1 ? Xyz{along, 500, 0} : Xyz{500, along, 0};
                            }};
    };
    return {toe("LTOE", 0), toe("RTOE", 600)};
}

// Opens a trial, writes the GCD file of one stride and keeps its lines for checking. The order of
// the members matters: splines is built from opened and calcs from splines, and members are
// initialised in the order they are declared.
struct Written {
    OpenedTrial opened;
    gait::TrialSplines splines{opened.trial};
    gait::clsGcdCalcs calcs{splines};
    std::string name;
    std::vector<std::string> lines;
    Written(const c3dwriter::C3dWriter& writer, int stride = 1) : opened(writer) {
        name = calcs.StrideGcdFileName(stride);
        const gait::GcdWriteResult result = calcs.WriteStrideGcdFile(stride, name);
        // A failed write is recorded but construction goes on, so tests that index into lines
        // directly first assert how many there are.
        EXPECT_TRUE(result.Written) << result.Reason;
        lines = FileLines(name);
    }
};

// The ending is matched in any mix of capitals and must include its dot: "walk03.c3D" loses it,
// while "walk03.dat" and a bare "c3d" stay whole before the side letter and stride number are
// added.
TEST(GcdFileName, DropsOnlyAC3dEnding) {
    constexpr c3d::SideCode kLeft = c3d::SideCode::Left, kRight = c3d::SideCode::Right;
    const struct {
        const char* path;
        c3d::SideCode side;
        int number;
        const char* name;
    } cases[] = {
        {"C:\\gait\\walk03.c3d", kLeft, 1, "C:\\gait\\walk03-L1.gcd"},
        {"C:\\gait\\walk03.c3d", kRight, 2, "C:\\gait\\walk03-R2.gcd"},
        {"/gait/walk03.C3D", kLeft, 1, "/gait/walk03-L1.gcd"},
        {"/gait/walk03.c3D", kRight, 12, "/gait/walk03-R12.gcd"},
        {"/gait/walk03.dat", kLeft, 1, "/gait/walk03.dat-L1.gcd"},
        {"/gait/walk03", kLeft, 3, "/gait/walk03-L3.gcd"},
        {"c3d", kRight, 1, "c3d-R1.gcd"},
    };
    for (const auto& k : cases) EXPECT_EQ(gait::GcdFileName(k.path, k.side, k.number), k.name) << k.path;
}

TEST(GcdFile, HeaderSingleValuesAndTheKneeSections) {
    // The three components follow different functions of time, so a swapped column or a shifted
    // sample gives different texts. Over the stride from 1 to 2 s, X runs from 30 to 60, Y from -2
    // to -4 and Z from 1 to 4.
    const TrackedPoint knee{
        "LKneeAngles", [](double t) {
            return Xyz{static_cast<float>(30 * t), static_cast<float>(-2 * t), static_cast<float>(t * t)};
        }};
    const TrackedPoint moment{"LKneeMoment", [](double t) {
                                  return Xyz{static_cast<float>(500 * std::sin(t)), 250, static_cast<float>(-40 * t)};
                              }};
    std::vector<TrackedPoint> points = Toes(1);
    points.push_back(knee);
    points.push_back(moment);
    Written w(GaitTrial(points, kOneLeftStride));
    EXPECT_EQ(w.name, (w.opened.dir.Path() / "walk-L1.gcd").string());
    // Two labels with three components each give six sections: 5 + 24 + 312 = 341 lines. The
    // assertion must come before the fixed indexes used below.
    ASSERT_EQ(w.lines.size(), 5u + 24u + 52u * 6u);

    const std::vector<std::string> header(w.lines.begin(), w.lines.begin() + 5);
    EXPECT_EQ(header,
              (std::vector<std::string>{"#!DST-0.1 GCD Tarnwick PhD 1.00", "$Gender", "NotSpecified", "$Age", "0.00"}));
    // The expected numbers come from the same calculations object that wrote the file, so the loop
    // below checks keys, order and number text, not the measures themselves. The two literal texts
    // after it pin down actual values.
    const gait::StrideMeasures m = w.calcs.GetStrideMeasures(1);
    EXPECT_EQ(m.ProgressionAxis, 1);
    const std::pair<const char*, float> singles[] = {
        {"!LeftStrideTime", m.Stridetime},
        {"!LeftCadence", m.Cadence},
        {"!LeftStePTime", m.StepTimePct},
        {"!LeftOppositeFootOff", m.OppositeFootOffPct},
        {"!LeftOppositeFootContact", m.OppositeFootStrikePct},
        {"!LeftFootOff", m.SameFootOffPct},
        {"!LeftSingleSupport", m.SingleSupportPct},
        {"!LeftDoubleSupport", m.DoubleSupportPct},
        {"!LeftStrideLength", m.StrideLength},
        {"!LeftStePLength", m.StepLength},
        {"!LeftSpeed", m.Speed},
        {"!VideoRate", m.VideoRate},
    };
    for (std::size_t i = 0; i < 12; ++i) {
        // Pair i has its key at 5 + 2i and its value one line later. The opposite foot off is pair
        // 3, with its key at index 11 and its value at 12. Keys must match character for
        // character, capitals included.
        EXPECT_EQ(w.lines[5 + 2 * i], singles[i].first);
        EXPECT_EQ(w.lines[6 + 2 * i], Gcd(singles[i].second)) << singles[i].first;
    }
    EXPECT_EQ(w.lines[6], "1.0");    // stride time 1 s
    EXPECT_EQ(w.lines[12], "10.0");  // opposite foot off at 10 %

    // The angle sections come before the moment sections, each label in the order X, Y, Z for this
    // walk along X.
    EXPECT_EQ(SectionKeys(w.lines), (std::vector<std::string>{"!LeftKneeFlexExt", "!LeftKneeValgVar",
                                                              "!LeftKneeRotation", "!LeftKneeFlexExtMoment",
                                                              "!LeftKneeValgVarMoment", "!LeftKneeRotationMoment"}));
    const gait::NormalizedCurve angles = w.calcs.GetNormalizedCurve("LKneeAngles", 1);
    const gait::NormalizedCurve moments = w.calcs.GetNormalizedCurve("LKneeMoment", 1);
    for (int j = 1; j <= 51; ++j) {
        EXPECT_EQ(w.lines[29 + j], Gcd(angles(j).X)) << j;
        EXPECT_EQ(w.lines[29 + 52 + j], Gcd(angles(j).Y)) << j;
        EXPECT_EQ(w.lines[29 + 104 + j], Gcd(angles(j).Z)) << j;
        // Moments are written at a thousandth of their size. The product is taken in double with
        // the float constant widened and then rounded to float; another order of rounding could
        // change the last digits of the text.
        EXPECT_EQ(w.lines[29 + 156 + j], Gcd(static_cast<float>(moments(j).X * static_cast<double>(0.001f)))) << j;
        EXPECT_EQ(w.lines[29 + 208 + j], Gcd(static_cast<float>(moments(j).Y * static_cast<double>(0.001f)))) << j;
    }
    // The constant moment of 250 must come out as 0.25, which checks the factor without repeating
    // the calculation above.
    EXPECT_EQ(w.lines[29 + 208 + 1], "0.25");
}

// Each case names the labels in a trial and the keys expected for its left stride. The order of
// the keys does not follow the order of the points: LFootProgressAngles comes first in its trial,
// yet its key is written last. The label RTrunkAngles adds nothing, because the stride is a left
// one.
TEST(GcdFile, SectionsComeFromTheSideLetterAndLabelOrItsAlternative) {
    const struct {
        const char* name;
        std::vector<std::string> labels;
        // An empty list leaves only the number of sections to check, plus the look for trunk keys
        // at the end of the loop.
        std::vector<std::string> keys;  // empty: see the count
        std::size_t count;
    } cases[] = {
        {"spine angles stand in for trunk angles",
         {"LSpineAngles", "RTrunkAngles"},
         {"!LeftTrunkFlexExt", "!LeftTrunkLateralBend", "!LeftTrunkRotation"},
         3},
        {"own label first",
         {"LThoraxAngles", "LTrunkAbsAngles"},
         {"!LeftTrunkFlexExtAbs", "!LeftTrunkLateralBendAbs", "!LeftTrunkRotationAbs"},
         3},
        {"ankle rows write their keys only",
         {"LFootProgressAngles", "LAnkleAngles"},
         {"!LeftDorsiPlanFlex", "!LeftFootRotation", "!LeftFootProgression"},
         3},
        {"side-named keys keep the prefix",
         {"LSkew", "LSupination"},
         {"!LeftLeftSupination", "!LeftRightSupination", "!LeftLeftSkew", "!LeftRightSkew"},
         4},
        // Every row but the two with an alternative label falls back to "L".
        {"a label named L", {"L"}, {}, 59},
        {"no table label", {"LHEE"}, {}, 0},
    };
    for (const auto& k : cases) {
        std::vector<TrackedPoint> points = Toes(1);
        // The points stand still because only the choice of sections matters here, not their
        // values.
        for (const std::string& label : k.labels) points.push_back(StillPoint(label, {1, 2, 3}));
        Written w(GaitTrial(points, kOneLeftStride));
        const std::vector<std::string> keys = SectionKeys(w.lines);
        EXPECT_EQ(keys.size(), k.count) << k.name;
        // The file length must agree with the count: 59 sections give 29 + 3068 = 3097 lines, and
        // no sections leave just the 29 lines of header and single values.
        EXPECT_EQ(w.lines.size(), 29 + 52 * k.count) << k.name;
        if (!k.keys.empty()) {
            EXPECT_EQ(keys, k.keys) << k.name;
        } else {
            // Rows with an alternative label must not fall back to the bare side letter, so no
            // trunk key may appear for the label "L". With no sections the loop has nothing to
            // check.
            for (const std::string& key : keys) EXPECT_EQ(key.rfind("!LeftTrunk", 0), std::string::npos) << key;
        }
    }
}

// Along axis 1 the keys hold X, Y and Z. Along axis 2 the first two change places. With no
// direction the first key holds zeros and the second holds X. Z stays third throughout.
TEST(GcdFile, FirstKeyFollowsTheWalkingDirection) {
    const struct {
        int axis;
        std::array<std::string, 3> columns;  // the knee angle component each key holds
    } cases[] = {{1, {"1", "2", "3"}}, {2, {"2", "1", "3"}}, {0, {"0.0", "1", "3"}}};
    for (const auto& k : cases) {
        std::vector<TrackedPoint> points = Toes(k.axis);
        points.push_back(StillPoint("LKneeAngles", {1, 2, 3}));
        points.push_back(StillPoint("LHEE", {0, 0, 0}));
        Written w(GaitTrial(points, kOneLeftStride));
        // LHEE adds no section, so only the three knee sections follow the 29 fixed lines.
        ASSERT_EQ(w.lines.size(), 29u + 3 * 52) << k.axis;
        // The component texts are "1", "2" and "3", which need ".0" to match the file. The zero
        // column is already spelled in full, so it gets no suffix.
        for (int column = 0; column < 3; ++column)
            for (int j = 1; j <= 51; ++j)
                EXPECT_EQ(w.lines[29 + 52 * column + j], k.axis == 0 && column == 0 ? "0.0" : k.columns[column] + ".0")
                    << "axis " << k.axis << " column " << column << " sample " << j;
    }
}

// Small values must appear without an exponent, and floats in their short form: 1.1f is about
// 1.10000002 in double but has to be written as "1.1".
TEST(GcdFile, ValueTexts) {
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12.5"},   {3.0f, "3.0"}, {0.000001f, "0.000001"}, {-0.000123f, "-0.000123"},
        {100.0f, "100.0"}, {1.1f, "1.1"}, {0.1f, "0.1"},
    };
    for (const auto& [value, text] : cases) {
        std::vector<TrackedPoint> points = Toes(1);
        // This label yields a single section taken from Z, so the value under test goes in the
        // third component and fills all 51 lines.
        points.push_back(StillPoint("LFootProgressAngles", {0, 0, value}));
        Written w(GaitTrial(points, kOneLeftStride));
        ASSERT_EQ(w.lines.size(), 29u + 52);
        for (int j = 1; j <= 51; ++j) EXPECT_EQ(w.lines[29 + j], text) << value << " sample " << j;
    }
}

// A trial with three strides in the order left 1, right 1, left 2. Its strikes are at 0.5, 1.0,
// 1.5, 2.0 and 2.5 s, so the strides overlap.
struct ThreeStrides : testsupport::OpenedCalcs {
    ThreeStrides() : OpenedCalcs(GaitTrial({StillPoint("LKneeAngles", {1, 2, 3})}, kThreeStrides)) {}
    // Index i belongs to stride i + 1. The base class is built before this member, so the folder
    // already exists when the names are put together.
    std::vector<std::string> names = {(opened.dir.Path() / "walk-L1.gcd").string(),
                                      (opened.dir.Path() / "walk-R1.gcd").string(),
                                      (opened.dir.Path() / "walk-L2.gcd").string()};
};

using testsupport::CrLfLines;

// The runs below end with a look for leftover temporary files: it finds the
// names a write really gives them, beside the trial and its GCD files.
TEST(GcdFiles, TheLeftoverCheckFindsPlantedTemporaries) {
    ThreeStrides t;
    // No answers are scripted, since none of the three files exists yet and no question is due.
    dialogs::ScriptedMessageBox boxes({});
    text::StringSink pane;
    bool yesToAll = false;
    ASSERT_EQ(app::WriteGcdFiles(t.calcs, boxes, nullptr, yesToAll, pane).Written, 3);
    // The folder must be clean before planting; otherwise a real leftover would be mixed with the
    // planted names.
    ASSERT_EQ(testsupport::LeftoverTemporaries(t.opened.dir.Path()), std::vector<std::string>{});
    std::vector<std::string> planted;
    // Names come from the same function that platform code offers for temporaries, with a low and
    // a high attempt number, so a change in naming cannot quietly leave the leftover check looking
    // for the wrong names.
    for (const int attempt : {0, 99}) {
        const std::filesystem::path path = platform::TemporaryPath(t.names[0], attempt);
        std::ofstream(path) << "half";
        planted.push_back(path.filename().string());
    }
    // Sorting makes the comparison independent of the order in which the files were planted.
    std::sort(planted.begin(), planted.end());
    EXPECT_EQ(testsupport::LeftoverTemporaries(t.opened.dir.Path()), planted);
}

// In "Yes, then Cancel" all three files exist: the first is asked about and replaced, the second
// is asked about and ends the run, and the third is never asked about. That gives two prompts, one
// Output line and "Cancelled.".
TEST(GcdFiles, OverwriteQuestionAndItsAnswers) {
    using dialogs::kResultCancel, dialogs::kResultNo, dialogs::kResultYes;  // No is the "Yes to All" button
    const struct {
        const char* name;
        // Marks the strides whose file is there beforehand, holding the text "old".
        std::vector<bool> existing;
        // The replies in the order the questions come up, not one per stride: files that are not
        // there use up none.
        std::deque<int> answers;
        std::vector<bool> asked;    // per stride
        std::vector<bool> written;  // per stride
        bool cancelled;
    } cases[] = {
        {"nothing there yet", {false, false, false}, {}, {false, false, false}, {true, true, true}, false},
        {"Yes asks at every existing file",
         {true, false, true},
         {kResultYes, kResultYes},
         {true, false, true},
         {true, true, true},
         false},
        {"Yes to All asks once", {true, true, true}, {kResultNo}, {true, false, false}, {true, true, true}, false},
        {"Cancel writes nothing more",
         {false, true, true},
         {kResultCancel},
         {false, true, false},
         {true, false, false},
         true},
        {"Yes, then Cancel",
         {true, true, true},
         {kResultYes, kResultCancel},
         {true, true, false},
         {true, false, false},
         true},
    };
    for (const auto& k : cases) {
        ThreeStrides t;
        ASSERT_EQ(t.calcs.ValidStrideCount(), 3);
        // Write takes a name within the folder, so everything up to the last slash is cut off,
        // leaving for example "walk-L1.gcd".
        for (std::size_t i = 0; i < 3; ++i)
            if (k.existing[i]) t.opened.dir.Write(t.names[i].substr(t.names[i].rfind('/') + 1), "old");
        dialogs::ScriptedMessageBox boxes(k.answers, kResultYes);
        text::StringSink pane;
        // Starts false in every case, so a "Yes to All" from one case cannot silence the questions
        // of the next.
        bool yesToAll = false;
        const app::GcdRunResult run = app::WriteGcdFiles(t.calcs, boxes, nullptr, yesToAll, pane);

        std::vector<std::string> expectedPane, prompts;
        for (std::size_t i = 0; i < 3; ++i) {
            if (k.asked[i])
                prompts.push_back("The GCD file named '" + t.names[i] +
                                  "' already exists.  Other GCD files for other cycles or the other limb may also "
                                  "exist.  Do you wish to overwrite this file or all these files?");
            // Existence alone would not tell a replaced file from one left in place, so a stride
            // counts as written only if its file exists and no longer reads "old".
            const bool old = testsupport::ReadFileBytes(t.names[i]) == "old";
            EXPECT_EQ(!old && platform::FileExists(t.names[i]), k.written[i]) << k.name << " " << i;
            if (k.written[i]) expectedPane.push_back("Output: " + t.names[i]);
        }
        // A cancelled run still ends with its own closing line, after the Output lines of the
        // files already written.
        expectedPane.push_back(k.cancelled ? "Cancelled." : "Done.");
        EXPECT_EQ(pane.Text(), CrLfLines(expectedPane)) << k.name;
        EXPECT_EQ(run.Cancelled, k.cancelled) << k.name;
        // Stops here if the counts differ, because the loop below indexes the requests by prompt
        // number.
        ASSERT_EQ(boxes.Requests().size(), prompts.size()) << k.name;
        for (std::size_t q = 0; q < prompts.size(); ++q) {
            const dialogs::MsgBoxRequest& r = boxes.Requests()[q];
            EXPECT_EQ(r.prompt, prompts[q]) << k.name;
            EXPECT_EQ(r.title, "Writing GCD file");
            EXPECT_EQ(r.buttons, 3);
            EXPECT_EQ(r.options, 32);
            EXPECT_EQ(r.timeoutMs, 0);
            EXPECT_EQ(r.captions, (std::vector<std::string>{"Yes", "Yes to All", "Cancel"}));
        }
        EXPECT_EQ(testsupport::LeftoverTemporaries(t.opened.dir.Path()), std::vector<std::string>{}) << k.name;
    }
}

// One failed file must neither stop the run nor change its closing "Done.": the first stride is
// reported with its reason, and the other two are written.
TEST(GcdFiles, AFileThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    const struct {
        const char* name;
        void (*block)(const std::string& gcd);  // makes writing the first stride's file fail
    } cases[] = {
        {"a folder where the file goes", [](const std::string& gcd) { std::filesystem::create_directory(gcd); }},
    };
    for (const auto& k : cases) {
        ThreeStrides t;
        // A folder does not count as an existing file, so no overwrite question comes up and the
        // failure happens in the write itself.
        k.block(t.names[0]);
        // The system's own words for the failure, as a write there gives them.
        std::string reason;
        // Trying the write directly first yields the exact reason text to expect, which differs
        // between systems. It also proves that the obstacle works before the run is judged.
        ASSERT_FALSE(platform::WriteFileAtomically(t.names[0], {}, true, &reason)) << k.name;
        ASSERT_FALSE(reason.empty()) << k.name;
        dialogs::ScriptedMessageBox boxes({});
        text::StringSink pane;
        bool yesToAll = false;
        const app::GcdRunResult run = app::WriteGcdFiles(t.calcs, boxes, nullptr, yesToAll, pane);
        EXPECT_EQ(pane.Text(), CrLfLines({"Not written: " + t.names[0] + " (" + reason + ")", "Output: " + t.names[1],
                                          "Output: " + t.names[2], "Done."}))
            << k.name;
        EXPECT_EQ(run.Written, 2) << k.name;
        EXPECT_EQ(run.NotWritten, 1) << k.name;
        // FileExists is false for a folder, so this shows that no file or link took its place.
        EXPECT_FALSE(platform::FileExists(t.names[0])) << k.name;
        EXPECT_TRUE(boxes.Requests().empty()) << k.name;
        EXPECT_EQ(testsupport::LeftoverTemporaries(t.opened.dir.Path()), std::vector<std::string>{}) << k.name;
    }
}

// The answer follows what a write would replace: a link counts by itself, whatever it points to,
// while a folder does not. A path that runs through a regular file, such as one ending in
// "/below", gives false.
TEST(GcdFiles, FileExistsForFilesAndLinksButNotFolders) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("walk-L1.gcd", "x");
    std::filesystem::create_directory(dir.Path() / "folder.gcd");
    // Writing replaces a link itself, so a link counts even when it points nowhere or to a folder.
    std::filesystem::create_symlink(dir.Path() / "none.gcd", dir.Path() / "dangling.gcd");
    std::filesystem::create_symlink(dir.Path() / "folder.gcd", dir.Path() / "to-folder.gcd");
    const std::pair<std::string, bool> cases[] = {
        {file, true},
        {(dir.Path() / "dangling.gcd").string(), true},
        {(dir.Path() / "to-folder.gcd").string(), true},
        {(dir.Path() / "folder.gcd").string(), false},
        {(dir.Path() / "none.gcd").string(), false},
        {file + "/below", false},
    };
    for (const auto& [path, exists] : cases) EXPECT_EQ(platform::FileExists(path), exists) << path;
}

TEST(GcdFiles, ATrialThatChangesWhileReadGetsNoFileAndEndsTheRun) {
    // The guard has to be in place before the file shrinks under the open trial, since reading a
    // mapped page beyond the end of a file raises a signal on POSIX systems.
    platform::InstallMappingGuard();
    testsupport::OpenedCalcs t(testsupport::Widened(GaitTrial({StillPoint("LKneeAngles", {1, 2, 3})}, kThreeStrides)));
    // Counting the strides while the file is whole shows that there was work to do, so the empty
    // result below is not due to missing events.
    ASSERT_EQ(t.calcs.ValidStrideCount(), 3);
    // Cuts the file to 2000 bytes while the trial is still open, so curve data needed for the
    // first GCD file can no longer be read.
    std::filesystem::resize_file(t.opened.path, 2000);
    dialogs::ScriptedMessageBox boxes({});
    text::StringSink pane;
    bool yesToAll = false;
    const app::GcdRunResult run = app::WriteGcdFiles(t.calcs, boxes, nullptr, yesToAll, pane);
    EXPECT_TRUE(run.FileChanged);
    // The stride during which the change is noticed counts neither as written nor as failed, and
    // the pane stays empty without even a closing "Done.".
    EXPECT_EQ(run.Written + run.NotWritten, 0);
    EXPECT_EQ(pane.Text(), "");
    // The trial must be the only entry left, which rules out both a partial GCD file and a
    // leftover temporary.
    for (const auto& entry : std::filesystem::directory_iterator(t.opened.dir.Path()))
        EXPECT_EQ(entry.path().filename(), "walk.c3d");
}

// Each case puts something at the first stride's name and answers Yes if asked. The other two
// names are free, so their Output lines show that the run continues whether or not the first file
// is replaced.
TEST(GcdFiles, WhatStandsAtAGcdNameIsReplacedOnlyWhenSafe) {
    namespace fs = std::filesystem;
    using dialogs::kResultYes;
    const struct {
        const char* name;
        void (*place)(const ThreeStrides& t, const fs::path& gcd);  // what stands at the first stride's name
        bool asked;
        bool written;
    } cases[] = {
        {"a read-only file stays, unasked, whoever runs",
         [](const ThreeStrides&, const fs::path& gcd) {
             std::ofstream(gcd) << "old";
             // Write permission is taken away only after the text is in; the temporary stream has
             // closed the file by then.
             fs::permissions(gcd, fs::perms::owner_read | fs::perms::group_read);
         },
         false, false},
        {"a writable file is replaced and keeps its mode",
         [](const ThreeStrides&, const fs::path& gcd) {
             std::ofstream(gcd) << "old";
             // Owner read and write plus group read is a distinct mode, so a replacement that fell
             // back to default permissions would usually show.
             fs::permissions(gcd, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         },
         true, true},
        {"a dangling link counts as a file; the link is replaced",
         [](const ThreeStrides& t, const fs::path& gcd) { fs::create_symlink(t.opened.dir.Path() / "gone", gcd); },
         true, true},
        {"a link to a file is replaced, never its target",
         [](const ThreeStrides& t, const fs::path& gcd) {
             // The target holds known text, so writing through the link instead of replacing it
             // would be noticed below.
             std::ofstream(t.opened.dir.Path() / "target.txt") << "kept";
             fs::create_symlink(t.opened.dir.Path() / "target.txt", gcd);
         },
         true, true},
    };
    for (const auto& k : cases) {
        ThreeStrides t;
        const fs::path gcd = t.names[0];
        k.place(t, gcd);
        // A file keeps its mode; a link has none of its own.
        std::optional<fs::perms> mode;
        // symlink_status looks at the link itself, so links leave mode empty and skip the later
        // comparison. It has to be read before the run replaces the file.
        if (fs::is_regular_file(fs::symlink_status(gcd))) mode = fs::status(gcd).permissions();
        dialogs::ScriptedMessageBox boxes({kResultYes});
        text::StringSink pane;
        bool yesToAll = false;
        const app::GcdRunResult run = app::WriteGcdFiles(t.calcs, boxes, nullptr, yesToAll, pane);
        // The read-only file must be refused before the question, not after a Yes.
        EXPECT_EQ(boxes.Requests().size(), k.asked ? 1u : 0u) << k.name;
        const std::string first =
            k.written ? "Output: " + t.names[0] : "Not written: " + t.names[0] + " (the file is read-only)";
        EXPECT_EQ(pane.Text(), CrLfLines({first, "Output: " + t.names[1], "Output: " + t.names[2], "Done."})) << k.name;
        EXPECT_EQ(run.NotWritten, k.written ? 0 : 1) << k.name;
        // Whatever was placed, the name must not be a link afterwards; for the two link cases this
        // shows that the link itself was replaced.
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(gcd))) << k.name;
        EXPECT_EQ(testsupport::ReadFileBytes(gcd.string()) == "old", !k.written) << k.name;
        if (mode) {
            EXPECT_EQ(fs::status(gcd).permissions(), *mode) << k.name;
        }
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(fs::exists(t.opened.dir.Path() / "gone")) << k.name;
        if (fs::exists(t.opened.dir.Path() / "target.txt")) {
            EXPECT_EQ(testsupport::ReadFileBytes((t.opened.dir.Path() / "target.txt").string()), "kept") << k.name;
        }
        EXPECT_EQ(testsupport::LeftoverTemporaries(t.opened.dir.Path()), std::vector<std::string>{}) << k.name;
    }
}

TEST(GcdFiles, ANameAsLongAsTheFolderAllowsIsWritten) {
    // 243 + ".c3d" for the trial, 243 + "-L1.gcd" = 250 bytes for its first GCD file.
    testsupport::OpenedCalcs t(GaitTrial({StillPoint("LKneeAngles", {1, 2, 3})}, kThreeStrides),
                               std::string(243, 'w') + ".c3d");
    // The three names are free, so no answer is needed.
    dialogs::ScriptedMessageBox boxes({});
    text::StringSink pane;
    bool yesToAll = false;
    const app::GcdRunResult run = app::WriteGcdFiles(t.calcs, boxes, nullptr, yesToAll, pane);
    // The pane text is printed on failure because it carries the reason for each file not written.
    // With a common limit of 255 bytes per name, a temporary name that added more than 5 bytes to
    // the 250 would not fit.
    EXPECT_EQ(run.Written, 3) << pane.Text();
    EXPECT_EQ(std::filesystem::path(t.calcs.StrideGcdFileName(1)).filename().string().size(), 250u);
}

}  // namespace
