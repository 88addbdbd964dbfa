#!/usr/bin/python3
"""Copies the game's fonts into content/fonts/ with their licences and writes fonts.json.

    tools/art/fonts.py

The fonts come from the Debian packages fonts-comfortaa and fonts-quicksand (SIL Open Font
Licence 1.1). Each size is the SDL_ttf point size; the game draws the text scaled 2-4x.
The script fails if a font lacks any character of the Spanish texts.
"""
import gzip
import json
import os
import shutil
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "fonts")

FILES = {
    "Quicksand-Bold.ttf": ("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                           "/usr/share/doc/fonts-quicksand/copyright", "Quicksand"),
    "Comfortaa-Bold.ttf": ("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                           "/usr/share/doc/fonts-comfortaa/OFL.txt.gz", "Comfortaa"),
}

# role: (file, point size, shadow); line heights at scale 1: menus 17, header 22, hud 17,
# thought 12. The shadow is the offset of the dark drop shadow under light text, as a fraction
# of the drawn size: white labels on wood, banners and signs read over any background with it.
FONTS = {
    "menus": ("Quicksand-Bold.ttf", 13, 0.08),
    "header": ("Comfortaa-Bold.ttf", 19, 0.06),
    "hud": ("Quicksand-Bold.ttf", 13, 0.07),
    "thought": ("Comfortaa-Bold.ttf", 10, 0),
}

SPANISH = "áéíóúüñÑÁÉÍÓÚÜ¿¡"


def licence_text(src, family):
    if src.endswith(".gz"):
        with gzip.open(src, "rt", encoding="utf-8") as f:
            return f.read()
    # the Debian copyright file of Quicksand: the copyright line, then the OFL indented by one
    with open(src, encoding="utf-8") as f:
        lines = f.read().splitlines()
    out = []
    in_lic = False
    for ln in lines:
        if ln.startswith("Copyright:"):
            out.append("Copyright " + ln.split(":", 1)[1].strip() + f", with the font name \"{family}\".")
            out.append("This Font Software is licensed under the SIL Open Font License, Version 1.1.")
            out.append("")
            out.append("SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007")
            out.append("")
        elif ln.startswith("License: OFL-1.1") and not in_lic:
            in_lic = True
        elif in_lic:
            if not ln.startswith(" "):
                break
            t = ln[1:]
            out.append("" if t == "." else t)
    return "\n".join(out) + "\n"


def glyph_missing(font, ch):
    def bitmap(c):
        im = Image.new("L", (40, 40), 0)
        ImageDraw.Draw(im).text((4, 4), c, font=font, fill=255)
        return im.tobytes()
    return bitmap(ch) == bitmap("\uffff")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (src, lic, family) in FILES.items():
        shutil.copyfile(src, os.path.join(OUT, name))
        with open(os.path.join(OUT, name[:-4] + ".LICENSE.txt"), "w", encoding="utf-8") as f:
            f.write(licence_text(lic, family))
    fonts = {}
    for role, (file, size, shadow) in FONTS.items():
        font = ImageFont.truetype(os.path.join(OUT, file), size)
        missing = [c for c in SPANISH if glyph_missing(font, c)]
        if missing:
            sys.exit(f"fonts.py: {file} lacks {''.join(missing)}")
        a, d = font.getmetrics()
        fonts[role] = {"file": file, "size": size, "shadow": shadow}
        print(f"{role}: {file} {size} pt, line height {a + d} px")
    with open(os.path.join(OUT, "fonts.json"), "w", encoding="utf-8") as f:
        json.dump({"fonts": fonts}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
