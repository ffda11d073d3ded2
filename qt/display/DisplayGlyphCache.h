#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

#include "design/DisplayCells.h"

class QPainter;

namespace tavimor {

// The glyphs of the characters a display line can show, shaped once, so that a line made of
// them is drawn by placing glyphs instead of being laid out again.
//
// Each character is shaped alone, and every ordered pair once in one probe text, so that a
// pair's kerning is kept. A text is covered when each of its characters and each pair of
// neighbours shapes exactly as the cache has it: a character that joins its neighbours, runs
// right to left, is a mark or needs several glyphs, and a pair that shapes into anything but
// its two glyphs (a ligature), are left to Qt's full text path. Positions are those of Qt's
// own layout, in the same 1/64-pixel steps, so the glyphs land on the same pixels.
// Placing and drawing allocate nothing.
class DisplayGlyphCache {
public:
    // Shapes `characters` (duplicates are ignored) in `font`; forgets what was there before.
    void build(const QString& characters, const QFont& font);
    void clear();
    bool isBuilt() const { return built_; }

    // Whether every character of `text` and every pair of neighbours is cached, and the text
    // is no longer than DisplayCells::kMaxLength.
    bool covers(QStringView text) const;

    // Places `text` (covered) from x = 0: writes a cell for each character into `cells`;
    // returns the text's width.
    qreal place(QStringView text, DisplayCells::Cell* cells) const;

    // The line's ascent as Qt's layout gives it for `text` (the largest of its fonts').
    qreal ascent(QStringView text) const;

    // The height of the union of all cached glyphs' ink, for the line's vertical placement.
    qreal inkHeight() const { return inkBottom_ - inkTop_; }

    // Draws the characters `first` to `last` (inclusive) of `text`, placed in `cells` (by
    // place()), on the baseline starting at `origin`, in the painter's pen, in text order.
    void draw(QPainter& painter, QPointF origin, QStringView text, const DisplayCells::Cell* cells,
              int first, int last) const;

private:
    struct Glyph {
        quint32 index = 0;
        int font = 0;       // into fonts_
        qreal advance = 0;  // the cell's width when alone
        qreal ascent = 0;   // of the line it makes alone
        qreal inkLeft = 0;
        qreal inkRight = 0;
    };

    int slotOf(QChar c) const;
    bool shapeAlone(QChar c, Glyph& glyph);
    void probePairs();

    bool built_ = false;
    QFont font_;
    QList<QRawFont> fonts_;
    std::vector<QChar> characters_;  // by slot
    std::vector<Glyph> glyphs_;      // by slot
    std::array<qint16, 128> asciiSlot_{};
    // By slot pair (first * count + second): the kerning added to the first's advance, and
    // whether the pair shapes as its two glyphs at all.
    std::vector<qreal> kerning_;
    std::vector<bool> pairCovered_;
    qreal inkTop_ = 0;
    qreal inkBottom_ = 0;

    // Reused by draw(): one glyph run per font, and its glyphs' indexes and places.
    mutable std::vector<QGlyphRun> runs_;
    mutable std::array<quint32, DisplayCells::kMaxLength> indexes_{};
    mutable std::array<QPointF, DisplayCells::kMaxLength> positions_{};
};

}  // namespace tavimor
