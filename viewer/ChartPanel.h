// One chart of the viewer: the series of one panel over time, the stages marked and named, zoom
// and pan on the time axis, a cursor. The only class that knows the plotting library (Qt Charts),
// so that it can be replaced without touching the rest of the viewer.
#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

#include "viewer/RunResults.h"
#include "viewer/SeriesModel.h"

class ChartCanvas;

class ChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChartPanel(QWidget* parent = nullptr);

    // time (s) must outlive the panel's use of it; timeScale is the seconds of one unit of the axis.
    void SetPanel(const tavora::viewer::Panel& panel, const std::vector<double>* time,
                  const std::vector<tavora::viewer::StageMark>& stages, double timeScale,
                  const QString& timeUnit);
    // The shown time range, s; the series are thinned to what the width can show.
    void SetRange(double from, double to);
    // NaN hides the cursor.
    void SetCursorTime(double seconds);

    double From() const { return m_from; }
    double To() const { return m_to; }
    int SeriesCount() const;

signals:
    // Asked for by the wheel (zoom), a drag (pan) or a double click (everything), s.
    void RangeRequested(double from, double to);
    void CursorMoved(double seconds);

private:
    friend class ChartCanvas;
    // thin: the points again (a new range); else only the axes' ticks (a new size).
    void Redraw(bool thin = true);

    ChartCanvas* m_canvas;
    tavora::viewer::Panel m_panel;
    const std::vector<double>* m_time = nullptr;
    std::vector<tavora::viewer::StageMark> m_stages;
    double m_scale = 60, m_from = 0, m_to = 1, m_cursor = 0;
    double m_low = 0, m_high = 1; // of the points shown
    bool m_cursorShown = false;
};
