#!/usr/bin/env python3
"""Draws the program's placeholder artwork into resources/.

Everything here is our own simple drawing: flat SVG pictograms, stripe flags, module logos and a
few small raster pictures rendered by a tiny supersampling rasteriser (PNG, ICO and ICNS are
written with the standard library only). The output is deterministic and committed; run

    python3 scripts/make-art.py            # rewrite the files
    python3 scripts/make-art.py --check    # exit 1 when a committed file differs

The launcher's four application logos (res/O*.png) come from scripts/draw_launcher_logos.py,
which this script runs too. The font resource is not drawn: it is copied from a free font that
Debian ships (see docs/resources.md).
"""

import argparse
import hashlib
import math
import os
import shutil
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # a check leaves the source tree as it found it
import draw_launcher_logos  # noqa: E402  the launcher's application logos, beside this script

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources"))
FONT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# ---------------------------------------------------------------------------------------------
# Names the program addresses
# ---------------------------------------------------------------------------------------------

FLAG_CODES = [
    "AD", "AT", "BE", "BL", "CA", "CH", "CI", "CM", "DE", "DZ", "ES", "FR", "GB", "GP", "GY", "IE",
    "IL", "IT", "LB", "LI", "LU", "MA", "MC", "MF", "MQ", "NC", "NL", "NO", "PL", "PM", "PT", "RE",
    "SE", "SN", "TN", "TR", "YT", "UNKNOWN",
]

IMG_NAMES = """
address-book.svg age.svg agenda.svg agree.svg allergies.svg angel.svg attach.svg barcode.svg
baseline-ac_unit.svg baseline-add.svg baseline-calendar_today.svg baseline-card_giftcard.svg
baseline-check.svg baseline-clear.svg baseline-contact_mail.svg baseline-contact_phone.svg
baseline-dashboard.svg baseline-date_range.svg baseline-delete.svg baseline-edit.svg
baseline-email.svg baseline-event.svg baseline-home.svg baseline-info.svg
baseline-keyboard_arrow_down.svg baseline-keyboard_arrow_left.svg baseline-keyboard_arrow_right.svg
baseline-keyboard_arrow_up.svg baseline-keyboard_backspace.svg baseline-location_on.svg
baseline-lock.svg baseline-meeting_room.svg baseline-music_note.svg baseline-nature_people.svg
baseline-people.svg baseline-person.svg baseline-person_add.svg baseline-pets.svg
baseline-phone.svg baseline-print.svg baseline-remove.svg baseline-room_service.svg
baseline-save.svg baseline-save_alt.svg baseline-schedule.svg baseline-search.svg
baseline-today.svg baseline-toggle_off.svg baseline-toggle_on.svg baseline-trending_flat.svg
baseline-tv.svg baseline-waves.svg baseline_room_service_white.png basket.svg box.svg breeder.svg
burger.svg business.svg buy.svg calc.svg cancelled.svg card.svg cat-face-outline.svg cat-face.png
cat.svg cat_origami.svg clear.svg collar.svg commission-discounts.svg contract.svg copy.svg
credits.svg crown.svg delete.svg desktop.svg dog-face-outline.svg dog-face.png dog.svg
dog_origami.svg export-file.svg export_csv.svg export_pdf.svg external.svg facade.svg female.svg
filter.svg fire-alarm.svg fire.svg folder-closed.svg folder-opened.svg food.svg format_csv.svg
format_ods.svg format_xlsx.svg fountain.svg fullscreen.svg health.svg heart-broken.svg heart.svg
heater.svg hidden.svg home.svg horse-face-inline.svg horse-face-outline.svg horse-face.svg
horse-shoe.svg hospital.svg human-face.svg icons-luxe.png import.svg import_contacts.svg
incognito.svg invoice.svg key-3d.png key.svg keypad.svg link.svg login.svg loginandout.svg
logout.svg male.svg map.svg map_marker.svg mark.svg money-bag.svg money.png moon-phase-outline.svg
new-client.svg no-avatar.png no_img.svg notes-icon.svg open-door.svg pack.svg palette.svg
parameter_icon.png payment-amount.svg pet-service.svg pet_grooming.svg pet_toys.svg pie.svg
pill.svg rabbit-face-outline.svg rabbit-face.svg refresh-24px.svg restore.svg return.svg room.svg
round-add_a_photo.svg round-add_circle_outline.svg round-done.svg round-fast_forward.svg
round-fast_rewind.svg round-notes.svg round-replay.svg round-send.svg round-smartphone.svg
round-warning.svg search-man.svg see.svg shield.svg shutter.svg signature.svg slide.svg
slideshow.svg sterilization.svg study.svg sub.svg subscribe.svg sun.svg surveillance-camera.svg
switch.svg sync-24px.svg sync_disabled-24px.svg syringe.svg tag.svg target.svg
telephone-of-old-design.svg temporary.svg thermometer.svg time_start.png time_stop.png tooth.svg
trainer.svg truck.svg two-keys-on-keychain.svg veto.svg walk.png walker.svg waves.svg webcam.svg
weight.svg wildcard.svg zoom-fit.svg zoom-in.svg zoom-original.svg zoom-out.svg
""".split()

MODULES = ["opethotel", "oagenda", "oshop", "osign", "otrainer", "omanager", "ositter"]

MIME_KINDS = [
    "archive", "binary", "code", "database", "disk-image", "document", "drawing", "executable",
    "file", "image", "key", "pdf", "script", "slideshow", "sound", "spreadsheet", "text", "video",
    "webpage", "xml",
]

# ---------------------------------------------------------------------------------------------
# SVG helpers
# ---------------------------------------------------------------------------------------------


