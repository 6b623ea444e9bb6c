#pragma once
#include <string>

#include "engine/base/Ref.h"

// One game server of "service_list.json": where to connect, the name the
// login panel and the server list show, and the status icon of its row.
class service_address_object : public lumen::Ref {
public:
    // The keys of one server of "service_list.json".
    static constexpr const char* kId = "id";
    static constexpr const char* kName = "name";
    static constexpr const char* kAddress = "address";
    static constexpr const char* kPort = "port";
    static constexpr const char* kLive = "live";
    static constexpr const char* kStatus = "status";

    static service_address_object* create();
    // A server from the JSON text of one list element (autoreleased): a
    // missing or mistyped text reads "", a missing or mistyped integer 0.
    static service_address_object* createWithJson(const std::string& text);
    // Sets the address, id, live, name, port and status from the text; a
    // text that is not a JSON object leaves every field as it was.
    void initWithJson(const std::string& text);

    virtual int get_service_id() const { return id_; }
    virtual void set_service_id(int id) { id_ = id; }
    virtual int get_service_port() const { return port_; }
    virtual void set_service_port(int port) { port_ = port; }
    virtual int get_service_live() const { return live_; }
    virtual void set_service_live(int live) { live_ = live; }
    virtual int get_service_status() const { return status_; }
    virtual void set_service_status(int status) { status_ = status; }
    virtual std::string get_service_address() const { return address_; }
    virtual void set_service_address(const std::string& address) { address_ = address; }
    virtual std::string get_service_name() const { return name_; }
    virtual void set_service_name(const std::string& name) { name_ = name; }

protected:
    ~service_address_object() override = default;

private:
    int id_ = 0;
    int port_ = 0;
    int live_ = 0;
    int status_ = 0;
    std::string address_;
    std::string name_;
};
