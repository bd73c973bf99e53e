#include "widgets/PageLayout.h"

#include <QLabel>
#include <QPushButton>

QPushButton* AddClosingButton(QWidget* page, const QString& text, int index)
{
    constexpr int width = 90, height = 28, margin = 20, gap = 10;
    auto* button = new QPushButton(text, page);
    button->setGeometry(page->width() - margin - width - index * (width + gap),
                        page->height() - margin - height, width, height);
    return button;
}

QLabel* AddPendingNote(QWidget* page, const QString& title, const QString& text)
{
    auto* label = new QLabel(page);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setText(QStringLiteral("<p style='font-size:16pt; color:#1f3d5c'><b>%1</b></p>"
                                  "<p style='font-size:10pt; color:#4a5a6a'>%2</p>")
                       .arg(title.toHtmlEscaped(), text.toHtmlEscaped()));
    label->setGeometry(40, page->height() / 2 - 80, page->width() - 80, 120);
    return label;
}
