// Putting a tile picture on one of the 136 tile images.
#include "table/tile_face.h"

#include "client/client.h"
#include "table/table_state.h"
#include "window/main_form.h"
#include "window/picture_tables.h"

namespace yx {

void ShowTileFace(Client& c, int image, int face) {
    // The limit of 180 is five views of 36: TileFace(4, 3, 9) gives 144 + 27 + 8 = 179.
    if (image < 0 || image >= kWallSize || face < 0 || face >= 180) return;
    std::optional<platform::Picture> picture = TablePicture(c, c.win.PicTile[face]);
    if (!picture) return;
    platform::Image& tile = c.form().MJ_Image[image];
    tile.setPicture(std::move(*picture));
    tile.setVisible(true);
    c.table.ShownFace[image] = face;
    // Read back from the image, because the local picture has been moved from.
    c.table.ShownPictureKey[image] = tile.picture().key();
}

bool ShowsTileFace(const Client& c, int image, int face) {
    if (image < 0 || image >= kWallSize) return false;
    const platform::Picture& shown = const_cast<Client&>(c).form().MJ_Image[image].picture();
    // The face number alone would still match after a picture set without ShowTileFace; the key
    // comparison catches that.
    return !shown.isNull() && c.table.ShownFace[image] == face && c.table.ShownPictureKey[image] == shown.key();
}

}  // namespace yx
