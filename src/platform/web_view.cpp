// The embedded page over QWebEngineView, started at the first navigation.
#include "platform/web_view.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace platform {

void prepareWebEngine() {
    if (!QCoreApplication::instance()) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

struct WebView::Engine {
    QWebEngineView* view = nullptr;  // a child of the control's widget, deleted with it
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
        engine_ = new Engine;
        engine_->view = new QWebEngineView(widget_);
        widget_->layout()->addWidget(engine_->view);
        QObject::connect(engine_->view, &QWebEngineView::loadFinished, engine_->view, [this](bool ok) {
            auto handler = ok ? onLoaded : onNavigationError;
            if (handler) handler();
        });
    }
    engine_->view->load(address);
    return true;
}

bool WebView::created() const { return engine_ != nullptr; }

void WebView::bringToFront() {
    if (widget_) widget_->raise();
}

}  // namespace platform
