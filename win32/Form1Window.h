#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "ColourButton.h"
#include "DisplayLine.h"
#include "Form1.h"
#include "Form1Controls.h"
#include "LogBox.h"
#include "MouseDownButton.h"

class Clock;

// The stopwatch's window on the Windows API: a fixed-size frame (close box and system menu,
// no minimise or maximise) with its thirteen controls as native controls, laid out from the
// twips of Form1Layout at the window's DPI (and again when the DPI changes). It owns the one
// Form1, hands it the controls' events, and carries out its control operations.
//
// Closing the window destroys it and posts the quit message with status 0.
class Form1Window final : public Form1Controls {
public:
    explicit Form1Window(const Clock& clock);
    ~Form1Window() override;
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    // Creates the window and its controls, hidden; false if Windows refused.
    bool create(HINSTANCE instance, int showCommand);

    // Runs the load handler, which empties the boxes, sets the buttons and shows the window.
    void load();

    HWND handle() const { return hwnd_; }

    // Form1Controls
    SharedText getText(TextBox box) const override;
    void setText(TextBox box, const SharedText& text) override;
    void setVisible(Button button, bool visible) override;
    void setFocus(Button button) override;
    void setTimerEnabled(bool enabled) override;
    void showForm() override;

private:
    struct Fonts;

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    void applyDpi(UINT dpi);  // fonts and places for a DPI
    int scaled(int twips) const;
    void paintLines(HDC dc) const;
    ColourButton& button(Button which);
    HBRUSH colourStatic(HDC dc, HWND control) const;

    HWND hwnd_ = nullptr;
    int showCommand_ = SW_SHOWNORMAL;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;

    std::array<ColourButton, 4> buttons_;  // in the order of Form1Layout::kButtons
    MouseDownButton startPress_;
    MouseDownButton zwischenZeitPress_;
    MouseDownButton stoppPress_;
    LogBox Text1;
    DisplayLine Text2;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    bool timerRunning_ = false;

    std::unique_ptr<Fonts> fonts_;
    HBRUSH windowBrush_;
    HBRUSH text1Brush_;
    HBRUSH text2Brush_;

    Form1 form_;
};
