#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QPlainTextEdit;

namespace ZanLib {

class PolyLine;

/// The lengths of a picked line: each leg's distance, its horizontal distance and its rise, then the totals. Metres.
[[nodiscard]] std::string DescribeMeasuredLine(const PolyLine& line);

/// A floating panel that measures between points clicked in the view: they are joined by lines drawn over the view,
/// and the distances are listed. Closing it takes the lines away. There is one. Controls: Pick 20, the text 21.
class MeasuringPanel : public QWidget {
    Q_OBJECT

public:
    /// Starts a pick in the view; the callback gets the clicked points unless the user cancels.
    using PickStarter = std::function<void(std::function<void(const PolyLine&)>)>;

    MeasuringPanel(PickStarter startPick, QWidget* parent = nullptr);
    ~MeasuringPanel() override;

    static MeasuringPanel& Show(PickStarter startPick, QWidget* parent);
    /// Closes the panel if it is open; the other measuring commands call it.
    static void CloseIfOpen();

    /// Joins the points over the view and lists their distances.
    void ShowLine(const PolyLine& line);
    [[nodiscard]] std::string Text() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Pick();

    PickStarter m_startPick;
    QPlainTextEdit* m_text;
};

} // namespace ZanLib
