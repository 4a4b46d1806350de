/*
 * Shows either the standing hint or a problem in one label. A problem's wording is chosen by
 * testing candidates against the label's contents rectangle, and its tooltip is removed when the
 * hint returns.
 */
#include "qt/HintLabel.h"

#include "core/form/ProblemText.h"
#include "core/form/WindowDefinition.h"
#include "qt/QtText.h"

#include <QLabel>

namespace kelvaro {

HintLabel::HintLabel(QLabel& label)
    : label_(label)
{
}

void HintLabel::showProblem(const Problem& problem)
{
    const QFontMetrics metrics(label_.font());
    const QRect room = label_.contentsRect();
    const auto fits = [&](const Text& candidate) {
        // The measuring rectangle is ten times the label's height, leaving room to wrap; the real
        // height and width are compared afterwards.
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, room.width(), 10 * room.height()), Qt::TextWordWrap, toQString(candidate));
        return needed.height() <= room.height() && needed.width() <= room.width();
    };
    show(toQString(shortenedToFit(problem, fits)), problemColour);
    label_.setToolTip(toQString(wording(problem)));
}

void HintLabel::clearProblem()
{
    const ControlDefinition& hint = definitionOf(Control::HintLabel);
    show(toQString(Text(hint.startText)), *hint.textColour);
    label_.setToolTip({});
}

void HintLabel::show(const QString& text, std::uint32_t colour)
{
    QPalette palette = label_.palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    label_.setPalette(palette);
    label_.setText(text);
}

} // namespace kelvaro
