// The list box over QListWidget: plain-text lines, colours, font, selection and scrolling.
#include "platform/list_box.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QListWidget>
#include <QScrollBar>

#include "platform/error.h"
#include "platform/key_codes.h"

namespace platform {

namespace {

// Runs a handler before the widgets it watches are shown or painted: the list itself (shown), its
// window (about to paint what changed in it) and its viewport (painted, also when rendered apart).
class BeforePaintHook : public QObject {
public:
    BeforePaintHook(QObject* parent, std::function<void()> hook) : QObject(parent), hook_(std::move(hook)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::Show || t == QEvent::UpdateRequest || t == QEvent::Paint) hook_();
        return false;
    }

private:
    std::function<void()> hook_;
};

}  // namespace

ListBox::ListBox(Container& container) : WindowedControl(container, new QListWidget) {
    list_ = static_cast<QListWidget*>(widget());
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setWordWrap(false);
    QObject::connect(list_, &QListWidget::itemClicked, list_, [this] {
        if (auto h = onClick) h();
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this] {
        if (auto h = onDblClick) h();
    });
    installKeyHook(list_, [this](const QKeyEvent& e) {
        const int code = windowsKeyCode(e);
        if (auto h = onKeyDown; h && code) h(code, shiftState(e.modifiers()));
    });
    beforePaint_ = new BeforePaintHook(list_, [this] { scrollToPendingTop(); });
    list_->installEventFilter(beforePaint_);
    list_->viewport()->installEventFilter(beforePaint_);
}

void ListBox::addItem(const QString& text) { list_->addItem(text); }

void ListBox::clear() {
    pendingTop_ = -1;
    list_->clear();
}

int ListBox::count() const { return list_->count(); }

QString ListBox::item(int i) const {
    if (i < 0 || i >= list_->count()) return QString();
    return list_->item(i)->text();
}

int ListBox::listIndex() const { return list_->currentRow(); }

void ListBox::setListIndex(int i) {
    if (i < -1 || i >= list_->count()) fail("list index " + std::to_string(i) + " outside the list");
    if (i == -1) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(i);
    list_->scrollToItem(list_->item(i), QAbstractItemView::EnsureVisible);
}

int ListBox::topIndex() const {
    scrollToPendingTop();
    if (list_->count() == 0) return 0;
    const QModelIndex top = list_->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : list_->verticalScrollBar()->value();
}

void ListBox::setTopIndex(int i) {
    if (i == 0 && list_->count() == 0) return;
    if (i < 0 || i >= list_->count()) fail("top index " + std::to_string(i) + " outside the list");
    pendingTop_ = i;
    if (!list_->isVisible()) return;
    // On screen: the scroll waits for the window's next paint, which lays the list out once for all
    // the lines added meanwhile.
    if (watchedWindow_ != list_->window()) {
        watchedWindow_ = list_->window();
        watchedWindow_->installEventFilter(beforePaint_);
    }
    list_->viewport()->update();
}

void ListBox::scrollToPendingTop() const {
    const int i = pendingTop_;
    pendingTop_ = -1;
    if (i >= 0 && i < list_->count()) list_->scrollToItem(list_->item(i), QAbstractItemView::PositionAtTop);
}

void ListBox::setForeColor(Rgb c) {
    QPalette p = list_->palette();
    p.setColor(QPalette::Text, toQColor(c));
    p.setColor(QPalette::WindowText, toQColor(c));
    list_->setPalette(p);
}

void ListBox::setBackColor(Rgb c) {
    QPalette p = list_->palette();
    p.setColor(QPalette::Base, toQColor(c));
    p.setColor(QPalette::Window, toQColor(c));
    list_->setPalette(p);
}

void ListBox::setFont(const Font& f) {
    font_ = f;
    list_->setFont(toQFont(f));
}

namespace {

// What a line's letters cover, from the top of the tallest to the bottom of the deepest.
QRect InkOf(const QFontMetrics& m) { return m.tightBoundingRect(QStringLiteral("国Qgjy|([")); }

// Lines of a list one line high: each line is as high as the list, and its letters (not the font's
// taller line box, which the CJK fonts make half as high again) are centred in it.
class OneLineDelegate : public QStyledItemDelegate {
public:
    explicit OneLineDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), qMax(1, list_->viewport()->height())};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect ink = InkOf(QFontMetrics(option.font));
        const int baseline = option.rect.top() + (option.rect.height() - ink.height()) / 2 - ink.top();
        painter->setClipRect(option.rect);
        painter->drawText(QPoint(option.rect.left() + 2, baseline), index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    QListWidget* list_;
};

}  // namespace

void ListBox::fitOneLine() {
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSpacing(0);
    if (!oneLine_) list_->setItemDelegate(new OneLineDelegate(list_));
    oneLine_ = true;
    const int room = list_->height();
    QFont f = list_->font();
    if (f.pixelSize() <= 0) f.setPixelSize(qMax(1, QFontInfo(f).pixelSize()));
    while (f.pixelSize() > 6 && InkOf(QFontMetrics(f)).height() > room - 2) f.setPixelSize(f.pixelSize() - 1);
    list_->setFont(f);
}

int ListBox::lineHeightPixels() const {
    return list_->count() > 0 ? list_->sizeHintForRow(0) : QFontMetrics(list_->font()).height();
}

bool ListBox::scrollBarShown() const { return list_->verticalScrollBar()->isVisible(); }

void ListBox::setFontSize(double points) {
    Font f = font_;
    f.pointSize = points;
    setFont(f);
}

}  // namespace platform
