#pragma once
// What every fuzz target of the client shares: one engine for the whole
// process (as the tests make one per test: a manual clock at a fixed date,
// a fixed time zone and seed, a 320x480 frame with the game's design size),
// a writable folder of its own, and the log silenced. An input is one
// outside text or file: a target reads it, feeds it to its parser on the
// game's own road, and lets go of what it built before the next input.
#include <cstddef>
#include <cstdint>
#include <string>

namespace lumen {
class Engine;
}

namespace fuzz {

// An input whose first line names what the rest is fed to (a table file,
// a record class, a layout, a reply road); a name that no entry has makes
// the input do nothing.
struct NamedInput {
    std::string name;
    std::string body;
};
NamedInput splitName(const uint8_t* data, size_t size);
std::string textOf(const uint8_t* data, size_t size);

// The process's engine, made on the first call: assets in an empty folder
// of its own, no search paths (the JSON bridge, the records' own texts).
lumen::Engine& engine();
// The same engine with the packaged Resources as its assets and the game's
// own search paths, where a target needs the tables, layouts and sheets:
// a file written under the writable folder hides the packaged one, as a
// downloaded file does.
lumen::Engine& gameEngine();

// Writes a file under the writable folder as the resource update unpacks
// one (the file layer is told, so the next lookup sees it) and removes it
// again.
void writeDownload(const std::string& path, const std::string& bytes);
void removeDownload(const std::string& path);

// After each input: the autorelease pool drained, and every `every` inputs
// (1: each) every process-wide singleton reset, so that state a target
// does not want to carry from input to input does not build up.
void endInput(unsigned every = 1);

}  // namespace fuzz
