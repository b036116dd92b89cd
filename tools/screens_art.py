"""The art of the screens, popups and castle map, written as SVG by tools/make_screens.py:
round buttons with their icons, panels, bars, the calendar's cells, stars and switches, the
title's castle, the map's scenery tiles and the nine castles in their day and night looks.
Style: castle 0's room (bright fills, a plum outline, a soft highlight arc)."""

import math

INK = "#5a3d5c"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


def shade(hex_color, f):
    """Lighter (f > 0) or darker (f < 0) version of a colour."""
    c = hex_color.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    if f >= 0:
        rgb = [round(v + (255 - v) * f) for v in rgb]
    else:
        rgb = [round(v * (1 + f)) for v in rgb]
    return "#" + "".join(f"{v:02x}" for v in rgb)


# ------------------------------------------------------------------ buttons

def round_button(color, glyph, size=160):
    r = size / 2 - 6
    c = size / 2
    return svg(size, size,
               f'<circle cx="{c}" cy="{c + 4}" r="{r}" fill="{shade(color, -0.25)}" stroke="{INK}" stroke-width="5"/>'
               f'<circle cx="{c}" cy="{c - 2}" r="{r - 10}" fill="{color}"/>'
               f'<path d="M{c - r * 0.55} {c - r * 0.45} Q{c - r * 0.2} {c - r * 0.8} {c + r * 0.2} {c - r * 0.78}" '
               f'stroke="{shade(color, 0.55)}" stroke-width="9" stroke-linecap="round" fill="none"/>'
               f'<g transform="translate({c} {c}) scale({size / 160})">{glyph}</g>')


def pill_button(color, w=300, h=110):
    return svg(w, h,
               f'<rect x="5" y="9" width="{w - 10}" height="{h - 14}" rx="{(h - 14) / 2}" fill="{shade(color, -0.25)}" '
               f'stroke="{INK}" stroke-width="5"/>'
               f'<rect x="13" y="9" width="{w - 26}" height="{h - 30}" rx="{(h - 30) / 2}" fill="{color}"/>'
               f'<path d="M40 26 Q{w / 2} 14 {w - 60} 24" stroke="{shade(color, 0.55)}" stroke-width="8" '
               f'stroke-linecap="round" fill="none"/>')


W = f'fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'

