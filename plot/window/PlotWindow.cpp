/*
 * Shows a plot in a window where it can be zoomed, panned, paged, read with the cursor and saved.
 * Painting stores the panel frames it produced, and the mouse handlers use those frames to turn
 * device positions into shares of the axis or into data values. Zoom, pan and page changes go to
 * the viewport and request a repaint, which then renews the frames. The window forwards paging to
 * the canvas, shows the canvas's read-out in a label and saves with the canvas's current content,
 * size and view.
 */
#include "plot/window/PlotWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "plot/PictureFile.h"
#include "plot/qt/QtCanvas.h"

namespace plot {

// The viewport is computed from content_, not from the moved-from parameter. This relies on
// content_ being declared before viewport_ in the class.
PlotCanvas::PlotCanvas(PlotContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)), viewport_(FullXRange(content_), PageCount(content_)) {
    // Without tracking, move events would arrive only while a button is held, and the read-out
    // would not follow the cursor.
    setMouseTracking(true);
    setMinimumSize(320, 240);
    if (const auto* series = std::get_if<TimeSeriesModel>(&content_)) unit_ = series->Unit;
    if (const auto* curves = std::get_if<NormalizedModel>(&content_)) {
        unit_ = curves->Unit;
        cycle_ = true;
    }
}

// The unit and the cycle flag keep their values from the constructor, so the new content has to be
// of the same kind and unit.
void PlotCanvas::SetContent(PlotContent content) {
    content_ = std::move(content);
    viewport_.SetPageCount(PageCount(content_));
    update();
}

void PlotCanvas::SetPage(int page) {
    viewport_.SetPage(page);
    update();
}

// The first panel's area stands for all panels. With its left edge at 100 and a width of 800,
// device x 300 gives 0.25; positions outside the area give values below 0 or above 1.
std::optional<double> PlotCanvas::ShareAt(double deviceX) const {
    if (frames_.empty()) return std::nullopt;
    const Rect& area = frames_.front().Area;
    return (deviceX - area.Left) / area.Width;
}

void PlotCanvas::ZoomAt(double deviceX, double factor) {
    const std::optional<double> share = ShareAt(deviceX);
    if (!share) return;
    viewport_.ZoomAt(*share, factor);
    update();
}

void PlotCanvas::PanBy(double deviceDx) {
    if (frames_.empty()) return;
    // The distance becomes a share of the plot area: 80 pixels on a width of 800 are 0.1.
    viewport_.PanBy(deviceDx / frames_.front().Area.Width);
    update();
}

void PlotCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter);
    // Replaces the frames on each paint, so pointers into the old ones become invalid here.
    frames_ = PaintPlot(canvas, {0, 0, static_cast<double>(width()), static_cast<double>(height())}, content_,
                        viewport_.View(), viewport_.Page());
}

void PlotCanvas::wheelEvent(QWheelEvent* event) {
    if (const std::optional<double> share = ShareAt(event->position().x())) {
        // A usual wheel notch reports 120, and finer devices report less: 60 counts as half a
        // notch.
        viewport_.ZoomByNotches(*share, event->angleDelta().y() / 120.0);
        update();
    }
    // Accepted even when nothing was zoomed, so the event does not travel on to the parent widget.
    event->accept();
}

void PlotCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragX_ = event->position().x();
}

void PlotCanvas::mouseReleaseEvent(QMouseEvent*) { dragX_.reset(); }

// The result points into frames_ and holds only until the next paint; null means the position lies
// outside every panel.
const PanelFrame* PlotCanvas::FrameAt(QPointF position) const {
    for (const PanelFrame& frame : frames_)
        if (frame.Area.Contains({position.x(), position.y()})) return &frame;
    return nullptr;
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (dragX_) {
        PanBy(event->position().x() - *dragX_);
        // Moves the start along, so each event pans by its own step. A press at 100 followed by
        // moves to 110 and 130 pans by 10 and 20, not by 10 and 30.
        dragX_ = event->position().x();
    }
    const PanelFrame* frame = FrameAt(event->position());
    if (!frame) {
        // An empty text clears the label once the cursor leaves the panels.
        emit ReadOut(QString());
        return;
    }
    const double x = frame->XFromDevice(event->position().x());
    const double y = frame->YFromDevice(event->position().y());
    emit ReadOut(QString::fromStdString(CursorReadOut(cycle_, x, y, unit_)));
}

