#pragma once
// A window of its own for one picture: resizable, the mouse wheel zooms the
// time or cycle axis round the cursor, a drag pans it, the cursor's time or
// % cycle and value show below, and Save writes PNG, SVG or PDF as seen. A
// picture drawn against normal data offers "Normal data..." on a right click.
#include <QWidget>
#include <string>

#include "plot/PlotContent.h"
#include "plot/Viewport.h"

class QLabel;
class QPushButton;

namespace plot {

class PlotCanvas final : public QWidget {
    Q_OBJECT

  public:
    PlotCanvas(PlotContent content, QWidget* parent);
    const PlotContent& Content() const { return content_; }
    // The same picture drawn anew (with normal data): its zoom stays.
    void SetContent(PlotContent content);
    XView View() const { return viewport_.View(); }
    int Page() const { return viewport_.Page(); }
    void SetPage(int page);
    // Zooms the x axis by factor (below 1 nearer) round the device x.
    void ZoomAt(double deviceX, double factor);
    void PanBy(double deviceDx);

  signals:
    void ReadOut(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    const PanelFrame* FrameAt(QPointF position) const;
    // Where the device x lies across the panels' plot area; nothing before
    // the first paint.
    std::optional<double> ShareAt(double deviceX) const;

    PlotContent content_;
    Viewport viewport_;
    std::vector<PanelFrame> frames_;
    std::optional<double> dragX_;
    std::string unit_;
    bool cycle_ = false;
};

class PlotWindow final : public QWidget {
    Q_OBJECT

  public:
    // saveName: the file the Save dialog proposes; title: also the PDF's document title.
    PlotWindow(PlotContent content, const QString& title, const QString& saveName, QWidget* parent = nullptr);
    PlotCanvas& Canvas() { return *canvas_; }
    const QString& SaveName() const { return saveName_; }
    // Writes the picture as shown; the format follows the name's ending.
    bool SaveTo(const std::string& path, std::string* reason);
    // A right click on the picture then offers "Normal data...", which asks
    // for them by NormalDataAsked.
    void OfferNormalData();
    void SetContent(PlotContent content);

  signals:
    void NormalDataAsked();

  private:
    void Save();
    void ShowPageButtons();

    PlotCanvas* canvas_;
    QLabel* readOut_;
    std::vector<QPushButton*> pageButtons_;
    QString saveName_;
};

}  // namespace plot
