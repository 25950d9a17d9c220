// Folders of this user's own: private folders in the runtime directory and the state directory.
#pragma once

#include <QString>

namespace platform {

// Makes the folder (mode 0700) when it is missing. True when it is, afterwards, a real folder (no link)
// of this user that nobody else may enter: no group or other permission bits at all.
bool makePrivateFolder(const QString& folder);

// The folder name in this user's runtime directory: $XDG_RUNTIME_DIR/<name>, or /tmp/<name>-<uid> when
// XDG_RUNTIME_DIR is not set, made as a private folder; empty when no such folder can be had.
QString userRuntimeFolder(const QString& name);

// A name that stands for one program folder on this machine among others (a hash of its canonical path
// and the machine's host name, 32 hex digits), so that each program folder has a place of its own on
// each machine, also where machines share one home over the network.
QString programFolderKey(const QString& programFolder);

// This user's own folder for the program folder on this machine in the state directory: $XDG_STATE_HOME
// (when set to an absolute path, else ~/.local/state), then "yunxiu-mahjong/" and the folder's key.
// Where the program folder takes neither the one-copy lock nor the hand record, both live there. Only
// the path: makeUserStateFolder makes it. Empty when the user has no home.
QString userStateFolder(const QString& programFolder);
// Makes that folder's missing parents (mode 0700) and the folder itself as a private folder; true when
// it can be used.
bool makeUserStateFolder(const QString& folder);

}  // namespace platform
