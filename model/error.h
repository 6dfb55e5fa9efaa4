// The one exception the core throws: a message for the user that names the file and
// what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>

namespace glimmer {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The editor's own message for a file that is not of the format asked for.
inline constexpr const char* kErrorFileFormat = "Error file format";

}  // namespace glimmer
