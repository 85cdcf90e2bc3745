// The window's controls at their design places: positions in twips,
// converted with the screen's logical dpi.
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <cmath>

#include "app/window/Captions.h"
#include "app/window/frmKelvane.h"
#include "platform/qt/ReportPane.h"
#include "platform/qt/TreeOps.h"

namespace app {

namespace {

constexpr int kTwipsPerInch = 1440;
// Client area of the design, in twips.
constexpr int kDesignWidth = 14355;
constexpr int kDesignHeight = 11535;
constexpr double kWindowFontPoints = 8.25;
constexpr double kPanePoints = 9;
// Label2, one line in bold.
constexpr const char* kCredit = "Kelvane: C3D gait reports";

struct Place {
    int left, top, width, height;
};

struct ButtonRow {
    const char* name;
    const char* caption;
    Place place;
    void (frmKelvane::*handler)();
};

// The command column, top to bottom.
const ButtonRow kButtons[] = {
    {"cmdOpen", "Open C3D", {3480, 60, 3195, 375}, &frmKelvane::cmdOpen_Click},
    {"cmdShowHeaderInfo", "Show Header Info", {3480, 1020, 3195, 375}, &frmKelvane::cmdShowHeaderInfo_Click},
    {"cmdShowParameterHeader",
     "Show Parameter Header",
     {3480, 1440, 3195, 375},
     &frmKelvane::cmdShowParameterHeader_Click},
    {"cmdShowAllGroupsAndAllParams",
     "Show All Groups && All Params",
     {3480, 1860, 3195, 375},
     &frmKelvane::cmdShowAllGroupsAndAllParams_Click},
    {"cmdShowAllGroups", "Show All Parameter Groups", {3480, 2280, 3195, 375}, &frmKelvane::cmdShowAllGroups_Click},
    {"cmdShowMatchingGroupAndAllParams",
     "Show Matching Group && All Params",
     {3480, 3600, 3195, 375},
     &frmKelvane::cmdShowMatchingGroupAndAllParams_Click},
    {"cmdShowMatchingGroupAndMatchingParam",
     "Show Matching Group && Matching Param",
     {3480, 4020, 3195, 375},
     &frmKelvane::cmdShowMatchingGroupAndMatchingParam_Click},
    {"cmdShowStrikeOffEvents",
     "Show Strike/Off Events",
     {3480, 4620, 3195, 375},
     &frmKelvane::cmdShowStrikeOffEvents_Click},
    {"cmdShowSingleValueStrikeOffMeasures",
     "Show Single Value Gait Measures for Valid Strike/Off Stride Events",
     {3480, 5040, 3195, 615},
     &frmKelvane::cmdShowSingleValueStrikeOffMeasures_Click},
    {"cmdShowPointLabels", "Show All Point Labels", {3480, 5700, 3195, 375}, &frmKelvane::cmdShowPointLabels_Click},
    {"cmdShowPointData",
     "Show Point Data for Matching Label",
     {3480, 6720, 3195, 375},
     &frmKelvane::cmdShowPointData_Click},
    {"cmdShowPointDataWithEvents",
     "Show Point Data for Matching Label and Tag the Valid Stride Events",
     {3480, 7140, 3195, 555},
     &frmKelvane::cmdShowPointDataWithEvents_Click},
    {"cmdShowNormalized",
     "Show Normalized (cubic spline, 51 points) Data for Label && Stride Events",
     {3480, 7740, 3195, 555},
     &frmKelvane::cmdShowNormalized_Click},
    {"cmdShowAnalogData",
     "Show Analog Data for Matching Label",
     {3480, 8940, 3195, 375},
     &frmKelvane::cmdShowAnalogData_Click},
    {"cmdShowAnalogDataWithEvents",
     "Show Analog Data for Matching Label and Tag the Valid Stride Events",
     {3480, 9360, 3195, 555},
     &frmKelvane::cmdShowAnalogDataWithEvents_Click},
    {"cmdWriteGcdFiles", "Write GCD Files", {3480, 10140, 3195, 375}, &frmKelvane::cmdWriteGcdFiles_Click},
    {"cmdExit", "Exit", {3480, 11100, 3195, 375}, &frmKelvane::cmdExit_Click},
};

struct LabelRow {
    int index;
    const char* caption;
    Place place;
};

const LabelRow kLabels[] = {
    {6, "Groups, Parameters, && Labels.          Click to select, double-click to show data.", {60, 0, 3255, 435}},
    {0, "Group name", {3480, 2940, 915, 255}},
    {1, "Param name", {3480, 3300, 915, 255}},
    {4, "Point label", {3420, 6360, 915, 255}},
    {5, "Analog label", {3420, 8580, 915, 255}},
};

// Line1 by index: the y of each horizontal line from x 3420 to 6720.
const std::pair<int, int> kLines[] = {{3, 2760}, {0, 4500}, {4, 6180}, {1, 8400}, {2, 10020}};
constexpr int kLineLeft = 3420;
constexpr int kLineRight = 6720;
constexpr int kLinePixels = 3;

// Return and Enter press the focused button, as Space does.
class ReturnPresses final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (!key->isAutoRepeat()) static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

// A label shows "&&" as it stands, where the caption means one "&"; a run
// of blanks in a caption is where it wraps onto its next line.
QStringList LabelLines(const char* caption) {
    return QString(caption).replace("&&", "&").split(QRegularExpression("  +"));
}

}  // namespace

int frmKelvane::Px(int twips) const {
    return static_cast<int>(std::lround(static_cast<double>(twips) * logicalDpiX() / kTwipsPerInch));
}

void frmKelvane::BuildControls() {
    std::vector<std::pair<QString, int>> mustFit;
    for (const LabelRow& row : kLabels)
        for (const QString& line : LabelLines(row.caption)) mustFit.emplace_back(line, Px(row.place.width));
    QFont windowFont = font();
    windowFont.setPointSizeF(kWindowFontPoints);
    windowFont = FitFont(windowFont, mustFit);
    setFont(windowFont);
    const auto place = [this](QWidget& widget, const struct Place& p) {
        widget.setGeometry(Px(p.left), Px(p.top), Px(p.width), Px(p.height));
    };

    tre = new platform::qt::BrowseTree(
        this, [this] { tre_Click(); }, [this] { tre_DblClick(); });
    tre->setObjectName("tre");
    place(*tre, {60, 480, 3375, 10995});
    platform::qt::SetUpTree(*tre);

    for (const LabelRow& row : kLabels) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("Label1_%1").arg(row.index));
        place(*label, row.place);
        label->setText(LabelLines(row.caption).join('\n'));
        label->setAlignment(row.index == 6 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop);
    }

    auto* returnPresses = new ReturnPresses(this);
    for (const ButtonRow& row : kButtons) {
        auto* button = new QPushButton(this);
        button->installEventFilter(returnPresses);
        button->setObjectName(row.name);
        place(*button, row.place);
        button->setText(WrapCaption(row.caption, button->fontMetrics(), button->width() - Px(120)));
        connect(button, &QPushButton::clicked, this, [this, handler = row.handler] { (this->*handler)(); });
    }

    chkOut = new QCheckBox(this);
    chkOut->setObjectName("chkOut");
    place(*chkOut, {3480, 480, 3195, 495});
    chkOut->setText(WrapCaption("Also write output to file on your desktop (Kelvane_Output.txt)", chkOut->fontMetrics(),
                                chkOut->width() - Px(360)));
    chkOut->setChecked(true);

    const auto textBox = [&](const char* name, const struct Place& p) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        place(*box, p);
        return box;
    };
    // The group and parameter boxes end with the button column, as the label
    // boxes below do.
    txtGroup = textBox("txtGroup", {4440, 2880, 2235, 315});
    txtParam = textBox("txtParam", {4440, 3240, 2235, 315});
    txtPointLabel = textBox("txtPointLabel", {4380, 6300, 2295, 315});
    txtAnalogLabel = textBox("txtAnalogLabel", {4380, 8520, 2295, 315});

    for (const auto& [index, y] : kLines) {
        auto* line = new QFrame(this);
        line->setObjectName(QString("Line1_%1").arg(index));
        line->setGeometry(Px(kLineLeft), Px(y) - kLinePixels / 2, Px(kLineRight - kLineLeft), kLinePixels);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, QColor(0, 128, 128));
        line->setPalette(palette);
    }

    auto* credit = new QLabel(kCredit, this);
    credit->setObjectName("Label2");
    place(*credit, {3480, 10560, 3195, 495});
    QFont bold = windowFont;
    bold.setBold(true);
    credit->setFont(bold);
    credit->setAlignment(Qt::AlignCenter);

    txt = new platform::qt::ReportPane(this);
    txt->setObjectName("txt");
    place(*txt, {6720, 60, 7575, 11415});
    QFont paneFont = txt->font();
    paneFont.setPointSizeF(kPanePoints);
    txt->setFont(paneFont);

    resize(Px(kDesignWidth), Px(kDesignHeight));
    tre->setFocus();
}

}  // namespace app
