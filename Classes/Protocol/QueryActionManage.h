#pragma once
// The manager of queries: one send operation per query kind, register
// operations by reply key, and the dispatch of query replies. It is also
// what the player state asks to fetch list entries again by id.
#include <string>

#include "Protocol/QueryKinds.h"
#include "Protocol/RequestManager.h"

class QueryActionManage : public RequestManager {
public:
    static QueryActionManage* shareManager();
    // Releases the handler table and the endpoint and forgets them; the next
    // access builds both again (the endpoint with a new message number).
    static void clear();
    void init();
    // Connects CoreData's by-id re-fetches to the by-id queries (items 13,
    // cards 14, chips 44, equipment 51). Done once at launch.
    static void connectPlayerState();

    void action_query_send_logic(BaseMsgObject* message) { send(message); }

    QUERY_KINDS(KIND_SEND_DECLARE)
    QUERY_KINDS(KIND_QUERY_REGISTER_DECLARE)

protected:
    ~QueryActionManage() override = default;

private:
    QueryActionManage();
};
