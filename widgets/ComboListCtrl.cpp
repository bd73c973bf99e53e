#include "widgets/ComboListCtrl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include "widgets/InPlaceCombo.h"
#include "widgets/InPlaceEdit.h"

namespace {

// The editors of the whole program: at most one of each kind, while an edit is under way.
QPointer<CInPlaceEdit> SharedEdit;
QPointer<CInPlaceCombo> SharedCombo;

constexpr int MinimumListColumnWidth = 10; // px: narrower columns open no drop-down list
constexpr int ListBandHeight = 25;         // px: the drop-down list's field in a taller row
constexpr int EditIndent = 4;              // px: the edit box starts right of the cell's border

} // namespace

CComboListCtrl::CComboListCtrl(QWidget* parent, int id) : QTableWidget(parent), m_controlId(id)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers); // the grid opens its own editors
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    // A press outside every cell must leave the focus where it is (an open editor keeps its
    // edit), but Qt gives click focus before the press reaches the grid (the rows area passes it
    // on to the grid). So the grid takes the focus by Tab only, and takes it itself for the
    // presses that it handles; scrolling takes it in TakeFocusBeforeScrolling.
    setFocusPolicy(Qt::TabFocus);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(qMax(22, fontMetrics().height() + 8));

    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Interactive);

    // Scrolling by the user ends an open edit first, as any other move of the focus does.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this] { TakeFocusBeforeScrolling(); });
}

CComboListCtrl::~CComboListCtrl()
{
    // The editors are children of this grid and go with it, without reporting to a grid that is
    // half destroyed.
    if (SharedEdit && SharedEdit->Grid() == this) {
        SharedEdit->Abandon();
        delete SharedEdit.data();
    }
    if (SharedCombo && SharedCombo->Grid() == this) {
        SharedCombo->Abandon();
        delete SharedCombo.data();
    }
}

void CComboListCtrl::EditorClosed(QWidget* editor)
{
    if (SharedEdit == editor)
        SharedEdit = nullptr;
    if (SharedCombo == editor)
        SharedCombo = nullptr;
}

void CComboListCtrl::EditorFinished(QWidget* editor, CComboListCtrl* grid, int row, int column,
                                    const QString& text)
{
    EditorClosed(editor);
    EndRecord record;
    record.Sender = grid;
    record.HasText = true;
    record.Row = row;
    record.Column = column;
    record.Text = text;
    record.TextLength = int(record.Text.size());
    editor->hide();
    editor->deleteLater();
    if (grid)
        grid->EndLabelEdit(record);
}

CInPlaceEdit* CComboListCtrl::ActiveEdit()
{
    return SharedEdit;
}
CInPlaceCombo* CComboListCtrl::ActiveCombo()
{
    return SharedCombo;
}

void CComboListCtrl::SetListStyle(int styles)
{
    setShowGrid(styles & GridLines);
    setSelectionBehavior((styles & FullRowSelect) ? QAbstractItemView::SelectRows
                                                  : QAbstractItemView::SelectItems);
}

void CComboListCtrl::SetComboColumn(int column, int count, const QStringList& texts)
{
    ComboColumns.removeIf([column](const CComboxColumnsAndItems& entry) { return entry.Column == column; });
    ComboColumns.append({column, texts.mid(0, qBound(0, count, int(texts.size())))});
}

void CComboListCtrl::SetReadOnlyColumn(int column)
{
    if (!ReadOnlyColumns.contains(column))
        ReadOnlyColumns.append(column);
}

const CComboxColumnsAndItems* CComboListCtrl::ComboColumn(int column) const
{
    for (const CComboxColumnsAndItems& entry : ComboColumns)
        if (entry.Column == column)
            return &entry;
    return nullptr;
}

int CComboListCtrl::InsertColumn(int column, const QString& title, Qt::Alignment alignment, int width)
{
    column = qBound(0, column, columnCount());
    insertColumn(column);
    auto* titleItem = new QTableWidgetItem(title);
    titleItem->setTextAlignment(alignment | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, titleItem);
    setColumnWidth(column, width);
    for (int row = 0; row < rowCount(); ++row)
        SetItemText(row, column, QString());
    return column;
}

void CComboListCtrl::WidenColumnsToTitles()
{
    QHeaderView* header = horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
    for (int column = 0; column < columnCount(); ++column) {
        const QTableWidgetItem* title = horizontalHeaderItem(column);
        if (!title)
            continue;
        const int needed = header->fontMetrics().horizontalAdvance(title->text().trimmed()) + margins;
        if (columnWidth(column) < needed)
            setColumnWidth(column, needed);
    }
}

int CComboListCtrl::InsertItem(int row, const QString& text)
{
    row = qBound(0, row, rowCount());
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column)
        SetItemText(row, column, column == 0 ? text : QString());
    return row;
}

void CComboListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (QTableWidgetItem* title = horizontalHeaderItem(column))
            cell->setTextAlignment(Qt::Alignment(title->textAlignment()));
        setItem(row, column, cell);
    }
    cell->setText(text);
}

