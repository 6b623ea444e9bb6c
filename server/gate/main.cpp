// gate_server: the bundled gate. Serves a gate root (--root, or --sample,
// which writes the demo root first), prints "listening on 127.0.0.1:N" as
// its first line, serves until SIGINT or SIGTERM, and exits 0.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "server/gate/GateCatalog.h"
#include "server/gate/GateOptions.h"
#include "server/gate/GateServer.h"
#include "server/gate/SampleRoot.h"

using gameserver::GateOptions;

int main(int argc, char** argv) {
    const GateOptions options = GateOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.action == GateOptions::Action::Help) {
        std::fputs(GateOptions::usage(), stdout);
        return 0;
    }
    if (options.action == GateOptions::Action::Fail) {
        std::fprintf(stderr, "gate_server: %s\n%s", options.error.c_str(), GateOptions::usage());
        return 2;
    }
    std::string error;
    if (options.sample && !gameserver::SampleRoot::ensure(options.root, error)) {
        std::fprintf(stderr, "gate_server: %s\n", error.c_str());
        return 1;
    }
    gameserver::GateCatalog catalog;
    if (!catalog.load(options.root, error)) {
        std::fprintf(stderr, "gate_server: %s\n", error.c_str());
        return 1;
    }
    // The signals are taken by one waiting thread; every other thread,
    // the HTTP workers included, keeps them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    gameserver::GateServer server(std::move(catalog), options.root);
    if (!server.bind(options.port)) {
        std::fprintf(stderr, "gate_server: cannot listen on 127.0.0.1:%u\n", static_cast<unsigned>(options.port));
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.port()));
    std::fflush(stdout);
    std::thread waiter([&server, &stopSignals] {
        int number = 0;
        sigwait(&stopSignals, &number);
        server.stop();
    });
    server.run();
    // Ends the waiter when the gate stopped by itself.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
