#include "app/window/frmKelvane.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeWidget>
#include <cstdio>
#include <optional>

#include "app/reports/DataReports.h"
#include "app/reports/EventReport.h"
#include "app/reports/GaitReports.h"
#include "app/reports/HeaderReports.h"
#include "app/reports/ParameterReports.h"
#include "app/window/CommandLine.h"
#include "app/window/Captions.h"
#include "dialogs/qt/OpenFileDialog.h"
#include "dialogs/qt/QtMessageBox.h"
#include "gait/TrialSplines.h"
#include "platform/DesktopFolder.h"
#include "platform/qt/PlainMessage.h"
#include "platform/qt/ReportPane.h"
#include "platform/qt/TreeOps.h"
#include "text/Strings.h"

namespace app {

namespace {

constexpr int kTwipsPerInch = 1440;
// Client area of the design, in twips.
constexpr int kDesignWidth = 14355;
constexpr int kDesignHeight = 11535;
constexpr double kWindowFontPoints = 8.25;
constexpr double kPanePoints = 9;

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
    {"cmdShowParameterHeader", "Show Parameter Header", {3480, 1440, 3195, 375},
     &frmKelvane::cmdShowParameterHeader_Click},
    {"cmdShowAllGroupsAndAllParams", "Show All Groups && All Params", {3480, 1860, 3195, 375},
     &frmKelvane::cmdShowAllGroupsAndAllParams_Click},
    {"cmdShowAllGroups", "Show All Parameter Groups", {3480, 2280, 3195, 375}, &frmKelvane::cmdShowAllGroups_Click},
    {"cmdShowMatchingGroupAndAllParams", "Show Matching Group && All Params", {3480, 3600, 3195, 375},
     &frmKelvane::cmdShowMatchingGroupAndAllParams_Click},
    {"cmdShowMatchingGroupAndMatchingParam", "Show Matching Group && Matching Param", {3480, 4020, 3195, 375},
     &frmKelvane::cmdShowMatchingGroupAndMatchingParam_Click},
    {"cmdShowStrikeOffEvents", "Show Strike/Off Events", {3480, 4620, 3195, 375},
     &frmKelvane::cmdShowStrikeOffEvents_Click},
    {"cmdShowSingleValueStrikeOffMeasures", "Show Single Value Gait Measures for Valid Strike/Off Stride Events",
     {3480, 5040, 3195, 615}, &frmKelvane::cmdShowSingleValueStrikeOffMeasures_Click},
    {"cmdShowPointLabels", "Show All Point Labels", {3480, 5700, 3195, 375}, &frmKelvane::cmdShowPointLabels_Click},
    {"cmdShowPointData", "Show Point Data for Matching Label", {3480, 6720, 3195, 375},
     &frmKelvane::cmdShowPointData_Click},
    {"cmdShowPointDataWithEvents", "Show Point Data for Matching Label and Tag the Valid Stride Events",
     {3480, 7140, 3195, 555}, &frmKelvane::cmdShowPointDataWithEvents_Click},
    {"cmdShowNormalized", "Show Normalized (cubic spline, 51 points) Data for Label && Stride Events",
     {3480, 7740, 3195, 555}, &frmKelvane::cmdShowNormalized_Click},
    {"cmdShowAnalogData", "Show Analog Data for Matching Label", {3480, 8940, 3195, 375},
     &frmKelvane::cmdShowAnalogData_Click},
    {"cmdShowAnalogDataWithEvents", "Show Analog Data for Matching Label and Tag the Valid Stride Events",
     {3480, 9360, 3195, 555}, &frmKelvane::cmdShowAnalogDataWithEvents_Click},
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

constexpr const char* kNotOpenMessage = "A C3D file is not open.  You must open one first.";
constexpr const char* kOutputFileName = "Kelvane_Output.txt";

// The desktop output file of one report, created afresh; every failure to
// create, write or close it is remembered.
class OutputFile {
public:
    explicit OutputFile(const std::string& path) : stream_(std::fopen(path.c_str(), "wb")) {
        if (stream_) sink_.emplace(stream_);
    }
    ~OutputFile() { Close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    text::ReportSink* Sink() { return sink_ ? &*sink_ : nullptr; }
    // True when every byte reached the file.
    bool Close() {
        if (!stream_) return false;
        bool ok = sink_->Flush();
        sink_.reset();
        if (std::fclose(stream_) != 0) ok = false;
        stream_ = nullptr;
        return ok;
    }

private:
    std::FILE* stream_;
    std::optional<text::StreamSink> sink_;
};

// A label shows "&&" as it stands, where the caption means one "&"; a run
// of blanks in a caption is where it wraps onto its next line.
QStringList LabelLines(const char* caption) {
    return QString(caption).replace("&&", "&").split(QRegularExpression("  +"));
}

// The strings of a character parameter in listing order: the first index
// outermost, the last changing fastest.
std::vector<std::string> ListingOrder(const c3d::ParamRecord& r) {
    constexpr int kIndices = 6;
    std::vector<int> index(kIndices, 1);
    std::vector<std::string> strings;
    for (;;) {
        const long flat = r.FlatIndex(index);
        if (flat >= 0 && static_cast<std::size_t>(flat) < r.CharValues.size()) strings.push_back(r.CharValues[flat]);
        int d = kIndices - 1;
        while (d >= 0 && ++index[d] > r.Dimension(d + 1)) index[d--] = 1;
        if (d < 0) return strings;
    }
}

// The GCD command's progress goes into the pane line by line, so that each
// line shows before a question that follows it.
class ProgressLines final : public text::ReportSink {
public:
    explicit ProgressLines(platform::qt::PaneSink& pane) : pane_(pane) {}
    void WriteOutput(std::string_view text, bool noLineEnd = false) override {
        pane_.WriteOutput(text, noLineEnd);
        pane_.Flush();
    }

private:
    platform::qt::PaneSink& pane_;
};

}  // namespace

frmKelvane::frmKelvane(QWidget* parent) : QWidget(parent) {
    setWindowTitle("Kelvane");
    BuildControls();
    pane_ = std::make_unique<platform::qt::PaneSink>(*txt);
}

frmKelvane::~frmKelvane() = default;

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

