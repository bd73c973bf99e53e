// CxSkinButton: a picture button with a normal, pressed, hover and disabled picture, drawn at
// natural size from the top-left corner, with its text centred on top.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

class CxSkinButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CxSkinButton(QWidget* parent = nullptr);

    // Loads the four state pictures by resource id, replacing those held so far.
    void SetSkin(int normal, int down, int over, int disabled);
    void SetSkin(const QPixmap& normal, const QPixmap& down, const QPixmap& over, const QPixmap& disabled);

    bool Pressed() const { return m_pressed; }
    bool Hover() const { return m_hover; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_pressed = false;
    bool m_hover = false;
    QPixmap m_normal, m_down, m_disabled, m_over;
    QColor m_textColor;
};
