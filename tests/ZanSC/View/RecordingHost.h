/*
 * Stands in for the program around a view: it stores what the view reports in plain fields, and
 * answers the view's questions from fields that a test can set beforehand. Creating one installs
 * it as the view's host, so it should exist before the calls whose effects a test wants to read.
 */
#pragma once

#include "ZanSC/View/ViewHost.h"

namespace ZanLib::Testing {

/// The view's host for as long as it lives. It notes what it is told.
struct RecordingHost : ViewHost {
    RecordingHost() { Install(this); }
    // Leaves no host installed, not the one from before, so two of these must not overlap in time.
    ~RecordingHost() override { Install(nullptr); }

    void DockRenderWindow(NativeWindow window, int, int) override { docked = window; }
    void UndockRenderWindow() override { docked = 0; }
    void SetFullScreen(bool on) override { fullScreen = on; }
    // Answers with whatever the test has put into the field; nothing in this host changes it.
    bool IsBusy() const override { return busy; }
    void HideControlBar(bool hide) override { controlBarHidden = hide; }
    bool IsControlBarHidden() const override { return controlBarHidden; }
    void SetToolWindowDefaultSize(int width, int height) override { toolWindowSize = {width, height}; }
    void RecordGraphicsInfo(const GraphicsInfo& info) override { graphics = info; }
    void DisableMainWindow() override { mainWindowDisabled = true; }
    void QuitProgram() override { quit = true; }
    // Copies the text, so it can still be read after the view's own buffer is gone. An empty text
    // means that the tooltip is hidden.
    void ShowHoverText(std::string_view text) override { hoverText = text; }
    bool AreCtrlAndShiftHeld() const override { return ctrlAndShift; }
    void PlaySettingsPath() override { ++settingsPathsPlayed; }
    void ShowStatistics(std::string_view text) override { statistics = text; }

    NativeWindow docked = 0;
    bool fullScreen = false;
    bool busy = false;
    bool controlBarHidden = false;
    std::pair<int, int> toolWindowSize;
    GraphicsInfo graphics;
    bool mainWindowDisabled = false;
    bool quit = false;
    std::string hoverText;
    bool ctrlAndShift = false;
    int settingsPathsPlayed = 0;
    std::string statistics;
};

} // namespace ZanLib::Testing
