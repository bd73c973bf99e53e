#include "pages/garments/RegainChart.h"

#include <QPainter>
#include <QPainterPath>

#include "model/Records.h"

namespace {

// Room for the labels inside the chart, px.
constexpr int LeftRoom = 19, BottomRoom = 14, TopRoom = 6, RightRoom = 6;
constexpr double MaxPercent = 100;
constexpr int LabelPixelSize = 8;

} // namespace

CRegainChart::CRegainChart(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void CRegainChart::SetRegain(const std::vector<double>& regainPercent)
{
    m_regain = regainPercent;
    update();
}

QRect CRegainChart::ChartRect() const
{
    return QRect((width() - ChartWidth) / 2, (height() - ChartHeight) / 2, ChartWidth, ChartHeight);
}

QRectF CRegainChart::PlotRect() const
{
    const QRect chart = ChartRect();
    return QRectF(chart.left() + LeftRoom, chart.top() + TopRoom, ChartWidth - LeftRoom - RightRoom,
                  ChartHeight - TopRoom - BottomRoom);
}

QPointF CRegainChart::PointPosition(int point, double percent) const
{
    const QRectF plot = PlotRect();
    const double x = plot.left() + (point - 1) * plot.width() / (RegainPointCount - 1);
    const double y = plot.bottom() - qBound(0.0, percent, MaxPercent) / MaxPercent * plot.height();
    return {x, y};
}

void CRegainChart::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the black frame
    if (m_regain.empty())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF plot = PlotRect();
    QFont font = painter.font();
    font.setPixelSize(LabelPixelSize);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));

    // Axes with their ticks and labels: the vertical one every 20 percent, the horizontal one at
    // the even point numbers.
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    for (int percent = 20; percent <= 100; percent += 20) {
        const QPointF at = PointPosition(1, percent);
        painter.drawLine(at, at - QPointF(3, 0));
        painter.drawText(QRectF(at.x() - LeftRoom, at.y() - 6, LeftRoom - 5, 12),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(percent));
    }
    for (int point = 2; point <= RegainPointCount; point += 2) {
        const QPointF at = PointPosition(point, 0);
        painter.drawLine(at, at + QPointF(0, 3));
        painter.drawText(QRectF(at.x() - 10, at.y() + 2, 20, BottomRoom - 2), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(point));
    }

    QPainterPath line;
    for (std::size_t i = 0; i < m_regain.size(); ++i) {
        const QPointF at = PointPosition(int(i) + 1, m_regain[i]);
        if (i == 0)
            line.moveTo(at);
        else
            line.lineTo(at);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPath(line);
}
