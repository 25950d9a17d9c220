// The discard piles after a table snapshot, in the player's and the spectator's view alike.
#include "spectator/restored_discards.h"

#include "client/client.h"
#include "table/discard_pile.h"
#include "table/snapshot.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"

namespace yx {

void LayRestoredDiscards(Client& c) {
    SnapshotState& z = c.table.Snapshot;
    for (int r = 0; r < 4; ++r) SetPileTileSize(c, r);
    int lastSeat = -1;
    bool full = false;
    for (int r = 0; r < 4 && !full; ++r) {
        for (int k = 0; k < z.ResumeDiscards[r]; ++k) {
            // The pool ends at the front count; an image the redrawn wall holds is not taken either.
            full = z.ResumeTaken >= z.ResumeFrontUsed || !SnapshotImageFits(c);
            if (full) break;
            const int image = NextSnapshotImage(c);
            c.flags.LastDiscardImage = image;
            ShowTileFace(c, image, BackFace(r, kLyingBack));
            FileIntoPile(c, r, image);
            lastSeat = r;
        }
    }
    if (lastSeat >= 0) c.flags.LastDiscarder = lastSeat;
}

}  // namespace yx
