// Reading the pictures compiled into the program.
#include "platform/resources.h"

#include <QFile>

namespace platform {

QString gifResourcePath(int id) { return QStringLiteral(":/gif/%1.gif").arg(id); }

QString designResourcePath(const QString& name) { return QStringLiteral(":/design/") + name; }

std::optional<QByteArray> readGifResource(int id) {
    QFile file(gifResourcePath(id));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace platform
