#include "tools/drive/script.h"

#include <fmt/core.h>

#include "platform/base/text.h"

namespace tools {

std::string_view Arguments::Word() {
    const std::string_view rest = Rest();
    const std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
    m_rest = rest.substr(word.size());
    return word;
}

float Arguments::Number() {
    const std::string_view word = Word();
    const std::optional<double> number = platform::ParseNumber(word);
    if (!number)
        throw CommandError(fmt::format("'{}' is not a number", word));
    return static_cast<float>(*number);
}

std::string_view Arguments::Rest() {
    if (IsEmpty())
        throw CommandError("an argument is missing");
    return platform::Trim(std::exchange(m_rest, {}));
}

bool Arguments::IsEmpty() const {
    return platform::IsBlank(m_rest);
}

} // namespace tools
