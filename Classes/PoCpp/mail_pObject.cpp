#include "PoCpp/mail_pObject.h"

#include "GameData/StringConfig.h"
#include "Util/NodexJson.h"
#include "Util/TextFormat.h"

std::string mail_pObject::get_content() const {
    std::string body = readText("ct");
    int sentence = 0;
    switch (get_template()) {
        case 1: sentence = 200080; break;
        case 2: sentence = 200081; break;
        default: return body;
    }
    if (body.empty()) return body;  // no body: nothing to fill in
    // The sentence comes from the string table, which a downloaded package
    // can replace: it is filled, never used as a printf format.
    return TextFormat::fill(StringConfig::shareConfig()->getString(sentence),
                            {NodexJson::parserToKey(body, "rn"), NodexJson::parsetToKeyInt(body, "g")});
}
