// The writers' event conventions: a table of raw records and what each rule
// reads from them, then one small trial per convention through the open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "c3d/events/EventChoice.h"
#include "c3d/events/WriterConventions.h"
#include "c3d/modKelvane.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SharedData.h"

namespace {

using c3d::EventTypeCode;
using c3d::SideCode;
using c3dwriter::C3dWriter;
constexpr SideCode kL = SideCode::Left;
constexpr SideCode kR = SideCode::Right;
constexpr SideCode kNone = SideCode::None;
constexpr EventTypeCode kStrike = EventTypeCode::FootStrike;
constexpr EventTypeCode kOff = EventTypeCode::FootOff;
constexpr EventTypeCode kOther = EventTypeCode::Other;

// Pins which rule claims a record as well as what it reads, since several spellings give the same
// side and kind. Letter case does not matter. A short name may stand in either the context or the
// label, and a side word inside a label needs a separator: L_HS is read, LeftHS is not.
TEST(WriterConventions, RawRecordToSideKindAndRule) {
    const struct {
        const char* context;
        const char* label;
        // A set flag outweighs the words: Left with Foot Strike becomes a generic event without a
        // side.
        bool generic;
        // False where no rule may claim the record; the row's side, type and rule then go unused.
        bool read;
        SideCode side;
        EventTypeCode type;
        std::string_view rule;
    } cases[] = {
        {"Left", "Foot Strike", false, true, kL, kStrike, c3d::kRulePublished},
        {"RIGHT", "foot off", false, true, kR, kOff, c3d::kRulePublished},
        {"", "LHS", false, true, kL, kStrike, c3d::kRuleShortName},
        {"", "rto", false, true, kR, kOff, c3d::kRuleShortName},
        {"", "LFS", false, true, kL, kStrike, c3d::kRuleShortName},
        {"", "RFO", false, true, kR, kOff, c3d::kRuleShortName},
        {"", "RIC", false, true, kR, kStrike, c3d::kRuleShortName},
        {"LTO", "", false, true, kL, kOff, c3d::kRuleShortName},
        {"Left", "Heel Strike", false, true, kL, kStrike, c3d::kRuleSideWord},
        {"L", "Toe Off", false, true, kL, kOff, c3d::kRuleSideWord},
        {"right", "Initial Contact", false, true, kR, kStrike, c3d::kRuleSideWord},
        {"Right", "IC", false, true, kR, kStrike, c3d::kRuleSideWord},
        {"", "Left Foot Contact", false, true, kL, kStrike, c3d::kRuleSideWord},
        {"", "L_HS", false, true, kL, kStrike, c3d::kRuleSideWord},
        {"", "toe off-R", false, true, kR, kOff, c3d::kRuleSideWord},
        {"", "Right:FO", false, true, kR, kOff, c3d::kRuleSideWord},
        {"", "Foot Strike Left", false, true, kL, kStrike, c3d::kRuleSideWord},
        {"General", "Foot Strike", false, true, kNone, kOther, c3d::kRuleGeneric},
        {"Left", "Foot Strike", true, true, kNone, kOther, c3d::kRuleGeneric},
        // Not read: no side, no kind, two sides, an unknown word.
        {"", "Foot Strike", false, false, kNone, kOther, ""},
        {"Left", "Jump", false, false, kNone, kOther, ""},
        {"", "LXX", false, false, kNone, kOther, ""},
        {"", "Left", false, false, kNone, kOther, ""},
        {"Left", "RHS", false, false, kNone, kOther, ""},
        {"", "LeftHS", false, false, kNone, kOther, ""},
        {"", "", false, false, kNone, kOther, ""},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.context) + "|" + c.label;
        const auto reading = c3d::ReadConvention({"column", c.context, c.label, 1.0f, c.generic, true});
        // An assertion rather than an expectation, because the lines below dereference the
        // reading.
        ASSERT_EQ(reading.has_value(), c.read) << name;
        if (!reading) continue;
        EXPECT_EQ(reading->Side, c.side) << name;
        EXPECT_EQ(reading->Type, c.type) << name;
        EXPECT_EQ(reading->Rule, c.rule) << name;
    }
}

