#pragma once
// The instance page, a page of the in-game root: the chapters of its three
// tabs (story, challenge, activity), one NewInstanceCell per chapter. It
// asks for the chapter logs on entering and shows the story chapters
// whenever they arrive.
#include <string>

#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"

class NewInstanceLayer : public LayoutListScreen<NewInstanceLayer> {
public:
    static constexpr const char* kFile = "NewInstanceLayer";
    static constexpr float kCellWidth = 296.5f;
    static constexpr float kCellHeight = 83.5f;
    // The rows' star chests, held while the page is on the stage.
    static constexpr const char* kSheet = "ui_fuben.plist";
    static constexpr int kHomeZ = 1;

    LAYOUT_CREATE(NewInstanceLayer)
    bool init() override;

    // The chapter logs shown, cell i showing log i.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }

    // The chapter logs arrived: the story list, whichever tab was chosen.
    void upload_value(lumen::Ref* object);

    void on_juqing_click(lumen::Ref* sender, unsigned event);
    void on_tiaozhan_click(lumen::Ref* sender, unsigned event);
    void on_huodong_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~NewInstanceLayer() override;

private:
    void show(lumen::Array* chapters);

    bool sheet_loaded_ = false;
    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(NewInstanceLayer)
LAYOUT_REGISTER(NewInstanceLayer, "NewInstanceLayer", "NewInstanceLayer", createCCBNodeAndAnmitionmanage)
