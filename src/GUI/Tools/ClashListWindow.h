#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QTreeWidget;

namespace ZanLib {

class SCFile;
struct ClashList;

/// The texts of one clash row: number, object A, object B, type and location.
using ClashRow = std::array<std::string, 5>;

/// One row for each clash of `list`, in its order.
[[nodiscard]] std::vector<ClashRow> ClashRows(const SCFile& model, const ClashList& list);

/// The "Collision List": one row per clash. A double-click or Enter on a row hands its index to `choose`; Escape or
/// closing the window calls `closed` once, which deletes the clashes. Main thread only.
class ClashListWindow : public QWidget {
    Q_OBJECT

public:
    ClashListWindow(const std::vector<ClashRow>& rows, std::function<void(int)> choose, std::function<void()> closed,
                    QWidget* parent = nullptr);
    ~ClashListWindow() override;

    [[nodiscard]] QTreeWidget& List() const { return *m_list; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ChooseCurrent();
    void Closed();

    QTreeWidget* m_list;
    std::function<void(int)> m_choose;
    std::function<void()> m_closed;
};

} // namespace ZanLib
