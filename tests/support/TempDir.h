#pragma once
#include <string>

// A folder of its own for one test, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

    static void makeDirs(const std::string& dir);
    // Writes a file, creating its folders; returns the path.
    static std::string writeFile(const std::string& path, const std::string& bytes);

private:
    std::string path_;
};