// The worked example's seven events, (side, kind, seconds), for each fixture to store its own way.
struct Triple {
    SideCode side;
    EventTypeCode type;
    float seconds;
};
// Two strides come out of these seven. The left one runs from 1.00 to 2.00 around right off 1.10,
// right strike 1.50 and left off 1.62; the right one runs from 1.50 to 2.50 around left off 1.62,
// left strike 2.00 and right off 2.10. A single event lost or given the wrong side breaks at least
// one of them.
const std::vector<Triple> kWalk = {{kL, kStrike, 1.00f}, {kR, kOff, 1.10f}, {kR, kStrike, 1.50f}, {kL, kOff, 1.62f},
                                   {kL, kStrike, 2.00f}, {kR, kOff, 2.10f}, {kR, kStrike, 2.50f}};

// Meant for sided strikes and offs only: any side but left becomes R and any kind but strike
// becomes TO.
std::string ShortName(const Triple& t) {
    return std::string(t.side == kL ? "L" : "R") + (t.type == kStrike ? "HS" : "TO");
}

// The base class opens the trial first; the constructor body then applies the chosen event method
// to it. The same file can so be opened once by the stored group alone and once with the
// conventions, and the two results compared.
struct Opened : testsupport::OpenedTrial {
    explicit Opened(const C3dWriter& w, c3d::EventMethod method = c3d::EventMethod::AnyWriter) : OpenedTrial(w) {
        c3d::EventChoice choice;
        choice.Method = method;
        c3d::ApplyEventChoice(trial, choice);
    }
    const c3d::TrialEvents& Events() const { return trial.Trial().Events; }
};

// Start times alone identify the strides of the walk, as no two of its strikes share a time.
std::vector<float> StrideStarts(const c3d::TrialEvents& e) {
    std::vector<float> starts;
    for (const auto& s : e.ValidStrides) starts.push_back(s.StartStrikeTime);
    return starts;
}

// Writes the EVENT group from parallel lists. An empty list leaves its parameter out of the file
// altogether, which differs from a list of empty strings, where the parameter exists with blank
// entries.
void AddGroup(C3dWriter& w, const std::vector<std::string>& contexts, const std::vector<std::string>& labels,
              const std::vector<float>& times, std::vector<uint8_t> timeDimensions) {
    // The count is taken from the walk and not from the arguments, so each list that is given
    // needs seven entries and the times need seven pairs.
    w.AddInts("EVENT", "USED", {static_cast<int16_t>(kWalk.size())});
    if (!contexts.empty()) w.AddStrings("EVENT", "CONTEXTS", contexts);
    if (!labels.empty()) w.AddStrings("EVENT", "LABELS", labels);
    w.AddReals("EVENT", "TIMES", times, std::move(timeDimensions));
}

// Lays the times out as minute, second, minute, second, with the same minute value for each event.
// Seven events give fourteen numbers, whether they are stored as 2 by 7 or in one row of 14.
std::vector<float> Pairs(float minutes) {
    std::vector<float> times;
    for (const Triple& t : kWalk) {
        times.push_back(minutes);
        times.push_back(t.seconds);
    }
    return times;
}

