#pragma once

#include "core/form/Control.h"
#include "core/text/Text.h"

#include <string>
#include <string_view>

namespace kelvaro {

// Told of every service call before the service acts: the service's name and
// its arguments as UTF-8, separated by commas. What it throws, the service
// throws, having done nothing.
class ServiceObserver {
public:
    virtual void calling(std::string_view service, std::string_view arguments) = 0;

protected:
    ~ServiceObserver() = default;
};

std::string argumentText(const Text& text);
std::string argumentText(Airport airport);
std::string argumentText(float number);

// Tells the observer, where there is one, of a call to the service.
template <typename... Arguments>
void tell(ServiceObserver* observer, std::string_view service, const Arguments&... arguments)
{
    if (observer == nullptr) {
        return;
    }
    std::string joined;
    bool first = true;
    [[maybe_unused]] const auto join = [&](const std::string& argument) {
        joined += first ? "" : ",";
        joined += argument;
        first = false;
    };
    (join(argumentText(arguments)), ...);
    observer->calling(service, joined);
}

} // namespace kelvaro
