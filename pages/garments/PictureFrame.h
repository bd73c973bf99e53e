// CPictureFrame: a frame that draws a picture file at its top-left corner, read again from the
// file at every paint, so a picture downloaded anew shows at the next paint. A missing or broken
// file leaves the frame empty.
#pragma once

#include <QFrame>
#include <QSize>
#include <QString>

// The size a picture of size picture is drawn at in a frame of size frame. The aspect ratios are
// compared as truncated integer quotients: a picture narrower than the frame fills its height,
// any other its width.
QSize DrawnPictureSize(QSize picture, QSize frame);

class CPictureFrame : public QFrame {
    Q_OBJECT
public:
    explicit CPictureFrame(QWidget* parent = nullptr);

    void SetPicturePath(const QString& path);
    QString PicturePath() const { return m_path; }
    // The size the picture was last drawn at; empty when nothing was drawn.
    QSize LastDrawnSize() const { return m_drawn; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QSize m_drawn;
};
