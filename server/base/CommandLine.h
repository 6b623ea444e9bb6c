#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

// What the command lines of the bundled servers share: options given as
// "--name value" or "--name=value", and a refusal that says why.
class CommandLine {
public:
    // Splits args[k] into `name` and `value`; a name in `valued` written
    // without "=" takes the next argument, and k moves past it. False when
    // that argument is missing.
    static bool next(const std::vector<std::string>& args, size_t& k, std::initializer_list<const char*> valued,
                     std::string& name, std::string& value);

    // Options whose action is Fail, with the reason.
    template <class Options>
    static Options refuse(std::string why) {
        Options options;
        options.action = Options::Action::Fail;
        options.error = std::move(why);
        return options;
    }
};

}  // namespace gameserver
