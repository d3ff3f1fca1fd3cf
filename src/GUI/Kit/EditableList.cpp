#include "GUI/Kit/EditableList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace ZanLib {
namespace {

constexpr int kNarrowestColumn = 5;
constexpr int kEditorInset = 4;

} // namespace

CellEditor::CellEditor(EditableList& list, int row, int column, const QString& text)
    : QLineEdit(text, list.viewport()), m_list(list), m_row(row), m_column(column), m_initial(text) {
    setObjectName(QString::number(kId));
    setFont(list.font());
    setFrame(true);
}

bool CellEditor::MovesToAnotherCell(int key) const {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    case Qt::Key_Left:
        // Inside the text the arrows move the caret.
        return (hasSelectedText() ? selectionEnd() : cursorPosition()) == 0;
    case Qt::Key_Right: return (hasSelectedText() ? selectionStart() : cursorPosition()) == text().size();
    default: return false;
    }
}

bool CellEditor::event(QEvent* event) {
    // Tab moves to the next cell, not to the next widget.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        m_escaped = true;
        m_list.setFocus();
        return;
    }
    if (!MovesToAnotherCell(key)) {
        QLineEdit::keyPressEvent(event);
        FitText();
        return;
    }
    bool anyEditable = false;
    for (int column = 0; column < m_list.ColumnCount(); ++column)
        anyEditable = anyEditable || m_list.IsColumnEditable(column);
    if (!anyEditable)
        return;
    Commit();
    const int row = m_list.currentRow >= 0 ? m_list.currentRow : m_row;
    const auto [targetRow, targetColumn] = m_list.Neighbour(row, m_list.currentColumn, key);
    m_list.currentRow = targetRow;
    m_list.currentColumn = targetColumn;
    m_list.EditCell(targetRow, targetColumn);
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Commit();
}

void CellEditor::Commit() {
    if (std::exchange(m_done, true))
        return;
    const QString current = text();
    if (current != m_initial)
        emit m_list.cellEdited(m_row, m_column, m_escaped ? std::nullopt : std::optional<QString>(current));
    hide();
    // The list may still be handling the event that ended the edit.
    deleteLater();
}

void CellEditor::FitText() {
    const int needed =
        fontMetrics().horizontalAdvance(text()) + 5 + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    if (width() >= needed)
        return;
    const int right = std::min(x() + needed, m_list.viewport()->width());
    resize(right - x(), height());
}

EditableList::EditableList(QWidget* parent, ClickEdits clickEdits) : QTreeWidget(parent), m_clickEdits(clickEdits) {
    setRootIsDecorated(false);
    setColumnCount(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setStretchLastSection(false);
}

int EditableList::AddColumn(const QString& heading, int width, Qt::Alignment alignment) {
    const int column = columnCount();
    const int last = column > 0 ? columnWidth(column - 1) : 100;
    setColumnCount(column + 1);
    headerItem()->setText(column, heading);
    headerItem()->setTextAlignment(column, alignment | Qt::AlignVCenter);
    setColumnWidth(column, width == -1 ? last : width);
    return column;
}

int EditableList::ColumnFromX(int x) const {
    return header()->logicalIndexAt(x);
}

int EditableList::CellFromPoint(QPoint point, int* column) const {
    if (column)
        *column = 0;
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return -1;
    if (column)
        *column = index.column();
    return indexOfTopLevelItem(itemFromIndex(index));
}

void EditableList::SetColumnEditable(int column, bool editable) {
    if (column < 0 || column >= columnCount())
        return;
    if (m_readOnly.size() <= static_cast<std::size_t>(column))
        m_readOnly.resize(static_cast<std::size_t>(column) + 1, false);
    m_readOnly[static_cast<std::size_t>(column)] = !editable;
}

bool EditableList::IsColumnEditable(int column) const {
    return column < 0 || static_cast<std::size_t>(column) >= m_readOnly.size() ||
           !m_readOnly[static_cast<std::size_t>(column)];
}

CellEditor* EditableList::EditCell(int row, int column) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount() || columnWidth(column) < kNarrowestColumn)
        return nullptr;
    scrollToItem(item);
    // A column out of sight is brought to the left edge.
    const int left = columnViewportPosition(column);
    if (left < 0 || left > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left);
    const QRect cell = visualRect(indexFromItem(item, column));
    const int editorLeft = cell.left() + kEditorInset;
    const int editorRight = std::min(editorLeft + columnWidth(column) - 3, viewport()->width());
    auto* editor = new CellEditor(*this, row, column, item->text(column));
    const Qt::Alignment alignment = Qt::Alignment(headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask;
    editor->setAlignment(alignment ? alignment : Qt::AlignLeft);
    editor->setGeometry(editorLeft, cell.top(), editorRight - editorLeft, cell.height());
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    return editor;
}

