/*
 * Splits one argument per call into a name and a value; the caller's index is the only state
 * carried between calls.
 */
#include "server/base/CommandLine.h"

namespace gameserver {

bool CommandLine::next(const std::vector<std::string>& args, size_t& k, std::initializer_list<const char*> valued,
                       std::string& name, std::string& value) {
    const std::string& arg = args[k];
    name = arg;
    value.clear();
    const size_t equals = arg.find('=');
    // The split is at the first '=', so "--a=b=c" gives the name "--a" and the value "b=c".
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
        return true;
    }
    for (const char* option : valued) {
        if (arg != option) continue;
        if (k + 1 >= args.size()) return false;
        value = args[++k];
        return true;
    }
    return true;
}

}  // namespace gameserver