// Stores the same walk in a different way per row and expects the same two strides each time. The
// stored stride count beside each row shows what the plain event group yields, and so whether the
// convention is what makes the difference.
TEST(WriterConventions, EachConventionGivesTheWalksTwoStrides) {
    std::vector<std::string> sides, kinds, shortNames;
    for (const Triple& t : kWalk) {
        sides.push_back(t.side == kL ? "Left" : "Right");
        kinds.push_back(t.type == kStrike ? "Foot Strike" : "Foot Off");
        shortNames.push_back(ShortName(t));
    }
    const auto n = static_cast<uint8_t>(kWalk.size());
    const struct {
        const char* name;
        std::function<void(C3dWriter&)> store;
        float shift;        // seconds the times move by
        int storedStrides;  // without the conventions
    } cases[] = {
        {"times as 2n minute/second pairs in one dimension",
         [&](C3dWriter& w) { AddGroup(w, sides, kinds, Pairs(0), {static_cast<uint8_t>(2 * n)}); }, 0, 0},
        {"minutes count 60 s",
         [&](C3dWriter& w) {
             // The minute part is 0.01, so 0.01 * 60 = 0.6 s is added and the first strike moves
             // from 1.00 to 1.60. Both methods find two strides here, since the names are the
             // published ones.
             AddGroup(w, sides, kinds, Pairs(0.01f), {2, n});
         },
         0.6f, 2},
        {"short names in LABELS, no side in CONTEXTS",
         [&](C3dWriter& w) {
             AddGroup(w, std::vector<std::string>(n, ""), shortNames, Pairs(0), {2, n});
         },
         0, 0},
        {"short names in CONTEXTS, LABELS blank",
         [&](C3dWriter& w) {
             // The empty second list means that LABELS is not written, so side and kind both have
             // to come from the context.
             AddGroup(w, shortNames, {}, Pairs(0), {2, n});
         },
         0, 0},
        {"side words and synonyms",
         [&](C3dWriter& w) {
             // Each pairing of side and kind gets its own spelling, mixing order, separator and
             // synonym. The context General event does not make these records generic; the side in
             // the label still counts.
             std::vector<std::string> words;
             for (const Triple& t : kWalk)
                 words.push_back(t.type == kStrike ? (t.side == kL ? "left heel strike" : "Initial Contact_R")
                                                   : (t.side == kL ? "L-Toe Off" : "FO:Right"));
             AddGroup(w, std::vector<std::string>(n, "General event"), words, Pairs(0), {2, n});
         },
         0, 0},
        {"header events when the group has no strike or off",
         [&](C3dWriter& w) {
             // The walk goes into the header while the group holds only Left with Jump, which no
             // rule reads as a strike or an off. That is the condition for turning to the header
             // events.
             for (const Triple& t : kWalk) w.headerEvents.push_back({t.seconds, 1, ShortName(t)});
             AddGroup(w, std::vector<std::string>(n, "Left"), std::vector<std::string>(n, "Jump"), Pairs(0), {2, n});
         },
         0, 0},
    };
    for (const auto& c : cases) {
        C3dWriter w = testsupport::LongWalk({});
        w.frameCount = 400;
        c.store(w);
        // Opened by the event group alone first, to establish what the file gives without the
        // conventions.
        Opened standard(w, c3d::EventMethod::EventGroup);
        ASSERT_EQ(standard.code, c3d::kOpenOk) << c.name;
        EXPECT_EQ(standard.Events().ValidStrideCount, c.storedStrides) << c.name;
        Opened any(w);
        EXPECT_EQ(StrideStarts(any.Events()), (std::vector<float>{1.00f + c.shift, 1.50f + c.shift})) << c.name;
        // Seven and not more: in the header case the seven Jump records must not be added to the
        // seven header events.
        EXPECT_EQ(any.trial.Trial().FrameEvents.Count(), 7) << c.name;
        EXPECT_TRUE(any.trial.Trial().Origin.Given()) << c.name;
    }
}

