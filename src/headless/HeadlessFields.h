#pragma once

#include "core/form/FormsRuntime.h"
#include "headless/ServiceObserver.h"

namespace kelvaro {

// The code fields and the route header in memory.
class HeadlessFields final : public CodeFields {
public:
    explicit HeadlessFields(ServiceObserver* observer);

    Text codeText(Airport airport) override;
    void setCodeText(Airport airport, const Text& text) override;
    void setRouteHeader(const Text& text) override;

    // What the user types.
    void type(Airport airport, Text text);
    const Text& code(Airport airport) const;
    const Text& header() const
    {
        return routeHeader_;
    }

private:
    ServiceObserver* observer_;
    Text originCode_;
    Text destinationCode_;
    Text routeHeader_;
};

} // namespace kelvaro
