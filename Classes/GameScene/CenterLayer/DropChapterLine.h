#pragma once
#include <string>

// The line of a tip that names the chapters where a thing drops: every
// chapter of the drop group, in the drop table's order, as its kind's
// label and its name, joined by commas. Chapters the chapter table lacks
// are left out.
class DropChapterLine {
public:
    // The part of one chapter, by the chapter's type: story, challenge and
    // event chapters are marked, any other type shows its bare name. These
    // are the tips' own labels (the instance tabs group the types their
    // own way).
    static std::string partOf(int chapterType, const std::string& name);
    // The whole line of a drop group; "" when nothing drops.
    static std::string of(int dropType);
};
