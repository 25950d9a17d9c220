// Test helper: a private XDG_RUNTIME_DIR for one test, so lobby-link endpoints of tests never meet.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace yxtest {

class ScopedRuntimeDir {
public:
    ScopedRuntimeDir() : had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), old_(qgetenv("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit());
    }
    ~ScopedRuntimeDir() {
        if (had_) {
            qputenv("XDG_RUNTIME_DIR", old_);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }
    QString path() const { return dir_.path(); }
    QString linkDir() const { return dir_.path() + "/mjlink"; }

private:
    QTemporaryDir dir_;
    bool had_;
    QByteArray old_;
};

}  // namespace yxtest
