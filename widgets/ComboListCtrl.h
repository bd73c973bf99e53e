// CComboListCtrl: the program's table. Rows and columns of texts whose cells the user edits in
// place: a click on a cell opens, exactly over it, a small edit box (CInPlaceEdit) or a drop-down
// list of fixed choices (CInPlaceCombo). When the editor loses the focus its text goes into the
// cell, and if the text changed the grid emits CellChanged.
//
// Per column the page decides: drop-down choices (SetComboColumn), read-only
// (SetReadOnlyColumn), or free text in an edit box that takes only the characters of
// ValidEditChars (one set for all edit-box columns of a grid; empty = any character, but then
// nothing can be pasted).
//
// A page builds its table like this:
//
//   auto* grid = new CComboListCtrl(this, IDC_SCHEDULE);
//   grid->SetListStyle(CComboListCtrl::GridLines | CComboListCtrl::FullRowSelect);
//   grid->InsertColumn(0, "Activities    ", Qt::AlignLeft, 100);
//   grid->InsertColumn(1, "Duration(min)", Qt::AlignLeft, 100);
//   grid->SetReadOnlyColumn(0);
//   grid->ValidEditChars = "0123456789";
//   const int row = grid->InsertItem(grid->GetItemCount(), "Sleeping");
//   grid->SetItemText(row, 1, "30");
//   connect(grid, &CComboListCtrl::CellChanged, this, &Page::OnCellChanged);
//
// Rows and columns are counted from 0. Pixel positions (HitTestCell, CellRect) are in the
// coordinates of viewport(), the area below the column titles where the rows are drawn.
#pragma once

#include <QList>
#include <QMetaType>
#include <QRect>
#include <QStringList>
#include <QTableWidget>
#include <optional>

class CInPlaceEdit;
class CInPlaceCombo;

// A drop-down column and its choices, in the order shown.
struct CComboxColumnsAndItems {
    int Column = -1;
    QStringList Items;
};

// What an editor reports when an edit ends: the platform's end-of-label-edit record.
struct EndRecord {
    static constexpr int EndLabelEdit = -106; // the notification code of the end of a label edit

    QWidget* Sender = nullptr; // the grid
    int SenderId = 0;          // the editor's control id, always 0
    int Code = EndLabelEdit;
    bool HasText = false; // false: the edit was abandoned without a text
    int Row = -1;
    int Column = -1;
    QString Text;
    int TextLength = 0; // characters of Text
};

struct GridCell {
    int Row = -1;
    int Column = -1;
    bool operator==(const GridCell&) const = default;
};

class CComboListCtrl : public QTableWidget {
    Q_OBJECT
public:
    // id is the grid's control id, the first argument of CellChanged; pages with several grids
    // tell them apart by it.
    explicit CComboListCtrl(QWidget* parent = nullptr, int id = 0);
    ~CComboListCtrl() override;

    int ControlId() const { return m_controlId; }

    // The list's extended styles.
    enum ListStyle { GridLines = 1, FullRowSelect = 2 };
    void SetListStyle(int styles);

    // Editors open only while label editing is on (the default); off makes a display-only table.
    void SetLabelEditing(bool on) { m_labelEditing = on; }
    bool LabelEditing() const { return m_labelEditing; }

    // Makes column a drop-down column with the first count of texts as its choices, replacing
    // the choices it had. A drop-down column opens its list even when it is also read-only.
    void SetComboColumn(int column, int count, const QStringList& texts);
    void SetComboColumn(int column, const QStringList& texts)
    {
        SetComboColumn(column, int(texts.size()), texts);
    }
    void SetReadOnlyColumn(int column);

    QList<CComboxColumnsAndItems> ComboColumns;
    QList<int> ReadOnlyColumns;
    QString ValidEditChars; // assigned by the page; empty: every character

    // The list view's own operations.
    int InsertColumn(int column, const QString& title, Qt::Alignment alignment, int width);
    // Widens every column whose title does not fit its width in the grid's font (the widths of
    // the tables were chosen for a smaller dialog font than the platform's). Blanks at the ends
    // of a title do not count.
    void WidenColumnsToTitles();
    // Inserts a row with text in column 0 at row (the end when row is past it); returns its index.
    int InsertItem(int row, const QString& text);
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const; // empty outside the table
    void DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const { return rowCount(); }
    // The lowest selected row, or -1.
    int GetFirstSelectedItem() const;
    // Makes row the only selected row and the one with the keyboard-focus mark.
    void SelectOnly(int row);

    // The cell under p (viewport coordinates), if any. A point on the border of two columns
    // belongs to the left one; points right of the last column or below the last row hit nothing.
    std::optional<GridCell> HitTestCell(QPoint p) const;
    // Where the editor of a cell goes. Scrolls the grid horizontally first when the column lies
    // partly or wholly outside the visible area: a column that starts outside is brought to the
    // left edge, one that starts inside and ends beyond the right edge just far enough to end there.
    QRect CellRect(int row, int column);
    // Opens the drop-down list of choices over the cell (no choice selected); false when the row
    // does not exist, or the column does not or is narrower than 10 pixels.
    bool ShowInPlaceList(int row, int column, const QStringList& choices, const QString& text);
    // Opens the edit box over the cell with text selected in it.
    bool ShowInPlaceEdit(int row, int column, const QString& text);

    // How many rows of the cell's height the drop-down list may take, for count choices.
    static int DropDownRows(int count) { return count < 10 ? count + 10 : 11; }

    // The text of the cell clicked last (without Shift or Ctrl): changes are told against it.
    QString EditStartText() const { return m_editStartText; }

    // The editors shared by every grid of the program; null while no edit is under way.
    static CInPlaceEdit* ActiveEdit();
    static CInPlaceCombo* ActiveCombo();

    // From the editors: an edit ended. Sets the cell and emits CellChanged when the text is not
    // the one the cell had when it was clicked.
    void EndLabelEdit(const EndRecord& record);

signals:
    // The cell (record.Row, record.Column) already holds record.Text when this arrives.
    void CellChanged(int gridId, const EndRecord& record);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class CInPlaceEdit;
    friend class CInPlaceCombo;
    // An editor ends its edit: it is no longer the shared one, the next edit creates a new one.
    static void EditorClosed(QWidget* editor);
    // An editor ends its edit with text in (row, column): it closes, goes, and tells its grid.
    static void EditorFinished(QWidget* editor, CComboListCtrl* grid, int row, int column,
                               const QString& text);

    const CComboxColumnsAndItems* ComboColumn(int column) const;
    bool EnsureRowVisible(int row);
    QRect RowBounds(int row) const;
    void TakeFocusBeforeScrolling();

    int m_controlId;
    bool m_labelEditing = true;
    bool m_pressDropped = false; // a press that hit no cell: its moves and release are dropped too
    QString m_editStartText;
};

Q_DECLARE_METATYPE(EndRecord)
