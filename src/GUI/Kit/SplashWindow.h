#pragma once

#include <QPixmap>
#include <QWidget>

// The picture that the program shows while it starts. It closes itself after two and a half seconds.

namespace ZanLib {

class SplashWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShownMilliseconds = 2500;

    /// Whether a splash may appear at all; off at start.
    static void EnableSplashScreen(bool enabled);

    /// Whether the splash stays above other windows; on at start. Applies to one that is shown too.
    static void SetSplashTopMost(bool topMost);

    /// Shows `picture` centred on the screen, unless splashes are off, one is shown already or the picture is empty.
    static void ShowSplashScreen(const QPixmap& picture, QWidget* parent = nullptr);

    /// The splash that is shown, or null.
    [[nodiscard]] static SplashWindow* Current();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SplashWindow(const QPixmap& picture, QWidget* parent);

    QPixmap m_picture;
};

} // namespace ZanLib
