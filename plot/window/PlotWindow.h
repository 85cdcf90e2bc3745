#pragma once
// A window of its own for one picture: resizable, the mouse wheel zooms the
// time or cycle axis round the cursor, a drag pans it, the cursor's time or
// % cycle and value show below, and Save writes PNG, SVG or PDF as seen.
#include <QWidget>
#include <string>

#include "plot/PlotContent.h"

class QLabel;
class QPushButton;

namespace plot {

class PlotCanvas final : public QWidget {
    Q_OBJECT

  public:
    PlotCanvas(PlotContent content, QWidget* parent);
    const PlotContent& Content() const { return content_; }
    XView View() const { return view_; }
    int Page() const { return page_; }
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
    // The view kept inside the whole range.
    void SetView(Range view);

    PlotContent content_;
    XView view_;
    int page_ = 0;
    std::vector<PanelFrame> frames_;
    std::optional<double> dragX_;
    QString unit_;
    bool cycle_ = false;
};

class PlotWindow final : public QWidget {
    Q_OBJECT

  public:
    PlotWindow(PlotContent content, const QString& title, QWidget* parent = nullptr);
    PlotCanvas& Canvas() { return *canvas_; }
    // Writes the picture as shown; the format follows the name's ending.
    bool SaveTo(const std::string& path, std::string* reason);

  private:
    void Save();

    PlotCanvas* canvas_;
    QLabel* readOut_;
};

}  // namespace plot
