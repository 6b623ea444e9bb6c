#pragma once
#include <string>

// Reads whole files through the search paths (tables, the string table, the
// server list, the tutorial battle).
class FileUtil {
public:
    // The file's exact bytes; "" when it cannot be found or read.
    static std::string loadFileToPath(const std::string& name);
};
