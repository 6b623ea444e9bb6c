#pragma once
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

// The demo's gate root: application version 1, the three game servers of
// the packaged server list, and one package of resource version 2
// ("packages/res_2.zip") holding a folder entry "Json/" and a new
// "Json/tip.json".
class SampleRoot {
public:
    static constexpr const char* kPackageFile = "res_2.zip";
    static constexpr int kPackageVer = 2;

    // Writes the root into `dir` unless a "gate.json" is there already;
    // false with `error` set when a file cannot be written.
    static bool ensure(const std::string& dir, std::string& error);

    // A zip of these entries (a name ending with "/" is a folder) written
    // with minizip; false when it cannot be written.
    static bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);
};

}  // namespace gameserver
