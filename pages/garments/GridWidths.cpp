#include "pages/garments/GridWidths.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include "widgets/ComboListCtrl.h"

namespace {
constexpr int CellPadding = 14; // px the cell keeps free around its text
}

void WidenColumnToFit(CComboListCtrl* grid, int column, const QStringList& texts)
{
    const QFontMetrics metrics(grid->font());
    int width = grid->columnWidth(column);
    for (const QString& text : texts)
        width = qMax(width, metrics.horizontalAdvance(text) + CellPadding);
    grid->setColumnWidth(column, width);
}

int GridWidthFor(const CComboListCtrl* grid)
{
    int width = 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < grid->columnCount(); ++column)
        width += grid->columnWidth(column);
    return width;
}
