#pragma once
// One reward dropped by a battle: the drop row it names and the count. Its
// accessors are named getdrop_... (no separator after get).
#include <string>

#include "GameData/drop_objectObject.h"
#include "PoCpp/MemberRecord.h"

#define dropObject_KEYS(I) I("drp", drop_object_id) I("cnt", drop_count)

#define DROP_OBJECT_ACCESS(KEY, NAME)                 \
    virtual int get##NAME() const { return NAME##_; } \
    virtual void set##NAME(int value) { NAME##_ = value; }
#define DROP_OBJECT_READ(KEY, NAME) set##NAME(readInt(data, KEY));
#define DROP_OBJECT_FIELD(KEY, NAME) int NAME##_ = 0;

class dropObject : public MemberRecord {
public:
    static dropObject* create(const std::string& text) { return createRecord<dropObject>(text); }
    dropObject_KEYS(DROP_OBJECT_ACCESS)
        // The "drop_object" row of the id, null when there is none.
        virtual drop_objectObject* getdrop_config() const {
        return drop_config_.get();
    }
    virtual void setdrop_config(drop_objectObject* row) { drop_config_ = row; }

protected:
    ~dropObject() override = default;
    void readValues(const Json::Value& data) override { dropObject_KEYS(DROP_OBJECT_READ) }
    void deriveRows() override;

private:
    dropObject_KEYS(DROP_OBJECT_FIELD) lumen::RefPtr<drop_objectObject> drop_config_;
};
