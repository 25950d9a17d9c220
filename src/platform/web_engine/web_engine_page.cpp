// The browser-engine module: a QWebEngineView behind two plain entry points, so that the program maps
// the engine's libraries only once a page is shown.
#include "platform/web_engine/web_engine_page.h"

#include <QUrl>
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget* yx_web_page_create(QWidget* parent, std::function<void(bool)> finished) {
    auto* view = new QWebEngineView(parent);
    QObject::connect(view, &QWebEngineView::loadFinished, view,
                     [finished = std::move(finished)](bool ok) {
                         if (finished) finished(ok);
                     });
    return view;
}

extern "C" Q_DECL_EXPORT void yx_web_page_load(QWidget* view, const QString& url) {
    if (auto* page = qobject_cast<QWebEngineView*>(view)) page->load(QUrl(url, QUrl::StrictMode));
}

// Both entry points must match the types the loader casts them to.
static_assert(std::is_same_v<decltype(&yx_web_page_create), YxWebPageCreate>);
static_assert(std::is_same_v<decltype(&yx_web_page_load), YxWebPageLoad>);
