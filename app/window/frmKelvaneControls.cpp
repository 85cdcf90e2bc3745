// The window's controls at their design places: positions in twips,
// converted with the screen's logical dpi.
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

#include "app/window/Captions.h"
#include "app/window/WindowDesign.h"
#include "app/window/frmKelvane.h"
#include "platform/qt/ReportPane.h"
#include "platform/qt/TreeOps.h"

namespace app {

namespace {

// Return and Enter press the focused button, as Space does.
class ReturnPresses final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning true keeps the key from the button itself. Repeats of a held key are swallowed
    // without a click, so holding Return runs a command once. The cast is unchecked: install this
    // filter on buttons only.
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
    QStringList lines;
    for (const std::string& line : CaptionLines(caption))
        lines.push_back(QString::fromStdString(line).replace("&&", "&"));
    return lines;
}

}  // namespace

int frmKelvane::Px(int twips) const {
    // Rounds to the nearest pixel. With 1440 twips to the inch, 120 twips at 96 dpi are 8 pixels.
    return static_cast<int>(std::lround(static_cast<double>(twips) * logicalDpiX() / kTwipsPerInch));
}

void frmKelvane::BuildControls() {
    // Every label line is paired with the width it has to fit. The resulting font is set on the
    // form before any child exists, so that the children inherit it and the captions below are
    // measured in it.
    std::vector<std::pair<QString, int>> mustFit;
    for (const LabelDesign& row : Labels())
        for (const QString& line : LabelLines(row.caption)) mustFit.emplace_back(line, Px(row.place.width));
    QFont windowFont = FitFont(font(), mustFit);
    setFont(windowFont);
    const auto place = [this](QWidget& widget, const Place& p) {
        widget.setGeometry(Px(p.left), Px(p.top), Px(p.width), Px(p.height));
    };

    // Qt's default tab order follows the order of creation, so moving these blocks changes how the
    // Tab key travels.
    tre = new platform::qt::BrowseTree(
        this, [this] { tre_Click(); }, [this] { tre_DblClick(); });
    tre->setObjectName("tre");
    place(*tre, kTreePlace);
    platform::qt::SetUpTree(*tre);
    tre->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tre, &QTreeWidget::customContextMenuRequested, this, &frmKelvane::tre_ContextMenu);

    for (const LabelDesign& row : Labels()) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("Label1_%1").arg(row.index));
        place(*label, row.place);
        label->setText(LabelLines(row.caption).join('\n'));
        label->setAlignment(row.index == kTreeLabelIndex ? Qt::AlignLeft | Qt::AlignTop
                                                         : Qt::AlignRight | Qt::AlignTop);
    }

    // One filter serves all the buttons; the form owns it.
    auto* returnPresses = new ReturnPresses(this);
    for (const ButtonDesign& row : Buttons()) {
        auto* button = new QPushButton(this);
        button->installEventFilter(returnPresses);
        button->setObjectName(row.name);
        place(*button, row.place);
        // Wrapping needs the button's final width, so the button is placed first.
        button->setText(WrapCaption(row.caption, button->fontMetrics(), button->width() - Px(120)));
        // The command is a pointer to a member of the logic, copied into the lambda because row
        // ends with the loop.
        connect(button, &QPushButton::clicked, this, [this, command = row.command] { (logic_.*command)(); });
    }

    chkOut = new QCheckBox(this);
    chkOut->setObjectName("chkOut");
    place(*chkOut, kCheckPlace);
    chkOut->setText(WrapCaption(kCheckCaption, chkOut->fontMetrics(), chkOut->width() - Px(360)));
    // Set before the connection is made, so the starting state is not reported back to the logic
    // as a change.
    chkOut->setChecked(logic_.WriteToFile());
    connect(chkOut, &QCheckBox::toggled, this, [this](bool ticked) { logic_.SetWriteToFile(ticked); });

    for (const BoxDesign& design : Boxes()) {
        auto* box = new QLineEdit(this);
        box->setObjectName(design.name);
        place(*box, design.place);
        // The enum's value is the index. BoxText and SetBoxText use the slot without a test, so
        // Boxes() has to supply a box for each NameBox.
        nameBoxes_[static_cast<int>(design.box)] = box;
    }

    for (const LineDesign& design : Lines()) {
        auto* line = new QFrame(this);
        line->setObjectName(QString("Line1_%1").arg(design.index));
        // The design gives the line's middle, so the frame starts half its thickness higher; a
        // thickness of 3 would start 1 pixel above.
        line->setGeometry(Px(kLineLeft), Px(design.y) - kLinePixels / 2, Px(kLineRight - kLineLeft), kLinePixels);
        // Without this a child widget does not paint its palette's window colour, and the line
        // would not show.
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, QColor(0, 128, 128));
        line->setPalette(palette);
    }

    auto* credit = new QLabel(kCredit, this);
    credit->setObjectName("Label2");
    place(*credit, kCreditPlace);
    QFont bold = windowFont;
    bold.setBold(true);
    credit->setFont(bold);
    credit->setAlignment(Qt::AlignCenter);

    txt = new platform::qt::ReportPane(this);
    txt->setObjectName("txt");
    place(*txt, kPanePlace);
    QFont paneFont = txt->font();
    // The pane's text size is set apart from the fitted window font, so fitting the labels does
    // not change it.
    paneFont.setPointSizeF(kPanePoints);
    txt->setFont(paneFont);

    // There is no layout to size the form, so this does; Form_Load later records the result. The
    // resize handler does nothing yet, as the recorded width is still 0.
    resize(Px(kDesignWidth), Px(kDesignHeight));
    tre->setFocus();
}

}  // namespace app
