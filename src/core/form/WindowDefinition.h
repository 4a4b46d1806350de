#pragma once

#include "core/form/Control.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvaro {

enum class ControlKind { ListBox, PushButton, TextField, Label };
enum class TextAlignment { Left, Centred };

// #RRGGBB; an empty optional is the platform's standard colour for the kind.
using Colour = std::optional<std::uint32_t>;

struct ControlDefinition {
    Control control;
    std::u16string_view name;
    ControlKind kind;
    std::u16string_view startText;
    // In twips from the top left corner of the client area.
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
    Colour textColour;
    Colour background;
    TextAlignment alignment;
};

struct FontDefinition {
    std::u16string_view face;
    double pointSize;
    int weight;
};

struct WindowDefinition {
    std::u16string_view caption;
    int clientWidth;
    int clientHeight;
    FontDefinition font;
    // Front to back: a control lies in front of every control after it.
    std::array<ControlDefinition, controlCount> controls;
};

inline constexpr int twipsPerInch = 1440;

// A problem shown in the hint's place is in this colour on both platforms,
// the hint's own colour coming back with the hint.
inline constexpr std::uint32_t problemColour = 0xC00000;

// The list shows at most this many characters of an entry, then "…": both
// toolkits' lists fail or crawl on texts of millions of characters. The copy
// to the clipboard takes the whole entry all the same.
inline constexpr std::size_t longestShownEntry = 10000;
inline constexpr std::u16string_view entryCut = u"\u2026";

// What a screen reader calls the list, which no caption on the window names.
inline constexpr std::u16string_view routeListName = u"Routes";

// A code field and the caption that names it to a screen reader.
struct CaptionedField {
    Control field;
    Control caption;
};
inline constexpr std::array<CaptionedField, 2> captionedFields { {
    { Control::OriginField, Control::OriginCaption },
    { Control::DestinationField, Control::DestinationCaption },
} };

extern const WindowDefinition mainWindowDefinition;

const ControlDefinition& definitionOf(Control control);

// The controls that take the focus, in the order Tab visits them.
std::vector<const ControlDefinition*> tabOrder();

} // namespace kelvaro
