#include "display/DisplayLine.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <span>

namespace tavimor {

namespace {

QString usualCharacters() {
    return QString::fromUtf8(DisplayCells::kUsualCharacters.data(),
                             static_cast<qsizetype>(DisplayCells::kUsualCharacters.size()));
}

// QLineEdit's text sits this far inside its contents rectangle.
constexpr int kHorizontalMargin = 2;

}  // namespace

DisplayLine::DisplayLine(QWidget* parent) : QLineEdit(parent), characters_(usualCharacters()) {
    setReadOnly(true);
    for (QObject* child : children()) {
        if (child->inherits("QWidgetLineControl")) control_ = child;
    }
}

void DisplayLine::setCachedCharacters(const QString& characters) {
    characters_ = usualCharacters() + characters;
    cache_.clear();
    shownPlaced_ = false;
}

void DisplayLine::setGlyphCacheEnabled(bool enabled) {
    cacheEnabled_ = enabled;
    update();
}

void DisplayLine::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) cache_.clear();  // shaped again when next needed
    QLineEdit::changeEvent(event);
}

// The cases QLineEdit draws in a way the cache does not follow.
bool DisplayLine::cacheUsable() const {
    return cacheEnabled_ && isReadOnly() && !hasSelectedText() && echoMode() == Normal &&
           alignment() == (Qt::AlignLeading | Qt::AlignVCenter) &&
           layoutDirection() == Qt::LeftToRight && styleSheet().isEmpty() &&
           qApp->styleSheet().isEmpty();
}

bool DisplayLine::cacheCovers(QStringView text) {
    if (!cache_.isBuilt()) cache_.build(characters_, font());
    return cache_.covers(text);
}

// The rectangle QLineEdit clips its text to.
QRect DisplayLine::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins());
}

// The start of `text`'s baseline, where QLineEdit puts it: the line box of the font's height
// centred in the text area, the baseline at the font's ascent in it, the text from the left.
bool DisplayLine::textOrigin(QStringView text, qreal width, QPointF& origin) const {
    const Geometry& g = geometry();
    // Taller ink would make QLineEdit centre the ink's box instead of the font's.
    if (qRound(cache_.inkHeight()) >= g.line.height()) return false;
    if (qRound(width) + 1 > g.line.width()) return false;  // QLineEdit would scroll it
    const qreal ascent = cache_.ascent(text);
    origin = QPointF(g.line.x(), g.line.y() - (qRound(ascent) - g.ascent) + ascent);
    return true;
}

const DisplayLine::Geometry& DisplayLine::geometry() const {
    if (!geometry_.valid) {
        const QFontMetrics metrics = fontMetrics();
        const QRect area = textArea();
        geometry_.area = area;
        geometry_.line = QRect(area.x() + kHorizontalMargin,
                               area.y() + (area.height() - metrics.height() + 1) / 2,
                               area.width() - 2 * kHorizontalMargin, metrics.height());
        geometry_.ascent = metrics.ascent();
        geometry_.valid = true;
    }
    return geometry_;
}

bool DisplayLine::placeShown() {
    if (shownPlaced_) return true;
    if (!cacheCovers(shown_)) return false;
    const qreal width = cache_.place(shown_, shownCells_.data());
    shownPlaced_ = textOrigin(shown_, width, shownOrigin_);
    return shownPlaced_;
}

