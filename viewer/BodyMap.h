// The body drawn as a figure of its six segments, each coloured by its skin temperature at the
// time under the slider, with the coldest and the warmest segment named.
#pragma once

#include <QWidget>
#include <vector>

#include "viewer/RunResults.h"

class QLabel;
class QSlider;
class BodyFigure;

class BodyMap : public QWidget {
    Q_OBJECT
public:
    explicit BodyMap(QWidget* parent = nullptr);

    // run must outlive the map's use of it (or be replaced).
    void SetRun(const tavora::viewer::RunResults* run);
    // s; the nearest saved instant is shown.
    void SetTime(double seconds);
    double Time() const;
    // The six skin temperatures shown, °C.
    const std::vector<double>& Shown() const;
    QSlider* Slider() const { return m_slider; }

private:
    void ShowInstant(int index);

    const tavora::viewer::RunResults* m_run = nullptr;
    BodyFigure* m_figure;
    QSlider* m_slider;
    QLabel* m_time;
};
