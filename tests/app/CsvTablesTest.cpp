// The CSV tables as the reports write them into a sink.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/reports/CsvTables.h"
#include "tests/gait/GaitFixtures.h"

namespace {

using testsupport::Xyz;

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
        return [=](double s) { return Xyz{static_cast<float>((1.2 * s + lead) * perMetre), 0.1f * perMetre, 0.0f}; };
    };
    c3dwriter::C3dWriter w =
        testsupport::GaitTrial({{"LTOE", toe(0.0f)}, {"RTOE", toe(0.6f)}}, testsupport::AlternatingEvents(0.2, 1.0, 2));
    w.AddStrings("POINT", "UNITS", {unit});
    return w;
}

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
            for (std::size_t i = 3; i < gf.size(); ++i) {
                const double expected = std::stod(wf[i]);
                EXPECT_NEAR(std::stod(gf[i]), expected, 1e-5 * std::fabs(expected) + 1e-9)
                    << c.unit << " " << header[i];
            }
        }
        EXPECT_EQ(lines, 3) << c.unit;
    }
    EXPECT_EQ(header[11], "StrideLength [mm]");
    EXPECT_GT(std::stod(Fields(reference.Text())[11]), 1100.0);  // a 1.2 m stride, in mm
}

}  // namespace
