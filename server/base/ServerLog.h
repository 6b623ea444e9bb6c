#pragma once
#include <string>

namespace gameserver {

// The server's own log: one line per event on standard error ("game_server:
// ..."). Standard output is kept for the listening line. Any thread may log.
class ServerLog {
public:
    static void line(const std::string& text);
    // Tests that provoke errors on purpose may quieten the log.
    static void setQuiet(bool quiet);
};

}  // namespace gameserver
