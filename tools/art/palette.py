"""Quillmoor's palette: every colour as (base, shade, highlight)."""

INK = "#3b2630"
WHITE = "#fffaf0"
CREAM = "#fbefc8"
PINK_CHEEK = "#f59a9a"
EYE = "#2a1c24"
GLOW = "#fff3a0"
GLOW2 = "#ffffff"

HERO = ("#8ccc4c", "#5c9e34", "#c4ec7c")
HERO_SPOT = "#f6d860"
HERO_FOOT = ("#5c9435", "#44752a", "#7fb64c")
LEAF = ("#5fb44a", "#3f8a3a", "#9ad86a")
LEAF_DARK = ("#3f8f45", "#2c6b37", "#6cbf5c")
GRASS = ("#6cc04a", "#469436", "#a8e070")
STEM = ("#79b843", "#55902f", "#a9d86a")
WOOD = ("#b67a46", "#8a5730", "#dca468")
WOOD_DARK = ("#8a5a34", "#6a4026", "#ad7848")
OLD_WOOD = ("#a88a62", "#7d6446", "#cdb288")
SOIL = ("#8e5e3e", "#6d4530", "#a8764e")
STONE = ("#aaa49b", "#7f786f", "#d2ccc0")
RED = ("#e2483c", "#a83030", "#ff8a6a")
ORANGE = ("#f28c38", "#c0632a", "#ffbf6a")
YELLOW = ("#f7cc45", "#d29a2a", "#fff0a0")
BLUE = ("#5aa8e0", "#3a78b5", "#a8dcf7")
NAVY = ("#3d4f8a", "#2a3663", "#6a80c0")
PURPLE = ("#9a6ac8", "#6e4898", "#c8a0ec")
PINK = ("#f08cb4", "#c4628a", "#ffc4dc")
BROWN = ("#7d5234", "#5b3925", "#a27048")
DUNG = ("#8a6a3e", "#634a2a", "#b09060")
GREY_BLUE = ("#8d9bb0", "#65718a", "#bcc8da")
TEAL = ("#3f9a8e", "#2b6e67", "#6ccab8")
BEE_BLACK = ("#4a3a3a", "#2e2424", "#6e5a5a")
SILK = ("#f3efe4", "#cfc6b4", "#ffffff")
