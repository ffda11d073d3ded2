/*
 * Shapes each given character alone with QTextLayout and keeps its glyph index, raw font, advance,
 * ascent and ink extents by slot, then lays all ordered pairs out in one probe text to record each
 * pair's kerning and whether it shaped as its two cached glyphs. build() comes first; covers()
 * decides whether a text may take this path, and place(), ascent(), inkLeft(), inkRight() and
 * draw() then look slots up without checking. place() fills x positions that draw() reads to put
 * consecutive glyphs of one raw font into one reused QGlyphRun. Characters below 128 find their
 * slot through a table, others by linear search.
 */
#include "display/DisplayGlyphCache.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <limits>

namespace tavimor {

namespace {

// Laid out as a line edit lays out its text: one line, left to right, trailing spaces kept.
void layOut(QTextLayout& layout) {
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// A character whose glyph does not depend on its neighbours beyond kerning and whose place is
// its logical one in a left-to-right line.
bool standsAlone(QChar c) {
    // Controls, lone surrogate halves, combining marks and noncharacters cannot be shaped as one
    // glyph standing by itself.
    if (c.unicode() < 0x20 || c.isSurrogate() || c.isMark() || c.isNonCharacter()) return false;
    if (c.category() == QChar::Other_Format || c.category() == QChar::Other_Control) return false;
    // A joining character changes shape with its neighbours.
    if (c.joiningType() != QChar::Joining_None) return false;
    // Right-to-left, embedding, override, isolate and separator classes can move the glyph away
    // from its logical place.
    switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
        case QChar::DirB:
        case QChar::DirS:
            return false;
        default:
            return true;
    }
}

// The glyphs of a laid-out text from left to right, which is text order for the characters
// cached (none runs right to left, none has a zero advance). Qt gives them by font.
struct PlacedGlyph {
    quint32 index;
    QRawFont font;
    QPointF at;
};
QList<PlacedGlyph> placedGlyphs(const QList<QGlyphRun>& runs) {
    QList<PlacedGlyph> glyphs;
    for (const QGlyphRun& run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            glyphs.append({indexes.at(i), run.rawFont(), positions.at(i)});
    }
    // Glyphs come grouped by font, so sorting by x restores left-to-right order across fonts; the
    // stable sort keeps run order for equal x.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) {
        return a.at.x() < b.at.x();
    });
    return glyphs;
}

}  // namespace

void DisplayGlyphCache::clear() {
    built_ = false;
    fonts_.clear();
    characters_.clear();
    glyphs_.clear();
    kerning_.clear();
    pairCovered_.clear();
    runs_.clear();
    // -1 marks an ASCII character as not cached; slotOf() passes it on as it is.
    asciiSlot_.fill(-1);
}

void DisplayGlyphCache::build(const QString& characters, const QFont& font) {
    clear();
    font_ = font;
    // Set even when nothing is cached, so the build is not retried; covers() then refuses every
    // text because characters_ is empty.
    built_ = true;
    // Decorations and spacing the glyph runs here would not draw the way the layout does.
    if (font.underline() || font.overline() || font.strikeOut() || font.letterSpacing() != 0 ||
        font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase) {
        return;
    }
    // Inverted bounds, so the first glyph with ink sets both.
    inkTop_ = std::numeric_limits<qreal>::max();
    inkBottom_ = std::numeric_limits<qreal>::lowest();
    for (QChar c : characters) {
        // slotOf() finding a slot means a duplicate, which keeps its first slot.
        if (!standsAlone(c) || slotOf(c) >= 0) continue;
        Glyph glyph;
        if (!shapeAlone(c, glyph)) continue;
        if (c.unicode() < asciiSlot_.size())
            asciiSlot_[c.unicode()] = static_cast<qint16>(characters_.size());
        characters_.push_back(c);
        glyphs_.push_back(glyph);
    }
    // With no glyph, inkHeight() is 0 and no pairs are probed.
    if (characters_.empty()) {
        inkTop_ = inkBottom_ = 0;
        return;
    }
    probePairs();
    // One run per raw font, its font set once here so that draw() only swaps in glyph data.
    runs_.resize(static_cast<std::size_t>(fonts_.size()));
    for (qsizetype f = 0; f < fonts_.size(); ++f)
        runs_[static_cast<std::size_t>(f)].setRawFont(fonts_.at(f));
}

bool DisplayGlyphCache::shapeAlone(QChar c, Glyph& glyph) {
    QTextLayout layout(QString(c), font_);
    layOut(layout);
    const QTextLine line = layout.lineAt(0);
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Anything but exactly one glyph, including a character split across fonts, is left to the
    // full layout.
    if (runs.size() != 1 || runs.at(0).glyphIndexes().size() != 1) return false;
    const QGlyphRun& run = runs.at(0);
    const QPointF at = run.positions().at(0);
    // A glyph not at the pen's start or not on the line's baseline is offset by the layout, which
    // placing would not reproduce.
    if (at.x() != 0 || at.y() != line.ascent()) return false;

    qsizetype font = fonts_.indexOf(run.rawFont());
    if (font < 0) {
        font = fonts_.size();
        fonts_.append(run.rawFont());
    }
    glyph.index = run.glyphIndexes().at(0);
    glyph.font = static_cast<int>(font);
    // The natural width of the one-character line is the cell's width.
    glyph.advance = line.naturalTextWidth();
    glyph.ascent = line.ascent();
    const QRectF ink = run.rawFont().boundingRect(glyph.index);
    // Ink is widened to cover the cell: advance 8 with ink from 0.5 to 7 gives 0 and 8; ink from
    // -1 to 9 gives -1 and 9.
    glyph.inkLeft = std::min<qreal>(0, ink.left());
    glyph.inkRight = std::max(glyph.advance, ink.right());
    if (!ink.isEmpty()) {
        inkTop_ = std::min(inkTop_, ink.top());
        inkBottom_ = std::max(inkBottom_, ink.bottom());
    }
    return true;
}

