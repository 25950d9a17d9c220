// The look shared by the side windows: their list font, the name labels, the panel colour.
#pragma once

#include <QString>

#include "platform/controls.h"
#include "results/side_windows.h"

namespace platform {
class Container;
}

namespace yx {

// Behind the designs' pictures (seen only where a picture is missing).
inline constexpr platform::Rgb kSidePanelGreen{38, 66, 52};

// The bold serif of the designs at a point size for the board lists. Lines are aligned with spaces,
// so a CJK face whose Latin letters are half as wide as its ideographs is preferred where installed.
platform::Font BoardListFont(double points);
// The designs' bold serif (宋体).
platform::Font SongTiBold(double points);

// The nicknames' plain colour on the boards (light yellow, the designs' 0x0080FFFF).
inline constexpr platform::Rgb kNamePlain = FromBgr(0x0080FFFF);

// A nickname label of the boards: transparent, 宋体 10.5 pt bold, light yellow, one line.
platform::Label& AddNameLabel(platform::Container& on, double left, double top, double width,
                              const QString& caption);

}  // namespace yx
