#pragma once

#include <QDialog>

#include <string_view>

namespace ZanLib {

/// The program's title, what the sound device offers and the plug-ins that are loaded. The text is control 20.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    AboutDialog(std::string_view title, std::string_view sound, std::string_view plugins, QWidget* parent = nullptr);
};

} // namespace ZanLib