void DisplayLine::decode(const SharedText& text, QString& into) {
    // The display's text is one piece; decoded into a buffer that is reused from tick to tick.
    const std::string whole = text.rest().empty() ? std::string() : text.str();
    const std::string_view bytes = whole.empty() ? text.frontPiece() : std::string_view(whole);
    into.resize(static_cast<qsizetype>(bytes.size()));  // UTF-16 is never longer than UTF-8
    utf8_.resetState();
    const QChar* end = utf8_.appendToBuffer(
        into.data(), QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    into.truncate(end - into.constData());
}

void DisplayLine::replaceText(const SharedText& text) {
    text_ = text;
    decode(text_, next_);
    std::array<QRect, 4> areas;
    const int count = control_ != nullptr ? changedAreas(shown_, next_, areas) : -1;
    shown_.swap(next_);
    // Where the areas were found, nextCells_ and nextOrigin_ place the new text.
    shownPlaced_ = count >= 0;
    if (shownPlaced_) {
        shownCells_.swap(nextCells_);
        shownOrigin_ = nextOrigin_;
    }
    if (count < 0 || QAccessible::isActive() || QLineEdit::cursorPosition() != 0) {
        behind_ = false;
        if (count < 0) {
            setText(shown_);
            setCursorPosition(0);
            return;
        }
        // QLineEdit would repaint all of itself; only the changed glyphs need it.
        const QSignalBlocker quiet(control_);
        setText(shown_);
        setCursorPosition(0);
    } else {
        behind_ = true;  // the cache paints it; QLineEdit is told when it needs to know
    }
    // Painted now, within the tick, rather than on an update request posted to the event
    // loop: each such request costs the loop another turn (a wake-up signal, a poll, a read)
    // every frame, about a tenth of the frame's time.
    QRegion changed;
    for (int i = 0; i < count; ++i) changed += areas[static_cast<std::size_t>(i)];
    if (!changed.isEmpty()) repaint(changed);
}

void DisplayLine::catchUp() {
    if (!behind_) return;
    behind_ = false;
    {
        // The pixels show the text already.
        const QSignalBlocker quiet(control_);
        setText(shown_);
        setCursorPosition(0);
    }
    updateMicroFocus();
}

bool DisplayLine::event(QEvent* event) {
    if (event->type() != QEvent::Paint) {
        // Anything but a paint may move or change what the text is placed by.
        geometry_.valid = false;
        shownPlaced_ = false;
        if (behind_) catchUp();
    }
    return QLineEdit::event(event);
}

QVariant DisplayLine::inputMethodQuery(Qt::InputMethodQuery query) const {
    const_cast<DisplayLine*>(this)->catchUp();
    return QLineEdit::inputMethodQuery(query);
}

// The areas of the line whose pixels differ between `before` and `after`, at most four, or -1
// where the whole line is to be repainted.
int DisplayLine::changedAreas(QStringView before, QStringView after, std::array<QRect, 4>& areas) {
    // `before` is the text shown, placed once, when first needed.
    if (!cacheUsable() || !isVisible() || before.isEmpty() || !placeShown() ||
        !cacheCovers(after)) {
        return -1;
    }
    const qreal width = cache_.place(after, nextCells_.data());
    const QPointF from = shownOrigin_;
    QPointF& to = nextOrigin_;
    if (!textOrigin(after, width, to) || from != to) return -1;
    std::array<DisplayCells::Span, 4> spans;  // as many as `areas`
    const std::size_t count = DisplayCells::changedSpans(
        std::span(shownCells_.data(), static_cast<std::size_t>(before.size())),
        std::span(nextCells_.data(), static_cast<std::size_t>(after.size())), spans);
    const QRect area = geometry().area;
    const qreal top = std::floor(from.y() - cache_.inkHeight()) - 1;    // generous: ink above
    const qreal bottom = std::ceil(from.y() + cache_.inkHeight()) + 1;  // and below the baseline
    for (std::size_t i = 0; i < count; ++i) {
        // A pixel more on each side, for antialiased edges.
        areas[i] = QRect(QPoint(static_cast<int>(std::floor(from.x() + spans[i].left)) - 1,
                                static_cast<int>(top)),
                         QPoint(static_cast<int>(std::ceil(from.x() + spans[i].right)) + 1,
                                static_cast<int>(bottom)))
                       .intersected(area);
    }
    return static_cast<int>(count);
}

void DisplayLine::paintEvent(QPaintEvent* event) {
    paintedFromCache_ = paintFromCache(event->region());
    if (paintedFromCache_) return;
    if (behind_) {
        // Without the micro focus update, which may not come in a paint.
        behind_ = false;
        const QSignalBlocker quiet(control_);
        setText(shown_);
        setCursorPosition(0);
    }
    QLineEdit::paintEvent(event);
}

bool DisplayLine::paintFromCache(const QRegion& region) {
    if (!cacheUsable()) return false;
    const QString& shown = shown_;
    const QRect area = geometry().area;
    if (!area.contains(region.boundingRect()) || !placeShown()) return false;
    const QPointF origin = shownOrigin_;

    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatio();
    const PanelKey key{size(),
                       option.state,
                       option.palette.cacheKey(),
                       static_cast<int>(option.palette.currentColorGroup()),
                       style(),
                       ratio};
    if (panel_.isNull() || !(key == panelKey_)) {
        panelKey_ = key;
        panel_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        panel_.setDevicePixelRatio(ratio);
        panel_.fill(Qt::transparent);
        QPainter panelPainter(&panel_);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &panelPainter, this);
        panelPainter.end();
        // Only where the background hides all below may it be put down alone.
        const QRect inside(area.topLeft() * ratio, area.size() * ratio);
        panelOpaque_ = ratio == std::round(ratio) && panel_.rect().contains(inside);
        for (int y = inside.top(); panelOpaque_ && y <= inside.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(panel_.constScanLine(y));
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (qAlpha(row[x]) != 255) {
                    panelOpaque_ = false;
                    break;
                }
            }
        }
    }
    if (!panelOpaque_) {
        painter.end();
        return false;
    }

    for (const QRect& rect : region) {
        painter.drawImage(QRectF(rect), panel_,
                          QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
    }
    painter.setClipRect(area);
    painter.setPen(palette().text().color());
    // The glyphs whose ink reaches into the repainted area, in text order.
    const QRect bounds = region.boundingRect();
    int first = -1;
    int last = -1;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const DisplayCells::Cell& cell = shownCells_[static_cast<std::size_t>(i)];
        if (origin.x() + cell.inkRight + 1 < bounds.left() ||
            origin.x() + cell.inkLeft - 1 > bounds.right() + 1) {
            continue;
        }
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
    if (first >= 0) cache_.draw(painter, origin, shown, shownCells_.data(), first, last);
    return true;
}

}  // namespace tavimor
