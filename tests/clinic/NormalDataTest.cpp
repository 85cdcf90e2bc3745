/*
 * Checks how strides become norm curves and how those survive a trip through CSV text.
 * NormalDataBuilder collects curves by label and component, Finish turns them into means and
 * deviations, and NormsCsv writes the result. NormalData::FromCsv reads it back, or returns
 * nothing and sets an error that begins with the line number.
 */
#include "clinic/NormalData.h"

#include <gtest/gtest.h>

namespace clinic {
namespace {

// Sample j is start + step * j, so pooled values can be worked out by hand.
CycleCurve Ramp(float start, float step) {
    CycleCurve c{};
    for (std::size_t j = 0; j < c.size(); ++j) c[j] = start + step * static_cast<float>(j);
    return c;
}

TEST(NormalData, LeftAndRightPoolUnderOneLabelAndThinCurvesAreLeftOut) {
    NormalDataBuilder builder;
    builder.Add("a.c3d", "LKneeAngles", 1, Ramp(0, 1));
    builder.Add("a.c3d", "RKneeAngles", 1, Ramp(2, 1));
    builder.Add("b.c3d", "LKneeAngles", 1, Ramp(4, 1));
    builder.Add("b.c3d", "LHipAngles", 2, Ramp(0, 0));  // two strides only
    builder.Add("b.c3d", "RHipAngles", 2, Ramp(0, 0));
    const std::vector<NormCurve> norms = builder.Finish();
    ASSERT_EQ(norms.size(), 1u);
    EXPECT_EQ(norms[0].Label, "KneeAngles");
    EXPECT_EQ(norms[0].Component, 1);
    EXPECT_EQ(norms[0].Strides, 3);
    // Trials are counted by distinct name: a.c3d gave two of the three knee strides but counts
    // once.
    EXPECT_EQ(norms[0].Trials, 2);
    // The ramps start at 0, 2 and 4, so their mean is 2 here and 52 at sample 50.
    EXPECT_FLOAT_EQ(norms[0].Curve.Mean[0], 2.0f);
    EXPECT_FLOAT_EQ(norms[0].Curve.Mean[50], 52.0f);
    EXPECT_FLOAT_EQ(norms[0].Curve.Sd[10], 2.0f);  // sample SD of 10, 12, 14
    // With the minimum lowered to two strides the hip curve is kept too. Calling Finish again also
    // shows that the first call did not use up the collected strides.
    EXPECT_EQ(builder.Finish(2).size(), 2u);
}

TEST(NormalData, TheCsvReadsBackAsWritten) {
    NormalDataBuilder builder;
    for (int s = 0; s < 3; ++s) {
        builder.Add("t.c3d", "LPelvisAngles", 3, Ramp(0.1f * static_cast<float>(s), -0.37f));
        // C7 starts with neither L nor R and must keep its whole label. The tiny start beside
        // steps in the thousands tests how numbers are written.
        builder.Add("t.c3d", "C7", 2, Ramp(1e-7f, 1234.5f * static_cast<float>(s + 1)));
    }
    const std::vector<NormCurve> norms = builder.Finish();
    const std::string csv = NormsCsv(norms);
    EXPECT_EQ(csv.substr(0, kNormsCsvHeader.size()), kNormsCsvHeader);
    EXPECT_NE(csv.find("\nC7,Y,100,"), std::string::npos);
    std::string error;
    const std::optional<NormalData> back = NormalData::FromCsv(csv, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->Curves().size(), norms.size());
    for (std::size_t i = 0; i < norms.size(); ++i) {
        EXPECT_EQ(back->Curves()[i].Label, norms[i].Label);
        EXPECT_EQ(back->Curves()[i].Component, norms[i].Component);
        EXPECT_EQ(back->Curves()[i].Strides, norms[i].Strides);
        // The comparison is exact, so the text must carry enough digits to restore the same float.
        EXPECT_EQ(back->Curves()[i].Curve.Mean, norms[i].Curve.Mean);
        EXPECT_EQ(back->Curves()[i].Curve.Sd, norms[i].Curve.Sd);
    }
    // Only left curves were added, yet a right label finds them, because the side letter is
    // dropped from the label.
    ASSERT_NE(back->Find("RPelvisAngles", 3), nullptr);
    EXPECT_EQ(back->Find("RPelvisAngles", 3)->Label, "PelvisAngles");
    EXPECT_EQ(back->Find("RPelvisAngles", 1), nullptr);
}

TEST(NormalData, TablesThatAreNotNormalDataAreRefusedWithTheLine) {
    const std::string header(kNormsCsvHeader);
    std::string full = header;
    for (int p = 0; p <= 100; p += 2) full += "KneeAngles,X," + std::to_string(p) + ",1,0.5,10,2\n";
    const struct {
        std::string csv;
        std::string error;
    } cases[] = {
        {"", "line 0: the table is empty"},
        {"file,side\n", "line 1: not a normal-data table"},
        {header + "KneeAngles,W,0,1,1,3,1\n", "line 2: component X, Y or Z expected"},
        {header + "KneeAngles,X,0,one,1,3,1\n", "line 2: a number expected"},
        {header + "KneeAngles,X,2,1,1,3,1\n", "line 2: percent 0 of KneeAngles X expected"},
        {header + "KneeAngles,X,0,1,1,3,1\n", "line 2: the last curve ends before 100 %"},
        {full + "KneeAngles,X,0,1\n", "line 53: 7 fields expected"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(NormalData::FromCsv(c.csv, error)) << c.csv;
        // Only the start of the message is compared, so it may go on with further detail.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
    std::string crlfText;
    // The same table with CRLF line ends must be read as well.
    for (char ch : full) crlfText += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    std::string error;
    const std::optional<NormalData> crlf = NormalData::FromCsv(crlfText, error);
    ASSERT_TRUE(crlf) << error;
    EXPECT_EQ(crlf->Curves().size(), 1u);
}

}  // namespace
}  // namespace clinic
