#pragma once
// The kinds of mail and how the mail screens name them: the list's tabs ask
// for one kind (0 asks for all), and a rob or system mail is shown under
// its kind's name in place of its title and of its sender.
#include <string>

#include "GameData/StringConfig.h"

namespace mail_kinds {

constexpr int kAll = 0;
constexpr int kRob = 1;
constexpr int kFriends = 2;
constexpr int kSystem = 3;

// The string-table text of a kind, 0 for a kind with no name.
inline int kindTextId(int kind) {
    static constexpr int kTexts[] = {200001, 200002, 200003, 200004};
    return kind >= kAll && kind <= kSystem ? kTexts[kind] : 0;
}

// A rob or system mail shows its kind's name; any other shows `own`.
inline std::string shownName(int kind, const std::string& own) {
    if (kind == kRob || kind == kSystem) return StringConfig::shareConfig()->getString(kindTextId(kind));
    return own;
}

}  // namespace mail_kinds