std::pair<int, int> EditableList::Neighbour(int row, int column, int key) const {
    const int columns = columnCount();
    if (!IsColumnEditable(column) || column < 0 || column >= columns) {
        column = 0;
        while (column < columns && !IsColumnEditable(column))
            ++column;
    }
    const int rows = topLevelItemCount();
    auto editableFrom = [&](int from, int step) {
        for (int candidate = from; candidate >= 0 && candidate < columns; candidate += step)
            if (IsColumnEditable(candidate))
                return candidate;
        return -1;
    };
    switch (key) {
    case Qt::Key_Up: return {row > 0 ? row - 1 : row, column};
    case Qt::Key_Down: return {row < rows - 1 ? row + 1 : row, column};
    case Qt::Key_Left:
        if (const int left = editableFrom(column - 1, -1); left >= 0)
            return {row, left};
        return row > 0 ? std::pair{row - 1, editableFrom(columns - 1, -1)} : std::pair{row, column};
    default:
        if (const int right = editableFrom(column + 1, 1); right >= 0)
            return {row, right};
        return row < rows - 1 ? std::pair{row + 1, editableFrom(0, 1)} : std::pair{row, column};
    }
}

void EditableList::mousePressEvent(QMouseEvent* event) {
    // Whether the row had the focus must be read before the click gives it the focus.
    int column = 0;
    const int row = CellFromPoint(event->position().toPoint(), &column);
    QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
    const bool hadFocus = item && currentItem() == item && hasFocus();
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (item && m_clickEdits == ClickEdits::ValueColumn) {
        if (column > 1) {
            currentRow = row;
            currentColumn = column;
            return;
        }
        column = 1;
    }
    currentRow = row;
    currentColumn = row >= 0 ? column : (m_clickEdits == ClickEdits::ValueColumn ? 0 : column);
    if (!item)
        return;
    const bool editable = m_clickEdits == ClickEdits::ValueColumn || IsColumnEditable(column);
    if (hadFocus && editable)
        EditCell(row, column);
}

void EditableList::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    int column = 0;
    const int row = CellFromPoint(event->position().toPoint(), &column);
    if (row < 0 || column != 0)
        return;
    currentRow = row;
    currentColumn = 0;
    EditCell(row, 0);
}

void EditableList::scrollContentsBy(int dx, int dy) {
    // An open editor ends before its cell moves away.
    if (!hasFocus())
        setFocus();
    QTreeWidget::scrollContentsBy(dx, dy);
}

InPlaceTextEdit::InPlaceTextEdit(QWidget& parent, const QRect& rectangle, const QString& text,
                                 std::function<void(const QString&)> onDone)
    : QPlainTextEdit(text, &parent), m_onDone(std::move(onDone)) {
    setObjectName(QString::number(kId));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(parent.font());
    setGeometry(rectangle);
    show();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void InPlaceTextEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        m_cancelled = true;
        parentWidget()->setFocus();
        Finish();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_cancelled = false;
        Finish();
        return;
    default: QPlainTextEdit::keyPressEvent(event); FitText();
    }
}

void InPlaceTextEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    Finish();
}

void InPlaceTextEdit::Finish() {
    if (std::exchange(m_done, true))
        return;
    if (!m_cancelled && m_onDone)
        m_onDone(toPlainText());
    hide();
    deleteLater();
}

void InPlaceTextEdit::FitText() {
    const QSize text = fontMetrics().size(0, toPlainText());
    const QSize needed(text.width() + 20,
                       text.height() + 2 * frameWidth() + 2 * static_cast<int>(document()->documentMargin()));
    if (needed.width() <= width() && needed.height() <= height())
        return;
    const QRect area = parentWidget()->rect();
    resize(std::min(std::max(needed.width(), width()), area.right() - x() + 1),
           std::min(std::max(needed.height(), height()), area.bottom() - y() + 1));
}

} // namespace ZanLib
