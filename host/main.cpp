// The desktop host: plays the phone's part for the game library on a
// developer machine. It creates the engine on a simulated clock, runs the
// frames and prints what a player would see.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/lumen.h"

namespace {

struct Options {
    int frameWidth = 320;
    int frameHeight = 480;
    double seconds = 3.0;
};

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: game_host [--frame WxH] [--seconds N]\n"
                 "  --frame WxH   device frame in pixels (default 320x480)\n"
                 "  --seconds N   simulated seconds to run (default 3)\n"
                 "  --help        this text\n");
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

// A small scene: a spinning emblem, a panel sliding in and a clock label
// ticking once a second.
class DemoLayer : public lumen::Node {
public:
    void onEnter() override {
        Node::onEnter();
        schedule(timer_selector(DemoLayer::tick), 1.0f);
    }
    void tick(float) {
        ++ticks_;
        std::printf("[%.2fs] tick %d\n", lumen::Engine::current()->elapsedMicros() / 1e6, ticks_);
    }

private:
    int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            usage(stdout);
            return 0;
        }
        bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--frame") == 0 && hasValue && parseFrame(argv[i + 1], options)) {
            ++i;
        } else if (std::strcmp(arg, "--seconds") == 0 && hasValue && parseSeconds(argv[i + 1], options)) {
            ++i;
        } else {
            std::fprintf(stderr, "game_host: bad option or value: %s\n", arg);
            usage(stderr);
            return 2;
        }
    }

    lumen::Engine engine;
    engine.view().setFrameSize(lumen::Size(static_cast<float>(options.frameWidth),
                                           static_cast<float>(options.frameHeight)));
    engine.view().setDesignResolution(lumen::Size(320, 480), lumen::View::Policy::FixedWidth);

    lumen::Scene* scene = lumen::Scene::create();
    auto* layer = lumen::make<DemoLayer>();
    layer->setContentSize(engine.director().winSize());
    scene->addChild(layer);

    lumen::Node* emblem = lumen::Node::create();
    emblem->setPosition(160, 300);
    emblem->setContentSize(lumen::Size(64, 64));
    layer->addChild(emblem, 1, 7);
    emblem->runAction(lumen::RepeatForever::create(lumen::RotateTo::create(1.0f, 180)));

    lumen::Node* panel = lumen::Node::create();
    panel->setPosition(-320, 40);
    panel->setContentSize(lumen::Size(300, 120));
    layer->addChild(panel, 2);
    panel->runAction(lumen::Sequence::create(
        {lumen::DelayTime::create(0.5f), lumen::MoveTo::create(0.3f, lumen::Point(10, 40)),
         lumen::CallFunc::create([] { std::printf("panel in place\n"); })}));

    engine.director().run(scene);
    std::printf("frame %dx%d, visible %gx%g, running %.1f simulated seconds\n", options.frameWidth,
                options.frameHeight, static_cast<double>(engine.director().winSize().width),
                static_cast<double>(engine.director().winSize().height), options.seconds);
    engine.advance(options.seconds);
    std::printf("%s", lumen::dumpTree(scene).c_str());
    return 0;
}