QString CComboListCtrl::GetItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CComboListCtrl::DeleteItem(int row)
{
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

void CComboListCtrl::DeleteAllItems()
{
    setRowCount(0);
}

int CComboListCtrl::GetFirstSelectedItem() const
{
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void CComboListCtrl::SelectOnly(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    clearSelection();
    selectionModel()->setCurrentIndex(model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QRect CComboListCtrl::RowBounds(int row) const
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return {};
    return QRect(columnViewportPosition(0), rowViewportPosition(row), horizontalHeader()->length(),
                 rowHeight(row));
}

std::optional<GridCell> CComboListCtrl::HitTestCell(QPoint p) const
{
    const int row = rowAt(p.y());
    if (row < 0 || !RowBounds(row).contains(p))
        return std::nullopt;
    // Both ends of a column's span count, so a point on a border goes to the left column.
    int x0 = RowBounds(row).left();
    for (int column = 0; column < columnCount(); ++column) {
        const int width = columnWidth(column);
        if (p.x() >= x0 && p.x() <= x0 + width)
            return GridCell{row, column};
        x0 += width;
    }
    return std::nullopt;
}

QRect CComboListCtrl::CellRect(int row, int column)
{
    executeDelayedItemsLayout(); // scroll ranges and positions as the columns now stand
    const QRect bounds = RowBounds(row);
    int offset = 0;
    for (int c = 0; c < column; ++c)
        offset += columnWidth(c);
    const int width = columnWidth(column);
    const int x = bounds.left() + offset;
    const int clientRight = viewport()->width();

    int scroll = 0;
    if (x < 0 || x > clientRight)
        scroll = x;
    else if (x + width > clientRight)
        scroll = x + width - clientRight;
    if (scroll != 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + scroll);
    // Where the column stands after the scroll: at the end of the scroll range the grid can
    // scroll less far than asked, and the editor must still cover its cell.
    return QRect(columnViewportPosition(column), bounds.top(), width, bounds.height());
}

bool CComboListCtrl::EnsureRowVisible(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    executeDelayedItemsLayout();
    const int top = rowViewportPosition(row);
    const int height = rowHeight(row);
    const int visible = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    if (top + height <= 0)
        bar->setValue(bar->value() + top);
    else if (top >= visible)
        bar->setValue(bar->value() + top + height - visible);
    return true;
}

bool CComboListCtrl::ShowInPlaceList(int row, int column, const QStringList& choices, const QString& text)
{
    if (!EnsureRowVisible(row))
        return false;
    if (column < 0 || column >= columnCount() || columnWidth(column) < MinimumListColumnWidth)
        return false;
    QRect r = CellRect(row, column);
    // A tall row gets the list's field as a band in its middle.
    if (r.height() > ListBandHeight)
        r = QRect(r.left(), r.top() + (r.height() - ListBandHeight) / 2, r.width(), ListBandHeight);

    if (SharedCombo)
        SharedCombo->EndEdit();
    if (SharedEdit)
        SharedEdit->EndEdit();
    auto* combo = new CInPlaceCombo(this);
    SharedCombo = combo;
    combo->Row = row;
    combo->Column = column;
    combo->Cancelled = false;
    combo->Choices = choices;
    combo->InitialText = text;
    combo->setGeometry(r);
    combo->setMaxVisibleItems(qMax(1, DropDownRows(int(choices.size())) - 1));
    combo->FillChoices();
    combo->show();
    combo->setFocus(Qt::OtherFocusReason);
    return true;
}

bool CComboListCtrl::ShowInPlaceEdit(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    QRect r = CellRect(row, column);
    r.setLeft(r.left() + EditIndent);

    if (SharedCombo)
        SharedCombo->EndEdit();
    if (SharedEdit)
        SharedEdit->EndEdit();
    auto* edit = new CInPlaceEdit(this);
    SharedEdit = edit;
    edit->Row = row;
    edit->Column = column;
    edit->ValidChars = ValidEditChars;
    edit->InitialText = text;
    edit->Cancelled = false;
    edit->setGeometry(r);
    edit->show();
    edit->setText(text);
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
    return true;
}

void CComboListCtrl::EndLabelEdit(const EndRecord& record)
{
    // A record without a text is an abandoned edit: the cell stays as it was.
    if (!record.HasText || record.Row < 0 || record.Row >= rowCount() || record.Column < 0 ||
        record.Column >= columnCount())
        return;
    SetItemText(record.Row, record.Column, record.Text);
    if (record.Text != m_editStartText)
        emit CellChanged(m_controlId, record);
}

void CComboListCtrl::TakeFocusBeforeScrolling()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void CComboListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        QTableWidget::mousePressEvent(event);
        return;
    }
    const std::optional<GridCell> cell = HitTestCell(event->position().toPoint());
    m_pressDropped = !cell;
    if (!cell) {
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    QTableWidget::mousePressEvent(event);
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        return;

    const QString cellText = GetItemText(cell->Row, cell->Column);
    m_editStartText = cellText;
    if (currentIndex().row() != cell->Row || !m_labelEditing)
        return;
    if (const CComboxColumnsAndItems* combo = ComboColumn(cell->Column)) {
        QStringList choices = combo->Items;
        if (!choices.contains(cellText, Qt::CaseSensitive))
            choices.append(cellText);
        if (ShowInPlaceList(cell->Row, cell->Column, choices, cellText)) {
            for (int i = 0; i < choices.size(); ++i) {
                if (choices[i].startsWith(cellText, Qt::CaseInsensitive)) {
                    SharedCombo->setCurrentIndex(i);
                    break;
                }
            }
        }
    } else if (!ReadOnlyColumns.contains(cell->Column)) {
        ShowInPlaceEdit(cell->Row, cell->Column, cellText);
    }
}

void CComboListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // The list would drag a selection from where the dropped press was.
    if (m_pressDropped && (event->buttons() & Qt::LeftButton))
        return;
    QTableWidget::mouseMoveEvent(event);
}

void CComboListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressDropped && event->button() == Qt::LeftButton) {
        m_pressDropped = false;
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

void CComboListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Outside every cell a double click is dropped like a single press there.
    if (event->button() == Qt::LeftButton && !HitTestCell(event->position().toPoint())) {
        m_pressDropped = true;
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}
