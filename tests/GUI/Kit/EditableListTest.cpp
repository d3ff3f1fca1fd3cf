/*
 * Checks when EditableList opens a cell editor, where the keys take it next and which edits it
 * reports. Fill builds a list of three rows and three columns and records every cellEdited signal
 * in the fixture's edits; Click and Editor then act on the list and look up the open editor. Tests
 * call Pump(0) after input so that pending events are handled before they look again. The last
 * test covers InPlaceTextEdit, which works without a list and reports through a callback.
 */
#include "GUI/Kit/EditableList.h"
#include "KitFixture.h"

#include <QHeaderView>
#include <QTest>

namespace ZanLib::Testing {
namespace {

// One cellEdited signal. A missing text means that the editor was left with Escape after a change,
// which is not the same as an empty text.
struct Edit {
    int row;
    int column;
    std::optional<QString> text;
    bool operator==(const Edit&) const = default;
};

// GoogleTest uses this to print an Edit when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Edit& edit) {
    return out << edit.row << ',' << edit.column << ':' << (edit.text ? edit.text->toStdString() : "<none>");
}

class EditableListTest : public KitTest {
protected:
    void Fill(EditableList& list) {
        list.AddColumn("Key", 120);
        list.AddColumn("Value", -1);
        list.AddColumn("Note", 120);
        for (int row = 0; row < 3; ++row)
            list.addTopLevelItem(new QTreeWidgetItem({QString("key%1").arg(row), QString("value%1").arg(row), "n"}));
        // Capturing the fixture is sound because each list is a local of its test body and goes
        // before the fixture does.
        QObject::connect(&list, &EditableList::cellEdited, [this](int row, int column, std::optional<QString> text) {
            edits.push_back({row, column, std::move(text)});
        });
        list.resize(420, 200);
        list.show();
        list.activateWindow();
        // Editors react to keyboard focus, which a widget only has in an active window, so nothing
        // may be typed before the window manager has activated this one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&list, 30000));
        list.setFocus();
    }

    static void Click(EditableList& list, int row, int column) {
        const QRect cell = list.visualRect(list.model()->index(row, column));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        Pump(0);
    }

