/*
 * Presents a view to screen readers as a table and reports changes in it. The table interface
 * copies the grid's size and name once, when it is made, but asks the view afresh for a cell's
 * text, rectangle and selection at each query. Cells are numbered row by row, and that index is
 * shared by the child list, the store of made cells and the selection. AnnounceGridChanges
 * compares the current names and selection with those last recorded in the interfaces, sends
 * events for the differences and records the new values.
 */
#include "toolkit/qt/accessible_grid.h"

#include "toolkit/qt/accessible_parts.h"
#include "toolkit/view.h"

#include <QAccessibleWidget>

namespace {

class GridAccessible;

// One cell, known by its row and column alone. It copies nothing of the cell's content except the
// name last announced, so a reader that keeps it still gets current answers.
class CellAccessible : public AccessibleLeaf, public QAccessibleTableCellInterface {
  public:
    CellAccessible(GridAccessible* grid, int row, int col);

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the table cell interface is a second base at its own address, and a
        // plain this turned into void* would point at the wrong one.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_nCol; }
    int rowIndex() const override { return m_nRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // The name readers were last given, for telling them of a change.
    QString m_strAnnounced;

  private:
    // A plain pointer is enough, because the grid owns its cells through m_cells and deletes them
    // when it goes.
    GridAccessible* const m_pGrid;
    const int m_nRow;
    const int m_nCol;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    GridAccessible(QWidget* widget, const CView::GridInfo& info)
        : QAccessibleWidget(widget, QAccessible::Table), m_info(info) {}

    // Null once the view's window is gone.
    const CView* View() const {
        // isValid() comes first, since widget() has nothing to give once the object is destroyed.
        return isValid() ? dynamic_cast<const CView*>(CWnd::FromWidget(widget())) : nullptr;
    }
    QWidget* Widget() const { return widget(); }
    // Row by row: with 3 columns, row 2 and column 1 give 2 * 3 + 1 = 7, and dividing 7 by 3 gives
    // back row 2 with column 1 as the remainder.
    int Index(int row, int col) const { return row * m_info.nCols + col; }
    int CellCount() const { return m_info.nRows * m_info.nCols; }

    // When the view is gone a default GridCell stands in, so that callers need no check of their
    // own.
    CView::GridCell Describe(int row, int col) const {
        return View() ? View()->DescribeCell(row, col) : CView::GridCell();
    }
    // The view's rectangles count from the top left of the contents area, while readers want
    // screen coordinates. If that corner is at (100, 50) on the screen, a cell at left 10, top 20
    // begins at (110, 70).
    QRect CellRect(const CRect& rect) const {
        const QPoint origin = widget()->mapToGlobal(widget()->contentsRect().topLeft());
        return QRect(origin + QPoint(rect.left, rect.top), QSize(rect.Width(), rect.Height()));
    }
    // The cell's interface if a reader has asked for it already.
    CellAccessible* MadeCell(int index) const {
        return static_cast<CellAccessible*>(m_cells.Made(index));
    }
    // The first selected cell in row order, or -1 for none. The view is asked about each cell up
    // to the match, and the callers treat the selection as one cell at most.
    int Selected() const {
        for (int index = 0; index < CellCount(); ++index) {
            if (Describe(index / m_info.nCols, index % m_info.nCols).bSelected)
                return index;
        }
        return -1;
    }

    // QAccessibleInterface
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QString::fromStdString(m_info.name)
                                      : QAccessibleWidget::text(t);
    }
    // The cells, then the view's child windows, which lie above them.
    int childCount() const override { return CellCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        // With 9 cells, index 9 is the first child window and goes to the base class as 0.
        // indexOfChild adds the same 9 back, so the two must keep the same split.
        if (index >= CellCount())
            return QAccessibleWidget::child(index - CellCount());
        if (index < 0)
            return nullptr;
        return cellAt(index / m_info.nCols, index % m_info.nCols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // tableCellInterface() is not const, hence the cast. The table is compared as well,
        // because the row and column of another table's cell would mean nothing here.
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (cell && cell->table() == this)
            return Index(cell->rowIndex(), cell->columnIndex());
        const int window = QAccessibleWidget::indexOfChild(child);
        return window < 0 ? -1 : CellCount() + window;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Child windows are tried first, so a point where one covers a cell finds the window.
        // Hidden ones are passed over, or they would keep readers from the cell that is seen
        // there.
        for (int index = CellCount(); index < childCount(); ++index) {
            QAccessibleInterface* window = child(index);
            if (window && !window->state().invisible && window->rect().contains(x, y))
                return window;
        }
        for (int index = 0; index < CellCount(); ++index) {
            const int row = index / m_info.nCols;
            const int col = index % m_info.nCols;
            if (CellRect(Describe(row, col).rect).contains(x, y))
                return cellAt(row, col);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // The selected cell counts as the focus only while the view's own widget has the keyboard.
        const int selected = widget()->hasFocus() ? Selected() : -1;
        return selected < 0 ? nullptr : child(selected);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int col) const override {
        // Without this check two places could share an index: with 3 columns, row 0 and column 3
        // would give 3, the index of row 1 and column 0.
        if (row < 0 || row >= m_info.nRows || col < 0 || col >= m_info.nCols)
            return nullptr;
        // Cells are made on demand inside const calls, so the store is mutable, and the cast is
        // needed because a cell keeps a non-const pointer to its grid.
        auto* self = const_cast<GridAccessible*>(this);
        return m_cells.Get(Index(row, col),
                           [self, row, col] { return new CellAccessible(self, row, col); });
    }
    int selectedCellCount() const override { return Selected() < 0 ? 0 : 1; }
    QList<QAccessibleInterface*> selectedCells() const override {
        const int selected = Selected();
        return selected < 0 ? QList<QAccessibleInterface*>() : QList{child(selected)};
    }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    // Selection is by single cell, so no row or column is reported as selected, and requests to
    // select one are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return m_info.nCols; }
    int rowCount() const override { return m_info.nRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The selection readers were last told of; -2 before the first telling.
    int m_nAnnouncedSelection = -2;

  private:
    // Fixed for the interface's life, so that an index into m_cells keeps its meaning.
    const CView::GridInfo m_info;
    mutable AccessibleParts m_cells;
};

CellAccessible::CellAccessible(GridAccessible* grid, int row, int col)
    : m_pGrid(grid), m_nRow(row), m_nCol(col) {
    // The starting name counts as told, so AnnounceGridChanges finds a difference only if the name
    // has changed since the cell's interface was made.
    m_strAnnounced = text(QAccessible::Name);
}

bool CellAccessible::isValid() const {
    return m_pGrid->View() != nullptr;
}

QWindow* CellAccessible::window() const {
    return m_pGrid->window();
}

QAccessibleInterface* CellAccessible::parent() const {
    return m_pGrid;
}

QAccessibleInterface* CellAccessible::table() const {
    return m_pGrid;
}

QString CellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return QString();
    return QString::fromStdString(m_pGrid->Describe(m_nRow, m_nCol).text);
}

QRect CellAccessible::rect() const {
    return isValid() ? m_pGrid->CellRect(m_pGrid->Describe(m_nRow, m_nCol).rect) : QRect();
}

bool CellAccessible::isSelected() const {
    return m_pGrid->Describe(m_nRow, m_nCol).bSelected;
}

QAccessible::State CellAccessible::state() const {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    state.focused = state.selected && m_pGrid->Widget() && m_pGrid->Widget()->hasFocus();
    state.invisible = !m_pGrid->Widget() || !m_pGrid->Widget()->isVisible();
    return state;
}

} // namespace

QAccessibleInterface* MakeGridAccessible(const CView& view, QWidget* widget) {
    const CView::GridInfo info = view.DescribeGrid();
    // Past this point nCols is at least 1, which the divisions that split an index into row and
    // column rely on.
    if (info.nRows <= 0 || info.nCols <= 0)
        return nullptr;
    return new GridAccessible(widget, info);
}

void AnnounceGridChanges(CView* view) {
    if (!QAccessible::isActive() || !view->GetWidget())
        return;
    auto* grid =
        dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(view->GetWidget()));
    if (!grid)
        return;
    // Only cells already made are compared: for the others there is no earlier name on record to
    // compare with.
    for (int index = 0; index < grid->CellCount(); ++index) {
        CellAccessible* cell = grid->MadeCell(index);
        if (!cell)
            continue;
        const QString name = cell->text(QAccessible::Name);
        if (name == cell->m_strAnnounced)
            continue;
        cell->m_strAnnounced = name;
        QAccessibleEvent renamed(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    // Moving from cell 4 to cell 7 sends SelectionRemove for 4, then SelectionAdd for 7. The first
    // call finds -2, which differs even from the -1 of no selection; there is then nothing to
    // remove, and without a selection it just records -1.
    const int selected = grid->Selected();
    if (selected == grid->m_nAnnouncedSelection)
        return;
    // The cell that lost the selection, then the one that has it now.
    if (grid->m_nAnnouncedSelection >= 0) {
        QAccessibleEvent lost(grid->child(grid->m_nAnnouncedSelection),
                              QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&lost);
    }
    // Recorded before the early return, so that a cleared selection is not reported as removed
    // again on the next call.
    grid->m_nAnnouncedSelection = selected;
    if (selected < 0)
        return;
    QAccessibleInterface* cell = grid->child(selected);
    QAccessibleEvent selection(cell, QAccessible::SelectionAdd);
    QAccessible::updateAccessibility(&selection);
    // Without the keyboard in the view, a focus event would draw readers away from where the user
    // is typing.
    if (view->GetWidget()->hasFocus()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
