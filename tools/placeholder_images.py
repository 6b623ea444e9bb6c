#!/usr/bin/env python3
"""Writes the placeholder images of the packaged resources: small solid-colour
PNG files (and the digit sheet's image) standing in for the game's art.
Run by hand from the repository root; the output is committed."""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "ccbResources")
TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "Json")

# name: (width, height, rgba)
IMAGES = {
    "login_bg.png": (320, 480, (40, 40, 60, 255)),
    "effect_flash.png": (64, 64, (255, 255, 200, 255)),
    "alert_bg.png": (260, 160, (30, 30, 40, 255)),
    "btn_normal.png": (90, 36, (200, 150, 60, 255)),
    "btn_pressed.png": (90, 36, (160, 110, 40, 255)),
    "effect_star.png": (128, 128, (255, 230, 120, 255)),
    "loading_ring.png": (48, 48, (220, 220, 255, 255)),
    "number_image.png": (240, 96, (230, 40, 40, 255)),
    "beibao_image.png": (60, 30, (120, 120, 120, 255)),
    "login_image.png": (160, 30, (235, 225, 200, 255)),
    "login_label.png": (60, 20, (180, 180, 190, 255)),
    "server_board.png": (175, 155, (20, 24, 36, 255)),
    "server_status.png": (120, 20, (90, 170, 90, 255)),
    "create_role_card.png": (90, 130, (90, 120, 170, 255)),
    "create_role_glow.png": (130, 170, (255, 240, 160, 255)),
    "create_role_image.png": (160, 32, (235, 225, 200, 255)),
    "star_node_image.png": (12, 12, (255, 215, 0, 255)),
    "icon_item.png": (180, 210, (150, 130, 110, 255)),
    "union_skill_image.png": (120, 40, (110, 150, 200, 255)),
    "battle_tools.png": (116, 84, (200, 60, 40, 255)),
    "battle_card.png": (100, 160, (60, 200, 80, 255)),
    "ui_renwu.png": (350, 76, (190, 160, 90, 255)),
    "ui_fuben.png": (120, 36, (200, 140, 60, 255)),
    "ui_fb_star_bar.png": (150, 8, (250, 200, 40, 255)),
    "instance_map_title.png": (320, 80, (60, 45, 30, 255)),
    "instance_bar.png": (140, 8, (90, 200, 240, 255)),
}


def png(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def card_pictures():
    """The picture of every card type of the two card tables ("image_file"
    + ".png"), one shade per card class."""
    pictures = {}
    for table in ("card_type", "npc_card_type"):
        with open(os.path.join(TABLES, table + ".json"), encoding="utf-8") as rows:
            for row in json.load(rows):
                shade = (row.get("class_id", 0) * 37) % 200 + 40
                pictures[row["image_file"] + ".png"] = (120, 160, (shade, 90, 255 - shade, 255))
    return pictures


def scene_pictures():
    """The battlefield behind every battle node ("scene/" + "battle_scene" +
    ".png"), one shade per picture."""
    with open(os.path.join(TABLES, "battle_copy_node.json"), encoding="utf-8") as rows:
        scenes = sorted({row["battle_scene"] for row in json.load(rows)})
    return {"scene/%s.png" % name: (320, 480, (30 + 40 * i, 70, 50, 255)) for i, name in enumerate(scenes)}


def chapter_pictures():
    """The background of every chapter row ("battle_scene_image_name" +
    ".png"), one shade per chapter."""
    with open(os.path.join(TABLES, "battle_copy.json"), encoding="utf-8") as rows:
        names = sorted({row["battle_scene_image_name"] for row in json.load(rows)})
    return {"%s.png" % name: (296, 83, (60, 40 + 30 * i, 90, 255)) for i, name in enumerate(names)}


def section_icons():
    """The marker picture of every instance section ("node_icon_image_name"
    + ".png"), one shade per picture."""
    with open(os.path.join(TABLES, "battle_copy_section.json"), encoding="utf-8") as rows:
        icons = sorted({row["node_icon_image_name"] for row in json.load(rows)})
    return {"%s.png" % name: (40, 40, (200, 80 + 50 * i, 60, 255)) for i, name in enumerate(icons)}


def main():
    os.makedirs(ROOT, exist_ok=True)
    pictures = {**IMAGES, **card_pictures(), **scene_pictures(), **chapter_pictures(), **section_icons()}
    for name, (w, h, rgba) in sorted(pictures.items()):
        os.makedirs(os.path.dirname(os.path.join(ROOT, name)), exist_ok=True)
        with open(os.path.join(ROOT, name), "wb") as out:
            out.write(png(w, h, rgba))


if __name__ == "__main__":
    main()
