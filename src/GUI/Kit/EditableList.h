#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ZanLib {

class EditableList;

/// The editor of one cell of an `EditableList`. It reports once, when it loses the focus, and then goes. Enter, Tab
/// and the arrow keys move it to the neighbouring editable cell.
class CellEditor : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kId = 1099;

    CellEditor(EditableList& list, int row, int column, const QString& text);

    [[nodiscard]] int Row() const { return m_row; }
    [[nodiscard]] int Column() const { return m_column; }

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Commit();
    void FitText();
    [[nodiscard]] bool MovesToAnotherCell(int key) const;

    EditableList& m_list;
    int m_row;
    int m_column;
    QString m_initial;
    bool m_escaped = false;
    bool m_done = false;
};

/// A list in columns whose cells the user edits in place: a click selects a row, a further click on it edits the cell.
/// A column can be made read-only. The owner learns of each changed cell through `cellEdited`. Main thread only.
class EditableList : public QTreeWidget {
    Q_OBJECT

public:
    enum class ClickEdits {
        ClickedColumn, ///< The clicked cell, if its column is editable.
        ValueColumn,   ///< For a list of keys and values: a click on either edits the value.
    };

    explicit EditableList(QWidget* parent = nullptr, ClickEdits clickEdits = ClickEdits::ClickedColumn);

    /// A width of -1 repeats the width of the last column. Gives the new column's index.
    int AddColumn(const QString& heading, int width, Qt::Alignment alignment = Qt::AlignLeft);
    [[nodiscard]] int ColumnCount() const { return columnCount(); }

    /// The column at `x` in the viewport's coordinates, or -1.
    [[nodiscard]] int ColumnFromX(int x) const;
    /// The row at `point` in the viewport's coordinates, or -1; `column` gets its column (0 if there is none).
    [[nodiscard]] int CellFromPoint(QPoint point, int* column = nullptr) const;

    void SetColumnEditable(int column, bool editable);
    [[nodiscard]] bool IsColumnEditable(int column) const;

    /// Opens an editor on the cell. Null if the cell cannot be edited.
    CellEditor* EditCell(int row, int column);

    /// The cell of the last click or of the last move between cells; -1 for none.
    int currentRow = -1;
    int currentColumn = -1;

signals:
    /// The user changed a cell. Without `text` the edit was cancelled after typing: keep the old value.
    void cellEdited(int row, int column, std::optional<QString> text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class CellEditor;

    /// The cell that a key moves the editor of (row, column) to.
    [[nodiscard]] std::pair<int, int> Neighbour(int row, int column, int key) const;

    ClickEdits m_clickEdits;
    std::vector<bool> m_readOnly;
};

/// A free-standing editor of several lines over another widget, as for renaming an item. Enter, Ctrl+Enter or leaving
/// it keeps the text and calls back; Escape drops it. It goes when it is done.
class InPlaceTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int kId = 25;

    /// `rectangle` is in `parent`'s coordinates.
    InPlaceTextEdit(QWidget& parent, const QRect& rectangle, const QString& text,
                    std::function<void(const QString&)> onDone);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Finish();
    void FitText();

    std::function<void(const QString&)> m_onDone;
    bool m_cancelled = false;
    bool m_done = false;
};

} // namespace ZanLib
