// An embedded web page. The browser engine is created only when the first address is navigated.
#pragma once

#include <QString>
#include <functional>

#include "platform/container.h"

namespace platform {

class WebView : public WindowedControl {
public:
    explicit WebView(Container& container);
    ~WebView() override;
    // Navigates to an address; only http and https addresses are opened (false otherwise).
    bool navigate(const QString& url);
    bool created() const;
    void bringToFront();
    std::function<void()> onLoaded;
    std::function<void()> onNavigationError;

private:
    struct Engine;
    Engine* engine_ = nullptr;
};

}  // namespace platform
