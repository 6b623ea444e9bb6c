#pragma once
#include <string>
#include <utility>
#include <vector>

// Writes zip packages with minizip's writer, as the gate's packages are
// made: entries in the given order, a name ending with "/" a folder entry.
class ZipMaker {
public:
    using Entry = std::pair<std::string, std::string>;  // name, bytes
    // False when the writer refused something.
    static bool write(const std::string& path, const std::vector<Entry>& entries);
};
