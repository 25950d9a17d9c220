// Folders of this user's own: private folders in the runtime directory and the state directory.
#include "platform/user_folders.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray withoutTrailingSlashes(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path;
}

// The machine's host name; empty when it cannot be had. Homes shared over the network are told apart by it.
QByteArray hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return QByteArray(name);
}

QByteArray homeFolder() {
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/')) return withoutTrailingSlashes(home);
    const passwd* pw = ::getpwuid(::geteuid());
    return pw && pw->pw_dir && pw->pw_dir[0] == '/' ? withoutTrailingSlashes(pw->pw_dir) : QByteArray();
}

}  // namespace

bool makePrivateFolder(const QString& folder) {
    const QByteArray dir = QFile::encodeName(folder);
    if (dir.isEmpty()) return false;
    if (::mkdir(dir.constData(), 0700) == 0) {
        if (::chmod(dir.constData(), 0700) != 0) return false;
    } else if (errno != EEXIST) {
        return false;
    }
    struct stat st {};
    return ::lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

QString userRuntimeFolder(const QString& name) {
    const QByteArray base = withoutTrailingSlashes(qgetenv("XDG_RUNTIME_DIR"));
    const QByteArray leaf = QFile::encodeName(name);
    const QByteArray dir = !base.isEmpty() ? base + "/" + leaf : "/tmp/" + leaf + "-" + QByteArray::number(::geteuid());
    const QString folder = QFile::decodeName(dir);
    return makePrivateFolder(folder) ? folder : QString();
}

QString programFolderKey(const QString& programFolder) {
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray path = QFile::encodeName(canonical.isEmpty() ? programFolder : canonical);
    // A path holds no NUL: the two parts cannot run into each other.
    const QByteArray both = path + '\0' + hostName();
    return QString::fromLatin1(QCryptographicHash::hash(both, QCryptographicHash::Sha256).left(16).toHex());
}

QString userStateFolder(const QString& programFolder) {
    QByteArray base = withoutTrailingSlashes(qgetenv("XDG_STATE_HOME"));
    if (!base.startsWith('/')) {
        const QByteArray home = homeFolder();
        if (home.isEmpty()) return {};
        base = (home == "/" ? QByteArray() : home) + "/.local/state";
    }
    return QFile::decodeName(base) + QStringLiteral("/yunxiu-mahjong/") + programFolderKey(programFolder);
}

bool makeUserStateFolder(const QString& folder) {
    const QByteArray dir = QFile::encodeName(folder);
    if (!dir.startsWith('/')) return false;
    // The parents as far as they are missing, each only for this user.
    for (qsizetype at = dir.indexOf('/', 1); at > 0; at = dir.indexOf('/', at + 1)) {
        const QByteArray parent = dir.left(at);
        if (::mkdir(parent.constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    return makePrivateFolder(folder);
}

}  // namespace platform
