#pragma once
#include <string>

#include <json/value.h>

#include "engine/base/Ref.h"

// The bridge to the distribution channel's account service on the Java
// side: starts the channel's sign-in and receives its result. Lives for the
// whole run.
class platform_info : public lumen::Ref {
public:
    static platform_info* shared();
    // Forgets the sign-in (the next access starts signed out).
    static void clear();

    // Asks the host's activity to open the channel's sign-in.
    void begin_platform_login();
    // The channel's JSON result, on the engine thread: records the outcome
    // and posts "PLATFORM_INFO_PLATFORM_LOGIN_OK", or
    // "PLATFORM_INFO_PLATFORM_LOGIN_FAIELD" and opens the sign-in again.
    void login_success(const std::string& text);
    void login_failed();

    // From the host's own thread: the text is copied and handled on the
    // engine thread at its next frame.
    static void post_login_result(const std::string& text);

    bool get_is_login() const { return is_login_; }
    const std::string& get_sid() const { return sid_; }
    int get_login_type() const { return login_type_; }

private:
    platform_info() = default;

    std::string login_text_;
    Json::Value login_value_;
    std::string text_a_;
    std::string text_b_;
    std::string text_c_;
    std::string sid_;
    bool is_login_ = false;
    int login_type_ = 2;
};
