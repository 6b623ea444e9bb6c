#include "Util/Singletons.h"

#include <algorithm>
#include <mutex>

namespace {
std::mutex& resetsMutex() {
    static std::mutex m;
    return m;
}
std::vector<Singletons::Reset>& resets() {
    static std::vector<Singletons::Reset>* list = new std::vector<Singletons::Reset>();  // for the whole process
    return *list;
}
}  // namespace

void Singletons::join(Reset reset) {
    std::lock_guard<std::mutex> lock(resetsMutex());
    std::vector<Reset>& list = resets();
    if (std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
}

void Singletons::resetAll() {
    std::vector<Reset> list;
    {
        // A reset may build another singleton: it runs without the lock.
        std::lock_guard<std::mutex> lock(resetsMutex());
        list = resets();
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}
