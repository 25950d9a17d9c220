// An embedded web page. The browser engine is created only when the first address is navigated.
#pragma once

#include <QString>
#include <functional>

#include "platform/container.h"

namespace platform {

// Prepares the process for the browser engine: only when the program runs as root it turns off the
// engine's sandbox (which cannot start as root). It holds for any engine that has not started yet;
// navigate() calls it before it starts the engine. Nothing of the engine is set up before the
// application: the page draws in software (the engine module chooses that when it starts), so a table
// that shows no page never brings up OpenGL and its threads.
void prepareWebEngine();

// Until the first navigation the control is an empty child widget: a client that never shows a page
// never starts the engine.
class WebView : public WindowedControl {
public:
    explicit WebView(Container& container);
    ~WebView() override;
    // Navigates to an address; only http and https addresses are opened (false otherwise, and nothing
    // is created). The outcome comes later: onLoaded when the page has loaded, onNavigationError when
    // it could not be loaded.
    bool navigate(const QString& url);
    bool created() const;
    // Puts the page above the other windowed controls of its container.
    void bringToFront();
    std::function<void()> onLoaded;
    std::function<void()> onNavigationError;

private:
    struct Engine;
    Engine* engine_ = nullptr;
};

}  // namespace platform
