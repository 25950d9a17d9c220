// Putting a tile picture on one of the 136 tile images.
#pragma once

namespace yx {

class Client;

// Shows picture face (0-179, see TileFace) on MJ_Image(image) (0-135): the image gets the picture and
// is visible afterwards; an image that already showed it visibly is not repainted. An index outside
// those ranges, or a face without a picture resource, leaves the image as it was.
void ShowTileFace(Client& c, int image, int face);

// Whether MJ_Image(image) shows picture face as ShowTileFace put it there (false for an image outside
// 0-135, one without a picture, or one whose picture was changed another way since).
bool ShowsTileFace(const Client& c, int image, int face);

}  // namespace yx
