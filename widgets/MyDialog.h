// CMyDialog: the themed page base. Pages, the main window and the garment dialogs share its
// background colour; edit boxes keep their white, labels show the page colour through, and group
// boxes and list boxes (list views in list mode) take it as their own background, also when
// they are added later or sit inside containers. Tables and picture lists keep their white.
#pragma once

#include <QColor>
#include <QDialog>

class CMyDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr QColor BackgroundColor{233, 240, 247};

    explicit CMyDialog(int templateId, QWidget* parent = nullptr);

    int TemplateId() const { return m_templateId; }

    // Turns the dialog into a child window of parent (a page inside the main window). A page is
    // left through its own buttons only: Escape no longer closes it.
    void MakeChildOf(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // For windows that Escape must not close (the main window).
    void KeepOpenOnEscape() { m_escapeCloses = false; }

private:
    // Follows widget and its children as they are added, and gives them the page colour once
    // they are polished (their type is complete only then).
    void Watch(QWidget* widget);
    void TakePageColour(QWidget* widget);

    int m_templateId;
    bool m_escapeCloses = true;
};
