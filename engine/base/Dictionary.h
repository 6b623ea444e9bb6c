#pragma once
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace lumen {

// A string-keyed map of retained objects (ids are keyed as "%d" text).
// Iteration follows insertion order; setting an existing key moves it to
// the end.
class Dictionary : public Ref {
public:
    using Entry = std::pair<std::string, Ref*>;

    Dictionary() = default;
    static Dictionary* create();
    static std::string key(int id);  // "%d"

    size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Setting null is refused and logged.
    bool set(const std::string& key, Ref* obj);
    Ref* get(const std::string& key) const;
    template <class T>
    T* get(const std::string& key) const {
        return as<T>(get(key));
    }
    bool contains(const std::string& key) const { return index_.count(key) != 0; }
    bool remove(const std::string& key);
    void clear();

    std::vector<std::string> keys() const;
    std::list<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::list<Entry>::const_iterator end() const { return entries_.end(); }

protected:
    ~Dictionary() override;

private:
    std::list<Entry> entries_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace lumen
