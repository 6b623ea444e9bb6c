#pragma once
// The helpers of the request-kind tables (ActionKinds.h, QueryKinds.h).
//
// A kind's parameters are written as pairs (type, name), in the order they
// are passed and put on the wire: I an integer, T a text, L a list of ids
// (an engine array, sent as the JSON array of its elements).
//
//   KIND_FOR_EACH(KIND_SIGNATURE, KIND_COMMA, (I, card_id), (I, add_exp))
//       -> int card_id , int add_exp
#include <string>

namespace lumen {
class Array;
}

#define KIND_TYPE_I int
#define KIND_TYPE_T const std::string&
#define KIND_TYPE_L lumen::Array*

#define KIND_SIGNATURE(TYPE, NAME) KIND_TYPE_##TYPE NAME
#define KIND_ARGUMENT(TYPE, NAME) NAME
#define KIND_PUT(TYPE, NAME) BaseMsgObject::putParam(params, #NAME, NAME);
#define KIND_COMMA() ,
#define KIND_NOTHING()

#define KIND_FE_1(M, S, a) M a
#define KIND_FE_2(M, S, a, ...) M a S() KIND_FE_1(M, S, __VA_ARGS__)
#define KIND_FE_3(M, S, a, ...) M a S() KIND_FE_2(M, S, __VA_ARGS__)
#define KIND_FE_4(M, S, a, ...) M a S() KIND_FE_3(M, S, __VA_ARGS__)
#define KIND_FE_5(M, S, a, ...) M a S() KIND_FE_4(M, S, __VA_ARGS__)
#define KIND_FE_6(M, S, a, ...) M a S() KIND_FE_5(M, S, __VA_ARGS__)
#define KIND_FE_PICK(_1, _2, _3, _4, _5, _6, NAME, ...) NAME
// M applied to every pair, S() between two; nothing for no pairs.
#define KIND_FOR_EACH(M, S, ...)                                                                            \
    __VA_OPT__(KIND_FE_PICK(__VA_ARGS__, KIND_FE_6, KIND_FE_5, KIND_FE_4, KIND_FE_3, KIND_FE_2, KIND_FE_1)( \
        M, S, __VA_ARGS__))

// The columns of a kind row, in order:
//   NO     the number the reply carries, which picks the dispatch entry
//   SENT   the number the request is sent with (as a rule NO)
//   K      the kind's name
//   PCLS   its parameter class
//   PARAM  GEN: the table makes the class; OWN: written by hand
//   SEND   the manager's send operation
//   SMODE  GEN: the table makes it; OWN: written by hand
//   REG    the name in the register operations (register_target_<pfx>_REG)
//   RMODE  BOTH: register and un-register; ONLY: register only; NONE;
//          ODD: register, and un-register named un_register_target_REG
//   KEY    the reply key, "NOTIFICATION_NET_FOR_" #KEY
//   STEP   the result step class
//   SKIND  NOP: a step that does nothing; OWN: written by hand; NONE: a
//          dispatch entry without a step; NODISPATCH: no entry at all
//   ...    the parameters
#define KIND_KEY(KEY) "NOTIFICATION_NET_FOR_" #KEY

// ---- parameter classes ------------------------------------------------------

#define KIND_PARAM_CLASS_GEN(SENT, PCLS, ...)                                        \
    class PCLS : public BaseMsgObject {                                              \
    public:                                                                          \
        static PCLS* create(KIND_FOR_EACH(KIND_SIGNATURE, KIND_COMMA, __VA_ARGS__)); \
        void init(KIND_FOR_EACH(KIND_SIGNATURE, KIND_COMMA, __VA_ARGS__));           \
                                                                                     \
    protected:                                                                       \
        ~PCLS() override = default;                                                  \
    };
#define KIND_PARAM_CLASS_OWN(SENT, PCLS, ...)
#define KIND_PARAM_CLASS(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_PARAM_CLASS_##PARAM(SENT, PCLS, __VA_ARGS__)

#define KIND_PARAM_DEFINE_GEN(SENT, PCLS, ...)                                   \
    PCLS* PCLS::create(KIND_FOR_EACH(KIND_SIGNATURE, KIND_COMMA, __VA_ARGS__)) { \
        PCLS* message = lumen::make<PCLS>();                                     \
        message->init(KIND_FOR_EACH(KIND_ARGUMENT, KIND_COMMA, __VA_ARGS__));    \
        return message;                                                          \
    }                                                                            \
    void PCLS::init(KIND_FOR_EACH(KIND_SIGNATURE, KIND_COMMA, __VA_ARGS__)) {    \
        setMsgType(SENT);                                                        \
        lumen::Dictionary* params = lumen::Dictionary::create();                 \
        KIND_FOR_EACH(KIND_PUT, KIND_NOTHING, __VA_ARGS__)                       \
        setMsgParams(params);                                                    \
    }
#define KIND_PARAM_DEFINE_OWN(SENT, PCLS, ...)
#define KIND_PARAM_DEFINE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_PARAM_DEFINE_##PARAM(SENT, PCLS, __VA_ARGS__)

// ---- manager operations (PFX is action or query) -------------------------------

#define KIND_SEND_DECLARE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    void SEND(KIND_FOR_EACH(KIND_SIGNATURE, KIND_COMMA, __VA_ARGS__));

