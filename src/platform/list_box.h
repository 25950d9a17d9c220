// A list box: lines of plain text with colours and font, a selected index and scrolling.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "platform/container.h"

class QListWidget;
class QWidget;

namespace platform {

class ListBox : public WindowedControl {
public:
    explicit ListBox(Container& container);
    void addItem(const QString& text);  // plain text
    void clear();
    int count() const;
    QString item(int i) const;  // "" outside 0..count-1
    // The selected line, -1 for none; setting it also scrolls it into view. Throws RuntimeError for an
    // index outside -1..count-1.
    int listIndex() const;
    void setListIndex(int i);
    // The first line shown; setting it scrolls (as far as the list goes). Throws RuntimeError outside
    // 0..count-1 (a list without lines accepts 0). The list scrolls just before it is next painted or
    // shown, or when the top line is read: laying the whole list out for every line added would cost
    // far more than adding the line.
    int topIndex() const;
    void setTopIndex(int i);
    void setForeColor(Rgb c);
    void setBackColor(Rgb c);
    void setFont(const Font& f);
    void setFontSize(double points);
    // A list one line high, as the box now stands: no scroll bar, and its font made smaller where
    // needed so that a line shows whole within the box's height.
    void fitOneLine();
    // The height of one line in pixels, and whether the scroll bar shows.
    int lineHeightPixels() const;
    bool scrollBarShown() const;
    // A line clicked or double-clicked with the mouse; keys pressed in the list (Windows key code and
    // shift state, as the container's onKeyDown).
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(int keyCode, int shift)> onKeyDown;

private:
    void scrollToPendingTop() const;
    QListWidget* list_;
    QObject* beforePaint_;
    QPointer<QWidget> watchedWindow_;  // the window whose paints the hook watches
    Font font_;
    mutable int pendingTop_ = -1;  // the top line wanted while the list was hidden
    bool oneLine_ = false;
};

}  // namespace platform