    // Skips hidden editors, so one that was closed but is still a child of the list does not count
    // as open.
    static CellEditor* Editor(const EditableList& list) {
        for (CellEditor* editor : list.findChildren<CellEditor*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    std::vector<Edit> edits;
};

TEST_F(EditableListTest, TheFirstClickSelectsAndTheSecondEdits) {
    EditableList list;
    Fill(list);
    Click(list, 1, 1);
    EXPECT_EQ(Editor(list), nullptr);
    Click(list, 1, 1);
    CellEditor* editor = Editor(list);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "value1");
    EXPECT_EQ(editor->selectedText(), "value1");
    // The whole text starts out selected, so typing replaces it. The new text differs from
    // "value1" in case only and must still be reported.
    QTest::keyClicks(editor, "Value1");
    Screenshot("editable-list");
    QTest::keyClick(editor, Qt::Key_Return);
    Pump(0);
    EXPECT_EQ(edits, std::vector<Edit>({{1, 1, "Value1"}}));
    // Enter went on to the next editable cell; leaving it unchanged reports nothing.
    ASSERT_NE(Editor(list), nullptr);
    EXPECT_EQ(Editor(list)->Column(), 2);
    list.setFocus();
    Pump(0);
    EXPECT_EQ(edits.size(), 1u);
}

TEST_F(EditableListTest, EscapeAfterTypingReportsNoText) {
    EditableList list;
    Fill(list);
    ASSERT_NE(list.EditCell(0, 1), nullptr);
    QTest::keyClicks(Editor(list), "x");
    QTest::keyClick(Editor(list), Qt::Key_Escape);
    Pump(0);
    EXPECT_EQ(edits, std::vector<Edit>({{0, 1, std::nullopt}}));
    // Opens the cell again and escapes without typing: with nothing changed there is nothing to
    // report, and the count stays at 1.
    ASSERT_NE(list.EditCell(0, 1), nullptr);
    QTest::keyClick(Editor(list), Qt::Key_Escape);
    Pump(0);
    EXPECT_EQ(edits.size(), 1u);
}

TEST_F(EditableListTest, KeysMoveBetweenTheEditableCells) {
    EditableList list;
    Fill(list);
    list.SetColumnEditable(0, false);
    EXPECT_FALSE(list.IsColumnEditable(0));
    // Column numbers outside the list, below or above, count as editable.
    EXPECT_TRUE(list.IsColumnEditable(-1));
    EXPECT_TRUE(list.IsColumnEditable(7));
    struct Move {
        int fromRow, fromColumn;
        Qt::Key key;
        int toRow, toColumn;
    };
    // With column 0 locked, Tab from (0, 2) goes on to (1, 1) and Left from (1, 1) goes back to
    // (0, 2). Moves with no cell to go to, such as Tab from (2, 2) or Left from (0, 1), keep the
    // editor where it is. Starting at the locked (0, 0), Right ends at (0, 2).
    const Move moves[] = {
        {0, 1, Qt::Key_Tab, 0, 2},  {0, 2, Qt::Key_Tab, 1, 1}, {2, 2, Qt::Key_Tab, 2, 2},  {1, 1, Qt::Key_Left, 0, 2},
        {0, 1, Qt::Key_Left, 0, 1}, {1, 2, Qt::Key_Up, 0, 2},  {2, 1, Qt::Key_Down, 2, 1}, {0, 0, Qt::Key_Right, 0, 2},
    };
    for (const Move& move : moves) {
        list.currentRow = move.fromRow;
        list.currentColumn = move.fromColumn;
        CellEditor* editor = list.EditCell(move.fromRow, move.fromColumn);
        ASSERT_NE(editor, nullptr);
        // An arrow leaves the cell only from the end of the text it points to, so the caret goes
        // to the start for Left and to the end otherwise.
        editor->setCursorPosition(move.key == Qt::Key_Left ? 0 : static_cast<int>(editor->text().size()));
        QTest::keyClick(editor, move.key);
        Pump(0);
        ASSERT_NE(Editor(list), nullptr) << move.fromRow << ',' << move.fromColumn << ' ' << move.key;
        EXPECT_EQ(std::pair(Editor(list)->Row(), Editor(list)->Column()), std::pair(move.toRow, move.toColumn))
            << move.fromRow << ',' << move.fromColumn << ' ' << move.key;
        list.setFocus();
        Pump(0);
    }
    // Inside the text the arrows move the caret.
    CellEditor* editor = list.EditCell(1, 1);
    editor->setCursorPosition(2);
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(Editor(list), editor);
    EXPECT_EQ(editor->cursorPosition(), 3);
    EXPECT_TRUE(edits.empty());
}

TEST_F(EditableListTest, NarrowAndMissingColumnsOpenNoEditor) {
    EditableList list;
    Fill(list);
    // Without this the header would hold the column at its minimum width instead of letting it
    // shrink to 4 pixels.
    list.header()->setMinimumSectionSize(1);
    list.setColumnWidth(2, 4);
    EXPECT_EQ(list.EditCell(0, 2), nullptr);
    EXPECT_EQ(list.EditCell(0, 3), nullptr);
    EXPECT_EQ(list.EditCell(5, 1), nullptr);
}

TEST_F(EditableListTest, AValueListEditsTheValueWhereverTheRowIsClicked) {
    EditableList list(nullptr, EditableList::ClickEdits::ValueColumn);
    Fill(list);
    Click(list, 2, 0);
    // The first click selects the row; the second opens the editor in column 1 although column 0
    // was clicked.
    Click(list, 2, 0);
    ASSERT_NE(Editor(list), nullptr);
    EXPECT_EQ(Editor(list)->Column(), 1);
    list.setFocus();
    Pump(0);
    // A click on the Note column makes that column current but opens no editor.
    Click(list, 2, 2);
    EXPECT_EQ(Editor(list), nullptr);
    EXPECT_EQ(list.currentColumn, 2);
}

TEST_F(EditableListTest, AFreeEditorCallsBackUnlessEscaped) {
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    std::vector<QString> names;
    auto* edit =
        new InPlaceTextEdit(parent, {10, 10, 80, 24}, "old", [&](const QString& text) { names.push_back(text); });
    QTest::keyClicks(edit, "a much longer name than fits");
    EXPECT_GT(edit->width(), 80);
    // The parent is 300 wide, so 299 is its last pixel column: the editor grows with its text but
    // stays inside.
    EXPECT_LE(edit->geometry().right(), 299);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(names, std::vector<QString>({"a much longer name than fits"}));
    auto* cancelled =
        new InPlaceTextEdit(parent, {10, 10, 80, 24}, "old", [&](const QString& text) { names.push_back(text); });
    QTest::keyClick(cancelled, Qt::Key_Escape);
    EXPECT_EQ(names.size(), 1u);
}

} // namespace
} // namespace ZanLib::Testing