GLYPHS = {
    "Back": f'<path d="M22 -34 L-26 0 L22 34 L22 14 L40 14 L40 -14 L22 -14 Z" {W}/>',
    "DressUp": f'<path d="M-14 -40 L14 -40 L18 -22 L40 34 Q0 46 -40 34 L-18 -22 Z" {W}/>'
               f'<path d="M-14 -40 Q0 -28 14 -40" fill="none" stroke="{INK}" stroke-width="5"/>'
               f'<circle cx="0" cy="6" r="6" fill="#ff7fb6"/>',
    "DrawDress": f'<path d="M26 -42 L40 -28 L-4 16 L-18 2 Z" {W}/>'
                 f'<path d="M-18 2 L-4 16 Q-8 34 -34 40 Q-30 14 -18 2 Z" fill="#ff7fb6" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
    "Gift": f'<rect x="-36" y="-10" width="72" height="48" rx="8" {W}/>'
            f'<rect x="-42" y="-26" width="84" height="20" rx="8" {W}/>'
            f'<rect x="-7" y="-26" width="14" height="64" fill="#ff7fb6"/>'
            f'<path d="M0 -26 Q-30 -52 -24 -30 Z M0 -26 Q30 -52 24 -30 Z" fill="#ff7fb6" stroke="{INK}" stroke-width="5"/>',
    "Next": f'<path d="M-38 34 L-38 -8 L-26 -8 L-26 -20 L-14 -20 L-14 -8 L-2 -8 L-2 34 Z" {W}/>'
            f'<path d="M6 -14 L40 10 L6 34 Z" fill="#ffd35c" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
    "Settings": "".join(f'<rect x="-9" y="-44" width="18" height="22" rx="5" transform="rotate({a})" {W}/>'
                        for a in range(0, 360, 45)) +
                f'<circle cx="0" cy="0" r="28" {W}/><circle cx="0" cy="0" r="10" fill="{INK}"/>',
    "Emotion": f'<circle cx="0" cy="0" r="38" fill="#ffd35c" stroke="{INK}" stroke-width="6"/>'
               f'<circle cx="-13" cy="-8" r="6" fill="{INK}"/><circle cx="13" cy="-8" r="6" fill="{INK}"/>'
               f'<path d="M-18 10 Q0 28 18 10" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
    "Close": f'<path d="M-26 -26 L26 26 M26 -26 L-26 26" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
             f'<path d="M-26 -26 L26 26 M26 -26 L-26 26" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>',
    "Day": "".join(f'<rect x="-5" y="-46" width="10" height="16" rx="5" transform="rotate({a})" fill="#ffb34d" stroke="{INK}" stroke-width="3"/>'
                   for a in range(0, 360, 45)) +
           f'<circle cx="0" cy="0" r="24" fill="#ffd35c" stroke="{INK}" stroke-width="6"/>',
    "Night": f'<path d="M10 -38 A38 38 0 1 0 38 14 A30 30 0 1 1 10 -38 Z" fill="#fff1a8" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<circle cx="24" cy="-22" r="4" fill="#ffffff"/><circle cx="34" cy="-6" r="3" fill="#ffffff"/>',
    "Up": f'<path d="M0 -38 L36 6 L14 6 L14 36 L-14 36 L-14 6 L-36 6 Z" {W}/>',
    "Down": f'<path d="M0 38 L36 -6 L14 -6 L14 -36 L-14 -36 L-14 -6 L-36 -6 Z" {W}/>',
    "Music": f'<path d="M-16 24 L-16 -30 L28 -40 L28 14" fill="none" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
             f'<ellipse cx="-24" cy="26" rx="14" ry="11" {W}/><ellipse cx="20" cy="16" rx="14" ry="11" {W}/>',
    "Sound": f'<path d="M-36 -12 L-18 -12 L4 -32 L4 32 L-18 12 L-36 12 Z" {W}/>'
             f'<path d="M16 -16 Q28 0 16 16 M26 -28 Q46 0 26 28" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
    "Vibrate": f'<rect x="-18" y="-36" width="36" height="72" rx="9" {W}/>'
               f'<path d="M-32 -14 L-26 -8 L-32 -2 L-26 4 L-32 10 M32 -14 L26 -8 L32 -2 L26 4 L32 10" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>',
    "Play": f'<path d="M-18 -32 Q-20 -40 -12 -36 L34 -6 Q42 0 34 6 L-12 36 Q-20 40 -18 32 Z" {W}/>',
    "Lock": f'<path d="M-18 -8 L-18 -22 A18 18 0 0 1 18 -22 L18 -8" fill="none" stroke="{INK}" stroke-width="8"/>'
            f'<rect x="-28" y="-10" width="56" height="46" rx="10" fill="#ffd35c" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="0" cy="10" r="7" fill="{INK}"/>',
    "Save": f'<path d="M-34 -34 L22 -34 L34 -22 L34 34 L-34 34 Z" {W}/>'
            f'<rect x="-20" y="-34" width="34" height="22" fill="#8cc8ff" stroke="{INK}" stroke-width="5"/>',
}

EMOTION_COLORS = {1: "#ffd35c", 2: "#ffb0d6", 3: "#ff7fa8", 4: "#b9a6ff", 5: "#8cc8ff", 6: "#9fe3a0"}


def off_mark():
    return f'<path d="M-44 -44 L44 44" stroke="#e0405a" stroke-width="14" stroke-linecap="round"/>'


def toggle(glyph, on):
    color = "#79cc68" if on else "#c9c1cc"
    return round_button(color, GLYPHS[glyph] + ("" if on else off_mark()), 140)


# ------------------------------------------------------------------ panels, bars, cells

def panel(w, h, color="#fff4fb", rim="#ff9cc8"):
    return svg(w, h,
               f'<rect x="6" y="10" width="{w - 12}" height="{h - 16}" rx="48" fill="{rim}" stroke="{INK}" stroke-width="6"/>'
               f'<rect x="22" y="22" width="{w - 44}" height="{h - 48}" rx="36" fill="{color}"/>'
               f'<path d="M70 44 Q{w / 2} 28 {w - 90} 40" stroke="#ffffff" stroke-width="10" stroke-linecap="round" fill="none"/>')


