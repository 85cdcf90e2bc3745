// A picture's title and the file name saving proposes: beside the trial,
// named after it and what the picture shows.
#include <gtest/gtest.h>

#include "app/reports/PictureNames.h"

namespace {

TEST(PictureNames, SavingProposesThePictureBesideTheTrial) {
    struct Case {
        plot::PlotRequest request;
        const char* trial;
        const char* name;
    };
    const Case cases[] = {
        {{plot::PlotKind::OverTime, "LKneeAngles"}, "/lab/2024/walk01.c3d", "/lab/2024/walk01-LKneeAngles.png"},
        {{plot::PlotKind::Normalized, "LKneeAngles"}, "/lab/walk01.C3D", "/lab/walk01-LKneeAngles-per-stride.png"},
        {{plot::PlotKind::Report, ""}, "/lab/walk01.c3d", "/lab/walk01-report.pdf"},
        {{plot::PlotKind::Report, "", true}, "/lab/walk01.c3d", "/lab/walk01-report-clinical.pdf"},
        // No folder given: the current one, where the trial is too; the label without its blanks.
        {{plot::PlotKind::OverTime, " emg1 "}, "walk01.c3d", "walk01-emg1.png"},
        // A label with characters no file name may hold, a Latin-1 one, a trial of two dots.
        {{plot::PlotKind::OverTime, "A22:LTOE"}, "/lab/pig.v2.c3d", "/lab/pig.v2-A22_LTOE.png"},
        {{plot::PlotKind::OverTime, "H\xFC/fte"}, "/lab/k\xC3\xA4the.c3d", "/lab/k\xC3\xA4the-H\xC3\xBC_fte.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::PictureFileName(c.request, c.trial), c.name) << c.trial << " " << c.request.Label;
}

TEST(PictureNames, TheTitleNamesTheLabelThePictureAndTheTrial) {
    EXPECT_EQ(app::PlotTitle({plot::PlotKind::Normalized, "LKneeAngles"}, "/lab/walk01.c3d"),
              "LKneeAngles per stride - walk01.c3d");
    EXPECT_EQ(app::PlotTitle({plot::PlotKind::Report, ""}, "/lab/walk01.c3d"), "Gait report - walk01.c3d");
}

}  // namespace
