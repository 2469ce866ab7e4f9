#!/usr/bin/env bash
# Draws the panel's button pictures (our own artwork) with ImageMagick: one normal and one pressed picture
# per category button (121 x 145 pixels) and the OK / CANCEL pictures (72 x 33). Run it after changing a
# caption or colour; the PNG files it writes are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/bmp"
FONT=DejaVu-Sans-Bold

# id-normal id-pressed caption glyph
CATEGORIES=(
  "4036 4037 CAMERA ◉"
  "4042 4039 RECORD ●"
  "4014 4015 EVENT ⚡"
  "4073 4074 PLAYBACK ▶"
  "4069 4070 DISPLAY ▣"
  "4040 4041 NETWORK ⇄"
  "4002 4003 SYSTEM ⚙"
  "4067 4068 BACKUP ⇩"
  "4075 4076 LOG ☰"
  "4035 4038 INFO ℹ"
)

category() { # file outline caption glyph
  convert -size 121x145 xc:none \
    -fill '#0d2a5c' -stroke "$2" -strokewidth 3 -draw 'roundrectangle 2,2 118,142 14,14' \
    -fill '#1f4f9a' -stroke none -draw 'roundrectangle 10,10 110,98 10,10' \
    -font DejaVu-Sans -pointsize 46 -fill white -gravity north -annotate +0+22 "$4" \
    -font "$FONT" -pointsize 13 -fill white -gravity south -annotate +0+18 "$3" \
    "$1"
}

for entry in "${CATEGORIES[@]}"; do
  read -r normal pressed caption glyph <<<"$entry"
  category "$normal.png" '#30456b' "$caption" "$glyph"
  category "$pressed.png" '#9fc3ff' "$caption" "$glyph"
done

dialog_button() { # file outline caption
  convert -size 72x33 xc:none \
    -fill '#12306a' -stroke "$2" -strokewidth 2 -draw 'roundrectangle 1,1 70,31 6,6' \
    -font "$FONT" -pointsize 12 -fill white -stroke none -gravity center -annotate +0+0 "$3" \
    "$1"
}
dialog_button 4021.png '#3a5a94' OK
dialog_button 4018.png '#a9c8ff' OK
dialog_button 4019.png '#3a5a94' CANCEL
dialog_button 4020.png '#a9c8ff' CANCEL

# Category dialog background (4024): a dark blue ground with a lighter side column and a frame.
convert -size 654x393 gradient:'#16346c'-'#0a1c40' \
  -fill '#0f2754' -stroke '#2d4c86' -strokewidth 2 -draw 'roundrectangle 14,52 160,380 8,8' \
  -fill none -stroke '#3a5a94' -strokewidth 3 -draw 'roundrectangle 2,2 651,390 12,12' \
  4024.png
# Setup page backgrounds (4078, 4080): plain grounds the pages draw their tables on.
convert -size 474x300 gradient:'#1b3b76'-'#10285a' 4078.png
convert -size 474x237 gradient:'#1d3f7c'-'#112b5e' 4080.png
# Private zone area: the picture shown without a snapshot (4096) and the zone overlay (4097).
convert -size 320x240 gradient:'#3c4650'-'#1e242a' -font DejaVu-Sans-Bold -pointsize 22 -fill '#9aa6b2' \
  -gravity center -annotate +0+0 'NO IMAGE' 4096.png
convert -size 600x507 xc:'#ff8a1f' 4097.png