    tre = new QTreeWidget(this);
    tre->setObjectName("tre");
    place(*tre, {60, 480, 3375, 10995});
    platform::qt::SetUpTree(*tre);
    connect(tre, &QTreeWidget::itemClicked, this, [this] { tre_Click(); });
    connect(tre, &QTreeWidget::itemDoubleClicked, this, [this] { tre_DblClick(); });

    for (const LabelRow& row : kLabels) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("Label1_%1").arg(row.index));
        place(*label, row.place);
        label->setText(LabelLines(row.caption).join('\n'));
        label->setAlignment(row.index == 6 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop);
    }

    for (const ButtonRow& row : kButtons) {
        auto* button = new QPushButton(this);
        button->setObjectName(row.name);
        place(*button, row.place);
        button->setText(WrapCaption(row.caption, button->fontMetrics(), button->width() - Px(120)));
        connect(button, &QPushButton::clicked, this, [this, handler = row.handler] { (this->*handler)(); });
    }

    chkOut = new QCheckBox(this);
    chkOut->setObjectName("chkOut");
    place(*chkOut, {3480, 480, 3195, 495});
    chkOut->setText(WrapCaption("Also write output to file on your desktop (Kelvane_Output.txt)",
                                chkOut->fontMetrics(), chkOut->width() - Px(360)));
    chkOut->setChecked(true);

    const auto textBox = [&](const char* name, const struct Place& p) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        place(*box, p);
        return box;
    };
    txtGroup = textBox("txtGroup", {4440, 2880, 2295, 315});
    txtParam = textBox("txtParam", {4440, 3240, 2295, 315});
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

    auto* credit = new QLabel("Kelvane: C3D reports for gait laboratories", this);
    credit->setObjectName("Label2");
    place(*credit, {3480, 10560, 3195, 495});
    QFont bold = windowFont;
    bold.setBold(true);
    credit->setFont(bold);
    credit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    credit->setWordWrap(true);

    txt = new platform::qt::ReportPane(this);
    txt->setObjectName("txt");
    place(*txt, {6720, 60, 7575, 11415});
    QFont paneFont = txt->font();
    paneFont.setPointSizeF(kPanePoints);
    txt->setFont(paneFont);

    resize(Px(kDesignWidth), Px(kDesignHeight));
    tre->setFocus();
}

