#include "qt/FittedToolTip.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

namespace kelvaro {

namespace {

QString withoutTrailingBlanks(QString line)
{
    while (!line.isEmpty() && line.back().isSpace()) {
        line.chop(1);
    }
    return line;
}

// The lines of text at width, as many as there are up to maxLines; the last
// one cut with "…" when more would follow.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int lastStart = 0;
    bool more = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (lines.size() == maxLines) {
            more = true;
            break;
        }
        line.setLineWidth(width);
        lastStart = line.textStart();
        lines << withoutTrailingBlanks(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    if (more) {
        // The rest of the text from the last line on is wider than the line:
        // eliding it keeps as much of the last line as fits beside the cut.
        lines.back() = QFontMetrics(font).elidedText(text.mid(lastStart), Qt::ElideRight, width);
    }
    return lines;
}

} // namespace

QString fittedToolTip(const QString& text, const QFont& font, QSize room)
{
    if (text.isEmpty()) {
        return {};
    }
    const int maxLines = std::max(1, room.height() / QFontMetrics(font).lineSpacing());
    const QStringList lines = wrappedLines(text, font, std::max(1, room.width()), maxLines);
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(u'\n').toHtmlEscaped()
        + QStringLiteral("</p>");
}

} // namespace kelvaro
