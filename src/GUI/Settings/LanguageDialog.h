#pragma once

#include <QDialog>

#include <string>

class QListWidget;

namespace ZanLib {

/// Lists English and the languages that have a catalogue; OK switches to the one chosen and says that the windows
/// follow after a restart. The list is control 15.
class LanguageDialog : public QDialog {
    Q_OBJECT

public:
    /// `current` is preselected.
    explicit LanguageDialog(std::string_view current, QWidget* parent = nullptr);

    [[nodiscard]] std::string Chosen() const;

    void accept() override;

private:
    QListWidget* m_list;
};

/// The language of the user interface: "English" when no catalogue is in use.
[[nodiscard]] std::string CurrentLanguage();

} // namespace ZanLib
