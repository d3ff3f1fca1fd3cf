#pragma once

#include "Config/Config.h"

#include <QDialog>

#include <vector>

class QLabel;
class QTableWidget;

namespace ZanLib {

/// The editor of one record: a list of its keys and values, in which the user types a value or, with a click or a
/// right click, runs the chooser that the store's schema names for the key. It edits the record's values in place;
/// Cancel puts back those it found when it was made. Main thread only.
class ChangeValueDLG final : public QDialog {
    Q_OBJECT

public:
    ChangeValueDLG(Config::Base& record, Config& store, std::string_view prompt, QWidget* parent);
    ~ChangeValueDLG() override;

    /// The record's help page; empty for none.
    String helpPage;

    /// The editors that are open, the newest last.
    [[nodiscard]] static const std::vector<ChangeValueDLG*>& Instances();

    [[nodiscard]] QTableWidget& List() const { return *m_list; }

    /// Runs the chooser of the key shown in `row`, as a click or a right click does. False if none ran.
    bool RunChooser(int row, bool rightClick);

    /// Shows the values again.
    void FillList();

    /// Lets the user edit `record` until Cancel (false) or OK with values that `Validate` accepts (true).
    static bool EditRecord(Config::Base& record, Config& store, std::string_view prompt, void* parent);

    /// Makes `EditRecord` the editor of every record's `EditDialog`.
    static void Install();

    /// True while a record editor is open or a chooser of either editor runs. Requests from outside wait meanwhile,
    /// since they could replace the records that are being edited.
    [[nodiscard]] static bool IsBusy();

    /// Marks a chooser as running for as long as it lives.
    class ChooserScope {
    public:
        ChooserScope();
        ~ChooserScope();
        ChooserScope(const ChooserScope&) = delete;
        ChooserScope& operator=(const ChooserScope&) = delete;
    };

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] bool IsShown(int key) const;
    [[nodiscard]] int KeyOfRow(int row) const;
    void OnCellChanged(int row, int column);
    void Pop();

    Config::Base& m_record;
    Config& m_store;
    std::vector<std::string> m_openingValues;
    QLabel* m_prompt;
    QTableWidget* m_list;
    bool m_filling = false;
};

} // namespace ZanLib
