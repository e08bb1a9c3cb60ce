// Stands in for the platform's enumeration, restoring and activation of the
// desktop's top-level windows. Under X11 the windows are the clients the
// window manager lists (_NET_CLIENT_LIST), or without a window manager the
// children of the root window; their titles are _NET_WM_NAME (else
// WM_NAME); restoring and activating goes through _NET_WM_STATE and
// _NET_ACTIVE_WINDOW, and without a window manager the window is mapped,
// raised and focused directly. Other platforms (the offscreen tests) have
// no desktop to list. Tests may install their own desktop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TvbkDesktopWindow {
    std::uint32_t Handle = 0;
    // UTF-8, at most 499 characters.
    std::string Title;
    // Mapped, or minimised (iconic): a window the user can bring back.
    bool Visible = false;
};

class TvbkDesktopWindows {
public:
    virtual ~TvbkDesktopWindows() = default;
    // There is a desktop whose windows can be listed.
    virtual bool Available() = 0;
    // The top-level windows, bottom of the stack (or oldest client) first.
    virtual std::vector<TvbkDesktopWindow> TopLevelWindows() = 0;
    // Brings the window back from the minimised or maximised state and to
    // the front.
    virtual void RestoreAndActivate(std::uint32_t Handle) = 0;
};

// The desktop of the running program: X11 under the xcb platform, else one
// that is not available; or the one a test installed.
TvbkDesktopWindows& DesktopWindows();
// Installs a desktop (nullptr: the program's own again) and returns the one
// installed before (nullptr for the own one). The caller keeps ownership.
TvbkDesktopWindows* vbkSetDesktopWindows(TvbkDesktopWindows* Desktop);