// The child widgets and layouts belong to the window through Qt's parent links, so the raw
// pointers need no delete.
PlotWindow::PlotWindow(PlotContent content, const QString& title, const QString& saveName, QWidget* parent)
    : QWidget(parent, Qt::Window),
      canvas_(new PlotCanvas(std::move(content), this)),
      readOut_(new QLabel(this)),
      saveName_(saveName) {
    setObjectName("plotWindow");
    readOut_->setObjectName("plotReadOut");
    setWindowTitle(title);
    // Closing destroys the window, so it must be created with new, and a pointer kept elsewhere is
    // dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* save = new QPushButton(tr("Save as PNG, SVG or PDF..."), this);
    save->setObjectName("plotSave");
    connect(save, &QPushButton::clicked, this, &PlotWindow::Save);
    auto* bar = new QHBoxLayout;
    bar->addWidget(readOut_, 1);
    for (const auto& [caption, step] : {std::pair{tr("Previous page"), -1}, std::pair{tr("Next page"), 1}}) {
        auto* button = new QPushButton(caption, this);
        // The current page is read at the click, while the step is copied into the handler because
        // the loop variable is gone by then.
        connect(button, &QPushButton::clicked, this, [this, step] { canvas_->SetPage(canvas_->Page() + step); });
        bar->addWidget(button);
        pageButtons_.push_back(button);
    }
    ShowPageButtons();
    bar->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(canvas_, 1);
    layout->addLayout(bar);
    connect(canvas_, &PlotCanvas::ReadOut, readOut_, &QLabel::setText);
    const bool report = std::holds_alternative<ReportModel>(canvas_->Content());
    resize(report ? QSize(1123, 840) : QSize(1000, 700));
}

// Only a picture of more than one page has them.
void PlotWindow::ShowPageButtons() {
    for (QPushButton* button : pageButtons_) button->setVisible(PageCount(canvas_->Content()) > 1);
}

// Each call adds another connection, so call it once per window; a second call would open a second
// menu for one click.
void PlotWindow::OfferNormalData() {
    canvas_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        connect(menu.addAction(tr("Normal data...")), &QAction::triggered, this, &PlotWindow::NormalDataAsked);
        // Blocks until the menu closes, which is why the menu can live on the stack.
        menu.exec(canvas_->mapToGlobal(at));
    });
}

void PlotWindow::SetContent(PlotContent content) {
    canvas_->SetContent(std::move(content));
    // The new content may have a different number of pages, so the buttons are judged again.
    ShowPageButtons();
}

bool PlotWindow::SaveTo(const std::string& path, std::string* reason) {
    // Taking the canvas's present size makes the file match the proportions on screen.
    PictureLayout layout = LayoutFor(canvas_->Content(), {canvas_->width(), canvas_->height()});
    layout.Title = windowTitle().toStdString();
    return WritePlot(path, canvas_->Content(), layout, canvas_->View(), reason);
}

void PlotWindow::Save() {
    const QString png = tr("PNG image (*.png)"), svg = tr("SVG drawing (*.svg)"), pdf = tr("PDF document (*.pdf)");
    const PictureFormat proposed = FormatOfPath(saveName_.toStdString());
    // Preselects the filter that fits the proposed name, PNG when the ending is neither PDF nor
    // SVG. The dialog then overwrites it with the user's choice.
    QString filter = proposed == PictureFormat::Pdf ? pdf : proposed == PictureFormat::Svg ? svg : png;
    QString path =
        QFileDialog::getSaveFileName(this, tr("Save picture"), saveName_, png + ";;" + svg + ";;" + pdf, &filter);
    if (path.isEmpty()) return;
    // A recognised ending wins over the filter: "walk.pdf" stays a PDF under the PNG filter, while
    // "walk" under the SVG filter becomes "walk.svg".
    if (FormatOfPath(path.toStdString()) == PictureFormat::Unknown)
        path += filter == svg ? ".svg" : filter == pdf ? ".pdf" : ".png";
    std::string reason;
    if (!SaveTo(path.toLocal8Bit().toStdString(), &reason))
        QMessageBox::warning(this, windowTitle(),
                             tr("Could not write %1: %2").arg(path, QString::fromStdString(reason)));
}

}  // namespace plot
