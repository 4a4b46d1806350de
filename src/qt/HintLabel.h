#pragma once

#include "core/form/FormsRuntime.h"

#include <QString>

#include <cstdint>

class QLabel;

namespace kelvaro {

// The hint's place: the hint, or a problem in the problem colour, shortened
// to the label's lines with the whole problem as its tooltip.
class HintLabel final : public Hint {
public:
    explicit HintLabel(QLabel& label);

    void showProblem(const Problem& problem) override;
    void clearProblem() override;

private:
    void show(const QString& text, std::uint32_t colour);

    QLabel& label_;
};

} // namespace kelvaro
