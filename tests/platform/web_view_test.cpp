// Tests of the embedded page: which addresses it opens, that the engine starts only then, and its outcome
// events.
#include "platform/web_view.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "platform/wait_until.h"

using namespace platform;

namespace {

// Answers every request on loopback with one small page.
class OnePageServer {
public:
    OnePageServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    if (!s->readAll().contains("\r\n\r\n")) return;
                    const QByteArray body = "<html><body style='background:#00f'>page</body></html>";
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/ad.html").arg(server_.serverPort()); }

private:
    QTcpServer server_;
};

TEST(WebViewTest, OpensOnlyWebAddressesAndStartsNoEngineBefore) {
    Container board;
    WebView page(board);
    for (const char* refused : {"", "about:blank", "file:///etc/passwd", "javascript:alert(1)",
                                "ftp://host/x", "http://", "data:text/html,<b>x</b>", "127.0.0.1/ad.html"}) {
        EXPECT_FALSE(page.navigate(refused)) << refused;
    }
    EXPECT_FALSE(page.created());
}

TEST(WebViewTest, ReportsLoadedPagesAndNavigationErrors) {
#if defined(__SANITIZE_ADDRESS__)
    // The browser engine's own code fails AddressSanitizer's new/delete size check when a page is torn down.
    GTEST_SKIP() << "the browser engine is not run under AddressSanitizer";
#endif
    OnePageServer server;
    QTcpServer closed;  // a port that nobody listens on any more
    closed.listen(QHostAddress::LocalHost);
    const quint16 deadPort = closed.serverPort();
    closed.close();

    Container board;
    board.resize(200, 200);
    WebView page(board);
    page.move(10, 10, 82, 80);
    int loaded = 0, failed = 0;
    page.onLoaded = [&] { ++loaded; };
    page.onNavigationError = [&] { ++failed; };
    board.show();

    ASSERT_TRUE(page.navigate(server.url()));
    EXPECT_TRUE(page.created());
    ASSERT_TRUE(yxtest::waitUntil([&] { return loaded + failed > 0; }, 60000));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 0);

    ASSERT_TRUE(page.navigate(QString("http://127.0.0.1:%1/").arg(deadPort)));
    ASSERT_TRUE(yxtest::waitUntil([&] { return failed > 0; }, 60000));
    EXPECT_EQ(loaded, 1);
}

}  // namespace
