#!/usr/bin/env bash
# GIF pictures for the image-loader tests, made by Debian's ffmpeg: the GIF
# encoder of Wine's GDI+ writes files its own decoder cannot read back.
set -euo pipefail
out=$1
mkdir -p "$out"
ff() { /usr/bin/ffmpeg -nostdin -v error -y "$@"; }
# Left half red, right half green, like the pictures the tests write themselves.
ff -f lavfi -i "color=c=0xDC1414:s=200x300[a];color=c=0x14C814:s=200x300[b];[a][b]hstack" -frames:v 1 "$out/fit.gif"
echo "images ready in $out"
