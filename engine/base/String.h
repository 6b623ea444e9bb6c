#pragma once
#include <string>

#include "engine/base/Ref.h"

namespace lumen {

// A boxed UTF-8 text for the engine's containers.
class String : public Ref {
public:
    explicit String(std::string text = std::string()) : text_(std::move(text)) {}
    static String* create(const std::string& text);

    const std::string& text() const { return text_; }

protected:
    ~String() override = default;

private:
    std::string text_;
};

}  // namespace lumen
