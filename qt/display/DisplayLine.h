#pragma once

#include <QImage>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QStringDecoder>
#include <QStyle>
#include <array>
#include <functional>
#include <utility>

#include "core/SharedText.h"
#include "display/DisplayGlyphCache.h"

namespace tavimor {

// The display line: one read-only line whose text the user can select and copy. It keeps the
// exact text last set, for getText, and shows each new text at once from its beginning.
//
// A running stopwatch sets a new text many times a second, and usually only its last digits
// change. So the line repaints only the glyphs that changed, and paints them from glyphs
// shaped once (DisplayGlyphCache) over a saved image of its own background, instead of having
// QLineEdit draw its frame and lay its text out again. Whatever the cache cannot show the
// same way (a character it lacks, a selection, a text wider than the line, a repaint that
// reaches the frame) is painted by QLineEdit itself, so the pixels are the same either way.
//
// Nor is QLineEdit told each new text while it runs: its setText lays the whole text out again
// for the caret and the selection. The line keeps the text it shows itself (text(), which
// hides QLineEdit's) and hands it to QLineEdit only when QLineEdit's own state is needed: an
// event for the line other than a paint (a click, a key, the focus, a context menu), an input
// method's question, a paint the cache cannot make, or an assistive tool's selection. While an
// assistive tool listens, every text goes to QLineEdit at once, so that it reports each change
// as it always has.
class DisplayLine final : public QLineEdit {
    Q_OBJECT
public:
    explicit DisplayLine(QWidget* parent = nullptr);

    const SharedText& exactText() const { return text_; }

    // The text shown, always the latest; QLineEdit's own text() may lag behind it.
    QString text() const { return shown_; }

    // What brings the text up to date before an assistive tool reads it, where the window's
    // ticks pause while it cannot be seen; none when empty.
    void setFreshener(std::function<void()> freshen) { freshen_ = std::move(freshen); }
    void freshen() const {
        if (freshen_) freshen_();
    }

    // Hands the shown text to QLineEdit if it lags behind, without repainting.
    void catchUp();

    // Replaces the whole text and shows it from its start.
    void replaceText(const SharedText& text);

    // Characters to shape ahead besides DisplayCells::kUsualCharacters: the locale's decimal
    // separator and time-of-day texts.
    void setCachedCharacters(const QString& characters);

    // Off, every paint goes through QLineEdit's own text path; on by default.
    void setGlyphCacheEnabled(bool enabled);
    // Whether the latest paint placed cached glyphs (else QLineEdit painted).
    bool paintedFromCache() const { return paintedFromCache_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    // What the line's own background depends on.
    struct PanelKey {
        QSize size;
        QStyle::State state;
        qint64 palette = 0;
        int group = 0;
        const QStyle* style = nullptr;
        qreal ratio = 0;
        bool operator==(const PanelKey&) const = default;
    };

    bool cacheUsable() const;
    bool cacheCovers(QStringView text);
    // Where the text goes, kept until the next event other than a paint.
    struct Geometry {
        bool valid = false;
        QRect area;  // textArea()
        QRect line;  // the line box QLineEdit centres in it
        int ascent = 0;
    };
    const Geometry& geometry() const;
    QRect textArea() const;
    bool placeShown();
    bool textOrigin(QStringView text, qreal width, QPointF& origin) const;
    bool paintFromCache(const QRegion& region);
    int changedAreas(QStringView before, QStringView after, std::array<QRect, 4>& areas);

    void decode(const SharedText& text, QString& into);

    SharedText text_;
    QString shown_;  // text_ as shown
    QString next_;   // the buffer the next text is decoded into, then swapped with shown_
    QStringDecoder utf8_{QStringDecoder::Utf8};
    bool behind_ = false;         // whether QLineEdit's own text lags behind shown_
    QObject* control_ = nullptr;  // QLineEdit's text control, whose changes repaint all of it
    DisplayGlyphCache cache_;
    QString characters_;
    bool cacheEnabled_ = true;
    bool paintedFromCache_ = false;

    QImage panel_;  // the line's background and frame, as the style paints them
    PanelKey panelKey_;
    bool panelOpaque_ = false;  // whether the text area of panel_ covers what lies below

    mutable Geometry geometry_;
    // The cells of shown_'s glyphs and its origin, while shownPlaced_; and the next text's.
    bool shownPlaced_ = false;
    std::array<DisplayCells::Cell, DisplayCells::kMaxLength> shownCells_{};
    std::array<DisplayCells::Cell, DisplayCells::kMaxLength> nextCells_{};
    QPointF shownOrigin_;
    QPointF nextOrigin_;
    std::function<void()> freshen_;
};

}  // namespace tavimor
