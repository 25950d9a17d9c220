// The look shared by the side windows: their list font, the name labels, the panel colour.
#include "results/side_window_look.h"

#include <QFontDatabase>

#include "platform/container.h"
#include "platform/form.h"
#include "results/side_windows.h"

namespace yx {

// Supplies the fonts and name labels shared by the boards, with SongTiBold serving both the labels
// and, as a fallback, the lists.
platform::Font SongTiBold(double points) { return platform::Font{QStringLiteral("宋体"), points, true}; }

platform::Font BoardListFont(double points) {
    const QString mono = QStringLiteral("Noto Sans Mono CJK SC");
    // Checked on each call; without this family the lists use 宋体, and columns aligned with spaces
    // then depend on that face's widths.
    if (QFontDatabase::hasFamily(mono)) return platform::Font{mono, points, true};
    return SongTiBold(points);
}

platform::Label& AddNameLabel(platform::Container& on, double left, double top, double width,
                              const QString& caption) {
    platform::Label& lb = on.addLabel();
    lb.setTransparent(true);
    lb.setFont(SongTiBold(10.5));
    lb.setForeColor(kNamePlain);
    lb.setWordWrap(false);
    lb.setCaption(caption);
    lb.move(left, top, width, 18 * platform::kTwipsPerPixel);
    return lb;
}

}  // namespace yx
