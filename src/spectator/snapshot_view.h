// What the spectator view reads of the latest table snapshot: whether one has been laid out, and the
// dealer and dice of its table message.
#pragma once

#include "client/client.h"

namespace yx {

inline bool SnapshotLaid(const Client& c) { return c.table.Snapshot.SnapshotLaid; }
inline int ResumeDealer(const Client& c) { return c.table.Snapshot.ResumeDealer; }
inline int ResumeDie(const Client& c, int k) { return c.table.Snapshot.ResumeDice[k]; }

}  // namespace yx
