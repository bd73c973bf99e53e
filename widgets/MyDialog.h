// CMyDialog: the themed page base. Pages, the main window and the garment dialogs share its
// background colour; edit boxes keep their white, labels and frames show the page colour through.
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
    void keyPressEvent(QKeyEvent* event) override;
    // For windows that Escape must not close (the main window).
    void KeepOpenOnEscape() { m_escapeCloses = false; }

private:
    int m_templateId;
    bool m_escapeCloses = true;
};
