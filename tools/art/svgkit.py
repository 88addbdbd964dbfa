"""Tiny SVG writer for Quillmoor's art: flat fills, one highlight, one shade, soft dark outline.

A drawing is an Svg of a fixed pixel size. `part()` draws one body part the house way:
  1. the shape in its shade colour,
  2. the same shape in its base colour, nudged up-left and clipped to the shape, which leaves
     a crescent of shade along the lower right,
  3. an optional highlight (any elements) clipped to the shape,
  4. the outline on top.
Elements are plain SVG element strings without a fill (see the helpers at the bottom).
"""
import math

from palette import INK  # the outline colour, a soft dark plum brown

OUT = 1.6                # outline width in px


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    return " ".join(out)


# ---- element helpers (no fill: the caller's group gives it) ----

def ellipse(cx, cy, rx, ry, rot=0):
    t = f' transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})"' if rot else ""
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry)}{t}/>'


def circle(cx, cy, r):
    return f'<circle {attrs(cx=cx, cy=cy, r=r)}/>'


def rect(x, y, w, h, r=0, rot=0, rc=None):
    t = ""
    if rot:
        c = rc or (x + w / 2, y + h / 2)
        t = f' transform="rotate({fmt(rot)} {fmt(c[0])} {fmt(c[1])})"'
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r if r else None)}{t}/>'


def path(d):
    return f'<path d="{d}"/>'


def poly(points):
    return '<polygon points="' + " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points) + '"/>'


def group(elements, transform=None):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>" + "".join(elements) + "</g>"


def blob(points, closed=True):
    """A smooth closed curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    p = [(float(x), float(y)) for x, y in points]
    d = f"M{fmt(p[0][0])},{fmt(p[0][1])}"
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = p[(i - 1) % n] if closed or i > 0 else p[i]
        p1 = p[i]
        p2 = p[(i + 1) % n]
        p3 = p[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}"
    if closed:
        d += " Z"
    return d


def leaf_path(x0, y0, x1, y1, width):
    """A pointed leaf from (x0,y0) to (x1,y1), `width` wide at its middle."""
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy) or 1
    nx, ny = -dy / L * width / 2, dx / L * width / 2
    mx, my = x0 + dx * 0.45, y0 + dy * 0.45
    return (f"M{fmt(x0)},{fmt(y0)} Q{fmt(mx + nx * 1.6)},{fmt(my + ny * 1.6)} {fmt(x1)},{fmt(y1)}"
            f" Q{fmt(mx - nx * 1.6)},{fmt(my - ny * 1.6)} {fmt(x0)},{fmt(y0)} Z")


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(a[i] + (b[i] - a[i]) * t):02x}" for i in range(3))


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0
        self.stack = []
        self._gattrs = []       # (transform, opacity) of each group opened by begin()
        self.line_scale = 1.0   # default outlines are OUT x this (for art drawn scaled up)

    def uid(self, prefix="s"):
        self.n += 1
        return f"{prefix}{self.n}"

    def raw(self, s):
        self.body.append(s)

    def begin(self, transform=None, opacity=None):
        """Open a group; everything until end() is inside it."""
        self.stack.append(self.body)
        self.body = []
        self._gattrs.append((transform, opacity))

    def end(self):
        inner = self.body
        self.body = self.stack.pop()
        transform, opacity = self._gattrs.pop()
        a = ""
        if transform:
            a += f' transform="{transform}"'
        if opacity is not None:
            a += f' opacity="{fmt(opacity)}"'
        self.body.append(f"<g{a}>" + "".join(inner) + "</g>")

    def fill(self, el, color, opacity=None, stroke=None, sw=None):
        a = f'fill="{color}"'
        if opacity is not None:
            a += f' fill-opacity="{fmt(opacity)}"'
        if stroke:
            a += f' stroke="{stroke}" stroke-width="{fmt(sw or OUT)}" stroke-linejoin="round" stroke-linecap="round"'
        self.body.append(f"<g {a}>{el}</g>")

    def line(self, d, color=INK, sw=OUT, opacity=None, cap="round"):
        o = f' stroke-opacity="{fmt(opacity)}"' if opacity is not None else ""
        self.body.append(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(sw)}" '
                         f'stroke-linecap="{cap}" stroke-linejoin="round"{o}/>')

    def part(self, el, base, shade=None, hi=None, sd=(1.6, 2.0), outline=INK, sw=None,
             hi_color=None, extra=None):
        """One body part. `el` is an element string (or a list of them, drawn as one shape).
        `shade`: colour of the lower-right crescent; `sd`: how far the base is nudged.
        `hi`: element string(s) of highlight shapes in `hi_color`.
        `extra`: element strings drawn clipped inside the shape (spots, stripes) as
        (elements, colour) pairs, before the outline."""
        if sw is None:
            sw = OUT * self.line_scale
        els = el if isinstance(el, (list, tuple)) else [el]
        sid = self.uid("p")
        cid = self.uid("c")
        shape = "".join(els)
        self.defs.append(f'<g id="{sid}">{shape}</g>')
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        out = []
        if outline:
            # the outline lies under the fills, so overlapping shapes share one silhouette
            out.append(f'<use href="#{sid}" fill="{outline}" stroke="{outline}" stroke-width="{fmt(sw * 2)}" '
                       f'stroke-linejoin="round"/>')
        if shade:
            out.append(f'<use href="#{sid}" fill="{shade}"/>')
            out.append(f'<g clip-path="url(#{cid})"><use href="#{sid}" fill="{base}" '
                       f'transform="translate({fmt(-sd[0])},{fmt(-sd[1])})"/></g>')
        else:
            out.append(f'<use href="#{sid}" fill="{base}"/>')
        for els2, col in (extra or []):
            e2 = els2 if isinstance(els2, (list, tuple)) else [els2]
            out.append(f'<g clip-path="url(#{cid})" fill="{col}">' + "".join(e2) + "</g>")
        if hi:
            his = hi if isinstance(hi, (list, tuple)) else [hi]
            out.append(f'<g clip-path="url(#{cid})" fill="{hi_color or "#ffffff"}">' + "".join(his) + "</g>")
        self.body.append("".join(out))

    def glow(self, el, color, width):
        """A wide soft halo stroke behind a shape (used for highlighted items)."""
        els = el if isinstance(el, (list, tuple)) else [el]
        self.body.append(f'<g fill="{color}" stroke="{color}" stroke-width="{fmt(width)}" '
                         f'stroke-linejoin="round">' + "".join(els) + "</g>")

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + "\n".join(self.body) + "\n</svg>\n")