// Lays every ordered pair out side by side in one text and reads each pair's kerning from
// where its second glyph lands.
void DisplayGlyphCache::probePairs() {
    const std::size_t count = characters_.size();
    // Indexed first * count + second: with three characters, the pair (2, 1) is entry 7.
    kerning_.assign(count * count, 0);
    pairCovered_.assign(count * count, false);
    QString probe;
    // For characters a and b the probe is "aaabbabb", each pair at an even offset.
    probe.reserve(static_cast<qsizetype>(2 * count * count));
    for (QChar a : characters_) {
        for (QChar b : characters_) {
            probe.append(a);
            probe.append(b);
        }
    }
    QTextLayout layout(probe, font_);
    layOut(layout);
    const qreal baseline = layout.lineAt(0).ascent();

    // One glyph a character: read them all at once. Otherwise (a ligature somewhere) pair by
    // pair.
    const QList<PlacedGlyph> all = placedGlyphs(layout.glyphRuns());
    // When every character gave one glyph, the sorted glyphs line up with the probe, pair p at 2p
    // and 2p + 1; otherwise each pair's own runs are asked for.
    const bool oneToOne = all.size() == probe.size();
    for (std::size_t pair = 0; pair < count * count; ++pair) {
        const int at = static_cast<int>(2 * pair);
        const QList<PlacedGlyph> own =
            oneToOne ? all.mid(at, 2) : placedGlyphs(layout.glyphRuns(at, 2));
        if (own.size() != 2) continue;
        const Glyph& first = glyphs_[pair / count];
        const Glyph& second = glyphs_[pair % count];
        // The pair counts only if each glyph and font match what the character shaped alone and
        // both sit on the baseline.
        const bool same = own.at(0).index == first.index && own.at(1).index == second.index &&
                          own.at(0).font == fonts_.at(first.font) &&
                          own.at(1).font == fonts_.at(second.font) &&
                          own.at(0).at.y() == baseline && own.at(1).at.y() == baseline;
        if (!same) continue;
        // Second glyph at 17.25, first at 10, first advance 8: kerning -0.75.
        kerning_[pair] = own.at(1).at.x() - own.at(0).at.x() - first.advance;
        pairCovered_[pair] = true;
    }
}

int DisplayGlyphCache::slotOf(QChar c) const {
    if (c.unicode() < asciiSlot_.size()) return asciiSlot_[c.unicode()];
    const auto found = std::find(characters_.begin(), characters_.end(), c);
    return found == characters_.end() ? -1 : static_cast<int>(found - characters_.begin());
}

bool DisplayGlyphCache::covers(QStringView text) const {
    // The length limit keeps draw()'s fixed arrays in range.
    if (characters_.empty() || text.isEmpty() || text.size() > kMaxLength) return false;
    const std::size_t count = characters_.size();
    int previous = -1;
    for (QChar c : text) {
        const int slot = slotOf(c);
        if (slot < 0) return false;
        // Every neighbouring pair must have shaped as its two cached glyphs.
        if (previous >= 0 && !pairCovered_[static_cast<std::size_t>(previous) * count +
                                           static_cast<std::size_t>(slot)])
            return false;
        previous = slot;
    }
    return true;
}

void DisplayGlyphCache::place(QStringView text, qreal* x) const {
    const std::size_t count = characters_.size();
    qreal at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        x[i] = at;
        const auto slot = static_cast<std::size_t>(slotOf(text[i]));
        at += glyphs_[slot].advance;
        if (i + 1 < text.size())
            at += kerning_[slot * count + static_cast<std::size_t>(slotOf(text[i + 1]))];
    }
    x[text.size()] = at;
}

qreal DisplayGlyphCache::ascent(QStringView text) const {
    // The largest ascent among the characters' lines shaped alone.
    qreal result = 0;
    for (QChar c : text)
        result = std::max(result, glyphs_[static_cast<std::size_t>(slotOf(c))].ascent);
    return result;
}

qreal DisplayGlyphCache::inkLeft(QChar c) const {
    return glyphs_[static_cast<std::size_t>(slotOf(c))].inkLeft;
}

qreal DisplayGlyphCache::inkRight(QChar c) const {
    return glyphs_[static_cast<std::size_t>(slotOf(c))].inkRight;
}

void DisplayGlyphCache::draw(QPainter& painter, QPointF origin, QStringView text, const qreal* x,
                             int first, int last) const {
    // Consecutive glyphs of one font go in one run, in text order, as the layout draws them.
    int i = first;
    while (i <= last) {
        const int font = glyphs_[static_cast<std::size_t>(slotOf(text[i]))].font;
        int n = 0;
        for (; i <= last; ++i) {
            const Glyph& glyph = glyphs_[static_cast<std::size_t>(slotOf(text[i]))];
            if (glyph.font != font) break;
            // Positions already include the origin, so the run is drawn at (0, 0).
            indexes_[static_cast<std::size_t>(n)] = glyph.index;
            positions_[static_cast<std::size_t>(n)] = QPointF(origin.x() + x[i], origin.y());
            ++n;
        }
        QGlyphRun& run = runs_[static_cast<std::size_t>(font)];
        run.setRawData(indexes_.data(), positions_.data(), n);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

}  // namespace tavimor