void frmKelvane::Form_Load(const std::vector<std::string>& arguments) {
    mlInitialFormWidth = width();
    mlInitialFormHeight = height();
    mlInitialTxtWidth = txt->width();
    mlInitialTxtHeight = txt->height();
    mlInitialTreHeight = tre->height();

    if (const QScreen* where = screen()) {
        const QRect area = where->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
    }

    msOutputFileSpec = platform::GetDesktopFolder() + kOutputFileName;

    tre->clear();
    tre->setRootIsDecorated(true);

    if (const std::string line = JoinArguments(arguments); !line.empty()) {
        dialogs::gsOpenFileSpec = DropEnclosingQuotes(line);
        LoadC3dFile();
    }
}

void frmKelvane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmKelvane::Form_Resize() {
    if (mlInitialFormWidth == 0) return;  // the design sizes are not recorded yet
    // A size that would be negative is refused; that control keeps its size.
    const int paneWidth = width() - mlInitialFormWidth + mlInitialTxtWidth;
    const int paneHeight = height() - mlInitialFormHeight + mlInitialTxtHeight;
    const int treeHeight = height() - mlInitialFormHeight + mlInitialTreHeight;
    txt->resize(paneWidth >= 0 ? paneWidth : txt->width(), paneHeight >= 0 ? paneHeight : txt->height());
    if (treeHeight >= 0) tre->resize(tre->width(), treeHeight);
}

void frmKelvane::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void frmKelvane::Form_Unload() { trial_.CloseC3dFile(); }

void frmKelvane::LoadC3dFile() {
    trial_.CloseC3dFile();
    mbFileIsOpen = false;
    pane_->Clear();
    tre->clear();
    for (QLineEdit* box : {txtGroup, txtParam, txtPointLabel, txtAnalogLabel}) box->clear();

    const int code = trial_.OpenC3dFile(dialogs::gsOpenFileSpec);
    if (code != c3d::kOpenOk) {
        platform::qt::ShowPlainMessage(this, c3d::OpenResultMessage(code));
        return;
    }
    setWindowTitle(QFile::decodeName(dialogs::gsOpenFileSpec.c_str()));
    mbFileIsOpen = true;
    FillTree();
}

bool frmKelvane::CheckFileOpen() {
    if (mbFileIsOpen) return true;
    platform::qt::ShowPlainMessage(this, kNotOpenMessage);
    return false;
}

void frmKelvane::ReportFrame(const std::function<void(text::ReportSink&)>& report) {
    std::optional<OutputFile> file;
    if (chkOut->isChecked()) file.emplace(msOutputFileSpec);
    pane_->Clear();
    {
        // The window's WriteOutput: every piece to the pane and, while the
        // output file is open, to the file.
        text::TeeSink WriteOutput(*pane_, file ? file->Sink() : nullptr);
        report(WriteOutput);
    }
    pane_->Flush();
    if (file && !file->Close())
        platform::qt::ShowPlainMessage(this, "The output file " + msOutputFileSpec + " could not be written.");
}

void frmKelvane::ShowInPane(const std::string& message) { pane_->SetText(message); }

std::string frmKelvane::BoxText(const QLineEdit* box) const { return box->text().toLatin1().toStdString(); }