def svg_document(width, height, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def fmt(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def star_points(cx, cy, outer, inner, points=5, rotation=-90.0):
    out = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / points)
        out.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return out


def polygon_svg(points, fill, extra=""):
    return f'<polygon points="{" ".join(fmt(x) + "," + fmt(y) for x, y in points)}" fill="{fill}"{extra}/>\n'


def rect_svg(x, y, w, h, fill, rx=0):
    radius = f' rx="{fmt(rx)}"' if rx else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{radius} fill="{fill}"/>\n'


def circle_svg(cx, cy, r, fill):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"/>\n'


# ---------------------------------------------------------------------------------------------
# Flags: 30 x 20 stripe drawings
# ---------------------------------------------------------------------------------------------

W, H = 30, 20


def vertical(*colours, weights=None):
    weights = weights or [1] * len(colours)
    total, x, out = sum(weights), 0.0, ""
    for colour, weight in zip(colours, weights):
        width = W * weight / total
        out += rect_svg(x, 0, width + 0.01, H, colour)
        x += width
    return out


def horizontal(*colours, weights=None):
    weights = weights or [1] * len(colours)
    total, y, out = sum(weights), 0.0, ""
    for colour, weight in zip(colours, weights):
        height = H * weight / total
        out += rect_svg(0, y, W, height + 0.01, colour)
        y += height
    return out


def nordic(field, cross, inner=None):
    out = rect_svg(0, 0, W, H, field)
    out += rect_svg(8, 0, 5, H, cross) + rect_svg(0, 7.5, W, 5, cross)
    if inner:
        out += rect_svg(9.25, 0, 2.5, H, inner) + rect_svg(0, 8.75, W, 2.5, inner)
    return out


def crescent(cx, cy, r, colour, cut_colour, shift):
    return circle_svg(cx, cy, r, colour) + circle_svg(cx + shift, cy, r * 0.8, cut_colour)


FRENCH = vertical("#002395", "#ffffff", "#ed2939")

FLAGS = {
    "AD": vertical("#10069f", "#fedd00", "#d50032", weights=[8, 9, 8]) + circle_svg(15, 10, 2.6, "#c7a34a"),
    "AT": horizontal("#ed2939", "#ffffff", "#ed2939"),
    "BE": vertical("#000000", "#fae042", "#ed2939"),
    "CA": vertical("#d52b1e", "#ffffff", "#d52b1e", weights=[1, 2, 1])
    + polygon_svg(star_points(15, 10.2, 5.2, 2.3, points=7), "#d52b1e") + rect_svg(14.5, 12.5, 1, 4, "#d52b1e"),
    "CH": rect_svg(0, 0, W, H, "#da291c") + rect_svg(13, 4, 4, 12, "#ffffff") + rect_svg(9, 8, 12, 4, "#ffffff"),
    "CI": vertical("#f77f00", "#ffffff", "#009e60"),
    "CM": vertical("#007a5e", "#ce1126", "#fcd116") + polygon_svg(star_points(15, 10.4, 3.2, 1.25), "#fcd116"),
    "DE": horizontal("#000000", "#dd0000", "#ffce00"),
    "ES": horizontal("#aa151b", "#f1bf00", "#aa151b", weights=[1, 2, 1]) + rect_svg(7, 7.5, 3.5, 5, "#aa151b", rx=1),
    "GB": rect_svg(0, 0, W, H, "#012169")
    + '<path d="M0 0L30 20M30 0L0 20" stroke="#ffffff" stroke-width="4"/>\n'
    + '<path d="M0 0L30 20M30 0L0 20" stroke="#c8102e" stroke-width="1.4"/>\n'
    + rect_svg(12, 0, 6, H, "#ffffff") + rect_svg(0, 7, W, 6, "#ffffff")
    + rect_svg(13.25, 0, 3.5, H, "#c8102e") + rect_svg(0, 8.25, W, 3.5, "#c8102e"),
    "IE": vertical("#169b62", "#ffffff", "#ff883e"),
    "IL": rect_svg(0, 0, W, H, "#ffffff") + rect_svg(0, 2, W, 2.5, "#0038b8") + rect_svg(0, 15.5, W, 2.5, "#0038b8")
    + '<path d="M15 6L18.46 12H11.54ZM15 14L11.54 8H18.46Z" fill="none" stroke="#0038b8" stroke-width="0.9"/>\n',
    "IT": vertical("#009246", "#ffffff", "#ce2b37"),
    "LB": horizontal("#ed1c24", "#ffffff", "#ed1c24", weights=[1, 2, 1])
    + polygon_svg([(15, 6.2), (19, 13.2), (11, 13.2)], "#00a651") + rect_svg(14.5, 13, 1, 1.2, "#00a651"),
    "LI": horizontal("#002b7f", "#ce1126") + circle_svg(7.5, 5, 2.2, "#ffd83d"),
    "LU": horizontal("#ed2939", "#ffffff", "#00a1de"),
    "MA": rect_svg(0, 0, W, H, "#c1272d")
    + '<path d="M15 5.2L17.82 13.88L10.43 8.52H19.57L12.18 13.88Z" fill="none" stroke="#006233" stroke-width="0.8"/>\n',
    "MC": horizontal("#ce1126", "#ffffff"),
    "NL": horizontal("#ae1c28", "#ffffff", "#21468b"),
    "NO": nordic("#ba0c2f", "#ffffff", "#00205b"),
    "PL": horizontal("#ffffff", "#dc143c"),
    "PT": vertical("#006600", "#ff0000", weights=[2, 3]) + circle_svg(12, 10, 3.6, "#ffcc00") + circle_svg(12, 10, 2.2, "#ff0000"),
    "SE": nordic("#006aa7", "#fecc00"),
    "SN": vertical("#00853f", "#fdef42", "#e31b23") + polygon_svg(star_points(15, 10.4, 3.0, 1.2), "#00853f"),
    "TN": rect_svg(0, 0, W, H, "#e70013") + circle_svg(15, 10, 5, "#ffffff") + crescent(15, 10, 3.7, "#e70013", "#ffffff", 1.1)
    + polygon_svg(star_points(16.4, 10, 1.8, 0.7, rotation=-90), "#e70013"),
    "TR": rect_svg(0, 0, W, H, "#e30a17") + crescent(11.5, 10, 5, "#ffffff", "#e30a17", 1.3)
    + polygon_svg(star_points(18.2, 10, 2.2, 0.85, rotation=180), "#ffffff"),
    "UNKNOWN": rect_svg(0, 0, W, H, "#d0d0d0")
    + '<circle cx="15" cy="10" r="5" fill="none" stroke="#8a8a8a" stroke-width="1.6"/>\n'
    + rect_svg(14.2, 12.6, 1.6, 1.6, "#8a8a8a"),
}
# Algeria: halves with a red crescent and star; the crescent's cut takes the colour of each half.
FLAGS["DZ"] = (vertical("#006233", "#ffffff") + circle_svg(15, 10, 5, "#d21034")
               + '<circle cx="16.3" cy="10" r="4.1" fill="#006233"/>\n'
               + '<path d="M16.3 5.9A4.1 4.1 0 0 1 16.3 14.1Z" fill="#ffffff"/>\n'
               + polygon_svg(star_points(17.6, 10, 2.2, 0.85, rotation=180), "#d21034"))
for overseas in ("BL", "FR", "GP", "GY", "MF", "MQ", "NC", "PM", "RE", "YT"):
    FLAGS[overseas] = FRENCH

# ---------------------------------------------------------------------------------------------
# Icons: 24 x 24 monochrome pictograms (recoloured at run time from their alpha)
# ---------------------------------------------------------------------------------------------

INK = "#000000"


def stroke(d, width=2.0):
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{fmt(width)}" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n')


def fill(d, evenodd=False):
    rule = ' fill-rule="evenodd"' if evenodd else ""
    return f'<path d="{d}" fill="{INK}"{rule}/>\n'


def ring(cx, cy, r, width=2.0):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="none" stroke="{INK}" stroke-width="{fmt(width)}"/>\n'


def dot(cx, cy, r):
    return circle_svg(cx, cy, r, INK)


PLUS = fill("M11 5h2v6h6v2h-6v6h-2v-6H5v-2h6z")
MINUS = fill("M5 11h14v2H5z")
CHECK = stroke("M5 12.5l4.5 4.5L19 7.5", 2.4)
CROSS = stroke("M6.5 6.5l11 11M17.5 6.5l-11 11", 2.4)
HOUSE = fill("M12 3l9 8h-3v9h-4.5v-6h-3v6H6v-9H3z")
HEART = fill("M12 20.5s-8-5.2-8-10.8a4.4 4.4 0 0 1 8-2.6a4.4 4.4 0 0 1 8 2.6c0 5.6-8 10.8-8 10.8z")
PERSON = fill("M12 12a4 4 0 1 0 0-8 4 4 0 0 0 0 8zM4 20c0-3.6 3.6-6 8-6s8 2.4 8 6z")
CALENDAR = fill("M4 5h16v15H4zM6 9v9h12V9z", evenodd=True) + fill("M7 3h2v4H7zM15 3h2v4h-2z")
CLOCK = ring(12, 12, 8.5) + stroke("M12 7v5l3.5 2")
PIN = fill("M12 2a7 7 0 0 1 7 7c0 5-7 13-7 13S5 14 5 9a7 7 0 0 1 7-7zM12 6.5a2.5 2.5 0 1 0 0 5 2.5 2.5 0 0 0 0-5z", evenodd=True)
ENVELOPE = stroke("M3.5 6.5h17v11h-17z", 1.8) + stroke("M3.5 6.5l8.5 6.5 8.5-6.5", 1.8)
MAGNIFIER = ring(10, 10, 6) + stroke("M14.5 14.5L20 20", 2.6)
PAW = (fill("M12 12.5c3 0 5.5 3 5.5 5.2 0 1.6-1.4 2.3-2.8 2.3-1 0-1.7-.5-2.7-.5s-1.7.5-2.7.5c-1.4 0-2.8-.7-2.8-2.3 0-2.2 2.5-5.2 5.5-5.2z")
       + dot(6, 10, 1.9) + dot(9.3, 6.3, 2) + dot(14.7, 6.3, 2) + dot(18, 10, 1.9))
TRASH = fill("M6 7.5h12l-1 13H7zM4 4.5h16v2H4zM9.5 2.5h5v2h-5z")
PENCIL = fill("M4 20l1.2-4.6L15.8 4.8l3.4 3.4L8.6 18.8z")
LOCK = fill("M5.5 10.5h13v10h-13z") + stroke("M8.5 10.5V8a3.5 3.5 0 0 1 7 0v2.5", 2.2)
PHONE = fill("M7.5 2.5h9a1.5 1.5 0 0 1 1.5 1.5v16a1.5 1.5 0 0 1-1.5 1.5h-9A1.5 1.5 0 0 1 6 20V4a1.5 1.5 0 0 1 1.5-1.5zM8 5v12.5h8V5z", evenodd=True)
CIRCLE_ARROW = stroke("M19 12a7 7 0 1 1-2.05-4.95", 2.2) + fill("M20.5 3.5v6h-6z")
INFO = fill("M12 2.5a9.5 9.5 0 1 0 0 19 9.5 9.5 0 0 0 0-19zM11 10.5h2v7h-2zM11 6.5h2v2h-2z", evenodd=True)
WARNING = fill("M12 2.5L22.5 21h-21zM11 9h2v6.5h-2zM11 17h2v2h-2z", evenodd=True)
EYE = fill("M12 5.5c5 0 8.5 4 10 6.5-1.5 2.5-5 6.5-10 6.5S3.5 14.5 2 12c1.5-2.5 5-6.5 10-6.5zM12 8.5a3.5 3.5 0 1 0 0 7 3.5 3.5 0 0 0 0-7z", evenodd=True)
FUNNEL = fill("M3 4h18l-7 8.5v6.5l-4 2v-8.5z")
PLAY = fill("M8 5l11 7-11 7z")
TOGGLE_BODY = "M7 7h10a5 5 0 0 1 0 10H7a5 5 0 0 1 0-10z"

ICONS = {
    "baseline-add.svg": PLUS,
    "baseline-remove.svg": MINUS,
    "round-add_circle_outline.svg": ring(12, 12, 9) + fill("M11 7h2v4h4v2h-4v4h-2v-4H7v-2h4z"),
    "baseline-check.svg": CHECK,
    "round-done.svg": CHECK,
    "agree.svg": ring(12, 12, 9) + stroke("M7.5 12.5l3 3 6-6.5", 2.2),
    "baseline-clear.svg": CROSS,
    "clear.svg": CROSS,
    "cancelled.svg": ring(12, 12, 9) + stroke("M6 18L18 6", 2.2),
    "baseline-keyboard_arrow_down.svg": stroke("M6 9.5l6 6 6-6", 2.4),
    "baseline-keyboard_arrow_up.svg": stroke("M6 14.5l6-6 6 6", 2.4),
    "baseline-keyboard_arrow_left.svg": stroke("M14.5 6l-6 6 6 6", 2.4),
    "baseline-keyboard_arrow_right.svg": stroke("M9.5 6l6 6-6 6", 2.4),
    "baseline-keyboard_backspace.svg": stroke("M20 12H5M10 7l-5 5 5 5", 2.2),
    "baseline-trending_flat.svg": stroke("M4 12h15M14 7l5 5-5 5", 2.2),
    "return.svg": stroke("M9 5L4 10l5 5M4 10h10a5 5 0 0 1 0 10h-3", 2.2),
    "round-fast_forward.svg": fill("M3 6l9 6-9 6zM12 6l9 6-9 6z"),
    "round-fast_rewind.svg": fill("M21 6l-9 6 9 6zM12 6l-9 6 9 6z"),
    "round-send.svg": fill("M3 20.5L21.5 12 3 3.5 3 10l12 2-12 2z"),
    "round-warning.svg": WARNING,
    "baseline-info.svg": INFO,
    "baseline-search.svg": MAGNIFIER,
    "zoom-in.svg": MAGNIFIER + fill("M9.2 7h1.6v2.2H13v1.6h-2.2V13H9.2v-2.2H7V9.2h2.2z"),
    "zoom-out.svg": MAGNIFIER + fill("M7 9.2h6v1.6H7z"),
    "zoom-fit.svg": MAGNIFIER + fill("M7.5 7.5h5v5h-5zM8.7 8.7v2.6h2.6V8.7z", evenodd=True),
    "zoom-original.svg": MAGNIFIER + fill("M9.4 7h1.6v6H9.4z"),
    "search-man.svg": MAGNIFIER + dot(10, 8.6, 1.6) + fill("M7 13a3 2.4 0 0 1 6 0z"),
    "baseline-home.svg": HOUSE,
    "home.svg": HOUSE,
    "facade.svg": fill("M3 9l9-6 9 6v12H3zM6 11v3h3v-3zM15 11v3h3v-3zM10.5 15v6h3v-6z", evenodd=True),
    "heart.svg": HEART,
    "heart-broken.svg": fill("M12 20.5s-8-5.2-8-10.8a4.4 4.4 0 0 1 8-2.6a4.4 4.4 0 0 1 8 2.6c0 5.6-8 10.8-8 10.8z"
                             "M12.6 7.4l-2 4 2.6 1.4-1.8 4.2 .8.3 2.4-5-2.6-1.4 1.4-3.3z", evenodd=True),
    "baseline-person.svg": PERSON,
    "baseline-person_add.svg": fill("M10 12a4 4 0 1 0 0-8 4 4 0 0 0 0 8zM2 20c0-3.6 3.6-6 8-6s8 2.4 8 6z")
    + fill("M18.5 6h1.5v2.5h2.5V10H20v2.5h-1.5V10H16V8.5h2.5z"),
    "baseline-people.svg": fill("M8.5 11a3.5 3.5 0 1 0 0-7 3.5 3.5 0 0 0 0 7zM1.5 19c0-3.2 3-5.5 7-5.5s7 2.3 7 5.5z"
                                "M16 11a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM16.5 13.5c3.5 0 6 2 6 5.5h-5.4c0-2.2-.8-4-2.4-5.3.6-.1 1.2-.2 1.8-.2z"),
    "new-client.svg": PERSON + dot(19, 5, 2.5),
    "human-face.svg": fill("M12 2.5a9.5 9.5 0 1 0 0 19 9.5 9.5 0 0 0 0-19zM9 8.5a1.4 1.4 0 1 0 0 2.8 1.4 1.4 0 0 0 0-2.8z"
                           "M15 8.5a1.4 1.4 0 1 0 0 2.8 1.4 1.4 0 0 0 0-2.8zM8 14.5h8a4 4 0 0 1-8 0z", evenodd=True),
    "baseline-calendar_today.svg": CALENDAR,
    "baseline-today.svg": CALENDAR + fill("M8 11h3.5v3.5H8z"),
    "baseline-event.svg": CALENDAR + fill("M12.5 13h3.5v3.5h-3.5z"),
    "baseline-date_range.svg": CALENDAR + fill("M8 11h2v2H8zM11 11h2v2h-2zM14 11h2v2h-2z"),
    "agenda.svg": CALENDAR + fill("M8 11h8v1.5H8zM8 14h5v1.5H8z"),
    "baseline-schedule.svg": CLOCK,
    "temporary.svg": CLOCK,
    "baseline-location_on.svg": PIN,
    "map_marker.svg": PIN,
    "map.svg": fill("M3 6l6-2.5 6 2.5 6-2.5v14.5l-6 2.5-6-2.5-6 2.5zM9.8 6v12l4.4 1.8V7.8z", evenodd=True),
    "baseline-email.svg": ENVELOPE,
    "baseline-contact_mail.svg": ENVELOPE + dot(8, 10.5, 1.5),
    "baseline-contact_phone.svg": stroke("M3.5 5.5h17v13h-17z", 1.8) + dot(8.5, 10, 2) + fill("M5.5 16a3 2.2 0 0 1 6 0z") + fill("M14 9h4v1.5h-4zM14 12h4v1.5h-4z"),
    "baseline-phone.svg": PHONE,
    "round-smartphone.svg": PHONE,
    "telephone-of-old-design.svg": fill("M3 9c0-3 4-5 9-5s9 2 9 5v1.5h-4.5V8h-9v2.5H3zM7 11h10l2 8H5z"),
    "baseline-delete.svg": TRASH,
    "delete.svg": TRASH,
    "baseline-edit.svg": PENCIL,
    "signature.svg": PENCIL + fill("M3 21h18v1.2H3z"),
    "baseline-lock.svg": LOCK,
    "baseline-pets.svg": PAW,
    "pet-service.svg": PAW,
    "refresh-24px.svg": CIRCLE_ARROW,
    "sync-24px.svg": CIRCLE_ARROW,
    "round-replay.svg": CIRCLE_ARROW,
    "restore.svg": CIRCLE_ARROW,
    "sync_disabled-24px.svg": CIRCLE_ARROW + stroke("M4 4l16 16", 2.2),
    "see.svg": EYE,
    "hidden.svg": EYE + stroke("M4 4l16 16", 2.2),
    "filter.svg": FUNNEL,
    "baseline-toggle_on.svg": fill(TOGGLE_BODY + "M17 9a3 3 0 1 0 0 6 3 3 0 0 0 0-6z", evenodd=True),
    "baseline-toggle_off.svg": stroke(TOGGLE_BODY, 1.8) + dot(7, 12, 3),
    "burger.svg": fill("M4 6h16v2H4zM4 11h16v2H4zM4 16h16v2H4z"),
    "copy.svg": stroke("M9 9h11v11H9z", 1.8) + stroke("M15 5V4H4v11h1", 1.8),
    "fullscreen.svg": stroke("M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5", 2.2),
    "link.svg": stroke("M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1 1M14 10a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1-1", 2.2),
    "external.svg": stroke("M14 4h6v6M20 4l-9 9M18 14v6H4V6h6", 2.0),
    "login.svg": stroke("M14 4h5v16h-5M4 12h10M10 8l4 4-4 4", 2.0),
    "logout.svg": stroke("M10 4H5v16h5M10 12h10M16 8l4 4-4 4", 2.0),
    "loginandout.svg": stroke("M3 9h13M12 5l4 4-4 4M21 15H8M12 11l-4 4 4 4", 2.0),
    "export-file.svg": stroke("M12 15V4M8 8l4-4 4 4M4 14v6h16v-6", 2.0),
    "import.svg": stroke("M12 4v11M8 11l4 4 4-4M4 14v6h16v-6", 2.0),
    "baseline-save_alt.svg": stroke("M12 4v11M8 11l4 4 4-4M4 14v6h16v-6", 2.0),
    "baseline-save.svg": fill("M4 4h13l3 3v13H4zM7 6v4h9V6zM12 13a2.5 2.5 0 1 0 0 5 2.5 2.5 0 0 0 0-5z", evenodd=True),
    "baseline-print.svg": fill("M7 3h10v4H7zM3 8h18v8h-3v5H6v-5H3zM8 13v6h8v-6z", evenodd=True),
    "tag.svg": fill("M3 3h8l10 10-8 8L3 11zM7.5 6a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3z", evenodd=True),
    "pie.svg": fill("M11 3v10h10a10 10 0 1 1-10-10z") + fill("M13 2a9 9 0 0 1 9 9h-9z"),
    "key.svg": ring(8, 12, 4, 2.2) + stroke("M12 12h9M18 12v3M21 12v2.5", 2.2),
    "sun.svg": dot(12, 12, 4.5) + stroke("M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1", 1.8),
    "moon-phase-outline.svg": stroke("M15 3.5a8.5 8.5 0 1 0 5.5 13 7 7 0 0 1-5.5-13z", 1.8),
    "male.svg": ring(10, 14, 5.5) + stroke("M14 10l6-6M15 4h5v5", 2.0),
    "female.svg": ring(12, 9, 5.5) + stroke("M12 14.5V22M8.5 18.5h7", 2.0),
    "no_img.svg": stroke("M3.5 4.5h17v15h-17z", 1.8) + fill("M5 18l5-6 3.5 4 2.5-3 3 5z") + dot(16, 8.5, 1.6),
    "baseline-dashboard.svg": fill("M3 3h8v10H3zM13 3h8v6h-8zM13 11h8v10h-8zM3 15h8v6H3z"),
    "keypad.svg": "".join(dot(6 + 6 * (i % 3), 4.5 + 5 * (i // 3), 1.8) for i in range(12)),
    "pill.svg": fill("M8.5 4a4.5 4.5 0 0 1 3.2 1.3l7 7a4.5 4.5 0 0 1-6.4 6.4l-7-7A4.5 4.5 0 0 1 8.5 4zM8.7 15.3l6.6-6.6-3.5-3.5a3 3 0 0 0-4.2 0l-2.4 2.4a3 3 0 0 0 0 4.2z", evenodd=True),
    "thermometer.svg": fill("M10 4a2 2 0 0 1 4 0v9.5a4 4 0 1 1-4 0z"),
    "target.svg": ring(12, 12, 9) + ring(12, 12, 5) + dot(12, 12, 1.8),
    "crown.svg": fill("M3 8l4.5 4L12 5l4.5 7L21 8l-2 11H5z"),
    "shield.svg": fill("M12 2.5l8 3v6c0 5-3.5 8.5-8 10-4.5-1.5-8-5-8-10v-6z"),
    "box.svg": fill("M3 7l9-4 9 4v10l-9 4-9-4zM5.5 8.5v7.4l5.5 2.5v-7.5zM13 10.9v7.5l5.5-2.5V8.5z", evenodd=True),
    "pack.svg": fill("M4 8h16v12H4zM3 5h18v3H3z") + fill("M11 5h2v15h-2z"),
    "folder-closed.svg": fill("M3 5h7l2 2h9v12H3z"),
    "folder-opened.svg": fill("M3 5h7l2 2h7v3H7l-4 9zM7.5 11H23l-4 8H3.5z"),
    "basket.svg": fill("M2.5 9h19l-2.5 11H5z") + stroke("M7 9l4-6M17 9l-4-6", 1.6),
    "buy.svg": stroke("M2.5 4h3l2.5 11h11l2-8H7", 2.0) + dot(9, 19, 1.6) + dot(17.5, 19, 1.6),
    "truck.svg": fill("M2 6h12v10H2zM14 9h4.5l3.5 4v3h-8z") + dot(6, 17.5, 2) + dot(17, 17.5, 2),
    "money-bag.svg": fill("M9 3h6l-1.5 3h-3zM12 7c5 0 8 5 8 9s-3 5-8 5-8-1-8-5 3-9 8-9z"),
    "card.svg": fill("M3 5.5h18v13H3zM3 8.5v2.5h18V8.5zM5.5 14v1.5h5V14z", evenodd=True),
    "invoice.svg": fill("M5 2.5h14v19l-2.3-1.5-2.4 1.5-2.3-1.5-2.3 1.5-2.4-1.5L5 21.5zM8 7v1.5h8V7zM8 10.5V12h8v-1.5zM8 14v1.5h5V14z", evenodd=True),
    "contract.svg": fill("M5 2.5h10l4 4v15H5zM8 9v1.5h8V9zM8 12.5V14h8v-1.5zM8 16v1.5h5V16z", evenodd=True),
    "round-notes.svg": fill("M4 5h16v2H4zM4 9h16v2H4zM4 13h10v2H4zM4 17h10v2H4z"),
    "notes-icon.svg": fill("M5 3h14v18H5zM8 7v1.5h8V7zM8 10.5V12h8v-1.5zM8 14v1.5h5V14z", evenodd=True),
    "export_csv.svg": fill("M5 2.5h10l4 4v15H5z") + fill("M12 11v6M9 14l3 3 3-3"),
    "wildcard.svg": fill("M11 3h2v5.3l4.6-2.6 1 1.7-4.6 2.6 4.6 2.6-1 1.7L13 11.7V17h-2v-5.3l-4.6 2.6-1-1.7L10 10 5.4 7.4l1-1.7L11 8.3z") + dot(12, 20, 1.6),
    "mark.svg": fill("M12 2.5a9.5 9.5 0 1 0 0 19 9.5 9.5 0 0 0 0-19zM12 7.5a4.5 4.5 0 1 0 0 9 4.5 4.5 0 0 0 0-9z", evenodd=True),
    "food.svg": fill("M3 11h18a9 6 0 0 1-18 0z") + fill("M7 8a5 2 0 0 1 10 0z"),
    "health.svg": fill("M9 3h6v6h6v6h-6v6H9v-6H3V9h6z"),
    "hospital.svg": fill("M4 4h16v17H4zM10.8 7v2.8H8v2.4h2.8V15h2.4v-2.8H16V9.8h-2.8V7zM10 17v4h4v-4z", evenodd=True),
    "pet_grooming.svg": ring(6.5, 17.5, 3) + ring(17.5, 17.5, 3) + stroke("M8.5 15.3L18 3.5M15.5 15.3L6 3.5", 2.0),
    "syringe.svg": stroke("M17 3l4 4M19 5l-9.5 9.5M13 6l5 5M4 20l3.5-3.5M8 13l3 3", 2.0) + fill("M9.5 10.5l4 4-4 4-4-4z"),
    "tooth.svg": fill("M7 3c2 0 3 1 5 1s3-1 5-1c2.5 0 4 2 4 5 0 4-2 5-2.5 8.5-.4 3-1.2 5.5-2.5 5.5-2 0-1.5-6-4-6s-2 6-4 6c-1.3 0-2.1-2.5-2.5-5.5C5 13 3 12 3 8c0-3 1.5-5 4-5z"),
    "weight.svg": fill("M6 8h12l3 13H3zM12 3a3 3 0 1 1 0 6 3 3 0 0 1 0-6z"),
    "walker.svg": dot(13, 4, 2.2) + stroke("M12 8l-2 6 3 3v5M12 8l4 3 3 1M10 14l-3 8M12 8l-4 2-1 4", 2.0),
    "waves.svg": stroke("M2 8c2.5-2 5-2 7.5 0s5 2 7.5 0 3.5-2 5 0M2 13c2.5-2 5-2 7.5 0s5 2 7.5 0 3.5-2 5 0M2 18c2.5-2 5-2 7.5 0s5 2 7.5 0 3.5-2 5 0", 1.8),
    "baseline-waves.svg": stroke("M2 9c2.5-2 5-2 7.5 0s5 2 7.5 0 3.5-2 5 0M2 15c2.5-2 5-2 7.5 0s5 2 7.5 0 3.5-2 5 0", 2.0),
    "baseline-music_note.svg": fill("M12 3h7v4h-5v10.5a3.5 3.5 0 1 1-2-3.2z"),
    "baseline-tv.svg": fill("M3 5h18v12H3zM5 7v8h14V7zM8 19h8v2H8z", evenodd=True),
    "desktop.svg": fill("M3 4h18v12H3zM5 6v8h14V6zM10 16h4v3h3v2H7v-2h3z", evenodd=True),
    "webcam.svg": fill("M12 2a8 8 0 1 1 0 16 8 8 0 0 1 0-16zM12 6.5a3.5 3.5 0 1 0 0 7 3.5 3.5 0 0 0 0-7zM7 19h10l1 3H6z", evenodd=True),
    "shutter.svg": fill("M3 4h18v16H3zM5 7v1.5h14V7zM5 10.5V12h14v-1.5zM5 14v1.5h14V14z", evenodd=True),
    "open-door.svg": fill("M4 3h11v18H4zM6 5v14h7V5z", evenodd=True) + fill("M13 5l6 2v15l-6-2z"),
    "baseline-meeting_room.svg": fill("M5 3h10v2h4v14h2v2H3v-2h2zM15 7v12h2V7zM11 11v2h2v-2z", evenodd=True),
    "room.svg": fill("M3 20V10l9-7 9 7v10zM8 14v6h8v-6z", evenodd=True),
    "study.svg": fill("M12 4l10 5-10 5L2 9z") + stroke("M6 11.5v4.5c3 2.5 9 2.5 12 0v-4.5M21 9.5v6", 1.8),
    "trainer.svg": dot(9, 5, 2.4) + stroke("M9 9v6l-2 6M9 15l2 6M9 10.5l-4 2.5M9 10.5l7-4", 2.0) + dot(19, 15, 2.2),
    "slideshow.svg": stroke("M3.5 4.5h17v12h-17z", 1.8) + fill("M10 7.5l5 3-5 3zM11 18h2v3h-2z"),
    "slide.svg": stroke("M3.5 5.5h17v13h-17z", 1.8) + fill("M6 8h8v1.5H6zM6 11h12v1.5H6zM6 14h10v1.5H6z"),
    "palette.svg": fill("M12 3a9 9 0 0 0 0 18c1.4 0 2-1 1.4-2.2-.6-1.2.2-2.3 1.6-2.3H18a3 3 0 0 0 3-3c0-5.5-4-10.5-9-10.5zM7.5 10a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3zM10.5 6a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3zM15.5 7a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3z", evenodd=True),
    "baseline-room_service.svg": fill("M3 17h18v2H3zM12 6a1.2 1.2 0 0 1 1.2 1.2v.3A8 8 0 0 1 20 15.5H4a8 8 0 0 1 6.8-8v-.3A1.2 1.2 0 0 1 12 6z"),
    "baseline-card_giftcard.svg": fill("M3 8h18v4H3zM4.5 12h15v9h-15z") + fill("M11 8h2v13h-2z") + stroke("M12 8c-2-4-6-4-6-1.5S9 8 12 8c3 0 6-.5 6-2.5S14 4 12 8z", 1.6),
    "baseline-ac_unit.svg": stroke("M12 2v20M3.3 7l17.4 10M3.3 17L20.7 7M9.5 4l2.5 2 2.5-2M9.5 20l2.5-2 2.5 2", 1.8),
    "baseline-nature_people.svg": fill("M15 2.5a5.5 5.5 0 0 1 1 10.9V19h4v2H3v-2h3v-4H5v-3.5A1.5 1.5 0 0 1 6.5 10h2A1.5 1.5 0 0 1 10 11.5V15H9v4h5v-5.6A5.5 5.5 0 0 1 15 2.5z") + dot(7.5, 7.5, 1.8),
    "cat.svg": fill("M5 3l4 4h6l4-4v9a7 7 0 0 1-14 0zM9.5 10.5a1.3 1.3 0 1 0 0 2.6 1.3 1.3 0 0 0 0-2.6zM14.5 10.5a1.3 1.3 0 1 0 0 2.6 1.3 1.3 0 0 0 0-2.6z", evenodd=True),
    "dog.svg": fill("M8 4h8l5 3-2 6-2.5-1.5V15a4.5 4.5 0 0 1-9 0v-3.5L5 13 3 7zM10 9.5a1.2 1.2 0 1 0 0 2.4 1.2 1.2 0 0 0 0-2.4zM14 9.5a1.2 1.2 0 1 0 0 2.4 1.2 1.2 0 0 0 0-2.4z", evenodd=True),
    "cat-face-outline.svg": stroke("M5 3.5l4 3.5h6l4-3.5v8.5a7 7 0 0 1-14 0z", 1.8) + dot(9.5, 12, 1.2) + dot(14.5, 12, 1.2),
    "dog-face-outline.svg": stroke("M8 4.5h8l4.5 3-2 5.5-2-1.2V15a4.5 4.5 0 0 1-9 0v-3.2l-2 1.2-2-5.5z", 1.8) + dot(10, 11, 1.1) + dot(14, 11, 1.1),
    "rabbit-face.svg": fill("M8 2c1.5 0 2 3 2 7h4c0-4 .5-7 2-7s2 4 1 8a6 6 0 1 1-10 0c-1-4-.5-8 1-8z"),
    "rabbit-face-outline.svg": stroke("M8 2.5c1.3 0 1.8 3 1.8 6.8h4.4c0-3.8.5-6.8 1.8-6.8s1.8 4 .9 8a5.6 5.6 0 1 1-9.8 0c-.9-4-.4-8 .9-8z", 1.6),
    "horse-face.svg": fill("M9 2l2 3h3c3 0 5 3 5 6v9.5a1.5 1.5 0 0 1-1.5 1.5h-3a1.5 1.5 0 0 1-1.5-1.5V17l-4-3-3 1-2-3 4-5z"),
    "horse-face-outline.svg": stroke("M9 2.5l2 3h3c3 0 5 3 5 6v9a1.5 1.5 0 0 1-1.5 1.5h-2.5A1.5 1.5 0 0 1 13.5 20v-3l-4-3-3 1-2-3 4-5z", 1.6),
    "horse-face-inline.svg": fill("M9 2l2 3h3c3 0 5 3 5 6v9.5a1.5 1.5 0 0 1-1.5 1.5h-3a1.5 1.5 0 0 1-1.5-1.5V17l-4-3-3 1-2-3 4-5zM13 9a1 1 0 1 0 0 2 1 1 0 0 0 0-2z", evenodd=True),
    "horse-shoe.svg": stroke("M6 20V11a6 6 0 0 1 12 0v9", 3.2),
    "collar.svg": ring(12, 11, 7.5, 2.6) + dot(12, 20, 2.2),
    "veto.svg": ring(12, 12, 9) + fill("M10.5 6.5h3v4h4v3h-4v4h-3v-4h-4v-3h4z"),
}

# The raster pictures: one drawing each, rendered at their own size.
PNG_IMAGES = {
    "baseline_room_service_white.png", "cat-face.png", "dog-face.png", "icons-luxe.png",
    "key-3d.png", "money.png", "no-avatar.png", "parameter_icon.png", "time_start.png",
    "time_stop.png", "walk.png",
}


def identicon(name):
    """A framed, mirrored 3 x 3 pattern that is stable for a name and tells names apart."""
    digest = hashlib.md5(name.encode("utf-8")).digest()
    bits = int.from_bytes(digest[:4], "big")
    cells = []
    for row in range(3):
        for col in range(2):
            if bits >> (row * 2 + col) & 1:
                cells.append((row, col))
    if not cells:
        cells.append((1, 1))
    body = '<rect x="3" y="3" width="18" height="18" rx="4" fill="none" stroke="#000000" stroke-width="2"/>\n'
    for row, col in cells:
        cols = {col, 2 - col}
        for c in sorted(cols):
            body += rect_svg(6.2 + c * 4.2, 6.2 + row * 4.2, 3.4, 3.4, INK, rx=0.8)
    return body


def icon_svg(name):
    body = ICONS.get(name)
    if body is None:
        body = identicon(name)
    return svg_document(24, 24, body)


# ---------------------------------------------------------------------------------------------
# Logos and file-type icons
# ---------------------------------------------------------------------------------------------

MODULE_COLOURS = {
    "opethotel": ("#ef5a52", "#f7b56b"),
    "oagenda": ("#3f7fd9", "#69c3f0"),
    "oshop": ("#2e9d5b", "#9bd46a"),
    "osign": ("#5b4bc4", "#a58af0"),
    "otrainer": ("#d9822b", "#f2c14e"),
    "omanager": ("#3a4756", "#7b8ea3"),
    "ositter": ("#c2407e", "#f08bb4"),
}

MODULE_GLYPHS = {
    "opethotel": '<path d="M10 30V19l8-6 8 6v11z" fill="#ffffff"/>\n',
    "oagenda": '<path d="M9 11h18v17H9zM11.5 16v9.5h13V16z" fill="#ffffff" fill-rule="evenodd"/>\n',
    "oshop": '<path d="M8 14h20l-2.5 13h-15z" fill="#ffffff"/>\n',
    "osign": '<path d="M9 27l1.5-5 11-11 3.5 3.5-11 11zM9 29h18v1.5H9z" fill="#ffffff"/>\n',
    "otrainer": '<circle cx="18" cy="18" r="9" fill="none" stroke="#ffffff" stroke-width="3"/>\n'
                '<circle cx="18" cy="18" r="3" fill="#ffffff"/>\n',
    "omanager": '<path d="M9 27h4V17H9zM16 27h4V11h-4zM23 27h4V20h-4z" fill="#ffffff"/>\n',
    "ositter": '<circle cx="18" cy="13" r="4.5" fill="#ffffff"/>\n<path d="M9.5 28c0-5 3.8-8 8.5-8s8.5 3 8.5 8z" fill="#ffffff"/>\n',
}

# The product mark: an open umbrella over a short handle.
UMBRELLA = ('<path d="M4 21C4 11.6 11.2 5 20 5s16 6.6 16 16c-2-2-4.6-2-6.7 0-2-2-4.6-2-6.6 0H21.3v11.2'
            'a3.3 3.3 0 0 1-6.6 0v-1h2.4v1a.9.9 0 0 0 1.8 0V21h-1.2c-2-2-4.6-2-6.6 0-2.1-2-4.7-2-6.7 0z" fill="{}"/>\n')


def logo_compact(module):
    first, second = MODULE_COLOURS[module]
    gradient = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">'
                f'<stop offset="0" stop-color="{first}"/><stop offset="1" stop-color="{second}"/>'
                '</linearGradient></defs>\n')
    return svg_document(36, 36, gradient + '<rect x="0" y="0" width="36" height="36" rx="8" fill="url(#g)"/>\n'
                        + MODULE_GLYPHS[module])


MIME_COLOURS = {
    "archive": "#8d6e63", "binary": "#546e7a", "code": "#3949ab", "database": "#00897b",
    "disk-image": "#6d4c41", "document": "#1e88e5", "drawing": "#d81b60", "executable": "#455a64",
    "file": "#9e9e9e", "image": "#43a047", "key": "#fbc02d", "pdf": "#e53935", "script": "#5e35b1",
    "slideshow": "#fb8c00", "sound": "#8e24aa", "spreadsheet": "#2e7d32", "text": "#757575",
    "video": "#c62828", "webpage": "#0288d1", "xml": "#ef6c00",
}


def mimetype_svg(kind):
    colour = MIME_COLOURS[kind]
    page = ('<path d="M6 2h9l5 5v15H6z" fill="#ffffff" stroke="#9e9e9e" stroke-width="1"/>\n'
            '<path d="M15 2v5h5" fill="#e0e0e0" stroke="#9e9e9e" stroke-width="1"/>\n')
    band = rect_svg(3, 12, 14, 7, colour, rx=1.5)
    digest = hashlib.md5(kind.encode("utf-8")).digest()
    marks = "".join(rect_svg(5 + i * 3, 14.5, 2, 2, "#ffffff") for i in range(4) if digest[i] & 1) or rect_svg(5, 14.5, 2, 2, "#ffffff")
    return svg_document(24, 24, page + band + marks)


# ---------------------------------------------------------------------------------------------
# Raster drawing: shapes are coverage predicates sampled 4 x 4 per pixel
# ---------------------------------------------------------------------------------------------


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def box(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if radius <= 0:
            return True
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def poly(points):
    def inside(x, y):
        result, j = False, len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def rotated(shape, cx, cy, degrees):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def hex_rgba(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def render(size, layers, unit=64.0):
    """layers: (shape, colour) with colour an RGBA tuple or a function of x giving one; shapes
    are given in a unit x unit design space and scaled to size."""
    scale = unit / size
    offsets = [(i + 0.5) / 4.0 for i in range(4)]
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for oy in offsets:
                for ox in offsets:
                    x, y = (px + ox) * scale, (py + oy) * scale
                    sr = sg = sb = sa = 0.0
                    for shape, colour in layers:
                        if shape(x, y):
                            cr, cg, cb, ca = colour(x) if callable(colour) else colour
                            fa = ca / 255.0
                            sr = cr * fa + sr * (1 - fa)
                            sg = cg * fa + sg * (1 - fa)
                            sb = cb * fa + sb * (1 - fa)
                            sa = fa + sa * (1 - fa)
                    r, g, b, a = r + sr, g + sg, b + sb, a + sa
            n = 16.0
            alpha = a / n
            if alpha > 0:
                row += bytes((round(r / n / alpha), round(g / n / alpha), round(b / n / alpha), round(alpha * 255)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return size, rows


def png_bytes(image):
    size, rows = image

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico_bytes(png, size):
    edge = 0 if size >= 256 else size
    entry = struct.pack("<BBBBHHII", edge, edge, 0, 0, 1, 32, len(png), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + png


def icns_bytes(png):
    element = b"ic07" + struct.pack(">I", 8 + len(png)) + png
    return b"icns" + struct.pack(">I", 8 + len(element)) + element


def gradient(first, second, x0=0.0, x1=64.0):
    a, b = hex_rgba(first), hex_rgba(second)

    def colour(x):
        t = min(max((x - x0) / (x1 - x0), 0.0), 1.0)
        return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))
    return colour


WHITE = (255, 255, 255, 255)
HALF_WHITE = (255, 255, 255, 128)


def maker_logo(first, second, band=None):
    layers = [
        (box(2, 2, 62, 62, 10), gradient(first, second, 2, 62)),
        (poly([(16, 46), (48, 46), (16, 14)]), WHITE),
        (poly([(16, 14), (48, 14), (48, 46)]), HALF_WHITE),
    ]
    if band:
        rounded, strip = box(2, 2, 62, 62, 10), box(2, 52, 62, 62)
        layers.append((lambda x, y: strip(x, y) and rounded(x, y), hex_rgba(band)))
    return layers


def gear():
    teeth = [rotated(box(29, 4, 35, 16, 1.5), 32, 32, angle) for angle in range(0, 360, 45)]
    return minus(union(disc(32, 32, 19), *teeth), disc(32, 32, 8))


RASTERS = {
    "baseline_room_service_white.png": (48, [
        (union(minus(ellipse(32, 44, 22, 24), box(0, 44, 64, 64)), box(6, 46, 58, 52, 1.5), disc(32, 18, 3.5), box(30, 18, 34, 22)), WHITE),
    ]),
    "cat-face.png": (64, [
        (union(disc(32, 36, 22), poly([(11, 30), (14, 6), (28, 16)]), poly([(53, 30), (50, 6), (36, 16)])), hex_rgba("#f0a64b")),
        (union(ellipse(24, 34, 3, 4.5), ellipse(40, 34, 3, 4.5)), hex_rgba("#3b2a1a")),
        (poly([(29, 42), (35, 42), (32, 46)]), hex_rgba("#d9577a")),
    ]),
    "dog-face.png": (64, [
        (union(disc(32, 34, 21), ellipse(13, 30, 7, 16), ellipse(51, 30, 7, 16)), hex_rgba("#a8744a")),
        (ellipse(32, 44, 11, 8), hex_rgba("#e8cfae")),
        (union(disc(25, 30, 3), disc(39, 30, 3), ellipse(32, 40, 4, 3)), hex_rgba("#2b1d12")),
    ]),
    "icons-luxe.png": (64, [
        (union(poly([(8, 22), (22, 34), (32, 12), (42, 34), (56, 22), (50, 50), (14, 50)]), box(14, 52, 50, 57, 2)), hex_rgba("#e3a538")),
        (union(disc(8, 20, 3.5), disc(32, 10, 3.5), disc(56, 20, 3.5)), hex_rgba("#f5c95c")),
    ]),
    "key-3d.png": (64, [
        (union(minus(disc(20, 34, 13), disc(20, 34, 6)), box(30, 31, 60, 39, 2), box(48, 39, 53, 47), box(55, 39, 59, 45)), hex_rgba("#9c7418")),
        (union(minus(disc(18, 32, 13), disc(18, 32, 6)), box(28, 29, 58, 37, 2), box(46, 37, 51, 45), box(53, 37, 57, 43)), hex_rgba("#e3b64a")),
    ]),
    "money.png": (64, [
        (box(4, 16, 60, 48, 4), hex_rgba("#5b993e")),
        (minus(box(8, 20, 56, 44, 2), box(10, 22, 54, 42, 2)), hex_rgba("#cfe8c0")),
        (disc(32, 32, 8), hex_rgba("#cfe8c0")),
        (box(30.5, 27, 33.5, 37), hex_rgba("#5b993e")),
    ]),
    "no-avatar.png": (64, [
        (disc(32, 32, 30), hex_rgba("#cfd3d6")),
        (minus(union(disc(32, 25, 11), ellipse(32, 58, 21, 18)), minus(box(0, 0, 64, 64), disc(32, 32, 30))), WHITE),
    ]),
    "parameter_icon.png": (64, [(gear(), hex_rgba("#616161"))]),
    "time_start.png": (48, [
        (disc(32, 32, 28), hex_rgba("#2e710c")),
        (poly([(25, 18), (47, 32), (25, 46)]), WHITE),
    ]),
    "time_stop.png": (48, [
        (disc(32, 32, 28), hex_rgba("#b40000")),
        (box(21, 21, 43, 43, 2), WHITE),
    ]),
    "walk.png": (48, [
        (union(ellipse(22, 42, 9, 12), disc(12, 25, 4.2), disc(19, 15, 4.4), disc(29, 15, 4.4), disc(36, 25, 4.2),
               rotated(ellipse(48, 24, 5, 7), 48, 24, 20), disc(45, 10, 2.5), disc(52, 8, 2.5)), (0, 0, 0, 255)),
    ]),
}

# ---------------------------------------------------------------------------------------------
# The help page
# ---------------------------------------------------------------------------------------------

TWINS_HTML = """<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<title>Des informations plus claires et compartimentées</title>
<style>
body { font-family: sans-serif; font-size: 14px; color: #222222; margin: 12px; }
h1 { font-size: 18px; }
h2 { font-size: 15px; }
.portal { color: #0899b1; font-weight: bold; }
.establishment { color: #000000; font-weight: bold; }
</style>
</head>
<body>
<h1>Des informations plus claires et compartimentées</h1>
<p>Une fiche client peut réunir deux versions d’une même information&nbsp;: celle que votre
établissement a saisie et celle que le client a renseignée lui-même sur le portail client
myOmbrel.</p>
<h2>Deux couleurs</h2>
<ul>
<li><span class="portal">En bleu</span>&nbsp;: les informations saisies par le client sur le
portail myOmbrel. Elles ne peuvent pas être modifiées depuis votre établissement&nbsp;; seul le
client peut les changer.</li>
<li><span class="establishment">En noir</span>&nbsp;: les informations propres à votre
établissement. Vous les saisissez et les modifiez librement, et elles sont prioritaires sur celles
du client.</li>
</ul>
<h2>Ce qui est utilisé</h2>
<ul>
<li>Vos propres informations sont utilisées pour toutes les opérations&nbsp;: contrats, factures,
exports.</li>
<li>Elles ne sont jamais partagées, ni avec le client, ni avec un autre établissement.</li>
<li>Là où votre établissement n’a rien saisi, l’information du client sur le portail est utilisée
à la place.</li>
</ul>
<h2>Le lien entre une fiche et le portail</h2>
<ul>
<li>Une fiche client existante est liée au profil du client sur le portail lorsque ce client a
utilisé la même adresse e-mail sur le portail.</li>
<li>Une fiche client est créée automatiquement lorsqu’un client réserve par le portail.</li>
</ul>
</body>
</html>
"""

# ---------------------------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------------------------


def build_outputs():
    out = {}
    for code in FLAG_CODES:
        out[f"flags/{code}.svg"] = svg_document(W, H, FLAGS[code]).encode("utf-8")
    for name in IMG_NAMES:
        if name.endswith(".png"):
            size, layers = RASTERS[name]
            out[f"img/{name}"] = png_bytes(render(size, layers))
        else:
            out[f"img/{name}"] = icon_svg(name).encode("utf-8")
    out["logo/logo_mono.svg"] = svg_document(40, 36, UMBRELLA.format("#000000")).encode("utf-8")
    for module in MODULES:
        out[f"logo/logo_compact_{module}.svg"] = logo_compact(module).encode("utf-8")
    for kind in MIME_KINDS:
        out[f"mimetypes/{kind}.svg"] = mimetype_svg(kind).encode("utf-8")
    out["res/myombrel_twins.html"] = TWINS_HTML.encode("utf-8")

    release = maker_logo("#ef5a52", "#f7b56b")
    test = maker_logo("#4f7fd0", "#7fc8e8", band="#ffcc00")
    out["res/logo-Varo.png"] = png_bytes(render(256, release))
    out["res/logo-Varo-test.png"] = png_bytes(render(256, test))
    out["res/ombrel.ico"] = ico_bytes(png_bytes(render(64, release)), 64)
    out["res/ombrel_test.ico"] = ico_bytes(png_bytes(render(64, test)), 64)
    out["res/logo-Varo.icns"] = icns_bytes(png_bytes(render(128, release)))
    out["res/logo-Varo-test.icns"] = icns_bytes(png_bytes(render(128, test)))
    out.update(draw_launcher_logos.logos())
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    parser.add_argument("--root", default=ROOT, help="resource folder (default: the repository's resources/)")
    args = parser.parse_args()

    outputs = build_outputs()
    assert len([p for p in outputs if p.startswith("flags/")]) == 38
    assert len([p for p in outputs if p.startswith("img/")]) == 196
    differences = []
    for rel, data in sorted(outputs.items()):
        path = os.path.join(args.root, rel)
        current = None
        if os.path.exists(path):
            with open(path, "rb") as handle:
                current = handle.read()
        if current == data:
            continue
        if args.check:
            differences.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as handle:
            handle.write(data)

    font = os.path.join(args.root, "fonts", "Ubuntu-R.ttf")
    if os.path.exists(FONT_SOURCE):
        with open(FONT_SOURCE, "rb") as handle:
            wanted = handle.read()
        if not os.path.exists(font) or open(font, "rb").read() != wanted:
            if args.check:
                differences.append("fonts/Ubuntu-R.ttf")
            else:
                os.makedirs(os.path.dirname(font), exist_ok=True)
                shutil.copyfile(FONT_SOURCE, font)
    elif not os.path.exists(font):
        differences.append("fonts/Ubuntu-R.ttf (no source font: install fonts-dejavu-core)")

    if differences:
        for rel in differences:
            print(f"make-art: differs: {rel}", file=sys.stderr)
        return 1 if args.check or any("no source" in d for d in differences) else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
