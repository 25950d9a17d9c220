// The browser-engine module: a QWebEngineView behind two plain entry points, so that the program maps
// the engine's libraries only once a page is shown.
#include "platform/web_engine/web_engine_page.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>
#include <QWebEngineView>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

extern "C" Q_DECL_EXPORT QWidget* yx_web_page_create(QWidget* parent, std::function<void(bool)> finished) {
    // The page is drawn in software. The program shares no OpenGL contexts from its start (that would
    // load the whole GL stack into every table, page or not); the engine asks for a shared context all
    // the same, and is given one that is never created, which tells it to compose in software. Its
    // view then paints through the software scene graph: no OpenGL at all, also once a page shows.
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        if (!qt_gl_global_share_context()) qt_gl_set_global_share_context(new QOpenGLContext);
        return true;
    }();
    (void)software;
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
