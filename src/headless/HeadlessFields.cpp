/*
 * Keeps the two code fields and the route header as plain text in memory. The overridden services
 * report to the observer before they read or write, while type and code, the user's side, reach
 * the same text unreported.
 */
#include "headless/HeadlessFields.h"

namespace kelvaro {

HeadlessFields::HeadlessFields(ServiceObserver* observer)
    : observer_(observer)
{
}

Text HeadlessFields::codeText(Airport airport)
{
    tell(observer_, "codeText", airport);
    return code(airport);
}

void HeadlessFields::setCodeText(Airport airport, const Text& text)
{
    tell(observer_, "setCodeText", airport, text);
    type(airport, text);
}

void HeadlessFields::setRouteHeader(const Text& text)
{
    tell(observer_, "setRouteHeader", text);
    routeHeader_ = text;
}

void HeadlessFields::type(Airport airport, Text text)
{
    (airport == Airport::Origin ? originCode_ : destinationCode_) = std::move(text);
}

const Text& HeadlessFields::code(Airport airport) const
{
    return airport == Airport::Origin ? originCode_ : destinationCode_;
}

} // namespace kelvaro
