/*
 * Checks how DlgValueKeeper carries the state of a dialog's controls from one dialog object to a
 * later one, and that TranslateWindow changes captions but not typed text. Values are filed under
 * a dialog number and a control number, so a test saves one Form and restores into another whose
 * controls bear the same numbers. The window's place goes through calls of its own, yet Save also
 * affects it.
 */
#include "GUI/Kit/DlgValueKeeper.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/TranslateWidgets.h"
#include "General/Translator.h"
#include "KitFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

#include <memory>

namespace ZanLib::Testing {
namespace {

constexpr std::uint32_t kDialog = 4711;

/// A dialog with an edit box (10), a combo box (11), a check box (12) inside a frame and a label (13).
struct Form {
    // Comes first because members are initialised in this order and the ones below need it as
    // their parent. As the parent it also deletes them, so the raw pointers need no delete.
    QDialog dialog;
    QWidget* frame = new QWidget(&dialog);
    QLineEdit* edit = new QLineEdit(&dialog);
    QComboBox* combo = new QComboBox(&dialog);
    QCheckBox* check = new QCheckBox("Tick", frame);
    QLabel* label = new QLabel("Label", &dialog);

    Form() {
        for (auto [widget, id] : {std::pair<QWidget*, int>{edit, 10}, {combo, 11}, {check, 12}, {label, 13}})
            widget->setObjectName(QString::number(id));
        combo->addItem("filled by code", 5u);
        check->setTristate(true);
    }
};

class DlgValueKeeperTest : public KitTest {
protected:
    DlgValueKeeper keeper;
};

TEST_F(DlgValueKeeperTest, ADialogOpensAsTheUserLeftIt) {
    {
        // This form is gone before the next one is built, so what the second shows can only come
        // from the keeper.
        Form form;
        form.edit->setText("typed");
        form.edit->setEnabled(false);
        form.combo->clear();
        for (unsigned item = 0; item < 3; ++item)
            form.combo->addItem(QString("item %1").arg(item), item * 100);
        form.combo->setCurrentIndex(2);
        form.check->setCheckState(Qt::PartiallyChecked);
        keeper.Save(form.dialog, kDialog);
    }
    Form form;
    keeper.Restore(form.dialog, kDialog);
    EXPECT_EQ(form.edit->text(), "typed");
    EXPECT_FALSE(form.edit->isEnabled());
    // The saved list replaces the constructor's own item, otherwise the count would be 4. Item 1
    // carries 1 * 100 = 100 as its data.
    ASSERT_EQ(form.combo->count(), 3);
    EXPECT_EQ(form.combo->currentIndex(), 2);
    EXPECT_EQ(form.combo->itemData(1).toUInt(), 100u);
    // A partial tick comes back as a full one, although the new check box is tristate too.
    EXPECT_EQ(form.check->checkState(), Qt::Checked);
    EXPECT_EQ(keeper.Value(kDialog, 13)->kind, ControlKind::Other);
}

TEST_F(DlgValueKeeperTest, ExcludedControlsAndOtherKindsAreLeftAlone) {
    Form first;
    first.edit->setText("kept");
    first.check->setChecked(true);
    // Naming a control twice in the exclusions does no harm.
    keeper.Save(first.dialog, kDialog, {12, 12});
    EXPECT_EQ(keeper.Value(kDialog, 12), nullptr);

    Form second;
    // Number 10 was saved from an edit box and now belongs to a combo box, so "kept" must not
    // reach it.
    second.edit->setObjectName("99");
    auto* replaced = new QComboBox(&second.dialog);
    replaced->setObjectName("10");
    replaced->addItem("mine");
    keeper.Restore(second.dialog, kDialog, {11});
    EXPECT_EQ(replaced->currentText(), "mine");
    EXPECT_EQ(second.combo->currentText(), "filled by code");
}

TEST_F(DlgValueKeeperTest, PresetsDoNotReplaceWhatTheUserLeft) {
    // The flag after the control number says whether a value already there gives way: with false
    // the second preset is refused, with true "forced" replaces "default".
    EXPECT_TRUE(keeper.SetEditValue(kDialog, 10, false, "default"));
    EXPECT_FALSE(keeper.SetEditValue(kDialog, 10, false, "another default"));
    EXPECT_TRUE(keeper.SetCheckValue(kDialog, 12, false, true, false));
    Form form;
    keeper.Restore(form.dialog, kDialog);
    EXPECT_EQ(form.edit->text(), "default");
    EXPECT_TRUE(form.check->isChecked());
    EXPECT_FALSE(form.check->isEnabled());
    EXPECT_TRUE(keeper.SetEditValue(kDialog, 10, true, "forced"));
    EXPECT_EQ(keeper.Value(kDialog, 10)->text, "forced");
}

TEST_F(DlgValueKeeperTest, SavingForgetsThePlaceUntilItIsSavedAgain) {
    Form form;
    form.dialog.setGeometry(100, 120, 300, 200);
    keeper.SaveWindowRect(form.dialog, kDialog);
    // Save drops the place stored just before it, so a caller that wants both must call
    // SaveWindowRect after Save.
    keeper.Save(form.dialog, kDialog);
    EXPECT_FALSE(keeper.RestoreWindowRect(form.dialog, kDialog));
    keeper.SaveWindowRect(form.dialog, kDialog);
    Form again;
    ASSERT_TRUE(keeper.RestoreWindowRect(again.dialog, kDialog));
    EXPECT_EQ(again.dialog.geometry(), QRect(100, 120, 300, 200));
    keeper.RemoveDialog(kDialog);
    EXPECT_FALSE(keeper.RestoreWindowRect(again.dialog, kDialog));
    EXPECT_EQ(keeper.Value(kDialog, 10), nullptr);
}

TEST_F(DlgValueKeeperTest, TranslationLeavesTypedTextAlone) {
    QWidget window;
    window.setWindowTitle("Close");
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    QMenu* menu = bar->addMenu("Close");
    menu->addAction("Cancel");
    menu->addSeparator();
    auto* label = new QLabel("Close", &window);
    auto* button = new QCheckBox("Cancel", &window);
    // Holds the same word as the label, so only the kind of widget can explain why it stays
    // untranslated.
    auto* field = new QLineEdit("Close", &window);
    for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(button), static_cast<QWidget*>(field)})
        layout->addWidget(widget);

    Translator::SetLanguage("de");
    TranslateWindow(&window);
    TranslateWindow(nullptr);
    Translator::SetLanguage("");
    EXPECT_EQ(window.windowTitle(), "Schließen");
    EXPECT_EQ(label->text(), "Schließen");
    EXPECT_EQ(button->text(), "Abbrechen");
    EXPECT_EQ(menu->title(), "Schließen");
    EXPECT_EQ(menu->actions()[0]->text(), "Abbrechen");
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(field->text(), "Close");
}

} // namespace
} // namespace ZanLib::Testing