void frmKelvane::FillTree() {
    // One walk keeps what the tree shows of each record; the nesting below
    // gives the same order as a walk per group.
    struct TreeRecord {
        uint8_t kind;
        uint8_t group;
        std::string name;
        std::vector<std::string> labels;  // the strings of a character LABELS parameter
    };
    std::vector<TreeRecord> records;
    for (int32_t at = trial_.Header().SeekPtrForFirstC3dParam; at != 0;) {
        const c3d::ParamRecord r = trial_.ReadParamRecord(at);
        if (r.GroupNumber == 0) break;
        TreeRecord entry{r.Kind, r.GroupNumber, r.Name, {}};
        if (r.Kind == c3d::kKindParameter && r.DataType == c3d::kTypeChar && text::Upper(r.Name) == "LABELS")
            entry.labels = ListingOrder(r);
        records.push_back(std::move(entry));
        at = r.NextPosition;
    }
    for (const TreeRecord& group : records) {
        if (group.kind != c3d::kKindGroup) continue;
        QTreeWidgetItem* groupNode = platform::qt::AddTopNode(*tre, group.name);
        const std::string groupKey = text::Upper(group.name);
        const bool labelGroup = groupKey == "POINT" || groupKey == "ANALOG";
        for (const TreeRecord& param : records) {
            if (param.kind != c3d::kKindParameter || param.group != group.group) continue;
            QTreeWidgetItem* paramNode = platform::qt::AddChildNode(*groupNode, param.name);
            if (!labelGroup) continue;
            for (const std::string& label : param.labels) platform::qt::AddChildNode(*paramNode, label);
        }
    }
}

void frmKelvane::cmdOpen_Click() {
    dialogs::ShowOpenFileDialog(this, std::string("C3D Files (*.c3d)\0*.c3d\0", 24), "",
                                dialogs::kOfnFileMustExist | dialogs::kOfnPathMustExist | dialogs::kOfnHideReadOnly,
                                "Kelvane");
    if (dialogs::gbOpenFileOK)
        LoadC3dFile();
    else
        cmdExit_Click();
}

void frmKelvane::cmdExit_Click() { close(); }

void frmKelvane::RunTrialReport(void (*report)(const c3d::modKelvane&, text::ReportSink&)) {
    if (!CheckFileOpen()) return;
    ReportFrame([this, report](text::ReportSink& out) { report(trial_, out); });
}

void frmKelvane::RunDataReport(const QLineEdit* labelBox, bool tagEvents,
                               std::string (*refusal)(const c3d::modKelvane&, std::string_view),
                               void (*report)(const c3d::modKelvane&, std::string_view, bool, text::ReportSink&)) {
    if (!CheckFileOpen()) return;
    const std::string label = BoxText(labelBox);
    if (const std::string refused = refusal(trial_, label); !refused.empty()) return ShowInPane(refused);
    ReportFrame([&](text::ReportSink& out) { report(trial_, label, tagEvents, out); });
}

void frmKelvane::cmdShowHeaderInfo_Click() { RunTrialReport(WriteHeaderInfo); }

void frmKelvane::cmdShowParameterHeader_Click() {
    if (!CheckFileOpen()) return;
    const c3d::ParamSectionHeader start = trial_.ReadParamSectionHeader();
    ReportFrame([&start](text::ReportSink& out) { WriteParameterHeader(start, out); });
}

void frmKelvane::cmdShowAllGroups_Click() { RunTrialReport(WriteAllGroups); }
void frmKelvane::cmdShowAllGroupsAndAllParams_Click() { RunTrialReport(WriteAllGroupsAndAllParams); }
void frmKelvane::cmdShowPointLabels_Click() { RunTrialReport(WritePointLabels); }
void frmKelvane::cmdShowStrikeOffEvents_Click() { RunTrialReport(WriteStrikeOffEvents); }

void frmKelvane::cmdShowMatchingGroupAndAllParams_Click() {
    if (!CheckFileOpen()) return;
    const GroupLookup lookup = LookUpGroup(trial_, BoxText(txtGroup));
    if (!lookup.Refusal.empty()) return ShowInPane(lookup.Refusal);
    ReportFrame([&](text::ReportSink& out) { WriteMatchingGroupAndAllParams(trial_, lookup, out); });
}

void frmKelvane::cmdShowMatchingGroupAndMatchingParam_Click() {
    if (!CheckFileOpen()) return;
    const GroupLookup lookup = LookUpGroupAndParam(trial_, BoxText(txtGroup), BoxText(txtParam));
    if (!lookup.Refusal.empty()) return ShowInPane(lookup.Refusal);
    ReportFrame([&](text::ReportSink& out) { WriteMatchingGroupAndMatchingParam(lookup, out); });
}

