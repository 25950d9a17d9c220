// The embedded page: the browser engine lives in a module that is loaded at the first navigation.
#include "platform/web_view.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/web_engine/web_engine_page.h"

namespace platform {

namespace {

// Embeds a web page in a control and loads the browser library at the first navigation to an
// acceptable address. navigate() checks the address, gets the module's two entry points from
// engineModule(), has the view built inside the control's widget and then passes it the address.
// The lookup result is one static for the process, so a second WebView reuses it. Load outcomes
// return through a callback to onLoaded or onNavigationError.
struct EngineModule {
    YxWebPageCreate create = nullptr;
    YxWebPageLoad load = nullptr;
    bool tried = false;
};

// The module beside the program, or, for programs run from the build tree, in the build folder.
EngineModule& engineModule() {
    static EngineModule module;
    if (module.tried) return module;
    // Set before the search, so a failed search is not repeated: later calls get the same null
    // pointers.
    module.tried = true;
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef YX_WEB_ENGINE_MODULE_DIR
    folders << QStringLiteral(YX_WEB_ENGINE_MODULE_DIR);
#endif
    for (const QString& folder : folders) {
        QLibrary library(QDir(folder).filePath(QStringLiteral("yx_web_engine")));
        if (!library.load()) continue;
        // The pointers outlive the local QLibrary, whose destructor does not unload the library.
        module.create = reinterpret_cast<YxWebPageCreate>(library.resolve(kYxWebPageCreate));
        module.load = reinterpret_cast<YxWebPageLoad>(library.resolve(kYxWebPageLoad));
        if (module.create && module.load) break;
        // With one symbol missing both go back to null, so navigate() needs to test create alone.
        module.create = nullptr;
        module.load = nullptr;
    }
    return module;
}

}  // namespace

void prepareWebEngine() {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

struct WebView::Engine {
    QWidget* view = nullptr;  // a child of the control's widget, deleted with it
};

WebView::WebView(Container& container) : WindowedControl(container, new QWidget) {
    auto* layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
}

WebView::~WebView() { delete engine_; }

bool WebView::navigate(const QString& url) {
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != "http" && scheme != "https") || address.host().isEmpty())
        return false;
    if (!widget_) return false;
    if (!engine_) {
        prepareWebEngine();
        EngineModule& module = engineModule();
        if (!module.create) return false;
        engine_ = new Engine;
        engine_->view = module.create(widget_, [this](bool ok) {
            // The handler is looked up when the load ends, and copied so that it may replace its
            // own member while it runs.
            auto handler = ok ? onLoaded : onNavigationError;
            if (handler) handler();
        });
        widget_->layout()->addWidget(engine_->view);
    }
    engineModule().load(engine_->view, address.toString());
    return true;
}

bool WebView::created() const { return engine_ != nullptr; }

void WebView::bringToFront() {
    if (widget_) widget_->raise();
}

}  // namespace platform
