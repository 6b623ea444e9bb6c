#pragma once
// Minimal layout files shared by the screen tests; each names what the
// game's classes of that pattern expect to find.

namespace sample_layouts {

// A popup: a close button bound to "on_close_click", an autoplay "open"
// and a "close" timeline (0.2 s each), and a third timeline "shine".
inline const char* popup() {
    return R"({"root": {"kind": "Layer", "children": [
      {"kind": "Button", "name": "close_btn", "size": [80, 40], "pos": [160, 240], "handler": "on_close_click"}]},
     "timelines": [{"name": "open", "duration": 0.2, "autoplay": true}, {"name": "close", "duration": 0.2},
                   {"name": "shine", "duration": 0.1}]})";
}

// A list screen: "table_node" (300 x 300 at (10, 90)), a back button and
// an autoplay timeline "enter" (0.3 s).
inline const char* listScreen() {
    return R"({"root": {"kind": "Layer", "children": [
      {"kind": "Node", "name": "table_node", "size": [300, 300], "pos": [10, 90]},
      {"kind": "Button", "name": "back_btn", "size": [60, 30], "pos": [40, 440], "handler": "on_back_click"}]},
     "timelines": [{"name": "enter", "duration": 0.3, "autoplay": true}]})";
}

// A list row of 300 x 60 with a label "name_ttf".
inline const char* listRow() {
    return R"({"root": {"kind": "Node", "size": [300, 60], "children": [
      {"kind": "Label", "name": "name_ttf", "pos": [150, 30]}]}})";
}

// An alert: title, text and one button ("one_btn", "on_one_button_click"),
// or two ("on_left_click", "on_right_click"), with "open" and "close".
inline const char* alert() {
    return R"({"root": {"kind": "Layer", "children": [
      {"kind": "Label", "name": "title_ttf", "pos": [160, 300]},
      {"kind": "Label", "name": "text_ttf", "pos": [160, 250]},
      {"kind": "Button", "name": "one_btn", "size": [90, 36], "pos": [160, 180], "handler": "on_one_button_click"},
      {"kind": "Button", "name": "left_btn", "size": [90, 36], "pos": [100, 180], "handler": "on_left_click"},
      {"kind": "Button", "name": "right_btn", "size": [90, 36], "pos": [220, 180], "handler": "on_right_click"}]},
     "timelines": [{"name": "open", "duration": 0.2, "autoplay": true}, {"name": "close", "duration": 0.2}]})";
}

}  // namespace sample_layouts
