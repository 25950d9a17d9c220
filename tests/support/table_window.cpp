// The table window brought up without a connection, for tests and benchmarks.
#include "support/table_window.h"

#include "client/client.h"
#include "connection/dispatcher.h"
#include "connection/game_over_window.h"
#include "results/sound_player.h"
#include "table/table_state.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/start_up.h"
#include "window/table_layout.h"

namespace testing_support {

// Puts a client's window through its start-up calls directly, then lets tests lay out the walls
// and query the notice window and the message table. All state lives in the client passed in.
void StartTableWindow(yx::Client& c) {
    c.win.CaptionNormal = true;
    yx::SizeMainWindow(c);
    yx::StartUpSound(c);
    yx::LoadPictureTables(c);
    yx::InitTableLayout(c);
    // Image numbers start at 0, so -1 means there is no image yet.
    c.flags.LastDiscardImage = -1;
    c.conn.BlinkPrevImage = -1;
    yx::ShowMainWindow(c);
    yx::InitTableLayout2(c);
}

void ShowStandingWalls(yx::Client& c) {
    // Each side has 34 images in a row: image 33 belongs to side 0, image 34 to side 1.
    for (int p = 0; p < yx::kWallSize; ++p) yx::ShowTileFace(c, p, yx::BackFace(p / 34, yx::kLyingBack));
}

bool GameOverWindowVisible(const yx::Client& c) {
    return c.conn.frmOtherExit && c.conn.frmOtherExit->loaded && c.conn.frmOtherExit->window.isVisible();
}

bool IsServerMessageType(int type) {
    const yx::MessageTypeInfo* row = yx::FindMessageType(type);
    return row && row->direction != yx::MessageDirection::ToServer;
}

}  // namespace testing_support
