#pragma once
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The map of one story chapter, a page of the in-game root at z 4 that a
// story chapter row and the return from a story battle open. Its least
// form: the page built from its layout, with its title, keeping the chapter
// it shows and the name of the chapter's map layout it is given.
class NewInstanceSectionLayer : public LayoutNode<NewInstanceSectionLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(NewInstanceSectionLayer)

    virtual int get_chapter_id() const { return chapter_id_; }
    virtual void set_chapter_id(int chapter_id) { chapter_id_ = chapter_id; }
    // The chapter's map layout ("battle_scene_ccbi_name" of its row).
    void upload_scene_filename(const std::string& file) { scene_file_ = file; }
    const std::string& scene_filename() const { return scene_file_; }

protected:
    ~NewInstanceSectionLayer() override;

private:
    int chapter_id_ = 0;
    std::string scene_file_;
};
LAYOUT_LOADER(NewInstanceSectionLayer)
LAYOUT_REGISTER(NewInstanceSectionLayer, "NewInstanceSectionLayer", "NewInstanceSectionLayer",
                createCCBNodeAndAnmitionmanage)