def ribbon(w=520, h=120, color="#ff7fb6"):
    return svg(w, h,
               f'<path d="M6 30 L60 30 L60 100 L30 100 L46 66 Z" fill="{shade(color, -0.25)}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
               f'<path d="M{w - 6} 30 L{w - 60} 30 L{w - 60} 100 L{w - 30} 100 L{w - 46} 66 Z" fill="{shade(color, -0.25)}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
               f'<rect x="44" y="8" width="{w - 88}" height="84" rx="30" fill="{color}" stroke="{INK}" stroke-width="6"/>')


def bar_frame(w=560, h=64):
    return svg(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{(h - 8) / 2}" fill="#ffffff" '
                     f'stroke="{INK}" stroke-width="6"/>')


def bar_fill(w=536, h=40):
    stripes = "".join(f'<path d="M{x} 0 L{x + 20} 0 L{x} {h} L{x - 20} {h} Z" fill="#ffffff" opacity="0.35"/>'
                      for x in range(20, w + 40, 44))
    return svg(w, h, f'<rect x="0" y="0" width="{w}" height="{h}" rx="{h / 2}" fill="#ff7fb6"/>{stripes}'
                     f'<rect x="10" y="6" width="{w - 20}" height="8" rx="4" fill="#ffffff" opacity="0.5"/>')


def day_cell(color, today=False, w=150, h=190):
    rim = "#ffd35c" if today else shade(color, -0.2)
    return svg(w, h,
               f'<rect x="5" y="5" width="{w - 10}" height="{h - 10}" rx="28" fill="{rim}" stroke="{INK}" stroke-width="5"/>'
               f'<rect x="15" y="15" width="{w - 30}" height="{h - 30}" rx="20" fill="{shade(color, 0.35)}"/>')


def day_gift(color, big=False):
    s = 1.25 if big else 1.0
    return svg(120, 120,
               f'<g transform="translate(60 64) scale({s})">'
               f'<rect x="-34" y="-8" width="68" height="44" rx="8" fill="{color}" stroke="{INK}" stroke-width="5"/>'
               f'<rect x="-40" y="-24" width="80" height="20" rx="8" fill="{shade(color, 0.3)}" stroke="{INK}" stroke-width="5"/>'
               f'<rect x="-6" y="-24" width="12" height="60" fill="#ffffff"/>'
               f'<path d="M0 -24 Q-28 -48 -22 -28 Z M0 -24 Q28 -48 22 -28 Z" fill="#ffffff" stroke="{INK}" stroke-width="4"/></g>')


def tick():
    return svg(100, 100, f'<circle cx="50" cy="50" r="44" fill="#79cc68" stroke="{INK}" stroke-width="5"/>'
                         f'<path d="M28 52 L44 68 L74 34" fill="none" stroke="#ffffff" stroke-width="12" '
                         f'stroke-linecap="round" stroke-linejoin="round"/>')


def glow():
    return svg(150, 190, '<rect x="3" y="3" width="144" height="184" rx="30" fill="none" stroke="#ffe066" stroke-width="8"/>')


def star(lit):
    pts = []
    for k in range(10):
        r = 52 if k % 2 == 0 else 24
        a = math.pi / 2 + k * math.pi / 5
        pts.append(f"{60 + r * math.cos(a):.1f},{64 - r * math.sin(a):.1f}")
    fill = "#ffd35c" if lit else "#e6dde8"
    return svg(120, 120, f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{INK}" stroke-width="6" '
                         f'stroke-linejoin="round"/>')


def hold_ring(fill=False):
    if fill:
        return svg(220, 220, '<circle cx="110" cy="110" r="100" fill="none" stroke="#79cc68" stroke-width="18"/>')
    return svg(220, 220, f'<circle cx="110" cy="110" r="100" fill="#ffffff" stroke="#e6dde8" stroke-width="18"/>'
                         f'<circle cx="110" cy="110" r="78" fill="#ffd3e6" stroke="{INK}" stroke-width="5"/>')


def hand():
    return svg(120, 140,
               f'<path d="M52 10 Q64 10 64 24 L64 60 L96 66 Q112 70 108 88 L100 124 Q96 134 84 134 L48 134 '
               f'Q38 134 32 124 L14 90 Q8 78 20 74 Q30 72 38 84 L40 88 L40 24 Q40 10 52 10 Z" '
               f'fill="#ffe0c8" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')


