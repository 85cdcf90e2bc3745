#include "plot/window/PlotWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "plot/PictureFile.h"
#include "plot/Text.h"
#include "plot/qt/QtCanvas.h"

namespace plot {

namespace {

constexpr double kZoomPerNotch = 0.8;
constexpr double kNarrowestShare = 1e-4;  // of the whole range

QString ValueText(double value) { return QString::number(value, 'g', 5); }

}  // namespace

PlotCanvas::PlotCanvas(PlotContent content, QWidget* parent) : QWidget(parent), content_(std::move(content)) {
    setMouseTracking(true);
    setMinimumSize(320, 240);
    if (const auto* series = std::get_if<TimeSeriesModel>(&content_)) unit_ = QString::fromLatin1(series->Unit.c_str());
    if (const auto* curves = std::get_if<NormalizedModel>(&content_)) {
        unit_ = QString::fromLatin1(curves->Unit.c_str());
        cycle_ = true;
    }
}

void PlotCanvas::SetPage(int page) {
    page_ = std::clamp(page, 0, PageCount(content_) - 1);
    update();
}

void PlotCanvas::SetView(Range view) {
    const std::optional<Range> whole = FullXRange(content_);
    if (!whole) return;
    const double span = std::clamp(view.Span(), whole->Span() * kNarrowestShare, whole->Span());
    const double low = std::clamp(view.Low, whole->Low, whole->High - span);
    view_ = span >= whole->Span() ? std::nullopt : std::optional<Range>(Range{low, low + span});
    update();
}

void PlotCanvas::ZoomAt(double deviceX, double factor) {
    const PanelFrame* frame = frames_.empty() ? nullptr : &frames_.front();
    if (!frame) return;
    const double anchor = frame->XFromDevice(deviceX);
    SetView({anchor - (anchor - frame->X.Low) * factor, anchor + (frame->X.High - anchor) * factor});
}

void PlotCanvas::PanBy(double deviceDx) {
    if (frames_.empty()) return;
    const PanelFrame& frame = frames_.front();
    const double shift = deviceDx / frame.Area.Width * frame.X.Span();
    SetView({frame.X.Low - shift, frame.X.High - shift});
}

void PlotCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter);
    frames_ =
        PaintPlot(canvas, {0, 0, static_cast<double>(width()), static_cast<double>(height())}, content_, view_, page_);
}

void PlotCanvas::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) ZoomAt(event->position().x(), std::pow(kZoomPerNotch, notches));
    event->accept();
}

void PlotCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragX_ = event->position().x();
}

void PlotCanvas::mouseReleaseEvent(QMouseEvent*) { dragX_.reset(); }

const PanelFrame* PlotCanvas::FrameAt(QPointF position) const {
    for (const PanelFrame& frame : frames_)
        if (frame.Area.Contains({position.x(), position.y()})) return &frame;
    return nullptr;
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (dragX_) {
        PanBy(event->position().x() - *dragX_);
        dragX_ = event->position().x();
    }
    const PanelFrame* frame = FrameAt(event->position());
    if (!frame) {
        emit ReadOut(QString());
        return;
    }
    const double x = frame->XFromDevice(event->position().x());
    const double y = frame->YFromDevice(event->position().y());
    const QString where =
        cycle_ ? QStringLiteral("%1 % cycle").arg(x, 0, 'f', 1) : QStringLiteral("%1 s").arg(x, 0, 'f', 3);
    emit ReadOut(where + QStringLiteral("    ") + ValueText(y) + (unit_.isEmpty() ? QString() : " " + unit_));
}

PlotWindow::PlotWindow(PlotContent content, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), canvas_(new PlotCanvas(std::move(content), this)), readOut_(new QLabel(this)) {
    setObjectName("plotWindow");
    readOut_->setObjectName("plotReadOut");
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* save = new QPushButton(tr("Save as PNG, SVG or PDF..."), this);
    save->setObjectName("plotSave");
    connect(save, &QPushButton::clicked, this, &PlotWindow::Save);
    auto* bar = new QHBoxLayout;
    bar->addWidget(readOut_, 1);
    if (PageCount(canvas_->Content()) > 1) {
        for (const auto& [caption, step] : {std::pair{tr("Previous page"), -1}, std::pair{tr("Next page"), 1}}) {
            auto* button = new QPushButton(caption, this);
            connect(button, &QPushButton::clicked, this, [this, step] { canvas_->SetPage(canvas_->Page() + step); });
            bar->addWidget(button);
        }
    }
    bar->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(canvas_, 1);
    layout->addLayout(bar);
    connect(canvas_, &PlotCanvas::ReadOut, readOut_, &QLabel::setText);
    const bool report = std::holds_alternative<ReportModel>(canvas_->Content());
    resize(report ? QSize(1123, 840) : QSize(1000, 700));
}

bool PlotWindow::SaveTo(const std::string& path, std::string* reason) {
    return WritePlot(path, canvas_->Content(), {canvas_->width(), canvas_->height()}, canvas_->View(), reason);
}

void PlotWindow::Save() {
    QString filter;
    QString path =
        QFileDialog::getSaveFileName(this, tr("Save picture"), windowTitle(),
                                     tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"), &filter);
    if (path.isEmpty()) return;
    if (FormatOfPath(path.toStdString()) == PictureFormat::Unknown)
        path += filter.startsWith("SVG") ? ".svg" : filter.startsWith("PDF") ? ".pdf" : ".png";
    std::string reason;
    if (!SaveTo(path.toLocal8Bit().toStdString(), &reason))
        QMessageBox::warning(this, windowTitle(),
                             tr("Could not write %1: %2").arg(path, QString::fromStdString(reason)));
}

}  // namespace plot
