// The CSV tables as the reports write them into a sink.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "app/reports/CsvTables.h"
#include "tests/gait/GaitFixtures.h"

namespace {

using testsupport::Xyz;

// Splits at commas. getline yields nothing after a final comma, so an empty last field is lost:
// "a,b," gives two fields, not three.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

// Toes that walk 1.2 m a second along X, the right half a stride ahead,
// in the given unit; the heels stand still.
c3dwriter::C3dWriter WalkIn(const std::string& unit, float perMetre) {
    const auto toe = [perMetre](float lead) {
        // Captures by value because the closure outlives the call that holds lead. At s = 1 the
        // left toe is at 1.2 m, which is 1200 in millimetres.
        return [=](double s) { return Xyz{static_cast<float>((1.2 * s + lead) * perMetre), 0.1f * perMetre, 0.0f}; };
    };
    c3dwriter::C3dWriter w =
        testsupport::GaitTrial({{"LTOE", toe(0.0f)}, {"RTOE", toe(0.6f)}}, testsupport::AlternatingEvents(0.2, 1.0, 2));
    w.AddStrings("POINT", "UNITS", {unit});
    return w;
}

// Writes the same walk once in millimetres as the reference and then in other units, and expects
// the same rows each time. The spellings "MM" and " m " show that letter case and surrounding
// blanks in the declared unit do not matter.
TEST(CsvMeasures, LengthsAreMillimetresWhateverUnitTheTrialDeclares) {
    testsupport::OpenedCalcs millimetres(WalkIn("mm", 1000.0f));
    text::StringSink reference;
    app::WriteCsvMeasureRows("walk.c3d", millimetres.calcs, reference);
    const std::vector<std::string> header = Fields(app::CsvMeasuresHeader());
    ASSERT_EQ(header.size(), 15u);
    const struct {
        const char* unit;
        float perMetre;
    } cases[] = {{"m", 1.0f}, {"cm", 100.0f}, {"MM", 1000.0f}, {" m ", 1.0f}};
    for (const auto& c : cases) {
        testsupport::OpenedCalcs t(WalkIn(c.unit, c.perMetre));
        text::StringSink rows;
        app::WriteCsvMeasureRows("walk.c3d", t.calcs, rows);
        std::istringstream got(rows.Text()), want(reference.Text());
        int lines = 0;
        for (std::string g, w; std::getline(got, g) && std::getline(want, w); ++lines) {
            const std::vector<std::string> gf = Fields(g), wf = Fields(w);
            ASSERT_EQ(gf.size(), header.size()) << c.unit;
            // Comparison starts at the fourth field. The tolerance is mostly relative, since
            // coordinates stored as floats round differently in each unit: 1200 may be off by
            // about 0.012. The 1e-9 covers expected values of zero.
            for (std::size_t i = 3; i < gf.size(); ++i) {
                const double expected = std::stod(wf[i]);
                EXPECT_NEAR(std::stod(gf[i]), expected, 1e-5 * std::fabs(expected) + 1e-9)
                    << c.unit << " " << header[i];
            }
        }
        // The loop ends at the shorter of the two texts, so without this count missing rows would
        // pass unnoticed.
        EXPECT_EQ(lines, 3) << c.unit;
    }
    EXPECT_EQ(header[11], "StrideLength [mm]");
    // Checks the reference itself, which the comparisons above cannot. The text is not split into
    // lines first, but field 11 still lies in the first row of 15.
    EXPECT_GT(std::stod(Fields(reference.Text())[11]), 1100.0);  // a 1.2 m stride, in mm
}

// LKneeAngles (a ramp) and RKneeAngles (40 above it) over two left strides
// and one right; LKneeAngles is not measured on frames 131-140, inside the
// first left stride.
testsupport::OpenedCalcs KneesWithAGap() {
    c3dwriter::C3dWriter w = testsupport::GaitTrial({{"LKneeAngles",
                                                      [](double s) {
                                                          return Xyz{static_cast<float>(10 * s), 1, 2};
                                                      }},
                                                     {"RKneeAngles",
                                                      [](double s) {
                                                          return Xyz{static_cast<float>(10 * s + 40), 1, 2};
                                                      }}},
                                                    testsupport::AlternatingEvents(0.5, 1.0, 2));
    // Each frame holds two points of four values, and a negative fourth value marks a point as not
    // measured. Frame 131 gives 130 * 2 * 4 + 3 = 1043, the fourth value of LKneeAngles. X, Y and
    // Z stay as they were.
    for (int k = 131; k <= 140; ++k) w.points[static_cast<std::size_t>((k - 1) * 2 * 4 + 3)] = -1;
    return testsupport::OpenedCalcs(w);
}

TEST(CsvClinical, PointsLeaveInvalidSamplesEmptyAndNameTheLabel) {
    testsupport::OpenedCalcs t = KneesWithAGap();
    text::StringSink plain, clinical;
    app::WriteCsvPointRows("walk.c3d", t.opened.trial, "LKneeAngles", plain);
    app::WriteCsvClinicalPointRows("walk.c3d", t.opened.trial, " lkneeangles ", clinical);
    std::istringstream p(plain.Text()), c(clinical.Text());
    int frame = 0;
    for (std::string pl, cl; std::getline(p, pl) && std::getline(c, cl);) {
        ++frame;
        // Fields would drop the empty Z after a final comma, so a blank is added to keep seven
        // fields in gap rows as well.
        const std::vector<std::string> pf = Fields(pl), cf = Fields(cl + (cl.back() == ',' ? " " : ""));
        ASSERT_EQ(cf.size(), 7u) << cl;
        // The label is shown trimmed but in the letter case it was asked for, and it moves frame
        // and time one column to the right.
        EXPECT_EQ(cf[1], "lkneeangles");
        EXPECT_EQ(cf[2], pf[1]);  // frame and time as the plain table has them
        EXPECT_EQ(cf[3], pf[2]);
        const bool gap = frame >= 131 && frame <= 140;
        EXPECT_EQ(cl.ends_with(",,,"), gap) << cl;
        if (!gap) {
            EXPECT_EQ(std::vector(cf.begin() + 4, cf.end()), std::vector(pf.begin() + 3, pf.end()));
        } else {
            EXPECT_EQ(pf.size(), 6u);  // the plain table keeps the stored values
            EXPECT_FALSE(pl.ends_with(","));
        }
    }
    EXPECT_EQ(frame, 300);
}

// Frames 131-140 are 1.30 to 1.39 s, inside the left stride from 0.5 s and also inside the right
// one from 1.0 s. Only the left knee lacks data there, so Left1 counts as invalid and Right1 stays
// valid.
TEST(CsvClinical, NormalizedRowsPairTheSidesAndSayWhichStridesCount) {
    testsupport::OpenedCalcs t = KneesWithAGap();
    text::StringSink rows;
    app::WriteCsvClinicalNormalizedRows("walk.c3d", t.calcs, "LKneeAngles", rows);
    std::istringstream in(rows.Text());
    std::map<std::string, int> validByStride;
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        const std::vector<std::string> f = Fields(line);
        ASSERT_EQ(f.size(), 9u) << line;
        const bool right = f[2] == "Right";
        EXPECT_EQ(f[1], right ? "RKneeAngles" : "LKneeAngles") << line;
        validByStride[f[2] + f[3]] = std::stoi(f[4]);
        // Right strides carry the right knee's curve, 40 above the left one.
        const int index = right ? 2 : std::stoi(f[3]) == 1 ? 1 : 3;
        const gait::NormalizedCurve curve = t.calcs.GetNormalizedCurve(right ? "RKneeAngles" : "LKneeAngles", index);
        // The sixth field divided by 2, plus 1, is the sample number from 1 on: 0 gives 1 and 100
        // gives 51.
        EXPECT_NEAR(std::stod(f[6]), curve(static_cast<std::size_t>(std::stoi(f[5]) / 2 + 1)).X, 1e-4) << line;
    }
    EXPECT_EQ(lines, 3 * 51);
    EXPECT_EQ(validByStride, (std::map<std::string, int>{{"Left1", 0}, {"Left2", 1}, {"Right1", 1}}));
}

}  // namespace