void frmKelvane::cmdShowPointData_Click() { RunDataReport(txtPointLabel, false, PointDataRefusal, WritePointData); }
void frmKelvane::cmdShowPointDataWithEvents_Click() {
    RunDataReport(txtPointLabel, true, PointDataRefusal, WritePointData);
}
void frmKelvane::cmdShowAnalogData_Click() { RunDataReport(txtAnalogLabel, false, AnalogDataRefusal, WriteAnalogData); }
void frmKelvane::cmdShowAnalogDataWithEvents_Click() {
    RunDataReport(txtAnalogLabel, true, AnalogDataRefusal, WriteAnalogData);
}

void frmKelvane::cmdShowSingleValueStrikeOffMeasures_Click() {
    if (!CheckFileOpen()) return;
    ReportFrame([this](text::ReportSink& out) {
        gait::TrialSplines splines(trial_);
        gait::clsGcdCalcs calcs(splines);
        WriteStrideMeasures(calcs, out);
    });
}

void frmKelvane::cmdShowNormalized_Click() {
    if (!CheckFileOpen()) return;
    const std::string label = BoxText(txtPointLabel);
    if (const std::string refused = NormalizedCurvesRefusal(trial_, label); !refused.empty())
        return ShowInPane(refused);
    ReportFrame([&](text::ReportSink& out) {
        gait::TrialSplines splines(trial_);
        gait::clsGcdCalcs calcs(splines);
        WriteNormalizedCurves(calcs, label, out);
    });
}

void frmKelvane::cmdWriteGcdFiles_Click() {
    if (!CheckFileOpen()) return;
    if (const std::string refused = GcdFilesRefusal(trial_); !refused.empty()) {
        platform::qt::ShowPlainMessage(this, refused);
        return ShowInPane(refused);
    }
    // Progress goes to the pane only, whatever chkOut says.
    ShowInPane("");
    gait::TrialSplines splines(trial_);
    gait::clsGcdCalcs calcs(splines);
    dialogs::QtMessageBoxService boxes;
    ProgressLines progress(*pane_);
    bool yesToAll = false;
    const GcdRunResult run = WriteGcdFiles(calcs, boxes, static_cast<QWidget*>(this), yesToAll, progress);
    if (run.Cancelled) cmdExit_Click();
}

frmKelvane::NodeCommand frmKelvane::SelectNode() {
    const QTreeWidgetItem* node = platform::qt::SelectedNode(*tre);
    if (!node) return NodeCommand::None;
    switch (platform::qt::NodeDepth(*node)) {
        case 0:
            txtGroup->setText(node->text(0));
            txtParam->clear();
            return NodeCommand::GroupAndAllParams;
        case 1:
            txtGroup->setText(node->parent()->text(0));
            txtParam->setText(node->text(0));
            return NodeCommand::GroupAndParam;
        case 2: {
            const std::string group = text::Upper(platform::qt::NodeText(*node->parent()->parent()));
            if (group == "POINT") {
                txtPointLabel->setText(node->text(0));
                return NodeCommand::PointData;
            }
            if (group == "ANALOG") {
                txtAnalogLabel->setText(node->text(0));
                return NodeCommand::AnalogData;
            }
            return NodeCommand::None;
        }
        default: return NodeCommand::None;
    }
}

void frmKelvane::tre_Click() { SelectNode(); }

void frmKelvane::tre_DblClick() {
    switch (SelectNode()) {
        case NodeCommand::GroupAndAllParams: return cmdShowMatchingGroupAndAllParams_Click();
        case NodeCommand::GroupAndParam: return cmdShowMatchingGroupAndMatchingParam_Click();
        case NodeCommand::PointData: return cmdShowPointData_Click();
        case NodeCommand::AnalogData: return cmdShowAnalogData_Click();
        case NodeCommand::None: return;
    }
}

}  // namespace app
