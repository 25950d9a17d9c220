// The client's wall pointers as the client moves them for the frames the demo table sends: the front
// and back pointers that a snapshot's wall counts are added to.
#include "client_wall.h"

#include "table/wall.h"

namespace testserver {

namespace {
int Wrap(int p) { return (p % 136 + 136) % 136; }
}  // namespace

void ClientWall::start(int dealerRelative, const std::array<int, 4>& dice) {
    front = yx::HandStartFrontPos(dealerRelative, dice[0], dice[1], dice[2], dice[3]);
    back = Wrap(front + 134);
    indicator = -1;
    wildKnown = pastIndicator = backReachedIndicator = false;
}

void ClientWall::wild(int w0, int w1) {
    indicator = yx::IndicatorPosFor(back, w0, w1);
    if (indicator == back) back = Wrap(back + 1);
    wildKnown = true;
}

void ClientWall::frontDraw() {
    if (!wildKnown) {
        front = Wrap(front + 1);
    } else if (Wrap(front + 2) == indicator) {
        front = Wrap(front + 3);
        pastIndicator = true;
    } else if (!pastIndicator) {
        front = Wrap(front + (front % 2 != 0 ? 1 : 2));
    } else {
        front = Wrap(front - 2);
    }
}

void ClientWall::backDraw() {
    if (wildKnown && (Wrap(back + 133) == indicator || backReachedIndicator)) {
        backReachedIndicator = true;
        frontDraw();
        return;
    }
    back = yx::NextBackPos(back);
}

void ClientWall::restore(int frontCount, int backCount) {
    back = Wrap(back + backCount + (backCount % 2 != 0 ? 1 : -3));
    front = Wrap(front + frontCount);
    wildKnown = pastIndicator = backReachedIndicator = false;
}

int ClientWall::backCountFor(int target) const {
    const int odd = Wrap(target - back - 1);
    return odd % 2 == 1 ? odd : Wrap(target - back + 3);
}

}  // namespace testserver
