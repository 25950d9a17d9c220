// A list box: lines of plain text with colours and font, a selected index and scrolling.
#pragma once

#include <QString>
#include <functional>

#include "platform/container.h"

class QListWidget;

namespace platform {

class ListBox : public WindowedControl {
public:
    explicit ListBox(Container& container);
    void addItem(const QString& text);  // plain text
    void clear();
    int count() const;
    QString item(int i) const;  // "" outside 0..count-1
    // The selected line, -1 for none; setting it also scrolls it into view.
    int listIndex() const;
    void setListIndex(int i);
    void setForeColor(Rgb c);
    void setBackColor(Rgb c);
    void setFont(const Font& f);
    void setFontSize(double points);
    std::function<void()> onClick;

private:
    QListWidget* list_;
};

}  // namespace platform
