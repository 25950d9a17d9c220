// A top-level window measured in twips: caption, borderless frame, placement, dragging, minimise.
#pragma once

#include <QString>

#include "platform/container.h"

namespace platform {

inline constexpr double kTwipsPerPixel = 15.0;

class Form : public Container {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& text) { setWindowTitle(text); }
    void setBorderless(bool on);
    // Placement on the screen in twips.
    void placeTwips(double left, double top, double width, double height);
    double leftTwips() const;
    double topTwips() const;
    double widthTwips() const;
    double heightTwips() const;
    void setTopmost(bool on);
    void minimize();
    void restore();
    bool minimized() const;
    // Moves the window with the mouse from the current press on (the frame-drag of a borderless window).
    void startSystemMove();
    // Centres the window on the screen.
    void centre();
};

}  // namespace platform
