#include "display/DisplayLine.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace tavimor {

namespace {

// What a running line shows besides the locale's own characters: "0012.34       laufend
// 14:03:27", the dashes of a value that is no number, and a minus.
const QString kUsualCharacters = QStringLiteral("0123456789 .,:-laufend");

// QLineEdit's text sits this far inside its contents rectangle.
constexpr int kHorizontalMargin = 2;

}  // namespace

DisplayLine::DisplayLine(QWidget* parent) : QLineEdit(parent), characters_(kUsualCharacters) {
    setReadOnly(true);
    for (QObject* child : children()) {
        if (child->inherits("QWidgetLineControl")) control_ = child;
    }
}

void DisplayLine::setCachedCharacters(const QString& characters) {
    characters_ = kUsualCharacters + characters;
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
    cache_.place(shown_, shownX_.data());
    shownPlaced_ =
        textOrigin(shown_, shownX_[static_cast<std::size_t>(shown_.size())], shownOrigin_);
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
    // Where the areas were found, nextX_ and nextOrigin_ place the new text.
    shownPlaced_ = count >= 0;
    if (shownPlaced_) {
        shownX_.swap(nextX_);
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
    for (int i = 0; i < count; ++i) update(areas[static_cast<std::size_t>(i)]);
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
    cache_.place(after, nextX_.data());
    const QPointF from = shownOrigin_;
    QPointF& to = nextOrigin_;
    if (!textOrigin(after, nextX_[static_cast<std::size_t>(after.size())], to) || from != to) {
        return -1;
    }
    const qreal* beforeX = shownX_.data();
    const qreal* afterX = nextX_.data();
    const QRect area = geometry().area;
    const qreal top = std::floor(from.y() - cache_.inkHeight()) - 1;    // generous: ink above
    const qreal bottom = std::ceil(from.y() + cache_.inkHeight()) + 1;  // and below the baseline

    int count = 0;
    const qsizetype length = std::max(before.size(), after.size());
    qreal left = 0;
    qreal right = -1;
    const auto extend = [&](QStringView text, const qreal* x, qsizetype i) {
        if (i >= text.size()) return;
        const QChar c = text[i];
        const qreal l = from.x() + x[i] + cache_.inkLeft(c);
        const qreal r = from.x() + x[i] + cache_.inkRight(c);
        if (right < left) {
            left = l;
            right = r;
        } else {
            left = std::min(left, l);
            right = std::max(right, r);
        }
    };
    const auto close = [&] {
        if (right < left) return;
        const QRect changed =
            QRect(QPoint(static_cast<int>(std::floor(left)) - 1, static_cast<int>(top)),
                  QPoint(static_cast<int>(std::ceil(right)) + 1, static_cast<int>(bottom)))
                .intersected(area);
        if (count < static_cast<int>(areas.size())) {
            areas[static_cast<std::size_t>(count++)] = changed;
        } else {
            areas.back() = areas.back().united(changed);
        }
        right = left - 1;
    };
    for (qsizetype i = 0; i < length; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const bool same = i < before.size() && i < after.size() && before[i] == after[i] &&
                          beforeX[at] == afterX[at];
        if (same) {
            close();
            continue;
        }
        extend(before, beforeX, i);
        extend(after, afterX, i);
    }
    close();
    return count;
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
        const qreal x = origin.x() + shownX_[static_cast<std::size_t>(i)];
        if (x + cache_.inkRight(shown[i]) + 1 < bounds.left() ||
            x + cache_.inkLeft(shown[i]) - 1 > bounds.right() + 1) {
            continue;
        }
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
    if (first >= 0) cache_.draw(painter, origin, shown, shownX_.data(), first, last);
    return true;
}

}  // namespace tavimor
