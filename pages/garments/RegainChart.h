// CRegainChart: the picture area of the fibre design dialog. Draws a fibre's moisture regain
// table as a chart: regain in percent (0 to 100) against the point number 1 to 16, a black line
// on the dialog's grey. Without a fibre it is an empty black frame.
#pragma once

#include <QFrame>
#include <optional>
#include <vector>

class CRegainChart : public QFrame {
    Q_OBJECT
public:
    static constexpr int ChartWidth = 130, ChartHeight = 114; // px, the chart inside the frame

    explicit CRegainChart(QWidget* parent = nullptr);

    // regainPercent[i] is the regain at point i + 1; empty: no chart.
    void SetRegain(const std::vector<double>& regainPercent);
    const std::vector<double>& Regain() const { return m_regain; }

    // Where the chart puts the value percent at point (1 to 16), in the frame's coordinates.
    QPointF PointPosition(int point, double percent) const;
    // The chart's rectangle, centred in the frame.
    QRect ChartRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF PlotRect() const;

    std::vector<double> m_regain;
};
