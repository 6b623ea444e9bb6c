// The desktop host: plays the phone's part for the game library on a
// developer machine. It creates the surface, drives the frames on a
// simulated clock and prints what a player would see: each screen change
// (in the game, each page and popup), each request kind sent and the "ret"
// of each reply and, when asked, the node tree. Unless told not to, it
// walks the game as a player would, from the login into the game and
// through its hub (the demo walk), or into the game and through the
// tutorial battle (--tutorial), and fails when a step does not happen in
// time.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "DesktopHost.h"
#include "GameStartup.h"
#include "LoginScene/NoticeManager.h"
#include "LoginScene/NoticeObject.h"
#include "Protocol/RequestManager.h"
#include "Protocol/SocketManager.h"
#include "Util/TimeUtil.h"
#include "engine/lumen.h"
#include "host/walk/BattleWatch.h"
#include "host/walk/DemoWalk.h"
#include "host/walk/TutorialWalk.h"
#include "host/walk/TutorialWatch.h"
#include "host/walk/Walk.h"
#include "host/walk/WalkStep.h"

namespace {

// Simulated seconds the host runs on after the walk is done, so that what
// the last screen asks on entering is answered and printed.
constexpr double kAfterWalkSeconds = 2.0;
constexpr double kNoWalkSeconds = 3.0;

struct Options {
    int frameWidth = 320;
    int frameHeight = 480;
    double seconds = -1;  // not given
    bool walk = true;
    bool tutorial = false;  // the tutorial battle in place of the walk's hub
    std::string player = "demo";
    bool realtime = false;
    bool tree = false;
    bool verbose = false;
    std::string assets = GAME_RESOURCES_DIR;
    std::string writable;
    std::string notice;        // a marquee text shown at launch
    int leaveBattleAfter = 0;  // actions played; 0: play every battle out
};

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: game_host [options]\n"
                 "  --frame WxH      device frame in pixels (default 320x480)\n"
                 "  --hd             the 640x960 frame\n"
                 "  --no-walk        press nothing: stay on the login screen\n"
                 "  --tutorial       walk into the game, then play the tutorial battle to its lost panel\n"
                 "  --player NAME    the player the channel signs in (default demo): one ticket per name\n"
                 "  --seconds N      simulated seconds to run at most (default: 3 without the walk,\n"
                 "                   with the walk until it is done and 2 s more)\n"
                 "  --realtime       run the frames at their real pace\n"
                 "  --tree           print the node tree at the end\n"
                 "  --verbose        print the game's debug lines\n"
                 "  --assets DIR     the packaged resources (default: the repository's Resources)\n"
                 "  --writable DIR   the writable folder (default: demo-writable next to the program)\n"
                 "  --notice TEXT    scroll this notice across the top once, at launch\n"
                 "  --leave-battle-after N\n"
                 "                   end the run once N actions of a battle have arrived (the next\n"
                 "                   run on the same store resumes the battle)\n"
                 "  --help           this text\n");
}

bool parseCount(const char* text, int& count) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 100000) return false;
    count = static_cast<int>(value);
    return true;
}

bool parseFrame(const char* text, Options& options) {
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 || w > 10000 || h > 10000) {
        return false;
    }
    options.frameWidth = w;
    options.frameHeight = h;
    return true;
}

bool parseSeconds(const char* text, Options& options) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= 0) || value > 3600) return false;
    options.seconds = value;
    return true;
}

