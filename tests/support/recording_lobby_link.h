// A lobby link for tests: windows that "exist" by title, and a record of every message sent to them.
#pragma once

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "platform/lobby_link.h"

namespace testing_support {

struct LobbyRecord {
    QString title;
    platform::WindowMessage message;
};

class RecordingLobbyLink : public platform::LobbyLink {
public:
    RecordingLobbyLink() { windows.insert(QStringLiteral("闻洛山庄")); }

    bool listen(const QString& title, std::function<std::uint32_t(const platform::WindowMessage&)> h) override {
        ownTitle = title;
        handler = std::move(h);
        return true;
    }
    void stopListening() override { handler = nullptr; }
    bool listening() const override { return static_cast<bool>(handler); }
    bool find(const QString& title) override { return windows.contains(title); }
    bool post(const QString& title, std::uint32_t m, std::uint32_t w, std::uint32_t l) override {
        if (!windows.contains(title)) return false;
        received.push_back({title, {m, w, l, 0}});
        return true;
    }
    std::optional<std::uint32_t> send(const QString& title, std::uint32_t m, std::uint32_t w,
                                      std::uint32_t l) override {
        if (!windows.contains(title)) return std::nullopt;
        received.push_back({title, {m, w, l, 1}});
        return 0u;
    }
    qint64 senderProcess() const override { return 0; }

    // What the lobby would send to the client's window.
    std::uint32_t deliver(std::uint32_t m, std::uint32_t kind = 0) {
        return handler ? handler({m, 0, 0, kind}) : 0u;
    }
    // The message numbers posted (kind 0) to title, in order.
    std::vector<std::uint32_t> posted(const QString& title = QStringLiteral("闻洛山庄")) const {
        std::vector<std::uint32_t> out;
        for (const auto& r : received)
            if (r.title == title && r.message.kind == 0) out.push_back(r.message.message);
        return out;
    }

    QSet<QString> windows;
    std::vector<LobbyRecord> received;
    QString ownTitle;
    std::function<std::uint32_t(const platform::WindowMessage&)> handler;
};

}  // namespace testing_support