def fake_banner():
    return svg(720, 100, f'<rect x="0" y="0" width="720" height="100" fill="#f2e6f0"/>'
                         f'<rect x="0" y="0" width="720" height="6" fill="#e0cce0"/>')


def splash():
    return svg(100, 100, '<rect x="0" y="0" width="100" height="100" fill="#fff4fb"/>')


def dim():
    return svg(100, 100, '<rect x="0" y="0" width="100" height="100" fill="#2a1530"/>')


def white():
    return svg(100, 100, '<rect x="0" y="0" width="100" height="100" fill="#ffffff"/>')


# ------------------------------------------------------------------ title

def title_background():
    hills = (f'<path d="M0 980 Q180 880 360 960 T720 930 L720 1280 L0 1280 Z" fill="#a8e39a"/>'
             f'<path d="M0 1060 Q220 980 420 1050 T720 1030 L720 1280 L0 1280 Z" fill="#79cc68"/>')
    clouds = "".join(f'<g transform="translate({x} {y})"><ellipse cx="0" cy="0" rx="70" ry="34" fill="#ffffff"/>'
                     f'<ellipse cx="50" cy="-14" rx="50" ry="30" fill="#ffffff"/>'
                     f'<ellipse cx="-46" cy="-8" rx="40" ry="24" fill="#ffffff"/></g>'
                     for x, y in ((140, 190), (560, 120), (600, 420), (110, 520)))
    rainbow = "".join(f'<path d="M90 760 A270 270 0 0 1 630 760" fill="none" stroke="{c}" stroke-width="26" opacity="0.8" '
                      f'transform="translate(0 {i * 26})"/>'
                      for i, c in enumerate(("#ff7fa8", "#ffb34d", "#ffe066", "#9fe3a0", "#8cc8ff", "#b9a6ff")))
    return svg(720, 1280,
               '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
               '<stop offset="0" stop-color="#9fd8ff"/><stop offset="1" stop-color="#ffe3f1"/></linearGradient></defs>'
               f'<rect x="0" y="0" width="720" height="1280" fill="url(#sky)"/>{rainbow}{clouds}{hills}')


def logo_banner():
    return svg(640, 260,
               f'<path d="M20 70 Q320 10 620 70 L600 210 Q320 160 40 210 Z" fill="#ff7fb6" stroke="{INK}" '
               f'stroke-width="8" stroke-linejoin="round"/>'
               f'<path d="M60 82 Q320 34 580 82" stroke="#ffd3e6" stroke-width="12" stroke-linecap="round" fill="none"/>'
               f'<circle cx="60" cy="40" r="18" fill="#ffe066" stroke="{INK}" stroke-width="5"/>'
               f'<circle cx="580" cy="40" r="18" fill="#8cc8ff" stroke="{INK}" stroke-width="5"/>')


# ------------------------------------------------------------------ castles

# Nine looks: body, roof, flag, roof shape, towers (count), window shape.
CASTLES = [
    dict(body="#ffd3e6", roof="#ff7fb6", flag="#ffe066", roof_shape="cone", towers=2, window="arch"),
    dict(body="#cdeBff", roof="#4fa8e8", flag="#ff7fa8", roof_shape="dome", towers=3, window="round"),
    dict(body="#fff1b8", roof="#ff9a3d", flag="#79cc68", roof_shape="crown", towers=2, window="square"),
    dict(body="#d8f5c8", roof="#4fa64a", flag="#b9a6ff", roof_shape="cone", towers=1, window="round"),
    dict(body="#ffe3d1", roof="#e0405a", flag="#8cc8ff", roof_shape="dome", towers=2, window="arch"),
    dict(body="#e6f7ff", roof="#7cc4e4", flag="#ffffff", roof_shape="crown", towers=3, window="arch"),
    dict(body="#e6dbff", roof="#8a63e6", flag="#ffd35c", roof_shape="cone", towers=3, window="square"),
    dict(body="#ffe0f0", roof="#ffb34d", flag="#ff7fb6", roof_shape="dome", towers=1, window="arch"),
    dict(body="#f7f0ff", roof="#ff6fa8", flag="#4fa8e8", roof_shape="crown", towers=2, window="round"),
]

