#pragma once

#include <string>

namespace kelvaro::testing {

// Names each row of a table of cases after its name field.
struct CaseName {
    template <typename Info> std::string operator()(const Info& row) const
    {
        return row.param.name;
    }
};

} // namespace kelvaro::testing