#define KIND_SEND_DEFINE_GEN(MANAGER, FORWARD, PCLS, SEND, ...)                       \
    void MANAGER::SEND(KIND_FOR_EACH(KIND_SIGNATURE, KIND_COMMA, __VA_ARGS__)) {      \
        FORWARD(PCLS::create(KIND_FOR_EACH(KIND_ARGUMENT, KIND_COMMA, __VA_ARGS__))); \
    }
#define KIND_SEND_DEFINE_OWN(MANAGER, FORWARD, PCLS, SEND, ...)

#define KIND_REGISTER_DECLARE_BOTH(PFX, REG)                                         \
    void register_target_##PFX##_##REG(lumen::Ref* target, SEL_SInvocation handler); \
    void un_register_target_##PFX##_##REG(lumen::Ref* target);
#define KIND_REGISTER_DECLARE_ONLY(PFX, REG) \
    void register_target_##PFX##_##REG(lumen::Ref* target, SEL_SInvocation handler);
#define KIND_REGISTER_DECLARE_NONE(PFX, REG)
#define KIND_REGISTER_DECLARE_ODD(PFX, REG)                                          \
    void register_target_##PFX##_##REG(lumen::Ref* target, SEL_SInvocation handler); \
    void un_register_target_##REG(lumen::Ref* target);

#define KIND_REGISTER_DEFINE_ON(MANAGER, NAME, KEY)                    \
    void MANAGER::NAME(lumen::Ref* target, SEL_SInvocation handler) {  \
        addTargetActionWithForKeyName(KIND_KEY(KEY), target, handler); \
    }
#define KIND_UNREGISTER_DEFINE_ON(MANAGER, NAME, KEY) \
    void MANAGER::NAME(lumen::Ref* target) { removeTargetActionWithForKeyName(KIND_KEY(KEY), target); }
#define KIND_REGISTER_DEFINE_BOTH(MANAGER, PFX, REG, KEY)                \
    KIND_REGISTER_DEFINE_ON(MANAGER, register_target_##PFX##_##REG, KEY) \
    KIND_UNREGISTER_DEFINE_ON(MANAGER, un_register_target_##PFX##_##REG, KEY)
#define KIND_REGISTER_DEFINE_ONLY(MANAGER, PFX, REG, KEY) \
    KIND_REGISTER_DEFINE_ON(MANAGER, register_target_##PFX##_##REG, KEY)
#define KIND_REGISTER_DEFINE_NONE(MANAGER, PFX, REG, KEY)
#define KIND_REGISTER_DEFINE_ODD(MANAGER, PFX, REG, KEY)                 \
    KIND_REGISTER_DEFINE_ON(MANAGER, register_target_##PFX##_##REG, KEY) \
    KIND_UNREGISTER_DEFINE_ON(MANAGER, un_register_target_##REG, KEY)

// The two managers' rows.
#define KIND_ACTION_REGISTER_DECLARE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_REGISTER_DECLARE_##RMODE(action, REG)
#define KIND_QUERY_REGISTER_DECLARE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_REGISTER_DECLARE_##RMODE(query, REG)
#define KIND_ACTION_REGISTER_DEFINE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_REGISTER_DEFINE_##RMODE(ActionManage, action, REG, KEY)
#define KIND_QUERY_REGISTER_DEFINE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_REGISTER_DEFINE_##RMODE(QueryActionManage, query, REG, KEY)
#define KIND_ACTION_SEND_DEFINE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_SEND_DEFINE_##SMODE(ActionManage, action_send_logic, PCLS, SEND, __VA_ARGS__)
#define KIND_QUERY_SEND_DEFINE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_SEND_DEFINE_##SMODE(QueryActionManage, action_query_send_logic, PCLS, SEND, __VA_ARGS__)

// ---- result steps and dispatch entries -------------------------------------------

#define KIND_STEP_DECLARE_NOP(STEP)                  \
    class STEP {                                     \
    public:                                          \
        static void process(BaseReusltData* result); \
    };
#define KIND_STEP_DECLARE_OWN(STEP) KIND_STEP_DECLARE_NOP(STEP)
#define KIND_STEP_DECLARE_NONE(STEP)
#define KIND_STEP_DECLARE_NODISPATCH(STEP)
#define KIND_STEP_DECLARE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_STEP_DECLARE_##SKIND(STEP)

#define KIND_STEP_DEFINE_NOP(STEP) \
    void STEP::process(BaseReusltData*) {}
#define KIND_STEP_DEFINE_OWN(STEP)
#define KIND_STEP_DEFINE_NONE(STEP)
#define KIND_STEP_DEFINE_NODISPATCH(STEP)
#define KIND_STEP_DEFINE(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_STEP_DEFINE_##SKIND(STEP)

// One entry of a manager's dispatch table: {number, reply key, step}.
#define KIND_ENTRY_NOP(NO, KEY, STEP) {NO, KIND_KEY(KEY), &STEP::process},
#define KIND_ENTRY_OWN(NO, KEY, STEP) {NO, KIND_KEY(KEY), &STEP::process},
#define KIND_ENTRY_NONE(NO, KEY, STEP) {NO, KIND_KEY(KEY), nullptr},
#define KIND_ENTRY_NODISPATCH(NO, KEY, STEP)
#define KIND_ENTRY(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    KIND_ENTRY_##SKIND(NO, KEY, STEP)

class BaseReusltData;

// A manager's dispatch entry: the reply number, its reply key and its result
// step (null for none).
struct KindEntry {
    int number;
    const char* key;
    void (*step)(BaseReusltData* result);
};