NIGHT_TINT = -0.45


def roof(shape, cx, top, w, color):
    if shape == "cone":
        return (f'<path d="M{cx - w / 2 - 10} {top} L{cx} {top - w * 0.95} L{cx + w / 2 + 10} {top} Z" '
                f'fill="{color}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    if shape == "dome":
        return (f'<path d="M{cx - w / 2 - 6} {top} Q{cx - w / 2 - 6} {top - w * 0.75} {cx} {top - w * 0.8} '
                f'Q{cx + w / 2 + 6} {top - w * 0.75} {cx + w / 2 + 6} {top} Z" fill="{color}" stroke="{INK}" '
                f'stroke-width="6" stroke-linejoin="round"/>'
                f'<circle cx="{cx}" cy="{top - w * 0.82}" r="7" fill="{color}" stroke="{INK}" stroke-width="4"/>')
    teeth = "".join(f'<rect x="{cx - w / 2 + i * w / 4 - 2}" y="{top - 22}" width="{w / 8 + 4}" height="24" rx="4" '
                    f'fill="{color}" stroke="{INK}" stroke-width="5"/>' for i in range(4))
    return teeth + (f'<path d="M{cx - 12} {top - 22} L{cx} {top - 46} L{cx + 12} {top - 22} Z" fill="#ffe066" '
                    f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')


def window_shape(kind, x, y, lit):
    fill = "#ffe066" if lit else "#8cc8ff"
    if kind == "round":
        return f'<circle cx="{x}" cy="{y}" r="13" fill="{fill}" stroke="{INK}" stroke-width="4"/>'
    if kind == "square":
        return f'<rect x="{x - 12}" y="{y - 14}" width="24" height="28" rx="6" fill="{fill}" stroke="{INK}" stroke-width="4"/>'
    return (f'<path d="M{x - 12} {y + 14} L{x - 12} {y - 4} A12 12 0 0 1 {x + 12} {y - 4} L{x + 12} {y + 14} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="4"/>')


def castle(look, night):
    """A 320 x 340 castle, the keep in the middle and 1 to 3 towers."""
    t = NIGHT_TINT if night else 0
    body, rf = shade(look["body"], t), shade(look["roof"], t * 0.7)
    out = []
    if night:
        out.append('<circle cx="160" cy="190" r="150" fill="#ffe066" opacity="0.18"/>')
    towers = {1: [160], 2: [70, 250], 3: [60, 160, 260]}[look["towers"]]
    tw = 74
    # side towers behind the keep
    for x in towers:
        if x == 160 and look["towers"] != 1:
            continue
        top = 120 if x != 160 else 70
        out.append(f'<rect x="{x - tw / 2}" y="{top}" width="{tw}" height="{330 - top}" rx="10" fill="{body}" '
                   f'stroke="{INK}" stroke-width="6"/>')
        out.append(roof(look["roof_shape"], x, top + 2, tw, rf))
        out.append(window_shape(look["window"], x, top + 50, night))
    # the keep
    out.append(f'<rect x="95" y="150" width="130" height="180" rx="14" fill="{body}" stroke="{INK}" stroke-width="6"/>')
    out.append(roof(look["roof_shape"], 160, 152, 130 if look["towers"] != 3 else 110, rf))
    out.append(f'<path d="M132 330 L132 274 A28 28 0 0 1 188 274 L188 330 Z" fill="{shade("#b9773f", t)}" '
               f'stroke="{INK}" stroke-width="5"/>')
    for x in (125, 195):
        out.append(window_shape(look["window"], x, 205, night))
    out.append(f'<path d="M104 168 Q160 156 216 168" stroke="{shade(body, 0.5)}" stroke-width="7" '
               f'stroke-linecap="round" fill="none"/>')
    return svg(320, 340, "".join(out))


def castle_flag(look):
    return svg(90, 120, f'<rect x="6" y="4" width="8" height="112" rx="4" fill="{INK}"/>'
                        f'<path d="M14 8 Q50 0 84 14 Q50 26 14 40 Z" fill="{look["flag"]}" stroke="{INK}" '
                        f'stroke-width="5" stroke-linejoin="round"/>')


def ad_badge():
    return svg(150, 130,
               f'<rect x="8" y="14" width="134" height="96" rx="22" fill="#ff7fb6" stroke="{INK}" stroke-width="6"/>'
               f'<rect x="22" y="26" width="106" height="72" rx="14" fill="#ffffff"/>'
               f'<path d="M62 40 L96 62 L62 84 Z" fill="#ff7fb6" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
               f'<path d="M50 14 L40 2 M100 14 L110 2" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')


def sun():
    rays = "".join(f'<rect x="-7" y="-78" width="14" height="26" rx="7" transform="rotate({a})" fill="#ffb34d"/>'
                   for a in range(0, 360, 30))
    return svg(170, 170, f'<g transform="translate(85 85)">{rays}<circle r="44" fill="#ffe066" stroke="{INK}" '
                         f'stroke-width="5"/><circle cx="-14" cy="-6" r="5" fill="{INK}"/><circle cx="14" cy="-6" r="5" '
                         f'fill="{INK}"/><path d="M-16 12 Q0 26 16 12" fill="none" stroke="{INK}" stroke-width="5" '
                         f'stroke-linecap="round"/></g>')


def moon():
    stars = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff"/>' for x, y, r in
                    ((20, 30, 4), (150, 40, 5), (140, 140, 3), (30, 140, 4)))
    return svg(170, 170, f'{stars}<path d="M96 26 A60 60 0 1 0 146 108 A48 48 0 1 1 96 26 Z" fill="#fff1a8" '
                         f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')


# ------------------------------------------------------------------ the map's scenery

MAP_TILE_W, MAP_TILE_H = 720, 1400


def map_tile(i, night=False):
    """Four tiles stacked bottom to top: meadow, forest, lake, clouds."""
    bands = [("#bfeeb0", "#a8e39a"), ("#a8e39a", "#cdeBff"), ("#cdeBff", "#dff2ff"), ("#dff2ff", "#fdeefa")]
    lo, hi = bands[i]
    path = (f'<path d="M{260 if i % 2 == 0 else 460} 1400 C{120 if i % 2 == 0 else 600} 1000 '
            f'{600 if i % 2 == 0 else 120} 500 {460 if i % 2 == 0 else 260} 0" fill="none" stroke="#ffe9b8" '
            f'stroke-width="70" stroke-linecap="round"/>'
            f'<path d="M{260 if i % 2 == 0 else 460} 1400 C{120 if i % 2 == 0 else 600} 1000 '
            f'{600 if i % 2 == 0 else 120} 500 {460 if i % 2 == 0 else 260} 0" fill="none" stroke="#ffffff" '
            f'stroke-width="10" stroke-dasharray="30 40" stroke-linecap="round"/>')
    deco = []
    for k in range(6):
        x = 60 + (k * 137 + i * 59) % 600
        y = 120 + (k * 233 + i * 97) % 1160
        if i == 0:
            deco.append(f'<circle cx="{x}" cy="{y}" r="10" fill="#ff9cc8"/><circle cx="{x}" cy="{y}" r="4" fill="#ffe066"/>')
        elif i == 1:
            deco.append(f'<rect x="{x - 6}" y="{y}" width="12" height="30" fill="#b9773f"/>'
                        f'<circle cx="{x}" cy="{y - 6}" r="26" fill="#79cc68" stroke="{INK}" stroke-width="4"/>')
        elif i == 2:
            deco.append(f'<path d="M{x - 24} {y} q12 -10 24 0 t24 0" fill="none" stroke="#8cc8ff" stroke-width="6" '
                        f'stroke-linecap="round"/>')
        else:
            deco.append(f'<ellipse cx="{x}" cy="{y}" rx="60" ry="24" fill="#ffffff"/>'
                        f'<ellipse cx="{x + 36}" cy="{y - 12}" rx="36" ry="22" fill="#ffffff"/>')
    return svg(MAP_TILE_W, MAP_TILE_H,
               f'<defs><linearGradient id="g{i}" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{lo}"/>'
               f'<stop offset="1" stop-color="{hi}"/></linearGradient></defs>'
               f'<rect x="0" y="0" width="{MAP_TILE_W}" height="{MAP_TILE_H}" fill="url(#g{i})"/>{path}{"".join(deco)}')


def night_sky():
    return svg(100, 100, '<rect x="0" y="0" width="100" height="100" fill="#2b2f8f"/>')