std::string programFolder(const char* argv0) {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(argv0);
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The names of the current screen and, in the game, its current page and
// the popups over it ("GameLayer / HomePageLayer + RoleDetailLayer").
std::string whatIsShown() {
    std::string shown = WalkStep::currentScreen();
    if (shown.empty()) return "nothing";
    const std::string page = WalkStep::currentPage();
    if (!page.empty()) shown += " / " + page;
    for (const std::string& popup : WalkStep::popups()) shown += " + " + popup;
    return shown;
}

// The frames of the run on the simulated clock, each line printed with the
// simulated time.
class Frames {
public:
    static constexpr double kFrame = 1.0 / 60;

    Frames(lumen::Engine& engine, DesktopHost& host, const Options& options)
        : engine_(engine),
          host_(host),
          realtime_(options.realtime),
          leaveBattleAfter_(options.leaveBattleAfter),
          battle_([this](const std::string& line) { print(line); }),
          tutorial_(lumen::make<TutorialWatch>([this](const std::string& line) { print(line); })) {}

    double now() const { return static_cast<double>(engine_.elapsedMicros()) / 1e6; }
    // After the screen change, if there was one since the last line.
    void print(const std::string& line) {
        noteScreen();
        printLine(line);
    }

    // One frame, unless the game ended itself, the time is up or the battle
    // is to be left (false).
    bool run(double until) {
        if (host_.exitRequested() || now() >= until || leftBattle()) return false;
        noteScreen();
        GameStartup::drawFrame(kFrame);
        host_.update(now());
        battle_.look();
        tutorial_->look();
        if (realtime_) std::this_thread::sleep_for(std::chrono::microseconds(16667));
        return true;
    }

    bool leftBattle() const { return leaveBattleAfter_ > 0 && battle_.actionsArrived() >= leaveBattleAfter_; }

private:
    void printLine(const std::string& line) const { std::printf("[%6.2fs] %s\n", now(), line.c_str()); }
    void noteScreen() {
        std::string shown = whatIsShown();
        if (shown == shown_) return;
        printLine("screen: " + shown);
        shown_ = shown;
    }

    lumen::Engine& engine_;
    DesktopHost& host_;
    bool realtime_;
    int leaveBattleAfter_;
    BattleWatch battle_;
    lumen::RefPtr<TutorialWatch> tutorial_;
    std::string shown_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            usage(stdout);
            return 0;
        } else if (std::strcmp(arg, "--hd") == 0) {
            options.frameWidth = 640;
            options.frameHeight = 960;
        } else if (std::strcmp(arg, "--no-walk") == 0) {
            options.walk = false;
        } else if (std::strcmp(arg, "--tutorial") == 0) {
            options.tutorial = true;
        } else if (std::strcmp(arg, "--player") == 0 && hasValue && argv[i + 1][0] != '\0') {
            options.player = argv[++i];
        } else if (std::strcmp(arg, "--realtime") == 0) {
            options.realtime = true;
        } else if (std::strcmp(arg, "--tree") == 0) {
            options.tree = true;
        } else if (std::strcmp(arg, "--verbose") == 0) {
            options.verbose = true;
        } else if (std::strcmp(arg, "--frame") == 0 && hasValue && parseFrame(argv[i + 1], options)) {
            ++i;
        } else if (std::strcmp(arg, "--seconds") == 0 && hasValue && parseSeconds(argv[i + 1], options)) {
            ++i;
        } else if (std::strcmp(arg, "--assets") == 0 && hasValue) {
            options.assets = argv[++i];
        } else if (std::strcmp(arg, "--writable") == 0 && hasValue) {
            options.writable = argv[++i];
        } else if (std::strcmp(arg, "--leave-battle-after") == 0 && hasValue &&
                   parseCount(argv[i + 1], options.leaveBattleAfter)) {
            ++i;
        } else if (std::strcmp(arg, "--notice") == 0 && hasValue) {
            options.notice = argv[++i];
        } else {
            std::fprintf(stderr, "game_host: bad option or value: %s\n", arg);
            usage(stderr);
            return 2;
        }
    }
    if (options.writable.empty()) options.writable = programFolder(argv[0]) + "/demo-writable";
    // Line by line, so the lines keep their order beside the service threads' own.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    bool verbose = options.verbose;
    lumen::setLogSink([verbose](const lumen::LogRecord& record) {
        if (verbose || record.level == lumen::LogLevel::Error) {
            std::fprintf(stderr, "%c/%s: %s\n", record.level == lumen::LogLevel::Error ? 'E' : 'D', record.tag.c_str(),
                         record.text.c_str());
        }
    });

    auto host = std::make_shared<DesktopHost>(options.player);
    GameStartup::setHost(host);
    GameStartup::setPaths(options.assets, options.writable);
    if (options.seconds < 0 && !options.walk) options.seconds = kNoWalkSeconds;
    const bool timed = options.seconds >= 0;
    const double until = timed ? options.seconds : std::numeric_limits<double>::infinity();
    std::printf("frame %dx%d, player %s, %s", options.frameWidth, options.frameHeight, options.player.c_str(),
                !options.walk      ? "staying on the login screen"
                : options.tutorial ? "walking into the game to the tutorial battle"
                                   : "walking into the game");
    if (timed) std::printf(", for %.1f simulated seconds at most", options.seconds);
    std::printf("\n");
    GameStartup::surfaceCreated(options.frameWidth, options.frameHeight);
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) {
        std::fprintf(stderr, "game_host: the game did not start\n");
        return 1;
    }
    // The writable folder is the game's to fill (downloads, settings).
    engine->files().createDirectory(options.writable);
    if (!options.notice.empty()) {
        // One notice, shown once while the host runs.
        NoticeObject* notice = NoticeObject::create();
        notice->setText(options.notice);
        notice->setEndTime(TimeUtil::get_system_tick_m() + static_cast<int>(std::min(until, 60.0)) + 1);
        notice->setRepeatCount(1);
        NoticeManager::shareManager()->toShowLayerWait(notice);
    }

    Frames frames(*engine, *host, options);
    RequestManager::setWatcher([&frames](const RequestManager::Passage& passage) {
        if (passage.reply) {
            frames.print("reply: " + passage.kind() + " ret " + std::to_string(passage.ret));
        } else {
            frames.print("request: " + passage.kind());
        }
    });
    int status = 0;
    std::string walkFailure;
    if (options.walk) {
        Walk walk(
            options.tutorial ? TutorialWalk::steps() : DemoWalk::steps(),
            [&frames, until] { return frames.run(until); },
            [&frames](const std::string& line) { frames.print("walk: " + line); });
        Walk::Result result = walk.run(*engine);
        if (result == Walk::Result::Failed) {
            status = 1;
            walkFailure = walk.stoppedAt();
        }
        if (result == Walk::Result::Finished) walk.settle(*engine, kAfterWalkSeconds);
    } else {
        while (frames.run(until)) {
        }
    }
    RequestManager::setWatcher(nullptr);
    if (options.tree) std::printf("%s", lumen::dumpTree(engine->director().runningScene()).c_str());
    if (host->exitRequested()) std::printf("[host] the game ended itself\n");
    if (frames.leftBattle()) {
        std::printf("[host] left the battle after %d actions: the next run on this store resumes it\n",
                    options.leaveBattleAfter);
    }
    if (status != 0) std::fprintf(stderr, "game_host: the walk failed at the step: %s\n", walkFailure.c_str());
    SocketManager::shutdown();
    GameStartup::shutdown();
    lumen::setLogSink(nullptr);
    return status;
}