TEST(WriterConventions, GenericEventsNeverBecomeStrikesOrOffs) {
    C3dWriter w = testsupport::LongWalk({{"Left", "Foot Strike", 1.00f},
                                         {"Right", "Foot Off", 1.10f},
                                         {"Right", "Foot Strike", 1.50f},
                                         {"General", "Foot Off", 1.62f},
                                         {"Left", "Foot Strike", 2.00f}});
    Opened plain(w);
    // Four of the five records have a side and a known kind. The General one is a Foot Off by its
    // label, yet it is kept as an event without a side and of kind Other.
    EXPECT_EQ(plain.Events().SidedStrikeOffCount, 4);
    EXPECT_EQ(plain.Events().NonSidedEvents(1).Type, kOther);
    // A flagged Left Foot Off is generic too.
    w.RemoveParameter("EVENT", "CONTEXTS");
    // Column four now says Left, so its words alone would complete the left stride from 1.00 to
    // 2.00; only the flag in the same column holds it back.
    w.AddStrings("EVENT", "CONTEXTS", {"Left", "Right", "Right", "Left", "Left"});
    w.AddInts("EVENT", "GENERIC_FLAGS", {0, 0, 0, 1, 0});
    Opened flagged(w);
    EXPECT_EQ(flagged.Events().SidedStrikeOffCount, 4);
    // With the left off taken as generic, the left stride lacks one of its events and none is
    // valid.
    EXPECT_EQ(flagged.Events().ValidStrideCount, 0);
    EXPECT_EQ(flagged.trial.Trial().Origin.SourceOf(flagged.Events().NonSidedEvents(1)), c3d::kRuleGeneric);
}

// One record for each way to fail: an unknown kind, no side, and a context and label that name
// different sides.
TEST(WriterConventions, RecordsNoRuleReadsAreListed) {
    Opened o(testsupport::LongWalk({{"Left", "Jump", 1.0f}, {"", "Foot Strike", 1.2f}, {"Left", "LHS", 1.4f}}));
    const c3d::EventOrigin& origin = o.trial.Trial().Origin;
    EXPECT_EQ(origin.NotUnderstood, (std::vector<std::string>{"EVENT column 1: context 'Left', label 'Jump'",
                                                              "EVENT column 2: context '', label 'Foot Strike'",
                                                              "EVENT column 3: context 'Left', label 'LHS'"}));
    // Unread records stay in the trial. They are grouped by context alone: the two with Left count
    // as sided general events, the one with a blank context as non-sided.
    EXPECT_EQ(o.Events().TotalCount, 3);
    EXPECT_EQ(o.Events().SidedGeneralCount, 2);
    EXPECT_EQ(o.Events().NonSidedCount, 1);
    EXPECT_NE(origin.Summary.find("0 of 3 records"), std::string::npos) << origin.Summary;
}

TEST(WriterConventions, PublicTrialsKeepTheirStridesAndTheHeaderEventTrialGainsTwo) {
    KELVANE_NEEDS_SHARED_DATA();
    for (const auto& path : testsupport::SharedDataFiles()) {
        c3d::modKelvane trial;
        // Trials that the open refuses have no events to compare, so they are passed over.
        if (trial.OpenC3dFile(path) != c3d::kOpenOk) continue;
        // A copy and not a reference, because applying the other method below changes the trial's
        // own list.
        const c3d::OneBased<c3d::ValidStride> stored = trial.Trial().Events.ValidStrides;
        c3d::EventChoice any;
        any.Method = c3d::EventMethod::AnyWriter;
        c3d::ApplyEventChoice(trial, any);
        const auto& strides = trial.Trial().Events.ValidStrides;
        // This trial has no stride by its event group and gains two from its header events, so it
        // is checked apart from the rule that strides stay the same.
        if (path.ends_with("c3dorg18_bad_parameter_section.c3d")) {
            ASSERT_EQ(stored.Count(), 0);
            EXPECT_EQ(strides.Count(), 2);
            continue;
        }
        // Equal counts are asserted first, which keeps the index below within both lists; they
        // count from 1.
        ASSERT_EQ(strides.Count(), stored.Count()) << path;
        for (int i = 1; i <= stored.Count(); ++i) {
            EXPECT_EQ(strides(i).Side, stored(i).Side) << path << " " << i;
            EXPECT_EQ(strides(i).StartStrikeTime, stored(i).StartStrikeTime) << path << " " << i;
            EXPECT_EQ(strides(i).StopStrikeTime, stored(i).StopStrikeTime) << path << " " << i;
        }
    }
}

}  // namespace
