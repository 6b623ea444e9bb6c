#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Engine.h"

// Observes notification names and records each post (name, object), in
// order. An optional callback runs during delivery, to read state at that
// moment.
class NotificationRecorder : public lumen::Ref {
public:
    struct Post {
        std::string name;
        lumen::RefPtr<lumen::Ref> object;
    };

    static NotificationRecorder* create(std::initializer_list<std::string> names) {
        auto* recorder = lumen::make<NotificationRecorder>();
        for (const auto& name : names) recorder->listen(name);
        return recorder;
    }

    void listen(const std::string& name) {
        names_.push_back(name);
        lumen::Engine::current()->notifications().addObserver(
            this, notification_selector(NotificationRecorder::heardAny), name);
    }
    ~NotificationRecorder() override {
        if (lumen::Engine* engine = lumen::Engine::current()) engine->notifications().removeAllObservers(this);
    }

    const std::vector<Post>& posts() const { return posts_; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& p : posts_) out.push_back(p.name);
        return out;
    }
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const auto& p : posts_) n += p.name == name ? 1 : 0;
        return n;
    }
    void clear() { posts_.clear(); }
    std::function<void(const std::string& name, lumen::Ref* object)> onPost;

private:
    // One selector serves every name; the centre says which post it is
    // delivering.
    void heardAny(lumen::Ref* object) {
        std::string name = lumen::Engine::current()->notifications().delivering();
        posts_.push_back(Post{name, object});
        if (onPost) onPost(name, object);
    }

    std::vector<std::string> names_;
    std::vector<Post> posts_;
};
